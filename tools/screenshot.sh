#!/usr/bin/env bash
# Makes docs/screenshot.png: a two-player game in progress, played under a private Xvfb display
# with xdotool as the player. Usage: tools/screenshot.sh <build dir>
set -euo pipefail
build=$(readlink -f "${1:-build/play}")
out=$(readlink -f "${2:-docs/screenshot.png}")
mkdir -p "$(dirname "$out")"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1100x760x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$build/app/gemino" &
game=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name '^[Gg]emino$' 2>/dev/null | head -n1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "the game window did not appear" >&2; exit 1; }
xdotool windowmove "$win" 0 0
sleep 0.5

# New game with the dialog's defaults: two players, Cartoon.
xdotool windowfocus --sync "$win" key ctrl+n
sleep 0.8
xdotool key Return
sleep 0.8

# The board's top-left corner on the screen.
eval "$(xdotool getwindowgeometry --shell "$win")"
board_x=$X board_y=$Y
click_cell() {  # column row
  xdotool mousemove $((board_x + ${BOARD_DX:-0} + 80 * $1 + 38)) $((board_y + ${BOARD_DY:-0} + 80 * $2 + 38)) click 1
  sleep 0.15
}
# Offsets of the board inside the window: below menu and toolbar.
BOARD_DX=${BOARD_DX:-2}
BOARD_DY=${BOARD_DY:-62}
for cells in "0 0 1 0" "2 3 5 1" "7 2 4 4" "9 5 3 6" "6 0 8 3"; do
  set -- $cells
  click_cell "$1" "$2"
  click_cell "$3" "$4"
  sleep 1.3
done
click_cell 1 2
sleep 0.3
import -window root -crop "$((WIDTH))x$((HEIGHT))+0+0" "$out"
echo "wrote $out"
