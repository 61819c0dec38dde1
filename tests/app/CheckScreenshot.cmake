# Runs the game for a few frames with --screenshot and checks that it wrote a PNG of the size
# asked for. Called by ctest with GAME, OUT and DATA set.
file(REMOVE "${OUT}")
execute_process(COMMAND "${GAME}" --size 270x480 --frames 3 --screenshot "${OUT}" --data-dir "${DATA}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no picture was written to ${OUT}:\n${err}")
endif()
file(READ "${OUT}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG (starts ${signature})")
endif()
# IHDR: width 270 (0x10e) and height 480 (0x1e0), big-endian.
if(NOT size STREQUAL "0000010e000001e0")
  message(FATAL_ERROR "${OUT} has the wrong size (IHDR ${size})")
endif()
