#!/usr/bin/env bash
# Takes every screen of the game in each language at 540 x 960 and 1080 x 2400 with the
# headless binary (build it first), into OUT (default: a new temporary folder, printed): the
# first-start guide, the start menu and its shop, settings and ad panel, the loading scene, a
# run, its pause menu, shop, ad panel, house video and thanks card, a level-up offer and the
# game over. Each language starts from a fresh data folder that holds only its language.json.
# Named SCREEN_LANG_SIZE.png (start_en_540x960.png). The English ones also go into docs/screens,
# shrunk to at most 270 pixels wide. Seeded: a rerun gives the same pictures.
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=${BINARY:-build/fruitbox}
out=${1:-$(mktemp -d)}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

drops() {  # count fruits dropped, any offer's first card taken
  for _ in $(seq "$1"); do printf 'press Space\nwait 0.3\npress Return\nwait 0.3\n'; done
}

for lang in zh en; do
  for size in 540x960 1080x2400; do
    data="$work/data-$lang-$size"
    mkdir -p "$data"
    printf '{"language":"%s"}' "$lang" >"$data/language.json"
    shot() { printf 'frames 2\nscreenshot %s/%s_%s_%s.png\n' "$out" "$1" "$lang" "$size"; }
    {
      shot guide
      echo "click KnowButton"; shot start
      echo "click Canvas/Frame/ShopButton"; shot start_shop
      echo "click Canvas/Frame/ShopPanel/Panel/AdButton"; shot start_ad
      printf 'click Canvas/AdLayout/CancelButton\nframes 2\n'
      printf 'click Canvas/Frame/ShopPanel/CloseButton\nframes 2\n'
      echo "click SettingsButton"; shot start_settings
      printf 'click Canvas/Frame/SettingsPanel/Panel/CloseButton\nframes 2\n'
      echo "click StartButton"; shot loading
      echo "wait 1"; shot run
      echo "click PauseButton"; shot pause
      echo "click Canvas/PauseMenu/ShopButton"; shot run_shop
      echo "click Canvas/ShopLayout/Panel/AdButton"; shot run_ad
      echo "click Canvas/AdLayout/Panel/AdButton"; echo "wait 2"; shot video
      echo "wait 15"; echo "click HouseVideo/Frame/CloseButton"; shot thanks
      printf 'click Canvas/AdLayout/ThanksPanel/ThankButton\nframes 2\n'
      printf 'click Canvas/ShopLayout/CloseButton\nframes 2\n'
      printf 'click ResumeButton\nframes 2\n'
      for _ in $(seq 40); do printf 'press Space\nwait 0.6\n'; done
      shot offer
      drops 300; shot over
      echo quit
    } >"$work/script.txt"
    "$binary" --headless --seed 1 --size "$size" --data-dir "$data" --script "$work/script.txt"
  done
done
for shot in "$out"/*_en_*.png; do
  python3 scripts/shrink_png.py 270 "$shot" "docs/screens/$(basename "$shot")"
done
echo "$out"
