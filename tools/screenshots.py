#!/usr/bin/env python3
"""Takes the pictures of docs/images headless: each is a short automation script run by the game
with `--screenshot` (docs/automation.md), on a fresh saved game set to "High" graphics. Every
picture in docs/ and README but the browser's (web-*.png, taken by tools/web/test.sh) is here.

    python3 tools/screenshots.py [--game build/stuntgame] [--out docs/images] [--only NAME ...]
        [--assets DIR] [--pair before|after]

--game and --assets take another build's game and assets; --pair before|after takes the four
pictures of the before-and-after pairs (compare-bike-before.png and so on) instead, with
--game and --assets of the older build for "before". At most four games run at once."""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

HIGH = "pref set GraphicsQuality string High"


def bike_level(index, mode="Env02"):
    return ["set static CanvesController.ModeSelection " + mode, "set static LevelSelectionNewWorking.LevelIs %d" % index,
            "scene CarStuntGame"]


def replay_script(path):
    """The input of a reference replay's script (tests/replays), run from the scene its level
    opens in: a ride that finishes."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "tests", "replays", path)) as f:
        lines = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    sets = [line for line in lines if line.startswith("set static")]
    return sets, [line for line in lines if not line.startswith("set static") and not line.startswith("get ")]


def after_replay(path, scene, then):
    sets, ride = replay_script(path)
    return sets + ["scene " + scene] + ride + then


MENU = ["frames 150"]
BIKE_LEVEL = bike_level(0) + ["frames 240"]
CAR_LEVEL = ["scene GamePlay", "frames 300", "axis Vertical 1", "frames 60"]
GARAGE = ["scene Vehical SelectionExport", "frames 120"]
STORE = ["scene VehicleSelection", "frames 120"]

SHOTS = {
    "menu-splash": ["frames 20"],
    "menu-main": ["frames 240"],
    "menu-settings": MENU + ["press Settings", "frames 5"],
    "menu-mode": MENU + ["press Play", "frames 5"],
    "menu-bike": MENU + ["press Play", "press Env02", "frames 5"],
    "menu-stunt": MENU + ["press Play", "press LevelMode", "frames 5"],
    "menu-car": MENU + ["press Play", "press Env01", "frames 5"],
    "menu-garage": MENU + ["press Garage", "frames 60"],
    "menu-garage2": MENU + ["press Garage", "frames 5", "press ButtonNext", "frames 60"],
    "menu-bought": ["pref set TotalCoins int 400"] + MENU +
                   ["press Garage", "frames 5", "press ButtonNext", "frames 5", "press BuyButtonTwo", "frames 20"],
    "menu-nocash": MENU + ["press Garage", "frames 5", "press ButtonNext", "frames 5", "press BuyButtonTwo",
                           "frames 20"],
    "menu-credits": MENU + ["press Credits", "frames 5"],
    "menu-quit": MENU + ["press Quit", "frames 5"],
    "menu-loading": MENU + ["press Play", "press FreeMode", "frames 5", "ad close", "frames 40"],
    "stunt-env02-level1": BIKE_LEVEL,
    "stunt-canyon": bike_level(3) + ["frames 240"],
    "stunt-city": bike_level(7) + ["frames 300"],
    "stunt-city-intro": bike_level(7) + ["frames 70"],
    "hint-bike-level2": bike_level(1) + ["frames 240"],
    "stunt-pause": BIKE_LEVEL + ["press Pause Button", "frames 5"],
    # A crash as the rider's body trigger makes one: the flag, then the fail panel it opens.
    "stunt-fail": BIKE_LEVEL + ["axis Vertical 1", "frames 60", "set static Motorcycle_Controller.crash true",
                                "frames 60", "call BodyTrigger.Failpnl", "frames 30"],
    "stunt-complete": BIKE_LEVEL + ["move body Level 1 Finish", "frames 200"],
    "stunt-free-roam": ["set static CanvesController.ModeSelection FreeMode", "scene CarStuntGame", "frames 240"],
    "stunt-flyover": ["set static CanvesController.ModeSelection LevelMode", "scene CarStuntGame", "frames 90"],
    "gameplay-countdown": ["scene GamePlay", "frames 40"],
    "gameplay-driving": CAR_LEVEL,
    "gameplay-pause": CAR_LEVEL + ["press Pause Button", "frames 5"],
    "gameplay-fail": ["scene GamePlay", "frames 7400"],
    "gameplay-complete": after_replay("car/level-00.txt", "GamePlay", ["frames 420"]),
    "garage-main": GARAGE,
    "garage-locked": GARAGE + ["press Next Button", "frames 60"],
    "garage-buy": GARAGE + ["press Next Button", "frames 5", "press Buy Button", "frames 20"],
    "garage-quit": GARAGE + ["press Quit Button", "frames 10"],
    "coinstore-vehicles": STORE,
    "coinstore-notenough": STORE + ["press Next Button", "frames 5", "press Buy Button", "frames 20"],
    "coinstore-levels": ["scene Levelselection", "frames 60"],
    "coinstore-level2": ["pref set LeveNo int 2", "scene Gameplay", "frames 240"],
    "coinstore-level3": ["pref set LeveNo int 3", "scene Gameplay", "frames 240"],
    "coinstore-complete": ["pref set LeveNo int 1", "scene Gameplay", "frames 30", "axis Vertical 1", "wait 30"],
    "coinstore-timeup": ["pref set LeveNo int 1", "scene Gameplay", "wait 100"],
}


# The pairs' pictures: what each shows, by the shot that takes it.
PAIRS = {"bike": "stunt-env02-level1", "car": "gameplay-driving", "garage": "coinstore-vehicles", "menu": "menu-main"}


def take(game, assets, out, name, lines):
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "shot.txt")
        with open(script, "w") as f:
            f.write("\n".join([HIGH] + lines) + "\n")
        command = [game, "--headless", "--data-dir", data, "--script", script, "--screenshot", out]
        if assets:
            command += ["--assets", assets]
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
        return name, done.returncode, done.stderr.strip()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "stuntgame"))
    parser.add_argument("--assets")
    parser.add_argument("--out", default=os.path.join(here, "..", "docs", "images"))
    parser.add_argument("--pair", choices=("before", "after"))
    parser.add_argument("--only", nargs="*")
    args = parser.parse_args()
    if args.pair:
        files = {"compare-%s-%s" % (what, args.pair): SHOTS[shot] for what, shot in PAIRS.items()}
    else:
        files = {name: SHOTS[name] for name in (args.only or SHOTS)}
    failed = False
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        jobs = [pool.submit(take, args.game, args.assets, os.path.join(args.out, name + ".png"), name, lines)
                for name, lines in files.items()]
        for job in jobs:
            name, code, errors = job.result()
            if code != 0:
                failed = True
                print("%s: the game exited with %d: %s" % (name, code, errors))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
