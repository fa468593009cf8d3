#!/usr/bin/env python3
"""Writes the title font's 36 glyphs (glyph_0 ... glyph_9, glyph_A ... glyph_Z) into
assets/sprites/: thick round strokes, orange candy inside a white rim over a brown shadow,
the look of the game's title lettering. Run it again after changing a letter's strokes."""
import os
import sys

# Each glyph: strokes on a 0..60 x 0..80 grid (y down), as polylines; "C" entries are arcs
# written as SVG path data directly.
GLYPHS = {
    "0": ["M30 8 C8 8 8 72 30 72 C52 72 52 8 30 8 Z"],
    "1": ["M18 20 L32 8 L32 72", "M18 72 L46 72"],
    "2": ["M12 22 C14 4 48 4 48 24 C48 40 12 56 12 72 L50 72"],
    "3": ["M12 14 C22 2 48 6 46 22 C44 36 30 38 26 38 C44 38 50 48 48 58 C44 76 18 78 10 66"],
    "4": ["M40 72 L40 8 L8 52 L52 52"],
    "5": ["M48 8 L16 8 L12 36 C32 28 50 38 48 54 C46 74 20 78 10 66"],
    "6": ["M46 12 C26 2 10 24 10 48 C10 78 50 78 50 52 C50 32 20 32 12 48"],
    "7": ["M10 8 L50 8 L26 72"],
    "8": ["M30 38 C6 34 10 8 30 8 C50 8 54 34 30 38 C4 42 8 72 30 72 C52 72 56 42 30 38 Z"],
    "9": ["M48 32 C40 48 10 48 10 28 C10 2 50 2 50 28 C50 56 36 76 14 68"],
    "A": ["M8 72 L30 8 L52 72", "M16 50 L44 50"],
    "B": ["M12 72 L12 8 L32 8 C52 8 52 38 32 38 L12 38", "M32 38 C56 38 56 72 32 72 L12 72"],
    "C": ["M50 18 C40 2 10 4 10 40 C10 76 40 78 50 62"],
    "D": ["M12 8 L12 72 L28 72 C56 72 56 8 28 8 Z"],
    "E": ["M48 8 L12 8 L12 72 L48 72", "M12 40 L40 40"],
    "F": ["M48 8 L12 8 L12 72", "M12 40 L40 40"],
    "G": ["M50 18 C40 2 10 4 10 40 C10 76 46 80 50 50 L32 50"],
    "H": ["M12 8 L12 72", "M48 8 L48 72", "M12 40 L48 40"],
    "I": ["M30 8 L30 72", "M16 8 L44 8", "M16 72 L44 72"],
    "J": ["M44 8 L44 52 C44 78 12 78 10 58"],
    "K": ["M12 8 L12 72", "M48 8 L14 44", "M24 34 L50 72"],
    "L": ["M12 8 L12 72 L48 72"],
    "M": ["M8 72 L12 8 L30 50 L48 8 L52 72"],
    "N": ["M12 72 L12 8 L48 72 L48 8"],
    "O": ["M30 8 C4 8 4 72 30 72 C56 72 56 8 30 8 Z"],
    "P": ["M12 72 L12 8 L32 8 C54 8 54 42 32 42 L12 42"],
    "Q": ["M30 8 C4 8 4 72 30 72 C56 72 56 8 30 8 Z", "M34 56 L52 76"],
    "R": ["M12 72 L12 8 L32 8 C54 8 54 42 32 42 L12 42", "M30 42 L50 72"],
    "S": ["M48 16 C38 2 10 6 12 24 C14 40 48 38 48 56 C48 76 18 78 10 64"],
    "T": ["M8 8 L52 8", "M30 8 L30 72"],
    "U": ["M12 8 L12 50 C12 78 48 78 48 50 L48 8"],
    "V": ["M8 8 L30 72 L52 8"],
    "W": ["M6 8 L16 72 L30 32 L44 72 L54 8"],
    "X": ["M10 8 L50 72", "M50 8 L10 72"],
    "Y": ["M8 8 L30 40 L52 8", "M30 40 L30 72"],
    "Z": ["M10 8 L50 8 L10 72 L50 72"],
}


def svg(strokes):
    def layer(width, colour, dy=0, extra=""):
        return "".join(
            f'  <path d="{d}" transform="translate(10 {10 + dy})" fill="none" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"{extra}/>\n'
            for d in strokes)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="80" height="104" viewBox="0 0 80 104">\n'
            + layer(22, "#5c331c", 4, ' opacity="0.45"')
            + layer(22, "#ffffff")
            + layer(12, "#ee5c33")
            + layer(4, "#ffb27a", -2, ' opacity="0.8"'))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "assets", "sprites")
    for name, strokes in GLYPHS.items():
        with open(os.path.join(out, f"glyph_{name}.svg"), "w") as f:
            f.write(svg(strokes) + "</svg>\n")


if __name__ == "__main__":
    main()
