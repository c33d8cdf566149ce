#!/usr/bin/env python3
"""Writes the home-screen icons of the browser build (a wheel on the game's dark blue) as PNGs:
icon-192.png and icon-512.png in the folder given. Drawn here, so the build needs no image tool."""
import math
import struct
import sys
import zlib
from pathlib import Path

BACKGROUND = (16, 20, 28)
TYRE = (240, 150, 40)
HUB = (232, 236, 244)


def pixel(x, y, size):
    """The colour at (x, y): a tyre ring with six spokes and a hub, centred, in the safe zone a
    maskable icon keeps (the middle 80%)."""
    c = (size - 1) / 2
    dx, dy = (x - c) / size, (y - c) / size
    r = math.hypot(dx, dy)
    if 0.27 <= r <= 0.36:
        return TYRE
    if r < 0.07:
        return HUB
    if r < 0.27:
        angle = math.atan2(dy, dx) % (math.pi / 3)
        distance = r * math.sin(min(angle, math.pi / 3 - angle))
        if distance < 0.018:
            return HUB
    return BACKGROUND


def png(size):
    rows = b"".join(b"\0" + bytes(v for x in range(size) for v in pixel(x, y, size)) for y in range(size))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    folder = Path(sys.argv[1])
    for size in (192, 512):
        (folder / f"icon-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
