#!/usr/bin/env python3
"""Shrinks screenshots for docs/screens/: at most MAX_WIDTH pixels wide, in a palette of 256
colours, small enough to live in the repository. Each PNG goes to OUT_DIR under its own name.

Usage: shrink.py [--landscape WIDTH] [--widen] MAX_WIDTH OUT_DIR PNG...
  --landscape WIDTH  the most a picture wider than high keeps (MAX_WIDTH for the others)
  --widen            narrower pictures are widened to the width too, so that all have it
Needs Pillow (Debian: python3-pil).
"""
import argparse
import pathlib

from PIL import Image

parser = argparse.ArgumentParser()
parser.add_argument("--landscape", type=int)
parser.add_argument("--widen", action="store_true")
parser.add_argument("max_width", type=int)
parser.add_argument("out_dir", type=pathlib.Path)
parser.add_argument("shots", type=pathlib.Path, nargs="+")
args = parser.parse_args()

for shot in args.shots:
    image = Image.open(shot).convert("RGB")
    wide = args.max_width
    if args.landscape is not None and image.width > image.height:
        wide = args.landscape
    if image.width > wide or args.widen:
        image = image.resize((wide, round(image.height * wide / image.width)), Image.LANCZOS)
    out = args.out_dir / shot.name
    image.quantize(colors=256, method=Image.Quantize.MEDIANCUT).save(out, optimize=True)
    print(out)
