#!/usr/bin/python3
"""End-to-end benchmark: tagcarry on a generated mod tree, timed by hyperfine beside
`cp -r` of the same tree (the floor: reading and writing the bytes) and beside the
Python/lxml script of bench/peers doing the same carry-over.

    run.py --tagcarry BIN --tree DIR --work DIR --json OUT [--runs N]

DIR holds new/ and old/ (tagcarry_gen tree). Prints the medians and the ratios.
"""
import argparse
import json
import os
import shlex
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PEER = os.path.join(HERE, "..", "peers", "carry_lxml.py")


def warm_page_cache(folder):
    for root, _, files in os.walk(folder):
        for name in files:
            with open(os.path.join(root, name), "rb") as f:
                while f.read(1 << 20):
                    pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tagcarry", required=True)
    ap.add_argument("--tree", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--json", required=True)
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()

    new, old = os.path.join(a.tree, "new"), os.path.join(a.tree, "old")
    os.makedirs(a.work, exist_ok=True)
    result = os.path.join(a.work, "result")
    q = shlex.quote
    program = q(os.path.abspath(a.tagcarry))
    commands = {
        "tagcarry": f"{program} -q {q(new)} {q(old)} {q(result)}",
        "tagcarry -j 1": f"{program} -q -j 1 {q(new)} {q(old)} {q(result)}",
        "cp -r": f"cp -r {q(new)} {q(result)}",
        "python+lxml": f"/usr/bin/python3 {q(PEER)} {q(new)} {q(old)} {q(result)} > /dev/null",
    }
    warm_page_cache(a.tree)
    raw = os.path.join(a.work, "hyperfine.json")
    cmd = ["hyperfine", "--style", "basic", "--runs", str(a.runs),
           "--prepare", f"rm -rf {q(result)}", "--export-json", raw]
    for name, line in commands.items():
        cmd += ["--command-name", name, line]
    subprocess.run(cmd, check=True)
    subprocess.run(["rm", "-rf", result], check=True)

    with open(raw) as f:
        runs = {r["command"]: r for r in json.load(f)["results"]}
    median = {name: runs[name]["median"] for name in commands}
    cpu = {name: runs[name]["user"] + runs[name]["system"] for name in commands}
    tree_bytes = sum(os.path.getsize(os.path.join(r, n))
                     for r, _, files in os.walk(new) for n in files)
    out = {
        "tree": os.path.abspath(a.tree),
        "tree_bytes": tree_bytes,
        "runs": a.runs,
        "median_seconds": median,
        "mean_cpu_seconds": cpu,
        "speedup_vs_lxml": median["python+lxml"] / median["tagcarry"],
        "cpu_speedup_vs_lxml": cpu["python+lxml"] / cpu["tagcarry"],
        "one_job_cpu_speedup_vs_lxml": cpu["python+lxml"] / cpu["tagcarry -j 1"],
        "jobs": os.cpu_count(),
        "time_vs_cp": median["tagcarry"] / median["cp -r"],
    }
    with open(a.json, "w") as f:
        json.dump(out, f, indent=1)
    print(f"\nend to end on {tree_bytes / 1e6:.0f} MB: tagcarry {median['tagcarry']:.2f} s, "
          f"cp -r {median['cp -r']:.2f} s, python+lxml {median['python+lxml']:.2f} s")
    print(f"tagcarry is {out['speedup_vs_lxml']:.1f}x faster than python+lxml "
          f"({out['cpu_speedup_vs_lxml']:.1f}x in CPU time) and takes {out['time_vs_cp']:.1f}x "
          f"the time of cp -r; with one job {out['one_job_cpu_speedup_vs_lxml']:.1f}x less CPU time")


if __name__ == "__main__":
    sys.exit(main())
