#!/usr/bin/env python3
"""Writes the game's textures, all made from seeded noise and simple shapes, so that the same
pictures come out on every machine: 128x128 PNGs, 8 bits a channel.

    python3 tools/make_textures.py [--check] [assets-folder]

The ground, track and wall textures tile: their noise lives on a lattice that wraps at the
edges, and every stripe, plank and brick row repeats a whole number of times across the image.
The two ground textures are the ones the environment choice swaps on the terrain and track.
The UI's icons are in its sprite sheet (tools/make_ui_skin.py).

--check only compares: it exits 1 naming each texture whose pixels differ from what the tool
makes (CI runs it). It compares the decoded pixels, not the file bytes, so another build of
zlib compressing the same picture differently is not a difference."""
import math
import os
import random
import struct
import sys
import zlib

SEED = 20261223
SIZE = 128


# --- PNG files ---------------------------------------------------------------------------------

def png_bytes(pixels, channels):
    """`pixels` is a list of rows from the top, each a list of (r, g, b) or (r, g, b, a) tuples."""
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    colour_type = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + \
        chunk(b"IEND", b"")


def png_pixels(data):
    """The header fields and the unfiltered scanlines of a PNG this tool wrote (filter 0 only);
    None when the file is not one."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, header, idat = 8, None, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I", data[pos:pos + 4])[0], data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    try:
        return header, zlib.decompress(idat)
    except zlib.error:
        return None


def clamp_byte(v):
    return max(0, min(255, int(round(v))))


def rgb(colour):
    return tuple(clamp_byte(c) for c in colour)


# --- Tileable noise ----------------------------------------------------------------------------

class TiledNoise:
    """Value noise in [0, 1] on lattices of `cells` cells across the image, wrapping at the edges,
    summed over octaves (each twice as fine, half as strong)."""

    def __init__(self, rng, cells, octaves):
        self.layers = []
        for k in range(octaves):
            n = cells * 2 ** k
            self.layers.append((n, [[rng.random() for _ in range(n)] for _ in range(n)], 0.5 ** k))
        self.total = sum(weight for _, _, weight in self.layers)

    def at(self, x, y):
        """x and y in [0, 1) across the image."""
        value = 0.0
        for n, grid, weight in self.layers:
            gx, gy = x * n, y * n
            ix, iy = int(gx), int(gy)
            fx, fy = smooth(gx - ix), smooth(gy - iy)
            x0, x1, y0, y1 = ix % n, (ix + 1) % n, iy % n, (iy + 1) % n
            top = lerp(grid[y0][x0], grid[y0][x1], fx)
            bottom = lerp(grid[y1][x0], grid[y1][x1], fx)
            value += weight * lerp(top, bottom, fy)
        return value / self.total


def smooth(t):
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(a, b, t):
    return tuple(lerp(p, q, t) for p, q in zip(a, b))


def image(shade):
    """Rows from the top of `shade(x, y)` colours, x and y pixel indices."""
    return [[rgb(shade(x, y)) for x in range(SIZE)] for y in range(SIZE)]


# --- Textures ----------------------------------------------------------------------------------

def grass(rng):
    patches, blades = TiledNoise(rng, 4, 3), TiledNoise(rng, 32, 2)
    dark, light = (58, 110, 40), (104, 160, 62)

    def shade(x, y):
        u, v = x / SIZE, y / SIZE
        c = mix(dark, light, patches.at(u, v))
        return tuple(ch * (0.8 + 0.4 * blades.at(u, v)) for ch in c)
    return image(shade)


def sand(rng):
    drift, grain = TiledNoise(rng, 4, 3), TiledNoise(rng, 64, 1)
    low, high = (196, 164, 112), (232, 206, 150)

    def shade(x, y):
        u, v = x / SIZE, y / SIZE
        # Ripples across the image, bent by the drift noise; three whole waves so they tile.
        ripple = 0.5 + 0.5 * math.sin(2 * math.pi * (3 * v + 0.6 * drift.at(u, v)))
        c = mix(low, high, 0.55 * ripple + 0.45 * drift.at(u, v))
        return tuple(ch * (0.92 + 0.16 * grain.at(u, v)) for ch in c)
    return image(shade)


def asphalt(rng):
    wear, grit = TiledNoise(rng, 4, 2), TiledNoise(rng, 64, 1)
    base = (62, 62, 66)
    stones = {(rng.randrange(SIZE), rng.randrange(SIZE)): rng.uniform(1.3, 1.8) for _ in range(260)}

    def shade(x, y):
        u, v = x / SIZE, y / SIZE
        k = (0.8 + 0.35 * wear.at(u, v)) * (0.85 + 0.3 * grit.at(u, v)) * stones.get((x, y), 1.0)
        return tuple(ch * k for ch in base)
    return image(shade)


def wood_planks(rng):
    rows = 4  # planks across the image
    grain = TiledNoise(rng, 8, 2)
    seams = [rng.randrange(SIZE) for _ in range(rows)]  # where each plank's end meets the next
    tints = [rng.uniform(0.85, 1.1) for _ in range(rows)]
    dark, light = (118, 78, 44), (170, 120, 72)

    def shade(x, y):
        plank = y * rows // SIZE
        inside = (y * rows % SIZE) / SIZE  # 0 at the plank's top edge, 1 at its bottom
        if inside < 0.04 or x == seams[plank]:
            return (52, 34, 20)  # the gap between planks
        u, v = x / SIZE, y / SIZE
        rings = 0.5 + 0.5 * math.sin(2 * math.pi * (2 * rows * v + 1.5 * grain.at(u, v)))
        c = mix(dark, light, 0.6 * rings + 0.4 * grain.at(u, v))
        return tuple(ch * tints[plank] for ch in c)
    return image(shade)


def checker(_rng):
    squares = 8

    def shade(x, y):
        on = (x * squares // SIZE + y * squares // SIZE) % 2
        return (240, 240, 240) if on else (24, 24, 24)
    return image(shade)


def brick(rng):
    rows, per_row = 8, 4
    mortar, dirt = (200, 196, 186), TiledNoise(rng, 16, 2)
    tints = [[rng.uniform(0.8, 1.15) for _ in range(per_row)] for _ in range(rows)]
    red = (150, 62, 44)

    def shade(x, y):
        row = y * rows // SIZE
        shift = SIZE // per_row // 2 if row % 2 else 0  # running bond: every other row half a brick on
        bx = (x + shift) % SIZE
        column = bx * per_row // SIZE
        in_x, in_y = bx % (SIZE // per_row), y % (SIZE // rows)
        k = 0.85 + 0.3 * dirt.at(x / SIZE, y / SIZE)
        if in_x < 2 or in_y < 2:
            return tuple(ch * k for ch in mortar)
        return tuple(ch * k * tints[row][column] for ch in red)
    return image(shade)


# Each texture: its path under the assets folder, how to make it, its channels. Every maker gets
# its own seeded random source, so changing one texture leaves the others as they were.
TEXTURES = [
    ("textures/environment/Ground One.png", grass, 3),
    ("textures/environment/Ground Two.png", sand, 3),
    ("textures/track/Asphalt.png", asphalt, 3),
    ("textures/track/Wood Planks.png", wood_planks, 3),
    ("textures/track/Checker.png", checker, 3),
    ("textures/track/Brick.png", brick, 3),
]


def make(index):
    path, maker, channels = TEXTURES[index]
    return png_bytes(maker(random.Random(SEED + index)), channels)


def same_pixels(path, data):
    """Whether the file holds these bytes, PNGs compared by their pixels (zlib may pack them
    otherwise from one machine to the next)."""
    if not os.path.exists(path):
        return False
    on_disk = open(path, "rb").read()
    return png_pixels(on_disk) == png_pixels(data) if path.endswith(".png") else on_disk == data


def write_or_check(argv, outputs, how_to_run):
    """Writes each (path under assets, bytes) of `outputs`, or with --check names the stale ones
    and returns 1. An argument other than --check is the assets folder."""
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    assets = args[0] if args else "assets"
    stale = []
    for path, data in outputs:
        target = os.path.join(assets, path)
        if check:
            if not same_pixels(target, data):
                stale.append(target)
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as out:
                out.write(data)
    if stale:
        print("out of date with %s: %s" % (how_to_run, ", ".join(stale)))
        return 1
    return 0


def main(argv):
    outputs = ((path, make(index)) for index, (path, _, _) in enumerate(TEXTURES))
    return write_or_check(argv, outputs, "tools/make_textures.py (run make textures)")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
