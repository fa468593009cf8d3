#!/usr/bin/env bash
# Takes the screens test's pictures (docs/screens/<screen>_<W>x<H>.png at 720x1280, 1080x1920,
# 1080x2400, 1440x3200, 1536x2048 and 1920x1080: the guide, the start menu and its shop and
# settings, the loading scene, a run, its pause menu, shop and ad panel, a level-up offer, the
# game over, a daily run and its replay) with the screens test of the built tests (build
# them first), shrunk to at most 270 pixels wide. The names tools/screens/make_screens.sh
# takes at its sizes are its, and left alone here. Seeded: a rerun gives the same pictures.
set -euo pipefail
cd "$(dirname "$0")/../.."
tests=${TESTS:-build/tests_e2e}
out=docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

FRUITBOX_SCREENS_DIR="$work" "$tests" --gtest_filter='ScreensTest.*' >/dev/null
mkdir -p "$out"
for shot in "$work"/*.png; do
  name=$(basename "$shot")
  case "$name" in
    guide_1080x2400.png | start_1080x2400.png | start_shop_1080x2400.png | \
      start_settings_1080x2400.png | pause_1080x2400.png | over_1080x2400.png | \
      guide_1920x1080.png | start_1920x1080.png | start_shop_1920x1080.png | \
      start_settings_1920x1080.png | pause_1920x1080.png | over_1920x1080.png)
      continue ;;  # make_screens.sh's
  esac
  python3 scripts/shrink_png.py 270 "$shot" "$out/$name"
  echo "$out/$name"
done
