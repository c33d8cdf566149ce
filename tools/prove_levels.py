#!/usr/bin/env python3
"""Finds a reference replay for every shipped level, by search (tools/find_replay.py).

    python3 tools/prove_levels.py [--all] [--only TEXT] [--game build/stuntgame] [--jobs N]

The levels are listed in tests/replays/levels.json: per level, the replay's path under
tests/replays/, the scene, the cross-scene choices the menus would make, the object whose
progress along +x counts, the longest plan to try and the input values to draw from. A level
whose replay is there and still finishes is left as it is, unless --all is given; the others are
searched for: first with the throttle alone (no lean), then with lean, starting from the plan of
the replay that stopped finishing (a small change to the physics or the track usually needs a
small change to the ride). A bike level whose track asks for flips ("flips": true in
assets/levels/CarStuntGame.json) is searched until its ride scores a flip.

What a bike level's replay needs is written back into the table as its "input": "throttle only"
(its replay never leans), "needs lean", or "needs flips" (its track asks for flips and the
replay turns the bike a full turn in the air: its score counts a flip). A value set by hand that
is none of these is kept, and so is a "needs flips" set by hand. From the third level of a
family on, the throttle alone must not finish a bike level: a level it finishes is reported as
failing, with its replay kept.
CI plays every replay (tests/tracks_replays_test.cpp), so a change that makes a
level impossible, or breaks a replay, fails the day it is made; run this tool then.
Exit status: 0 when every level has a finishing replay and none after the second of its family is
finished by the throttle alone.
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TABLE = os.path.join(ROOT, "tests", "replays", "levels.json")
BIKE_LEVELS = os.path.join(ROOT, "assets", "levels", "CarStuntGame.json")


def played(game, replay):
    """The replay's outcome line, or None when it cannot be played."""
    if not os.path.exists(replay):
        return None
    run = subprocess.run([game, "--headless", "--replay", replay], capture_output=True, text=True)
    return json.loads(run.stdout.strip().splitlines()[-1]) if run.returncode == 0 else None


def still_finishes(game, replay, min_score):
    outcome = played(game, replay)
    return outcome is not None and outcome["outcome"] == "finished" and outcome["score"] >= min_score


THROTTLE_ONLY = "throttle only"
NEEDS_LEAN = "needs lean"
NEEDS_FLIPS = "needs flips"
FLIP_SCORE = 100  # the least a flip scores
# Levels of a bike family that teach (the throttle, then a first lean) before every level needs lean.
TEACHING_LEVELS = 2
# Runs tried with the throttle alone before lean is allowed: its plans differ only in the throttle,
# and a level that needs lean shows it within a few.
THROTTLE_ONLY_RUNS = 30


def leans(script):
    """Whether an automation script ever holds "Horizontal" away from 0."""
    with open(script) as f:
        return any(line.split()[:2] == ["axis", "Horizontal"] and float(line.split()[2]) != 0.0 for line in f)


def bike_track(level):
    """The bike level's entry in the level file (its segments and what it asks for), or None."""
    if level["scene"] != "CarStuntGame":
        return None
    mode = level["set"].get("CanvesController.ModeSelection")
    index = level["set"].get("LevelSelectionNewWorking.LevelIs")
    description = json.load(open(BIKE_LEVELS))
    family = {"Env02": description["levels"], "LevelMode": description["hurdles"]["levels"]}.get(mode, [])
    return family[index] if index is not None and index < len(family) else None


def asks_for_flips(level):
    track = bike_track(level)
    return bool(track and track.get("flips"))


def search(game, level, replay, jobs, throttle_only):
    command = [sys.executable, os.path.join(HERE, "find_replay.py"), "--game", game, "--scene", level["scene"],
               "--out", replay, "--follow", level.get("follow", "body"), "--seconds", str(level.get("seconds", 120)),
               "--jobs", str(jobs)]
    for field, value in level.get("set", {}).items():
        command += ["--set", "%s=%s" % (field, value)]
    for key, value in level.get("pref", {}).items():
        command += ["--pref", "%s=%d" % (key, value)]
    for option in ("throttle", "lean"):
        if option in level:
            command += ["--%s-values" % option] + [str(v) for v in level[option]]
    if throttle_only:
        command += ["--lean-values", "0", "--max-runs", str(THROTTLE_ONLY_RUNS)]
    else:
        if asks_for_flips(level):
            command += ["--min-score", str(FLIP_SCORE)]
        script = os.path.splitext(replay)[0] + ".txt"
        if os.path.exists(script):
            command += ["--start-from", script]
    return subprocess.run(command).returncode == 0


def input_needed(level, replay, score):
    current = level.get("input")
    if current not in (None, THROTTLE_ONLY, NEEDS_LEAN, NEEDS_FLIPS):
        return current  # a note set by hand
    if asks_for_flips(level) and score >= FLIP_SCORE:
        return NEEDS_FLIPS
    if leans(os.path.splitext(replay)[0] + ".txt"):
        return NEEDS_FLIPS if current == NEEDS_FLIPS else NEEDS_LEAN  # a "needs flips" set by hand stays
    return THROTTLE_ONLY


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--game", default=os.path.join(ROOT, "build", "stuntgame"))
    p.add_argument("--all", action="store_true", help="search again for levels whose replay still finishes")
    p.add_argument("--only", default="", help="only the levels whose replay path holds this text")
    p.add_argument("--jobs", type=int, default=4, help="runs of the game at once")
    args = p.parse_args(argv)
    table = json.load(open(TABLE))
    levels = table["levels"]
    failed, too_easy = [], []
    for n, level in enumerate(levels, 1):
        if args.only not in level["replay"]:
            continue
        replay = os.path.join(ROOT, "tests", "replays", level["replay"])
        os.makedirs(os.path.dirname(replay), exist_ok=True)
        print("[%d/%d] %s" % (n, len(levels), level["replay"]), flush=True)
        bike = level.get("follow", "body") == "body"
        min_score = FLIP_SCORE if asks_for_flips(level) else 0
        if args.all or not still_finishes(args.game, replay, min_score):
            found = bike and search(args.game, level, replay, args.jobs, throttle_only=True)
            if not found and not search(args.game, level, replay, args.jobs, throttle_only=False):
                failed.append(level["replay"])
                continue
        else:
            print("  still finishes")
        if bike:
            level["input"] = input_needed(level, replay, played(args.game, replay)["score"])
            if level["input"] == THROTTLE_ONLY and level["set"].get("LevelSelectionNewWorking.LevelIs", 0) >= TEACHING_LEVELS:
                too_easy.append(level["replay"])
            with open(TABLE, "w") as f:
                json.dump(table, f, indent=1)
    if failed:
        print("no finishing replay found for: " + ", ".join(failed))
    if too_easy:
        print("finished by the throttle alone after the teaching levels: " + ", ".join(too_easy))
    return 1 if failed or too_easy else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
