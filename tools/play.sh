#!/usr/bin/env bash
# Starts the built game in the folder that holds its pictures.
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
cd "$build/data"
exec "$OLDPWD/$exe"
