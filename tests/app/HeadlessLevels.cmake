# A headless run says each level it finishes on its standard output. Called by ctest with GAME
# and DATA set; the bot finishes level 1 well inside the frames given.
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${GAME}" --headless --autoplay --frames 6000 --seed 1 --data-dir "${DATA}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "^level 1 complete at [0-9]+:[0-5][0-9] of play, money [0-9.]+[KMB]?\n")
  message(FATAL_ERROR "no line for level 1 on the standard output:\n${out}")
endif()
