# pixavon_add_test(<name> SOURCES <files...> LIBS <targets...> [WINDOWED])
# Builds one GoogleTest program and registers each of its tests with CTest.
# Tests run under Wine through CMAKE_CROSSCOMPILING_EMULATOR; discovery runs
# when CTest starts (the Wine prefix and server exist by then, not at build
# time). WINDOWED programs create windows on the shared Xvfb desktop and are
# kept from running beside each other.
include(GoogleTest)

function(pixavon_add_test name)
  cmake_parse_arguments(ARG "WINDOWED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # Wine maps the host's root to a drive, so host paths open as they are.
  # PIXAVON_REFERENCE_IMAGES: images that ship in the dependency sources;
  # PIXAVON_TEST_DATA: the project's own fixtures.
  target_compile_definitions(${name} PRIVATE
    PIXAVON_REFERENCE_IMAGES="${MINGW_DEPS_PREFIX}/share/testdata"
    PIXAVON_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  set(props TIMEOUT 120)
  if(ARG_WINDOWED)
    list(APPEND props RESOURCE_LOCK desktop)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ${props})
endfunction()
