whirlslap_test(heads_tests
  SOURCES
    heads/HeadTest.cpp
  LIBS whirlslap_game)
