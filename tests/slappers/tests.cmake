whirlslap_test(slappers_tests
  SOURCES
    slappers/GameCenterTest.cpp
    slappers/MergeTest.cpp
  LIBS whirlslap_game)
