#!/usr/bin/env bash
# Builds Pixavon.exe and starts it under Wine on this display, in a Wine
# prefix of its own (not the tests'). Installs what it needs. Arguments are
# passed to the program; one naming a file or folder of this machine is
# passed as the Windows path Wine gives it, so "bash scripts/run.sh ~/Pictures"
# opens that folder. Without one the program reopens its last address.
# Ends with the program's exit status (1 after a normal end), and with 70
# when the program crashed.
set -euo pipefail
HERE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${PIXAVON_BUILD_DIR:-$HERE/build}
JOBS=${JOBS:-$(nproc)}

if [ -z "${DISPLAY:-}" ]; then
  echo "Pixavon needs a display to show its window, and DISPLAY is not set." >&2
  echo "Run this command from a desktop session (or set DISPLAY)." >&2
  exit 2
fi

# shellcheck source=scripts/configure.sh
. "$HERE/scripts/configure.sh"
pixavon_configure
# The plug-in libraries sit beside the program, which loads them from its folder.
cmake --build "$BUILD" -j"$JOBS" --target Pixavon pixavon_plugins

# shellcheck source=scripts/wine-env.sh
. "$HERE/scripts/wine-env.sh"
export WINEPREFIX=${PIXAVON_WINEPREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/pixavon/wineprefix}
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
wine_prefix_prepare
arguments=()
for argument in "$@"; do
  if [ -e "$argument" ]; then
    arguments+=("$(winepath -w "$argument" 2>/dev/null || printf '%s' "$argument")")
  else
    arguments+=("$argument")
  fi
done
# Not exec: the launcher stays to answer with the program's own status, 70
# after a crash.
status=0
wine_run_program "$BUILD/program/Pixavon.exe" "${arguments[@]}" || status=$?
exit "$status"
