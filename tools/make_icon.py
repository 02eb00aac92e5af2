#!/usr/bin/env python3
"""Draws the program icon (two cards, one face down, one showing a heart) as a 32 x 32 PNG.

Writes res/gemino_icon.png and res/gemino_icon.inc, the same bytes as a C list that
res/game_resources.cpp embeds. Run it again after changing the drawing.
"""
import os
import struct
import zlib

SIZE = 32
CLEAR = (0, 0, 0, 0)
EDGE = (40, 40, 40, 255)
BACK = (30, 80, 170, 255)
BACK_LINE = (120, 160, 230, 255)
FACE = (250, 250, 245, 255)
HEART = (210, 30, 40, 255)

HEART_ART = [
    ".XX.XX.",
    "XXXXXXX",
    "XXXXXXX",
    ".XXXXX.",
    "..XXX..",
    "...X...",
]


def card(px, left, top, width, height, inside):
    for y in range(top, top + height):
        for x in range(left, left + width):
            border = x in (left, left + width - 1) or y in (top, top + height - 1)
            corner = (x in (left, left + width - 1)) and (y in (top, top + height - 1))
            if corner:
                continue
            px[y][x] = EDGE if border else inside(x - left, y - top)


def main():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    # The face-down card behind: a blue back with a diagonal lattice.
    card(px, 2, 1, 17, 23,
         lambda x, y: BACK_LINE if (x + y) % 4 == 0 or (x - y) % 4 == 0 else BACK)
    # The face-up card in front, with a heart in its middle.
    card(px, 12, 7, 17, 23, lambda x, y: FACE)
    for row, line in enumerate(HEART_ART):
        for col, ch in enumerate(line):
            if ch == "X":
                px[15 + row][17 + col] = HEART

    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))

    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    with open(os.path.join(res, "gemino_icon.png"), "wb") as f:
        f.write(png)
    lines = [", ".join(f"0x{b:02x}" for b in png[i:i + 16]) + "," for i in range(0, len(png), 16)]
    with open(os.path.join(res, "gemino_icon.inc"), "w") as f:
        f.write("// The program icon, PNG bytes of res/gemino_icon.png; made by tools/make_icon.py.\n")
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
