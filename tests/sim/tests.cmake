# The balancing simulator: its command line, the reading of traces and the report.
whirlslap_test(sim_tests
  SOURCES
    sim/SimOptionsTest.cpp
    sim/ReportTest.cpp
  LIBS whirlslap_sim nlohmann_json::nlohmann_json)

# The bot playing the real game, headless, and the trace it leaves.
whirlslap_test(bot_play_tests
  SOURCES
    sim/BotPlayTest.cpp
  LIBS whirlslap_sim nlohmann_json::nlohmann_json)
