#!/usr/bin/python3
"""Writes the benchmark table from the JSON files that bench_xml, e2e/run.py and
scale/run.py left in a results folder, prints it, and (with --results-md) puts it into
bench/RESULTS.md between its table markers, keeping the notes around it.

    report.py RESULTS_DIR [--results-md bench/RESULTS.md]
"""
import argparse
import datetime
import json
import os
import platform
import subprocess
import sys

BEGIN, END = "<!-- table begin -->", "<!-- table end -->"


def load(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    mem = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    try:
        commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True,
                                text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        commit = "unknown"
    return (f"{cpu}, {os.cpu_count()} cores, {mem:.0f} GiB, Linux {platform.release()}; "
            f"commit {commit}")


def yes(ok):
    return "met" if ok else "**not met**"


def peer(file_result, name):
    for p in file_result["peers"]:
        if p["name"] == name and "error" not in p:
            return p
    return None


def xml_rows(xml):
    targets, detail = [], []
    detail.append("| file | library | load MB/s | load × pugixml | (CPU time) | save MB/s "
                  "| save × pugixml | (CPU time) | peak while loading × file | held × file |")
    detail.append("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    worst_load = worst_save = worst_vs_libxml2 = None
    cpu_load = cpu_save = None
    biggest = max(xml["files"], key=lambda f: f["bytes"])
    for f in xml["files"]:
        label = f"{f['bytes'] / 1e6:.3g} MB"
        for p in f["peers"]:
            if "error" in p:
                detail.append(f"| {label} | {p['name']} | failed: {p['error']} | | | | | | | |")
                continue
            detail.append(
                f"| {label} | {p['name']} | {p['load_mb_per_s']:.0f} | {p['load_vs_pugixml']:.2f} "
                f"| {p['load_cpu_vs_pugixml']:.2f} | {p['save_mb_per_s']:.0f} "
                f"| {p['save_vs_pugixml']:.2f} | {p['save_cpu_vs_pugixml']:.2f} "
                f"| {p['load_peak_bytes'] / f['bytes']:.2f} | {p['held_bytes'] / f['bytes']:.2f} |")
        ours, lib = peer(f, "tagcarry"), peer(f, "libxml2")
        if ours and peer(f, "pugixml"):
            worst_load = min(worst_load or 1e9, ours["load_vs_pugixml"])
            worst_save = min(worst_save or 1e9, ours["save_vs_pugixml"])
            cpu_load = min(cpu_load or 1e9, ours["load_cpu_vs_pugixml"])
            cpu_save = min(cpu_save or 1e9, ours["save_cpu_vs_pugixml"])
        if ours and lib:
            r = lib["load_seconds"] / ours["load_seconds"]
            worst_vs_libxml2 = min(worst_vs_libxml2 or 1e9, r)
    sizes = ", ".join(f"{f['bytes'] / 1e6:.3g} MB" for f in xml["files"])
    if worst_load is not None:
        targets.append(("Load throughput vs pugixml (worst of " + sizes + ")",
                        f"{worst_load:.2f}x (CPU time {cpu_load:.2f}x)", "≥ 1.0x", worst_load >= 1.0))
    if worst_vs_libxml2 is not None:
        targets.append(("Load throughput vs libxml2 (worst)", f"{worst_vs_libxml2:.2f}x",
                        "> 1x", worst_vs_libxml2 > 1))
    tiny = [peer(f, "tinyxml2") for f in xml["files"]]
    ours_all = [peer(f, "tagcarry") for f in xml["files"]]
    if all(tiny) and all(ours_all):
        r = min(t["load_seconds"] / o["load_seconds"] for t, o in zip(tiny, ours_all))
        targets.append(("Load throughput vs tinyxml2 (worst, reported)", f"{r:.2f}x", "—", None))
    if worst_save is not None:
        targets.append(("Save throughput vs pugixml (worst)",
                        f"{worst_save:.2f}x (CPU time {cpu_save:.2f}x)", "≥ 2.0x", worst_save >= 2.0))
    ours, pugi = peer(biggest, "tagcarry"), peer(biggest, "pugixml")
    if ours:
        peak = ours["load_peak_bytes"] / biggest["bytes"]
        ref = f"; pugixml {pugi['load_peak_bytes'] / biggest['bytes']:.2f}x" if pugi else ""
        targets.append((f"Peak memory while loading the {biggest['bytes'] / 1e6:.0f} MB file",
                        f"{peak:.2f}x file size{ref}", "≤ 2.5x", peak <= 2.5))
    return targets, detail


def e2e_rows(e2e):
    m = e2e["median_seconds"]
    jobs = e2e.get("jobs", "all")
    targets = [
        (f"End to end vs Python+lxml, {jobs} jobs: wall time",
         f"{e2e['speedup_vs_lxml']:.1f}x faster (CPU time {e2e['cpu_speedup_vs_lxml']:.1f}x)", "≥ 20x",
         e2e["speedup_vs_lxml"] >= 20),
    ]
    if "one_job_cpu_speedup_vs_lxml" in e2e:
        targets.append(("End to end vs Python+lxml, one job: CPU time",
                        f"{e2e['one_job_cpu_speedup_vs_lxml']:.1f}x less", "≥ 10x",
                        e2e["one_job_cpu_speedup_vs_lxml"] >= 10))
    targets += [
        ("End to end vs cp -r (reported)", f"{e2e['time_vs_cp']:.1f}x the time of cp -r", "—",
         None),
    ]
    cpu = e2e["mean_cpu_seconds"]
    detail = [f"Tree: {e2e['tree_bytes'] / 1e6:.0f} MB (new version), median of {e2e['runs']} runs: "
              + ", ".join(f"{k} {v:.2f} s ({cpu[k]:.2f} s CPU)" for k, v in m.items()) + "."]
    return targets, detail


def scale_rows(scale):
    targets = [
        ("Scale: CPU time per record, 10k to 1M records (largest / smallest)",
         f"{scale['time_spread']:.2f}x (wall time {scale['wall_spread']:.2f}x)", "≤ 1.2x",
         scale["time_spread"] <= 1.2),
        ("Scale: peak memory per record (largest / smallest)",
         f"{scale['memory_spread']:.2f}x", "≤ 1.5x", scale["memory_spread"] <= 1.5),
    ]
    detail = ["| records | pair MB | wall s | CPU s | peak MB | wall ns / record "
              "| CPU ns / record | bytes / record |",
              "|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for r in scale["rows"]:
        detail.append(f"| {r['records']:,} | {r['pair_bytes'] / 1e6:.1f} | {r['seconds']:.3f} "
                      f"| {r['cpu_seconds']:.3f} | {r['peak_bytes'] / 1e6:.1f} "
                      f"| {r['ns_per_record']:.0f} | {r['cpu_ns_per_record']:.0f} "
                      f"| {r['bytes_per_record']:.0f} |")
    detail.append(f"\nPer-record figures have the empty pair's run ({scale['empty_seconds'] * 1e3:.1f} ms, "
                  f"{scale['empty_cpu_seconds'] * 1e3:.1f} ms CPU, {scale['empty_peak_bytes'] / 1e6:.1f} MB "
                  f"peak) taken off first; medians of {scale['runs']} runs, the sizes taking turns.")
    return targets, detail


def depth_rows(depth):
    rows = depth["rows"]
    targets = [
        (f"Depth: CPU time per folder, {rows[0]['depth']:,} to {rows[-1]['depth']:,} nested "
         "folders (largest / smallest)", f"{depth['spread']:.2f}x", "≤ 1.5x",
         depth["spread"] <= 1.5),
    ]
    detail = ["| folders deep | wall s | CPU s | CPU µs / folder |", "|---:|---:|---:|---:|"]
    for r in rows:
        detail.append(f"| {r['depth']:,} | {r['seconds']:.3f} | {r['cpu_seconds']:.3f} "
                      f"| {r['cpu_us_per_folder']:.0f} |")
    detail.append(f"\nOne small file in each folder; per-folder figures have the run of a chain of "
                  f"one folder ({depth['base_cpu_seconds'] * 1e3:.1f} ms CPU) taken off first; "
                  f"medians of {depth['runs']} runs, the depths taking turns.")
    return targets, detail


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("results")
    ap.add_argument("--results-md")
    a = ap.parse_args()

    targets, sections = [], []
    for name, title, rows in (("xml.json", "XML library, load and save", xml_rows),
                              ("e2e.json", "End to end", e2e_rows),
                              ("scale.json", "Scale", scale_rows),
                              ("depth.json", "Depth", depth_rows)):
        data = load(a.results, name)
        if data is None:
            continue
        t, d = rows(data)
        targets += t
        sections += ["", f"### {title}", ""] + d

    load_file = os.path.join(a.results, "load.txt")
    load_note = open(load_file).read().strip() if os.path.exists(load_file) else "not recorded"
    lines = [
        f"Measured {datetime.datetime.now().strftime('%Y-%m-%d %H:%M')} on {machine()}.",
        f"Machine load (uptime) before and after: {load_note}.",
        "",
        "| Target | Measured | Goal | Status |",
        "|---|---|---|---|",
    ]
    for name, measured, goal, ok in targets:
        lines.append(f"| {name} | {measured} | {goal} | {'reported' if ok is None else yes(ok)} |")
    table = "\n".join(lines + sections) + "\n"

    with open(os.path.join(a.results, "table.md"), "w") as f:
        f.write(table)
    print(table)
    if a.results_md:
        text = open(a.results_md).read() if os.path.exists(a.results_md) else f"{BEGIN}\n{END}\n"
        head, _, rest = text.partition(BEGIN)
        _, _, tail = rest.partition(END)
        with open(a.results_md, "w") as f:
            f.write(f"{head}{BEGIN}\n{table}{END}{tail}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
