whirlslap_test(feedback_tests
  SOURCES
    feedback/FloatingMessageTest.cpp
    feedback/SoundTest.cpp
    feedback/CameraFitTest.cpp
  LIBS whirlslap_game)
