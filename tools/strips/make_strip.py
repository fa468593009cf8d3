#!/usr/bin/python3
"""Films a moment of a headless run and stitches the frames into one strip PNG.

The run follows an optional lead-in script (drops, key presses), then runs to the first frame
wanted and takes a screenshot every STEP frames. Needs Pillow (Debian: python3-pil); the game's
build does not.

  tools/strips/make_strip.py --binary build/fruitbox --seed 1 --autoplay --at 17846 \
      --crop 0,150,540,700 docs/strips/large-merge.png
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("out", type=pathlib.Path, help="the strip PNG to write")
    p.add_argument("--binary", default="build/fruitbox")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--scene", default="GameScene")
    p.add_argument("--autoplay", action="store_true", help="let the built-in player play")
    p.add_argument("--lead-in", type=pathlib.Path, help="script run before the filming")
    p.add_argument("--at", type=int, default=0,
                   help="frames to run after the lead-in before the first shot")
    p.add_argument("--count", type=int, default=30, help="shots")
    p.add_argument("--step", type=int, default=2, help="frames between shots")
    p.add_argument("--crop", help="x,y,w,h of each shot to keep, in pixels from the top left")
    p.add_argument("--width", type=int, default=180, help="width of each frame in the strip")
    p.add_argument("--columns", type=int, default=15, help="frames per row of the strip")
    return p.parse_args()


def film(args, folder):
    lines = []
    if args.lead_in:
        lines.append(args.lead_in.read_text())
    if args.at > 0:
        lines.append(f"frames {args.at}")
    shots = []
    for i in range(args.count):
        shot = folder / f"shot_{i:03d}.png"
        if i > 0:
            lines.append(f"frames {args.step}")
        lines.append(f"screenshot {shot}")
        shots.append(shot)
    lines.append("quit")
    script = folder / "film.txt"
    script.write_text("\n".join(lines) + "\n")
    command = [args.binary, "--headless", "--seed", str(args.seed), "--scene", args.scene,
               "--data-dir", str(folder / "data"), "--script", str(script)]
    if args.autoplay:
        command.append("--autoplay")
    subprocess.run(command, check=True)
    return shots


def stitch(args, shots):
    frames = []
    for shot in shots:
        image = Image.open(shot).convert("RGB")
        if args.crop:
            x, y, w, h = (int(v) for v in args.crop.split(","))
            image = image.crop((x, y, x + w, y + h))
        height = round(image.height * args.width / image.width)
        frames.append(image.resize((args.width, height), Image.LANCZOS))
    w, h = frames[0].size
    label = 14  # a band under each frame with its time
    columns = min(args.columns, len(frames))
    rows = (len(frames) + columns - 1) // columns
    strip = Image.new("RGB", (columns * w, rows * (h + label)), "white")
    draw = ImageDraw.Draw(strip)
    for i, frame in enumerate(frames):
        x, y = (i % columns) * w, (i // columns) * (h + label)
        strip.paste(frame, (x, y))
        draw.text((x + 4, y + h + 1), f"{i * args.step / 60:.2f} s", fill="black")
    args.out.parent.mkdir(parents=True, exist_ok=True)
    # A palette keeps the strips small enough to live in the repository.
    strip.quantize(colors=256, method=Image.Quantize.MEDIANCUT).save(args.out, optimize=True)


def main():
    args = parse_args()
    with tempfile.TemporaryDirectory() as folder:
        shots = film(args, pathlib.Path(folder))
        stitch(args, shots)
    print(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
