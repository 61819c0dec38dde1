target_sources(whirlslap_game PRIVATE
  economy/PowerUpButton.cpp
  economy/PowerUpManager.cpp
)
