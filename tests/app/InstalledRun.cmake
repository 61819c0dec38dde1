# Installs the build into a scratch prefix and runs the installed game from /: it must play
# with the tuning file installed beside it, and without that file it must say which one it
# missed (not quietly take the source tree's). Called by ctest with BUILD set. The prefix is
# outside the build tree, where the game would take the source tree's file.
string(RANDOM LENGTH 8 suffix)
set(PREFIX "/tmp/whirlslap-installed-${suffix}")
function(fail text)
  file(REMOVE_RECURSE "${PREFIX}")
  fail("${text}")
endfunction()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("install into ${PREFIX} failed:\n${err}")
endif()
set(game "${PREFIX}/games/whirlslap")
set(tuning "${PREFIX}/share/games/whirlslap/config/game.toml")
foreach(file "${game}" "${tuning}" "${PREFIX}/share/applications/whirlslap.desktop"
             "${PREFIX}/share/man/man6/whirlslap.6.gz"
             "${PREFIX}/share/icons/hicolor/256x256/apps/whirlslap.png")
  if(NOT EXISTS "${file}")
    fail("not installed: ${file}")
  endif()
endforeach()

execute_process(COMMAND "${game}" --headless --frames 30 --seed 1 --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY / RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the installed game exited with ${rc}:\n${out}\n${err}")
endif()

file(REMOVE "${tuning}")
execute_process(COMMAND "${game}" --headless --frames 1 --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY / RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "${tuning}" named)
if(NOT rc EQUAL 2 OR named EQUAL -1)
  fail("without its tuning file the installed game exited with ${rc} and said:\n${err}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
