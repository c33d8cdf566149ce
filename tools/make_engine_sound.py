#!/usr/bin/env python3
"""Writes assets/sounds/engine.wav: a one-second engine loop (90 Hz and two harmonics, 16-bit
mono, 22050 Hz). Whole periods only, so the loop has no click; the game changes its pitch."""
import math
import struct
import sys

RATE = 22050


def main(path):
    samples = []
    for i in range(RATE):
        t = i / RATE
        v = 0.5 * math.sin(2 * math.pi * 90 * t) + 0.25 * math.sin(2 * math.pi * 180 * t) \
            + 0.12 * math.sin(2 * math.pi * 270 * t)
        samples.append(int(max(-1.0, min(1.0, v * 0.6)) * 32767))
    data = b"".join(struct.pack("<h", s) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + \
        struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) + b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as out:
        out.write(header + data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/sounds/engine.wav")
