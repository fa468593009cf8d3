#!/usr/bin/env bash
# Takes the screens a new player meets (docs/screens/<screen>_<W>x<H>.png) with the headless
# binary (build it first), at the sizes given (default 540x960 1080x2400 1920x1080): the
# first-start guide, the start menu bare and with each panel (the shop, its ad panel, the
# settings over the shop and alone), its shop scrolled to the middle and the end, a level-up
# offer of the shrink items, the pause menu and the game-over panel.
# Seeded, on a throwaway data folder, so a rerun on the same build gives the same pictures.
# The screens test (tests/e2e/screens_test.cpp) takes the same screens at six shapes.
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=${BINARY:-build/fruitbox}
out=${OUT:-docs/screens}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x2400 1920x1080)

# The run: on seed 13 its first level-up offer (after forty drops) holds the three shrink
# items; the drops after it take each offer's first card until the pile overflows.
drops=""
for _ in $(seq 1 300); do drops+=$'press Space\nwait 0.3\npress Return\nwait 0.3\n'; done

mkdir -p "$out"
for size in "${sizes[@]}"; do
  w=${size%x*}
  h=${size#*x}
  data="$work/data-$size"
  # The shop's list scrolls by a finger's drag up over it: once to its middle, then to its end.
  cx=$((w / 2))
  printf '%s\n' \
    "frames 2" "screenshot $work/guide_$size.png" \
    "click KnowButton" "frames 30" "screenshot $work/start_$size.png" \
    "click Canvas/Frame/ShopButton" "frames 2" "screenshot $work/start_shop_$size.png" \
    "swipe $cx $((h * 45 / 100)) $cx $((h * 72 / 100)) 0.4" "frames 30" \
    "screenshot $work/start_shop_middle_$size.png" \
    "swipe $cx $((h * 42 / 100)) $cx $((h * 74 / 100)) 0.3" \
    "swipe $cx $((h * 42 / 100)) $cx $((h * 74 / 100)) 0.3" \
    "swipe $cx $((h * 42 / 100)) $cx $((h * 74 / 100)) 0.3" \
    "frames 60" "screenshot $work/start_shop_end_$size.png" \
    "click Canvas/Frame/ShopPanel/Panel/AdButton" "frames 2" "screenshot $work/start_ad_$size.png" \
    "click Canvas/AdLayout/CancelButton" "frames 2" \
    "click SettingsButton" "frames 2" "screenshot $work/start_shop_settings_$size.png" \
    "click Canvas/Frame/SettingsPanel/Panel/CloseButton" "frames 2" \
    "click Canvas/Frame/ShopPanel/CloseButton" "frames 2" \
    "click SettingsButton" "frames 2" "screenshot $work/start_settings_$size.png" \
    "quit" >"$work/start.txt"
  "$binary" --headless --seed 1 --size "$size" --data-dir "$data" --script "$work/start.txt"
  printf '%s\n' "wait 1" "click PauseButton" "frames 2" "screenshot $work/pause_$size.png" \
    "click ResumeButton" "frames 2" >"$work/run.txt"
  for _ in $(seq 1 40); do printf 'press Space\nwait 0.6\n' >>"$work/run.txt"; done
  printf '%s\n' "screenshot $work/offer_shrink_$size.png" "press Return" "frames 2" >>"$work/run.txt"
  printf '%s' "$drops" >>"$work/run.txt"
  printf '%s\n' "frames 30" "screenshot $work/over_$size.png" "quit" >>"$work/run.txt"
  "$binary" --headless --seed 13 --size "$size" --data-dir "$data" --scene GameScene \
    --script "$work/run.txt"
done

# At most 540 pixels wide (a landscape window 720), in a palette: small enough to live in the
# repository. Needs Pillow (Debian: python3-pil).
/usr/bin/python3 tools/screens/shrink.py --landscape 720 540 "$out" "$work"/*.png
