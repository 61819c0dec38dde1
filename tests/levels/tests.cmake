whirlslap_test(levels_tests
  SOURCES
    levels/HeadSlotTest.cpp
    levels/LevelConstructionTest.cpp
  LIBS whirlslap_game)
