#!/usr/bin/env bash
# Takes the README's pictures (docs/screens/readme_*.png) with the headless binary (build it
# first): a run of the built-in player in full swing and one of its level-up offers, then the
# start menu and its shop with what that run earned. Seeded, so a rerun on the same build gives
# the same pictures. Needs Pillow (Debian: python3-pil) to shrink them to a palette.
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=${BINARY:-build/fruitbox}
out=docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the binary headless at 540 x 960 on a script given as text; more options after.
shoot() {
  local script=$1
  shift
  printf '%s\nquit\n' "$script" >"$work/script.txt"
  "$binary" --headless --seed 1 --size 540x960 --script "$work/script.txt" "$@"
}

# The built-in player, two minutes in: a pile, level 5, a merge going off. A moment before,
# its offer of level 5, the card that Return takes highlighted.
shoot "frames 7200
screenshot $work/readme_run.png" --scene GameScene --autoplay --data-dir "$work/player"
shoot "frames 7016
screenshot $work/readme_levelup.png" --scene GameScene --autoplay --data-dir "$work/offer"

# The start menu after that run (its coins and best score), past the first-start guide, and
# its shop.
shoot "frames 30
click Canvas/FirstGuide/Frame/Panel/KnowButton
frames 60
screenshot $work/readme_start.png
click Canvas/Frame/ShopButton
frames 30
screenshot $work/readme_shop.png" --scene GameStart --data-dir "$work/player"

mkdir -p "$out"
/usr/bin/python3 - "$work" "$out" <<'PY'
import pathlib, sys
from PIL import Image
work, out = (pathlib.Path(p) for p in sys.argv[1:])
for shot in sorted(work.glob("readme_*.png")):
    # A palette keeps the pictures small enough to live in the repository.
    image = Image.open(shot).convert("RGB")
    image.quantize(colors=256, method=Image.Quantize.MEDIANCUT).save(out / shot.name, optimize=True)
    print(out / shot.name)
PY
