target_sources(whirlslap_game PRIVATE
  slappers/Clicker.cpp
  slappers/GameCenter.cpp
  slappers/Hand.cpp
  slappers/Kick.cpp
  slappers/SlapCollisionHandler.cpp
  slappers/SlapTrigger.cpp
  slappers/Slapper.cpp
  slappers/SlapperCreator.cpp
  slappers/SlapperRecipe.cpp
  slappers/TopDownKick.cpp
  slappers/TopDownSlapper.cpp
)
