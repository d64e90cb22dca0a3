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
  set(props TIMEOUT 120)
  if(ARG_WINDOWED)
    list(APPEND props RESOURCE_LOCK desktop)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ${props})
endfunction()
