"""One run of a program under bench_launch, shared by the benchmarks that time whole runs."""
import subprocess
import sys


def run_once(launch, cmd):
    """Wall time, CPU time and peak resident memory of one run, taken by bench_launch."""
    proc = subprocess.run([launch] + cmd, capture_output=True)
    if proc.returncode != 0:
        sys.stderr.write(proc.stderr.decode(errors="replace"))
        raise SystemExit(f"{cmd[0]} failed with status {proc.returncode}")
    wall, cpu, peak = proc.stdout.split()[-3:]
    return float(wall), float(cpu), int(peak)
