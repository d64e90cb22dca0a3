#!/usr/bin/env bash
# Runs one test program under Wine for CTest: run-test.sh plain|windowed <exe> [args].
# A windowed program gets a Wine desktop of its own (named after the program),
# so windowed programs run beside each other without sharing a foreground
# window or a mouse position.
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

if [ "$mode" = windowed ]; then
  key="HKCU\\Software\\Wine\\AppDefaults\\$name.exe\\Explorer"
  "$wine" reg add "$key" /v Desktop /d "$name" /f </dev/null >/dev/null 2>&1
  "$wine" reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v "$name" /d 1280x1024 /f </dev/null >/dev/null 2>&1
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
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
