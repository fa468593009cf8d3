#!/usr/bin/env bash
# Films the strips in docs/strips/ with the headless binary (build it first). Each strip is a
# second of a run, every second frame, seeded, so it comes out the same every time.
set -euo pipefail
cd "$(dirname "$0")/../.."
make_strip=tools/strips/make_strip.py
out=docs/strips
# A small merge near the floor: the merged fruit pops in, the popup rises.
"$make_strip" --seed 1 --lead-in tools/strips/four_drops.txt --at 37 \
  --crop 120,560,300,300 --width 200 --columns 10 "$out/merge.png"
# A chain into the two largest fruits, from the built-in player: bigger bursts, a thud.
"$make_strip" --seed 1 --autoplay --at 35584 \
  --crop 60,440,420,420 --width 200 --columns 10 "$out/large-merge.png"
# A column of three topples as soon as the third fruit lands.
"$make_strip" --seed 1 --lead-in tools/strips/three_drops.txt --at 48 \
  --crop 120,560,300,300 --width 200 --columns 10 "$out/toppling-column.png"
