#!/usr/bin/python3
"""The translator's options, priced and checked on a generated mod tree.

    run.py --tagcarry BIN --sametree BIN --tree DIR --work DIR --json OUT [--runs N]

DIR holds new/ and old/ (tagcarry_gen tree). Times a plain run beside runs with
--report (HTML and CSV) and with --keep-layout (hyperfine, result removed before every
run) and prints each as a ratio to the plain run. Then checks what --keep-layout promises:
`git diff` of the new version against the result changes exactly the lines of the carried
records: the Russian elements that differ are as many as the carried records, and the
lines git takes away and adds are the lines those elements span before and after (one
each, plus the extra lines of texts that span several; git finds a line fewer where an
element's old and new bytes share one),
and every merged file of the result loads as the same tree as the plain run's (xml_sametree).
"""
import argparse
import csv
import json
import os
import re
import shlex
import subprocess
import sys


def hyperfine(commands, result, runs, raw):
    q = shlex.quote
    cmd = ["hyperfine", "--style", "basic", "--runs", str(runs),
           "--prepare", f"rm -rf {q(result)}", "--export-json", raw]
    for name, line in commands.items():
        cmd += ["--command-name", name, line]
    subprocess.run(cmd, check=True)
    with open(raw) as f:
        runs = {r["command"]: r for r in json.load(f)["results"]}
    return ({name: runs[name]["median"] for name in commands},
            {name: runs[name]["user"] + runs[name]["system"] for name in commands})


def changed_lines(new, result):
    """The lines `git diff --numstat` takes away from the new version and adds in the
    result, over all files."""
    out = subprocess.run(["git", "diff", "--no-index", "--numstat", "--no-renames", new, result],
                         capture_output=True, text=True)
    if out.returncode not in (0, 1):
        raise RuntimeError(out.stderr)
    removed = added = 0
    for line in out.stdout.splitlines():
        a, r, _ = line.split("\t", 2)
        added += int(a)
        removed += int(r)
    return removed, added


def carried_records(report_csv):
    """The records the report calls carried."""
    with open(report_csv, encoding="utf-8-sig", newline="") as f:
        return sum(1 for row in csv.DictReader(f) if row["status"] == "carried")


RUSSIAN = re.compile(rb"<Russian(?:\s[^>]*?)?(?:/>|>.*?</Russian>)", re.S)


def changed_elements(new, result, files):
    """The Russian elements whose bytes differ between the new version and the result
    (paired in document order), and the lines they span in each."""
    changed = lines_new = lines_result = 0
    for rel in files:
        with open(os.path.join(new, rel), "rb") as a, open(os.path.join(result, rel), "rb") as b:
            before, after = RUSSIAN.findall(a.read()), RUSSIAN.findall(b.read())
        if len(before) != len(after):
            raise RuntimeError(f"{rel}: the Russian elements differ in number")
        for x, y in zip(before, after):
            if x != y:
                changed += 1
                lines_new += x.count(b"\n") + 1
                lines_result += y.count(b"\n") + 1
    return changed, lines_new, lines_result


def merged_files(new, old):
    """The relative paths of the files a run merges: ".xml" with an old counterpart."""
    for root, _, files in os.walk(new):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), new)
            if name.endswith(".xml") and os.path.isfile(os.path.join(old, rel)):
                yield rel


def differing_trees(sametree, plain, kept, files):
    args = [sametree]
    for rel in files:
        args += [os.path.join(plain, rel), os.path.join(kept, rel)]
    out = subprocess.run(args, capture_output=True, text=True)
    return [line for line in out.stdout.splitlines() if line]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tagcarry", required=True)
    ap.add_argument("--sametree", required=True)
    ap.add_argument("--tree", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--json", required=True)
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()

    q = shlex.quote
    new, old = os.path.join(a.tree, "new"), os.path.join(a.tree, "old")
    os.makedirs(a.work, exist_ok=True)
    result = os.path.join(a.work, "result")
    html, report = os.path.join(a.work, "report.html"), os.path.join(a.work, "report.csv")
    base = f"{q(os.path.abspath(a.tagcarry))} -q"
    folders = f"{q(new)} {q(old)} {q(result)}"
    commands = {
        "plain": f"{base} {folders}",
        "report .html": f"{base} --report {q(html)} {folders} 2>/dev/null",
        "report .csv": f"{base} --report {q(report)} {folders} 2>/dev/null",
        "keep-layout": f"{base} --keep-layout {folders}",
    }
    median, cpu = hyperfine(commands, result, a.runs, os.path.join(a.work, "hyperfine.json"))
    ratios = {name: median[name] / median["plain"] for name in commands if name != "plain"}

    plain = os.path.join(a.work, "result-plain")
    subprocess.run(["rm", "-rf", result, plain], check=True)
    subprocess.run(f"{base} --keep-layout --report {q(report)} {folders} 2>/dev/null",
                   shell=True, check=True)
    subprocess.run(f"{base} {q(new)} {q(old)} {q(plain)}", shell=True, check=True)
    removed, added = changed_lines(new, result)
    carried = carried_records(report)
    files = list(merged_files(new, old))
    changed, lines_new, lines_result = changed_elements(new, result, files)
    differing = differing_trees(a.sametree, plain, result, files)
    subprocess.run(["rm", "-rf", result, plain], check=True)

    out = {"tree": os.path.abspath(a.tree), "runs": a.runs, "median_seconds": median,
           "mean_cpu_seconds": cpu, "ratio_to_plain": ratios,
           "diff_lines_removed": removed, "diff_lines_added": added,
           "carried_records": carried, "changed_elements": changed,
           "changed_element_lines_new": lines_new, "changed_element_lines_result": lines_result,
           "merged_files": len(files), "differing_trees": differing}
    with open(a.json, "w") as f:
        json.dump(out, f, indent=1)
    print(f"\nplain run {median['plain']:.2f} s; " +
          ", ".join(f"{name} {ratio:.2f}x" for name, ratio in ratios.items()))
    print(f"--keep-layout: git diff takes away {removed} lines and adds {added}; "
          f"{changed} Russian elements changed ({carried} records carried), spanning "
          f"{lines_new} lines in the new version and {lines_result} in the result")
    print(f"--keep-layout: {len(files) - len(differing)} of {len(files)} merged files load as "
          f"the same tree as the plain run's")
    for line in differing[:10]:
        print("  " + line)
    # git may pair a line common to an element's old and new bytes (a text ending in a line
    # break ends both with the same "</Russian>" line), so it can only find fewer lines.
    kept = changed == carried and removed <= lines_new and added <= lines_result
    return 0 if kept and not differing else 1


if __name__ == "__main__":
    sys.exit(main())
