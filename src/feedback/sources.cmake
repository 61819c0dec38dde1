target_sources(whirlslap_game PRIVATE
  feedback/Audio.cpp
  feedback/AudioLibrary.cpp
  feedback/CameraFOV.cpp
  feedback/EventRouterGuard.cpp
  feedback/HeadExplodeMoneyMessage.cpp
  feedback/HudNotice.cpp
  feedback/MessageCamera.cpp
  feedback/MenuRow.cpp
  feedback/MessageCreator.cpp
  feedback/PauseMenu.cpp
  feedback/RiseAndFade.cpp
  feedback/SaveNotice.cpp
  feedback/SlapMoneyMessage.cpp
  feedback/SoundToggle.cpp
  feedback/UpgradeMessage.cpp
)
