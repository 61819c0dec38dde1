whirlslap_test(slappers_tests
  SOURCES
    slappers/GameCenterTest.cpp
    slappers/MergeTest.cpp
    slappers/SlapPhysicsTest.cpp
    slappers/SlapperRecipeTest.cpp
    slappers/SlapperTest.cpp
    slappers/TopDownSlapperTest.cpp
  LIBS whirlslap_game)
