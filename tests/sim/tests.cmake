# The balancing simulator: its command line, the reading of traces and the report.
whirlslap_test(sim_tests
  SOURCES
    sim/SimOptionsTest.cpp
    sim/ReportTest.cpp
    sim/TuningToolTest.cpp
  LIBS whirlslap_sim nlohmann_json::nlohmann_json)

# The bot playing the real game, headless, and the trace it leaves.
whirlslap_test(bot_play_tests
  SOURCES
    sim/BotPlayTest.cpp
  LIBS whirlslap_sim nlohmann_json::nlohmann_json)

# The executable end to end: the report folder of a small run.
add_test(NAME sim_report_run
         COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:whirlslap-sim> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/sim-report
                 -DCONFIG=${PROJECT_SOURCE_DIR}/assets/config/game.toml -P ${CMAKE_CURRENT_SOURCE_DIR}/sim/SimRun.cmake)

# The balancer end to end: small studies locally and on a Dask cluster of its own.
add_test(NAME tune_run
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tune/TuneTest.py
                 ${PROJECT_BINARY_DIR}/src/tune/whirlslap-tune $<TARGET_FILE:whirlslap>
                 ${PROJECT_SOURCE_DIR}/assets/config/game.toml)
