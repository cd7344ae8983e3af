#!/usr/bin/env python3
"""Times the whole process of a conversion to text, as a user runs it:
ondaline --convert-to txt --outdir DIR FILE. Prints each run and the medians
of the elapsed time, of the processor time (user and system) and of the peak
memory. On a busy machine, the processor time is the steadier figure.

Usage: convert_txt.py ONDALINE FILE [RUNS]   (RUNS: 7 unless given)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, path, outdir):
    start = time.perf_counter()
    process = subprocess.Popen(
        [program, "--convert-to", "txt", "--outdir", outdir, path],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"the conversion failed (status {status})")
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    program, path = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    results = []
    with tempfile.TemporaryDirectory() as outdir:
        for run in range(runs):
            elapsed, cpu, memory = run_once(program, path, outdir)
            results.append((elapsed, cpu, memory))
            print(f"convert: run {run + 1}: {elapsed * 1000:.0f} ms, "
                  f"processor {cpu * 1000:.0f} ms, {memory:.0f} MB")
    print("convert: median {:.0f} ms, processor {:.0f} ms, {:.0f} MB".format(
        statistics.median(r[0] for r in results) * 1000,
        statistics.median(r[1] for r in results) * 1000,
        statistics.median(r[2] for r in results)))


if __name__ == "__main__":
    main()
