# The highest level a save can hold (index 1,000,000, about 1.8 million heads) starts and plays,
# recorded; the recording, which carries that progress, replays to the same trace.
# -DGAME=<whirlslap> -DDIR=<work folder>
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/data)
file(WRITE ${DIR}/data/preferences.txt "# whirlslap preferences 1\nint levelNumber 1000000\n")
execute_process(
  COMMAND ${GAME} --headless --autoplay --frames 120 --seed 3 --data-dir ${DIR}/data
          --record ${DIR}/input.jsonl --trace ${DIR}/recorded.jsonl
  RESULT_VARIABLE played ERROR_VARIABLE err)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the game at level 1000001 failed (${played}):\n${err}")
endif()
file(STRINGS ${DIR}/recorded.jsonl started REGEX "\"event\":\"level_started\",\"level\":1000001,"
     LIMIT_INPUT 100000000)
list(LENGTH started starts)
if(NOT starts EQUAL 1)
  message(FATAL_ERROR "the trace shows ${starts} starts of level 1000001")
endif()
# The save at the end of that run must still be readable: the next start is level 1000001.
execute_process(
  COMMAND ${GAME} --headless --frames 2 --seed 3 --data-dir ${DIR}/data --trace ${DIR}/again.jsonl
  RESULT_VARIABLE again ERROR_VARIABLE err)
file(STRINGS ${DIR}/again.jsonl started REGEX "\"event\":\"level_started\",\"level\":1000001,"
     LIMIT_INPUT 100000000)
list(LENGTH started starts)
if(NOT again EQUAL 0 OR NOT starts EQUAL 1)
  message(FATAL_ERROR "the start after the save is not level 1000001 (${again}):\n${err}")
endif()
execute_process(
  COMMAND ${GAME} --headless --replay ${DIR}/input.jsonl --trace ${DIR}/replayed.jsonl
  RESULT_VARIABLE replayed ERROR_VARIABLE err)
if(NOT replayed EQUAL 0)
  message(FATAL_ERROR "the replay of level 1000001 failed (${replayed}):\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/recorded.jsonl ${DIR}/replayed.jsonl
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the replayed trace of level 1000001 differs from the recorded one")
endif()
