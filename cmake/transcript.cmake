# The page's transcript (the demo as text): velmarin-transcript, a native tool, writes
# transcript.html from content/ into the web site, beside the page that links to it, and its
# tests check it on the real content and on broken copies. Included once the web version and the
# tests are set up.
add_executable(velmarin-transcript
  ${CMAKE_SOURCE_DIR}/tools/content/transcript.cpp
  ${CMAKE_SOURCE_DIR}/tools/content/transcript_main.cpp)
target_link_libraries(velmarin-transcript PRIVATE velmarin_content_tools velmarin_host_flags)

if(VELMARIN_WEB_BUILT)
  file(GLOB transcript_inputs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/content/texts/*.txt
    ${CMAKE_SOURCE_DIR}/content/farewell.txt
    ${CMAKE_SOURCE_DIR}/content/pictures/descriptions.txt)
  set(transcript_page ${VELMARIN_WEB_SITE}/transcript.html)
  add_custom_command(OUTPUT ${transcript_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMARIN_WEB_SITE}
    COMMAND velmarin-transcript ${CMAKE_SOURCE_DIR}/content ${transcript_page}
    DEPENDS velmarin-transcript ${transcript_inputs}
    COMMENT "The demo's transcript for the page")
  add_custom_target(velmarin_transcript_page ALL DEPENDS ${transcript_page})

  # What the flash report finds, for the page to say before it plays: the seconds of the whole
  # run that pass WCAG 2.3.1's three flashes (general or red). The figure is the report's
  # (docs/crt.md); the page warns, and waits for a play control, when it is above 0.
  set(VELMARIN_FLASHING_SECONDS 0 CACHE STRING
    "Seconds of the run past three flashes, as the flash report gives them")
  if(NOT VELMARIN_FLASHING_SECONDS MATCHES "^[0-9]+$")
    message(FATAL_ERROR "VELMARIN_FLASHING_SECONDS is '${VELMARIN_FLASHING_SECONDS}': a whole number of seconds")
  endif()
  file(CONFIGURE OUTPUT ${VELMARIN_WEB_SITE}/flashes.js CONTENT
    "// Written by the build: what the flash report finds in the whole run.\nwindow.velmarinFlashes = { secondsOverThreshold: @VELMARIN_FLASHING_SECONDS@ };\n"
    @ONLY)
  # A web build alone (the web preset builds velmarin_web) brings the transcript too.
  ExternalProject_Add_StepDependencies(velmarin_web build velmarin_transcript_page)
endif()

if(VELMARIN_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(velmarin_transcript_tests ${CMAKE_SOURCE_DIR}/tests/tools/transcript_test.cpp
    ${CMAKE_SOURCE_DIR}/tools/content/transcript.cpp)
  target_link_libraries(velmarin_transcript_tests PRIVATE
    velmarin_content_tools GTest::gtest_main velmarin_host_flags)
  target_compile_definitions(velmarin_transcript_tests PRIVATE
    VELMARIN_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  gtest_discover_tests(velmarin_transcript_tests)
endif()
