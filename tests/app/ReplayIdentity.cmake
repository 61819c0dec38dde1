# A run of the game played by the bot and recorded, then replayed from the recording: the two
# traces must be the same, byte for byte, and cover at least two whole levels.
# -DGAME=<whirlslap> -DDIR=<work folder> -DFRAMES=<frames of the recorded run>
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(
  COMMAND ${GAME} --headless --autoplay --frames ${FRAMES} --seed 11 --data-dir ${DIR}/data
          --record ${DIR}/input.jsonl --trace ${DIR}/recorded.jsonl
  RESULT_VARIABLE played)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the recorded run failed (${played})")
endif()
execute_process(
  COMMAND ${GAME} --headless --replay ${DIR}/input.jsonl --trace ${DIR}/replayed.jsonl
  RESULT_VARIABLE replayed)
if(NOT replayed EQUAL 0)
  message(FATAL_ERROR "the replay failed (${replayed})")
endif()
file(STRINGS ${DIR}/recorded.jsonl finished REGEX "\"event\":\"level_finished\"")
list(LENGTH finished levels)
if(levels LESS 2)
  message(FATAL_ERROR "the recorded run finished ${levels} levels; it must cover two")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/recorded.jsonl ${DIR}/replayed.jsonl
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the replayed trace differs from the recorded one")
endif()
message(STATUS "identical traces over ${levels} levels")
