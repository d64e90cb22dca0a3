# pixavon_add_test(<name> SOURCES <files...> LIBS <targets...> [WINDOWED])
# Builds one GoogleTest program and registers it with CTest as one test: the
# whole program runs in one Wine process (scripts/run-test.sh), since starting
# a Wine process costs more than most test cases. A test program sees the
# headers of the libraries it links and the shared helpers in tests/support.
# WINDOWED programs create windows; each gets a Wine desktop of its own, so
# they run beside each other.

# Test code is compiled lightly optimised (the libraries it tests keep the
# release flags) and shares one precompiled header of windows.h, GoogleTest
# and GoogleMock: parsing those is most of the cost of a test source.
set(PIXAVON_TEST_COMPILE_OPTIONS -O1)
add_library(pixavon_test_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/TestPch.cpp)
target_link_libraries(pixavon_test_pch PRIVATE base GTest::gtest GTest::gmock)
target_compile_options(pixavon_test_pch PRIVATE ${PIXAVON_TEST_COMPILE_OPTIONS})
target_precompile_headers(pixavon_test_pch PRIVATE
  [["base/core/Platform.h"]] <gtest/gtest.h> <gmock/gmock.h>)

function(pixavon_add_test name)
  cmake_parse_arguments(ARG "WINDOWED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${PIXAVON_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM pixavon_test_pch)
  # Wine maps the host's root to a drive, so host paths open as they are.
  # PIXAVON_REFERENCE_IMAGES: images that ship in the dependency sources;
  # PIXAVON_TEST_DATA: the project's own fixtures.
  target_compile_definitions(${name} PRIVATE
    PIXAVON_REFERENCE_IMAGES="${MINGW_DEPS_PREFIX}/share/testdata"
    PIXAVON_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  set(mode plain)
  if(ARG_WINDOWED)
    set(mode windowed)
  endif()
  add_test(NAME ${name}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/run-test.sh ${mode} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 LABELS ${mode})
endfunction()

# One test program per source folder: every *Tests.cpp of the folder, with the
# files named *WindowTests.cpp in a second program that creates windows.
# The program is named after the folder: tests/base/text gives base_text_tests.
function(pixavon_folder_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  string(REPLACE "/" "_" name ${folder})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*Tests.cpp)
  file(GLOB windowed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*WindowTests.cpp)
  set(plain ${all})
  if(windowed)
    list(REMOVE_ITEM plain ${windowed})
    pixavon_add_test(${name}_window_tests WINDOWED SOURCES ${windowed} LIBS ${ARG_LIBS})
  endif()
  if(plain)
    pixavon_add_test(${name}_tests SOURCES ${plain} LIBS ${ARG_LIBS})
  endif()
endfunction()
