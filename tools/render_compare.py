#!/usr/bin/env python3
"""Times the rendered frame of every shipped scene in two builds side by side.

Runs the benchmark program of each build (`--before`, `--after`: paths of stuntgame_bench)
in turns, ROUNDS times, on the benchmarks render/scene_frame/SCENE, and prints the median frame
time of each scene in each build and their ratio, with the goal that the after build takes at
most GOAL times as long. Taking turns means a busy machine slows both builds alike.

    python3 tools/render_compare.py --before OLD/build/bench/stuntgame_bench \
        --after build/bench/stuntgame_bench [--rounds 3] [--report docs/performance.md]

--report rewrites the table between its marker lines in that file (--keep adds it below the
ones there); --after-benchmark render/scene_frame_low/ times the after build at "Low".
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

BEGIN = "<!-- render comparison: written by tools/render_compare.py, do not edit by hand -->"
END = "<!-- end of render comparison -->"
BEFORE = "render/scene_frame/"


def run(bench, prefix, min_time, repetitions):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        subprocess.run([bench, "--benchmark_filter=^" + prefix, "--benchmark_out=" + path,
                        "--benchmark_out_format=json", "--benchmark_min_time=%g" % min_time,
                        "--benchmark_repetitions=%d" % repetitions],
                       check=True, stdout=subprocess.DEVNULL, env=dict(os.environ, ALSOFT_DRIVERS="null"))
        with open(path) as f:
            results = json.load(f)["benchmarks"]
    finally:
        os.unlink(path)
    times = {}
    for r in results:
        name = r["name"]
        # One median of the benchmark's repetitions per scene (the program repeats each).
        median = r.get("run_type") == "aggregate" and r.get("aggregate_name") == "median"
        single = r.get("run_type") == "iteration" and r.get("repetitions", 1) <= 1
        if not name.startswith(prefix) or r.get("error_occurred") or not (median or single):
            continue
        scene = name[len(prefix):].split("/")[0]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[r["time_unit"]]
        times[scene] = r["real_time"] * scale
    return times


def table(before, after, goal):
    lines = ["| scene | before | after | ratio | goal | |", "|---|---|---|---|---|---|"]
    for scene in sorted(after):
        if scene not in before:
            continue
        b = statistics.median(before[scene])
        a = statistics.median(after[scene])
        ratio = a / b
        lines.append("| %s | %.2f ms | %.2f ms | %.2fx | <= %.1fx | %s |" %
                     (scene, b, a, ratio, goal, "met" if ratio <= goal else "MISSED"))
    return lines


def report(path, lines, rounds, keep):
    with open(path) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit("%s: no render comparison markers" % path)
    head, rest = text.split(BEGIN, 1)
    kept, tail = rest.split(END, 1)
    kept = kept.strip("\n") + "\n\n" if keep and kept.strip() else ""
    load = os.getloadavg()[0]
    stamp = "Run of %s, %d rounds, load average %.2f when it ended." % (time.strftime("%Y-%m-%d"), rounds, load)
    with open(path, "w") as f:
        f.write(head + BEGIN + "\n" + kept + stamp + "\n\n" + "\n".join(lines) + "\n" + END + tail)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--before", required=True)
    parser.add_argument("--after", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--min-time", type=float, default=0.5, help="seconds per benchmark and run")
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--goal", type=float, default=1.3)
    parser.add_argument("--after-benchmark", default=BEFORE,
                        help="the after build's benchmarks (render/scene_frame_low/ for its Low quality)")
    parser.add_argument("--report")
    parser.add_argument("--keep", action="store_true", help="add to the tables already in the report")
    args = parser.parse_args()
    before, after = {}, {}
    for _ in range(args.rounds):
        for bench, prefix, into in ((args.before, BEFORE, before), (args.after, args.after_benchmark, after)):
            for scene, ms in run(bench, prefix, args.min_time, args.repetitions).items():
                into.setdefault(scene, []).append(ms)
    lines = ["After: %s" % args.after_benchmark, ""] + table(before, after, args.goal)
    print("\n".join(lines))
    if args.report:
        report(args.report, lines, args.rounds, args.keep)


if __name__ == "__main__":
    main()
