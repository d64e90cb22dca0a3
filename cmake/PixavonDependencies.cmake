# Finds the third-party libraries that scripts/build-deps.sh cross-built into
# MINGW_DEPS_PREFIX. Each is exposed as an imported target named after it.
if(NOT MINGW_DEPS_PREFIX)
  message(FATAL_ERROR "MINGW_DEPS_PREFIX is not set: run scripts/build-deps.sh and pass its prefix")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${MINGW_DEPS_PREFIX})

find_package(Threads REQUIRED)           # WebP's exported targets name Threads::Threads
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(libjpeg-turbo CONFIG REQUIRED)
find_package(WebP CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)

add_library(pixavon_minizip STATIC IMPORTED GLOBAL)
set_target_properties(pixavon_minizip PROPERTIES
  IMPORTED_LOCATION ${MINGW_DEPS_PREFIX}/lib/libminizip.a
  INTERFACE_INCLUDE_DIRECTORIES ${MINGW_DEPS_PREFIX}/include
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

add_library(pixavon_unrar STATIC IMPORTED GLOBAL)
set_target_properties(pixavon_unrar PROPERTIES
  IMPORTED_LOCATION ${MINGW_DEPS_PREFIX}/lib/libunrar.a
  INTERFACE_INCLUDE_DIRECTORIES ${MINGW_DEPS_PREFIX}/include
  INTERFACE_LINK_LIBRARIES "ole32;oleaut32;wbemuuid;powrprof;shlwapi")

# pixman, the yardstick of the blending benchmark; nothing else links it.
add_library(pixavon_pixman STATIC IMPORTED GLOBAL)
set_target_properties(pixavon_pixman PROPERTIES
  IMPORTED_LOCATION ${MINGW_DEPS_PREFIX}/lib/libpixman-1.a
  INTERFACE_INCLUDE_DIRECTORIES ${MINGW_DEPS_PREFIX}/include/pixman-1)
