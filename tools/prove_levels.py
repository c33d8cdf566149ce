#!/usr/bin/env python3
"""Finds a reference replay for every shipped level, by search (tools/find_replay.py).

    python3 tools/prove_levels.py [--all] [--only TEXT] [--game build/stuntgame]

The levels are listed in tests/replays/levels.json: per level, the replay's path under
tests/replays/, the scene, the cross-scene choices the menus would make, the object whose
progress along +x counts, the longest plan to try and the input values to draw from. A level
whose replay is there and still finishes is left as it is, unless --all is given; the others are
searched for, the simplest input first. A bike level: the throttle alone (no lean), then with
lean. A car level ("GamePlay"): the throttle alone, then the lane-keeping driver of
tools/gameplay_drive.py at a few top speeds without the tilt buttons, then the same with them,
then a search with steering. A coin-store course: the throttle alone, then with steering. What a
level's replay needs is written back into the table as its "input": "throttle only" (its replay
never leans or steers), "needs lean" (a bike's replay leans), "needs steering" (a car's replay
steers but never touches a tilt button), "needs tilt" (it holds a tilt button), or "needs flips"
(the replay's ride scores a flip; set by hand after watching). Since each simpler input was tried
first and failed, the input recorded is what the level needs as far as these searches tell.
CI plays every replay (tests/tracks_replays_test.cpp), so a change that makes a
level impossible, or breaks a replay, fails the day it is made; run this tool then.
Exit status: 0 when every level has a finishing replay.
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


# CI's limit on a replay's size (tests/tracks_replays_test.cpp): input changes only, so a minute
# of play fits in 5 KB.
BYTES_PER_MINUTE = 5120


def still_finishes(game, replay):
    """Whether the replay plays to the finish and is no bigger than CI allows."""
    if not os.path.exists(replay):
        return False
    run = subprocess.run([game, "--headless", "--replay", replay], capture_output=True, text=True)
    if run.returncode != 0:
        return False
    outcome = json.loads(run.stdout.strip().splitlines()[-1])
    return outcome["outcome"] == "finished" and os.path.getsize(replay) <= BYTES_PER_MINUTE * outcome["time"] / 60


THROTTLE_ONLY = "throttle only"
NEEDS_LEAN = "needs lean"
NEEDS_STEERING = "needs steering"
NEEDS_TILT = "needs tilt"
MEASURED = (None, THROTTLE_ONLY, NEEDS_LEAN, NEEDS_STEERING, NEEDS_TILT)
# The driver's settings tried on a car level, in order: top speed (m/s) and steering step.
# A coarser step makes fewer changes and a smaller replay.
DRIVES = [(30, 0.1), (27, 0.1), (25, 0.1), (22, 0.1), (30, 0.05), (25, 0.05), (30, 0.2), (25, 0.2), (20, 0.1)]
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


def is_car_level(level):
    return level["scene"] == "GamePlay"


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
        if still_finishes(game, replay):
            return True
    return False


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
    return subprocess.run(command).returncode == 0


def input_needed(level, replay):
    if level.get("input") not in MEASURED:
        return level["input"]  # set by hand
    script = os.path.splitext(replay)[0] + ".txt"
    if level.get("follow", "body") == "body":
        return NEEDS_LEAN if leans(script) else THROTTLE_ONLY
    if touches(script):
        return NEEDS_TILT
    return NEEDS_STEERING if leans(script) else THROTTLE_ONLY


def prove(game, level, replay, jobs):
    """Searches the level's replay, the simplest input first; whether one was found."""
    if search(game, level, replay, jobs, throttle_only=True):
        return True
    if is_car_level(level) and (drive(game, level, replay, tilt=False) or drive(game, level, replay, tilt=True)):
        return True
    return search(game, level, replay, jobs, throttle_only=False)


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--game", default=os.path.join(ROOT, "build", "stuntgame"))
    p.add_argument("--all", action="store_true", help="search again for levels whose replay still finishes")
    p.add_argument("--only", default="", help="only the levels whose replay path holds this text")
    p.add_argument("--jobs", type=int, default=4, help="runs of the game at once")
    args = p.parse_args(argv)
    table = json.load(open(TABLE))
    levels = table["levels"]
    failed = []
    for n, level in enumerate(levels, 1):
        if args.only not in level["replay"]:
            continue
        replay = os.path.join(ROOT, "tests", "replays", level["replay"])
        os.makedirs(os.path.dirname(replay), exist_ok=True)
        print("[%d/%d] %s" % (n, len(levels), level["replay"]), flush=True)
        if args.all or not still_finishes(args.game, replay):
            if not prove(args.game, level, replay, args.jobs):
                failed.append(level["replay"])
                continue
        else:
            print("  still finishes")
        level["input"] = input_needed(level, replay)
        with open(TABLE, "w") as f:
            json.dump(table, f, indent=1)
    if failed:
        print("no finishing replay found for: " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
