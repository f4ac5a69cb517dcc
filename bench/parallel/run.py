#!/usr/bin/python3
"""Parallel-run benchmark: tagcarry with 1 and 2 jobs beside the Python/lxml script and
`cp -r`, on generated trees and on one large file pair; peak memory as a multiple of the
largest pair; and, simulated from per-pair costs, what 8 and 16 jobs would give.

    run.py --tagcarry BIN --gen BIN --launch BIN --work DIR --json OUT [--runs N] [--smoke]

Trees: the end-to-end tree (500 pairs, 200 MB of new files), a tree of 60 pairs of 3,000
records each, and one pair of about 200 MB. Every figure is the median of N runs taken by
bench_launch (wall time, CPU time, peak resident memory of the command alone).

The prediction for more jobs is a simulation, not a measurement: this machine has two cores.
Each pair's worker cost (reading, merging, writing into memory) and main-thread cost
(writing its result) are taken in proportion to its bytes from the one-job run's CPU time,
the main-thread share calibrated by the CPU time of `cp -r`; pairs are then scheduled as the pipeline does
(walk order, a pair started whenever a worker is free, results written in order by one
thread).
"""
import argparse
import heapq
import json
import os
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PEER = os.path.join(HERE, "..", "peers", "carry_lxml.py")

sys.path.insert(0, os.path.join(HERE, ".."))
from launched import run_once  # noqa: E402


def measure(launcher, cmd, result, runs):
    samples = []
    for _ in range(runs):
        shutil.rmtree(result, ignore_errors=True)
        samples.append(run_once(launcher, cmd))
    shutil.rmtree(result, ignore_errors=True)
    return {k: statistics.median(s[i] for s in samples)
            for i, k in enumerate(("seconds", "cpu_seconds", "peak_bytes"))}


def pairs_of(tree):
    """(new bytes, old bytes) of every file pair, in the order of a sorted walk."""
    new, old = os.path.join(tree, "new"), os.path.join(tree, "old")
    pairs = []
    for root, dirs, files in os.walk(new):
        dirs.sort()
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(root, name), new)
            other = os.path.join(old, rel)
            if name.endswith(".xml") and os.path.isfile(other):
                pairs.append((os.path.getsize(os.path.join(new, rel)), os.path.getsize(other)))
    return pairs


def simulate(pairs, worker_total, main_total, jobs):
    """Seconds a run would take with this many jobs: the pipeline's schedule, where a pair
    starts as soon as a worker is free and results are written in walk order by one thread
    (the 256 MB budget of waiting results is not reached by these trees)."""
    work_bytes = sum(n + o for n, o in pairs) or 1
    main_bytes = sum(n for n, _ in pairs) or 1
    work = [worker_total * (n + o) / work_bytes for n, o in pairs]
    write = [main_total * n / main_bytes for n, _ in pairs]
    if jobs == 1:
        return sum(work) + sum(write)
    free = [0.0] * jobs  # when each worker is next free
    main = 0.0
    for i in range(len(pairs)):
        done = heapq.heappop(free) + work[i]
        heapq.heappush(free, done)
        main = max(main, done) + write[i]
    return main


def predict(pairs, cpu_one, cpu_cp):
    """Wall seconds on an idle machine with a core per job, from the one-job run's CPU time
    (CPU time, unlike wall time, does not grow when other programs share the cores)."""
    main_total = min(cpu_cp, cpu_one)
    worker_total = max(cpu_one - main_total, 0.0)
    return {str(j): simulate(pairs, worker_total, main_total, j) for j in (1, 2, 8, 16)}


def make_tree60(gen, folder, records):
    if os.path.exists(os.path.join(folder, "stamp")):
        return
    shutil.rmtree(folder, ignore_errors=True)
    for i in range(60):
        part = os.path.join(folder, "parts", str(i))
        subprocess.run([gen, "pair", part, "--records", str(records), "--seed", str(100 + i)],
                       check=True, stdout=subprocess.DEVNULL)
        for side in ("new", "old"):
            target = os.path.join(folder, side, f"d{i % 6}", f"texts{i}.xml")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            os.rename(os.path.join(part, side, "texts.xml"), target)
    shutil.rmtree(os.path.join(folder, "parts"))
    open(os.path.join(folder, "stamp"), "w").close()


def make(gen, folder, args):
    if os.path.exists(os.path.join(folder, "stamp")):
        return
    shutil.rmtree(folder, ignore_errors=True)
    subprocess.run([gen] + args[:1] + [folder] + args[1:], check=True, stdout=subprocess.DEVNULL)
    open(os.path.join(folder, "stamp"), "w").close()


def bench_tree(a, name, tree, with_peer):
    new, old = os.path.join(tree, "new"), os.path.join(tree, "old")
    result = os.path.join(a.work, "result")
    tagcarry = os.path.abspath(a.tagcarry)
    row = {"tree": name}
    for jobs in (1, 2):
        row[f"jobs{jobs}"] = measure(a.launch, [tagcarry, "-q", "-j", str(jobs), new, old, result],
                                     result, a.runs)
    row["cp"] = measure(a.launch, ["cp", "-r", new, result], result, a.runs)
    if with_peer:
        row["lxml"] = measure(a.launch, ["/usr/bin/python3", PEER, new, old, result], result, 1)
    pairs = pairs_of(tree)
    largest = max(n + o for n, o in pairs)
    row["pairs"] = len(pairs)
    row["largest_pair_bytes"] = largest
    row["peak_per_largest_pair"] = {f"jobs{j}": row[f"jobs{j}"]["peak_bytes"] / largest
                                    for j in (1, 2)}
    one, two = row["jobs1"]["seconds"], row["jobs2"]["seconds"]
    row["speedup_1_to_2"] = one / two
    row["cpu_speedup_1_to_2"] = row["jobs1"]["cpu_seconds"] / row["jobs2"]["cpu_seconds"]
    row["simulated_seconds"] = predict(pairs, row["jobs1"]["cpu_seconds"], row["cp"]["cpu_seconds"])
    if with_peer:
        row["speedup_vs_lxml"] = {f"jobs{j}": row["lxml"]["seconds"] / row[f"jobs{j}"]["seconds"]
                                  for j in (1, 2)}
    row["time_vs_cp"] = {f"jobs{j}": row[f"jobs{j}"]["seconds"] / row["cp"]["seconds"]
                         for j in (1, 2)}
    print(json.dumps(row, indent=1))
    return row


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tagcarry", required=True)
    ap.add_argument("--gen", required=True)
    ap.add_argument("--launch", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--json", required=True)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--smoke", action="store_true")
    ap.add_argument("--trees", default="tree500,tree60,pair200")
    a = ap.parse_args()
    os.makedirs(a.work, exist_ok=True)
    gen = os.path.abspath(a.gen)
    trees = {
        "tree500": ["tree", "--pairs", "500", "--total", "1M" if a.smoke else "200M", "--seed", "2"],
        "pair200": ["pair", "--size", "1M" if a.smoke else "200M", "--seed", "3"],
    }
    rows = []
    for name in a.trees.split(","):
        folder = os.path.join(a.work, name)
        if name == "tree60":
            make_tree60(gen, folder, 30 if a.smoke else 3000)
        else:
            make(gen, folder, trees[name])
        rows.append(bench_tree(a, name, folder, with_peer=name != "pair200"))
    with open(a.json, "w") as f:
        json.dump({"runs": a.runs, "rows": rows}, f, indent=1)


if __name__ == "__main__":
    sys.exit(main())
