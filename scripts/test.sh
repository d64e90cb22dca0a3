#!/usr/bin/env bash
# Builds everything and runs every test under Wine. Installs what it needs.
set -euo pipefail
HERE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${PIXAVON_BUILD_DIR:-$HERE/build}
JOBS=${JOBS:-$(nproc)}
start=$(date +%s)

bash "$HERE/scripts/install-packages.sh"
DEPS=$(bash "$HERE/scripts/build-deps.sh" | tail -1)

mkdir -p "$BUILD"
# Find results cached for another dependency prefix would point at a removed
# directory: start the configuration afresh when the prefix changed.
if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -qx "MINGW_DEPS_PREFIX:[A-Z]*=$DEPS" "$BUILD/CMakeCache.txt"; then
  rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
fi
# shellcheck source=scripts/wine-env.sh
. "$HERE/scripts/wine-env.sh"
wine_env_start

cmake -S "$HERE" -B "$BUILD" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$HERE/cmake/mingw-w64-x86_64.cmake" \
  -DMINGW_DEPS_PREFIX="$DEPS" -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS"

status=0
# A Wine process can, rarely and only on a loaded machine, exit before the
# test program starts (no output at all); one retry keeps that from reading as
# a test failure, while a test that really fails fails both times.
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" --repeat until-pass:2 || status=$?
echo "[test] finished in $(( $(date +%s) - start )) s"
exit $status
