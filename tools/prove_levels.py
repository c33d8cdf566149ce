#!/usr/bin/env python3
"""Finds a reference replay for every shipped level, by search (tools/find_replay.py).

    python3 tools/prove_levels.py [--all] [--only TEXT] [--game build/stuntgame]

The levels are listed in tests/replays/levels.json: per level, the replay's path under
tests/replays/, the scene, the cross-scene choices the menus would make, the object whose
progress along +x counts, the longest plan to try and the input values to draw from. A level
whose replay is there and still finishes is left as it is, unless --all is given; the others are
searched for, from the plan that finished before (the script beside the replay): first with the
throttle alone (no lean), then with lean. What a level's replay
needs is written back into the table as its "input": "throttle only" (its replay never leans),
"needs lean", or "needs flips" (the replay's ride scores a flip; set by hand after watching).
CI plays every replay (tests/tracks_replays_test.cpp), so a change that makes a
level impossible, or breaks a replay, fails the day it is made; run this tool then.
Exit status: 0 when every level has a finishing replay.
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TABLE = os.path.join(ROOT, "tests", "replays", "levels.json")


def still_finishes(game, replay):
    if not os.path.exists(replay):
        return False
    run = subprocess.run([game, "--headless", "--replay", replay], capture_output=True, text=True)
    return run.returncode == 0 and json.loads(run.stdout.strip().splitlines()[-1])["outcome"] == "finished"


THROTTLE_ONLY = "throttle only"
NEEDS_LEAN = "needs lean"
# Runs tried with the throttle alone before lean is allowed: its plans differ only in the throttle,
# and a level that needs lean shows it within a few.
THROTTLE_ONLY_RUNS = 30


def leans(script):
    """Whether an automation script ever holds "Horizontal" away from 0."""
    with open(script) as f:
        return any(line.split()[:2] == ["axis", "Horizontal"] and float(line.split()[2]) != 0.0 for line in f)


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
    script = os.path.splitext(replay)[0] + ".txt"
    # The plan that finished before: after a small change most of it still holds.
    if os.path.exists(script) and not (throttle_only and leans(script)):
        command += ["--start", script]
    return subprocess.run(command).returncode == 0


def input_needed(level, replay):
    if level.get("input") not in (None, THROTTLE_ONLY, NEEDS_LEAN):
        return level["input"]  # set by hand
    return NEEDS_LEAN if leans(os.path.splitext(replay)[0] + ".txt") else THROTTLE_ONLY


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
            bike = level.get("follow", "body") == "body"
            found = bike and search(args.game, level, replay, args.jobs, throttle_only=True)
            if not found and not search(args.game, level, replay, args.jobs, throttle_only=False):
                failed.append(level["replay"])
                continue
        else:
            print("  still finishes")
        if level.get("follow", "body") == "body":
            level["input"] = input_needed(level, replay)
            with open(TABLE, "w") as f:
                json.dump(table, f, indent=1)
    if failed:
        print("no finishing replay found for: " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
