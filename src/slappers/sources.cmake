target_sources(whirlslap_game PRIVATE
  slappers/Clicker.cpp
  slappers/GameCenter.cpp
  slappers/SlapCollisionHandler.cpp
  slappers/SlapTrigger.cpp
  slappers/Slapper.cpp
  slappers/SlapperCreator.cpp
  slappers/SlapperRecipe.cpp
  slappers/SwingingSlapper.cpp
  slappers/TopDownKick.cpp
  slappers/TopDownSlapper.cpp
)
