#!/usr/bin/env python3
"""Shrinks the game's screenshots for docs/screens/: every Nth pixel, 216 colours.

Usage: shrink_png.py MAX_WIDTH IN.png OUT.png
Reads what the game writes (8-bit RGBA, not interlaced) with no image library, so that it runs anywhere Python does.
"""
import itertools
import math
import struct
import sys
import zlib


def read_rows(path):
    data = open(path, "rb").read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    if depth != 8 or colour != 6:
        sys.exit(f"{path}: not 8-bit RGBA")
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    return width, height, lambda y: raw[y * stride:(y + 1) * stride]


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def decode(row, prev):
    kind, body = row[0], row[1:]
    if kind == 0:
        return bytes(body)
    if kind == 1:
        out = bytearray(len(body))
        for c in range(4):
            out[c::4] = bytes(itertools.accumulate(body[c::4], lambda a, b: (a + b) & 255))
        return bytes(out)
    if kind == 2:
        return bytes((a + b) & 255 for a, b in zip(body, prev))
    out = bytearray(len(body))
    for i, v in enumerate(body):
        left = out[i - 4] if i >= 4 else 0
        up_left = prev[i - 4] if i >= 4 else 0
        guess = (left + prev[i]) // 2 if kind == 3 else paeth(left, prev[i], up_left)
        out[i] = (v + guess) & 255
    return bytes(out)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main():
    max_width, source, target = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    width, height, row = read_rows(source)
    step = max(1, math.ceil(width / max_width))
    level = [round(v * 5 / 255) for v in range(256)]
    lines = []
    prev = bytes(width * 4)
    for y in range(height):
        pixels = prev = decode(row(y), prev)
        if y % step:
            continue
        line = bytearray([0])
        for x in range(0, width, step):
            i = x * 4
            line.append(level[pixels[i]] * 36 + level[pixels[i + 1]] * 6 + level[pixels[i + 2]])
        lines.append(bytes(line))
    palette = bytes(v * 51 for r in range(6) for g in range(6) for b in range(6) for v in (r, g, b))
    out_w, out_h = len(range(0, width, step)), len(lines)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", out_w, out_h, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", palette) + chunk(b"IDAT", zlib.compress(b"".join(lines), 9))
    open(target, "wb").write(png + chunk(b"IEND", b""))


main()
