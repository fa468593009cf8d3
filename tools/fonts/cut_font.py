#!/usr/bin/env python3
"""Cuts the game's font down to the characters it can show, for the page's download.

    cut_font.py SOURCE_ROOT FONT OUT.ttf

Keeps printable ASCII (digits, punctuation, Latin letters), every character of the text tables
(assets/text/*.json) and of the data records (assets/data/*.json), and every character of a
string in the game's and the engine's sources (the arrows of the signs, the house ad's words).
FONT is the shipped collection; its first face (the one the game draws with) is cut, with
fontTools' subsetter (Debian's python3-fonttools), into a single-face TrueType file.
"""
import json
import pathlib
import re
import sys

from fontTools import subset


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in ("assets/text", "assets/data"):
        for path in sorted((root / folder).glob("*.json")):
            for text in strings_of(json.loads(path.read_text(encoding="utf-8"))):
                chars.update(text)
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for folder in ("game", "engine"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for text in literal.findall(path.read_text(encoding="utf-8")):
                    chars.update(c for c in text if ord(c) > 0x7F)
    return "".join(sorted(c for c in chars if c.isprintable() or c == " "))


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    root, font, out = pathlib.Path(argv[1]), argv[2], pathlib.Path(argv[3])
    out.parent.mkdir(parents=True, exist_ok=True)
    text_file = out.with_suffix(".chars.txt")
    text_file.write_text(characters(root), encoding="utf-8")
    subset.main([font, "--font-number=0", f"--text-file={text_file}", f"--output-file={out}",
                 "--layout-features=*", "--name-IDs=*", "--name-languages=*", "--notdef-outline",
                 "--recalc-bounds"])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
