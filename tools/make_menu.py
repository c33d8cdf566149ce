#!/usr/bin/env python3
"""Writes the first screen of the game, assets/scenes/MainMenu.json, and the UI pieces it is
built from, assets/templates/ui/*.json, so that the menu's many buttons and level grids are
laid out by one rule instead of by hand.

    python3 tools/make_menu.py [--check] [assets-folder]

--check only compares: it exits 1 naming each file that differs from what this tool makes.

The menu is laid out on a 1280 x 720 reference screen (landscape phone), origin bottom-left.
Panels are stacked in the order they are listed: a later panel is drawn over an earlier one
and takes the touches there. The menu's controller hides the main panel rather than the mode
panel when it opens a level panel, and the way home leaves the mode panels switched on, so the
main panel comes after them and covers them with its own backdrop.
"""
import os
import sys

import json_layout

REFERENCE = [1280, 720]

# Colours: backdrops, buttons by role, text.
BACKDROP = [0.05, 0.07, 0.13, 1]
BAR = [0.03, 0.04, 0.08, 0.85]
CARD = [0.11, 0.15, 0.26, 1]
GREEN = [0.16, 0.62, 0.28]
BLUE = [0.2, 0.42, 0.82]
ORANGE = [0.9, 0.5, 0.1]
GREY = [0.3, 0.34, 0.42]
RED = [0.75, 0.2, 0.18]
GOLD = [1, 0.84, 0.2]
WHITE = [1, 1, 1]
SOFT = [0.8, 0.86, 1]

MENU = "menu"  # id of the object holding the controllers
SKIN = "textures/ui/Skin/"  # the UI's sheet of skin frames and icons (tools/make_ui_skin.py)
TITLE_FONT = "fonts/LeagueSpartan-Bold"

BIKES = [  # name shown, price line
    ("Street Bike", "Free: always yours"),
    ("Dirt Bike", "Price: 100 coins"),
    ("Racer Bike", "Price: 250 coins"),
]
CAR_LEVELS = 21   # "GamePlay" has levels 0 to 20
BIKE_LEVELS = 15  # the motorbike panels are laid out for 15 levels


# --- templates ------------------------------------------------------------------------------


def label(name, text, size, colour=WHITE, align="MiddleCenter", rect=None):
    return {"name": name, "components": [
        {"class": "ScreenRect", "fields": rect or {"offsetMin": [8, 4], "offsetMax": [-8, -4]}},
        {"class": "Text", "fields": {"text": text, "fontSize": size, "alignment": align, "color": colour}}]}


def icon(name, sprite, at, colour=WHITE):
    return {"name": name, "components": [{"class": "ScreenRect", "fields": at},
                                         {"class": "Image", "fields": {"sprite": SKIN + sprite, "color": colour}}]}


ICON_AT = {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "offsetMin": [14, -18], "offsetMax": [50, 18]}


def button_template(name, clicks, note=False, with_icon=False):
    """A rounded button with a centred label; `clicks` adds the shared click, `note` a second,
    smaller line under the label (a card), `with_icon` an icon left of the label (the scene sets
    its sprite)."""
    components = [
        {"class": "ScreenRect", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                           "offsetMin": [-120, -40], "offsetMax": [120, 40]}},
        {"class": "Image", "fields": {"color": BLUE, "sprite": SKIN + "Button"}},
        {"class": "Button"}]
    if clicks:
        components.append({"class": "ButtonSound"})
    children = [label("Label", name, 30)]
    if with_icon:
        children = [icon("Icon", "Star", ICON_AT), label("Label", name, 30, rect={"offsetMin": [54, 4],
                                                                                    "offsetMax": [-10, -4]})]
    if note:
        children = [label("Label", name, 34, rect={"anchorMin": [0, 0.55], "offsetMin": [10, 0],
                                                   "offsetMax": [-10, -10]}),
                    label("Note", "", 20, WHITE, "UpperCenter",
                          {"anchorMax": [1, 0.55], "offsetMin": [14, 14], "offsetMax": [-14, -6]})]
    return {"object": {"name": name, "components": components, "children": children}}


def lock_template():
    """The lock drawn over a level button: it takes the touch, so a locked level cannot be
    pressed through it."""
    return {"object": {"name": "Lock", "components": [
        {"class": "ScreenRect"},
        {"class": "Image", "fields": {"color": [0.05, 0.06, 0.12, 0.94], "sprite": SKIN + "Button"}}],
        "children": [icon("Lock Icon", "Lock", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                "offsetMin": [-20, -8], "offsetMax": [20, 32]}, [1, 0.6, 0.5]),
                     label("Label", "Locked", 20, [1, 0.6, 0.5], "LowerCenter",
                           rect={"offsetMin": [4, 10], "offsetMax": [-4, -4]})]}}


TEMPLATES = {
    "templates/ui/Button": button_template("Button", clicks=True),
    # For handlers that play the click themselves.
    "templates/ui/Quiet Button": button_template("Button", clicks=False),
    "templates/ui/Card": button_template("Card", clicks=True, note=True),
    "templates/ui/Icon Button": button_template("Button", clicks=True, with_icon=True),
    "templates/ui/Quiet Icon Button": button_template("Button", clicks=False, with_icon=True),
    "templates/ui/Level Lock": lock_template(),
}


# --- layout helpers -------------------------------------------------------------------------


def rect(anchor_min, anchor_max, offset_min, offset_max):
    return {"anchorMin": anchor_min, "anchorMax": anchor_max, "offsetMin": offset_min, "offsetMax": offset_max}


def centred(x, y, w, h, anchor=(0.5, 0.5)):
    """A w x h rectangle whose centre is (x, y) pixels from the anchor point."""
    a = list(anchor)
    return rect(a, a, [x - w / 2, y - h / 2], [x + w / 2, y + h / 2])


def calls(*pairs):
    """Bindings from (class, method, arg) triples on the menu object; arg None for none."""
    out = []
    for cls, method, arg in pairs:
        b = {"target": MENU, "class": cls, "method": method}
        if arg is not None:
            b["arg"] = arg
        out.append(b)
    return out


def panel_calls(*names):
    return calls(*[("CanvesController", "ButtonController", n) for n in names])


def button(name, text, bindings, at, colour=BLUE, size=30, quiet=False, id_=None, active=True,
           interactable=True, template=None, note=None, icon_=None):
    fields = {"onClick": bindings}
    if not interactable:
        fields["interactable"] = False
    edits = [{"class": "ScreenRect", "fields": at},
             {"class": "Image", "fields": {"color": colour}},
             {"class": "Button", "fields": fields},
             {"object": "Label", "class": "Text", "fields": {"text": text, "fontSize": size}}]
    if note is not None:
        edits.append({"object": "Note", "class": "Text", "fields": {"text": note}})
    if icon_:
        # The coin keeps its gold on any button; the other icons are white.
        edits.append({"object": "Icon", "class": "Image",
                      "fields": {"sprite": SKIN + icon_, "color": [1, 0.9, 0.45] if icon_ == "Coin" else WHITE}})
        template = template or ("templates/ui/Quiet Icon Button" if quiet else "templates/ui/Icon Button")
    o = {"template": template or ("templates/ui/Quiet Button" if quiet else "templates/ui/Button"),
         "name": name, "overrides": edits}
    if id_:
        o["id"] = id_
    if not active:
        o["active"] = False
    return o


def card(name, title, note, bindings, at, colour):
    return button(name, title, bindings, at, colour, size=34, template="templates/ui/Card", note=note)


def text(name, s, size, at, colour=WHITE, align="MiddleCenter", id_=None, font=None):
    fields = {"text": s, "fontSize": size, "alignment": align, "color": colour}
    if font:
        fields["font"] = font
    o = {"name": name, "components": [{"class": "ScreenRect", "fields": at}, {"class": "Text", "fields": fields}]}
    if id_:
        o["id"] = id_
    return o


def panel(name, id_, children, colour=BACKDROP, at=None, active=False, components=(), skin=False, backdrop=True):
    """A backdrop in a flat colour, or with `skin` a rounded box with a shadow; without
    `backdrop`, its components alone (a SceneView)."""
    face = {"class": "Image", "fields": {"color": colour, "sprite": SKIN + "Panel"}} if skin else \
        {"class": "Panel", "fields": {"color": colour}}
    faces = [face] if backdrop else []
    o = {"name": name, "components": [{"class": "ScreenRect", "fields": at or {}}] + faces + list(components),
         "children": children}
    if id_:
        o["id"] = id_
    if not active:
        o["active"] = False
    return o


def group(name, children, id_=None, active=True, at=None):
    """Widgets kept together without a background of their own."""
    o = {"name": name, "components": [{"class": "ScreenRect", "fields": at or {}}], "children": children}
    if id_:
        o["id"] = id_
    if not active:
        o["active"] = False
    return o


def header(title):
    return text("Title", title, 50, rect([0, 1], [1, 1], [0, -160], [0, -100]), font=TITLE_FONT)


TOP = [0.5, 1]


def dialog(name, id_, title, body, buttons, active=False):
    """A centred box over a dimmed screen."""
    box = panel(name + " Box", "", [text("Heading", title, 44, rect([0, 1], [1, 1], [20, -90], [-20, -24]),
                                         font=TITLE_FONT),
                                    text("Message", body, 24,
                                         rect([0, 0], [1, 1], [40, 110 if buttons else 30], [-40, -100]), SOFT)]
                + buttons, CARD, centred(0, 0, 660, 380 if buttons else 260), active=True, skin=True)
    return panel(name, id_, [box], [0, 0, 0, 0.7], active=active)


# --- the panels -----------------------------------------------------------------------------


def main_panel():
    """The first screen, over the live scene: the chosen bike turning on its plinth on the left,
    the ways to play on the right, the links along the bottom."""
    bar_y = 16
    def bar_button(name, s, bindings, x, colour=GREY, quiet=False, anchor=(0, 0), w=190, id_=None, active=True,
                   icon_=None):
        a = list(anchor)
        return button(name, s, bindings, rect(a, a, [x, bar_y], [x + w, bar_y + 76]), colour, 20, quiet,
                      id_=id_, active=active, icon_=icon_)
    column = 330  # the buttons' column, right of the middle
    return panel("Main Panel", "main", [
        showcase(),
        text("Title", "STUNT GAME", 92, rect(TOP, TOP, [-560, -150], [560, -40]), GOLD, font=TITLE_FONT),
        text("Subtitle", "Ride bikes over ramps and gaps, drive cars against the clock", 24,
             rect(TOP, TOP, [-560, -190], [560, -150]), SOFT),
        button("Play", "PLAY", panel_calls("Play"), centred(column, 70, 440, 110), GREEN, 56, icon_="Play"),
        button("Garage", "Bike Garage", panel_calls("Garage"), centred(column - 115, -50, 210, 86), BLUE, 26),
        button("BackLevelMode", "Car Garage", panel_calls("BackLevelMode"), centred(column + 115, -50, 210, 86),
               BLUE, 26),
        button("Coin Store", "Car Challenge + Coin Store", calls(("MainMenuControler", "OnPlay", None)),
               centred(column, -150, 440, 86), ORANGE, 26, quiet=True, icon_="Coin"),
        bar_button("Rate", "Rate Us", panel_calls("Rate"), 16, icon_="Star"),
        bar_button("MoreApps", "More Games", panel_calls("MoreApps"), 216, icon_="Play"),
        bar_button("FaceBook", "Our Page", panel_calls("FaceBook"), 416, icon_="Share"),
        bar_button("Credits", "Credits", calls(("MainMenuControler", "OnCredit", None)), 616, quiet=True,
                   icon_="Trophy"),
        # The sound switch's own image is the speaker the menu swaps; the round face is behind it.
        {"name": "Sound Face", "components": [
            {"class": "ScreenRect", "fields": rect([1, 0], [1, 0], [-448, bar_y - 4], [-364, bar_y + 80])},
            {"class": "Image", "fields": {"sprite": SKIN + "Round", "color": GREY}}]},
        {"name": "Sound", "id": "soundToggle", "components": [
            {"class": "ScreenRect", "fields": rect([1, 0], [1, 0], [-434, bar_y + 12], [-378, bar_y + 68])},
            {"class": "Image", "fields": {"sprite": SKIN + "Sound On"}},
            {"class": "Button", "fields": {"onClick": panel_calls("Sound")}},
            {"class": "ButtonSound"}]},
        bar_button("Music On", "Music: On", calls(("MainMenuControler", "SoundOff", None)), -352, GREEN, True,
                   (1, 0), 176, "musicOn", icon_="Music"),
        bar_button("Music Off", "Music: Off", calls(("MainMenuControler", "SoundOn", None)), -352, GREY, True,
                   (1, 0), 176, "musicOff", active=False, icon_="Music Off"),
        bar_button("Quit", "Quit", panel_calls("Quit") + calls(("MainMenuControler", "OnExit", None)), -168, RED,
                   True, (1, 0), 152, icon_="Power"),
        panel("Coin Balance", "", [
            icon("Coin Icon", "Coin", rect([0, 0.5], [0, 0.5], [18, -24], [66, 24]), GOLD),
            text("Coin Count", "0", 36, rect([0, 0], [1, 1], [76, 0], [-16, 0]), GOLD, "MiddleLeft",
                 id_="menuCoins"),
        ], CARD, rect([0, 1], [0, 1], [16, -100], [264, -16]), active=True, skin=True,
            components=[{"class": "CoinBalance", "fields": {"Label": "menuCoins"}}]),
        button("Settings", "Settings", calls(("GraphicsSettings", "OnSettings", None)),
               rect([1, 1], [1, 1], [-210, -100], [-16, -16]), GREY, 24, quiet=True, icon_="Settings"),
    ], active=True, components=[{"class": "SceneView"}], backdrop=False)


MODES = [  # button name, title, note, bindings, colour
    ("FreeMode", "Free Ride", "Ride anywhere, no finish line, no clock", ("FreeMode",), GREEN),
    ("Random", "Surprise Ride", "Free ride on a layout picked at random", ("Random", "FreeMode"), GREEN),
    ("LevelMode", "Stunt Levels", "Hurdle courses with a fly-over before the start", ("LevelMode",), ORANGE),
    ("Env02", "Bike Levels", "15 motorbike tracks: ramps, gaps, checkpoints", ("Env02",), BLUE),
    ("Env01", "Car Levels", "21 car levels with a health bar, against the clock", ("Env01",), BLUE),
]


def home_button(name):
    return button(name, "Home", panel_calls("BackGarage"), rect([0, 1], [0, 1], [20, -96], [190, -20]), GREY, 28,
                  icon_="Home")


def mode_panel():
    w, gap = 220, 20
    x0 = -(len(MODES) - 1) * (w + gap) / 2
    cards = [card(n, title, note, panel_calls(*b), centred(x0 + i * (w + gap), -30, w, 260), colour)
             for i, (n, title, note, b, colour) in enumerate(MODES)]
    return panel("Mode Selection Panel", "mode", [header("Choose how to ride"), home_button("Home")] + cards)


def tabs(current):
    """The row of modes at the top of a level panel, the open one lit; Free Ride and Surprise
    Ride share one tab."""
    row = [home_button("Home")]
    entries = [("FreeMode", "Free Ride", ("FreeMode",)), ("LevelMode", "Stunt Levels", ("LevelMode",)),
               ("Env02", "Bike Levels", ("Env02",)), ("Env01", "Car Levels", ("Env01",))]
    for i, (n, title, b) in enumerate(entries):
        lit = n == current
        row.append(button(n + " Tab", title, panel_calls(*b), rect([0, 1], [0, 1], [240 + i * 210, -96],
                                                                    [430 + i * 210, -20]),
                          ORANGE if lit else BLUE, 28))
    return row


def level_grid(prefix, count, columns, screen, method, interactable, locks):
    """Numbered level buttons, level index i on the i-th; returns the objects and the ids of the
    buttons (and of the locks, when given)."""
    w, h, gap = (150, 112, 22) if columns <= 5 else (128, 100, 18)
    rows = (count + columns - 1) // columns
    top = -40 + (rows - 1) * (h + gap) / 2
    left = -(columns - 1) * (w + gap) / 2
    objects, button_ids, lock_ids = [], [], []
    for i in range(count):
        x, y = left + (i % columns) * (w + gap), top - (i // columns) * (h + gap)
        bid = "%s%d" % (prefix.lower().replace(" ", ""), i + 1)
        if not locks:
            # Behind the button: its opaque face hides this while the level is open, and shows it
            # through the faded face of a button that cannot be pressed. Raised clear of the face's
            # rounded lower edge and drop shadow, so that no part of it shows under an open level.
            objects.append(text("%s %d Locked" % (prefix, i + 1), "Locked", 20,
                                centred(x, y - h / 2 + 24, w, 26), [1, 0.6, 0.5]))
        objects.append(button("%s %d" % (prefix, i + 1), str(i + 1), [
            {"target": screen, "class": method[0], "method": method[1], "arg": i}],
            centred(x, y, w, h), BLUE, 44, id_=bid, interactable=interactable))
        button_ids.append(bid)
        if locks:
            lid = bid + "lock"
            objects.append({"template": "templates/ui/Level Lock", "name": "%s %d Lock" % (prefix, i + 1),
                            "id": lid, "overrides": [{"class": "ScreenRect", "fields": centred(x, y, w, h)}]})
            lock_ids.append(lid)
    return objects, button_ids, lock_ids


LOCK_NOTE = "Dimmed levels are locked: finishing a level opens the next one."


def level_panel(name, id_, title, prefix, count, columns, screen_class, method, locks=False, current=None):
    grid, buttons, lock_ids = level_grid(prefix, count, columns, id_ + "Screen", (screen_class, method),
                                         interactable=locks, locks=locks)
    fields = {"Loading": "loading", "LevelLock": lock_ids if locks else buttons}
    mode = {"envOne": "Env01", "envTwo": "Env02", "levels": "LevelMode"}[id_]
    screen = {"name": name + " Screen", "id": id_ + "Screen",
              "components": [{"class": screen_class, "fields": fields},
                             {"class": "BestTimeLabels", "fields": {"mode": mode, "levels": buttons}}]}
    note = LOCK_NOTE.replace("Dimmed levels are", "Levels marked Locked are") if locks else LOCK_NOTE
    top_row = tabs(current) if current else [
        button("BackLevelSelec", "Back", panel_calls("BackLevelSelec"), rect([0, 1], [0, 1], [20, -96], [190, -20]),
               GREY, 28, icon_="Back")]
    return panel(name, id_, top_row + [
        text("Title", title, 44, rect(TOP, TOP, [-560, -160], [560, -108]), font=TITLE_FONT),
        text("Note", note, 22, rect([0, 0], [1, 0], [20, 18], [-20, 58]), SOFT),
        screen] + grid)


def garage_panel():
    cards = []
    for i, (name, price) in enumerate(BIKES):
        children = [text("Name", name, 36, rect([0, 0.5], [1, 1], [20, 0], [-120, -8]), WHITE, "MiddleLeft"),
                    text("Price", price, 24, rect([0, 0], [1, 0.5], [20, 8], [-16, 0]), GOLD, "MiddleLeft")]
        if i:
            lock = text(["Lock Two", "Lock Three"][i - 1], "Locked", 22, rect([1, 1], [1, 1], [-110, -40], [-10, -8]), [1, 0.5, 0.4])
            lock["id"] = ["lockTwo", "lockThree"][i - 1]
            children.append(lock)
        cards.append(panel("Bike Card %d" % (i + 1), "card%d" % i, children, CARD,
                           rect([0, 0], [0, 0], [16, 112], [412, 258]), active=(i == 0), skin=True))
    ride = lambda name, id_, active: button(name, "Ride This Bike", panel_calls(name),
                                            rect([1, 0], [1, 0], [-344, 150], [-24, 240]), GREEN, 32,
                                            id_=id_, active=active)
    buy = lambda name, id_, price: button(name, "Buy for %d" % price, panel_calls(name),
                                          rect([1, 0], [1, 0], [-344, 150], [-24, 240]), ORANGE, 32,
                                          id_=id_, active=False)
    messages = [
        dialog("Bike Bought", "congo", "Bike bought!", "It is yours now: press Ride This Bike to take it out.", []),
        dialog("Not Enough Coins", "noCash", "Not enough coins",
               "Collect coins on the bike levels (50 each) and come back.", []),
    ]
    return panel("Garage Panel", "garage", [
        {"name": "Top Bar", "components": [{"class": "ScreenRect", "fields": rect([0, 1], [1, 1], [0, -116], [0, 0])},
                                           {"class": "Panel", "fields": {"color": BAR}}]},
        button("BackGarage", "Back", panel_calls("BackGarage"), rect([0, 1], [0, 1], [20, -96], [190, -20]), GREY, 28,
               icon_="Back"),
        text("Title", "Bike Garage", 50, rect(TOP, TOP, [-300, -100], [300, -16]), font=TITLE_FONT),
        text("Coins Caption", "Coins", 26, rect([1, 1], [1, 1], [-400, -96], [-262, -20]), SOFT, "MiddleRight"),
        icon("Coins Icon", "Coin", rect([1, 1], [1, 1], [-252, -82], [-204, -34]), GOLD),
        text("TotalCoins", " 0", 40, rect([1, 1], [1, 1], [-196, -96], [-24, -20]), GOLD, "MiddleLeft", "coins"),
        button("ButtonBack", "<", panel_calls("ButtonBack"), centred(70, 20, 100, 150, (0, 0.5)), GREY, 64),
        button("ButtonNext", ">", panel_calls("ButtonNext"), centred(-70, 20, 100, 150, (1, 0.5)), GREY, 64),
    ] + cards + [
        ride("OKOne", "ok1", True), buy("BuyButtonTwo", "buy2", 100), ride("OKTwo", "ok2", False),
        buy("BuyButtonThree", "buy3", 250), ride("OKThree", "ok3", False),
        text("Hint", "Use < and > to see the bikes. Coins come from the bike levels.", 22,
             rect([0, 0], [1, 0], [20, 40], [-20, 90]), SOFT),
    ] + messages, colour=[0, 0, 0, 0])


def credits_panel():
    w = 280
    others = [("Rooftop Riders", "OnIcon1"), ("Canyon Jump", "OnIcon2"), ("Monster Ramps", "OnIcon3")]
    row = [button(method, title, calls(("MainMenuControler", method, None)),
                  centred((i - 1) * (w + 24), -60, w, 80), BLUE, 26, quiet=True)
           for i, (title, method) in enumerate(others)]
    return panel("Credits Panel", "credit", [
        header("Credits"),
        text("Thanks", "Stunt Game\nDesign, code, tracks, art and sound: the Stunt Game team\n"
                       "Text in DejaVu Sans, titles in League Spartan. Thank you for playing!", 26, centred(0, 130, 1100, 150), SOFT),
        text("Others", "More games from us", 28, centred(0, 20, 600, 40), GOLD),
    ] + row + [
        button("OnMoreApps", "All Our Games", calls(("MainMenuControler", "OnMoreApps", None)),
               centred(-160, -180, 300, 80), GREY, 26, quiet=True),
        button("OnRateUs", "Rate Car Challenge", calls(("MainMenuControler", "OnRateUs", None)),
               centred(160, -180, 300, 80), GREY, 26, quiet=True),
        button("OnCreditback", "Back", calls(("MainMenuControler", "OnCreditback", None)),
               rect([0, 1], [0, 1], [20, -96], [190, -20]), GREY, 28, quiet=True, icon_="Back"),
    ])


def settings_panel():
    """The graphics setting: High draws shadows, multisampling and fog; Low, for weak phones, none."""
    return panel("Settings Panel", "settings", [
        header("Settings"),
        text("Current", "Graphics: High", 32, centred(0, 120, 600, 50), GOLD, id_="graphicsCurrent"),
        text("About", "High: the sun's shadows, smooth edges and haze in the distance.\n"
                      "Low: none of them, for a faster frame on a weaker phone.", 24, centred(0, 40, 1000, 80), SOFT),
        button("High", "High", calls(("GraphicsSettings", "SetHigh", None)), centred(-150, -80, 260, 90), GREEN, 32,
               quiet=True, id_="graphicsHigh"),
        button("Low", "Low", calls(("GraphicsSettings", "SetLow", None)), centred(150, -80, 260, 90), BLUE, 32,
               quiet=True, id_="graphicsLow"),
        button("OnSettingsBack", "Back", calls(("GraphicsSettings", "OnSettingsBack", None)),
               rect([0, 1], [0, 1], [20, -96], [190, -20]), GREY, 28, quiet=True, icon_="Back"),
    ])


def quit_panel():
    return dialog("Quit Panel", "quit", "Leave the game?", "Your coins and levels are saved.", [
        button("No", "Stay", panel_calls("No") + calls(("MainMenuControler", "OnNo", None)),
               centred(-150, -110, 260, 90, (0.5, 0.5)), GREEN, 32, quiet=True),
        button("Yes", "Quit", calls(("MainMenuControler", "OnYes", None)) + panel_calls("Yes"),
               centred(150, -110, 260, 90, (0.5, 0.5)), RED, 32, quiet=True),
    ])


def loading_panel():
    return panel("Loading", "loading", [
        text("Loading Text", "", 48, centred(0, 60, 900, 80), WHITE, id_="loadingText"),
        {"name": "Bar Track", "components": [{"class": "ScreenRect", "fields": centred(0, -30, 700, 32)},
                                              {"class": "Image", "fields": {"color": [0.15, 0.18, 0.28],
                                                                             "sprite": SKIN + "Pill"}}],
         "children": [{"name": "Bar", "id": "bar", "components": [
             {"class": "ScreenRect", "fields": {"offsetMin": [3, 3], "offsetMax": [-3, -3]}},
             {"class": "Image", "fields": {"color": GREEN, "fillAmount": 0, "sprite": SKIN + "Pill"}},
             # Fills in the 3 s before the chosen scene loads; the bar snaps full at 95 %.
             {"class": "Animator", "fields": {"keys": [{"time": 0, "fill": 0}, {"time": 2.8, "fill": 1}]}},
             {"class": "animatebar", "fields": {"_image": "bar"}}]}]},
        text("Tip", "Tip: only the wheels may touch the track. If the rider hits it, the run is over.", 24,
             centred(0, -120, 1100, 60), SOFT),
        {"name": "Typist", "components": [{"class": "AnimatedText", "fields": {
            "TextArea": "loadingText", "MissionStateMent": ["Loading... get ready to ride!"]}}]},
    ], colour=[0.03, 0.04, 0.09, 1])


def splash_panel():
    return panel("Splash", "splash", [
        text("Title", "STUNT GAME", 104, centred(0, 40, 1100, 140), GOLD, font=TITLE_FONT),
        text("Subtitle", "Bikes - Cars - Trucks", 30, centred(0, -60, 1100, 50), SOFT),
    ], colour=[0.03, 0.04, 0.09, 1], active=True,
        components=[{"class": "LoadingScripts", "fields": {"fadeInTime": 1.5}}])


# --- the 3D side ----------------------------------------------------------------------------


def part(name, mesh, size, position, material, rotation=None):
    o = {"name": name, "position": position, "components": [
        {"class": "MeshFilter", "fields": {"mesh": mesh, "size": size}},
        {"class": "Renderer", "fields": {"material": material}}]}
    if rotation:
        o["rotation"] = rotation
    return o


def model_bike(i, name, id_):
    """A bike as the game rides it: the frame, fork, swingarm and wheels of the bike model in the
    paint and fairing of bike i (templates/Motorbike)."""
    paint = ["materials/bike/Paint", "materials/bike/Paint Two", "materials/bike/Paint Three"][i]
    tyre = "materials/bike/Tyre"
    def node(name, node_, position, material, rotation=None):
        o = part(name, "box", [0.1, 0.1, 0.1], position, material, rotation)
        o["components"][0]["fields"].update({"model": "models/bike", "modelNode": node_})
        return o
    fairing = [part("Street Fairing", "box", [0.25, 0.12, 0.26], [0.5, 1.02, 0], tyre),
               part("Sport Fairing", "ramp", [0.45, 0.2, 0.28], [0.45, 1.02, 0], tyre),
               part("Tourer Fairing", "box", [0.45, 0.16, 0.5], [-0.35, 1.05, 0], tyre)][i]
    return {"name": name, "id": id_, "active": i == 0, "children": [
        node("Frame", "Frame", [0, 0.8, 0], paint), fairing,
        node("Fork", "Fork", [0.7, 0.6, 0], paint, [0, 0, -20]),
        node("Swingarm", "Swingarm", [-0.4, 0.5, 0], paint, [0, 0, 15]),
        node("Front Wheel", "Wheel", [0.78, 0.35, 0], tyre),
        node("Rear Wheel", "Wheel", [-0.78, 0.35, 0], tyre),
    ]}


def showcase():
    """The main menu's live scene: the bike chosen for play on a plinth, turning once in 20 s.
    A child of the main panel, so it shows exactly while the menu does."""
    spin = [{"time": t, "position": [0, 0, 0], "rotation": [0, a, 0]}
            for t, a in ((0, -40), (5, 50), (10, 140), (15, 230), (20, 320))]
    return {"name": "Showcase", "position": [-1.75, -0.25, 1.9], "components": [
        {"class": "ChosenBikeShowcase", "fields": {"Bikes": ["showcase0", "showcase1", "showcase2"]}}],
        "children": [
            {"name": "Showcase Turntable", "components": [{"class": "Animator", "fields": {"loop": True, "keys": spin}}],
             "children": [model_bike(i, "Showcase " + BIKES[i][0], "showcase%d" % i) for i in range(len(BIKES))]},
            part("Plinth", "cylinder", [2.3, 0.2, 2.3], [0, -0.1, 0], "materials/garage/Stage"),
            part("Plinth Ring", "cylinder", [2.5, 0.06, 2.5], [0, -0.17, 0], "materials/garage/Rim Light")]}


def garage_display():
    spin = [{"time": t, "position": [0, 0, 0], "rotation": [0, a, 0]}
            for t, a in ((0, 0), (4, 120), (8, 240), (12, 360))]
    bikes = [model_bike(i, b[0], "bike%d" % i) for i, b in enumerate(BIKES)]
    return {"name": "Garage 3D", "id": "garage3d", "active": False, "components": [
        {"class": "BikeOnScript", "fields": {
            "Bike": ["bike0", "bike1", "bike2"],
            "Button": ["ok1", "buy2", "buy3"],
            "ButtonAccordingImage": ["card0", "card1", "card2"],
            "Purchased": ["ok2", "ok3"]}}],
        "children": [{"name": "Turntable", "components": [{"class": "Animator", "fields": {"loop": True, "keys": spin}}],
                      "children": bikes},
                     part("Pedestal", "cylinder", [2.6, 0.1, 2.6], [0, -0.05, 0], "materials/track/Pillar")]}


def scene():
    canvas = {"name": "Canvas", "components": [{"class": "Canvas", "fields": {"referenceResolution": REFERENCE}}],
              "children": [
                  mode_panel(),
                  level_panel("Car Levels Panel", "envOne", "Car Levels: pick a level", "Car Level", CAR_LEVELS, 7,
                              "LevelSelectionEnv01", "BtnController", current="Env01"),
                  level_panel("Bike Levels Panel", "envTwo", "Bike Levels: pick a level", "Bike Level", BIKE_LEVELS,
                              5, "LevelSelectionNewWorking", "BtnControllerSelection", current="Env02"),
                  level_panel("Stunt Levels Panel", "levels", "Stunt Levels: pick a level", "Stunt Level",
                              BIKE_LEVELS, 5, "LevelSelectionScript", "BtnControllerSelection", locks=True),
                  garage_panel(),
                  main_panel(),
                  credits_panel(),
                  settings_panel(),
                  quit_panel(),
                  loading_panel(),
                  splash_panel(),
              ]}
    controllers = {"name": "Menu", "id": MENU, "components": [
        {"class": "CanvesController", "fields": {
            "MainMenu": "main", "ModeSelectionPanel": "mode", "LevelSelection": "levels",
            "EnvOneLevelSel": "envOne", "EnvTwoLevelSel": "envTwo", "Quitpanel": "quit",
            "GaragePenal": "garage", "GarageThreeD": "garage3d", "Loading": "loading",
            "CongoPenal": "congo", "NotEnoughCash": "noCash",
            "LockTwo": "lockTwo", "LockThree": "lockThree", "BuyTwo": "buy2", "BuyThree": "buy3",
            "PurchasedTwo": "ok2", "PurchasedThree": "ok3",
            "TotalCoin": "coins", "BtnForSound": "soundToggle",
            "OnSound": SKIN + "Sound On", "OffSound": SKIN + "Sound Off"}},
        # One quit dialog serves both menus.
        {"class": "MainMenuControler", "fields": {
            "Exit": "quit", "onbutton": "musicOn", "offbutton": "musicOff", "credit": "credit", "loading": "loading"}},
        {"class": "CanvesManager"},
        {"class": "GraphicsSettings", "fields": {
            "Panel": "settings", "HighButton": "graphicsHigh", "LowButton": "graphicsLow",
            "Current": "graphicsCurrent"}}]}
    return {"skybox": "materials/sky/Sky 3", "objects": [
        # The camera's own source is what the panel menu's sound switch turns off: the garage
        # bike idling. The music belongs to the sound manager.
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.5, -3.8], "rotation": [12, 0, 0],
         "components": [{"class": "Camera", "fields": {"fieldOfView": 50}},
                        {"class": "AudioSource", "fields": {"clip": "sounds/engine", "loop": True,
                                                            "playOnAwake": True, "volume": 0.25, "pitch": 0.5}}]},
        # The run's services: they survive scene loads. The ads controller comes first on the
        # shared object, so that on a later visit it removes the object before the new ads
        # manager wakes and takes over from the running one.
        {"name": "Ads", "components": [{"class": "um_AdsController"}, {"class": "AdsManager"}]},
        {"name": "Sound Manager", "components": [
            {"class": "AudioSource", "fields": {"loop": True, "playOnAwake": False, "volume": 0.6}},
            {"class": "SoundManager", "fields": {
                "first_gameplay_sound": "sounds/music_menu", "second_gameplay_sound": "sounds/music_ride",
                "clapping": "sounds/clapping", "button_sound_clip": "resources/SoundFolder/Click"}}]},
        {"name": "Click Source", "tag": "ButtonSoundObject", "components": [
            {"class": "AudioSource", "fields": {"playOnAwake": False}}]},
        controllers,
        garage_display(),
        canvas,
    ]}


def outputs():
    yield "scenes/MainMenu", scene()
    for path, content in TEMPLATES.items():
        yield path, content


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    assets = args[0] if args else "assets"
    stale = []
    for path, content in outputs():
        target = os.path.join(assets, path + ".json")
        text_out = json_layout.text(content)
        if check:
            if not os.path.exists(target) or open(target).read() != text_out:
                stale.append(target)
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            open(target, "w").write(text_out)
    if stale:
        print("out of date with tools/make_menu.py (run python3 tools/make_menu.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
