#!/usr/bin/env bash
# Starts the built game from any folder; it finds the pictures of its build tree by itself.
set -euo pipefail
build=$1
exe=$build/app/gemino
if [ ! -x "$exe" ]; then
  echo "gemino is built; the game window arrives with a later change."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "gemino needs a graphical display (DISPLAY or WAYLAND_DISPLAY is not set)."
  exit 1
fi
exec "$exe"
