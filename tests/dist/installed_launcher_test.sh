#!/usr/bin/env bash
# The game starts from another folder under a private X server, without being told where its
# pictures are: the build tree's program, and the installed one from its launcher, once installed
# under a temporary prefix and once staged with DESTDIR for a prefix it never reaches.
# Usage: installed_launcher_test.sh <build directory>. Exit 77 (skipped) without an X server.
set -euo pipefail
build=$(cd "$1" && pwd)

for tool in Xvfb xdotool xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (tools/install-deps.sh test installs it)"
    exit 77
  fi
done

tmp=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the given descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
  echo "skipped: Xvfb could not start a display ($(tail -n 1 "$tmp/xvfb.log"))"
  exit 77
fi
export DISPLAY=:$(cat "$tmp/display")
# The number comes as the server starts listening; a client is let in only a moment later.
for _ in $(seq 50); do
  xwininfo -root >/dev/null 2>&1 && break
  sleep 0.1
done
if ! xwininfo -root >/dev/null 2>&1; then
  echo "skipped: the X server on $DISPLAY takes no clients"
  exit 77
fi

fail() {
  echo "FAIL: $*"
  exit 1
}

# Starts a launcher from an unrelated folder and waits for the game's main window: a visible window
# of the program's own process, as wide as the board at least.
expect_game_window() {
  local launcher=$1
  mkdir -p "$tmp/elsewhere"
  (cd "$tmp/elsewhere" && QT_QPA_PLATFORM=xcb exec "$launcher" >"$tmp/game.log" 2>&1) &
  game_pid=$!
  local width=0
  for _ in $(seq 150); do
    kill -0 "$game_pid" 2>/dev/null || fail "$launcher ended: $(cat "$tmp/game.log")"
    for window in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
      width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
      [ "${width:-0}" -ge 800 ] && break 2
    done
    sleep 0.2
  done
  [ "${width:-0}" -ge 800 ] || fail "no game window from $launcher: $(cat "$tmp/game.log")"
  # The game runs where it was started: nothing changed the working directory on its way.
  local cwd
  cwd=$(readlink "/proc/$game_pid/cwd")
  [ "$cwd" = "$(readlink -f "$tmp/elsewhere")" ] || fail "$launcher runs the game in $cwd"
  sleep 2
  kill -0 "$game_pid" 2>/dev/null || fail "$launcher ended after its window came up"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

expect_installed() {
  local root=$1 prefix=$2
  for size in 16 22 24 32 48 64 128 256; do
    [ -f "$root/share/icons/hicolor/${size}x${size}/apps/io.github.gemino.Gemino.png" ] ||
      fail "no ${size}x${size} icon under $root"
  done
  grep -qx "Exec=\"$prefix/bin/gemino\"" "$root/share/applications/io.github.gemino.Gemino.desktop" ||
    fail "the desktop entry does not start $prefix/bin/gemino"
}

# Nothing names the pictures' folder: the program finds it beside itself.
unset GEMINO_DATA_DIR

# The build tree's program, started from elsewhere, finds the pictures the build made.
expect_game_window "$build/app/gemino"

# Installed under a prefix, started through a link found on the PATH.
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
expect_installed "$tmp/prefix" "$tmp/prefix"
mkdir -p "$tmp/links"
ln -s "$tmp/prefix/bin/gemino" "$tmp/links/gemino"
PATH=$tmp/links:$PATH expect_game_window gemino

# Staged for a prefix that does not exist here, started where it was staged.
DESTDIR=$tmp/stage cmake --install "$build" --prefix /opt/gemino-staged >/dev/null
expect_installed "$tmp/stage/opt/gemino-staged" /opt/gemino-staged
expect_game_window "$tmp/stage/opt/gemino-staged/bin/gemino"
echo "the installed launcher brought up the game window both times"
