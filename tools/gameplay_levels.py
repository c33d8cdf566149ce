#!/usr/bin/env python3
"""Writes assets/levels/GamePlay.json, the 21 car and truck levels of "GamePlay" as segment lists
for tools/tracks.py (which turns them into templates/track/CarLevels). The levels rise in
difficulty with the countdown each one gets: short roads for the 30 s levels, then jumps, narrow
bridges, sliding, spinning and swinging obstacles, and long mixed courses for the 150-190 s ones.
The long courses are drawn from a seeded random source, so every run writes the same file.

    python3 tools/gameplay_levels.py [--check] [assets-folder]

--check only compares: it exits 1 when the level file differs from what this tool writes.
"""
import math
import os
import random
import sys

import json_layout

# Every level starts where the vehicle stands and runs along +x; obstacles keep within 2.2 m of
# the road's middle, leaving a lane on each side of a 10 m road.
STYLE = {"template": "templates/track/CarLevels", "root": "Levels",
         "rootComponent": {"class": "levelManager", "field": "Levels"},
         "origin": [0, 0, 0], "width": 10, "lead": 20, "startMarkers": False,
         "track": "materials/track/Asphalt", "pillar": "materials/track/Pillar",
         "finishTemplate": "templates/gameplay/Finish"}


def coins(n, at=2, h=1.0, sp=3.0):
    return {"coins": n, "at": at, "height": h, "spacing": sp}


def flat(length):
    return {"flat": length}


def ramp(length, angle):
    return {"ramp": length, "angle": angle}


def gap(length):
    return {"gap": length}


def prop(o, at=0, h=0):
    return {"object": o, "at": at, "height": h}


def solid(name, size, material, components=(), pos=(0, 0, 0), tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["position"] = list(pos)
    o["components"] = [{"class": "BoxCollider", "fields": {"size": size}},
                       {"class": "MeshFilter", "fields": {"mesh": "box", "size": size}},
                       {"class": "Renderer", "fields": {"material": material}}] + list(components)
    return o


def barrel(name, z, at):
    return prop({"name": name, "position": [0, 0.6, z], "components": [
        {"class": "BoxCollider", "fields": {"size": [1.1, 1.2, 1.1]}},
        {"class": "MeshFilter", "fields": {"mesh": "cylinder", "size": [1.1, 1.2, 1.1]}},
        {"class": "Renderer", "fields": {"material": "materials/gameplay/Cone"}}]}, at)


def bridge(name, length, width, z=0.0):
    """A narrow span over a gap, its middle `z` off the road's: the cursor jumps the gap, the span
    fills it."""
    return [gap(length), prop(solid(name, [length + 0.4, 0.6, width], "materials/gameplay/Bridge",
                                    pos=(0, -0.3, z), tag="Ground"), -length / 2)]


def gate(name, at, side, opening=4.0):
    """A wall across the road with an `opening` metres wide at the `side` (+1 or -1) edge: a car
    that keeps to the middle drives into it."""
    wall = 10 - opening
    return prop(solid(name, [0.8, 1.4, wall], "materials/gameplay/Hazard",
                      pos=(0, 0.7, -side * (5 - wall / 2))), at)


def kicker(span=6, down=6, angle=12):
    """A jump that asks for the tilt: climb, bend up into an `angle` degree kicker, fly the gap and land
    on a long down-slope of `down` degrees. The kicker throws the car nose up, some 18 degrees off
    the slope it lands on: flown as thrown it lands tail first and hard (two to four knocks), tilted
    nose down to the slope (TILT >) it lands clean. The road ends as high as it began."""
    rise = 80 * math.sin(math.radians(5)) + 1.4 + 4 * math.sin(math.radians(angle))
    return [ramp(80, 5), {"curve": 10, "from": 5, "to": angle, "steps": 5}, ramp(4, angle), gap(span),
            ramp(round(rise / math.sin(math.radians(down)), 2), -down), {"curve": 10, "from": -down, "to": 0, "steps": 5}]


def slider(name, at, speed, reach, width=1.8):
    """A block sliding across the road's middle, `reach` metres either way."""
    return prop(solid(name, [1.2, 1.2, width], "materials/gameplay/Hazard",
                      [{"class": "SinMovement", "fields": {"speed": speed, "magnitude": reach}}], pos=(0, 0.6, 0)), at)


def sweeper(name, at, speed):
    """A block sliding from one edge of the road to the other: no lane is always clear, so a car
    passes on the side the block is leaving."""
    return prop(solid(name, [1.2, 1.2, 2.4], "materials/gameplay/Hazard",
                      [{"class": "SinMovement", "fields": {"speed": speed, "magnitude": 3.8}}], pos=(0, 0.6, 0)), at)


def spinner(name, at, speed, length=4.2):
    """A bar turning flat over the road's middle."""
    return prop(solid(name, [0.5, 0.9, length], "materials/gameplay/Hazard",
                      [{"class": "Rotate", "fields": {"speed": speed}}], pos=(0, 0.6, 0)), at)


def pendulum(name, at, angle, speed):
    """A weight on an arm hung from a gantry, swinging along the road."""
    return prop({"name": name, "position": [0, 9, 0], "components": [
        {"class": "Pendulum", "fields": {"angle": angle, "speed": speed}}], "children": [
        {"name": name + " Arm", "position": [0, -4, 0], "components": [
            {"class": "MeshFilter", "fields": {"mesh": "box", "size": [0.2, 8, 0.2]}},
            {"class": "Renderer", "fields": {"material": "materials/track/Pillar"}}]},
        solid(name + " Weight", [1.6, 1.6, 3], "materials/gameplay/Hazard", pos=(0, -7.6, 0))]}, at)


# Props that react to contact, at the road's edges (z = +-3.8) of the first straight of a long
# course: a driver who keeps to the middle passes them, one who swings wide meets them.
EDGE = 3.8


def crate_stack(name, at, z):
    """Crates standing still until something knocks them; then each one falls and tumbles."""
    crates = [{"name": "%s Crate %d" % (name, k), "position": list(p), "components": [
        {"class": "BoxCollider", "fields": {"size": [1.2, 1.2, 1.2]}},
        {"class": "MeshFilter", "fields": {"mesh": "box", "size": [1.2, 1.2, 1.2]}},
        {"class": "Renderer", "fields": {"material": "materials/gameplay/Bark"}},
        {"class": "OnCollisionAddRB"}]} for k, p in enumerate([(0, 0.6, 0), (0, 0.6, 1.25), (0, 1.8, 0.6)])]
    return prop({"name": name, "position": [0, 0, z], "children": crates}, at)


def push_crate(name, at, z):
    """A heavy crate a car shoves down the road: the knock gives it a push of its own forward."""
    return prop(solid(name, [1.4, 1.4, 1.4], "materials/gameplay/Yellow Paint", [
        {"class": "RigidBody", "fields": {"mass": 60}},
        {"class": "TakeForce", "fields": {"Thrust": 24000}},
        {"class": "AfterCollisionDestroy"}], pos=(0, 0.7, z)) | {"rotation": [0, 90, 0]}, at)


def wrecked_car(name, at, z):
    """An abandoned car that bursts into loose panels and a wheel when hit."""
    return prop({"name": name, "position": [0, 0.75, z], "components": [
        {"class": "BoxCollider", "fields": {"size": [3.6, 1.5, 1.8]}},
        {"class": "MeshFilter", "fields": {"mesh": "box", "size": [3.6, 1.0, 1.8]}},
        {"class": "Renderer", "fields": {"material": "materials/gameplay/Red Paint"}},
        {"class": "OnCollisionDestroyCar", "fields": {"InstanstiatingPoint": [
            "templates/props/Wreck Roof", "templates/props/Wreck Door", "templates/props/Wreck Bonnet",
            "templates/props/Wreck Wheel"]}}], "children": [
        {"name": name + " Cabin", "position": [-0.3, 0.75, 0], "components": [
            {"class": "MeshFilter", "fields": {"mesh": "box", "size": [1.8, 0.6, 1.6]}},
            {"class": "Renderer", "fields": {"material": "materials/gameplay/Black Paint"}}]}]}, at)


def fuel_barrel(name, at, z):
    """A barrel bolted down that catches fire when a car knocks it. It has no body of its own: any
    collision lights it, and a body would collide with the road under it at once."""
    fire = {"name": name + " Fire", "id": ident(name) + "Fire", "active": False, "position": [0, 0.8, 0],
            "components": [{"class": "ParticleSystem", "fields": {
                "startLifetime": 0.9, "startSpeed": 2, "startSize": 0.5, "startColor": [1, 0.45, 0.1, 1],
                "maxParticles": 60, "emissionRate": 50, "gravityModifier": -0.3}}]}
    return prop(solid(name, [1.0, 1.3, 1.0], "materials/gameplay/Hazard", [
        {"class": "OnCollisionActiveObject", "fields": {"Fire": ident(name) + "Fire"}}], pos=(0, 0.65, z)) |
        {"children": [fire]}, at)


def puddle(name, at):
    """Water across the road: every car that drives in throws a splash off both sides."""
    return prop({"name": name, "tag": "ParticalCol", "position": [0, 0.5, 0], "components": [
        {"class": "BoxCollider", "fields": {"size": [4, 1.0, 10], "isTrigger": True}},
        {"class": "OntriggerParticals", "fields": {"ParticalsForTrigger": "templates/props/Splash",
                                                   "Tyre01": ident(name) + "L", "Tyre02": ident(name) + "R"}}],
                 "children": [
        {"name": name + " Water", "position": [0, -0.49, 0], "components": [
            {"class": "MeshFilter", "fields": {"mesh": "box", "size": [4, 0.02, 10]}},
            {"class": "Renderer", "fields": {"material": "materials/gameplay/Blue Paint"}}]},
        {"name": name + " Left", "id": ident(name) + "L", "position": [0, -0.3, 4.5], "rotation": [-60, 0, 0]},
        {"name": name + " Right", "id": ident(name) + "R", "position": [0, -0.3, -4.5], "rotation": [60, 0, 0]}]},
        at)


def sinking_deck(name, at, side):
    """A loose deck plank along the road's edge, on the `side` (+1 or -1) of it: a front wheel
    resting on it starts it sinking and tipping away from the road."""
    z = side * (5 + 1.1)
    plank = {"name": name + " Plank", "tag": "StartAni", "position": [0, -0.13, 0], "components": [
        {"class": "BoxCollider", "fields": {"size": [12, 0.3, 2.2]}},
        {"class": "MeshFilter", "fields": {"mesh": "box", "size": [12, 0.3, 2.2]}},
        {"class": "Renderer", "fields": {"material": "materials/gameplay/Bridge"}},
        {"class": "Animator", "fields": {"startsEnabled": False, "keys": [
            {"time": 0, "position": [0, -0.13, 0], "rotation": [0, 0, 0]},
            {"time": 2.5, "position": [0, -0.9, 0], "rotation": [side * 10, 0, 0]}]}}]}
    return prop({"name": name, "position": [0, 0, z], "children": [plank]}, at)


def steam_vent(name, at, z):
    """A vent beside the road that puffs steam every few seconds."""
    return prop({"name": name, "position": [0, 0.1, z], "rotation": [-90, 0, 0], "components": [
        {"class": "ParticleSystem", "fields": {"playOnAwake": False, "looping": False, "duration": 0.6,
                                               "startLifetime": 1.5, "startSpeed": 3, "startSize": 0.8,
                                               "startColor": [0.9, 0.9, 0.95, 0.6], "maxParticles": 60,
                                               "emissionRate": 60, "shape": "Cone", "shapeAngle": 15}},
        {"class": "TriggerParticlesTimer", "fields": {"delay": 2.0, "interval": 4.0}}]}, at)


def ident(name):
    return name.lower().replace(" ", "")


# The first straight of a long course, by level index: what stands at its edges.
ROADSIDE = {
    12: lambda: [crate_stack("Crates 12", 25, EDGE), push_crate("Push Crate 12", 45, -EDGE)],
    13: lambda: [wrecked_car("Wreck 13", 30, EDGE + 0.2), fuel_barrel("Fuel Barrel 13", 50, -EDGE)],
    14: lambda: [puddle("Puddle 14", 40), steam_vent("Vent 14", 20, 6.5), steam_vent("Vent 14b", 55, -6.5)],
    15: lambda: [sinking_deck("Deck 15", 35, 1), sinking_deck("Deck 15b", 35, -1)],
    16: lambda: [crate_stack("Crates 16", 30, -EDGE), fuel_barrel("Fuel Barrel 16", 50, EDGE)],
    17: lambda: [wrecked_car("Wreck 17", 35, -EDGE - 0.2), puddle("Puddle 17", 55)],
    18: lambda: [push_crate("Push Crate 18", 30, EDGE), sinking_deck("Deck 18", 40, -1)],
}


def jump(up=12, angle=6, span=8):
    """Climb, kick, fly the gap, land on a long down-slope that takes any speed: the road ends as
    high as it began."""
    rise = 80 * math.sin(math.radians(5)) + up * math.sin(math.radians(angle))
    landing = rise / math.sin(math.radians(5))
    return [ramp(80, 5), ramp(up, angle), gap(span), ramp(round(landing, 2), -5)]


# Long boxes make the wheels' ray casts imprecise far from their centre, so no piece is over 40 m.
def split(seg):
    out = []
    for x in seg:
        key = "flat" if "flat" in x else ("ramp" if "ramp" in x else None)
        if key and x[key] > 40:
            n = int(math.ceil(x[key] / 40.0))
            out += [dict(x, **{key: round(x[key] / n, 3)}) for _ in range(n)]
        else:
            out.append(x)
    return out


def long_course(k, sections):
    """A long course of `sections` rounds of four obstacles drawn for level index k."""
    rnd = random.Random(k)
    hard = (k - 12) / 8.0
    seg = ROADSIDE.get(k, lambda: [])() + [flat(70), coins(6, 10, sp=6)]
    for r in range(sections):
        kinds = ["jump", "bridge", "slider", "spinner", "pendulum", "hill"]
        rnd.shuffle(kinds)
        for kind in kinds[:4]:
            name = "%s %d-%d" % (kind.title(), k, r)
            if kind == "jump":
                seg += kicker(6 + rnd.randint(0, 2), 6) if hard >= 0.5 else jump(12, 6 + 2 * hard, 6 + rnd.randint(0, 6))
            elif kind == "bridge":
                seg += bridge(name, 30 + rnd.randint(0, 20), round(5.0 - 1.2 * hard, 2))
            elif kind == "slider":
                speed = round(1.0 + 0.6 * hard + 0.1 * rnd.random(), 2)
                # From the middle of the long courses on, the block sweeps the whole road.
                seg += [sweeper(name.replace("Slider", "Sweeper"), 25, round(speed * 0.7, 2)) if hard >= 0.5
                        else slider(name, 25, speed, 1.2), flat(50)]
            elif kind == "spinner":
                seg += [spinner(name, 25, 35 + rnd.randint(0, 25)), flat(50)]
            elif kind == "pendulum":
                seg += [pendulum(name, 25, 35, round(1.2 + 0.5 * hard, 2)), flat(50)]
            else:
                a = 4 + rnd.randint(0, 3)
                seg += [ramp(40, a), flat(20), ramp(40, -a)]
            seg += [flat(40 + rnd.randint(0, 30)), coins(3 + rnd.randint(0, 2), 5, sp=6, h=1.0)]
    seg += [flat(100)]
    return seg


def levels():
    L = []
    # 0-1: 30 s, the lessons: the throttle on a straight road, then a small jump to try the tilt on
    L.append([coins(6, 20, sp=6), flat(180)])
    L.append([flat(60), coins(5, 5, sp=5), flat(20), ramp(20, 4), ramp(6, 7), gap(5), ramp(round(
        (20 * math.sin(math.radians(4)) + 6 * math.sin(math.radians(7))) / math.sin(math.radians(4)), 2), -4),
        coins(5, 5, sp=6), flat(80)])
    # 2: 30 s, from here on the throttle alone fails: two gates open on opposite sides
    L.append([flat(70), gate("Gate 3a", 50, 1), coins(6, 0, sp=8), flat(100), gate("Gate 3b", 60, -1), flat(80),
              ramp(20, 5), flat(20), ramp(20, -5), flat(60)])
    # 3: 40 s, two steep kickers that ask for the tilt, between gates
    L.append([flat(70), gate("Gate 4a", 35, -1), coins(4, 10, sp=5), flat(40)] + kicker(angle=14) + [flat(40)] +
             kicker(8, 7, 14) +
             [flat(40), gate("Gate 4b", 20, 1), coins(5, 5, h=1.0, sp=6), flat(120)])
    # 4: 50 s, a narrow bridge along one edge of the road
    L.append([flat(60), coins(5, 5, sp=6), flat(40)] + bridge("Narrow Bridge", 40, 4.5, 2.5) +
             [flat(60), gate("Gate 5", 40, -1), coins(6, 5, sp=6), flat(100)])
    # 5-7: 90 s, moving obstacles and two steep kickers each
    L.append([flat(80), slider("Slider A", 20, 1.2, 1.2), slider("Slider B", 60, 1.5, 1.2), coins(8, 10, sp=8), flat(100)] +
             kicker(angle=14) + [flat(40)] + kicker(8, 7, 14) + [flat(150), coins(6, 20, sp=8), flat(120)])
    L.append([flat(60)] + kicker(angle=14) + [flat(40)] + kicker(8, 7, 14) + [flat(60), spinner("Spinner A", 30, 40), coins(6, 5, sp=8), flat(80)] +
             bridge("Long Bridge", 50, 5) + [flat(200), coins(8, 10, sp=8), flat(100)])
    L.append([flat(80), ramp(40, 6), flat(60), ramp(40, -6), slider("Slider C", 40, 1.0, 1.2), flat(120)] +
             kicker(angle=14) + [flat(40)] + kicker(8, 7, 14) + [flat(120), coins(10, 10, sp=8), spinner("Spinner B", 90, 50), flat(180)])
    # 8-9: 100 s
    L.append([flat(60)] + kicker(angle=14) + [flat(60)] + bridge("Bridge 8", 40, 4.5, -2.5) + [flat(80), pendulum("Pendulum A", 40, 40, 1.4), coins(8, 5, sp=8), flat(160)] +
             kicker(8, 7, 14) + [flat(250)])
    L.append([flat(60), sweeper("Sweeper D", 30, 0.9), flat(100),
             sweeper("Sweeper E", 40, 1.3), flat(100), sweeper("Sweeper G", 40, 0.7), flat(90)] + kicker(angle=14) + [flat(40)] + kicker(8, 7, 14) +
             [flat(80), spinner("Spinner C", 40, 45), coins(10, 5, sp=8), flat(120)] + bridge("Bridge 9", 60, 5) + [flat(280)])
    # 10-11: 110 s
    L.append([flat(60)] + kicker(angle=14) + [flat(40)] + kicker(8, 7, 14) + [flat(80), pendulum("Pendulum B", 40, 35, 1.6), flat(80)] +
             bridge("Bridge 10", 50, 4.2) + [flat(100), coins(12, 5, sp=8), sweeper("Sweeper F", 60, 1.0), flat(300)])
    L.append([flat(80), ramp(50, 7), flat(40), ramp(50, -7), flat(60)] + bridge("Bridge 11a", 40, 4.5) + [flat(60)] +
             kicker(angle=14) + [flat(40)] + kicker(8, 7, 14) + [flat(100), spinner("Spinner D", 50, 50), coins(12, 5, sp=8), flat(140)] +
             bridge("Bridge 11b", 50, 4.0) + [flat(260)])
    # 12-20: longer courses, harder as they go: narrower bridges, faster obstacles, steeper kickers
    L += [long_course(k, 3) for k in range(12, 16)]
    L += [long_course(k, 4 + (k - 16) // 2) for k in range(16, 21)]
    assert len(L) == 21
    return [split(seg) for seg in L]


def text():
    return json_layout.text({"style": STYLE,
                             "levels": [{"name": "Level %d" % (i + 1), "segments": s} for i, s in enumerate(levels())]})


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    path = os.path.join(args[0] if args else "assets", "levels", "GamePlay.json")
    if check:
        if not os.path.exists(path) or open(path).read() != text():
            print("out of date (run python3 tools/gameplay_levels.py): " + path)
            return 1
        return 0
    open(path, "w").write(text())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
