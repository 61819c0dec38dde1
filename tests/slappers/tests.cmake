whirlslap_test(slappers_tests
  SOURCES
    slappers/GameCenterTest.cpp
  LIBS whirlslap_game)
