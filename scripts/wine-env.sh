# Sourced by the build scripts: a private Wine prefix inside the build tree,
# a background Xvfb and one persistent wineserver for the whole run. Call
# wine_env_start after setting BUILD; everything started is stopped on exit.
# The screen and the Wine desktop on it are 1280x1024; PIXAVON_SCREEN=WxH asks
# for another size (the image view's benchmarks want 3840x2160).
# shellcheck shell=bash

# Shortcuts the tests make stay in the prefix: Wine's menu builder would
# copy them into the desktop's own menus.
wine_env_start() {
  export WINEPREFIX="$BUILD/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LANG=C.UTF-8
  export WINEARCH=win64
  local screen=${PIXAVON_SCREEN:-1280x1024}
  local display_file; display_file=$(mktemp)
  Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp 5>"$display_file" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$(head -1 "$display_file")
  rm -f "$display_file"
  trap wine_env_stop EXIT

  wine_prefix_prepare desktop
  wine_prefix_desktop_size "$screen"
  wine_prefix_private_folders
  wine_prefix_project_drives
  # The server and Wine's services must not inherit CTest's pipes, or CTest
  # waits for them after every test.
  # An earlier run's server for the same prefix may still be up; it serves as well.
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine wineboot </dev/null >/dev/null 2>&1
  # Keeps the desktop alive between windowed tests.
  wine notepad </dev/null >/dev/null 2>&1 &
  sleep 0.5
}

wine_env_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
}

# Makes $WINEPREFIX once: fonts, Windows 10, and with "desktop" a virtual
# desktop (without a window manager every DestroyWindow would wait two seconds
# for one).
wine_prefix_prepare() {
  [ -f "$WINEPREFIX/.pixavon-ready" ] && return 0
  echo "[wine] creating the prefix $WINEPREFIX" >&2
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot -i </dev/null >/dev/null 2>&1
  # Wine does not see fonts-wine's fonts unless they sit in the Fonts folder.
  ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  if [ "${1:-}" = desktop ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f </dev/null >/dev/null 2>&1
  fi
  wine winecfg /v win10 </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.pixavon-ready"
}

# The virtual desktop as large as the screen. The prefix keeps the size, so a
# start without PIXAVON_SCREEN after one with it sets 1280x1024 back; the
# registry is written only when the size differs from the one stored.
wine_prefix_desktop_size() {
  grep -q "^\"Default\"=\"$1\"" "$WINEPREFIX/user.reg" 2>/dev/null && return 0
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$1" /f </dev/null >/dev/null 2>&1
}

# Wine links the user's Desktop, Documents, Pictures, ... to the host's home
# folder, which every prefix on the machine then shares: two test runs at once
# would write the program's desktop shortcut into one folder. The prefix gets
# folders of its own instead.
wine_prefix_private_folders() {
  local link
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then
      rm -f "$link"
      mkdir -p "$link"
    fi
  done
}


# The test and benchmark programs name the project's files on two drives of
# the prefix, P: for the source tree and O: for the build tree, so that what
# they compile in holds no clone's own folder (cmake/PixavonTesting.cmake).
wine_prefix_project_drives() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  wine_prefix_drive p: "$root"
  wine_prefix_drive o: "$(cd "$BUILD" && pwd)"
}

wine_prefix_drive() {
  local link="$WINEPREFIX/dosdevices/$1"
  [ "$(readlink "$link" 2>/dev/null)" = "$2" ] || ln -sfn "$2" "$link"
}

# Runs a Windows program under Wine and answers with the program's own exit
# status, so a caller can tell a crash from a normal end. Wine's unix exit
# status is the program's exit code, but a program that dies of an unhandled
# exception goes to Wine's crash handler, which ends it with code 0 once its
# dialog is closed (or at once with the dialog switched off). Wine reports
# every such fault on stderr first ("wine: Unhandled ..."), so a crash answers
# 70 whatever Wine said. stderr goes through a file the caller sees as it
# grows: a pipe would not end while the Wine server and services the first
# run starts, which outlive the program, still hold it.
# wine_run_program <program> [<argument>...]
wine_run_program() {
  local errors status=0 program shown
  errors=$(mktemp)
  wine "$@" 2>"$errors" &
  program=$!
  tail -n +1 -f --pid="$program" "$errors" >&2 &
  shown=$!
  wait "$program" || status=$?
  # tail reads the rest once the program has gone.
  wait "$shown" 2>/dev/null || true
  if grep -q '^wine: Unhandled' "$errors"; then
    rm -f "$errors"
    echo "$(basename "$1") crashed (Wine reported an unhandled exception)." >&2
    return 70
  fi
  rm -f "$errors"
  return "$status"
}
