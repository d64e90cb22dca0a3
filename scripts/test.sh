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
# scripts/run-test.sh reruns a program only when its Wine process died with no
# output at all; the programs it reran are listed here, so a flaky start is seen.
export PIXAVON_RETRY_LOG="$BUILD/retried-tests.txt"
rm -f "$PIXAVON_RETRY_LOG"
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" || status=$?
if [ -s "$PIXAVON_RETRY_LOG" ]; then
  echo "[test] rerun after dying with no output: $(sort "$PIXAVON_RETRY_LOG" | tr '\n' ' ')"
fi
# Formatting is part of the test: the sources must match .clang-format.
bash "$HERE/scripts/check-format.sh" || status=1
echo "[test] finished in $(( $(date +%s) - start )) s"
exit $status
