target_sources(whirlslap_game PRIVATE
  slappers/Clicker.cpp
  slappers/GameCenter.cpp
  slappers/Slapper.cpp
)
