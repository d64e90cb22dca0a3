#!/usr/bin/env bash
# Checks every C++ source of the project against .clang-format (Debian's
# clang-format). With --fix it formats them in place instead.
set -euo pipefail
HERE=$(cd "$(dirname "$0")/.." && pwd)
cd "$HERE"
mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
  exit 0
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror 2>/tmp/pixavon-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/pixavon-format.$$ | cut -d: -f1 | sort -u | sed 's/^/[format] not formatted: /' >&2
  rm -f /tmp/pixavon-format.$$
  echo "[format] run 'bash scripts/check-format.sh --fix' to format them" >&2
  exit 1
fi
rm -f /tmp/pixavon-format.$$
echo "[format] every source matches .clang-format"
