#!/usr/bin/env python3
"""Searches the headless game for an input sequence that finishes a level, and records it.

    python3 tools/find_replay.py --scene CarStuntGame \\
        --set CanvesController.ModeSelection=Env02 --set LevelSelectionNewWorking.LevelIs=3 \\
        --out tests/replays/bike/env02-level-04.replay

A plan is a list of half-second steps, each holding the throttle ("Vertical") and the lean or
steering ("Horizontal") at one of a few values. A plan is tried by running the game's automation
driver step by step (build/stuntgame --headless --script -), reading after each step how the
attempt stands (`get outcome`) and how far along +x the followed object has come; a run stops as
soon as the attempt ends. The search starts from full throttle and, whenever the best plan so far
crashes or fails, tries random changes to the steps before the point where it ended, going back
further each time nothing beats it. Candidates run in parallel.

The plan found is written as an automation script beside the replay (same name, .txt), recorded
with --record, and the replay is played back with --replay to check that it finishes.
Exit status: 0 when a finishing replay was written, 1 when the budget ran out, 2 on bad usage.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

STEP_SECONDS = 0.5
# A ride this far below where it started has left the track for good.
FALL_METRES = 30.0


class Attempt:
    """The game started on the level, driven one step at a time."""

    def __init__(self, args):
        self.args = args
        # Each run its own saved game, so parallel runs never share a database.
        self.data = tempfile.TemporaryDirectory(dir=args.data_dir)
        self.proc = subprocess.Popen([args.game, "--headless"] + assets_option(args) + ["--data-dir", self.data.name, "--dt", str(args.dt),
                                      "--seed", str(args.seed), "--scene", args.scene, "--script", "-"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, bufsize=1)
        for line in prologue(args):
            self.send(line)

    def send(self, line):
        self.proc.stdin.write(line + "\n")

    def ask(self, line):
        self.send(line)
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise SystemExit("the game stopped answering (run the plan's script by hand to see why)")
        return json.loads(answer)["value"]

    def close(self):
        self.proc.stdin.close()
        self.proc.kill()
        self.proc.wait()
        self.data.cleanup()


def assets_option(args):
    return ["--assets", args.assets] if args.assets else []


def prologue(args):
    # One frame first: the scene is set up (the vehicle on its start) when the plan begins.
    return (["set static %s %s" % tuple(s.split("=", 1)) for s in args.set] +
            ["pref set %s int %s" % tuple(s.split("=", 1)) for s in args.pref] + ["frames 1"])


def step_lines(step, frames):
    throttle, lean = step
    return ["axis Vertical %g" % throttle, "axis Horizontal %g" % lean, "frames %d" % frames]


class Result:
    def __init__(self, outcome, steps_run, progress, score=0):
        # "finished", "crashed", "failed", "fell" (off the track), "no flip" (finished with less
        # than --min-score) or "riding" (the plan ran out)
        self.outcome = outcome
        self.steps_run = steps_run
        self.progress = progress
        self.score = score

    def key(self, length, min_score=0):
        # Past the finish's distance a ride that has not finished is no better for going on; a ride
        # that made the stunt asked for beats one that did not, however far that one came.
        progress = min(self.progress, length) if length else self.progress
        return (self.outcome == "finished", min(self.score, min_score), progress,
                self.steps_run if self.outcome != "finished" else -self.steps_run)


def try_plan(args, plan):
    attempt = Attempt(args)
    try:
        start = attempt.ask("get position " + args.follow)
        if start is None:
            raise SystemExit("no object \"%s\" to follow in %s" % (args.follow, args.scene))
        best_x = start[0]
        frames = round(STEP_SECONDS / args.dt)
        for i, step in enumerate(plan):
            for line in step_lines(step, frames):
                attempt.send(line)
            stands = attempt.ask("get outcome")
            outcome = stands["result"]
            if outcome == "finished" and stands["score"] < args.min_score:
                outcome = "no flip"  # across the line, but without the stunt the level asks for
            where = attempt.ask("get position " + args.follow)
            if where and where[1] < start[1] - FALL_METRES:
                outcome = "fell"
            elif where:
                best_x = max(best_x, where[0])
            if outcome != "riding":
                return Result(outcome, i + 1, best_x - start[0], stands["score"])
        return Result("riding", len(plan), best_x - start[0], stands["score"])
    finally:
        attempt.close()


def track_length(args):
    attempt = Attempt(args)
    try:
        start, finish = attempt.ask("get position " + args.follow), attempt.ask("get position tag:Finish")
        return (finish[0] - start[0]) if start and finish else None
    finally:
        attempt.close()


def plan_of(script, frames):
    """The plan an earlier search wrote as a script (its steps of `frames` frames)."""
    plan, throttle, lean = [], 0.0, 0.0
    with open(script) as f:
        for words in (line.split() for line in f):
            if words[:2] == ["axis", "Vertical"]:
                throttle = float(words[2])
            elif words[:2] == ["axis", "Horizontal"]:
                lean = float(words[2])
            elif words[:1] == ["frames"] and int(words[1]) == frames:
                plan.append((throttle, lean))
    return plan


def mutate(plan, end, depth, rng, args):
    changed = list(plan)
    first = max(0, end - depth)
    for i in range(first, min(end + 1, len(changed))):
        if rng.random() < 0.6:
            changed[i] = (rng.choice(args.throttle_values), rng.choice(args.lean_values))
    return changed


def progress_bar(length, result, runs):
    done = min(1.0, result.progress / length) if length else 0.0
    bar = "=" * int(done * 30)
    return "\r[%-30s] %5.0f/%s m  %4d runs  best: %s after %.1f s " % (
        bar, result.progress, "%.0f" % length if length else "?", runs, result.outcome, result.steps_run * STEP_SECONDS)


def search(args):
    rng = random.Random(args.search_seed)
    steps = int(args.seconds / STEP_SECONDS)
    plan = [(max(args.throttle_values), 0.0)] * steps
    if args.start_from:
        known = plan_of(args.start_from, round(STEP_SECONDS / args.dt))
        plan = (known + plan)[:max(steps, len(known))]
    best = try_plan(args, plan)
    length = track_length(args)
    runs, depth = 1, 2
    with ThreadPoolExecutor(args.jobs) as pool:
        while best.outcome != "finished" and runs < args.max_runs:
            sys.stderr.write(progress_bar(length, best, runs))
            sys.stderr.flush()
            end = best.steps_run - 1
            candidates = [mutate(plan, end, depth, rng, args) for _ in range(args.jobs)]
            results = list(pool.map(lambda p: try_plan(args, p), candidates))
            runs += len(candidates)
            champion = max(range(len(results)), key=lambda i: results[i].key(length, args.min_score))
            if results[champion].key(length, args.min_score) > best.key(length, args.min_score):
                plan, best, depth = candidates[champion], results[champion], 2
            else:
                depth = min(depth + 1, best.steps_run)
    sys.stderr.write(progress_bar(length, best, runs) + "\n")
    return plan[:best.steps_run] if best.outcome == "finished" else None


def write_and_check(args, plan):
    script = os.path.splitext(args.out)[0] + ".txt"
    frames = round(STEP_SECONDS / args.dt)
    lines = prologue(args) + [l for step in plan for l in step_lines(step, frames)]
    with open(script, "w") as f:
        f.write("# Found by tools/find_replay.py (search seed %d)\n" % args.search_seed)
        f.write("\n".join(lines) + "\n")
    subprocess.run([args.game, "--headless"] + assets_option(args) + ["--data-dir", args.data_dir, "--dt", str(args.dt), "--seed",
                    str(args.seed), "--scene", args.scene, "--script", script, "--record", args.out], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    played = subprocess.run([args.game, "--headless"] + assets_option(args) + ["--replay", args.out], check=True, capture_output=True,
                            text=True).stdout.strip().splitlines()[-1]
    print(played)
    outcome = json.loads(played)
    return outcome["outcome"] == "finished" and outcome["score"] >= args.min_score


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--game", default="build/stuntgame")
    p.add_argument("--scene", required=True)
    p.add_argument("--set", action="append", default=[], metavar="CLASS.FIELD=VALUE",
                   help="a cross-scene field to set before the scene loads (as the menus would)")
    p.add_argument("--pref", action="append", default=[], metavar="KEY=INT",
                   help="a saved-game choice to write before the scene starts (the coin-store level LeveNo, ...)")
    p.add_argument("--follow", default="body", help="the object whose progress along +x is measured")
    p.add_argument("--seconds", type=float, default=120.0, help="the longest plan tried")
    p.add_argument("--throttle-values", type=float, nargs="+", default=[1.0, 0.7, 0.4, 0.0, -0.5])
    p.add_argument("--lean-values", type=float, nargs="+", default=[-1.0, -0.5, 0.0, 0.5, 1.0])
    p.add_argument("--max-runs", type=int, default=3000)
    p.add_argument("--min-score", type=int, default=0,
                   help="a finish counts only with this stunt score or more (100: at least one flip)")
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    p.add_argument("--search-seed", type=int, default=1)
    p.add_argument("--start-from", default="", metavar="SCRIPT",
                   help="start the search from the plan of an earlier search's script (after a small change)")
    p.add_argument("--seed", type=int, default=1, help="the game's random seed")
    p.add_argument("--dt", type=float, default=1.0 / 60.0)
    p.add_argument("--data-dir", default="/tmp/find-replay-data")
    p.add_argument("--assets", default="", help="an assets folder other than the game's own (a level being tried out)")
    p.add_argument("--out", required=True)
    args = p.parse_args(argv)
    if any("=" not in s for s in args.set + args.pref):
        p.error("--set and --pref take NAME=VALUE")
    os.makedirs(args.data_dir, exist_ok=True)
    plan = search(args)
    if plan is None:
        print("no finishing plan within %d runs" % args.max_runs, file=sys.stderr)
        return 1
    return 0 if write_and_check(args, plan) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
