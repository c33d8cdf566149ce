#!/usr/bin/env python3
"""Writes the garage and coin-store scenes from the tables below, so that the vehicle lists, the
courses and the screen layouts are reviewed as data and stay in step with each other:

    assets/scenes/Vehical SelectionExport.json   the garage: five vehicles on a turntable
    assets/scenes/VehicleSelection.json          the coin store's three vehicles
    assets/scenes/Levelselection.json            the coin store's level screen
    assets/scenes/CoinStoreGameplay.json         "Gameplay", the coin store's courses, one per level

(each scene's file is the one assets/project.json gives it)

    python3 tools/garage_scenes.py [--check] [assets-folder]

--check only compares: it exits 1 naming each scene that differs from what the tables make.

The UI is laid out for a 1280 x 720 landscape screen (Canvas reference resolution); buttons are
at least 90 reference pixels tall. A course runs along +z from its start, the road's top at
ROAD_TOP; each segment moves a cursor (z along the road, y its height):

    {"flat": L}                 a straight piece L metres long
    {"ramp": L, "angle": A}     a piece L metres long rising at A degrees (falling if A < 0)
    {"gap": L, "drop": D}       nothing for L metres; the next piece starts D metres lower
    {"coins": N, "at": Z, "spacing": S, "x": X}
                                N coins from Z metres ahead, S apart, at X across the road
    {"barrier": S, "at": Z}     a block Z metres ahead filling the left (S = -1) or right (S = 1) side
                                of the road up to BARRIER_GAP from its middle: steer round it
The finish gate stands after the last segment, with a run-off behind it.
"""
import json
import math
import os
import sys

import dressing
import json_layout

# The garage: index, kind, name, price; "Gameplay" of the panel family lists the same vehicles.
GARAGE = [
    (0, "Car", "Red Racer", 0, "Red Paint"),
    (1, "Truck", "Blue Hauler", 500, "Blue Paint"),
    (2, "Car", "Green Sprint", 1000, "Green Paint"),
    (3, "Truck", "Yellow Monster", 1500, "Yellow Paint"),
    (4, "Car", "Black Phantom", 2500, "Black Paint"),
]

# The coin store's vehicles, in the order of its price table (0, 2000, 4000 coins).
COIN_STORE = [
    ("Car", "City Cruiser", 0, "White Paint"),
    ("Truck", "Desert Truck", 2000, "Orange Paint"),
    ("Car", "Night Racer", 4000, "Purple Paint"),
]

ROAD_WIDTH = 9.0
ROAD_TOP = 0.05
THICKNESS = 0.5
RUN_OFF = 30.0
BARRIER_GAP = 0.6  # a car driving down the middle clips a barrier; a small weave passes it
FIN_ANGLE, FIN_LENGTH = 25.0, 3.0  # the barrier's lead-in fin: degrees off the road's line, metres

COURSES = [
    {"name": "Warm Up", "seconds": 60, "segments": [
        {"coins": 6, "at": 12, "spacing": 4}, {"flat": 40},
        {"ramp": 14, "angle": 8}, {"coins": 5, "at": 3, "spacing": 4}, {"flat": 24},
        {"ramp": 14, "angle": -8}, {"coins": 6, "at": 10, "spacing": 5}, {"flat": 50},
        {"flat": 30}]},
    {"name": "Hill Jump", "seconds": 75, "segments": [
        {"coins": 5, "at": 8, "spacing": 4}, {"flat": 30},
        {"ramp": 22, "angle": 11}, {"coins": 6, "at": 6, "spacing": 4}, {"flat": 34},
        {"ramp": 22, "angle": -11}, {"flat": 24},
        {"ramp": 9, "angle": 13}, {"gap": 14, "drop": 2.02},
        {"coins": 8, "at": 6, "spacing": 5}, {"flat": 60}, {"flat": 30}]},
    {"name": "Slalom", "seconds": 90, "segments": [
        {"flat": 25},
        {"barrier": -1, "at": 5}, {"coins": 3, "at": 0, "spacing": 3, "x": 2},
        {"barrier": 1, "at": 45}, {"coins": 3, "at": 40, "spacing": 3, "x": -2},
        {"barrier": -1, "at": 85}, {"coins": 3, "at": 80, "spacing": 3, "x": 2},
        {"barrier": 1, "at": 125}, {"coins": 3, "at": 120, "spacing": 3, "x": -2},
        {"flat": 160},
        {"ramp": 16, "angle": 10}, {"coins": 6, "at": 4, "spacing": 4}, {"flat": 30},
        {"ramp": 16, "angle": -10}, {"flat": 60}]},
]

REFERENCE = [1280, 720]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.84, 0.25, 1]
DARK = [0.06, 0.07, 0.1, 0.88]
DIM = [0, 0, 0, 0.75]
GREEN = [0.2, 0.68, 0.3, 1]
BLUE = [0.2, 0.45, 0.85, 1]
ORANGE = [0.93, 0.55, 0.12, 1]
GREY = [0.32, 0.34, 0.4, 1]
RED = [0.78, 0.2, 0.2, 1]


SKIN = "textures/ui/Skin/"  # the UI's sheet of skin frames and icons (tools/make_ui_skin.py)
TITLE_FONT = "fonts/LeagueSpartan-Bold"


# ---- UI ---------------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, offset_min=(0, 0), offset_max=(0, 0)):
    return {"class": "ScreenRect", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                              "offsetMin": list(offset_min), "offsetMax": list(offset_max)}}


def at(anchor, x, y, w, h):
    """A w x h rectangle whose centre is (x, y) reference pixels from the anchor point."""
    return rect(anchor, anchor, (x - w / 2, y - h / 2), (x + w / 2, y + h / 2))


def node(name, components=(), children=(), oid=None, active=True):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def text(value, size, color=WHITE, align="MiddleCenter", font=None):
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color}
    if font:
        fields["font"] = font
    return {"class": "Text", "fields": fields}


def label(name, value, size, place, color=WHITE, align="MiddleCenter", oid=None, active=True, font=None):
    return node(name, [place, text(value, size, color, align, font)], oid=oid, active=active)


def panel(name, place, color, children=(), oid=None, active=True, skin=False):
    """A flat backdrop, or with `skin` a rounded box with a shadow."""
    face = {"class": "Image", "fields": {"color": color, "sprite": SKIN + "Panel"}} if skin else \
        {"class": "Panel", "fields": {"color": color}}
    return node(name, [place, face], children, oid, active)


def icon(name, sprite, place, color=WHITE):
    return node(name, [place, {"class": "Image", "fields": {"sprite": SKIN + sprite, "color": color}}])


def call(target, cls, method, arg=None):
    b = {"target": target, "class": cls, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, caption, place, color, calls, oid=None, active=True, size=34, sprite=SKIN + "Button", icon_=None):
    """A rounded button (or one drawn as `sprite`) with its caption, and `icon_` left of it."""
    image = {"class": "Image", "fields": {"color": color, "sprite": sprite}}
    children = []
    caption_at = rect((0, 0), (1, 1))
    if icon_:
        children.append(icon(name + " Icon", icon_, at((0, 0.5), 34, 0, 36, 36)))
        caption_at = rect((0, 0), (1, 1), (44, 0), (0, 0))
    if caption:
        children.append(label(name + " Label", caption, size, caption_at))
    return node(name, [place, image, {"class": "Button", "fields": {"onClick": list(calls)}}], children, oid, active)


def canvas(name, children, order=0):
    return node(name, [{"class": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": REFERENCE}}],
                children)


def overlay(name, caption, oid):
    """A full-screen cover shown while the next scene loads."""
    return panel(name, rect((0, 0), (1, 1)), [0.02, 0.03, 0.05, 0.94],
                 [label(name + " Text", caption, 48, rect((0, 0), (1, 1)))], oid=oid, active=False)


def dialog(name, title, body, buttons, oid, width=640, height=360, extra=()):
    box = panel(name + " Box", at((0.5, 0.5), 0, 0, width + 20, height + 20), [0.1, 0.13, 0.22, 0.98], [
        label(name + " Title", title, 44, rect((0, 1), (1, 1), (20, -84), (-20, -24)), GOLD, font=TITLE_FONT),
        label(name + " Body", body, 26, rect((0, 1), (1, 1), (40, -200), (-40, -90))),
    ] + list(extra) + buttons, skin=True)
    return panel(name, rect((0, 0), (1, 1)), DIM, [box], oid=oid, active=False)


def dialog_buttons(name, left, right):
    """Two buttons side by side at the bottom of a dialog: (caption, colour, calls) each."""
    out = []
    for i, (caption, color, calls) in enumerate((left, right)):
        if caption:
            out.append(button(name + " " + caption, caption, at((0.5, 0), (-150 if i == 0 else 150), 70, 240, 96),
                              color, calls))
    return out


def coin_balance(name, oid, caption="Coins"):
    """The balance at the top right: a coin and the number."""
    return panel(name + " Box", rect((1, 1), (1, 1), (-336, -106), (-14, -14)), DARK, [
        icon(name + " Coin", "Coin", at((0, 0.5), 44, 0, 52, 52), GOLD),
        label(name + " Caption", caption, 22, rect((0, 0), (1, 1), (75, 0), (0, 0)), [0.8, 0.85, 0.95, 1],
              "MiddleLeft"),
        label(name, "0", 40, rect((0, 0), (1, 1), (0, 0), (-20, 0)), GOLD, "MiddleRight", oid=oid),
    ], skin=True)


# ---- 3D ---------------------------------------------------------------------------------------

def box(name, position, size, material, rotation=None, collider=True, trigger=False, tag=None):
    comps = []
    if collider:
        f = {"size": size}
        if trigger:
            f["isTrigger"] = True
        comps.append({"class": "BoxCollider", "fields": f})
    if material:
        comps += [{"class": "MeshFilter", "fields": {"mesh": "box", "size": size}},
                  {"class": "Renderer", "fields": {"material": material}}]
    o = {"name": name, "position": [round(v, 4) for v in position], "components": comps}
    if rotation:
        o["rotation"] = rotation
    if tag:
        o["tag"] = tag
    return o


def mesh(name, position, shape, size, material, rotation=None):
    o = {"name": name, "position": position, "components": [
        {"class": "MeshFilter", "fields": {"mesh": shape, "size": size}},
        {"class": "Renderer", "fields": {"material": material}}]}
    if rotation:
        o["rotation"] = rotation
    return o


def paint(material):
    path = "materials/garage/" + material
    return [{"object": "body", "class": "Renderer", "fields": {"material": path}},
            {"object": "cabin", "class": "Renderer", "fields": {"material": path}}]


def vehicle(kind, name, material, oid=None, active=True, position=(0, 0, 0), rotation=None, extra=()):
    o = {"template": "templates/" + kind, "name": name, "position": list(position),
         "overrides": paint(material) + list(extra)}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if rotation:
        o["rotation"] = rotation
    return o


def on_display(kind, name, material, rotation):
    """A vehicle standing still on the turntable: its body kinematic, its drive never used."""
    return vehicle(kind, name + " Model", material, rotation=rotation,
                   extra=[{"class": "RigidBody", "fields": {"isKinematic": True}}])


# The showroom's walls stand this far from the turntable on every side, and are this tall: the
# orbit camera (at most 13.5 m out, looking down 8 degrees or more with a 50-degree view) sees
# wall wherever it turns, never the sky past a wall's end or over its top.
ROOM_HALF, ROOM_HEIGHT = 18.0, 16.0


def walls():
    """Four walls round the floor, each a little longer than the room so the corners close."""
    long_side = [2 * ROOM_HALF + 0.5, ROOM_HEIGHT, 0.5]
    across = [0.5, ROOM_HEIGHT, 2 * ROOM_HALF + 0.5]
    y = ROOM_HEIGHT / 2
    return [box("Back Wall", [0, y, ROOM_HALF], long_side, "materials/garage/Wall"),
            box("Front Wall", [0, y, -ROOM_HALF], long_side, "materials/garage/Wall"),
            box("Left Wall", [-ROOM_HALF, y, 0], across, "materials/garage/Wall"),
            box("Right Wall", [ROOM_HALF, y, 0], across, "materials/garage/Wall")]


def showroom(floor_material, centre):
    """Floor, walls, turntable and spotlights hanging high in the corners, turned to the vehicle."""
    lamps = []
    for i, (x, z) in enumerate([(-13, 13), (13, 13), (-13, -13), (13, -13)]):
        lamps.append({"name": "Lamp %d" % (i + 1), "position": [x, 9, z], "components": [
            {"class": "MeshFilter", "fields": {"mesh": "box", "size": [0.9, 0.5, 0.6]}},
            {"class": "Renderer", "fields": {"material": "materials/garage/Lamp"}},
            {"class": "CameraTarget", "fields": {"m_TargetOffset": centre}}]})
    return [
        box("Showroom Floor", [0, -0.25, 0], [60, 0.5, 60], floor_material),
        *walls(),
        mesh("Turntable", [0, 0.08, 0], "cylinder", [9, 0.16, 9], "materials/garage/Stage"),
        mesh("Turntable Rim", [0, 0.04, 0], "cylinder", [9.6, 0.08, 9.6], "materials/garage/Rim Light"),
    ] + lamps


def orbit_camera(target, distance):
    return {"name": "Camera-4-Orbit", "tag": "MainCamera", "position": [-4, 3.5, -7], "rotation": [18, 30, 0],
            "components": [
                {"class": "Camera", "fields": {"fieldOfView": 50, "farClip": 300}},
                # The menu's tune, unless the sound manager from the menu plays it already.
                {"class": "AudioSource", "fields": {"clip": "sounds/music_menu", "loop": True, "playOnAwake": False,
                                                    "volume": 0.6}},
                {"class": "SceneMusic"},
                {"class": "CameraMove", "fields": {
                    "target": target, "distance": distance, "minDistance": distance - 2.5,
                    "maxDistance": distance + 3, "pinchSpeed": 0.05, "yOffset": 1.6, "yMinLimit": 8,
                    "yMaxLimit": 45, "canDrag": True, "isGarage": True, "newXValue": -35}}]}


# ---- the garage -------------------------------------------------------------------------------

def play_loading():
    """Play's cover for the 5 s before the menu loads: at 4 s it makes way for an interstitial."""
    o = overlay("Play Loading", "Loading...", "playLoading")
    o["components"].append({"class": "OffLoading"})
    return o


def garage_scene():
    c = "VehicleSelectionController"
    ctl = "garage"
    models = []
    for index, kind, name, price, material in GARAGE:
        models.append(node(name, [{"class": "Canvas", "fields": {"sortingOrder": 1,
                                                                  "referenceResolution": REFERENCE}}], [
            on_display(kind, name, material, [0, 35, 0]),
            label(name + " Name", name, 50, rect((0.5, 1), (0.5, 1), (-360, -200), (360, -130)), WHITE),
            label(name + " Kind", kind, 26, rect((0.5, 1), (0.5, 1), (-360, -240), (360, -200)),
                  [0.75, 0.8, 0.9, 1]),
        ], active=(index == 0)))
    ui = canvas("Garage Canvas", [
        panel("Top Bar", rect((0, 1), (1, 1), (0, -120), (0, 0)), [0, 0, 0, 0.35]),
        label("Title", "GARAGE", 48, rect((0, 1), (0, 1), (150, -100), (560, -20)), WHITE, "MiddleLeft", font=TITLE_FONT),
        button("Sound Switch", "", at((0, 1), 75, -60, 90, 90), WHITE, [call(ctl, c, "BtnControll", "Sound")],
               oid="soundSwitch", sprite=SKIN + "Sound On"),
        button("Rate Button", "Rate", at((1, 1), -470, -60, 150, 80), BLUE, [call(ctl, c, "BtnControll", "Rate")],
               oid="rate", size=30, icon_="Star"),
        button("Quit Button", "Quit", at((1, 1), -630, -60, 150, 80), GREY, [call(ctl, c, "BtnControll", "Quit")],
               size=30, icon_="Power"),
        coin_balance("Total Coins", "totalCoins"),
        button("Previous Button", "<", at((0, 0.5), 90, 20, 120, 140), [0, 0, 0, 0.55],
               [call(ctl, c, "Previous")], size=72),
        button("Next Button", ">", at((1, 0.5), -90, 20, 120, 140), [0, 0, 0, 0.55], [call(ctl, c, "Next")],
               size=72),
        panel("Lock Badge", at((0.5, 1), 0, -290, 276, 76), [0.55, 0.1, 0.1, 0.9],
              [icon("Lock Badge Icon", "Lock", at((0, 0.5), 46, 0, 40, 40)),
               label("Lock Badge Text", "LOCKED", 34, rect((0, 0), (1, 1), (40, 0), (0, 0)))], oid="lock", active=False,
              skin=True),
        panel("Price Box", at((0.5, 0), 0, 175, 436, 106), DARK, [
            label("Price Caption", "Price", 30, rect((0, 0), (0, 1), (20, 0), (130, 0)), [0.8, 0.85, 0.95, 1],
                  "MiddleLeft"),
            node("Price Coin", [at((0, 0.5), 170, 0, 50, 50),
                                {"class": "Image", "fields": {"color": GOLD, "sprite": SKIN + "Coin"}}],
                 oid="moneyIcon", active=False),
            label("Vehicle Price", "0", 44, rect((0, 0), (1, 1), (210, 0), (-20, 0)), GOLD, "MiddleLeft",
                  oid="vehiclePrice", active=False),
        ], oid="priceCaption", active=False, skin=True),
        button("Back Button", "Back", at((0, 0), 140, 70, 220, 96), GREY, [call(ctl, c, "OnBack")], icon_="Back"),
        button("Buy Button", "Buy", at((1, 0), -160, 70, 260, 100), ORANGE, [call(ctl, c, "OnBuy")], oid="buy",
               active=False, size=40),
        button("Play Button", "Play", at((1, 0), -160, 70, 260, 100), GREEN, [call(ctl, c, "OnPlay")], oid="play",
               size=40),
        label("Drag Hint", "Drag to turn the view, pinch to zoom", 22, rect((0.5, 0), (0.5, 0), (-300, 110),
                                                                              (300, 140)),
              [0.85, 0.9, 1, 0.8]),
        dialog("Buy Dialog", "Buy this vehicle?",
               "It costs the price shown. You need more coins than the price to buy it.",
               dialog_buttons("Buy Dialog", ("Yes", GREEN, [call(ctl, c, "OnBuyYes")]),
                              ("No", GREY, [call(ctl, c, "UpdateUI")])), "buyDialog",
               extra=[node("Buy Dialog Not Enough", [rect((0, 0), (1, 0), (20, 122), (-20, 160))], [
                   label("Buy Dialog Not Enough Text", "Not enough coins yet!", 26, rect((0, 0), (1, 1)),
                         [1, 0.45, 0.35, 1])], "notEnough", active=False)]),
        dialog("Quit Panel", "Quit the game?", "Your coins and vehicles are kept.",
               dialog_buttons("Quit Panel", ("Yes", RED, [call(ctl, c, "BtnControll", "Yes")]),
                              ("No", GREY, [call(ctl, c, "BtnControll", "No")])), "quitPanel"),
        play_loading(),
        overlay("Back Loading", "Loading...", "backLoading"),
    ], order=2)
    controller = {"class": c, "fields": {
        "TotalCoinsText": "totalCoins", "VehiclePriceText": "vehiclePrice", "BuyButton": "buy",
        "PlayButton": "play", "PriceText": "priceCaption", "MoneyIcon": "moneyIcon", "BuyDlg": "buyDialog",
        "ButtonSoundMusic": "resources/SoundFolder/Click", "LoadingImg": "backLoading", "loading1": "playLoading",
        "rateUs": "rate", "VehiclesLockImage": "lock", "Quitpanel": "quitPanel", "NotEnoughCoins": "notEnough",
        "OnSound": SKIN + "Sound On", "OffSound": SKIN + "Sound Off", "BtnForSound": "soundSwitch",
        "VehicleModels": "models", "LastIndex": len(GARAGE),
        "Vehicles_List": [{"ID": i, "_VehiclePrice": p} for i, _, _, p, _ in GARAGE]}}
    return {"skybox": "materials/sky/Sky 3", "objects": [
        {"name": "Game Manager", "components": [{"class": "GameManager", "fields": {"_Volume": 1, "_Restart": 1}}]},
        {"name": "Display Point", "id": "display", "position": [0, 0, 0]},
        orbit_camera("display", 10.5),
        {"name": "Orbit Drag", "components": [{"class": "DragCamera"}]},
    ] + showroom("materials/garage/Floor", "display") + [
        {"name": "VehicleModels", "id": "models", "children": models},
        ui,
        {"name": "Garage", "id": ctl, "components": [
            {"class": "AudioSource", "fields": {"playOnAwake": False, "volume": 0.8}}, controller]},
    ]}


# ---- the coin store ---------------------------------------------------------------------------

def coin_store_scene():
    c = "vehicle_selection_controller"
    ctl = "store"
    vehicles, badges = [], []
    for i, (kind, name, price, material) in enumerate(COIN_STORE):
        vehicles.append(node(name, [{"class": "Canvas", "fields": {"sortingOrder": 1,
                                                                    "referenceResolution": REFERENCE}}], [
            on_display(kind, name, material, [0, 35, 0]),
            label(name + " Name", name, 50, rect((0.5, 1), (0.5, 1), (-360, -200), (360, -130))),
            label(name + " Kind", kind, 26, rect((0.5, 1), (0.5, 1), (-360, -240), (360, -200)),
                  [0.75, 0.8, 0.9, 1]),
        ], oid="vehicle%d" % i, active=False))
        if price == 0:
            badges.append(node(name + " Badge", oid="badge%d" % i, active=False))
            continue
        badges.append(panel(name + " Badge", at((0.5, 1), 0, -300, 420, 80), [0.55, 0.1, 0.1, 0.9], [
            label(name + " Badge Text", "LOCKED  -  %d coins" % price, 32, rect((0, 0), (1, 1)))],
            oid="badge%d" % i, active=False))
    ui = canvas("Store Canvas", [
        panel("Top Bar", rect((0, 1), (1, 1), (0, -120), (0, 0)), [0, 0, 0, 0.35]),
        label("Title", "CHOOSE YOUR VEHICLE", 38, rect((0, 1), (0, 1), (40, -100), (560, -20)), WHITE,
              "MiddleLeft", font=TITLE_FONT),
        coin_balance("Coins", "coins"),
        button("Free Coins Button", "Free coins: watch a video", at((1, 1), -535, -60, 370, 80), BLUE,
               [call("reward", "RewardedVideoButton", "Watch")], size=26),
    ] + badges + [
        button("Previous Button", "<", at((0, 0.5), 90, 20, 120, 140), [0, 0, 0, 0.55],
               [call(ctl, c, "onPreviousVehicle")], size=72),
        button("Next Button", ">", at((1, 0.5), -90, 20, 120, 140), [0, 0, 0, 0.55],
               [call(ctl, c, "onNextVehicle")], size=72),
        label("Car Price", "", 44, at((0.5, 0), 0, 175, 420, 90), GOLD, oid="carPrice"),
        button("Back Button", "Back", at((0, 0), 140, 70, 220, 96), GREY, [call(ctl, c, "onBack")], icon_="Back"),
        button("Buy Button", "Buy", at((1, 0), -430, 70, 220, 100), ORANGE, [call(ctl, c, "onBuyCar")], "storeBuy",
               active=False, size=40),
        button("Play Button", "Play", at((1, 0), -160, 70, 260, 100), GREEN, [call(ctl, c, "onPlay")], size=40),
        dialog("Unlock Dialog", "Unlock this vehicle?", "It costs the price shown under it.",
               dialog_buttons("Unlock Dialog", ("Yes", GREEN, [call(ctl, c, "onYes")]),
                              ("No", GREY, [call(ctl, c, "onNo")])), "unlockDialog"),
        dialog("Not Enough Dialog", "Not enough coins",
               "Finish levels to earn coins, or watch a video for 200 coins.",
               [button("Not Enough Video", "Watch video", at((0.5, 0), -150, 70, 260, 96), BLUE,
                       [call("reward", "RewardedVideoButton", "Watch"), call(ctl, c, "onCancel")], size=30),
                button("Not Enough OK", "OK", at((0.5, 0), 150, 70, 240, 96), GREY, [call(ctl, c, "onCancel")])],
               "notEnoughDialog"),
        overlay("Loading", "Loading...", "loading"),
    ], order=2)
    controller = {"class": c, "fields": {
        "vehicles": ["vehicle%d" % i for i in range(len(COIN_STORE))],
        "pricelabels": ["badge%d" % i for i in range(len(COIN_STORE))],
        "car_price": "carPrice", "coins": "coins", "unlock_car_dialog": "unlockDialog", "buy_button": "storeBuy",
        "notenoughdlg": "notEnoughDialog", "loading_dialog": "loading"}}
    return {"skybox": "materials/sky/Sky 2", "objects": [
        {"name": "Display Point", "id": "display", "position": [0, 0, 0]},
        orbit_camera("display", 10.5),
        {"name": "Orbit Drag", "components": [{"class": "DragCamera"}]},
    ] + showroom("materials/garage/Store Floor", "display") + [
        {"name": "Vehicles", "children": vehicles},
        ui,
        {"name": "Free Coins", "id": "reward", "components": [{"class": "RewardedVideoButton"}]},
        {"name": "Vehicle Screen", "id": ctl, "components": [
            {"class": "AudioSource", "fields": {"playOnAwake": False}}, controller]},
    ]}


# ---- the level screen -------------------------------------------------------------------------

def level_screen_scene():
    c = "LevelSelection"
    ctl = "levelScreen"
    width, gap = 330, 50
    faces, buttons = [], []
    for n, course in enumerate(COURSES, 1):
        x = (n - (len(COURSES) + 1) / 2) * (width + gap)
        faces.append(panel("Level %d Face" % n, at((0.5, 0.5), x, 0, width + 16, 316), [0.16, 0.3, 0.55, 1], [
            label("Level %d Number" % n, str(n), 110, rect((0, 0.35), (1, 1))),
            label("Level %d Name" % n, course["name"], 34, rect((0, 0.12), (1, 0.38))),
            label("Level %d Time" % n, "%d s" % course["seconds"], 24, rect((0, 0), (1, 0.15)),
                  [0.8, 0.85, 0.95, 1])], skin=True))
        # LevelSelection takes a button's first child for its lock, and the first level has none;
        # so the faces lie under the buttons, which are clear until one is pressed.
        lock = [panel("Lock %d" % n, rect((0, 0), (1, 1), (-8, -8), (8, 8)), [0.05, 0.05, 0.08, 0.85], [
            icon("Lock %d Icon" % n, "Lock", at((0.5, 1), 0, -70, 56, 56), [1, 0.6, 0.6, 1]),
            label("Lock %d Text" % n, "LOCKED", 40, rect((0, 0), (1, 1), (0, 20), (0, 0)), [1, 0.6, 0.6, 1]),
            label("Lock %d Hint" % n, "Finish level %d to open" % (n - 1), 24,
                  rect((0, 0), (1, 0), (10, 40), (-10, 90)))], skin=True)] if n > 1 else []
        buttons.append(node("Level %d" % n, [
            at((0.5, 0.5), x, 0, width, 300), {"class": "Image", "fields": {"color": [1, 1, 1, 0]}},
            {"class": "Button", "fields": {"onClick": [call(ctl, c, "OnLevelSelect", n)]}}], lock))
    ui = canvas("Level Canvas", [
        panel("Top Bar", rect((0, 1), (1, 1), (0, -120), (0, 0)), [0, 0, 0, 0.35]),
        label("Title", "CHOOSE A LEVEL", 48, rect((0, 1), (0, 1), (40, -100), (700, -20)), WHITE, "MiddleLeft",
              font=TITLE_FONT),
        coin_balance("Total Coins", "totalCoins"),
        node("Level Faces", [rect((0, 0), (1, 1))], faces),
        node("Levels", [rect((0, 0), (1, 1))], buttons, oid="levels"),
        button("Back Button", "Back", at((0, 0), 140, 70, 220, 96), GREY, [call(ctl, c, "OnBack")], icon_="Back"),
        button("More Games Button", "More games", at((1, 0), -170, 70, 280, 96), BLUE, [call(ctl, c, "OnMoreApps")],
               size=30),
        label("Hint", "Reach the finish before the time runs out", 26,
              rect((0.5, 0), (0.5, 0), (-380, 40), (380, 100)), [0.85, 0.9, 1, 0.9]),
        overlay("Loading", "Loading...", "loading"),
    ])
    return {"skybox": "materials/sky/Sky 2", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -10], "rotation": [8, 0, 0],
         "components": [{"class": "Camera", "fields": {"fieldOfView": 60}}]},
        box("Ground", [0, -0.25, 20], [200, 0.5, 200], "materials/environment/Terrain", collider=False),
        ui,
        {"name": "Level Screen", "id": ctl, "components": [{"class": c, "fields": {
            "Levels": "levels", "Loading": "loading", "totalcoins": "totalCoins"}}]},
    ]}


# ---- the courses ------------------------------------------------------------------------------

class Course:
    def __init__(self, number, course):
        self.number = number
        self.name = course["name"]
        self.z, self.y = 0.0, ROAD_TOP
        self.objects = []
        self.counts = {}

    def label(self, kind):
        """"Coin 2.3": the third coin of level 2."""
        self.counts[kind] = self.counts.get(kind, 0) + 1
        return "%s %d.%d" % (kind, self.number, self.counts[kind])

    def piece(self, length, angle):
        a = math.radians(angle)
        d = (math.cos(a), math.sin(a))          # along the road in (z, y)
        n = (-math.sin(a), math.cos(a))         # the road's up
        cz = self.z + d[0] * length / 2 - n[0] * THICKNESS / 2
        cy = self.y + d[1] * length / 2 - n[1] * THICKNESS / 2
        rotation = [round(-angle, 4), 0, 0] if angle else None
        self.last_piece = (len(self.objects), angle)
        self.objects.append(box(self.label("Road"), [0, cy, cz], [ROAD_WIDTH, THICKNESS, round(length + 0.05, 4)],
                                "materials/track/Asphalt", rotation))
        low = min(self.y, self.y + d[1] * length)
        if low > 0.6 and angle == 0:  # a raised stretch stands on a block
            self.objects.append(box(self.label("Block"), [0, (low - THICKNESS) / 2, cz],
                                    [ROAD_WIDTH - 0.4, round(low - THICKNESS, 4), round(length, 4)],
                                    "materials/track/Pillar"))
        self.z += d[0] * length
        self.y += d[1] * length

    def kicker(self):
        """A road rising to a gap is drawn as a ramp, on a trestle under its lip down to the ground."""
        index, angle = self.last_piece
        if angle <= 0:
            return
        piece = self.objects[index]
        dressing.fit(piece, "Ramp")
        look = piece["children"][-1]
        look["rotation"] = [0, 90, 0]  # the model runs along x, the road along z
        look["scale"] = [look["scale"][2], look["scale"][1], look["scale"][0]]
        top = self.y - THICKNESS / math.cos(math.radians(angle))
        self.objects.append(dressing.look(self.label("Trestle"), "Trestle", "materials/track/Pillar",
                                          position=(0.0, top / 2, self.z - 0.3), rotation=[0, 90, 0],
                                          scale=(1.0, top, ROAD_WIDTH / 6.0)))

    def segment(self, s):
        if "flat" in s:
            self.piece(s["flat"], 0.0)
        elif "ramp" in s:
            self.piece(s["ramp"], s["angle"])
        elif "gap" in s:
            self.kicker()
            self.z += s["gap"]
            self.y -= s.get("drop", 0.0)
        elif "coins" in s:
            for i in range(s["coins"]):
                self.objects.append({"template": "templates/track/Coin", "name": self.label("Coin"),
                                     "position": [s.get("x", 0.0), round(self.y + 1.0, 4),
                                                  round(self.z + s["at"] + i * s["spacing"], 4)]})
        elif "barrier" in s:
            # A block with a rounded end towards the middle and, ahead of that end, a fin swept
            # back at FIN_ANGLE: a car that clips the end meets the fin and glances off towards
            # the middle instead of catching on a corner.
            side, z, radius = s["barrier"], self.z + s["at"], 0.5
            inner = BARRIER_GAP + radius
            width = ROAD_WIDTH / 2 - inner
            barrier = box(self.label("Barrier"), [side * (inner + width / 2), self.y + 0.6, z], [width, 1.2, 1.0],
                          "materials/garage/Barrier")
            end = {"name": barrier["name"] + " End", "position": [round(-side * width / 2, 4), 0, 0], "components": [
                {"class": "CapsuleCollider", "fields": {"radius": radius, "height": 1.2, "direction": 1}},
                {"class": "MeshFilter", "fields": {"mesh": "cylinder", "size": [2 * radius, 1.2, 2 * radius]}},
                {"class": "Renderer", "fields": {"material": "materials/garage/Barrier"}}]}
            dressing.fit(end, "Barrier End")
            a = math.radians(FIN_ANGLE)
            tip = (side * BARRIER_GAP, -radius)  # the fin's downstream end, against the rounded end
            centre = (tip[0] + side * math.sin(a) * FIN_LENGTH / 2, tip[1] - math.cos(a) * FIN_LENGTH / 2)
            fin = box(barrier["name"] + " Fin", [round(centre[0] - barrier["position"][0], 4), 0,
                                                 round(centre[1], 4)], [0.3, 1.2, FIN_LENGTH],
                      "materials/garage/Barrier", rotation=[0, round(-side * FIN_ANGLE, 4), 0])
            barrier["children"] = [end, dressing.fit(fin, "Barrier")]
            self.objects.append(dressing.fit(barrier, "Barrier"))
        else:
            raise SystemExit("%s: unknown segment %s" % (self.name, json.dumps(s)))

    def finish(self, refs):
        gate = box("Finish %d" % self.number, [0, self.y + 2.5, self.z + 4], [ROAD_WIDTH, 5, 2], None,
                   trigger=True, tag="Finish")
        gate["components"].append({"class": "GameplayFinish", "fields": refs})
        # The car levels' arch, turned across this road (along z) and narrowed to it, between two
        # stands of fans facing the road.
        span = (ROAD_WIDTH + 0.6) / 11.6
        name = "Finish %d" % self.number
        gate["children"] = [
            dressing.look(name + " Arch", "Wide Finish Arch", "materials/track/Post", position=(0, -2.5, 0),
                          rotation=[0, 90, 0], scale=(span, span, span)),
            dressing.look(name + " Crowd Right", "Crowd", "materials/track/Post",
                          position=(ROAD_WIDTH / 2 + 1.5, -2.5, -5), rotation=[0, 90, 0]),
            dressing.look(name + " Crowd Left", "Crowd", "materials/track/Post",
                          position=(-ROAD_WIDTH / 2 - 1.5, -2.5, -5), rotation=[0, -90, 0]),
        ]
        self.objects.append(gate)
        self.piece(RUN_OFF, 0.0)


def gameplay_scene():
    refs = {"Setup": "setup", "Timer": "timer", "CompletePanel": "completePanel", "NextButton": "nextButton",
            "Controls": "controls", "CoinsText": "completeCoins"}
    levels, starts = [], []
    for n, layout in enumerate(COURSES, 1):
        course = Course(n, layout)
        course.piece(10, 0.0)  # behind the start
        for s in layout["segments"]:
            course.segment(s)
        course.finish(refs)
        for o in course.objects:
            o["position"][2] = round(o["position"][2] - 10, 4)
        levels.append({"name": "Level %d" % n, "id": "level%d" % n, "active": False, "children": course.objects})
        starts.append({"name": "Start %d" % n, "id": "start%d" % n, "position": [0, 0.6, 4], "rotation": [0, 0, 0]})
    vehicles = []
    for i, (kind, name, _, material) in enumerate(COIN_STORE):
        v = vehicle(kind, name, material, oid="car%d" % i, active=False)
        v["tag"] = "Body"  # the chase camera follows the object tagged "Body"
        vehicles.append(v)
    p = "GameplayPanels"
    hud = canvas("Gameplay Canvas", [
        panel("Top Bar", rect((0, 1), (1, 1), (0, -100), (0, 0)), [0, 0, 0, 0.35]),
        label("Level Label", "Level 1", 40, rect((0, 1), (0, 1), (30, -90), (400, -10)), WHITE, "MiddleLeft",
              oid="levelLabel"),
        panel("Timer Box", at((0.5, 1), 0, -50, 236, 96), DARK, [
            label("Timer Text", "1:00", 48, rect((0, 0), (1, 1)), GOLD, oid="timerText")], skin=True),
        button("Menu Button", "Levels", at((1, 1), -110, -50, 180, 80), GREY, [call("panels", p, "OnMenu")],
               size=30),
        dialog("Complete Panel", "Level complete!", "You reached the finish in time.", [
            label("Complete Coins", "+0 coins", 44, rect((0, 0), (1, 0), (20, 125), (-20, 185)), GOLD,
                  oid="completeCoins"),
            button("Complete Levels", "Levels", at((0.5, 0), -210, 70, 180, 96), GREY,
                   [call("panels", p, "OnMenu")], size=30),
            button("Complete Retry", "Retry", at((0.5, 0), 0, 70, 180, 96), BLUE, [call("panels", p, "OnRetry")],
                   size=30),
            button("Complete Next", "Next", at((0.5, 0), 210, 70, 180, 96), GREEN, [call("panels", p, "OnNext")],
                   oid="nextButton", size=30),
        ], "completePanel", width=680),
        dialog("Time Up Panel", "Time up", "You did not reach the finish in time.", [
            label("Time Up Caption", "Your coins:", 30, rect((0, 0), (0.5, 0), (20, 130), (-10, 180)),
                  [0.8, 0.85, 0.95, 1], "MiddleRight"),
            label("Time Up Coins", "", 40, rect((0.5, 0), (1, 0), (10, 130), (-20, 180)), GOLD, "MiddleLeft",
                  oid="timeUpCoins"),
            button("Time Up Levels", "Levels", at((0.5, 0), -150, 70, 240, 96), GREY,
                   [call("panels", p, "OnMenu")], size=30),
            button("Time Up Retry", "Retry", at((0.5, 0), 150, 70, 240, 96), BLUE, [call("panels", p, "OnRetry")],
                   size=30),
        ], "timeUpPanel"),
        overlay("Loading", "Loading...", "loading"),
    ], order=1)
    controls = node("TouchControlsCanvas", [
        {"class": "Canvas", "fields": {"referenceResolution": REFERENCE}}, {"class": "TouchControls"}], [
        touch_button("Left", (0, 0), 110, 110, "Horizontal", -1, "<"),
        touch_button("Right", (0, 0), 300, 110, "Horizontal", 1, ">"),
        touch_button("Brake", (1, 0), -300, 110, "Vertical", -1, "Brake"),
        touch_button("Gas", (1, 0), -110, 110, "Vertical", 1, "Gas"),
    ], oid="controls")
    collector = {"name": "Coin Collector", "id": "collector", "tag": "CoinCollecter", "active": False,
                 "position": [0, 0.9, 0], "components": [
                     {"class": "SphereCollider", "fields": {"radius": 1.6, "isTrigger": True}},
                     {"class": "CoinAder"}]}
    return {"skybox": "materials/sky/Sky 1", "objects": [
        {"name": "Level Setup", "id": "setup", "components": [{"class": "GameplayLevelSetup", "fields": {
            "Levels": ["level%d" % n for n in range(1, len(COURSES) + 1)],
            "StartPoints": ["start%d" % n for n in range(1, len(COURSES) + 1)],
            "LevelSeconds": [c["seconds"] for c in COURSES],
            "Vehicles": ["car%d" % i for i in range(len(COIN_STORE))],
            "CoinCollector": "collector", "Timer": "timer", "LevelLabel": "levelLabel"}}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4, -8], "components": [
            {"class": "Camera", "fields": {"fieldOfView": 60, "farClip": 600}},
            {"class": "SmoothFollow", "fields": {"distance": 9, "height": 3.5, "thisangle": 0}}]},
        box("Ground", [0, -0.25, 140], [160, 0.5, 400], "materials/environment/Terrain"),
    ] + levels + starts + vehicles + [
        collector,
        {"name": "All Audio Sources", "components": [
            {"class": "AudioSource", "fields": {"clip": "sounds/engine", "loop": True, "playOnAwake": True,
                                                "volume": 0.35}}]},
        {"name": "Level Timer", "id": "timer", "components": [{"class": "TimeCounter", "fields": {
            "TimerText": "timerText", "totalcoins": "timeUpCoins", "timeup": "timeUpPanel"}}]},
        {"name": "Level Panels", "id": "panels", "components": [{"class": p, "fields": {"Loading": "loading"}}]},
        hud,
        controls,
    ]}


def touch_button(name, anchor, x, y, axis, value, caption):
    return node(name, [at(anchor, x, y, 170, 170), {"class": "Image", "fields": {"color": [1, 1, 1, 0.28],
                                                                                 "sprite": SKIN + "Button"}},
                       {"class": "TouchAxisButton", "fields": {"axis": axis, "value": value}}],
                [label(name + " Label", caption, 40 if len(caption) == 1 else 32, rect((0, 0), (1, 1)))])


SCENES = {
    "Vehical SelectionExport": garage_scene,
    "VehicleSelection": coin_store_scene,
    "Levelselection": level_screen_scene,
    "Gameplay": gameplay_scene,
}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    assets = args[0] if args else os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                 "assets"))
    with open(os.path.join(assets, "project.json")) as f:
        files = json.load(f).get("sceneFiles", {})
    stale = []
    for name, make in SCENES.items():
        path = os.path.join(assets, "scenes", files.get(name, name) + ".json")
        out = json_layout.text(make())
        old = open(path).read() if os.path.exists(path) else None
        if old == out:
            continue
        if check:
            stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(out)
            print("wrote " + path)
    for path in stale:
        print("%s differs from tools/garage_scenes.py; run the tool and commit its output" % path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
