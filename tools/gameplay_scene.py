#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay.json, the car and truck level scene: the garage's five vehicles
(one activated by VehicalManager), the countdowns, the panels, the touch controls and the two
environments with their obstacle sets. The levels themselves come from assets/levels/GamePlay.json
through the track tool (templates/track/CarLevels), placed here with its environment fields set.

    python3 tools/gameplay_scene.py [--check] [assets-folder]

--check only compares: it exits 1 when the scene differs from what this tool writes.
Everything is laid out by rule, so the output is the same on every run.
"""
import os
import sys

import json_layout

SCENE = "scenes/GamePlay.json"
START = [0, 0.45, 0]      # where every level's track begins; the tracks run along +x
FACING_X = [0, 90, 0]     # the vehicle templates face +z

# The garage's list, in its order: VehicleNumber i activates entry i.
VEHICLES = [
    ("Red Racer", "Car", "Red Paint", {}),
    ("Blue Hauler", "Truck", "Blue Paint", {}),
    ("Green Sprint", "Car", "Green Paint", {"engineForce": 3200, "topSpeed": 150, "frictionSlip": 1.7}),
    ("Yellow Monster", "Truck", "Yellow Paint", {"engineForce": 3800, "topSpeed": 110}),
    ("Black Phantom", "Car", "Black Paint", {"engineForce": 3700, "topSpeed": 170, "frictionSlip": 1.8}),
]
# The parts that take body damage: a shell 10 cm outside the template's own colliders (a part
# overlapping them would count the vehicle itself as a hit) and clear of the road. The parts do not
# meet, so one knock is one hit: the front and back span the width, the sides stop short of them and
# the roof covers the cabin only.
def shell(half_width, low, high, front, back, roof, cabin):
    mid, tall, side = (low + high) / 2, high - low, front - back - 1.0
    return [("Front", [0, mid, front + 0.3], [2 * half_width, tall, 0.4]),
            ("Back", [0, mid, back - 0.3], [2 * half_width, tall, 0.4]),
            ("Left Side", [-(half_width + 0.2), mid, (front + back) / 2], [0.2, tall, side]),
            ("Right Side", [half_width + 0.2, mid, (front + back) / 2], [0.2, tall, side]),
            ("Roof", [0, roof + 0.25, cabin[0]], [2 * half_width - 0.4, 0.3, cabin[1]])]
BODY_ZONE = {"Car": shell(0.9, 0.4, 1.3, 2.05, -2.05, 1.37, (-0.2, 2.0)),
             "Truck": shell(1.1, 0.8, 1.7, 2.8, -2.8, 2.65, (1.7, 1.8))}
# Where the fire shows on each vehicle kind.
FIRE_AT = {"Car": [0, 1.0, 1.5], "Truck": [0, 1.8, 2.4]}

WHITE = [1, 1, 1, 1]
GOLD = [1, 0.85, 0.2, 1]


def rect(anchor_min, anchor_max, offset_min, offset_max):
    return {"class": "ScreenRect", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max,
                                              "offsetMin": offset_min, "offsetMax": offset_max}}


def label(name, text, size, where, color=WHITE, align="MiddleCenter", ident=None):
    o = {"name": name, "components": [where, {"class": "Text", "fields": {
        "text": text, "fontSize": size, "color": color, "alignment": align}}]}
    if ident:
        o["id"] = ident
    return o


SKIN = "textures/ui/Skin/"  # the UI's sheet of skin frames and icons (tools/make_ui_skin.py)
TITLE_FONT = "fonts/LeagueSpartan-Bold"


def icon(name, sprite, where, color=WHITE):
    return {"name": name, "components": [where, {"class": "Image", "fields": {"sprite": SKIN + sprite, "color": color}}]}


def panel(name, where, color, children, ident=None, active=True, skin=False):
    """A flat backdrop, or with `skin` a rounded box with a shadow."""
    face = {"class": "Image", "fields": {"color": color, "sprite": SKIN + "Panel"}} if skin else \
        {"class": "Panel", "fields": {"color": color}}
    o = {"name": name, "components": [where, face], "children": children}
    if ident:
        o["id"] = ident
    if not active:
        o["active"] = False
    return o


def button(name, caption, where, color, press, extra_calls=(), icon_=None, skin="Button"):
    """A rounded button sending its name to the panel controller, its caption drawn on it; with
    `icon_`, the icon left of the caption, or alone in the middle of a button without one."""
    children = [label(name + " Caption", caption, 34, rect([0, 0], [1, 1], [0, 0], [0, 0]))]
    if icon_ and not caption:
        children.insert(0, icon(name + " Icon", icon_, rect([0.5, 0.5], [0.5, 0.5], [-26, -26], [26, 26])))
    elif icon_:
        children = [icon(name + " Icon", icon_, rect([0, 0.5], [0, 0.5], [16, -20], [56, 20])),
                    label(name + " Caption", caption, 34, rect([0, 0], [1, 1], [48, 0], [0, 0]))]
    return {"name": name, "components": [where, {"class": "Image", "fields": {"color": color, "sprite": SKIN + skin}},
                                         {"class": "Button", "fields": {"onClick": [
                                             {"target": "panels", "class": "UIManager", "method": "ButtonController",
                                              "arg": press}] + list(extra_calls)}}],
            "children": children}


# The icon beside a dialog button's caption, by what it asks the panel controller to do.
BUTTON_ICONS = {"Resume": "Play", "Restart": "Restart", "Home": "Home", "HomeCom": "Home", "Next": "Next"}


def dialog(name, ident, heading, line, buttons, heading_color, components=(), summary=False):
    """A panel over the whole screen (it takes every touch) with a centred card."""
    width = 260 * len(buttons) + 20 * (len(buttons) - 1)
    row = []
    for i, (bname, caption, color, press, *calls) in enumerate(buttons):
        left = -width / 2 + i * 280
        row.append(button(bname, caption, rect([0.5, 0], [0.5, 0], [left, 40], [left + 260, 140]), color, press,
                          calls, icon_=BUTTON_ICONS.get(press)))
    heading_label = label(name + " Heading", heading, 58, rect([0, 1], [1, 1], [20, -120], [-20, -30]), heading_color)
    heading_label["components"][1]["fields"]["font"] = TITLE_FONT
    card = panel(name + " Card", rect([0.5, 0.5], [0.5, 0.5], [-(width / 2 + 50), -200], [width / 2 + 50, 200]),
                 [0.1, 0.15, 0.3, 0.95], [heading_label]
                 + (summary_labels(name) if summary else [
                     label(name + " Line", line, 28, rect([0, 1], [1, 1], [30, -210], [-30, -130]),
                           [0.85, 0.9, 1, 1])]) + row, skin=True)
    o = panel(name, rect([0, 0], [1, 1], [0, 0], [0, 0]), [0, 0, 0, 0.55], [card], ident, active=False)
    o["components"] += list(components)
    return o


def summary_labels(name):
    """The coins won and the time taken, side by side (CompletionSummary fills the values)."""
    out = []
    for i, (part, caption, ident) in enumerate((("Coins", "COINS WON", "completeCoins"),
                                                ("Time", "TIME", "completeTime"))):
        lo, hi = (0, 0.5) if i == 0 else (0.5, 1)
        out.append(label("%s %s Caption" % (name, part), caption, 22, rect([lo, 1], [hi, 1], [20, -160], [-20, -130]),
                         GOLD))
        out.append(label("%s %s Label" % (name, part), "0", 40, rect([lo, 1], [hi, 1], [20, -212], [-20, -162]),
                         ident=ident))
    return out


def hud():
    """The in-play panel: health, the level countdown, coins and pause."""
    health = panel("Health Back", rect([0, 1], [0, 1], [30, -80], [350, -40]), [0, 0, 0, 0.55], [
        {"name": "Health Bar", "id": "healthBar", "components": [
            rect([0, 0], [1, 1], [4, 4], [-4, -4]),
            {"class": "Image", "fields": {"color": [0.2, 0.85, 0.3, 1], "fillMethod": "Horizontal", "fillAmount": 1,
                                          "sprite": SKIN + "Pill"}}]}])
    health["components"][1] = {"class": "Image", "fields": {"color": [0, 0, 0, 0.55], "sprite": SKIN + "Pill"}}
    return {"name": "GamePlayPanel", "id": "play1", "children": [
        label("Health Caption", "HEALTH", 24, rect([0, 1], [0, 1], [30, -118], [350, -84]), align="MiddleLeft"),
        health,
        panel("Timer Back", rect([0.5, 1], [0.5, 1], [-116, -116], [116, -14]), [0, 0, 0, 0.55], [
            label("Timer Caption", "TIME", 22, rect([0, 1], [1, 1], [0, -30], [0, -4])),
            label("Timer Label", "--", 52, rect([0, 0], [1, 1], [0, 0], [0, -24]), ident="timerLabel")], skin=True),
        panel("Coin Back", rect([1, 1], [1, 1], [-406, -116], [-144, -14]), [0, 0, 0, 0.55], [
            icon("Coin Icon", "Coin", rect([0, 0.5], [0, 0.5], [18, -26], [70, 26]), GOLD),
            label("Coin Caption", "COINS", 22, rect([0, 1], [1, 1], [60, -30], [0, -4]), GOLD),
            label("Coin Label", "0", 48, rect([0, 0], [1, 1], [60, 0], [0, -24]), GOLD, ident="coinLabel")], skin=True),
        button("Pause Button", "", rect([1, 1], [1, 1], [-130, -130], [-30, -30]), [0.2, 0.3, 0.55, 0.9], "Pause",
               icon_="Pause", skin="Round"),
        tilt_button("Tilt Left", "TILT <", "Left", rect([0, 0], [0, 0], [30, 230], [210, 320])),
        tilt_button("Tilt Right", "TILT >", "Right", rect([0, 0], [0, 0], [230, 230], [410, 320])),
        panel("Hint Box", rect([0.5, 1], [0.5, 1], [-476, -212], [476, -128]), [0, 0, 0, 0.55],
              [label("Hint Label", "", 32, rect([0, 0], [1, 1], [0, 0], [0, 0]), ident="hintLabel")],
              "hint", active=False, skin=True),
    ]}


# What the first two car levels teach, shown the first time each is started.
FIRST_RIDE_HINTS = ["Hold GAS and steer with < and > to stay on the road",
                    "Over a jump, hold TILT < or TILT > to land on all four wheels"]


def tilt_button(name, caption, side, where):
    """Held in the air, it tips the vehicle's nose down (Right) or up (Left) for a clean landing."""
    def calls(method):
        return [{"target": "vehicle%d" % i, "class": "CarController", "method": method, "arg": side}
                for i in range(len(VEHICLES))]
    return {"name": name, "components": [where, {"class": "Image", "fields": {"color": [0.3, 0.25, 0.5, 0.6],
                                                                               "sprite": SKIN + "Button"}},
                                         {"class": "Button", "fields": {"onDown": calls("ButtonLeftRightDown"),
                                                                        "onUp": calls("ButtonLeftRightUp")}}],
            "children": [label(name + " Caption", caption, 28, rect([0, 0], [1, 1], [0, 0], [0, 0]))]}


def touch_controls():
    """Steer on the left thumb, gas and brake on the right one; they feed the virtual axes."""
    def pad(name, caption, where, axis, value, color):
        return {"name": name, "components": [where, {"class": "Image", "fields": {"color": color,
                                                                                   "sprite": SKIN + "Button"}},
                                             {"class": "TouchAxisButton", "fields": {"axis": axis, "value": value}}],
                "children": [label(name + " Caption", caption, 40, rect([0, 0], [1, 1], [0, 0], [0, 0]))]}
    grey = [0.15, 0.2, 0.3, 0.6]
    return {"name": "TouchControlsCanvas", "id": "play2", "components": [{"class": "TouchControls"}], "children": [
        pad("left", "<", rect([0, 0], [0, 0], [30, 30], [210, 210]), "Horizontal", -1, grey),
        pad("right", ">", rect([0, 0], [0, 0], [230, 30], [410, 210]), "Horizontal", 1, grey),
        pad("brake", "BRAKE", rect([1, 0], [1, 0], [-410, 30], [-230, 190]), "Vertical", -1, [0.6, 0.15, 0.15, 0.6]),
        pad("throttle", "GAS", rect([1, 0], [1, 0], [-210, 30], [-30, 250]), "Vertical", 1, [0.15, 0.55, 0.2, 0.6]),
    ]}


def canvas():
    full = rect([0, 0], [1, 1], [0, 0], [0, 0])
    return {"name": "Canvas", "components": [{"class": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
            "children": [
        hud(),
        touch_controls(),
        {"name": "Start Countdown", "components": [{"class": "CountDown", "fields": dict(
            {"Car%d" % (i + 1): "vehicle%d" % i for i in range(len(VEHICLES))}, text="startLabel")}], "children": [
            label("Get Ready", "GET READY", 40, rect([0.5, 0.5], [0.5, 0.5], [-300, 90], [300, 150]), GOLD),
            label("Start Label", "4", 140, rect([0.5, 0.5], [0.5, 0.5], [-150, -100], [150, 90]), ident="startLabel")]},
        dialog("PausePanel", "pause", "Paused", "The clock stops while you rest.", [
            ("Resume Button", "Resume", [0.2, 0.65, 0.3, 1], "Resume"),
            ("Pause Restart Button", "Restart", [0.9, 0.5, 0.1, 1], "Restart"),
            ("Pause Home Button", "Garage", [0.3, 0.35, 0.55, 1], "Home")], WHITE),
        dialog("LevelFail", "fail", "Level failed", "Out of time, or the vehicle took too much damage.", [
            ("Retry Button", "Retry", [0.9, 0.5, 0.1, 1], "Restart"),
            ("Fail Home Button", "Garage", [0.3, 0.35, 0.55, 1], "Home")], [1, 0.45, 0.35, 1],
               [{"class": "Levelfail_ads"}]),
        dialog("LevelComplete", "complete", "Level complete!", "Your coins are added to your garage balance.", [
            ("Next Button", "Next", [0.2, 0.65, 0.3, 1], "Next",
             {"target": "panels", "class": "GamePlayAds", "method": "CallAdsOther"}),
            ("Replay Button", "Replay", [0.9, 0.5, 0.1, 1], "Restart"),
            ("Complete Home Button", "Garage", [0.3, 0.35, 0.55, 1], "HomeCom")], GOLD, summary=True),
        panel("Loading", full, [0.05, 0.07, 0.12, 0.97], [label("Loading Label", "Loading...", 56, full)],
              "loading", active=False),
    ]}


def vehicle(i, name, kind, paint, tuning):
    """A garage vehicle: the template, its paint and tuning, and the zone that takes body damage
    and collects coins. The templates carry no such zone and an instance takes no children, so the
    zone is a light body of its own without gravity, held to the vehicle by a fixed joint."""
    ident = "vehicle%d" % i
    paint_path = "materials/gameplay/" + paint
    overrides = [{"object": part, "class": "Renderer", "fields": {"material": paint_path}} for part in ("body", "cabin")]
    if tuning:
        overrides.append({"class": "CarPhysics", "fields": tuning})
    parts = [{"name": "%s %s" % (name, part), "position": center, "components": [
        {"class": "BoxCollider", "fields": {"size": size, "isTrigger": True}}]} for part, center, size in BODY_ZONE[kind]]
    # The front part alone picks up coins, so a coin counts once however many parts it brushes.
    parts[0]["tag"] = "CoinCollecter"
    parts[0]["components"].append({"class": "CoinAder"})
    return {"name": name, "active": False, "position": START, "children": [
        {"template": "templates/" + kind, "name": name + " " + kind, "id": ident, "rotation": FACING_X,
         "overrides": overrides},
        {"name": name + " Body Zone", "rotation": FACING_X, "components": [
            {"class": "RigidBody", "fields": {"mass": 5, "useGravity": False}},
            {"class": "FixedJoint", "fields": {"connectedBody": ident}},
            {"class": "BodyTriggerFail", "fields": {"Health": "healthBar", "LevelFailCall": "fail",
                                                    "BlastAudio": "blast", "FireOn": "fire%d" % i,
                                                    "Loading_fail": "loading"}}], "children": parts + [
            {"name": name + " Camera Target", "tag": "Body", "position": [0, 1.2, 0]},
            {"name": name + " Fire", "id": "fire%d" % i, "active": False, "position": FIRE_AT[kind], "components": [
                {"class": "ParticleSystem", "fields": {"startLifetime": 0.8, "startSpeed": 2.5, "startSize": 0.5,
                                                       "startColor": [1, 0.45, 0.1, 1], "maxParticles": 80,
                                                       "emissionRate": 60, "gravityModifier": -0.3}}]}]},
    ]}


def box(name, position, size, material, collider=False, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["position"] = position
    o["components"] = ([{"class": "BoxCollider", "fields": {"size": size}}] if collider else []) + [
        {"class": "MeshFilter", "fields": {"mesh": "box", "size": size}},
        {"class": "Renderer", "fields": {"material": material}}]
    return o


def shape(name, mesh, position, size, material):
    return {"name": name, "position": position, "components": [
        {"class": "MeshFilter", "fields": {"mesh": mesh, "size": size}},
        {"class": "Renderer", "fields": {"material": material}}]}


def model(name, node, position, scale, material, rotation=None):
    """A node of the props model (its foot or middle at its origin, as made), scaled."""
    o = {"name": name, "position": position}
    if rotation:
        o["rotation"] = rotation
    o["scale"] = scale
    o["components"] = [{"class": "MeshFilter", "fields": {"model": "models/props", "modelNode": node}},
                       {"class": "Renderer", "fields": {"material": material}}]
    return o


def scenery():
    """Ground far below the raised roads, so a car that leaves the road is out of the level, and
    hills and trees along both sides of the course."""
    objects = [box("Ground", [400, -6.5, 0], [1400, 1, 400], "materials/environment/Terrain", True, "Ground"),
               # Its top a few centimetres under the road's, so the two never draw into each other.
               box("Start Pad", [-6, -0.35, 0], [14, 0.6, 14], "materials/environment/Track", True, "Ground")]
    trees = []
    for k in range(40):
        x = -20 + k * 30
        for side, z in (("L", 22 + (k * 7) % 13), ("R", -22 - (k * 11) % 13)):
            # The props model's tree (5 m, its foot at its origin), grown to 7 m on the ground.
            trees.append({"name": "Tree %d%s" % (k, side), "position": [x, -6, z], "scale": [1.4, 1.4, 1.4],
                          "components": [
                              {"class": "MeshFilter", "fields": {"model": "models/props", "modelNode": "Tree"}},
                              {"class": "Renderer", "fields": {"material": "materials/gameplay/Leaves"}}]})
    hills = [shape("Hill %d" % k, "sphere", [k * 110 - 40, -12, (1 if k % 2 else -1) * (70 + (k * 17) % 40)],
                   [90, 40, 70], "materials/environment/Terrain") for k in range(12)]
    objects.append({"name": "Scenery", "children": hills + trees})
    return objects


def environment_two():
    """Desert rock columns that stand in the second environment only."""
    rocks = [model("Rock %d" % k, "Rock", [k * 45 + 10, -2, (1 if k % 2 else -1) * (30 + (k * 13) % 25)],
                   [7, 17, 7], "materials/gameplay/Sandstone", [0, (k * 47) % 360, 0]) for k in range(24)]
    return {"name": "Environment Two", "id": "envTwo", "active": False, "children": rocks}


def obstacle_set(name, ident, material, offset):
    """Roadside barrels and cones in the environment's colours; off the road, for the eye."""
    pieces = []
    for k in range(30):
        x = offset + k * 35
        for side in (1, -1):
            pieces.append(shape("%s Barrel %d%s" % (name, k, "L" if side > 0 else "R"), "cylinder",
                                [x, -5.0, side * (12 + (k * 5) % 6)], [1.2, 2, 1.2], material))
            pieces.append(model("%s Cone %d%s" % (name, k, "L" if side > 0 else "R"), "Cone",
                                [x + 8, -6, side * 10], [1.7, 1.7, 1.7], "materials/gameplay/Cone"))
    return {"name": name, "id": ident, "active": False, "children": pieces}


def start_show():
    """The start's cut scene, switched on by the panels: the start lights come on over the grid,
    and a second later a camera sweeps past them and hands over to the chase camera."""
    lights = [box("Start Light %d" % k, [0, 5.6, -3 + 2 * k], [0.5, 0.5, 0.5], "materials/gameplay/Hazard")
              for k in range(4)]
    gantry = {"name": "Start Gantry", "id": "startGantry", "active": False, "position": [6, 0, 0], "children": [
        box("Start Gantry Beam", [0, 6.2, 0], [0.6, 0.6, 11], "materials/track/Post"),
        box("Start Gantry Left", [0, 3.1, -5.5], [0.5, 6.2, 0.5], "materials/track/Post"),
        box("Start Gantry Right", [0, 3.1, 5.5], [0.5, 6.2, 0.5], "materials/track/Post")] + lights}
    sweep = [{"time": 0, "position": [14, 3, -12], "rotation": [8, -60, 0]},
             {"time": 2.5, "position": [-4, 5, -10], "rotation": [15, 40, 0]}]
    camera = {"name": "Start Camera", "id": "startCamera", "tag": "MainCamera", "active": False, "components": [
        {"class": "Camera", "fields": {"fieldOfView": 55, "depth": 2}},
        {"class": "Animator", "fields": {"keys": sweep, "events": [{"time": 2.5, "method": "Deactivate"}]}}]}
    return {"name": "Start Show", "id": "startShow", "active": False, "components": [
        {"class": "CutScene", "fields": {"dumy": "startGantry", "cam": "startCamera"}}], "children": [gantry, camera]}


def scene():
    return {"skybox": "materials/sky/Sky 1", "objects": [
        {"name": "Level Setup", "components": [
            {"class": "ChnageSkyBoc", "fields": {"One": "materials/sky/Sky 1", "Two": "materials/sky/Sky 2"}},
            {"class": "Material_Texture_Change", "fields": {
                "m": "materials/environment/Track", "mm": "materials/environment/Terrain",
                "t": ["textures/environment/Ground One", "textures/environment/Ground Two"]}},
            {"class": "SetOffAllAudio"}]},
        {"template": "templates/track/CarLevels", "name": "Levels", "overrides": [
            {"class": "levelManager", "fields": {"Env02": "envTwo", "EnvOneHurdel": "hurdlesOne",
                                                 "EnvTwoHurdel": "hurdlesTwo"}}]},
        start_show(),
        # The camera rides 13 m behind and 4 m up; above 30 km/h it backs off towards 20 and 11 (an
        # animation event asks four times a second), and its view widens as it climbs above the
        # start's height and narrows below it.
        {"name": "Main Camera", "id": "mainCamera", "tag": "MainCamera", "position": [-10, 4, 0],
         "rotation": [15, 90, 0], "components": [
            {"class": "Camera", "fields": {"fieldOfView": 60}},
            {"class": "SmoothFollow", "fields": {"distance": 13, "height": 4, "thisangle": 0,
                                                 "Cars": ["vehicle%d" % i for i in range(len(VEHICLES))]}},
            {"class": "Animator", "fields": {"loop": True, "events": [
                {"time": 0.25, "method": "FunctionIncreseHightDistance"}]}},
            {"class": "IncreaseFieldView", "fields": {"Target": ["mainCamera", "cameraLevel"], "MinZoom": 60}}]},
        {"name": "Camera Level", "id": "cameraLevel", "position": [0, START[1] + 1.2 + 4, -30]},
        {"name": "Vehicles", "components": [{"class": "VehicalManager", "fields": {
            "vehicals": ["garage%d" % i for i in range(len(VEHICLES))]}}, {"class": "CarGameController"}],
         "children": [dict(vehicle(i, *v), id="garage%d" % i) for i, v in enumerate(VEHICLES)]},
        {"name": "Level Timer", "components": [{"class": "TimerScript", "fields": {"text": "timerLabel"}}]},
        {"name": "Ten Seconds", "tag": "TensecAudio", "components": [
            {"class": "AudioSource", "fields": {"clip": "sounds/ten_seconds", "playOnAwake": False}}]},
        {"name": "Blast", "id": "blast", "active": False, "components": [
            {"class": "AudioSource", "fields": {"clip": "sounds/crash_metal"}}]},
        {"name": "Completion", "components": [{"class": "LevelComCall", "fields": {
            "LevelCom": "complete", "Loading_comp": "loading"}}]},
        {"name": "Panels", "id": "panels", "components": [{"class": "UIManager", "fields": {
            "cointext": "coinLabel", "StartAnimation": "startShow", "FailPnl": "fail", "Compnl": "complete",
            "pausePnl": "pause", "GamePlay01": "play1", "GamePlay02": "play2", "Loading": "loading"}},
            {"class": "GamePlayAds"}]},
        canvas(),
        {"name": "Track Bounds", "components": [{"class": "TrackBounds"}]},  # a car off the world fails
        {"name": "Drive Summary", "components": [{"class": "CompletionSummary", "fields": {
            "coins": "completeCoins", "time": "completeTime", "panel": "complete"}}]},
        {"name": "First Ride Hint", "components": [{"class": "FirstRideHint", "fields": {
            "mode": "Env01", "lines": FIRST_RIDE_HINTS, "box": "hint", "label": "hintLabel", "controls": "play2",
            "seconds": 9}}]},  # the start's countdown takes four of them
    ] + scenery() + [environment_two(),
                     obstacle_set("Obstacles One", "hurdlesOne", "materials/gameplay/Red Paint", 5),
                     obstacle_set("Obstacles Two", "hurdlesTwo", "materials/gameplay/Sandstone", 20)]}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    assets = args[0] if args else "assets"
    path = os.path.join(assets, SCENE)
    text = json_layout.text(scene())
    if check:
        if not os.path.exists(path) or open(path).read() != text:
            print("out of date (run python3 tools/gameplay_scene.py): " + path)
            return 1
        return 0
    open(path, "w").write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
