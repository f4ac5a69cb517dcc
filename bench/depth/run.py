#!/usr/bin/python3
"""Depth benchmark: tagcarry on a chain of nested folders, 250, 500 and 1,000 deep, one small
file in each; time per folder, which must stay flat however deep the chain.

    run.py --tagcarry BIN --launch BIN --work DIR --json OUT [--depths 250,500,1000] [--runs N]

Each figure is the median of N runs of the whole command; the depths take turns. Flatness is
judged on CPU time per folder (user plus system), with the run of a chain of one folder, the
fixed cost of starting the program, taken off first.
"""
import argparse
import json
import os
import shutil
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from launched import run_once  # noqa: E402


def make_chain(folder, depth):
    """new/d/d/.../d, Depth folders deep, a file in each; an empty old version."""
    if os.path.exists(os.path.join(folder, "stamp")):
        return
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "old"))
    path = os.path.join(folder, "new")
    os.makedirs(path)
    for _ in range(depth):
        path = os.path.join(path, "d")
        os.mkdir(path)
        with open(os.path.join(path, "f.txt"), "w") as f:
            f.write("x")
    open(os.path.join(folder, "stamp"), "w").close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tagcarry", required=True)
    ap.add_argument("--launch", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--json", required=True)
    ap.add_argument("--depths", default="250,500,1000")
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()

    depths = [1] + [int(d) for d in a.depths.split(",")]
    # Removing a result tree recurses once per level.
    sys.setrecursionlimit(max(sys.getrecursionlimit(), 4 * max(depths) + 1000))
    for depth in depths:
        make_chain(os.path.join(a.work, f"depth-{depth}"), depth)
    samples = {depth: [] for depth in depths}
    for _ in range(a.runs):
        for depth in depths:
            folder = os.path.join(a.work, f"depth-{depth}")
            shutil.rmtree(os.path.join(folder, "result"), ignore_errors=True)
            samples[depth].append(run_once(a.launch, [
                a.tagcarry, "-q", os.path.join(folder, "new"), os.path.join(folder, "old"),
                os.path.join(folder, "result")]))

    def median(depth, i):
        return statistics.median(s[i] for s in samples[depth])

    base_cpu = median(1, 1)
    rows = []
    for depth in depths[1:]:
        wall, cpu = median(depth, 0), median(depth, 1)
        rows.append({"depth": depth, "seconds": wall, "cpu_seconds": cpu,
                     "cpu_us_per_folder": (cpu - base_cpu) / depth * 1e6})
    per_folder = [r["cpu_us_per_folder"] for r in rows]
    result = {"runs": a.runs, "base_cpu_seconds": base_cpu, "rows": rows,
              "spread": max(per_folder) / max(min(per_folder), 1e-9)}
    with open(a.json, "w") as f:
        json.dump(result, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
