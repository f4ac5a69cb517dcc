#!/usr/bin/python3
"""Scale benchmark: tagcarry on one file pair of 10,000, 100,000 and 1,000,000 records;
time and peak memory per record, which must stay flat.

    run.py --tagcarry BIN --gen BIN --launch BIN --work DIR --json OUT [--records 10000,...]
           [--runs N]

Each figure is the median of N runs of the whole command; the sizes take turns, so that a
busy moment of the machine falls on all of them alike. Wall time and CPU time (user plus
system) are both kept; flatness is judged on CPU time, which other programs running on the
machine disturb far less. An empty pair (no records) is measured too, and its figures, the
fixed cost of starting the program, are taken off before dividing by the number of records.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from launched import run_once  # noqa: E402


def make_pair(gen, folder, records):
    stamp = os.path.join(folder, "stamp")
    if os.path.exists(stamp):
        return
    shutil.rmtree(folder, ignore_errors=True)
    subprocess.run([gen, "pair", folder, "--records", str(records), "--seed", "7"], check=True,
                   stdout=subprocess.DEVNULL)
    open(stamp, "w").close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tagcarry", required=True)
    ap.add_argument("--gen", required=True)
    ap.add_argument("--launch", required=True, help="the bench_launch program")
    ap.add_argument("--work", required=True)
    ap.add_argument("--json", required=True)
    ap.add_argument("--records", default="10000,100000,1000000")
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()
    tagcarry = os.path.abspath(a.tagcarry)

    sizes = [0] + [int(x) for x in a.records.split(",")]
    for n in sizes:
        make_pair(a.gen, os.path.join(a.work, str(n)), n)
    samples = {n: [] for n in sizes}
    for _ in range(a.runs):
        for n in sizes:
            pair = os.path.join(a.work, str(n))
            result = os.path.join(pair, "result")
            shutil.rmtree(result, ignore_errors=True)
            samples[n].append(run_once(a.launch, [tagcarry, "-q", os.path.join(pair, "new"),
                                                  os.path.join(pair, "old"), result]))
            shutil.rmtree(result, ignore_errors=True)
    median = {n: [statistics.median(s[i] for s in samples[n]) for i in range(3)] for n in sizes}

    base_wall, base_cpu, base_peak = median[0]
    rows = []
    for n in sizes[1:]:
        wall, cpu, peak = median[n]
        pair = os.path.join(a.work, str(n))
        size = sum(os.path.getsize(os.path.join(pair, side, "texts.xml")) for side in ("new", "old"))
        rows.append({
            "records": n, "pair_bytes": size, "seconds": wall, "cpu_seconds": cpu,
            "peak_bytes": peak,
            "ns_per_record": (wall - base_wall) / n * 1e9,
            "cpu_ns_per_record": (cpu - base_cpu) / n * 1e9,
            "bytes_per_record": (peak - base_peak) / n,
        })
        r = rows[-1]
        print(f"{n:>9} records ({size / 1e6:7.1f} MB pair): {wall:8.3f} s wall, {cpu:8.3f} s CPU, "
              f"peak {peak / 1e6:8.1f} MB; per record {r['ns_per_record']:6.0f} ns wall, "
              f"{r['cpu_ns_per_record']:6.0f} ns CPU, {r['bytes_per_record']:5.0f} B")

    def spread(key):
        values = [r[key] for r in rows]
        return max(values) / min(values)

    out = {
        "runs": a.runs,
        "empty_seconds": base_wall,
        "empty_cpu_seconds": base_cpu,
        "empty_peak_bytes": base_peak,
        "rows": rows,
        "time_spread": spread("cpu_ns_per_record"),
        "wall_spread": spread("ns_per_record"),
        "memory_spread": spread("bytes_per_record"),
    }
    with open(a.json, "w") as f:
        json.dump(out, f, indent=1)
    print(f"per record, largest over smallest: CPU time {out['time_spread']:.2f}x, wall time "
          f"{out['wall_spread']:.2f}x, memory {out['memory_spread']:.2f}x")


if __name__ == "__main__":
    sys.exit(main())
