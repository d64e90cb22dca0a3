#!/usr/bin/env bash
# Runs scripts/run.sh as a user would, on the test run's display and in a Wine
# prefix of its own beside the build tree (not the tests' prefix), closes the
# window the program shows and checks that the program ended normally; then
# runs a stand-in program through the same launcher to check that its exit
# status, and a crash, come back out.
# run-script-test.sh <source root> <build tree> <close-window tool> <crashing program>
set -u
src=$1 build=$2 closer=$3 crasher=$4
prefix=$build/run-wineprefix
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Without a display the script says so and starts nothing.
if env -u DISPLAY PIXAVON_BUILD_DIR="$build" bash "$src/scripts/run.sh" </dev/null >"$log" 2>&1; then
  echo "run.sh succeeded without a display"; exit 1
fi
grep -q "display" "$log" || { echo "run.sh did not say that a display is missing:"; cat "$log"; exit 1; }

export PIXAVON_BUILD_DIR=$build PIXAVON_WINEPREFIX=$prefix JOBS=${JOBS:-3}
# The script marks the prefix ready after its configure and build; a mark
# left by an earlier run would start the window's time limit while those
# still run.
rm -f "$prefix/.pixavon-ready"
bash "$src/scripts/run.sh" </dev/null >"$log" 2>&1 &
run_pid=$!

stop_prefix() { WINEPREFIX=$prefix wineserver -k </dev/null >/dev/null 2>&1 || true; }
fail() {
  echo "$1"; cat "$log"
  kill "$run_pid" 2>/dev/null || true
  stop_prefix
  exit 1
}

# A fresh prefix is made first (about 15 s); the tool must not start Wine in
# it while it is being made.
for _ in $(seq 600); do
  [ -f "$prefix/.pixavon-ready" ] && break
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 0.5
done
[ -f "$prefix/.pixavon-ready" ] || fail "the run script made no Wine prefix"

WINEPREFIX=$prefix WINEDEBUG=-all "${PIXAVON_WINE:-wine}" "$closer" Pixavon 120000 "Software Setup" </dev/null || fail "no Pixavon window appeared"

status=
for _ in $(seq 600); do
  if ! kill -0 "$run_pid" 2>/dev/null; then
    wait "$run_pid"; status=$?
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the program did not end after its window was closed"
[ "$status" -eq 1 ] || fail "the program ended with $status, not 1"
echo "run.sh built and started Pixavon.exe, which ended with 1 after its window closed"

# The launcher run.sh ends with. Wine's crash dialog would wait for a click
# on this display; without it Wine's handler ends a crashed program with 0 at
# once, which is what the launcher must not pass on.
# shellcheck source=scripts/wine-env.sh
. "$src/scripts/wine-env.sh"
export WINEPREFIX=$prefix WINEDEBUG=-all
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
launched() {
  local code=0
  wine_run_program "$crasher" "$@" </dev/null >"$log" 2>&1 || code=$?
  echo "$code"
}
for row in "1|" "7|exit 7" "0|exit 0" "70|crash"; do
  expected=${row%%|*} arguments=${row#*|}
  # shellcheck disable=SC2086
  got=$(launched $arguments)
  [ "$got" = "$expected" ] || fail "the launcher answered $got, not $expected, for '$arguments'"
done
grep -q "crashed" "$log" || fail "the launcher did not say that the program crashed"
stop_prefix
echo "the launcher passed on exit codes 1, 7 and 0, and answered 70 for a crash"
