target_sources(whirlslap_game PRIVATE
  slappers/GameCenter.cpp
  slappers/Slapper.cpp
)
