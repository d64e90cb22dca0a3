# pixavon_layer(<target> [DIR <folder>] [EXCLUDE <subfolders...>])
# Gives a library an include root of its own that holds only its folder, so a
# target sees the headers of the libraries it links and nothing else: a lower
# layer that includes an upper one fails to compile. DIR is the library's
# folder under the project root (default: the current source folder); the
# subfolders named in EXCLUDE belong to another library.
function(pixavon_layer target)
  cmake_parse_arguments(ARG "" "DIR" "EXCLUDE" ${ARGN})
  if(NOT ARG_DIR)
    file(RELATIVE_PATH ARG_DIR ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  set(source ${PROJECT_SOURCE_DIR}/${ARG_DIR})
  file(REMOVE_RECURSE ${root})
  if(ARG_EXCLUDE)
    file(MAKE_DIRECTORY ${root}/${ARG_DIR})
    file(GLOB children RELATIVE ${source} ${source}/*)
    foreach(child IN LISTS children)
      if(NOT child IN_LIST ARG_EXCLUDE)
        file(CREATE_LINK ${source}/${child} ${root}/${ARG_DIR}/${child} SYMBOLIC)
      endif()
    endforeach()
  else()
    get_filename_component(parent ${root}/${ARG_DIR} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${root}/${ARG_DIR} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
    pixavon_product_pch_use(${target})
  endif()
endfunction()

# The product's libraries and programs share one precompiled header of
# windows.h and the standard library: parsing those is about half of the time
# of compiling a source. Every source includes base/core/Platform.h first
# anyway, so the header changes nothing it sees. -fpch-preprocess lets ccache
# see the header when it falls back to hashing the preprocessed source.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
add_library(pixavon_product_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/ProductPch.cpp)
target_include_directories(pixavon_product_pch PRIVATE ${PROJECT_SOURCE_DIR})
target_precompile_headers(pixavon_product_pch PRIVATE
  [["base/core/Platform.h"]] <algorithm> <atomic> <cstdint> <cstring> <functional> <map> <memory> <mutex>
  <string> <utility> <vector>)

# pixavon_product_pch_use(<targets...>): compile them with the shared header.
function(pixavon_product_pch_use)
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM pixavon_product_pch)
  endforeach()
endfunction()
