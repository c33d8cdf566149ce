#!/usr/bin/env python3
"""Expands the compact track descriptions in assets/levels/*.json into level templates, so that
levels are written as a list of segments and reviewed as such. A scene places the template and
sets the rest of its root component through "overrides".

    python3 tools/tracks.py [--check] [assets-folder]

A level file:

    {"style": {...}, "levels": [LEVEL, ...], "hurdles": {"style": {...}, "levels": [LEVEL, ...]}}

"style" says what the levels look like and which template they make:

    "template"        the output, e.g. "templates/track/BikeLevels" (written as that path + .json)
    "root"            the name of the template's root object (default "Levels")
    "rootComponent"   {"class": C, "field": F, "startField": S}: the component on the root; F gets
                      the level roots in order, S (optional) the start markers
    "origin"          where every level starts (all levels overlap; only one is ever active)
    "startMarkers"    true: each level gets an inactive start marker (tag "StartPos", rotation 0)
                      "startHeight" above the origin, a child of the root named LEVEL["start"]
                      (switched on with its level by the root component); "inLevel": the marker
                      is the level root's last child instead, named N + " Start" with id I +
                      "start", so it is on exactly while its level is (for a root component that
                      only opens levels)
    "width", "track", "pillar", "lead"
                      the pieces' width across z, their materials, the lead-in behind the start
    "finishTemplate"  the finish placed after the last segment (default "templates/track/Finish")
    "finishOverrides" overrides applied to that finish instance (a list, as in a scene, or one)
    "pits"            true: under every gap a trigger that a bike's rider zone crashes in
Left out: root "Levels", origin [0, 0, 0], width 6, lead 10, startHeight 0.3, the track/ materials
and finish, no overrides.

"hurdles" (optional) makes a second template from the same file: its "style" entries replace the
main style's, and its levels start at the main style's "hurdlesOrigin".

A LEVEL is {"name": N, "id": I, "start": S, "startId": J, "segments": [...]}: the level root is
named N with id I (inactive), its start marker S with id J; an id left out is the name in lower
case without spaces, a start name left out is "Start" and the level's number. A bike level whose
jumps are made for flips says so with "flips": true (this tool ignores it; tools/prove_levels.py
then looks for a reference ride that flips). A track runs along +x
from the origin (a lead-in piece with a kerb at its back lies behind it), its top surface at the
origin's height at first; each segment moves a cursor:

    {"flat": L}                      a straight piece L metres long
    {"ramp": L, "angle": A}          a piece L metres long, rising at A degrees (falling if A < 0)
    {"curve": L, "from": A, "to": B, "steps": K}
                                     K pieces over L metres turning from A to B degrees, for a
                                     crest or a landing that does not meet the wheels at an edge
    {"gap": L, "drop": D}            nothing for L metres; the next piece starts D metres lower (with
                                     the style's "pits", a rider who falls into it crashes in a pit)
    {"jump": G, "kick": K, "angle": A, "drop": D, "landing": L, "steep": S}
                                     a kicker K metres long at A degrees, a gap of G metres, and a
                                     landing D metres lower that bends from -S degrees to level
                                     over L metres (defaults: 6, 10, 0.5, 24, 14)
    {"whoops": N, "angle": A, "length": L}
                                     N bumps, each up and down at A degrees over L metres a side
    {"crest": A}                     a rounded hump rising and falling at up to A degrees
    {"hill": H, "length": L}         a smooth rise and fall H metres high over L metres, gentle
                                     enough (H / L² under 0.001) to keep a bike at full speed on
                                     the ground
    {"climb": L, "angle": A, "top": T, "descent": D, "down": B}
                                     rounded climb of L metres at A degrees, T metres on top, and
                                     a rounded descent of D metres at B degrees
    {"coins": N, "spacing": S, "height": H, "arc": R, "at": X}
                                     N coins from X metres ahead, S apart, H above the surface,
                                     raised by up to R in an arc (the cursor does not move)
    {"checkpoint": true, "at": X}    a checkpoint X metres ahead
    {"crowd": true, "at": X}         the clapping zone with its crowd and fireworks spot
    {"object": {...}, "at": X, "height": H}
                                     any scene object (a prop), placed ahead of the cursor
    {"bridge": L, "pieces": N}       a flat span of N planks that falls apart once the front wheel
                                     is on it: a sign at its head tips first, then plank after plank
                                     0.8 s apart, each gone half a second after it drops
    {"planks": L, "pieces": N}       N loose planks over L metres, each dropping 0.3 s after the
                                     front wheel touches it: ride across without stopping
The finish comes after the last segment, with a run-off behind it. Each piece ends 3 mm below
where the previous one did, so that a wheel rolling over a joint never meets an edge.

--check only compares: it exits 1 naming each template that differs from its level file (CI
runs it).
"""
import copy
import json
import math
import os
import sys

import dressing
import json_layout

THICKNESS = 0.6
JOINT_STEP = 0.003
RUN_OFF = 30.0
PILLAR_FOOT = -1.0  # where pillars and trestles stand, below the level's origin
PIT_DEPTH = 1.5  # below the lower edge of a gap: a bike clearing it never comes this low
PIT_HEIGHT = 4.0
DEFAULT_STYLE = {"root": "Levels", "origin": [0, 0, 0], "width": 6, "lead": 10, "startHeight": 0.3,
                 "track": "materials/track/Asphalt", "pillar": "materials/track/Pillar",
                 "finishTemplate": "templates/track/Finish", "finishOverrides": []}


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
        self.last_piece = (len(self.objects), angle, self.x, self.y)
        self.objects.append(box(self.label("Piece"), centre, [round(length + 0.02, 4), THICKNESS, width],
                                self.style["track"], angle))
        low = min(self.y, self.y + d[1] * length)
        if low > 1.0:  # a piece in the air stands on a pillar
            self.objects.append(box(self.label("Pillar"), (centre[0], (low - THICKNESS + PILLAR_FOOT) / 2, 0),
                                    [0.8, round(low - THICKNESS - PILLAR_FOOT, 4), 0.8], self.style["pillar"],
                                    collider=False))
        self.x += d[0] * length
        self.y += d[1] * length - JOINT_STEP

    def kicker(self):
        """The piece just laid rises to a gap: it is drawn as a ramp, on a trestle under its lip that
        reaches as far down as the pillars do (or under the track's foot), with a cone on each edge at its foot."""
        index, angle, x0, y0 = self.last_piece
        if angle <= 0:
            return
        dressing.fit(self.objects[index], "Ramp")
        edge = self.style["width"] / 2 - 0.4
        for side in (-1, 1):  # cones at its foot on both edges, drawn only: the wheels keep to the middle
            self.objects.append(dressing.look(self.label("Cone"), "Cone", self.style["pillar"], "models/props",
                                              position=(x0 - 1.0, y0, side * edge)))
        top = self.y + JOINT_STEP - THICKNESS / math.cos(math.radians(angle))
        foot = min(PILLAR_FOOT, y0 - THICKNESS - 0.4)  # a track below the origin has no pillars to match
        self.objects.append(dressing.look(self.label("Trestle"), "Trestle", self.style["pillar"],
                                          position=(self.x - 0.3, (top + foot) / 2, 0.0),
                                          scale=(1.0, top - foot, self.style["width"] / 6.0)))

    def curve(self, length, start, end, steps):
        for k in range(steps):
            self.piece(length / steps, start + (end - start) * (k + 0.5) / steps)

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
        elif "curve" in s:
            self.curve(s["curve"], s["from"], s["to"], s.get("steps", 4))
        elif "jump" in s:
            self.piece(s.get("kick", 6.0), s.get("angle", 10.0))
            self.kicker()
            self.gap(s["jump"], s.get("drop", 0.5))
            self.curve(s.get("landing", 24.0), -s.get("steep", 14.0), 0.0, 5)
        elif "whoops" in s:
            for _ in range(s["whoops"]):
                self.piece(s.get("length", 3.0), s["angle"])
                self.piece(s.get("length", 3.0), -s["angle"])
        elif "crest" in s:
            a = s["crest"]
            self.curve(8.0, 2.0, a, 4)
            self.curve(8.0, a, -a, 6)
            self.curve(12.0, -a, 0.0, 4)
        elif "hill" in s:
            length, steps = s["length"], max(4, int(s["length"] // 3))
            for k in range(steps):  # the slope of a cosine bump, piece by piece
                u = 2 * math.pi * (k + 0.5) / steps
                self.piece(length / steps, math.degrees(math.atan(math.pi * s["hill"] / length * math.sin(u))))
        elif "climb" in s:
            a, b = s["angle"], s.get("down", s["angle"])
            self.curve(6.0, 0.0, a, 3)
            self.piece(s["climb"], a)
            self.curve(6.0, a, 0.0, 3)
            self.piece(s.get("top", 10.0), 0.0)
            self.curve(6.0, 0.0, -b, 3)
            self.piece(s.get("descent", s["climb"]), -b)
            self.curve(10.0, -b, 0.0, 4)
        elif "gap" in s:
            if self.objects:
                self.kicker()
            self.gap(s["gap"], s.get("drop", 0.0))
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
        elif "bridge" in s:
            self.bridge(s["bridge"], s["pieces"])
        elif "planks" in s:
            for k in range(s["pieces"]):
                self.piece(s["planks"] / s["pieces"], 0.0)
                plank = self.objects[-1]
                plank["name"] = self.label("Plank")
                plank["components"] += [{"class": "RigidBody", "fields": {"isKinematic": True}},
                                        {"class": "KinimaticRigFalse"}]
        elif "object" in s:
            o = copy.deepcopy(s["object"])
            local = o.get("position", [0, 0, 0])
            o["position"] = [round(self.x + at + local[0], 4), round(self.y + s.get("height", 0.0) + local[1], 4),
                             local[2]]
            self.objects.append(o)
        else:
            raise SystemExit("%s: unknown segment %s" % (self.name, json.dumps(s)))

    def gap(self, length, drop):
        """Nothing to ride on for `length` metres; with the style's "pits", below it, out of sight, a
        trigger whose top lies PIT_DEPTH under the lower edge, so that a rider who falls in crashes
        there instead of landing on the ground far below and riding on under the track."""
        if not self.style.get("pits"):
            self.x += length
            self.y -= drop
            return
        low = min(self.y, self.y - drop)
        self.objects.append({"name": self.label("Pit"), "position": [round(self.x + length / 2, 4),
                                                                      round(low - PIT_DEPTH - PIT_HEIGHT / 2, 4), 0],
                             "components": [{"class": "BoxCollider", "fields": {
                                 "size": [round(length, 4), PIT_HEIGHT, self.style["width"]], "isTrigger": True}}]})
        self.x += length
        self.y -= drop

    def bridge(self, length, pieces):
        name = self.label("Bridge")
        key = ident(name)
        start = len(self.objects)
        x0, y0 = self.x, self.y
        for k in range(pieces):
            self.piece(length / pieces, 0.0)
        planks = self.objects[start:]
        del self.objects[start:]
        for k, plank in enumerate(planks):
            plank["name"] = "%s Plank %d" % (name, k + 1)
            plank["id"] = "%splank%d" % (key, k + 1)
            plank["components"].append({"class": "ScriptForDestroying"})
        sign = {"name": name + " Sign", "id": key + "sign", "position": [round(x0 - 0.5, 4), round(y0 + 1.2, 4), 3.4],
                "components": [{"class": "MeshFilter", "fields": {"mesh": "box", "size": [0.2, 2.4, 0.2]}},
                               {"class": "Renderer", "fields": {"material": self.style["pillar"]}},
                               {"class": "ScriptForDestroying"}]}
        deck = {"name": name, "components": [{"class": "DestroyParent"}], "children": [sign] + planks}
        # Wheel-high only: the rider's body zone must not meet it (any trigger it meets crashes it).
        trigger = {"name": name + " Trigger", "position": [round(x0 + 0.5, 4), round(y0 + 0.3, 4), 0],
                   "components": [{"class": "BoxCollider", "fields": {"size": [1.0, 0.6, self.style["width"]],
                                                                      "isTrigger": True}},
                                  {"class": "ActiveRigid", "fields": {
                                      "ArrayForRB": [key + "sign"] + [p["id"] for p in planks]}}]}
        self.objects += [deck, trigger]

    def finish(self):
        overrides = self.style["finishOverrides"]
        if isinstance(overrides, dict):  # a single override
            overrides = [overrides]
        self.place(self.style["finishTemplate"], self.name + " Finish",
                   -RUN_OFF / 2, 2.0, {"overrides": overrides} if overrides else None)
        self.piece(RUN_OFF, 0.0)


def ident(name):
    return name.lower().replace(" ", "")


def level_root(level, style, origin):
    track = Track(level["name"], style)
    track.x = -style["lead"]
    track.piece(style["lead"], 0.0)  # behind the start
    track.objects.append(box(level["name"] + " Kerb", (-style["lead"] + 0.3, 0.2, 0.0), [0.6, 0.4, style["width"]],
                             style["pillar"]))  # a bike backing up stops here instead of falling off
    for s in level["segments"]:
        track.segment(s)
    track.finish()
    level_id = level.get("id", ident(level["name"]))
    if style.get("startMarkers") == "inLevel":
        # Only a place to measure the ride from (the progress bar): the vehicle is placed by the scene.
        track.objects.append({"name": level["name"] + " Start", "id": level_id + "start", "tag": "StartPos",
                              "position": [0, style["startHeight"], 0], "rotation": [0, 0, 0]})
    return {"name": level["name"], "id": level_id, "active": False, "position": origin, "children": track.objects}


def start_of(level, number):
    name = level.get("start", "Start %d" % number)
    return name, level.get("startId", ident(name))


def start_marker(level, number, style, origin):
    name, marker = start_of(level, number)
    return {"name": name, "id": marker, "tag": "StartPos", "active": False,
            "position": [origin[0], origin[1] + style["startHeight"], origin[2]],
            "rotation": [0, 0, 0]}  # the bike rides towards +x


def template(style, levels, origin):
    """The template file's content: the root with its component, the levels and their starts."""
    roots = [level_root(level, style, origin) for level in levels]
    component = style["rootComponent"]
    fields = {component["field"]: [root["id"] for root in roots]}
    children = roots
    if style.get("startMarkers") is True:
        numbered = list(enumerate(levels, 1))
        children = roots + [start_marker(level, n, style, origin) for n, level in numbered]
        if component.get("startField"):
            fields[component["startField"]] = [start_of(level, n)[1] for n, level in numbered]
    return {"object": {"name": style["root"],
                       "components": [{"class": component["class"], "fields": fields}],
                       "children": children}}


def expand(level_file):
    """(template path, content) for each template the level file makes."""
    description = json.load(open(level_file))
    style = dict(DEFAULT_STYLE, **description["style"])
    out = [(style["template"], template(style, description["levels"], style["origin"]))]
    if "hurdles" in description:
        hurdles = description["hurdles"]
        out.append((hurdles["style"]["template"],
                    template(dict(style, **hurdles["style"]), hurdles["levels"], style["hurdlesOrigin"])))
    return out


def expand_or_explain(level_file):
    """expand, with a broken level file named in one line instead of a traceback."""
    try:
        return expand(level_file)
    except json.JSONDecodeError as e:
        raise SystemExit("%s: not JSON: %s" % (level_file, e))
    except KeyError as e:
        raise SystemExit("%s: missing %s" % (level_file, e))
    except (TypeError, AttributeError, ValueError) as e:
        raise SystemExit("%s: malformed: %s" % (level_file, e))
    except SystemExit as e:  # a segment the tool does not know, named by its level
        raise SystemExit("%s: %s" % (level_file, e))


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    assets = args[0] if args else "assets"
    folder = os.path.join(assets, "levels")
    stale = []
    names = sorted(n for n in os.listdir(folder) if n.endswith(".json"))
    expanded = [expand_or_explain(os.path.join(folder, name)) for name in names]  # all, before writing any
    for templates in expanded:
        for path, content in templates:
            target = os.path.join(assets, path + ".json")
            text = json_layout.text(content)
            if check:
                if not os.path.exists(target) or open(target).read() != text:
                    stale.append(target)
            else:
                open(target, "w").write(text)
    if stale:
        print("out of date with assets/levels (run python3 tools/tracks.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
