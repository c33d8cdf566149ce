#!/usr/bin/env python3
"""Expands the compact track descriptions in assets/levels/*.json into the level objects of their
scenes, so that levels are written as a list of segments and reviewed as such.

    python3 tools/tracks.py [--check] [assets-folder]

A level file names its scene and, for each level, the scene object (by id) whose children the
track replaces and the start marker (by id) that is moved to the track's start. A track runs
along +x from the start marker at the style's "origin" (a lead-in piece lies behind it), its
top surface at the origin's height at first; each segment moves a cursor:

    {"flat": L}                      a straight piece L metres long
    {"ramp": L, "angle": A}          a piece L metres long, rising at A degrees (falling if A < 0)
    {"gap": L, "drop": D}            nothing for L metres; the next piece starts D metres lower
    {"coins": N, "spacing": S, "height": H, "arc": R, "at": X}
                                     N coins from X metres ahead, S apart, H above the surface,
                                     raised by up to R in an arc (the cursor does not move)
    {"checkpoint": true, "at": X}    a checkpoint X metres ahead
    {"crowd": true, "at": X}         the clapping zone with its crowd and fireworks spot
    {"object": {...}, "at": X, "height": H}
                                     any scene object (a prop), placed ahead of the cursor
The finish comes after the last segment, with a run-off behind it. Each piece ends 3 mm below
where the previous one did, so that a wheel rolling over a joint never meets an edge.

--check only compares: it exits 1 naming the scene that differs from its level file (CI runs it).
"""
import copy
import json
import math
import os
import sys

THICKNESS = 0.6
JOINT_STEP = 0.003
RUN_OFF = 30.0


def box(name, centre, size, material, angle=0.0, collider=True):
    """A drawn box; with a collider it is ground the wheels stand on."""
    o = {"name": name}
    if collider:
        o["tag"] = "Ground"
    o["position"] = [round(c, 4) for c in centre]
    if angle:
        o["rotation"] = [0, 0, round(angle, 4)]
    o["components"] = ([{"class": "BoxCollider", "fields": {"size": size}}] if collider else []) + [
        {"class": "MeshFilter", "fields": {"mesh": "box", "size": size}},
        {"class": "Renderer", "fields": {"material": material}}]
    return o


class Track:
    def __init__(self, name, style):
        self.name = name
        self.style = style
        self.x = 0.0
        self.y = 0.0
        self.objects = []
        self.count = {}

    def label(self, kind):
        self.count[kind] = self.count.get(kind, 0) + 1
        return "%s %s %d" % (self.name, kind, self.count[kind])

    def piece(self, length, angle):
        a = math.radians(angle)
        d = (math.cos(a), math.sin(a))
        n = (-math.sin(a), math.cos(a))
        centre = (self.x + d[0] * length / 2 - n[0] * THICKNESS / 2,
                  self.y + d[1] * length / 2 - n[1] * THICKNESS / 2, 0.0)
        width = self.style["width"]
        self.objects.append(box(self.label("Piece"), centre, [length + 0.02, THICKNESS, width],
                                self.style["track"], angle))
        low = min(self.y, self.y + d[1] * length)
        if low > 1.0:  # a piece in the air stands on a pillar
            self.objects.append(box(self.label("Pillar"), (centre[0], (low - THICKNESS) / 2 - 0.5, 0),
                                    [0.8, low - THICKNESS + 1.0, 0.8], self.style["pillar"], collider=False))
        self.x += d[0] * length
        self.y += d[1] * length - JOINT_STEP

    def place(self, template, name, at, height, extra=None):
        o = {"template": template, "name": name, "position": [round(self.x + at, 4), round(self.y + height, 4), 0]}
        if extra:
            o.update(extra)
        self.objects.append(o)

    def segment(self, s):
        at = s.get("at", 0.0)
        if "flat" in s:
            self.piece(s["flat"], 0.0)
        elif "ramp" in s:
            self.piece(s["ramp"], s["angle"])
        elif "gap" in s:
            self.x += s["gap"]
            self.y -= s.get("drop", 0.0)
        elif "coins" in s:
            n = s["coins"]
            for i in range(n):
                lift = s.get("arc", 0.0) * math.sin(math.pi * i / (n - 1)) if n > 1 else 0.0
                self.place("templates/track/Coin", self.label("Coin"), at + i * s.get("spacing", 1.5),
                           s.get("height", 1.0) + lift)
        elif "checkpoint" in s:
            self.place("templates/track/Checkpoint", self.label("Checkpoint"), at, 1.5)
        elif "crowd" in s:
            self.place("templates/track/Crowd", self.label("Clapping Zone"), at, 1.5)
        elif "object" in s:
            o = copy.deepcopy(s["object"])
            local = o.get("position", [0, 0, 0])
            o["position"] = [round(self.x + at + local[0], 4), round(self.y + s.get("height", 0.0) + local[1], 4),
                             local[2]]
            self.objects.append(o)
        else:
            raise SystemExit("%s: unknown segment %s" % (self.name, json.dumps(s)))

    def finish(self):
        self.place("templates/track/Finish", self.name + " Finish", -RUN_OFF / 2, 2.0, {"overrides": [
            {"class": "LevelFinishScrpt", "fields": self.style["finishFields"]}]})
        self.piece(RUN_OFF, 0.0)


def find(objects, ident):
    for o in objects:
        if o.get("id") == ident:
            return o
        found = find(o.get("children", []), ident)
        if found:
            return found
    return None


def expand(level_file, assets):
    description = json.load(open(level_file))
    scene_file = os.path.join(assets, "scenes", description["scene"] + ".json")
    scene = json.load(open(scene_file))
    for level in description["levels"]:
        root = find(scene["objects"], level["object"])
        start = find(scene["objects"], level["start"])
        if root is None or start is None:
            raise SystemExit("%s: no object with id %s or %s in %s" % (level_file, level["object"], level["start"],
                                                                       scene_file))
        track = Track(root["name"], description["style"])
        track.x = -description["style"]["lead"]
        track.piece(description["style"]["lead"], 0.0)  # behind the start marker
        for s in level["segments"]:
            track.segment(s)
        track.finish()
        root["children"] = track.objects
        origin = description["style"].get("origin", [0, 0, 0])
        root["position"] = origin
        start["position"] = [origin[0], origin[1] + description["style"]["startHeight"], origin[2]]
        start["rotation"] = [0, 0, 0]  # the bike rides towards +x
    return scene_file, scene


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    assets = args[0] if args else "assets"
    folder = os.path.join(assets, "levels")
    stale = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        scene_file, scene = expand(os.path.join(folder, name), assets)
        text = json.dumps(scene, indent=1) + "\n"
        if check:
            if open(scene_file).read() != text:
                stale.append(scene_file)
        else:
            open(scene_file, "w").write(text)
    if stale:
        print("out of date with assets/levels (run python3 tools/tracks.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
