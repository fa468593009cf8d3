#!/usr/bin/env python3
"""Makes the page's home-screen icons from the game's own art (app/web/icons/):

    make_icons.py ASSETS OUT_DIR

icon-192.png and icon-512.png (a fruit on the sky, rounded corners) and icon-maskable-512.png
(full bleed, the fruit inside the middle 80 % that every mask keeps). Drawn with rsvg-convert
(Debian's librsvg2-bin); the PNGs are committed, so that a build needs neither.
"""
import pathlib
import re
import subprocess
import sys

SKY_TOP, SKY_BOTTOM = "#bfe6ff", "#e6f4ff"


def inner(svg):
    """The fruit's drawing without its outer <svg> element, and its viewBox."""
    box = re.search(r'viewBox="([^"]+)"', svg).group(1)
    body = re.sub(r"^.*?<svg[^>]*>", "", svg, flags=re.S)
    body = re.sub(r"</svg>\s*$", "", body)
    return box, body


def icon(fruit_svg, size, fruit_share, corner):
    box, body = inner(fruit_svg)
    side = size * fruit_share
    at = (size - side) / 2
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
  <defs><linearGradient id="iconSky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_BOTTOM}"/>
  </linearGradient></defs>
  <rect width="{size}" height="{size}" rx="{size * corner}" fill="url(#iconSky)"/>
  <svg x="{at}" y="{at}" width="{side}" height="{side}" viewBox="{box}">{body}</svg>
</svg>"""


def main(argv):
    assets, out = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    fruit = (assets / "sprites" / "fruit_05.svg").read_text(encoding="utf-8")
    for name, size, share, corner in (("icon-192.png", 192, 0.78, 0.18),
                                      ("icon-512.png", 512, 0.78, 0.18),
                                      ("icon-maskable-512.png", 512, 0.62, 0.0)):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(out / name)],
                       input=icon(fruit, size, share, corner).encode(), check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
