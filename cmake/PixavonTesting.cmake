# Test programs: one per subsystem (and one more for its windowed tests), so
# each links the libraries once. pixavon_folder_tests(base/text ...) adds the
# folder's *Tests.cpp to base_tests and its *WindowTests.cpp to
# base_window_tests; the first folder creates the program, later folders add
# their sources and libraries. Every program is one CTest test that runs in
# one Wine process (scripts/run-test.sh), since starting a Wine process costs
# more than most test cases. A test program sees the headers of the libraries
# it links and the shared helpers in tests/support.
# WINDOWED programs create windows; each gets an X display and a Wine desktop
# of its own, so they run beside each other without sharing a pointer, a
# foreground window or a focus.

# Test code is compiled lightly optimised (-Og) (the libraries it tests keep the
# release flags) and shares one precompiled header of windows.h, GoogleTest
# and GoogleMock: parsing those is most of the cost of a test source.
# -fpch-preprocess lets ccache see the precompiled header when it falls back
# to hashing the preprocessed source.
# -Wno-subobject-linkage: a batch includes whole sources, and GCC takes an
# included file for a header, where a fixture in an anonymous namespace would
# be a fault; in a source that is the house's way of keeping names local.
set(PIXAVON_TEST_COMPILE_OPTIONS -Og -fpch-preprocess -Wno-subobject-linkage)
add_library(pixavon_test_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/TestPch.cpp)
target_link_libraries(pixavon_test_pch PRIVATE base GTest::gtest GTest::gmock)
target_compile_options(pixavon_test_pch PRIVATE ${PIXAVON_TEST_COMPILE_OPTIONS})
target_precompile_headers(pixavon_test_pch PRIVATE
  [["base/core/Platform.h"]] <gtest/gtest.h> <gmock/gmock.h>)

# Test sources are compiled in batches: each batch is one translation unit
# that includes a few sources of one program, so the precompiled header, the
# project's headers and GoogleTest's templates are read and instantiated once
# per batch rather than once per source. A batch names its sources relative to
# tests/, so a clone in another folder produces the same file and the compiler
# cache finds it. Sources that cannot share a unit (names that clash with a
# neighbour's) are listed, relative to tests/, in PIXAVON_TEST_SOLO_SOURCES
# (tests/CMakeLists.txt) and compiled alone.
set(PIXAVON_TEST_BATCH_SIZE 12 CACHE STRING "Test sources per compiled batch (1: each alone)")

# Test and benchmark programs name the project's own files through two Wine
# drives that scripts/wine-env.sh maps in the build's prefix: P: is the
# source tree and O: the build tree. A path compiled into a program is then
# the same in every clone, and the compiler cache serves a second clone the
# objects the first one compiled.
set(PIXAVON_SOURCE_DRIVE "P:")
set(PIXAVON_BUILD_DRIVE "O:")

# pixavon_wine_path(<out> <host path>): the drive path of a file in the source
# or build tree; any other path is left as it is (Wine opens host paths too).
function(pixavon_wine_path out path)
  foreach(pair "${CMAKE_BINARY_DIR};${PIXAVON_BUILD_DRIVE}" "${PROJECT_SOURCE_DIR};${PIXAVON_SOURCE_DRIVE}")
    list(GET pair 0 root)
    list(GET pair 1 drive)
    string(LENGTH "${root}/" root_length)
    string(SUBSTRING "${path}/" 0 ${root_length} head)
    if(head STREQUAL "${root}/")
      file(RELATIVE_PATH relative "${root}" "${path}")
      set(${out} "${drive}/${relative}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# pixavon_wine_target_path(<out> <target>): the drive path of a built file.
function(pixavon_wine_target_path out target)
  set(${out} "${PIXAVON_BUILD_DRIVE}/$<PATH:RELATIVE_PATH,$<TARGET_FILE:${target}>,${CMAKE_BINARY_DIR}>"
      PARENT_SCOPE)
endfunction()

# pixavon_add_test(<name> SOURCES <files...> LIBS <targets...> [WINDOWED])
# Creates the program, or adds the sources and libraries to it when it exists.
function(pixavon_add_test name)
  cmake_parse_arguments(ARG "WINDOWED" "" "SOURCES;LIBS" ${ARGN})
  set(batched)
  set(direct)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(source MATCHES "\\.cpp$")
      list(APPEND batched ${source})
    else()
      list(APPEND direct ${source})
    endif()
  endforeach()
  if(NOT TARGET ${name})
    add_executable(${name})
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE ${PIXAVON_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${name} REUSE_FROM pixavon_test_pch)
    # PIXAVON_REFERENCE_IMAGES: images that ship in the dependency sources
    # (a host path: Wine maps the host's root to a drive, and the third-party
    # cache is the same folder for every clone); PIXAVON_TEST_DATA: the
    # project's own fixtures.
    pixavon_wine_path(test_data ${PROJECT_SOURCE_DIR}/tests/data)
    target_compile_definitions(${name} PRIVATE
      PIXAVON_REFERENCE_IMAGES="${MINGW_DEPS_PREFIX}/share/testdata"
      PIXAVON_TEST_DATA="${test_data}")
    set(mode plain)
    if(ARG_WINDOWED)
      set(mode windowed)
    endif()
    add_test(NAME ${name}
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/run-test.sh ${mode} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 1500 LABELS ${mode})
    set_property(GLOBAL APPEND PROPERTY PIXAVON_TEST_PROGRAMS ${name})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(direct)
    target_sources(${name} PRIVATE ${direct})
  endif()
  set_property(TARGET ${name} APPEND PROPERTY PIXAVON_BATCHED_SOURCES ${batched})
endfunction()

# pixavon_folder_tests(<folder> LIBS <targets...> [WINDOWED_AS <stem>])
# Adds a folder's tests to its subsystem's programs: tests/base/text joins
# base_tests and base_window_tests. WINDOWED_AS puts the windowed tests into
# <stem>_window_tests instead, for folders whose resources or fakes would
# clash with the rest of their subsystem's.
function(pixavon_folder_tests folder)
  cmake_parse_arguments(ARG "" "WINDOWED_AS;PROGRAM" "LIBS" ${ARGN})
  string(REGEX REPLACE "/.*" "" name ${folder})
  if(ARG_PROGRAM)
    set(name ${ARG_PROGRAM})
  endif()
  set(windowed_name ${name})
  if(ARG_WINDOWED_AS)
    set(windowed_name ${ARG_WINDOWED_AS})
  endif()
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*Tests.cpp)
  file(GLOB windowed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*WindowTests.cpp)
  set(plain ${all})
  if(windowed)
    list(REMOVE_ITEM plain ${windowed})
    pixavon_add_test(${windowed_name}_window_tests WINDOWED SOURCES ${windowed} LIBS ${ARG_LIBS})
  endif()
  if(plain)
    pixavon_add_test(${name}_tests SOURCES ${plain} LIBS ${ARG_LIBS})
  endif()
endfunction()

# pixavon_test_lock(<programs...> LOCKS <locks...>)
# Programs that take the same lock never run at the same time: the clipboard,
# the pointer, the program's own registry and files.
function(pixavon_test_lock)
  cmake_parse_arguments(ARG "" "" "LOCKS" ${ARGN})
  foreach(program IN LISTS ARG_UNPARSED_ARGUMENTS)
    set_property(TEST ${program} APPEND PROPERTY RESOURCE_LOCK ${ARG_LOCKS})
  endforeach()
endfunction()

# Called once every program has its sources: writes the batches
# (cmake/test_batches.py chooses them).
function(pixavon_finish_tests)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(programs GLOBAL PROPERTY PIXAVON_TEST_PROGRAMS)
  foreach(name IN LISTS programs)
    get_property(sources TARGET ${name} PROPERTY PIXAVON_BATCHED_SOURCES)
    set(batched)
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/tests ${source})
      if(relative IN_LIST PIXAVON_TEST_SOLO_SOURCES OR PIXAVON_TEST_BATCH_SIZE LESS_EQUAL 1)
        target_sources(${name} PRIVATE ${source})
      else()
        list(APPEND batched ${source})
      endif()
    endforeach()
    if(NOT batched)
      continue()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${batched})
    execute_process(
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/test_batches.py
              ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/batches ${name}
              ${PIXAVON_TEST_BATCH_SIZE} ${batched}
      OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" files "${files}")
    target_sources(${name} PRIVATE ${files})
  endforeach()
  # The batches follow the names the sources and their headers declare: an
  # edited one configures again (a few seconds), so a new name never meets a
  # clashing neighbour in an old batch.
  file(GLOB_RECURSE headers ${PROJECT_SOURCE_DIR}/tests/*.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/test_batches.py ${headers})
endfunction()
