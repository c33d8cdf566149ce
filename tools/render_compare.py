#!/usr/bin/env python3
"""Times the rendered frame of every shipped scene in two builds side by side.

Runs the benchmark program of each build (`--before`, `--after`: paths of stuntgame_bench)
in turns, ROUNDS times, on the benchmarks render/scene_frame/SCENE, and prints the median frame
time of each scene in each build and their ratio, with the goal that the after build takes at
most GOAL times as long. Taking turns means a busy machine slows both builds alike.

    python3 tools/render_compare.py --before OLD/build/bench/stuntgame_bench \
        --after build/bench/stuntgame_bench [--rounds 3] [--report docs/performance.md]

--report rewrites the table between its marker lines in that file.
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
PREFIX = "render/scene_frame/"


def run(bench, min_time):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        subprocess.run([bench, "--benchmark_filter=^" + PREFIX, "--benchmark_out=" + path,
                        "--benchmark_out_format=json", "--benchmark_min_time=%g" % min_time],
                       check=True, stdout=subprocess.DEVNULL, env=dict(os.environ, ALSOFT_DRIVERS="null"))
        with open(path) as f:
            results = json.load(f)["benchmarks"]
    finally:
        os.unlink(path)
    times = {}
    for r in results:
        name = r["name"]
        if not name.startswith(PREFIX) or r.get("error_occurred"):
            continue
        scene = name[len(PREFIX):].split("/")[0]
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


def report(path, lines, rounds):
    with open(path) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit("%s: no render comparison markers" % path)
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    load = os.getloadavg()[0]
    stamp = "Run of %s, %d rounds, load average %.2f when it ended." % (time.strftime("%Y-%m-%d"), rounds, load)
    with open(path, "w") as f:
        f.write(head + BEGIN + "\n" + stamp + "\n\n" + "\n".join(lines) + "\n" + END + tail)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--before", required=True)
    parser.add_argument("--after", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--min-time", type=float, default=0.5, help="seconds per benchmark and run")
    parser.add_argument("--goal", type=float, default=1.3)
    parser.add_argument("--report")
    args = parser.parse_args()
    before, after = {}, {}
    for _ in range(args.rounds):
        for bench, into in ((args.before, before), (args.after, after)):
            for scene, ms in run(bench, args.min_time).items():
                into.setdefault(scene, []).append(ms)
    lines = table(before, after, args.goal)
    print("\n".join(lines))
    if args.report:
        report(args.report, lines, args.rounds)


if __name__ == "__main__":
    main()
