#!/usr/bin/env bash
# Runs one test program under Wine for CTest: run-test.sh plain|windowed <exe> [args].
# A windowed program gets an X display (its own Xvfb) and a Wine desktop (named
# after the program) of its own, so windowed programs run beside each other
# without sharing a pointer, a foreground window or the keyboard focus. The
# clipboard belongs to Wine's window station, which every program shares: the
# programs that use it take CTest's "clipboard" lock.
# A Wine process can, rarely and only on a loaded machine, die before the test
# program starts: no output at all. Only then is the program run once more,
# and its name is written to PIXAVON_RETRY_LOG so the run reports it; a program
# that prints anything and fails has failed.
set -u
mode=$1 exe=$2
shift 2
name=$(basename "$exe" .exe)
wine=${PIXAVON_WINE:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=wine

xvfb=""
out=$(mktemp)
trap 'rm -f "$out"; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null' EXIT
if [ "$mode" = windowed ]; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  # Xvfb writes its display number once it accepts connections.
  while [ ! -s "$display_file" ] && kill -0 "$xvfb" 2>/dev/null; do sleep 0.05; done
  if [ ! -s "$display_file" ]; then
    echo "[run-test] Xvfb did not start for $name"
    rm -f "$display_file"
    exit 1
  fi
  export DISPLAY=:$(head -1 "$display_file")
  rm -f "$display_file"
  key="HKCU\\Software\\Wine\\AppDefaults\\$name.exe\\Explorer"
  "$wine" reg add "$key" /v Desktop /d "$name" /f </dev/null >/dev/null 2>&1
  "$wine" reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v "$name" /d 1280x1024 /f </dev/null >/dev/null 2>&1
fi

for attempt in 1 2; do
  "$wine" "$exe" "$@" </dev/null >"$out" 2>&1
  status=$?
  if [ $status -eq 0 ] || [ -s "$out" ] || [ $attempt -eq 2 ]; then
    break
  fi
  echo "[retry] $name died with no output (exit $status); running it again"
  [ -n "${PIXAVON_RETRY_LOG:-}" ] && echo "$name" >>"$PIXAVON_RETRY_LOG"
done
tr -d '\r' <"$out"
exit $status
