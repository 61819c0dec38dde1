# The page in headless Chromium (web preset only): ready line, first picture, input, frame rate
# and the save kept across a browser restart; and the page's fit on phones of other shapes. Run by node on the host, not under the emulator.
find_program(WHIRLSLAP_NODE node REQUIRED)
find_program(WHIRLSLAP_CHROMIUM chromium)
if(WHIRLSLAP_CHROMIUM)
  add_test(NAME web_page_test
           COMMAND ${WHIRLSLAP_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/PageTest.mjs
                   $<TARGET_FILE_DIR:whirlslap> ${CMAKE_CURRENT_BINARY_DIR}/web-page-test)
  set_tests_properties(web_page_test PROPERTIES ENVIRONMENT "CHROMIUM=${WHIRLSLAP_CHROMIUM}"
                       TIMEOUT 240 RUN_SERIAL ON)
  # Phones of today upright and turned, with their safe areas: the canvas fills them, the HUD
  # stands wholly on it.
  add_test(NAME web_fit_test
           COMMAND ${WHIRLSLAP_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/FitTest.mjs
                   $<TARGET_FILE_DIR:whirlslap> ${CMAKE_CURRENT_BINARY_DIR}/web-fit-test)
  set_tests_properties(web_fit_test PROPERTIES ENVIRONMENT "CHROMIUM=${WHIRLSLAP_CHROMIUM}"
                       TIMEOUT 240 RUN_SERIAL ON)
else()
  message(WARNING "chromium is missing (scripts/web-setup installs it): no web page test")
endif()
