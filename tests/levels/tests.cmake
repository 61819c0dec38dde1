whirlslap_test(levels_tests
  SOURCES
    economy/PowerUpButtonCheckTest.cpp
    economy/PowerUpPanelTest.cpp
    levels/HeadSlotTest.cpp
    levels/LevelConstructionTest.cpp
    levels/LevelProgressTest.cpp
    levels/WholeLevelTest.cpp
    slappers/ClickerTest.cpp
  LIBS whirlslap_game)
