#!/usr/bin/env bash
# Builds everything and runs every test under Wine. Installs what it needs.
set -euo pipefail
HERE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${PIXAVON_BUILD_DIR:-$HERE/build}
JOBS=${JOBS:-$(nproc)}
start=$(date +%s)

# shellcheck source=scripts/configure.sh
. "$HERE/scripts/configure.sh"
pixavon_configure
# shellcheck source=scripts/wine-env.sh
. "$HERE/scripts/wine-env.sh"
wine_env_start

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
