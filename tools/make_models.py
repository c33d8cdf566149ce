#!/usr/bin/env python3
"""Writes the game's 3D models as glTF 2.0 binaries (.glb) under assets/models/, built in code
from boxes, tubes, discs, rings and ellipsoids, so that the same bytes come out on every machine.

    python3 tools/make_models.py [--check] [assets-folder]

Each model is a tree of named nodes; the game draws one node (and what hangs below it) on one
scene object, at the model's own size in metres, with the node's origin on the object's origin.
Parts whose material is called "Paint" take the colour of the object's own material (the
bike's paint, a car's paint, the rider's suit); every other part keeps the model's colour.
The models are written in glTF's right-handed axes (the game's +z is glTF's -z).

Models: bike (Frame, Fork, Fork Slider, Swingarm, Shock, Wheel), rider (Helmet, Torso, Hips, Arm, Leg, Glove,
Boot), car and truck (Body, Cabin, Wheel), coin (Coin), props (Tree, Cone, Rock, and their far
versions "Tree@35" and the like: see props()), track (Ramp,
Trestle, Barrier, Barrier End, Finish Arch, Wide Finish Arch, Crowd), city (Tower, Office,
Apartment). Parts may carry vertex colours (the crowd, the lit windows), so that many colours
cost one draw.

--check only compares: it exits 1 naming each model whose bytes differ from what the tool
makes (CI runs it)."""
import json
import math
import os
import random
import struct
import sys

SEED = 20261231


# --- vectors -----------------------------------------------------------------------------------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    n = math.sqrt(dot(a, a))
    return mul(a, 1.0 / n) if n > 0 else (0.0, 1.0, 0.0)


def basis(axis):
    """Two unit vectors square to `axis` and to each other."""
    a = unit(axis)
    helper = (1.0, 0.0, 0.0) if abs(a[0]) < 0.9 else (0.0, 1.0, 0.0)
    u = unit(cross(a, helper))
    return u, cross(a, u)


# --- meshes: lists of (position, normal) vertices and triangles, in the game's axes -------------

class Mesh:
    def __init__(self):
        self.vertices = []  # (position, normal)
        self.triangles = []
        self.colours = []  # one per vertex when any part of the mesh is painted by vertex
        self.colour = None  # the colour the next vertices get, in a mesh of vertex colours

    def vertex(self, p, n):
        self.vertices.append((p, n))
        if self.colour is not None:
            self.colours += [self.colour] * (len(self.vertices) - len(self.colours))
        return len(self.vertices) - 1

    def quad(self, a, b, c, d):
        self.triangles += [(a, b, c), (a, c, d)]


def box(mesh, centre, size):
    half = mul(size, 0.5)
    for axis in range(3):
        for side in (-1.0, 1.0):
            n = [0.0, 0.0, 0.0]
            n[axis] = side
            u, v = (axis + 1) % 3, (axis + 2) % 3
            corners = []
            for cu, cv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = side * half[axis]
                p[u] = cu * half[u]
                p[v] = cv * half[v]
                corners.append(mesh.vertex(add(centre, tuple(p)), tuple(n)))
            mesh.quad(*corners)


def lathe(mesh, centre, axis, profile, segments):
    """Spins (radius, height, normal radius, normal height) points about `axis` through `centre`."""
    u, v = basis(axis)
    a = unit(axis)
    rows = []
    for radius, height, nr, nh in profile:
        row = []
        for s in range(segments):
            angle = 2 * math.pi * s / segments
            radial = add(mul(u, math.cos(angle)), mul(v, math.sin(angle)))
            p = add(centre, add(mul(radial, radius), mul(a, height)))
            row.append(mesh.vertex(p, unit(add(mul(radial, nr), mul(a, nh)))))
        rows.append(row)
    for r in range(len(rows) - 1):
        for s in range(segments):
            t = (s + 1) % segments
            mesh.quad(rows[r][s], rows[r + 1][s], rows[r + 1][t], rows[r][t])


def disc(mesh, centre, axis, radius, segments, facing):
    """A flat round face turned along `axis` times `facing` (+1 or -1)."""
    u, v = basis(axis)
    n = mul(unit(axis), facing)
    middle = mesh.vertex(centre, n)
    ring = [mesh.vertex(add(centre, mul(add(mul(u, math.cos(2 * math.pi * s / segments)),
                                                mul(v, math.sin(2 * math.pi * s / segments))), radius)), n)
            for s in range(segments)]
    for s in range(segments):
        mesh.triangles.append((middle, ring[s], ring[(s + 1) % segments]))


def cylinder(mesh, centre, axis, radius, length, segments=16, radius_top=None):
    """A closed tube along `axis` (centred on `centre`); a cone's frustum when radius_top is given."""
    top = radius if radius_top is None else radius_top
    h = length / 2
    slope = (radius - top) / length
    lathe(mesh, centre, axis, [(radius, -h, 1, slope), (top, h, 1, slope)], segments)
    a = unit(axis)
    disc(mesh, sub(centre, mul(a, h)), axis, radius, segments, -1)
    if top > 0:
        disc(mesh, add(centre, mul(a, h)), axis, top, segments, 1)


def tube(mesh, start, end, radius, segments=10):
    d = sub(end, start)
    cylinder(mesh, mul(add(start, end), 0.5), d, radius, math.sqrt(dot(d, d)), segments)


def ring(mesh, centre, axis, radius, thickness, width, segments=32, sides=10):
    """A torus about `axis`: `radius` to the middle of its tube, whose cross-section is an ellipse
    of half-sizes `thickness` (out from the axis) and `width` (along it)."""
    profile = []
    for k in range(sides + 1):
        t = 2 * math.pi * k / sides
        profile.append((radius + thickness * math.cos(t), width * math.sin(t),
                        math.cos(t) / thickness, math.sin(t) / width))
    lathe(mesh, centre, axis, profile, segments)


def ellipsoid(mesh, centre, radii, rings=10, segments=16):
    profile = []
    for k in range(rings + 1):
        phi = math.pi * (k / rings - 0.5)
        profile.append((math.cos(phi), math.sin(phi), math.cos(phi), math.sin(phi)))
    start = len(mesh.vertices)
    lathe(mesh, (0.0, 0.0, 0.0), (0.0, 1.0, 0.0), profile, segments)
    for i in range(start, len(mesh.vertices)):
        p, n = mesh.vertices[i]
        q = (centre[0] + p[0] * radii[0], centre[1] + p[1] * radii[1], centre[2] + p[2] * radii[2])
        mesh.vertices[i] = (q, unit((n[0] / radii[0], n[1] / radii[1], n[2] / radii[2])))


def prism(mesh, centre, bottom, top, height):
    """A box narrower at the top: `bottom` and `top` are (width x, length z)."""
    h = height / 2
    corners = []
    for y, (w, l) in ((-h, bottom), (h, top)):
        corners.append([(centre[0] + sx * w / 2, centre[1] + y, centre[2] + sz * l / 2)
                        for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1))])
    faces = [[corners[0][i] for i in (0, 1, 2, 3)], [corners[1][i] for i in (0, 1, 2, 3)]]
    for i in range(4):
        j = (i + 1) % 4
        faces.append([corners[0][i], corners[0][j], corners[1][j], corners[1][i]])
    for face in faces:
        n = unit(cross(sub(face[1], face[0]), sub(face[2], face[0])))
        middle = mul(add(add(face[0], face[1]), add(face[2], face[3])), 0.25)
        if dot(n, sub(middle, centre)) < 0:
            n = mul(n, -1)
        ids = [mesh.vertex(p, n) for p in face]
        mesh.quad(*ids)


# --- the models --------------------------------------------------------------------------------

PAINT = ("Paint", (1.0, 1.0, 1.0))
TYRE = ("Tyre", (0.07, 0.07, 0.08))
RIM = ("Rim", (0.72, 0.74, 0.78))
CHROME = ("Chrome", (0.85, 0.86, 0.9))
FRAME = ("Frame", (0.16, 0.16, 0.18))
ENGINE = ("Engine", (0.38, 0.38, 0.4))
SEAT = ("Seat", (0.1, 0.09, 0.09))
LAMP = ("Lamp", (1.0, 0.96, 0.75))
TAIL = ("Tail Lamp", (0.85, 0.08, 0.06))
GLASS = ("Glass", (0.12, 0.17, 0.24))
TRIM = ("Trim", (0.1, 0.1, 0.11))
LEATHER = ("Leather", (0.08, 0.08, 0.09))
STRIPE = ("Stripe", (0.95, 0.95, 0.95))
HELMET = ("Helmet", (0.93, 0.93, 0.9))
GOLD = ("Gold", (1.0, 0.78, 0.12))
GOLD_RIM = ("Gold Rim", (0.85, 0.6, 0.08))
BARK = ("Bark", (0.36, 0.24, 0.14))
LEAVES = ("Leaves", (0.2, 0.5, 0.18))
CONE = ("Cone", (0.95, 0.42, 0.08))
STONE = ("Stone", (0.5, 0.48, 0.45))
HAZARD = ("Hazard", (0.96, 0.74, 0.08))
HAZARD_DARK = ("Hazard Dark", (0.07, 0.07, 0.08))
STEEL = ("Steel", (0.5, 0.52, 0.56))
RED = ("Red", (0.82, 0.1, 0.08))
WHITE = ("White", (0.94, 0.94, 0.92))
CONCRETE = ("Concrete", (0.58, 0.57, 0.55))
CROWD = ("Crowd", (1.0, 1.0, 1.0))  # vertex colours: shirts, skin, the stand
WINDOWS = ("Windows", (1.0, 1.0, 1.0))  # vertex colours, unlit: lit and dark panes at night
UNLIT = {"Windows"}


COLOURS = ("Colours", (1.0, 1.0, 1.0))  # a merged node's plain-coloured parts, by vertex colour


class Node:
    def __init__(self, name, merged=False):
        self.name = name
        self.parts = {}  # material -> Mesh
        self.merged = merged  # its plain colours are drawn as one part (one draw) of vertex colours

    def mesh(self, material):
        return self.parts.setdefault(material, Mesh())

    def drawn_parts(self):
        """The parts as written: a merged node's plain colours folded into one part of vertex colours,
        beside its paint and its unlit parts."""
        if not self.merged:
            return self.parts
        out, colours = {}, Mesh()
        for material, mesh in self.parts.items():
            if material == PAINT or material[0] in UNLIT:
                out[material] = mesh
                continue
            base = len(colours.vertices)
            colours.vertices += mesh.vertices
            colours.colours += mesh.colours or [material[1]] * len(mesh.vertices)
            colours.triangles += [(a + base, b + base, c + base) for a, b, c in mesh.triangles]
        if colours.vertices:
            out[COLOURS] = colours
        return out


def wheel(name, outer, width, spokes, rim_colour=RIM):
    node = Node(name)
    z = (0.0, 0.0, 1.0)
    tyre = 0.17 * outer
    ring(node.mesh(TYRE), (0, 0, 0), z, outer - tyre, tyre, width / 2, 32, 10)
    rim_radius = outer - 2 * tyre
    ring(node.mesh(rim_colour), (0, 0, 0), z, rim_radius, 0.025 * outer / 0.35, width * 0.3, 32, 6)
    cylinder(node.mesh(rim_colour), (0, 0, 0), z, 0.16 * outer, width * 0.8, 16)
    for s in range(spokes):
        angle = 2 * math.pi * s / spokes
        tip = (rim_radius * math.cos(angle), rim_radius * math.sin(angle), 0.0)
        tube(node.mesh(rim_colour), (0, 0, 0), tip, 0.018 * outer / 0.35, 6)
    return node


def bike():
    frame = Node("Frame")  # on the body: 1.3 m long, facing +x
    ellipsoid(frame.mesh(PAINT), (0.12, 0.2, 0.0), (0.3, 0.13, 0.17))  # tank
    box(frame.mesh(PAINT), (-0.5, 0.14, 0.0), (0.34, 0.1, 0.22))  # tail
    ellipsoid(frame.mesh(SEAT), (-0.24, 0.2, 0.0), (0.3, 0.06, 0.15))
    box(frame.mesh(ENGINE), (0.04, -0.12, 0.0), (0.42, 0.3, 0.26))
    for z in (-0.1, 0.1):
        cylinder(frame.mesh(ENGINE), (0.04, -0.12, z * 1.5), (0, 0, 1), 0.1, 0.04, 14)  # covers
    tube(frame.mesh(FRAME), (0.5, 0.2, 0.0), (0.1, -0.28, 0.0), 0.035)
    tube(frame.mesh(FRAME), (0.5, 0.2, 0.0), (-0.35, 0.1, 0.0), 0.035)
    tube(frame.mesh(FRAME), (-0.35, 0.1, 0.0), (-0.2, -0.28, 0.0), 0.03)
    tube(frame.mesh(CHROME), (0.25, -0.22, 0.14), (-0.45, -0.1, 0.17), 0.035)  # exhaust
    cylinder(frame.mesh(CHROME), (-0.58, -0.06, 0.17), (1, 0.15, 0), 0.055, 0.3, 14, 0.045)
    cylinder(frame.mesh(LAMP), (0.62, 0.22, 0.0), (1, 0, 0), 0.075, 0.06, 16)
    box(frame.mesh(TAIL), (-0.68, 0.16, 0.0), (0.03, 0.05, 0.12))
    # The front fork's legs run from the axle, 0.16 m ahead of and 0.21 m below the fork body's
    # middle, to the clamp at its top; the chrome slides into the sliders along that line.
    axle, clamp = (0.16, -0.21, 0.0), (0.0, 0.2, 0.0)
    along = unit(sub(clamp, axle))
    fork = Node("Fork")  # on the front fork body
    for z in (-0.085, 0.085):
        tube(fork.mesh(CHROME), add(add(axle, mul(along, 0.1)), (0, 0, z)), add(clamp, (0, 0, z)), 0.023)
    box(fork.mesh(FRAME), clamp, (0.08, 0.05, 0.24))
    tube(fork.mesh(FRAME), (0.0, 0.3, -0.34), (0.0, 0.3, 0.34), 0.02)  # handlebar
    tube(fork.mesh(FRAME), (0.0, 0.2, 0.0), (0.0, 0.3, 0.0), 0.025)
    for z in (-0.3, 0.3):
        cylinder(fork.mesh(LEATHER), (0.0, 0.3, z * 1.05), (0, 0, 1), 0.03, 0.1, 10)  # grips
    slider = Node("Fork Slider")  # the fork's lower legs, the axle and the mudguard: they move with the wheel
    for z in (-0.085, 0.085):
        tube(slider.mesh(FRAME), add(add(axle, mul(along, -0.03)), (0, 0, z)), add(add(axle, mul(along, 0.22)), (0, 0, z)),
             0.032)
        box(slider.mesh(FRAME), add(axle, (0, 0, z)), (0.07, 0.06, 0.04))  # the axle's lug
    for k in range(6):  # the mudguard, an arc over the tyre about the axle
        a0, a1 = math.radians(65 + 15 * k), math.radians(80 + 15 * k)  # the fork body is turned 20 degrees
        tube(slider.mesh(PAINT), add(axle, (0.42 * math.cos(a0), 0.42 * math.sin(a0), 0.0)),
             add(axle, (0.42 * math.cos(a1), 0.42 * math.sin(a1), 0.0)), 0.03, 6)
    swingarm = Node("Swingarm")  # on the rear fork: 0.7 m along its x, turning about its front end
    for z in (-0.09, 0.09):
        tube(swingarm.mesh(FRAME), (-0.36, 0.0, z), (0.36, 0.0, z), 0.028)
    shock = Node("Shock")  # stretched from the frame to the swingarm: 1 m along y here
    y = (0.0, 1.0, 0.0)
    cylinder(shock.mesh(CHROME), (0.0, 0.0, 0.0), y, 0.016, 1.0, 10)
    cylinder(shock.mesh(ENGINE), (0.0, 0.25, 0.0), y, 0.026, 0.5, 12)  # the damper's body
    for k in range(7):  # the spring's coils
        ring(shock.mesh(HAZARD), (0.0, -0.36 + 0.12 * k, 0.0), y, 0.036, 0.008, 0.022, 14, 4)
    return [frame, fork, slider, swingarm, shock, wheel("Wheel", 0.35, 0.15, 10)]


def rider():
    helmet = Node("Helmet")  # on the head: a ball of 0.28 m
    ellipsoid(helmet.mesh(HELMET), (0.0, 0.01, 0.0), (0.165, 0.16, 0.155), 12, 20)
    ellipsoid(helmet.mesh(GLASS), (0.09, 0.0, 0.0), (0.085, 0.06, 0.125), 8, 16)  # visor, facing +x
    ellipsoid(helmet.mesh(PAINT), (-0.01, 0.09, 0.0), (0.14, 0.06, 0.05), 6, 12)  # stripe
    torso = Node("Torso")  # on the torso: 0.6 m tall
    cylinder(torso.mesh(PAINT), (0.0, 0.0, 0.0), (0, 1, 0), 0.14, 0.44, 16, 0.17)
    ellipsoid(torso.mesh(PAINT), (0.0, 0.22, 0.0), (0.15, 0.08, 0.2))  # shoulders
    ellipsoid(torso.mesh(PAINT), (0.0, -0.22, 0.0), (0.13, 0.06, 0.15))
    box(torso.mesh(STRIPE), (0.13, 0.02, 0.0), (0.04, 0.3, 0.06))  # chest stripe
    box(torso.mesh(LEATHER), (-0.14, 0.04, 0.0), (0.05, 0.34, 0.2))  # back protector
    cylinder(torso.mesh(LEATHER), (0.0, 0.3, 0.0), (0, 1, 0), 0.06, 0.08, 12)  # neck
    hips = Node("Hips")  # on the hips: 0.45 by 0.28 m
    ellipsoid(hips.mesh(PAINT), (0.0, 0.0, 0.0), (0.2, 0.12, 0.16))
    cylinder(hips.mesh(LEATHER), (0.0, 0.06, 0.0), (0, 1, 0), 0.165, 0.04, 16)  # belt
    arm = Node("Arm")  # stretched from shoulder to hand: 1 m along y here
    cylinder(arm.mesh(PAINT), (0.0, 0.0, 0.0), (0, 1, 0), 0.05, 1.0, 10, 0.065)
    leg = Node("Leg")  # stretched from hip to foot
    cylinder(leg.mesh(PAINT), (0.0, 0.0, 0.0), (0, 1, 0), 0.06, 1.0, 10, 0.085)
    glove = Node("Glove")
    ellipsoid(glove.mesh(LEATHER), (0.0, 0.0, 0.0), (0.06, 0.05, 0.055), 6, 10)
    boot = Node("Boot")
    box(boot.mesh(LEATHER), (0.03, -0.01, 0.0), (0.2, 0.1, 0.1))
    cylinder(boot.mesh(LEATHER), (0.0, 0.06, 0.0), (0, 1, 0), 0.055, 0.14, 10)
    return [helmet, torso, hips, arm, leg, glove, boot]


def car_body(name, length, width, height, arch_z, wheel_radius, bed):
    """A body facing +z: a slab between the arches, raised wings over them, bumpers and lamps."""
    node = Node(name)
    h = height / 2
    sill = wheel_radius * 0.9  # the body's floor sits this far over the wheels' bottom
    floor = -h + min(sill, height * 0.35)
    box(node.mesh(PAINT), (0.0, (floor + h) / 2, 0.0), (width, h - floor, length))
    box(node.mesh(PAINT), (0.0, (-h + floor) / 2, 0.0), (width * 0.96, floor + h, length - 4 * wheel_radius))
    for z in (-arch_z, arch_z):
        for x in (-1, 1):
            ring(node.mesh(TRIM), (x * (width / 2 - 0.06), floor - 0.02, z), (1, 0, 0),
                 wheel_radius * 1.12, 0.04, 0.07, 24, 4)  # the arch's lip
    for z, material in ((length / 2, LAMP), (-length / 2, TAIL)):
        for x in (-1, 1):
            box(node.mesh(material), (x * width * 0.34, h * 0.45, z), (width * 0.2, height * 0.18, 0.04))
        box(node.mesh(TRIM), (0.0, -h * 0.35, z * 1.01), (width * 1.02, height * 0.25, 0.1))  # bumper
    box(node.mesh(TRIM), (0.0, h * 0.1, length / 2 + 0.01), (width * 0.4, height * 0.28, 0.03))  # grille
    if bed:
        for x in (-1, 1):
            box(node.mesh(PAINT), (x * (width / 2 - 0.05), h + 0.2, -length * 0.2), (0.1, 0.4, length * 0.55))
        box(node.mesh(PAINT), (0.0, h + 0.2, -length / 2 + 0.05), (width, 0.4, 0.1))
    return node


def cabin(length, width, height, glass_inset):
    node = Node("Cabin")
    prism(node.mesh(PAINT), (0.0, 0.0, 0.0), (width, length), (width * 0.82, length * 0.62), height)
    # Windows: thin dark panels just outside the slanted sides.
    prism(node.mesh(GLASS), (0.0, 0.02, 0.0), (width * 0.98 + 0.02, length * 0.9 + 0.02),
          (width * 0.82 + 0.02, length * 0.62 * 0.94 + 0.02), height * glass_inset)
    return node


def car():
    return [car_body("Body", 4.1, 1.8, 0.55, 1.35, 0.36, False), cabin(2.0, 1.6, 0.5, 0.62),
            wheel("Wheel", 0.36, 0.24, 5)]


def truck():
    return [car_body("Body", 5.6, 2.2, 0.8, 1.9, 0.5, True), cabin(1.8, 2.1, 1.1, 0.5),
            wheel("Wheel", 0.5, 0.35, 6, CHROME)]


def coin():
    node = Node("Coin")  # a disc of 0.7 m facing z, 0.12 m thick
    z = (0.0, 0.0, 1.0)
    cylinder(node.mesh(PAINT), (0.0, 0.0, 0.0), z, 0.3, 0.08, 24)
    ring(node.mesh(GOLD_RIM), (0.0, 0.0, 0.0), z, 0.31, 0.04, 0.06, 24, 6)
    for side in (-1, 1):  # the embossed star on each face
        star = node.mesh(GOLD_RIM)
        centre = star.vertex((0.0, 0.0, side * 0.045), (0.0, 0.0, side))
        points = []
        for k in range(10):
            r = 0.16 if k % 2 == 0 else 0.07
            a = math.pi / 2 + k * math.pi / 5
            points.append(star.vertex((r * math.cos(a), r * math.sin(a), side * 0.045), (0.0, 0.0, side)))
        for k in range(10):
            star.triangles.append((centre, points[k], points[(k + 1) % 10]))
    return [node]


def tree(name, lumps, trunk_sides, rings, segments):
    node = Node(name)  # 5 m tall, its foot at the origin
    cylinder(node.mesh(BARK), (0.0, 1.2, 0.0), (0, 1, 0), 0.22, 2.4, trunk_sides, 0.14)
    for centre, radii in lumps:
        ellipsoid(node.mesh(LEAVES), centre, radii, rings, segments)
    return node


def cone(name, sides):
    node = Node(name)  # 0.7 m, its foot at the origin
    box(node.mesh(CONE), (0.0, 0.02, 0.0), (0.45, 0.04, 0.45))
    cylinder(node.mesh(CONE), (0.0, 0.36, 0.0), (0, 1, 0), 0.17, 0.64, sides, 0.03)
    ring(node.mesh(STRIPE), (0.0, 0.38, 0.0), (0, 1, 0), 0.1, 0.012, 0.06, sides, 4)
    return node


def rock(name, rng, rings, segments):
    node = Node(name)  # about 1 m across, lumpy
    mesh = node.mesh(STONE)
    ellipsoid(mesh, (0.0, 0.0, 0.0), (0.5, 0.4, 0.45), rings, segments)
    for i, (p, n) in enumerate(mesh.vertices):
        mesh.vertices[i] = (mul(p, 1.0 + rng.uniform(-0.12, 0.12)), n)
    return node


def props(rng):
    """Tree, Cone and Rock, each with cheaper versions for far away ("NAME@METRES", drawn from
    that many metres on; an empty one draws nothing): the same shapes in fewer facets, chosen so
    that a facet stays a few pixels wide on a 720-line screen."""
    lumps = []
    for k in range(5):
        angle = 2 * math.pi * k / 5 + rng.uniform(-0.3, 0.3)
        r = rng.uniform(0.4, 0.8)
        centre = (r * math.cos(angle), rng.uniform(2.8, 3.8), r * math.sin(angle))
        size = rng.uniform(0.9, 1.3)
        lumps.append((centre, (size, size * 0.8, size)))
    lumps.append(((0.0, 4.2, 0.0), (0.9, 0.8, 0.9)))
    crown = [((0.0, 3.5, 0.0), (1.6, 1.4, 1.6))]  # far off, the lumps read as one crown
    return [tree("Tree", lumps, 10, 6, 10), tree("Tree@35", lumps, 6, 4, 6), tree("Tree@90", crown, 4, 4, 6),
            cone("Cone", 16), cone("Cone@25", 6), Node("Cone@70"),
            rock("Rock", rng, 6, 9), rock("Rock@30", rng, 3, 5), Node("Rock@90")]


def panel(mesh, centre, axis, side, width, height):
    """A flat quad facing `side` (+1 or -1) along `axis` (0 x, 2 z), `width` across and `height` up."""
    n = [0.0, 0.0, 0.0]
    n[axis] = side
    across = 2 - axis  # x faces run along z, z faces along x
    ids = []
    for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        p = list(centre)
        p[across] += du * width / 2
        p[1] += dv * height / 2
        ids.append(mesh.vertex(tuple(p), tuple(n)))
    mesh.quad(*ids)


def ramp_models():
    """Drawn in place of the box of a ramp (or a barrier), so they are made 1 m each way about
    their origin and their object is scaled to the box: the collider keeps its box, the look fits it."""
    ramp = Node("Ramp", True)  # length along x, thickness y, width z; its deck takes the object's material
    box(ramp.mesh(PAINT), (0.0, 0.0, 0.0), (1.0, 1.0, 1.0))
    for end in (-1, 1):  # hazard squares across both ends of the deck: where the ramp starts and its lip
        for k in range(8):
            box(ramp.mesh(HAZARD if k % 2 == 0 else HAZARD_DARK), (end * 0.455, 0.505, -0.5 + (k + 0.5) / 8),
                (0.09, 0.01, 1.0 / 8))
    for z in (-0.5, 0.5):
        box(ramp.mesh(HAZARD), (0.0, 0.3, z * 1.01), (1.0, 0.2, 0.01))  # a stripe along each side
        box(ramp.mesh(STEEL), (0.0, 0.95, z * 0.97), (1.0, 0.08, 0.02))  # side rails on posts
        for k in range(6):
            box(ramp.mesh(STEEL), (-0.45 + 0.18 * k, 0.72, z * 0.97), (0.012, 0.45, 0.012))
    trestle = Node("Trestle", True)  # under a ramp's raised end: 1 m tall and 6 m across z, scaled to fit
    for z in (-2.7, -0.9, 0.9, 2.7):
        box(trestle.mesh(STEEL), (0.0, 0.0, z), (0.16, 1.0, 0.16))
    for y in (-0.3, 0.1, 0.45):
        box(trestle.mesh(STEEL), (0.0, y, 0.0), (0.1, 0.05, 5.5))
    box(trestle.mesh(CONCRETE), (0.0, -0.48, 0.0), (0.5, 0.04, 6.0))
    barrier = Node("Barrier", True)  # fitted to a barrier's box: concrete foot, white body, red bands, dark cap
    box(barrier.mesh(CONCRETE), (0.0, -0.4, 0.0), (1.0, 0.2, 1.0))
    box(barrier.mesh(WHITE), (0.0, 0.03, 0.0), (0.97, 0.66, 0.94))
    for y in (-0.1, 0.22):
        box(barrier.mesh(RED), (0.0, y, 0.0), (0.98, 0.13, 0.96))
    box(barrier.mesh(TRIM), (0.0, 0.43, 0.0), (0.99, 0.14, 0.98))
    end = Node("Barrier End", True)  # the rounded end of a barrier: 1 m across, 1 m tall
    y = (0.0, 1.0, 0.0)
    cylinder(end.mesh(CONCRETE), (0.0, -0.4, 0.0), y, 0.5, 0.2, 16)
    cylinder(end.mesh(WHITE), (0.0, 0.03, 0.0), y, 0.485, 0.66, 16)
    for h in (-0.1, 0.22):
        cylinder(end.mesh(RED), (0.0, h, 0.0), y, 0.49, 0.13, 16)
    cylinder(end.mesh(TRIM), (0.0, 0.43, 0.0), y, 0.495, 0.14, 16)
    return [ramp, trestle, barrier, end]


def finish_arch(name, span, height, near=True):
    """A gate over the road at the finish, its foot at the origin on the road's middle, spanning z:
    banded towers, a curved arch between their tops and a chequered board under it. Far off
    (`near` false): fewer bands, a coarser arch, a plain board."""
    node = Node(name, True)
    for side in (-1, 1):
        z = side * span / 2
        box(node.mesh(CONCRETE), (0.0, 0.15, z), (1.0, 0.3, 1.0))
        bands = int(round(height)) if near else 3
        for k in range(bands):
            box(node.mesh(RED if k % 2 == 0 else WHITE), (0.0, 0.3 + (height - 0.3) * (k + 0.5) / bands, z),
                (0.6, (height - 0.3) / bands, 0.6))
    rise = span * 0.18
    points = []
    for k in range(13):
        t = math.pi * k / 12
        points.append((0.0, height + rise * math.sin(t), -math.cos(t) * span / 2))
    for k in range(12):
        tube(node.mesh(RED if k % 2 == 0 else WHITE), points[k], points[k + 1], 0.26, 10 if near else 4)
    board = span - 0.7
    box(node.mesh(WHITE), (0.0, height - 0.55, 0.0), (0.12, 0.8, board))
    if not near:
        return node
    squares = int(board / 0.4)
    for k in range(squares):
        for row in range(2):
            if (k + row) % 2 == 0:
                z = -board / 2 + board * (k + 0.5) / squares
                box(node.mesh(HAZARD_DARK), (0.0, height - 0.75 + 0.4 * row, z), (0.14, 0.4, board / squares))
    return node


SHIRTS = [(0.85, 0.15, 0.12), (0.15, 0.35, 0.8), (0.95, 0.8, 0.15), (0.15, 0.6, 0.25), (0.95, 0.95, 0.95),
          (0.9, 0.45, 0.1), (0.55, 0.2, 0.6), (0.1, 0.1, 0.12)]
SKINS = [(0.93, 0.76, 0.62), (0.78, 0.56, 0.4), (0.55, 0.37, 0.25), (0.36, 0.24, 0.16)]
TROUSERS = [(0.15, 0.17, 0.25), (0.25, 0.22, 0.2), (0.1, 0.1, 0.1), (0.35, 0.38, 0.45)]


def fan(mesh, look, near):
    """One standing fan facing -z (the road and the camera); half of them cheer with both arms up.
    Far off (`near` false) a fan is two boxes: legs and shirt in one, the head on top."""
    (x, y, z), trousers, shirt, cheering, skin = look
    if not near:
        mesh.colour = shirt
        box(mesh, (x, y + 0.7, z), (0.4, 1.4, 0.22))
        mesh.colour = skin
        box(mesh, (x, y + 1.55, z), (0.2, 0.24, 0.2))
        return
    mesh.colour = trousers
    box(mesh, (x, y + 0.42, z), (0.3, 0.84, 0.2))
    mesh.colour = shirt
    prism(mesh, (x, y + 1.12, z), (0.4, 0.22), (0.46, 0.24), 0.56)
    shoulder = y + 1.34
    for side in (-1, 1):
        hand = (x + side * 0.42, shoulder + 0.5, z - 0.05) if cheering else (x + side * 0.3, shoulder - 0.55, z)
        tube(mesh, (x + side * 0.25, shoulder, z), hand, 0.05, 5)
    mesh.colour = skin
    ellipsoid(mesh, (x, y + 1.55, z), (0.11, 0.13, 0.11), 5, 8)


def stand(name, fans, detail):
    """The crowd's stand with its fans at a level of detail: 2 all of it, 1 fans as boxes and
    fewer legs, 0 the steps alone, the fans a coloured band on each."""
    node = Node(name, True)
    mesh = node.mesh(CROWD)
    for step in range(3):
        mesh.colour = (0.42, 0.44, 0.48) if step % 2 == 0 else (0.5, 0.52, 0.56)
        box(mesh, (0.0, 0.2 * (step + 1), 0.45 + 0.9 * step), (9.0, 0.4 * (step + 1), 0.9))
        if detail == 0:
            mesh.colour = (0.55, 0.4, 0.35)
            box(mesh, (0.0, 0.4 * (step + 1) + 0.75, 0.45 + 0.9 * step), (8.6, 1.5, 0.24))
    mesh.colour = (0.3, 0.32, 0.36)
    box(mesh, (0.0, 1.5, 2.75), (9.0, 3.0, 0.1))  # the back wall
    for x in ((-4.3, -1.45, 1.45, 4.3) if detail == 2 else (-4.3, 4.3)):  # scaffold legs below
        for z in (0.2, 2.6):
            box(mesh, (x, -3.0, z), (0.15, 6.0, 0.15))
        if detail == 2:
            box(mesh, (x, -1.5, 1.4), (0.1, 0.1, 2.4))
    if detail > 0:
        for look in fans:
            fan(mesh, look, detail == 2)
    return node


def crowd(rng):
    """A stand of three steps, 9 m along x and 2.7 m deep, its front edge at z = 0 and its foot at
    y = 0 (on scaffold legs 6 m long below), with its fans: one part of vertex colours, so the
    whole crowd is one draw; cheaper from 45 and 120 m on."""
    fans = []
    for step in range(3):
        for k in range(8):
            if rng.random() < 0.15:
                continue  # an empty place
            foot = (-3.9 + 1.1 * k + rng.uniform(-0.15, 0.15), 0.4 * (step + 1), 0.45 + 0.9 * step)
            trousers, shirt = rng.choice(TROUSERS), rng.choice(SHIRTS)
            cheering = rng.random() < 0.5
            fans.append((foot, trousers, shirt, cheering, rng.choice(SKINS)))
    return [stand("Crowd", fans, 2), stand("Crowd@45", fans, 1), stand("Crowd@120", fans, 0)]


def building(name, rng, walls, width, height, depth, storey, columns, pane, lit):
    """A block whose foot is at the origin: walls, a parapet and roof plant in one part, and on
    every face a grid of panes, some lit (unlit warm colour) and the rest dark: two draws. Its far
    versions: from 150 m each floor's row of panes on a face is one band of their mean colour,
    from 400 m the walls and parapet alone."""
    versions = [Node(name, True), Node(name + "@150", True), Node(name + "@400", True)]
    for node in versions:
        box(node.mesh(walls), (0.0, height / 2, 0.0), (width, height, depth))
        box(node.mesh(TRIM), (0.0, height + 0.3, 0.0), (width + 0.3, 0.6, depth + 0.3))
    near, banded = versions[0], versions[1]
    box(near.mesh(ENGINE), (width * 0.18, height + 1.0, -depth * 0.1), (width * 0.3, 2.0, depth * 0.35))
    box(near.mesh(ENGINE), (-width * 0.25, height + 0.7, depth * 0.2), (width * 0.2, 1.4, depth * 0.2))
    windows, bands = near.mesh(WINDOWS), banded.mesh(WINDOWS)
    floors = int((height - 4.0) / storey)
    for axis, side, face, across in ((2, -1, depth, width), (2, 1, depth, width), (0, -1, width, depth),
                                     (0, 1, width, depth)):
        count = max(2, int(round(columns * across / width)))
        for f in range(floors):
            row = []
            for c in range(count):
                centre = [0.0, 3.5 + storey * (f + 0.5), 0.0]
                centre[axis] = side * (face / 2 + 0.05)
                centre[2 - axis] = -across / 2 + across * (c + 0.5) / count
                windows.colour = (rng.choice([(1.0, 0.86, 0.5), (0.95, 0.75, 0.4), (0.85, 0.9, 1.0)])
                                  if rng.random() < lit else rng.choice([(0.08, 0.1, 0.16), (0.12, 0.15, 0.22)]))
                row.append(windows.colour)
                panel(windows, tuple(centre), axis, side, across / count * pane[0], storey * pane[1])
            centre = [0.0, 3.5 + storey * (f + 0.5), 0.0]
            centre[axis] = side * (face / 2 + 0.05)
            bands.colour = tuple(sum(c[i] for c in row) / len(row) for i in range(3))
            panel(bands, tuple(centre), axis, side, across * (1 - (1 - pane[0]) / count), storey * pane[1])
    return versions


def city(rng):
    return (building("Tower", rng, ("Glass Wall", (0.25, 0.36, 0.52)), 14.0, 52.0, 14.0, 3.6, 6, (0.8, 0.7), 0.35) +
            building("Office", rng, ("Concrete Wall", (0.55, 0.56, 0.6)), 16.0, 34.0, 12.0, 3.8, 7, (0.85, 0.5), 0.45) +
            building("Apartment", rng, ("Brick Wall", (0.55, 0.36, 0.28)), 12.0, 26.0, 12.0, 3.0, 5, (0.45, 0.55),
                     0.5))


# --- glTF binary -------------------------------------------------------------------------------

def glb(nodes):
    """One glTF scene of top-level nodes, one mesh each, one primitive per material."""
    binary = bytearray()
    views, accessors, materials, meshes, gltf_nodes = [], [], [], [], []
    material_index = {}

    def view(data, target):
        while len(binary) % 4:
            binary.append(0)
        views.append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(data), "target": target})
        binary.extend(data)
        return len(views) - 1

    def accessor(values, kind, component, count, extra):
        accessors.append(dict({"bufferView": values, "componentType": component, "count": count, "type": kind},
                              **extra))
        return len(accessors) - 1

    for node in nodes:
        primitives = []
        for (name, colour), mesh in node.drawn_parts().items():
            if (name, colour) not in material_index:
                material_index[(name, colour)] = len(materials)
                materials.append({"name": name, "pbrMetallicRoughness": {
                    "baseColorFactor": [round(c, 4) for c in colour] + [1.0],
                    "metallicFactor": 0.0, "roughnessFactor": 0.8}})
                if name in UNLIT:
                    materials[-1]["extensions"] = {"KHR_materials_unlit": {}}
            # glTF's z is the game's -z: mirror the points and wind the faces round their normals.
            points = [(round(p[0], 5), round(p[1], 5), round(-p[2], 5)) for p, _ in mesh.vertices]
            normals = [unit((n[0], n[1], -n[2])) for _, n in mesh.vertices]
            indices = []
            for a, b, c in mesh.triangles:
                face = cross(sub(points[b], points[a]), sub(points[c], points[a]))
                if dot(face, add(add(normals[a], normals[b]), normals[c])) < 0:
                    b, c = c, b
                indices += [a, b, c]
            lo = [min(p[i] for p in points) for i in range(3)]
            hi = [max(p[i] for p in points) for i in range(3)]
            position = accessor(view(b"".join(struct.pack("<3f", *p) for p in points), 34962), "VEC3", 5126,
                                len(points), {"min": lo, "max": hi})
            normal = accessor(view(b"".join(struct.pack("<3f", *n) for n in normals), 34962), "VEC3", 5126,
                              len(normals), {})
            index = accessor(view(struct.pack("<%dH" % len(indices), *indices), 34963), "SCALAR", 5123,
                             len(indices), {})
            attributes = {"POSITION": position, "NORMAL": normal}
            if mesh.colours:
                attributes["COLOR_0"] = accessor(view(b"".join(struct.pack("<3f", *c) for c in mesh.colours), 34962),
                                                 "VEC3", 5126, len(mesh.colours), {})
            primitives.append({"attributes": attributes, "indices": index, "material": material_index[(name, colour)]})
        if not primitives:  # a far version that draws nothing
            gltf_nodes.append({"name": node.name})
            continue
        meshes.append({"name": node.name, "primitives": primitives})
        gltf_nodes.append({"name": node.name, "mesh": len(meshes) - 1})
    while len(binary) % 4:
        binary.append(0)
    document = {"asset": {"version": "2.0", "generator": "stuntgame tools/make_models.py"},
                "scene": 0, "scenes": [{"nodes": list(range(len(gltf_nodes)))}], "nodes": gltf_nodes,
                "meshes": meshes, "materials": materials, "accessors": accessors, "bufferViews": views,
                "buffers": [{"byteLength": len(binary)}]}
    if any(m.get("extensions") for m in materials):
        document["extensionsUsed"] = ["KHR_materials_unlit"]
    text = json.dumps(document, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(binary), b"BIN\x00") + binary
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


def models():
    rng = random.Random(SEED)
    arches = [finish_arch(name + suffix, span, height, not suffix)
              for name, span, height in (("Finish Arch", 6.6, 6.0), ("Wide Finish Arch", 11.6, 7.5))
              for suffix in ("", "@90")]
    track = ramp_models() + arches + crowd(random.Random(SEED + 1))
    return {"bike": bike(), "rider": rider(), "car": car(), "truck": truck(), "coin": coin(), "props": props(rng),
            "track": track, "city": city(random.Random(SEED + 2))}


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    assets = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    folder = os.path.join(assets, "models")
    os.makedirs(folder, exist_ok=True) if not check else None
    stale = []
    for name, nodes in models().items():
        path = os.path.join(folder, name + ".glb")
        data = glb(nodes)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    for path in stale:
        print("%s: not what tools/make_models.py writes; run it" % path)
    sys.exit(1 if stale else 0)


if __name__ == "__main__":
    main()
