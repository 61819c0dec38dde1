target_sources(whirlslap_game PRIVATE
  economy/PowerUpButton.cpp
  economy/PowerUpButtonCheck.cpp
  economy/PowerUpManager.cpp
)
