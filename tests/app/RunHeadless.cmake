# Runs the game headless in a fresh data folder and checks that it ended well and wrote its
# log there. Called by ctest with GAME and DATA set.
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${GAME}" --headless --frames 30 --seed 1 --data-dir "${DATA}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT EXISTS "${DATA}/whirlslap.log")
  message(FATAL_ERROR "no log was written to ${DATA}:\n${err}")
endif()
