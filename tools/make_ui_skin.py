#!/usr/bin/env python3
"""Writes the UI's skin and icons: one sprite sheet, assets/textures/ui/Skin.png, and the frames
the game reads from it, assets/textures/ui/Skin.json (platform/assets/SpriteSheet.h).

    python3 tools/make_ui_skin.py [--check] [assets-folder]

Everything is white and grey on a clear background, so an Image's colour tints it: a green
"Button" is a green button. The skin's frames are nine-slice sprites: rounded rectangles with a
soft vertical gradient and a drop shadow, whose borders keep the corners' size however wide a
button is drawn. The icons are drawn from signed distance functions, one evaluation a pixel,
anti-aliased by the distance to the edge; each has a soft shadow under it so it reads over the
3D scene. The seed only dithers the gradients (no banding on 8 bits); the same bytes come out on
every machine.

--check only compares: it exits 1 naming each file that differs from what the tool makes (the
picture by its decoded pixels, as tools/make_textures.py does)."""
import json
import math
import os
import random
import sys

from make_textures import clamp_byte, png_bytes, write_or_check

SEED = 20261231
SHEET = (1024, 512)
ICON = 80        # an icon's cell, pixels
ICON_GAP = 4
ICONS_TOP = 136  # the icons' rows start under the skin's frames


# --- signed distances, in pixels; negative inside ------------------------------------------

def length(x, y):
    return math.sqrt(x * x + y * y)


def circle(px, py, cx, cy, r):
    return length(px - cx, py - cy) - r


def rounded_box(px, py, cx, cy, hx, hy, r):
    qx, qy = abs(px - cx) - hx + r, abs(py - cy) - hy + r
    return length(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def segment(px, py, ax, ay, bx, by, r):
    pax, pay, bax, bay = px - ax, py - ay, bx - ax, by - ay
    h = max(0.0, min(1.0, (pax * bax + pay * bay) / (bax * bax + bay * bay)))
    return length(pax - bax * h, pay - bay * h) - r


def polygon(px, py, points):
    """Exact distance to a closed polygon (convex or not)."""
    d = (px - points[0][0]) ** 2 + (py - points[0][1]) ** 2
    s = 1.0
    j = len(points) - 1
    for i in range(len(points)):
        (xi, yi), (xj, yj) = points[i], points[j]
        ex, ey, wx, wy = xj - xi, yj - yi, px - xi, py - yi
        h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        bx, by = wx - ex * h, wy - ey * h
        d = min(d, bx * bx + by * by)
        c1, c2, c3 = py >= yi, py < yj, ex * wy > ey * wx
        if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
            s = -s
        j = i
    return s * math.sqrt(d)


def star_points(cx, cy, outer, inner, points=5):
    out = []
    for k in range(points * 2):
        a = -math.pi / 2 + k * math.pi / points
        r = outer if k % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def ring(px, py, cx, cy, r, w):
    return abs(circle(px, py, cx, cy, r)) - w


def union(*ds):
    return min(ds)


def cut(a, b):
    return max(a, -b)


def coverage(d, soft=1.0):
    return max(0.0, min(1.0, 0.5 - d / soft))


# --- the skin's frames ---------------------------------------------------------------------

def panel_frame(size, inset, radius, shadow_drop, shadow_blur, shadow_alpha, top, bottom, rim, rng):
    """A rounded rectangle `inset` pixels inside its frame (more at the bottom, where its shadow
    falls), grey `top` at its top edge to `bottom` at its lower edge, a lighter rim of 2 pixels
    `rim` just inside its edge, over a soft shadow."""
    cx, cy = size / 2, size / 2 - shadow_drop / 2
    hx, hy = size / 2 - inset, size / 2 - inset - shadow_drop / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            d = rounded_box(px, py, cx, cy, hx, hy, radius)
            a = coverage(d)
            sa = shadow_alpha * coverage(rounded_box(px, py, cx, cy + shadow_drop, hx, hy, radius) + shadow_blur / 2,
                                         shadow_blur)
            t = (py - (cy - hy)) / (2 * hy)
            grey = top + (bottom - top) * max(0.0, min(1.0, t))
            if -3.0 < d < 0.0:
                grey = rim
            grey += rng.uniform(-0.5, 0.5) / 255
            row.append(over(grey, a, 0.0, sa))
        rows.append(row)
    return rows


def over(grey, a, under_grey, under_a):
    """Straight-alpha `grey` at `a` over `under_grey` at `under_a`, as one RGBA pixel."""
    out_a = a + under_a * (1 - a)
    if out_a <= 0:
        return (255, 255, 255, 0)
    g = (grey * a + under_grey * under_a * (1 - a)) / out_a
    v = clamp_byte(255 * g)
    return (v, v, v, clamp_byte(255 * out_a))


# The frames: name, size, border (one width all round), how to draw.
FRAMES = [
    ("Button", 96, 30, dict(inset=6, radius=20, shadow_drop=5, shadow_blur=5, shadow_alpha=0.45,
                            top=1.0, bottom=0.8, rim=1.0)),
    ("Round", 96, 44, dict(inset=6, radius=40, shadow_drop=5, shadow_blur=5, shadow_alpha=0.45,
                           top=1.0, bottom=0.8, rim=1.0)),
    ("Pill", 64, 22, dict(inset=3, radius=14, shadow_drop=0, shadow_blur=1, shadow_alpha=0.0,
                          top=1.0, bottom=0.86, rim=1.0)),
    ("Panel", 128, 44, dict(inset=10, radius=26, shadow_drop=6, shadow_blur=9, shadow_alpha=0.5,
                            top=0.9, bottom=0.78, rim=1.0)),
]


# --- the icons -----------------------------------------------------------------------------
# Each returns the signed distance at a point of its cell, in pixels; s is the cell's size.

def icon_pause(x, y, s):
    return union(rounded_box(x, y, 0.36 * s, 0.5 * s, 0.09 * s, 0.28 * s, 0.03 * s),
                 rounded_box(x, y, 0.64 * s, 0.5 * s, 0.09 * s, 0.28 * s, 0.03 * s))


def icon_play(x, y, s):
    return polygon(x, y, [(0.3 * s, 0.2 * s), (0.3 * s, 0.8 * s), (0.8 * s, 0.5 * s)]) - 0.02 * s


def icon_share(x, y, s):
    a, b, c = (0.7 * s, 0.24 * s), (0.3 * s, 0.5 * s), (0.7 * s, 0.76 * s)
    return union(circle(x, y, *a, 0.12 * s), circle(x, y, *b, 0.12 * s), circle(x, y, *c, 0.12 * s),
                 segment(x, y, *a, *b, 0.04 * s), segment(x, y, *b, *c, 0.04 * s))


def icon_camera(x, y, s):
    body = union(rounded_box(x, y, 0.5 * s, 0.56 * s, 0.38 * s, 0.25 * s, 0.07 * s),
                 rounded_box(x, y, 0.5 * s, 0.29 * s, 0.13 * s, 0.07 * s, 0.02 * s))
    lens = circle(x, y, 0.5 * s, 0.56 * s, 0.15 * s)
    return union(cut(body, lens + 0.0), circle(x, y, 0.5 * s, 0.56 * s, 0.08 * s))


def speaker(x, y, s):
    return union(rounded_box(x, y, 0.24 * s, 0.5 * s, 0.08 * s, 0.12 * s, 0.02 * s),
                 polygon(x, y, [(0.3 * s, 0.38 * s), (0.52 * s, 0.18 * s), (0.52 * s, 0.82 * s), (0.3 * s, 0.62 * s)]))


def wedge(x, y, cx, cy, towards, half):
    """Negative within `half` radians of the direction `towards` from (cx, cy), roughly in pixels."""
    dx, dy = x - cx, y - cy
    off = abs((math.atan2(dy, dx) - towards + math.pi) % (2 * math.pi) - math.pi)
    return (off - half) * length(dx, dy)


def waves(x, y, s):
    cx, cy = 0.42 * s, 0.5 * s
    arcs = union(ring(x, y, cx, cy, 0.2 * s, 0.035 * s), ring(x, y, cx, cy, 0.33 * s, 0.035 * s))
    return max(arcs, wedge(x, y, cx, cy, 0.0, 0.75))


def icon_sound_on(x, y, s):
    return union(speaker(x, y, s), waves(x, y, s))


def cross(x, y, s, cx, cy, h, r):
    return union(segment(x, y, cx - h, cy - h, cx + h, cy + h, r), segment(x, y, cx - h, cy + h, cx + h, cy - h, r))


def icon_sound_off(x, y, s):
    return union(speaker(x, y, s), cross(x, y, s, 0.74 * s, 0.5 * s, 0.12 * s, 0.045 * s))


def note(x, y, s):
    heads = union(circle(x, y, 0.33 * s, 0.72 * s, 0.11 * s), circle(x, y, 0.7 * s, 0.64 * s, 0.11 * s))
    stems = union(segment(x, y, 0.42 * s, 0.72 * s, 0.42 * s, 0.26 * s, 0.035 * s),
                  segment(x, y, 0.79 * s, 0.64 * s, 0.79 * s, 0.18 * s, 0.035 * s))
    beam = polygon(x, y, [(0.385 * s, 0.22 * s), (0.825 * s, 0.13 * s), (0.825 * s, 0.25 * s), (0.385 * s, 0.34 * s)])
    return union(heads, stems, beam)


def icon_music(x, y, s):
    return note(x, y, s)


def icon_music_off(x, y, s):
    slash = segment(x, y, 0.16 * s, 0.16 * s, 0.84 * s, 0.84 * s, 0.045 * s)
    gap = segment(x, y, 0.16 * s, 0.16 * s, 0.84 * s, 0.84 * s, 0.1 * s)
    return union(cut(note(x, y, s), gap), slash)


def icon_lock(x, y, s):
    shackle = max(ring(x, y, 0.5 * s, 0.4 * s, 0.17 * s, 0.05 * s), y - 0.46 * s)
    body = rounded_box(x, y, 0.5 * s, 0.64 * s, 0.28 * s, 0.2 * s, 0.05 * s)
    hole = union(circle(x, y, 0.5 * s, 0.6 * s, 0.055 * s), rounded_box(x, y, 0.5 * s, 0.69 * s, 0.025 * s, 0.07 * s, 0.01 * s))
    return union(shackle, cut(body, hole))


def icon_star(x, y, s):
    return polygon(x, y, star_points(0.5 * s, 0.53 * s, 0.42 * s, 0.19 * s)) - 0.015 * s


def arrow(x, y, s, direction):
    tip = 0.26 if direction < 0 else 0.74
    back = 0.76 if direction < 0 else 0.24
    wing = tip - direction * 0.22
    r = 0.06 * s
    return union(segment(x, y, tip * s, 0.5 * s, back * s, 0.5 * s, r),
                 segment(x, y, tip * s, 0.5 * s, wing * s, 0.28 * s, r),
                 segment(x, y, tip * s, 0.5 * s, wing * s, 0.72 * s, r))


def icon_back(x, y, s):
    return arrow(x, y, s, -1)


def icon_next(x, y, s):
    return arrow(x, y, s, 1)


def icon_home(x, y, s):
    roof = polygon(x, y, [(0.5 * s, 0.14 * s), (0.1 * s, 0.5 * s), (0.9 * s, 0.5 * s)]) - 0.02 * s
    body = rounded_box(x, y, 0.5 * s, 0.64 * s, 0.27 * s, 0.2 * s, 0.03 * s)
    door = rounded_box(x, y, 0.5 * s, 0.74 * s, 0.075 * s, 0.12 * s, 0.02 * s)
    return cut(union(roof, body), door)


def icon_settings(x, y, s):
    cx, cy = 0.5 * s, 0.5 * s
    d = circle(x, y, cx, cy, 0.28 * s)
    for k in range(8):
        a = k * math.pi / 4
        qx = (x - cx) * math.cos(a) + (y - cy) * math.sin(a)
        qy = -(x - cx) * math.sin(a) + (y - cy) * math.cos(a)
        d = min(d, rounded_box(qx, qy, 0.33 * s, 0, 0.1 * s, 0.075 * s, 0.02 * s))
    return cut(d, circle(x, y, cx, cy, 0.12 * s))


def icon_restart(x, y, s):
    cx, cy, r = 0.5 * s, 0.53 * s, 0.27 * s
    gap, half = -math.pi / 4, 0.55  # open at the upper right
    arc = max(ring(x, y, cx, cy, r, 0.055 * s), -wedge(x, y, cx, cy, gap, half))
    end = gap - half  # the arrow at the arc's upper end points on into the gap
    px, py = cx + r * math.cos(end), cy + r * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)
    nx, ny = math.cos(end), math.sin(end)
    head = polygon(x, y, [(px + nx * 0.14 * s, py + ny * 0.14 * s), (px + tx * 0.18 * s, py + ty * 0.18 * s),
                          (px - nx * 0.14 * s, py - ny * 0.14 * s)])
    return union(arc, head)


def icon_power(x, y, s):
    cx, cy = 0.5 * s, 0.54 * s
    arc = ring(x, y, cx, cy, 0.28 * s, 0.055 * s)
    arc = cut(arc, rounded_box(x, y, cx, 0.26 * s, 0.13 * s, 0.16 * s, 0.0))
    return union(arc, segment(x, y, cx, 0.14 * s, cx, 0.48 * s, 0.055 * s))


def icon_trophy(x, y, s):
    cup = polygon(x, y, [(0.26 * s, 0.16 * s), (0.74 * s, 0.16 * s), (0.6 * s, 0.52 * s), (0.4 * s, 0.52 * s)]) - 0.03 * s
    handles = union(max(ring(x, y, 0.27 * s, 0.3 * s, 0.1 * s, 0.035 * s), x - 0.27 * s),
                    max(ring(x, y, 0.73 * s, 0.3 * s, 0.1 * s, 0.035 * s), 0.73 * s - x))
    stem = rounded_box(x, y, 0.5 * s, 0.64 * s, 0.05 * s, 0.1 * s, 0.01 * s)
    base = rounded_box(x, y, 0.5 * s, 0.8 * s, 0.2 * s, 0.06 * s, 0.02 * s)
    return union(cup, handles, stem, base)


# Single-tone icons: name and distance function.
ICONS = [
    ("Pause", icon_pause), ("Play", icon_play), ("Share", icon_share), ("Camera", icon_camera),
    ("Sound On", icon_sound_on), ("Sound Off", icon_sound_off), ("Music", icon_music),
    ("Music Off", icon_music_off), ("Lock", icon_lock), ("Star", icon_star), ("Back", icon_back),
    ("Next", icon_next), ("Home", icon_home), ("Settings", icon_settings), ("Restart", icon_restart),
    ("Power", icon_power), ("Trophy", icon_trophy),
]


def draw_icon(distance, s=ICON):
    """White ink with a soft shadow 2 pixels under it."""
    rows = []
    for y in range(s):
        row = []
        for x in range(s):
            px, py = x + 0.5, y + 0.5
            a = coverage(distance(px, py, s))
            sa = 0.45 * coverage(distance(px, py - 2.0, s) + 1.0, 3.0)
            row.append(over(1.0, a, 0.0, sa))
        rows.append(row)
    return rows


def draw_coin(s=ICON):
    """A coin: a face with a darker rim line and an embossed star, so a gold tint reads as gold."""
    cx, cy = s / 2, s / 2
    star = star_points(cx, cy + 0.01 * s, 0.22 * s, 0.1 * s)
    rows = []
    for y in range(s):
        row = []
        for x in range(s):
            px, py = x + 0.5, y + 0.5
            edge = circle(px, py, cx, cy, 0.42 * s)
            a = coverage(edge)
            r = length(px - cx, py - cy) / (0.42 * s)
            grey = 1.0 - 0.12 * max(0.0, (py - cy) / (0.42 * s))  # lit from above
            grey = grey * (1 - coverage(ring(px, py, cx, cy, 0.33 * s, 0.022 * s))) + \
                0.68 * coverage(ring(px, py, cx, cy, 0.33 * s, 0.022 * s))
            k = coverage(polygon(px, py, star))
            grey = grey * (1 - k) + 0.72 * k
            if r > 0.93:
                grey *= 0.82
            sa = 0.45 * coverage(circle(px, py - 2.0, cx, cy, 0.42 * s) + 1.0, 3.0)
            row.append(over(grey, a, 0.0, sa))
        rows.append(row)
    return rows


# --- the sheet -----------------------------------------------------------------------------

def blit(sheet, picture, left, top):
    for y, row in enumerate(picture):
        sheet[top + y][left:left + len(row)] = row


def sheet_and_frames():
    rng = random.Random(SEED)
    width, height = SHEET
    sheet = [[(255, 255, 255, 0)] * width for _ in range(height)]
    sprites = {}
    x = 0
    for name, size, border, look in FRAMES:
        blit(sheet, panel_frame(size, rng=rng, **look), x, 0)
        sprites[name] = {"rect": [x, 0, size, size], "border": [border] * 4}
        x += size + 8
    icons = [(name, draw_icon(f)) for name, f in ICONS] + [("Coin", draw_coin())]
    per_row = width // (ICON + ICON_GAP)
    for i, (name, picture) in enumerate(icons):
        left, top = (i % per_row) * (ICON + ICON_GAP), ICONS_TOP + (i // per_row) * (ICON + ICON_GAP)
        blit(sheet, picture, left, top)
        sprites[name] = {"rect": [left, top, ICON, ICON]}
    return sheet, {"size": [width, height], "sprites": sprites}


def outputs():
    sheet, frames = sheet_and_frames()
    yield "textures/ui/Skin.png", png_bytes(sheet, 4)
    yield "textures/ui/Skin.json", (json.dumps(frames, indent=1) + "\n").encode()


def main(argv):
    return write_or_check(argv, outputs(), "tools/make_ui_skin.py (run python3 tools/make_ui_skin.py)")


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main(sys.argv[1:]))
