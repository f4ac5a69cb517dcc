#!/usr/bin/python3
"""How fast a browser opens and filters the HTML report: tagcarry writes the report of a
generated tree (150 file pairs, about 6,000 records) and headless Chromium loads it in a
frame of a measuring page, which times the load with the first full layout, then a status
filter and a search, each with the layout it causes.

    run.py --tagcarry BIN [--tagcarry BIN2 ...] --gen TAGCARRY_GEN --work DIR [--runs N]

Each binary is measured on the same tree; the median of the runs is printed, in ms.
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


def measure(work, runs):
    with open(os.path.join(work, "measure.html"), "w") as f:
        f.write(MEASURE)
    results = []
    for i in range(runs):
        profile = os.path.join(work, "profile-%d" % i)
        out = subprocess.run(["/usr/bin/chromium", *FLAGS, "--user-data-dir=" + profile,
                              "file://" + os.path.join(work, "measure.html")],
                             capture_output=True, text=True, timeout=600).stdout
        shutil.rmtree(profile, ignore_errors=True)
        start = out.find("RESULT ")
        if start < 0:
            sys.exit("no measurement in the page:\n" + out[:2000])
        results.append(json.loads(out[start + 7:out.index("</pre>", start)]))
    return {k: statistics.median(r[k] for r in results) for k in results[0]}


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
    for binary in a.tagcarry:
        report = os.path.join(a.work, "report.html")
        subprocess.run([binary, "-q", "--dry-run", "--report", report,
                        os.path.join(tree, "new"), os.path.join(tree, "old"),
                        os.path.join(a.work, "result")], check=True)
        rows = open(report, encoding="utf-8").read().count("<tr class=")
        size = os.path.getsize(report)
        times = measure(a.work, a.runs)
        print("%s: %d rows, %.1f MB; %s" % (binary, rows, size / 1e6,
                                            ", ".join("%s %.0f ms" % kv for kv in times.items())))


if __name__ == "__main__":
    main()
