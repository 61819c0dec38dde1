target_sources(whirlslap_game PRIVATE
  levels/GameLevel.cpp
  levels/GameManager.cpp
  levels/HeadSlot.cpp
  levels/LevelCompletePanel.cpp
  levels/LevelCreator.cpp
  levels/LevelNumberIndicator.cpp
  levels/LevelOperator.cpp
  levels/ProgressionBar.cpp
)
