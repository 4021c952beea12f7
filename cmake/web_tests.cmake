# The web build's tests, run from the native build's ctest (label "web"): the walkthroughs
# in wasm under node against this build's outcome lines, and the page in headless Chromium.
# Without a web build in build/web they report themselves skipped (exit 77).
find_program(SNEAKLING_NODE node)
if(NOT SNEAKLING_NODE)
  message(STATUS "web tests: no node found, not registered")
  return()
endif()
set(web_test_env SNEAKLING_NATIVE=$<TARGET_FILE:sneakling> SNEAKLING_WEB_DIR=${CMAKE_SOURCE_DIR}/build/web)
add_test(NAME Web.WalkthroughsInWasmMatchNative
  COMMAND ${SNEAKLING_NODE} ${CMAKE_SOURCE_DIR}/tests/web/node_walkthroughs_test.mjs)
add_test(NAME Web.PhoneInChromium COMMAND ${SNEAKLING_NODE} ${CMAKE_SOURCE_DIR}/tests/web/browser_test.mjs)
add_test(NAME Web.PhoneMatchesDesktop COMMAND ${SNEAKLING_NODE} ${CMAKE_SOURCE_DIR}/tests/web/phone_matches_desktop_test.mjs)
add_test(NAME Web.SavedStateInChromium COMMAND ${SNEAKLING_NODE} ${CMAKE_SOURCE_DIR}/tests/web/saved_state_test.mjs)
set_tests_properties(Web.WalkthroughsInWasmMatchNative Web.PhoneInChromium Web.PhoneMatchesDesktop Web.SavedStateInChromium PROPERTIES
  LABELS web SKIP_RETURN_CODE 77 TIMEOUT 900 ENVIRONMENT "${web_test_env}")
# Software WebGL takes every core it can get.
set_tests_properties(Web.PhoneInChromium Web.PhoneMatchesDesktop Web.SavedStateInChromium PROPERTIES RUN_SERIAL TRUE)
