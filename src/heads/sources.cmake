target_sources(whirlslap_game PRIVATE
  heads/HPBar.cpp
  heads/Head.cpp
  heads/HeadCollisionHandler.cpp
  heads/HeadColorPicker.cpp
  heads/HeadPayout.cpp
  heads/QuaternionUtility.cpp
)
target_sources(whirlslap_game PRIVATE
  heads/HeadRecipe.cpp
  heads/HeadTemplateCheck.cpp
)
