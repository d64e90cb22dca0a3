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

# What the compiler cache holds before the build, to tell its hits afterwards.
cache_stats() {
  env CCACHE_DIR="$PIXAVON_CCACHE_DIR" ccache --print-stats 2>/dev/null |
    awk '$1 ~ /^(direct_cache_hit|preprocessed_cache_hit|cache_miss)$/ { n[$1] = $2 }
         END { printf "%d %d\n", n["direct_cache_hit"] + n["preprocessed_cache_hit"], n["cache_miss"] }'
}
read -r hits_before misses_before < <(cache_stats)
build_start=$(date +%s)
cmake --build "$BUILD" -j"$JOBS"
build_seconds=$(( $(date +%s) - build_start ))
read -r hits_after misses_after < <(cache_stats)

status=0
# scripts/run-test.sh reruns a program only when its Wine process died with no
# output at all; the programs it reran are listed here, so a flaky start is seen.
export PIXAVON_RETRY_LOG="$BUILD/retried-tests.txt"
rm -f "$PIXAVON_RETRY_LOG"
test_start=$(date +%s)
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" || status=$?
test_seconds=$(( $(date +%s) - test_start ))
if [ -s "$PIXAVON_RETRY_LOG" ]; then
  echo "[test] rerun after dying with no output: $(sort "$PIXAVON_RETRY_LOG" | tr '\n' ' ')"
fi
# Formatting is part of the test: the sources must match .clang-format.
bash "$HERE/scripts/check-format.sh" || status=1
# So is the shape: each top folder includes only from the floors below it.
python3 "$HERE/scripts/check-floors.py" || status=1
echo "[test] build ${build_seconds} s (compiler cache: $(( hits_after - hits_before )) hits," \
  "$(( misses_after - misses_before )) misses), tests ${test_seconds} s, finished in $(( $(date +%s) - start )) s"
exit $status
