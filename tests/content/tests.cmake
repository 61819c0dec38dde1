whirlslap_test(content_tests
  SOURCES
    content/ConfigReaderTest.cpp
    content/TuningWriterTest.cpp
    content/TuningKeysTest.cpp
    content/LiveTuningTest.cpp
    content/TopDownKickRingTest.cpp
    content/MainSceneTest.cpp
    content/ResumeSceneTest.cpp
    content/SoundSynthTest.cpp
    content/SaveNoticeTest.cpp
    content/PauseMenuTest.cpp
  LIBS whirlslap_content)

# The next two run the game's executable and draw into a window: on the desktop only (the web
# page test in headless Chromium draws the page).
if(EMSCRIPTEN)
  return()
endif()

# The icon: its drawing, and the committed files against it.
whirlslap_test(content_icon_tests
  SOURCES
    content/GameIconTest.cpp
  LIBS whirlslap_content PkgConfig::STB)
target_compile_definitions(content_icon_tests PRIVATE
                           WHIRLSLAP_ICON_DIR="${PROJECT_SOURCE_DIR}/assets/icons")

# The game refusing faulty tuning files, run as the player would run it.
whirlslap_test(content_app_tests
  SOURCES
    content/TuningFileRefusalTest.cpp
    content/OneSeedOneGameTest.cpp
  LIBS whirlslap_content)
target_compile_definitions(content_app_tests PRIVATE
                           WHIRLSLAP_GAME="$<TARGET_FILE:whirlslap>"
                           WHIRLSLAP_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
add_dependencies(content_app_tests whirlslap)

# The scene drawn offscreen: the HUD checked at its places, pictures written for a look.
whirlslap_test(content_picture_tests
  SOURCES
    content/HudFitPictureTest.cpp
    content/MainScenePictureTest.cpp
    content/MenuPictureTest.cpp
  LIBS whirlslap_content whirlslap_gl whirlslap_desktop SDL2::SDL2)
target_compile_definitions(content_picture_tests PRIVATE
                           WHIRLSLAP_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
