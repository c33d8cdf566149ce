#!/usr/bin/env python3
"""Takes the pictures of docs/images headless: each is a short automation script run by the game
with `--screenshot` (docs/automation.md), on a fresh saved game set to "High" graphics.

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
BIKE_LEVEL = ["set static CanvesController.ModeSelection Env02", "set static LevelSelectionNewWorking.LevelIs 0",
              "scene CarStuntGame", "frames 240"]
CAR_LEVEL = ["scene GamePlay", "frames 300", "axis Vertical 1", "frames 60"]

SHOTS = {
    "menu-main": ["frames 240"],
    "menu-settings": ["frames 120", "press Settings", "frames 5"],
    "stunt-env02-level1": BIKE_LEVEL,
    "stunt-pause": BIKE_LEVEL + ["press Pause Button", "frames 5"],
    "stunt-free-roam": ["set static CanvesController.ModeSelection FreeMode", "scene CarStuntGame", "frames 240"],
    "stunt-flyover": ["set static CanvesController.ModeSelection LevelMode", "scene CarStuntGame", "frames 90"],
    "gameplay-countdown": ["scene GamePlay", "frames 40"],
    "gameplay-driving": CAR_LEVEL,
    "gameplay-pause": CAR_LEVEL + ["press Pause Button", "frames 5"],
    "garage-main": ["scene VehicleSelection", "frames 120"],
    "coinstore-vehicles": ["scene Vehical SelectionExport", "frames 120"],
}


# The pairs' pictures: what each shows, by the shot that takes it.
PAIRS = {"bike": "stunt-env02-level1", "car": "gameplay-driving", "garage": "garage-main", "menu": "menu-main"}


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
