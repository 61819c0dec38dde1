# Runs the game for a few frames with --screenshot in a fresh data folder, and checks the
# picture it wrote: its size and what it shows (CHECK, the check_picture arguments). Called by
# ctest with GAME, CHECKER, CHECK, OUT and DATA set.
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${OUT}")
execute_process(COMMAND "${GAME}" --size 270x480 --frames 3 --screenshot "${OUT}" --data-dir "${DATA}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no picture was written to ${OUT}:\n${err}")
endif()
separate_arguments(check UNIX_COMMAND "${CHECK}")
execute_process(COMMAND "${CHECKER}" "${OUT}" 270 480 ${check}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the picture is wrong: ${err}")
endif()
