# The simulator as the designer runs it: one level, two seeds, the game's own tuning file
# beside itself. Every report file must be written and the page must hold every plot.
# -DSIM=<whirlslap-sim> -DOUT=<report folder> -DCONFIG=<tuning file>
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${SIM} --levels 1 --seeds 2 --jobs 2 --quiet --compare ${CONFIG} --out ${OUT}
                RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "whirlslap-sim failed (${ran})")
endif()
foreach(f levels.csv summary.json report.html time-per-level.svg money-over-time.svg
          purchases-over-time.svg traces/tuning-1-seed-1.jsonl traces/tuning-2-seed-2.jsonl)
  if(NOT EXISTS ${OUT}/${f})
    message(FATAL_ERROR "the report lacks ${f}")
  endif()
endforeach()
file(STRINGS ${OUT}/levels.csv rows)
list(LENGTH rows count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "levels.csv has ${count} lines; a header and 2 seeds x 2 tuning files were expected")
endif()
file(READ ${OUT}/report.html html)
foreach(title "Time per level" "Money and prices over game time" "Purchases over time")
  string(FIND "${html}" "<h2>${title}</h2>\n<figure><svg" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "report.html lacks the plot '${title}'")
  endif()
endforeach()
