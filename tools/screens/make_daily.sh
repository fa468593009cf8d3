#!/usr/bin/env bash
# Takes the daily challenge's pictures (docs/screens/daily_*_540x960.png and _1080x2400.png)
# with the headless binary (build it first): a daily run's HUD a few drops in, the start menu
# after it with today's best and the streak beside the button, and its replay playing.
# The day is fixed, so a rerun on the same build gives the same pictures.
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=${BINARY:-build/fruitbox}
out=docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

drops=""
for i in $(seq 1 14); do
  case $((i % 3)) in
    0) drops+="hold Left 0.3"$'\n' ;;
    1) drops+="hold Right 0.35"$'\n' ;;
  esac
  drops+="press Space"$'\n'"wait 0.7"$'\n'
done

mkdir -p "$out"
for size in 540x960 1080x2400; do
  data="$work/data-$size"
  cat >"$work/run.txt" <<SCRIPT
frames 5
click KnowButton
frames 5
click DailyButton
wait 1
${drops}wait 0.5
screenshot $work/daily_run_$size.png
press Escape
frames 3
click Canvas/PauseMenu/QuitButton
frames 30
screenshot $work/daily_menu_$size.png
click WatchButton
wait 6
screenshot $work/daily_replay_$size.png
quit
SCRIPT
  "$binary" --headless --size "$size" --date 2026-12-25 --data-dir "$data" --script "$work/run.txt"
  for shot in run menu replay; do
    python3 scripts/shrink_png.py 540 "$work/daily_${shot}_$size.png" "$out/daily_${shot}_$size.png"
    echo "$out/daily_${shot}_$size.png"
  done
done
