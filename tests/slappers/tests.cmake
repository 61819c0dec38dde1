whirlslap_test(slappers_tests
  SOURCES
    slappers/GameCenterTest.cpp
    slappers/MergeTest.cpp
    slappers/SlapperTest.cpp
  LIBS whirlslap_game)
