whirlslap_test(levels_tests
  SOURCES
    levels/HeadSlotTest.cpp
    levels/LevelConstructionTest.cpp
    levels/LevelProgressTest.cpp
  LIBS whirlslap_game)
