whirlslap_test(levels_tests
  SOURCES
    levels/LevelConstructionTest.cpp
  LIBS whirlslap_game)
