#!/usr/bin/python3
"""How fast a browser opens and filters the HTML report: tagcarry writes the report of a
generated tree (150 file pairs, about 6,000 records) and headless Chromium loads it in a
frame of a measuring page, which times the load with the first full layout, then a status
filter and a search, each with the layout it causes.

    run.py --tagcarry BIN [--tagcarry BIN2 ...] --gen TAGCARRY_GEN --work DIR [--runs N]

Each binary is measured on the same tree; the median of the runs is printed, in ms. On a
loaded machine the page's wall times mostly measure the wait for a core, so the CPU time
Chromium spends (its processes together, as the system counts them) is printed too, less the
CPU time of the same measurement on an empty page: what the report itself costs.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys

MEASURE = r"""<!DOCTYPE html><html><body><pre id="out">pending</pre>
<iframe id="f" style="width:1280px;height:800px"></iframe>
<script>
var f = document.getElementById('f'), t0 = performance.now();
f.onload = function () {
  var d = f.contentDocument, r = {};
  d.body.offsetHeight; // the first layout of the whole page
  r.open = performance.now() - t0;
  var box = d.getElementById('show-s-same');
  var t = performance.now();
  box.checked = false;
  box.dispatchEvent(new Event('change', {bubbles: true}));
  d.body.offsetHeight;
  r.filter = performance.now() - t;
  var search = d.getElementById('search');
  if (search) {
    t = performance.now();
    search.value = 'sword';
    search.dispatchEvent(new Event('input', {bubbles: true}));
    d.body.offsetHeight;
    r.search = performance.now() - t;
  }
  document.getElementById('out').textContent = 'RESULT ' + JSON.stringify(r);
};
f.src = 'report.html';
</script></body></html>
"""

FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--allow-file-access-from-files", "--dump-dom"]


EMPTY = '<!DOCTYPE html><html><body><input type="checkbox" id="show-s-same"></body></html>'


def chromium(work, profile):
    """The page's output and the CPU seconds Chromium used for it (0 without perf)."""
    out_path, stat_path = os.path.join(work, "dom.html"), os.path.join(work, "stat.txt")
    command = ["/usr/bin/chromium", *FLAGS, "--user-data-dir=" + profile,
               "file://" + os.path.join(work, "measure.html")]
    perf = shutil.which("perf")
    if perf:
        command = [perf, "stat", "-x,", "-e", "task-clock", "-o", stat_path] + command
    with open(out_path, "w") as out:
        subprocess.run(command, stdout=out, stderr=subprocess.DEVNULL, timeout=600)
    shutil.rmtree(profile, ignore_errors=True)
    cpu = 0.0
    if perf:
        with open(stat_path) as f:
            for line in f:
                if "task-clock" in line:
                    cpu = float(line.split(",")[0]) / 1000
    with open(out_path) as f:
        return f.read(), cpu


def measure(work, runs):
    with open(os.path.join(work, "measure.html"), "w") as f:
        f.write(MEASURE)
    results = []
    for i in range(runs):
        out, cpu = chromium(work, os.path.join(work, "profile-%d" % i))
        start = out.find("RESULT ")
        if start < 0:
            sys.exit("no measurement in the page:\n" + out[:2000])
        result = json.loads(out[start + 7:out.index("</pre>", start)])
        result["cpu"] = cpu * 1000
        results.append(result)
    return {k: statistics.median(r[k] for r in results) for k in results[0]}


def empty_cpu(work, runs):
    """The median CPU milliseconds of the measurement on an empty page."""
    report = os.path.join(work, "report.html")
    with open(report, "w") as f:
        f.write(EMPTY)
    return measure(work, runs)["cpu"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tagcarry", action="append", required=True)
    ap.add_argument("--gen", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()
    tree = os.path.join(a.work, "tree")
    if not os.path.isdir(tree):
        subprocess.run([a.gen, "tree", tree, "--pairs", "150", "--total", "2.7M", "--seed", "21"],
                       check=True)
    baseline = empty_cpu(a.work, a.runs)
    print("empty page: CPU %.0f ms" % baseline)
    for binary in a.tagcarry:
        report = os.path.join(a.work, "report.html")
        subprocess.run([binary, "-q", "--dry-run", "--report", report,
                        os.path.join(tree, "new"), os.path.join(tree, "old"),
                        os.path.join(a.work, "result")], check=True)
        rows = open(report, encoding="utf-8").read().count("<tr class=")
        size = os.path.getsize(report)
        times = measure(a.work, a.runs)
        times["cpu"] -= baseline
        print("%s: %d rows, %.1f MB; %s" % (binary, rows, size / 1e6,
                                            ", ".join("%s %.0f ms" % kv for kv in times.items())))


if __name__ == "__main__":
    main()
