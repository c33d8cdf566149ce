#!/usr/bin/env python3
"""Writes the stunt scene assets/scenes/CarStuntGame.json: the bike levels and hurdle levels (from
the track templates that tools/tracks.py makes), three environment sets, three free-roam layouts,
the cameras, the panels and the touch controls. Decoration is drawn from a fixed seed, so the
output only changes when this file or a track template does.

    python3 tools/stunt_scene.py [--check] [assets-folder]

--check only compares: it exits 1 when the scene differs from what this tool would write.

The hurdle levels are copied into the scene rather than placed as a template instance: level mode
opens them from an animation event on their root, and an instance cannot take a component.
"""
import copy
import json
import math
import os
import random
import sys

import dressing
import json_layout

SEED = 20261223
SKIES = ["materials/sky/Sky 1", "materials/sky/Sky 2", "materials/sky/Sky 3"]
LEVELS_TEMPLATE = "templates/track/BikeLevels"
HURDLES_TEMPLATE = "templates/track/BikeHurdles"
ENV_TWO_X = 1000.0
TRACK_CLEAR_Z = 8.0  # decoration stays this far behind the tracks (which span z -3..3), on +z:
# the gameplay cameras look at the bike from -z
PANEL = [0.06, 0.08, 0.14, 0.94]
DIM = [0, 0, 0, 0.55]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.84, 0.2, 1]


# --- small builders ---------------------------------------------------------------------------

def obj(name, components=(), children=(), **keys):
    o = {"name": name}
    o.update({k: v for k, v in keys.items() if v is not None})
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(cls, **fields):
    c = {"class": cls}
    if fields:
        c["fields"] = fields
    return c


def r(v):
    return round(v, 3)


def shape(name, mesh, size, material, position, rotation=None, collider=False, tag=None):
    comps = []
    if collider:
        comps.append(comp("BoxCollider", size=size))
    comps += [comp("MeshFilter", mesh=mesh, size=size), comp("Renderer", material=material)]
    return obj(name, comps, tag=tag, position=[r(p) for p in position], rotation=rotation)


def rect(amin, amax, omin=(0, 0), omax=(0, 0)):
    return comp("ScreenRect", anchorMin=list(amin), anchorMax=list(amax), offsetMin=list(omin), offsetMax=list(omax))


def label(name, text, size, at, align="MiddleCenter", color=WHITE, oid=None):
    return obj(name, [rect(*at), comp("Text", text=text, fontSize=size, alignment=align, color=color)], id=oid)


SKIN = "textures/ui/Skin/"  # the UI's sheet of skin frames and icons (tools/make_ui_skin.py)
TITLE_FONT = "fonts/LeagueSpartan-Bold"


def icon(name, sprite, at, color=WHITE):
    return obj(name, [rect(*at), comp("Image", sprite=SKIN + sprite, color=list(color))])


def button(name, caption, at, calls, color=(0.16, 0.5, 0.9, 1), size=30, oid=None, extra=(), icon_=None,
           skin="Button"):
    """A rounded button with its caption; with `icon_`, the icon left of the caption, or alone in
    the middle of a button without one."""
    onclick = [{"target": t, "class": c, "method": m, **({"arg": a} if a is not None else {})} for t, c, m, a in calls]
    caption_at = ((0, 0), (1, 1))
    children = []
    if icon_ and not caption:
        children.append(icon(name + " Icon", icon_, ((0.5, 0.5), (0.5, 0.5), (-24, -24), (24, 24))))
    elif icon_:
        children.append(icon(name + " Icon", icon_, ((0, 0.5), (0, 0.5), (14, -18), (50, 18))))
        caption_at = ((0, 0), (1, 1), (44, 0), (0, 0))
    children.append(label(name + " Caption", caption, size, caption_at))
    return obj(name, [rect(*at), comp("Image", color=list(color), sprite=SKIN + skin), comp("Button", onClick=onclick),
                      comp("ButtonSound"), *extra], children, id=oid)


def panels_call(arg):
    return ("panels", "CanvesHandling", "GameComplete", arg)


def centred(w, h, dx=0, dy=0):
    return ((0.5, 0.5), (0.5, 0.5), (dx - w / 2, dy - h / 2), (dx + w / 2, dy + h / 2))


FULL = ((0, 0), (1, 1))


# --- tracks -----------------------------------------------------------------------------------

def load_template(assets, path):
    with open(os.path.join(assets, path + ".json")) as f:
        return json.load(f)["object"]


def finish_overrides(template):
    """Every level's finish opens the completion panel of this scene."""
    out = []
    for level in template["children"]:
        for child in level.get("children", []):
            if child.get("template") == "templates/track/Finish":
                out.append({"object": level["name"] + "/" + child["name"], "class": "LevelFinishScrpt",
                            "fields": {"GameCom": "complete"}})
    return out


def track_extent(level):
    xs = [c["position"][0] for c in level.get("children", []) if "position" in c]
    ys = [c["position"][1] for c in level.get("children", []) if "Piece" in c["name"]]
    return min(xs), max(xs), min(ys), max(ys)


def hurdles(assets):
    h = copy.deepcopy(load_template(assets, HURDLES_TEMPLATE))
    # The level-mode set comes on (see "Cut Scene Carrer Mode") and a moment later this opens the
    # hurdle level picked on the level screen.
    h["components"].append(comp("Animator", events=[{"time": 0.1, "method": "FunctionForLevelMode"}]))
    for level in h["children"]:
        for child in level.get("children", []):
            if child.get("template") == "templates/track/Finish":
                child["overrides"] = [{"class": "LevelFinishScrpt", "fields": {"GameCom": "complete"}}]
    return h


# --- environments -----------------------------------------------------------------------------

THEMES = [
    {"name": "Meadow", "ground": "materials/environment/Terrain", "sky body": ("Sun", 30, "materials/stunt/Sun")},
    {"name": "Canyon", "ground": "materials/environment/Track", "sky body": ("Sun", 60, "materials/stunt/Low Sun")},
    {"name": "City", "ground": "materials/stunt/Pavement", "sky body": ("Moon", 24, "materials/stunt/Moon")},
]


def sky_body(theme):
    # Rides along with the bike far behind the track (PositionScript), so it never falls behind.
    name, size, material = theme["sky body"]
    return obj(theme["name"] + " " + name, [comp("MeshFilter", mesh="sphere", size=[size] * 3),
                                            comp("Renderer", material=material), comp("PositionScript")],
               position=[0, 5, 255])


def tree(rng, name, x, y, z):
    """The props model's tree (5 m, its foot at its origin), grown to 6 to 11 m."""
    h = rng.uniform(6, 11)
    return obj(name, [comp("MeshFilter", model="models/props", modelNode="Tree"),
                      comp("Renderer", material="materials/stunt/Leaves")],
               position=[r(x), r(y), r(z)], scale=[r(h / 5)] * 3)


def hill(rng, name, x, y, z):
    s = rng.uniform(30, 60)
    return shape(name, "sphere", [r(s * 1.6), r(s), r(s)], "materials/stunt/Hill", [x, y, z])


def mesa(rng, name, x, y, z):
    w, h, d = rng.uniform(12, 30), rng.uniform(16, 34), rng.uniform(10, 24)
    return obj(name, position=[r(x), r(y), r(z)], children=[
        shape(name + " Rock", "box", [r(w), r(h), r(d)], "materials/stunt/Sandstone", [0, h / 2, 0]),
        shape(name + " Cap", "box", [r(w * 1.1), 1.2, r(d * 1.1)], "materials/stunt/Rock", [0, h, 0]),
    ])


def cactus(rng, name, x, y, z):
    h = rng.uniform(4, 7)
    return obj(name, position=[r(x), r(y), r(z)], children=[
        shape(name + " Stem", "capsule", [0.9, h, 0.9], "materials/stunt/Cactus", [0, h / 2, 0]),
        shape(name + " Arm", "capsule", [0.6, h * 0.4, 0.6], "materials/stunt/Cactus", [0.8, h * 0.6, 0]),
    ])


# The city model's buildings (width, height, depth as made), the tallest first.
BUILDINGS = [("Tower", 14.0, 52.0, 14.0), ("Office", 16.0, 34.0, 12.0), ("Apartment", 12.0, 26.0, 12.0)]


def building(rng, name, x, y, z):
    """One of the city model's buildings (glass tower, concrete offices, brick flats), the one
    nearest in height, stretched to its drawn size; the model keeps its own colours."""
    w, h, d = rng.uniform(10, 18), rng.uniform(25, 60), rng.uniform(10, 16)
    # Drawn for the boxes these buildings replaced, so that the rest of the decoration keeps its places.
    material = rng.choice(["materials/stunt/Concrete", "materials/stunt/Glass"])
    node, mw, mh, md = min(BUILDINGS, key=lambda b: abs(b[2] - h))
    return obj(name, [comp("MeshFilter", model="models/city", modelNode=node), comp("Renderer", material=material)],
               position=[r(x), r(y), r(z)], scale=[r(w / mw), r(h / mh), r(d / md)])


def rocks(prefix, x0, x1, ground_y):
    """Boulders on the ground beside the tracks, from a source of their own so the rest of the
    decoration keeps its places."""
    rng = random.Random(prefix)
    out, x, n = [], x0 + rng.uniform(5, 20), 0
    while x < x1:
        n += 1
        size = rng.uniform(1.0, 3.2)
        out.append(obj("%s Rock %d" % (prefix, n), [comp("MeshFilter", model="models/props", modelNode="Rock"),
                                                    comp("Renderer", material="materials/stunt/Rock")],
                       position=[r(x), r(ground_y + size * 0.25), r(rng.uniform(4.5, 14))],
                       rotation=[0, r(rng.uniform(0, 360)), 0], scale=[r(size * rng.uniform(0.8, 1.3)), r(size),
                                                                      r(size)]))
        x += rng.uniform(18, 45)
    return out


def banner(name, x, y, z, material):
    return obj(name, position=[r(x), r(y), r(z)], children=[
        shape(name + " Left Pole", "box", [0.5, 14, 0.5], "materials/track/Post", [-6, 7, 0]),
        shape(name + " Right Pole", "box", [0.5, 14, 0.5], "materials/track/Post", [6, 7, 0]),
        shape(name + " Cloth", "box", [12, 3, 0.3], material, [0, 12.5, 0]),
    ])


DECOR = {"Meadow": [tree, tree, hill], "Canyon": [mesa, cactus, cactus], "City": [building, building]}
BANNERS = {"Meadow": "materials/stunt/Banner Red", "Canyon": "materials/stunt/Banner Yellow",
           "City": "materials/stunt/Banner Blue"}


def stretch(rng, theme, prefix, x0, x1, ground_y):
    """Ground and decoration for one stretch of track, all behind the tracks (z > 0)."""
    length = x1 - x0
    out = [obj(prefix + " Ground", [comp("BoxCollider", size=[r(length), 1, 400]),
                                     comp("MeshFilter", mesh="box", size=[r(length), 1, 400]),
                                     comp("Renderer", material=theme["ground"])],
               position=[r((x0 + x1) / 2), r(ground_y - 0.5), 180])]
    kinds = DECOR[theme["name"]]
    x, n = x0, 0
    while x < x1:
        n += 1
        z = rng.uniform(TRACK_CLEAR_Z + 10, 90)
        out.append(rng.choice(kinds)(rng, "%s %s %d" % (prefix, theme["name"], n), x, ground_y, z))
        x += rng.uniform(14, 26)
    for k, bx in enumerate(range(int(x0) + 60, int(x1), 120)):
        out.append(banner("%s Banner %d" % (prefix, k + 1), bx, ground_y, TRACK_CLEAR_Z + 26, BANNERS[theme["name"]]))
    if theme["name"] != "City":
        out += rocks(prefix + " " + theme["name"], x0, x1, ground_y)
    return out


def environment_sets(rng, levels):
    # Each set is environment two's scenery for a range of level indices (see
    # LevelManager::environmentFor); its ground lies below the lowest track of those levels.
    by_set = {0: [0, 1, 2], 1: [3, 4, 5, 6, 14], 2: [7, 8, 9, 10, 11, 12, 13]}
    sets = []
    for k, theme in enumerate(THEMES):
        lowest = min(track_extent(levels[i])[2] for i in by_set[k])
        far_end = ENV_TWO_X + max(track_extent(levels[i])[1] for i in by_set[k]) + 60
        children = [sky_body(theme)] + stretch(rng, theme, "Far", ENV_TWO_X - 60, far_end, lowest - 2.5)
        sets.append(obj("Environment Set %d" % (k + 1), children=children, id="set%d" % (k + 1), active=False))
    return sets


def home_scenery(rng, hurdle_levels):
    """Free roam's and level mode's meadow around x = 0, below the lowest hurdle level."""
    ground = min(track_extent(l)[2] for l in hurdle_levels) - 2.5
    end = max(track_extent(l)[1] for l in hurdle_levels) + 60
    return obj("Home Scenery", children=[sky_body(THEMES[0])] + stretch(rng, THEMES[0], "Home", -60, end, ground))


# --- free roam --------------------------------------------------------------------------------

def ramp_piece(name, x, y, length, angle):
    """A plank whose top surface starts at (x, y) and runs `length` along +x at `angle` degrees
    (falling when negative); returns it and where its top surface ends."""
    a = math.radians(angle)
    cx = x + math.cos(a) * length / 2 + math.sin(a) * 0.3
    cy = y + math.sin(a) * length / 2 - math.cos(a) * 0.3
    return shape(name, "box", [length, 0.6, 6], "materials/stunt/Ramp", [cx, cy, 0],
                 rotation=[0, 0, angle], collider=True, tag="Ground"), x + math.cos(a) * length, y + math.sin(a) * length


def trestle(name, x, top):
    """The track model's trestle from the floor up to `top`, under a ramp's lip or a table's end."""
    return dressing.look(name + " Trestle", "Trestle", "materials/track/Pillar", position=(x, top / 2, 0),
                         scale=(1.0, top, 1.0))


def coins(name, x, y, count, spacing):
    return [{"template": "templates/track/Coin", "name": "%s Coin %d" % (name, i + 1),
             "position": [r(x + i * spacing), r(y), 0]} for i in range(count)]


def free_layout(rng, index):
    name = "Free Layout %d" % (index + 1)
    floor_end = 620.0
    parts = [shape(name + " Floor", "box", [floor_end + 40, 1, 6], "materials/stunt/Concrete Track",
                   [floor_end / 2 - 20, -0.5, 0], collider=True, tag="Ground"),
             shape(name + " End Wall", "box", [1, 6, 6], "materials/stunt/Hazard", [floor_end - 0.5, 3, 0],
                   collider=True)]
    x, n = 40.0, 0  # a run-up first
    while x < floor_end - 80:
        n += 1
        kind = rng.choice(["kicker", "jump", "hump", "coins"])
        tag = "%s %s %d" % (name, kind.title(), n)
        if kind == "kicker":
            angle, length = rng.choice([(8, 8), (10, 7), (12, 6)])
            piece, ex, ey = ramp_piece(tag, x, 0, length, angle)
            parts += [dressing.fit(piece, "Ramp"), trestle(tag, ex - 0.3, ey - 0.6 / math.cos(math.radians(angle)))]
            parts += coins(tag, ex + 3, ey + 2.5, 5, 1.6)
            x = ex + 25
        elif kind == "jump":
            # A tabletop: fast riders fly over the table, slow ones roll across it.
            up, ex, ey = ramp_piece(tag + " Up", x, 0, 8, 15)
            table = rng.uniform(6, 12)
            top = shape(tag + " Table", "box", [table, 0.6, 6], "materials/stunt/Ramp",
                        [ex + table / 2, ey - 0.3, 0], collider=True, tag="Ground")
            down, _, _ = ramp_piece(tag + " Down", ex + table, ey, ey / math.sin(math.radians(12)), -12)
            parts += [dressing.fit(p, "Ramp") for p in (up, top, down)]
            parts += [trestle(tag + " " + end, at, ey - 0.6) for end, at in (("Near", ex + 0.4), ("Far", ex + table - 0.4))]
            parts += coins(tag, ex + 1, ey + 2.5, 4, table / 3)
            x = ex + table + 30
        elif kind == "hump":
            # A loop of ramps up and down to roll over again and again.
            y = 0.0
            for k, angle in enumerate([10, 18, -18, -10]):
                piece, x, y = ramp_piece("%s Ramp %d" % (tag, k + 1), x, y, 5.0, angle)
                parts.append(dressing.fit(piece, "Ramp"))
            parts += coins(tag, x - 12, 4.5, 3, 2)
            x += 20
        else:
            parts += coins(tag, x, 1.0, 8, 1.5)
            x += 20
    return obj(name, children=parts, id="free%d" % (index + 1), active=False)


# --- free roam's stunt parks -------------------------------------------------------------------
# Picked in play from the parks bar (LevelHandling); each adds machines to the run-up of whatever
# layout free roam drew. The yard's machines answer levers held on screen or on the keyboard: X
# with C or V lifts the gate and the loader's arm up or down, X with B or N swings the crane and
# tips the loader's plate.

LEVER = "X"


def lever_pad(name, caption, keys, at):
    pad = obj(name, [rect(*at), comp("Image", color=[1, 0.75, 0.2, 0.35])] +
              [comp("TouchKeyButton", key=k) for k in keys], [label(name + " Caption", caption, 22, FULL)])
    return pad


def crane_yard():
    post = "materials/track/Post"
    gate = obj("Yard Gate", [comp("RotateH_1", KeyFOR="V", KeyAB=LEVER, KeyBAK="C", speed=60, minValue=-85,
                                  maxValue=0, target="gateArm", myRotAxis="XAxis")], [
        shape("Yard Gate Post", "box", [0.4, 2.0, 0.4], post, [0, 1.0, -3.6]),
        obj("Yard Gate Hinge", id="gateArm", position=[0, 1.3, -3.6], children=[
            shape("Yard Gate Arm", "box", [0.25, 0.25, 6.6], "materials/stunt/Hazard", [0, 0, 3.3], collider=True)]),
    ], position=[20, 0, 0])
    crane = obj("Yard Crane", [comp("RotateH", KeyFOR="B", KeyAB=LEVER, KeyBAK="N", arm="craneBoom", armSpeed=40),
                               comp("KinematicH", Stan_1="ramBase", Stan_2="ramEnd")], [
        shape("Yard Crane Mast", "box", [0.6, 7.0, 0.6], post, [0, 3.5, 0]),
        obj("Yard Crane Ram Base", id="ramBase", position=[0, 1.0, 0], children=[
            shape("Yard Crane Ram", "cylinder", [0.25, 0.25, 2.4], "materials/stunt/Concrete", [0, 0, 1.2],
                  rotation=[90, 0, 0])]),
        obj("Yard Crane Boom", id="craneBoom", position=[0, 7.0, 0], rotation=[0, 60, 0], children=[
            shape("Yard Crane Jib", "box", [0.4, 0.4, 9.0], "materials/stunt/Banner Yellow", [0, 0, -4.5]),
            obj("Yard Crane Ram End", id="ramEnd", position=[0, -0.3, -2.0]),
            shape("Yard Crane Load", "box", [1.2, 1.2, 1.2], "materials/stunt/Hazard", [0, -3.6, -8.0],
                  collider=True),
        ]),
    ], position=[32, 0, 8])
    loader = obj("Yard Loader", [comp("RotateH_2", KeyFOR1="C", KeyAB1=LEVER, KeyBAK1="V", KeyFOR2="B", KeyAB2=LEVER,
                                      KeyBAK2="N", arm="loaderArm", plate="loaderPlate", armSpeed=30, plateSpeed=30,
                                      minArmAngle=-10, maxArmAngle=50, minPlateAngle=-60, maxPlateAngle=20)], [
        shape("Yard Loader Base", "box", [1.2, 1.0, 1.2], post, [0, 0.5, 0]),
        obj("Yard Loader Arm", id="loaderArm", position=[0, 1.0, 0], children=[
            shape("Yard Loader Beam", "box", [4.0, 0.3, 0.3], "materials/stunt/Banner Blue", [2.0, 0, 0]),
            obj("Yard Loader Plate", id="loaderPlate", position=[4.0, 0, 0], children=[
                shape("Yard Loader Deck", "box", [1.6, 0.15, 1.6], "materials/stunt/Ramp", [0.6, 0, 0])]),
        ]),
    ], position=[6, 0, 7])
    levers = obj("Yard Levers", [rect(*FULL), comp("TouchControls")], [
        lever_pad("Lift Up", "LIFT +", [LEVER, "C"], ((0, 0), (0, 0), (30, 250), (160, 340))),
        lever_pad("Lift Down", "LIFT -", [LEVER, "V"], ((0, 0), (0, 0), (170, 250), (300, 340))),
        lever_pad("Swing Left", "SWING +", [LEVER, "B"], ((0, 0), (0, 0), (30, 350), (160, 440))),
        lever_pad("Swing Right", "SWING -", [LEVER, "N"], ((0, 0), (0, 0), (170, 350), (300, 440))),
    ])
    return obj("Crane Yard", children=[gate, crane, loader,
                                       obj("Crane Yard Canvas", [comp("Canvas", referenceResolution=[1280, 720])],
                                           [levers])], id="craneYard", active=False)


def wind_ridge():
    # A headwind along the run-up: it slows the dust, and the bike through the proxy on its body.
    wind = obj("Ridge Wind", [comp("ParticleForceField", strength=3.0, radius=14.0)], position=[26, 1.5, 0],
               rotation=[0, -90, 0])
    dust = obj("Ridge Dust", [comp("ParticleSystem", startLifetime=3.0, startSpeed=0.5, startSize=0.12,
                                   startColor=[0.9, 0.85, 0.7, 0.7], maxParticles=120, emissionRate=30,
                                   shape="Sphere", shapeRadius=3.0)], position=[34, 1.5, 0])
    gusts = obj("Ridge Gusts", [comp("ParticleSystem", playOnAwake=False, looping=False, duration=0.4,
                                     startLifetime=1.2, startSpeed=4.0, startSize=0.25,
                                     startColor=[1, 1, 1, 0.6], maxParticles=60, emissionRate=120),
                                comp("TriggerParticlesTimer", delay=1.0, interval=3.0)],
                position=[38, 2.5, -2], rotation=[0, -90, 0])
    turbine = obj("Ridge Turbine", [comp("RotateBlade", speed=70)], [
        shape("Ridge Turbine Blade", "box", [0.5, 7.5, 0.3], "materials/stunt/Banner Red", [0, 0, 0], collider=True),
    ], position=[30, 5.4, 0])
    mills = [obj("Ridge Mill %d" % k, [comp("RotateBlade", speed=40 + 15 * k)], [
        shape("Ridge Mill %d Sail A" % k, "box", [0.4, 6.0, 0.2], "materials/stunt/Concrete", [0, 0, 0]),
        shape("Ridge Mill %d Sail B" % k, "box", [6.0, 0.4, 0.2], "materials/stunt/Concrete", [0, 0, 0]),
    ], position=[12 + 14 * k, 7.0, 12]) for k in range(3)]
    towers = [shape("Ridge Mill %d Tower" % k, "box", [0.5, 7.0, 0.5], "materials/track/Post",
                    [12 + 14 * k, 3.5, 12.4]) for k in range(3)]
    spark_box = obj("Ridge Spark Box", [comp("BoxCollider", size=[1.0, 1.0, 1.0]),
                                        comp("MeshFilter", mesh="box", size=[1.0, 1.0, 1.0]),
                                        comp("Renderer", material="materials/stunt/Banner Yellow"),
                                        comp("ParticleSystem", playOnAwake=False, looping=False, duration=0.3,
                                             startLifetime=0.6, startSpeed=3.0, startSize=0.15,
                                             startColor=[1, 0.8, 0.2, 1], maxParticles=40, emissionRate=100),
                                        comp("AudioSource", clip="sounds/coin", playOnAwake=False),
                                        comp("TriggerParticlesTouch")], position=[8, 0.5, 4.5])
    tunnel = shape("Ridge Wind Tunnel", "sphere", [34, 9, 9], "materials/stunt/Glass", [26, 1.0, 0])
    tunnel["components"].append(comp("ReverseNormals"))
    return obj("Wind Ridge", children=[wind, dust, gusts, turbine, *mills, *towers, spark_box, tunnel],
               id="windRidge", active=False)


def park_picker():
    """A bar under the coin box: a park press opens that park and puts the bar away."""
    def pick(i, caption):
        x = 110 + i * 190
        return button("Park %d Button" % (i + 1), caption, ((0, 1), (0, 1), (x, -250), (x + 180, -160)),
                      [("parks", "LevelHandling", "LevelBTNCtr", i + 1)], (0.35, 0.5, 0.25, 1), size=22)
    bar = obj("Parks Bar", [rect(*FULL)], [
        label("Parks Caption", "PARKS", 22, ((0, 1), (0, 1), (20, -250), (100, -160)), color=GOLD),
        pick(0, "CRANE YARD"), pick(1, "WIND RIDGE"),
    ], id="parksBar")
    return obj("Parks Canvas", [comp("Canvas", referenceResolution=[1280, 720])], [bar])


def stunt_parks():
    return obj("Stunt Parks", [comp("LevelHandling", ArrayLevel=["craneYard", "windRidge"],
                                    levelselectioncanvas="parksBar", MobileUI=["mobile"])],
               [crane_yard(), wind_ridge(), park_picker()], id="parks")


# --- cameras ----------------------------------------------------------------------------------

def fly_over(index, level):
    x0, x1, y0, y1 = track_extent(level)
    mid = (y0 + y1) / 2
    # From the -z side, looking across the track at the decoration behind it.
    keys = [{"time": 0, "position": [r(x0 - 10), r(mid + 12), -34], "rotation": [16, 10, 0]},
            {"time": 10, "position": [r(x1 - 20), r(mid + 12), -34], "rotation": [16, 10, 0]}]
    return obj("Fly Over Camera %d" % (index + 1), [comp("Camera", fieldOfView=55, depth=3),
                                                      comp("Animator", keys=keys)],
               id="fly%d" % index, tag="MainCamera", active=False)


def intro_camera(name, x):
    # Pans from high behind the start to the side of it, then makes way for the chase camera. The
    # marks are beside the camera, not under it, so that they stay put while it moves.
    key = name.lower().replace(" ", "")
    camera = obj(name, [comp("Camera", fieldOfView=55, depth=2),
                        comp("CameraInStart", camPanDuration=2.5, farLeft=key + "End", DummyTosee=key + "Look"),
                        comp("Animator", events=[{"time": 3.0, "method": "Deactivate"}])],
                 position=[r(x - 25), 14, -30], tag="MainCamera")
    return obj(name + " Shot", children=[
        camera,
        obj(name + " End", id=key + "End", position=[r(x - 6), 3.5, -11]),
        obj(name + " Look", id=key + "Look", position=[r(x + 6), 0.5, 0]),
    ])


def cameras(hurdle_levels):
    # The first active camera tagged "MainCamera" draws: the intro cameras come earlier in the
    # scene than the chase camera, the others are on only while it is off.
    return [
        # A little behind the bike; the camera button swaps to a wide view straight from the side.
        obj("Main Camera", [comp("Camera", fieldOfView=60), comp("SmoothFollow", distance=12, height=4,
                                                                   thisangle=24)],
            id="chase", tag="MainCamera", position=[-5, 4, -11]),
        obj("Side Camera", [comp("Camera", fieldOfView=55), comp("SmoothFollow", distance=24, height=6,
                                                                   thisangle=0)],
            id="side", tag="MainCamera", active=False, position=[0, 6, -24]),
        obj("Fly Over Cameras", children=[fly_over(i, l) for i, l in enumerate(hurdle_levels)]),
        obj("Cut Scenes", [comp("OffMainCamForSometime", MainCam="chase", MainCam02="side", OffGuiGameplay="play",
                                OffGuiTouchControls="touch",
                                CutSceneCam=["fly%d" % i for i in range(len(hurdle_levels))],
                                CutSceneFreeMode="freeMode", CutSceneCarrerMode="levelMode")]),
    ]


# --- panels -----------------------------------------------------------------------------------

# What the first two levels of a panel teach, shown the first time each is started.
FIRST_RIDE_HINTS = ["Hold GAS to ride to the finish",
                    "On the ramp, tap LEAN BACK to land on both wheels"]


def hud():
    corner = (0.05, 0.07, 0.12, 0.72)
    return obj("GamePlayPanel", [rect(*FULL)], [
        obj("Coin Box", [rect((0, 1), (0, 1), (14, -106), (256, -14)), comp("Image", color=list(corner),
                                                                              sprite=SKIN + "Panel")], [
            icon("Coin Icon", "Coin", ((0, 0.5), (0, 0.5), (18, -28), (74, 28)), GOLD),
            label("Coin Caption", "COINS", 18, ((0, 0.55), (1, 1), (80, 0), (-10, -4)), "MiddleLeft", GOLD),
            label("Coin Label", "0", 36, ((0, 0), (1, 0.6), (80, 4), (-10, 0)), "MiddleLeft", oid="coin"),
        ]),
        obj("Time Box", [rect((0.5, 1), (0.5, 1), (-126, -106), (126, -14)), comp("Image", color=list(corner),
                                                                                sprite=SKIN + "Panel")], [
            label("Time Caption", "TIME", 18, ((0, 0.55), (1, 1), (0, 0), (0, -4))),
            label("Timer Label", " 1", 36, ((0, 0), (1, 0.6), (0, 4), (0, 0)), oid="timer"),
        ]),
        obj("Progress", [rect((0.5, 1), (0.5, 1), (-300, -136), (300, -114)),
                         comp("Image", color=[0, 0, 0, 0.5], sprite=SKIN + "Pill"),
                         comp("Slider", fillRect="progressFill", handleRect="progressKnob"),
                         comp("CalCulateDis", mainslider="progress")], [
            obj("Progress Fill", [rect(FULL[0], FULL[1]), comp("Image", color=[0.3, 0.85, 0.35, 1],
                                                                  sprite=SKIN + "Pill")],
                id="progressFill"),
            obj("Progress Knob", [rect((0, 0), (0, 1), (-16, -10), (16, 10)),
                                  comp("Image", color=WHITE, sprite=SKIN + "Round")],
                id="progressKnob"),
        ], id="progress"),
        obj("Hint Box", [rect((0.5, 1), (0.5, 1), (-476, -230), (476, -146)),
                         comp("Image", color=list(corner), sprite=SKIN + "Panel")],
            [label("Hint Label", "", 32, FULL, oid="hintLabel")], id="hint", active=False),
        button("Pause Button", "", ((1, 1), (1, 1), (-110, -110), (-20, -20)), [panels_call("Pause")], icon_="Pause",
               skin="Round"),
        button("Camera Button", "", ((1, 1), (1, 1), (-210, -110), (-120, -20)), [panels_call("Camera")],
               color=(0.3, 0.3, 0.38, 1), icon_="Camera", skin="Round"),
        button("Share Button", "", ((1, 1), (1, 1), (-310, -110), (-220, -20)),
               [("share", "ShareScreenshot", "ButtonShare", None)], color=(0.3, 0.3, 0.38, 1), oid="share",
               icon_="Share", skin="Round",
               extra=[comp("ShareScreenshot", buttonShare="share",
                           mensaje="Look at my stunt ride!")]),
    ], id="play")


def touch_controls():
    def pad(name, caption, at, color):
        return obj(name, [rect(*at), comp("Image", color=color, sprite=SKIN + "Button")],
                   [label(name + " Caption", caption, 26, FULL)])
    grey = [1, 1, 1, 0.28]
    return obj("TouchControlsCanvas", [rect(*FULL)], [
        obj("mobile buttons", [rect(*FULL)], [
            pad("left", "LEAN BACK", ((0, 0), (0, 0), (30, 30), (200, 200)), grey),
            pad("right", "LEAN FWD", ((0, 0), (0, 0), (220, 30), (390, 200)), grey),
            pad("brake", "BRAKE", ((1, 0), (1, 0), (-390, 30), (-220, 200)), [1, 0.35, 0.3, 0.4]),
            pad("throttle", "GAS", ((1, 0), (1, 0), (-200, 30), (-30, 230)), [0.35, 1, 0.4, 0.4]),
        ], id="mobile"),
    ], id="touch")


def dialog(name, title, oid, children, height=460, title_color=WHITE, components=(), **keys):
    return obj(name, [rect(*FULL), comp("Panel", color=DIM), *components], [
        obj(name + " Box", [rect(*centred(660, height + 20)), comp("Image", color=PANEL, sprite=SKIN + "Panel")], [
            obj(name + " Title", [rect((0, 1), (1, 1), (0, -96), (0, -26)),
                                  comp("Text", text=title, fontSize=50, alignment="MiddleCenter", color=title_color,
                                       font=TITLE_FONT)]),
            *children,
        ]),
    ], id=oid, **keys)


def row(i, count=3, w=180, h=96, y=40):
    span = count * w + (count - 1) * 20
    x = -span / 2 + i * (w + 20)
    return ((0.5, 0), (0.5, 0), (x, y), (x + w, y + h))


def panels():
    green, blue, grey = (0.2, 0.68, 0.3, 1), (0.16, 0.5, 0.9, 1), (0.35, 0.36, 0.42, 1)
    pause = dialog("PausePanel", "PAUSED", "pause", [
        label("Pause Hint", "Take a breath.", 28, ((0, 0.5), (1, 0.5), (0, 0), (0, 60))),
        button("Resume Button", "RESUME", row(0), [panels_call("Resume"), ("panels", "TimeManagerScript", "DoOne", None)],
               green, size=26, icon_="Play"),
        button("Pause Restart Button", "RESTART", row(1), [panels_call("Restart")], blue, size=26, icon_="Restart"),
        button("Pause Home Button", "HOME", row(2), [panels_call("Home")], grey, icon_="Home"),
    ], active=False)
    fail = dialog("LevelFail", "OUCH!", "fail", [
        label("Fail Hint", "You crashed. Ride again?", 28, ((0, 1), (1, 1), (0, -150), (0, -100))),
        label("crash text", "You crashed!", 34, ((0, 0.5), (1, 0.5), (0, 20), (0, 80)), color=[1, 0.4, 0.35, 1]),
        label("win text", "You made it!", 34, ((0, 0.5), (1, 0.5), (0, 20), (0, 80)), color=[0.4, 1, 0.5, 1]),
        button("CheckPointBtn", "CHECKPOINT", ((0.5, 0.5), (0.5, 0.5), (-200, -70), (200, 10)),
               [("panels", "CanvesHandling", "resumeGame", None)], green),
        button("Fail Restart Button", "RETRY", row(0, 2, 220), [panels_call("Restart")], blue, icon_="Restart"),
        button("Fail Home Button", "HOME", row(1, 2, 220), [panels_call("Home")], grey, icon_="Home"),
    ], scale=[0.0001, 0.0001, 0.0001], components=[comp("GamePnlOfWithRespecttoFailPnl", PnlOffPlay="play")])
    complete = dialog("LevelComplete", "LEVEL COMPLETE!", "complete", [
        label("Complete Coin Caption", "COINS THIS RIDE", 24, ((0, 1), (0.5, 1), (20, -140), (0, -100)), color=GOLD),
        label("Complete Coin Label", "0", 44, ((0, 1), (0.5, 1), (20, -200), (0, -140)), oid="coinDone"),
        label("Total Coin Caption", "ALL COINS", 24, ((0.5, 1), (1, 1), (0, -140), (-20, -100)), color=GOLD),
        label("Total Coin Label", "0", 44, ((0.5, 1), (1, 1), (0, -200), (-20, -140)), oid="total"),
        label("Complete Time Caption", "TIME", 24, ((0, 1), (0.5, 1), (20, -236), (-50, -206)), color=GOLD),
        label("Complete Time Label", "0.0 s", 36, ((0, 1), (0.5, 1), (20, -284), (-50, -236)), oid="rideTime"),
        # A medal that lights up a moment after the panel opens.
        obj("Complete Medal", [rect((0.5, 1), (0.5, 1), (-44, -294), (44, -206)),
                               comp("Image", color=[GOLD[0], GOLD[1], GOLD[2], 0], sprite=SKIN + "Star"),
                               comp("cameraflash")]),
        button("Next Button", "NEXT", row(0, 4, 130), [panels_call("Next")], green, oid="nextButton"),
        button("Restart Button", "RESTART", row(1, 4, 130), [panels_call("Restart")], blue, size=24),
        button("Random Button", "RANDOM", row(2, 4, 130), [panels_call("Random")], (0.55, 0.3, 0.8, 1), size=24),
        button("HomeCom Button", "HOME", row(3, 4, 130), [panels_call("HomeCom")], grey),
    ], title_color=GOLD, active=False)
    message = dialog("vediomessage", "NO VIDEO", None, [
        label("Message Text", "No video is ready. Try again later.", 28,
              ((0, 0.5), (1, 0.5), (0, -40), (0, 60))),
        button("Message Close", "OK", row(0, 1, 220), [("panels", "CanvesHandling", "MessageOff", None)]),
    ], height=380)
    loading = obj("Loading", [rect(*FULL), comp("Panel", color=[0.03, 0.04, 0.08, 1])],
                  [label("Loading Text", "LOADING...", 48, FULL)], id="loading", active=False)
    return [hud(), touch_controls(), pause, fail, complete, message, loading]


def panel_logic():
    # Resume also puts the physics step back as the level started with it (slow motion changes it).
    return obj("Panels", [comp("CanvesHandling", Cameras=["chase", "side"], loading="loading",
                               CanvesHandl=["fail", "pause", "play"], TimerText="timer", Coin="coin",
                               CoinCompleteGame="coinDone", TotalCoinCompleteGame="total", MobileUI=["mobile"]),
                          comp("TimeManagerScript")],
               id="panels")


# --- the scene --------------------------------------------------------------------------------

def build(assets):
    rng = random.Random(SEED)
    levels = load_template(assets, LEVELS_TEMPLATE)
    track_levels = [c for c in levels["children"] if "children" in c]
    hurdle_root = hurdles(assets)
    hurdle_levels = [c for c in hurdle_root["children"] if "children" in c]

    level_setup = {"template": LEVELS_TEMPLATE, "name": "Levels", "overrides": [
        {"class": "LevelManager", "fields": {"modes": ["envOne", "envTwo"],
                                             "enviornmentHandling": ["set1", "set2", "set3"],
                                             "positionsCarFreeMod": "freeStart", "ourCar": "bike",
                                             "skyBoxForUse": SKIES}}] + finish_overrides(levels)}
    env_one = obj("Environment One", id="envOne", children=[
        obj("Free Roam Start", id="freeStart", active=False, position=[0, 0.3, 0]),
        home_scenery(rng, hurdle_levels),
        obj("Cut Scene Free Mode", id="freeMode", children=[
            obj("Free Roam", [comp("FreeModeRandomLevel", OnLevelFree=["free1", "free2", "free3"])],
                [free_layout(rng, i) for i in range(3)]),
            stunt_parks(),
            intro_camera("Intro Camera", 0.0),
        ]),
        obj("Cut Scene Carrer Mode", id="levelMode", active=False, children=[hurdle_root]),
    ])
    env_two = obj("Environment Two", id="envTwo", active=False, children=[intro_camera("Intro Camera Two", ENV_TWO_X)])
    # The crash, its blast and its flash included, is the bike's own, so a bike respawned at a
    # checkpoint crashes like the first.
    bike = {"template": "templates/Motorbike", "name": "Player Bike", "id": "bike", "position": [0, 0.3, 0]}
    objects = [
        # Before the level set-up, whose skybox by environment set wins in environment two.
        obj("Sky Changer", [comp("ChnageSkyBoc", One=SKIES[0], Two=SKIES[1])]),
        obj("Ground Textures", [comp("Material_Texture_Change", m="materials/environment/Terrain",
                                     mm="materials/environment/Track",
                                     t=["textures/environment/Ground One", "textures/environment/Ground Two"])]),
        level_setup,
        env_one,
        env_two,
        *environment_sets(rng, track_levels),
        bike,
        *cameras(hurdle_levels),
        obj("Sound Manager", [comp("AudioSource", loop=True, playOnAwake=False, volume=0.6),
                              comp("SoundManager", first_gameplay_sound="sounds/music_menu",
                                   second_gameplay_sound="sounds/music_ride", clapping="sounds/clapping",
                                   button_sound_clip="resources/SoundFolder/Click")]),
        obj("Click Source", [comp("AudioSource", playOnAwake=False)], tag="ButtonSoundObject"),
        obj("Sound Switch", [comp("SetOffAllAudio")]),
        panel_logic(),
        obj("Canvas", [comp("Canvas", referenceResolution=[1280, 720])], panels()),
        obj("Track Bounds", [comp("TrackBounds")]),  # a bike off the world crashes
        # After the last of the 15 levels the completion panel offers no "Next".
        obj("Level Progress", [comp("CanvesManager", NextButonOff="nextButton")]),
        obj("Ride Summary", [comp("CompletionSummary", time="rideTime", panel="complete")]),  # coins: CanvesHandling
        *[obj("First Ride Hint " + mode, [comp("FirstRideHint", mode=mode, lines=FIRST_RIDE_HINTS, box="hint",
                                               label="hintLabel", controls="touch")])
          for mode in ("Env02", "LevelMode")],
    ]
    return {"skybox": SKIES[0], "objects": objects}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    assets = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    text = json_layout.text(build(assets))
    out = os.path.join(assets, "scenes", "CarStuntGame.json")
    if check:
        with open(out) as f:
            if f.read() != text:
                print("%s differs from tools/stunt_scene.py's output; run the tool" % out)
                return 1
        return 0
    with open(out, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
