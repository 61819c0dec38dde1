whirlslap_test(heads_tests
  SOURCES
    heads/HeadTest.cpp
    heads/HeadPayoutTest.cpp
    heads/HeadCollisionHandlerTest.cpp
    heads/HeadTemplateCheckTest.cpp
    heads/QuaternionUtilityTest.cpp
  LIBS whirlslap_game)
