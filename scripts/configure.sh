# Sourced by the build scripts: installs the packages, builds the third-party
# libraries and configures the build tree in $BUILD.
# shellcheck shell=bash

# The compiler cache lives outside the checkout, like the third-party
# libraries, so every clone on this machine shares it.
export PIXAVON_CCACHE_DIR=${PIXAVON_CCACHE_DIR:-${HOME:-/root}/.cache/pixavon-ccache}

pixavon_configure() {
  bash "$HERE/scripts/install-packages.sh"
  local deps
  deps=$(bash "$HERE/scripts/build-deps.sh" | tail -1)
  mkdir -p "$BUILD"
  # Find results cached for another dependency prefix would point at a removed
  # directory: start the configuration afresh when the prefix changed.
  if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -qx "MINGW_DEPS_PREFIX:[A-Z]*=$deps" "$BUILD/CMakeCache.txt"; then
    rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
  fi
  cmake -S "$HERE" -B "$BUILD" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$HERE/cmake/mingw-w64-x86_64.cmake" \
    -DMINGW_DEPS_PREFIX="$deps" -DPIXAVON_CCACHE_DIR="$PIXAVON_CCACHE_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
}
