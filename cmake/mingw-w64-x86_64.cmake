# Cross toolchain: 64-bit Windows through MinGW-w64 (posix threads), every
# executable and DLL linked statically so nothing from MinGW ships beside it.
set(CMAKE_SYSTEM_NAME Windows)
# libjpeg-turbo accepts x86_64 or AMD64 for its SIMD, but libpng enables its
# SSE2 row filters only for a name that starts with x86_64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_tc x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${_tc}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_tc}-g++-posix)
set(CMAKE_RC_COMPILER  ${_tc}-windres)
set(CMAKE_AR           /usr/bin/${_tc}-ar     CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${_tc}-ranlib CACHE FILEPATH "")

if(DEFINED ENV{MINGW_DEPS_PREFIX})
  set(MINGW_DEPS_PREFIX "$ENV{MINGW_DEPS_PREFIX}" CACHE PATH "")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_DEPS_PREFIX)

# The dependency prefix comes first: the sysroot may hold zlib's import
# library, which would make the programs need zlib1.dll at run time.
set(CMAKE_FIND_ROOT_PATH ${MINGW_DEPS_PREFIX} /usr/${_tc})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
endif()
