#!/usr/bin/env bash
# Takes the daily board panel's pictures (docs/screens/board_{top,friends,mine}_en_540x960.png
# and _1080x2400.png) with the headless binary and a board of its own (build both first): a
# fruitbox-board on a throwaway SQLite file, seeded with a day of players, and a game pointed
# at it that plays a short daily run, sends it, and opens the panel's three pages in English.
# The board's day is today's (it takes no other), so the pictures show the day they are taken.
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=${BINARY:-build/fruitbox}
board=${BOARD:-build/fruitbox-board}
out=docs/screens
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

day=$(date -u +%F)
"$board" seed --db "$work/board.db" --date "$day" --players 340 >/dev/null
"$board" serve --listen 127.0.0.1:0 --db "$work/board.db" --game "$binary" >"$work/board.log" 2>&1 &
server=$!
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^fruitbox-board: listening on //p' "$work/board.log")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { cat "$work/board.log" >&2; exit 1; }

mkdir -p "$out"
for size in 540x960 1080x2400; do
  data="$work/data-$size"
  mkdir -p "$data"
  echo '{"firstTime":false}' >"$data/settings.json"
  echo '{"language":"en"}' >"$data/language.json"
  # A short daily run, sent as it ends; then the panel, given time for the board to verify it
  # (headless frames run back to back: a minute of frames gives the board's answer time).
  cat >"$work/run.txt" <<SCRIPT
frames 5
click DailyButton
wait 1
press Space
wait 1
press Space
wait 1
press Escape
frames 3
click Canvas/PauseMenu/QuitButton
frames 30
SCRIPT
  "$binary" --headless --size "$size" --data-dir "$data" --board "$url" --script "$work/run.txt"
  sleep 2
  cat >"$work/panel.txt" <<SCRIPT
frames 5
click BoardButton
wait 60
screenshot $work/board_top_en_$size.png
click Canvas/Frame/BoardPanel/Panel/FriendTab
wait 2
screenshot $work/board_friends_en_$size.png
click Canvas/Frame/BoardPanel/Panel/MeTab
wait 2
screenshot $work/board_mine_en_$size.png
quit
SCRIPT
  "$binary" --headless --size "$size" --data-dir "$data" --board "$url" --script "$work/panel.txt"
done

# At most 540 pixels wide, in a palette, as make_screens.sh shrinks its own. Needs Pillow
# (Debian: python3-pil).
/usr/bin/python3 tools/screens/shrink.py 540 "$out" "$work"/board_*.png
