#!/usr/bin/python3
"""Scale benchmark: tagcarry on one file pair of 10,000, 100,000 and 1,000,000 records;
time and peak memory per record, which must stay flat.

    run.py --tagcarry BIN --gen BIN --launch BIN --work DIR --json OUT [--records 10000,...]
           [--runs N]

Each figure is the median of N runs of the whole command. An empty pair (no records) is
measured too, and its time and peak memory, the fixed cost of starting the program, are
taken off before dividing by the number of records.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys


def run_once(launch, cmd):
    """Wall time and peak resident memory of one run, taken by bench_launch."""
    proc = subprocess.run([launch] + cmd, capture_output=True)
    if proc.returncode != 0:
        sys.stderr.write(proc.stderr.decode(errors="replace"))
        raise SystemExit(f"{cmd[0]} failed with status {proc.returncode}")
    seconds, peak = proc.stdout.split()[-2:]
    return float(seconds), int(peak)


def measure(launch, tagcarry, pair, runs):
    result = os.path.join(pair, "result")
    times, peaks = [], []
    for _ in range(runs):
        shutil.rmtree(result, ignore_errors=True)
        t, m = run_once(launch, [tagcarry, "-q", os.path.join(pair, "new"), os.path.join(pair, "old"),
                         result])
        times.append(t)
        peaks.append(m)
    shutil.rmtree(result, ignore_errors=True)
    return statistics.median(times), statistics.median(peaks)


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

    empty = os.path.join(a.work, "0")
    make_pair(a.gen, empty, 0)
    base_time, base_peak = measure(a.launch, tagcarry, empty, a.runs)
    rows = []
    for n in (int(x) for x in a.records.split(",")):
        pair = os.path.join(a.work, str(n))
        make_pair(a.gen, pair, n)
        t, m = measure(a.launch, tagcarry, pair, a.runs)
        size = sum(os.path.getsize(os.path.join(pair, side, "texts.xml")) for side in ("new", "old"))
        rows.append({
            "records": n, "pair_bytes": size, "seconds": t, "peak_bytes": m,
            "ns_per_record": (t - base_time) / n * 1e9,
            "bytes_per_record": (m - base_peak) / n,
        })
        print(f"{n:>9} records ({size / 1e6:7.1f} MB pair): {t:8.3f} s, peak {m / 1e6:8.1f} MB; "
              f"{rows[-1]['ns_per_record']:8.0f} ns and {rows[-1]['bytes_per_record']:6.0f} B "
              f"per record")
    ns = [r["ns_per_record"] for r in rows]
    mem = [r["bytes_per_record"] for r in rows]
    out = {
        "runs": a.runs,
        "empty_seconds": base_time,
        "empty_peak_bytes": base_peak,
        "rows": rows,
        "time_spread": max(ns) / min(ns),
        "memory_spread": max(mem) / min(mem),
    }
    with open(a.json, "w") as f:
        json.dump(out, f, indent=1)
    print(f"per record, largest over smallest: time {out['time_spread']:.2f}x, "
          f"memory {out['memory_spread']:.2f}x (empty run: {base_time * 1e3:.1f} ms, "
          f"{base_peak / 1e6:.1f} MB)")


if __name__ == "__main__":
    sys.exit(main())
