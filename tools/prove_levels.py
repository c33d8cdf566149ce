#!/usr/bin/env python3
"""Finds a reference replay for every shipped level, by search (tools/find_replay.py).

    python3 tools/prove_levels.py [--all] [--only TEXT] [--game build/stuntgame] [--jobs N]

The levels are listed in tests/replays/levels.json: per level, the replay's path under
tests/replays/, the scene, the cross-scene choices the menus would make, the object whose
progress along +x counts, the longest plan to try and the input values to draw from. A level
whose replay is there and still finishes is left as it is, unless --all is given; the others are
searched for, the simplest input first: the throttle alone, then with lean or steering, starting
from the plan of the replay that stopped finishing (a small change to the physics or the track
usually needs a small change to the ride). A bike level whose track asks for flips ("flips": true
in assets/levels/CarStuntGame.json) is searched until its ride scores a flip. A car level
("GamePlay") is tried between the throttle alone and the search with steering by the lane-keeping
driver of tools/gameplay_drive.py, at a few top speeds, first without the tilt buttons and then
holding them in the air.

What a bike level's replay needs is written back into the table as its "input": "throttle only"
(its replay never leans), "needs lean", or "needs flips" (its track asks for flips and the
replay turns the bike a full turn in the air: its score counts a flip). A value set by hand that
is none of these is kept, and so is a "needs flips" set by hand. A car level's or coin-store
course's: "throttle only", "needs steering" (its replay steers but touches no tilt button) or
"needs tilt" (it holds a tilt button). Since each simpler input was tried first and failed, that
is what the level needs as far as these searches tell. From the third level of a family on, the
throttle alone must not finish a level: a level it finishes is reported as failing, with its
replay kept.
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
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TABLE = os.path.join(ROOT, "tests", "replays", "levels.json")
BIKE_LEVELS = os.path.join(ROOT, "assets", "levels", "CarStuntGame.json")


# CI's limit on a replay's size (tests/tracks_replays_test.cpp): input changes only, so a minute
# of play fits in 5 KB.
BYTES_PER_MINUTE = 5120


def played(game, replay):
    """The replay's outcome line, or None when it cannot be played."""
    if not os.path.exists(replay):
        return None
    run = subprocess.run([game, "--headless", "--replay", replay], capture_output=True, text=True)
    return json.loads(run.stdout.strip().splitlines()[-1]) if run.returncode == 0 else None


def still_finishes(game, replay, min_score):
    """Whether the replay plays to the finish, with the score asked for, no bigger than CI allows."""
    outcome = played(game, replay)
    return (outcome is not None and outcome["outcome"] == "finished" and outcome["score"] >= min_score and
            os.path.getsize(replay) <= BYTES_PER_MINUTE * outcome["time"] / 60)


THROTTLE_ONLY = "throttle only"
NEEDS_LEAN = "needs lean"
NEEDS_FLIPS = "needs flips"
NEEDS_STEERING = "needs steering"
NEEDS_TILT = "needs tilt"
# The car driver's settings, in order: top speed (m/s) and steering step (a coarser step makes
# fewer changes and a smaller replay).
DRIVES = [(30, 0.1), (27, 0.1), (25, 0.1), (22, 0.1), (30, 0.05), (25, 0.05), (30, 0.2), (25, 0.2), (20, 0.1)]
FLIP_SCORE = 100  # the least a flip scores
# Levels of a family that teach (the throttle, then a first lean or the tilt) before every level
# needs lean or steering.
TEACHING_LEVELS = 2
# Runs tried with the throttle alone before lean is allowed: its plans differ only in the throttle,
# and a level that needs lean shows it within a few.
THROTTLE_ONLY_RUNS = 30


def leans(script):
    """Whether an automation script ever holds "Horizontal" away from 0."""
    with open(script) as f:
        return any(line.split()[:2] == ["axis", "Horizontal"] and float(line.split()[2]) != 0.0 for line in f)


def touches(script):
    """Whether an automation script ever puts a finger down (on a car level: a tilt button)."""
    with open(script) as f:
        return any(line.split()[:1] == ["touch"] and line.split()[2] == "began" for line in f)


def index_in_family(level):
    if level["scene"] == "Gameplay":
        return level["pref"]["LeveNo"] - 1
    return level["set"].get("LevelSelectionEnv01.LevelIsMonster", level["set"].get("LevelSelectionNewWorking.LevelIs", 0))


def drive(game, level, replay, tilt):
    """The lane-keeping driver on a car level, at each of its settings until one finishes; its
    script is recorded as the replay."""
    script = os.path.splitext(replay)[0] + ".txt"
    index = str(level["set"]["LevelSelectionEnv01.LevelIsMonster"])
    for speed, step in DRIVES:
        command = [sys.executable, os.path.join(HERE, "gameplay_drive.py"), index, script, str(speed),
                   "--steer-step", str(step), "--game", game] + (["--tilt"] if tilt else [])
        if subprocess.run(command, cwd=ROOT).returncode != 0:
            continue
        with tempfile.TemporaryDirectory() as data:
            subprocess.run([game, "--headless", "--data-dir", data, "--scene", level["scene"], "--script", script,
                            "--record", replay], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if still_finishes(game, replay, 0):
            return True
    return False


def found_by_search(script):
    with open(script) as f:
        return f.readline().startswith("# Found by tools/find_replay.py")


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
        if os.path.exists(script) and found_by_search(script):  # a driver's script is no plan of steps
            command += ["--start-from", script]
    return subprocess.run(command).returncode == 0


def prove(game, level, replay, jobs):
    """Searches the level's replay, the simplest input first; whether one was found."""
    if search(game, level, replay, jobs, throttle_only=True):
        return True
    if level["scene"] == "GamePlay" and (drive(game, level, replay, tilt=False) or drive(game, level, replay, tilt=True)):
        return True
    return search(game, level, replay, jobs, throttle_only=False)


def input_needed(level, replay, score):
    current = level.get("input")
    if current not in (None, THROTTLE_ONLY, NEEDS_LEAN, NEEDS_FLIPS, NEEDS_STEERING, NEEDS_TILT):
        return current  # a note set by hand
    script = os.path.splitext(replay)[0] + ".txt"
    if level.get("follow", "body") != "body":
        if touches(script):
            return NEEDS_TILT
        return NEEDS_STEERING if leans(script) else THROTTLE_ONLY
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
        min_score = FLIP_SCORE if asks_for_flips(level) else 0
        if args.all or not still_finishes(args.game, replay, min_score):
            if not prove(args.game, level, replay, args.jobs):
                failed.append(level["replay"])
                continue
        else:
            print("  still finishes")
        level["input"] = input_needed(level, replay, played(args.game, replay)["score"])
        if level["input"] == THROTTLE_ONLY and index_in_family(level) >= TEACHING_LEVELS:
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
