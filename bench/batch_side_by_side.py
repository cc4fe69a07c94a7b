#!/usr/bin/env python3
"""Batch throughput of builds of slda-calc, side by side in one run.

    batch_side_by_side.py OLD_CALC NEW_CALC [NEW_CALC ...] [--lines N] [--jobs 1 2 4 8 15]
        [--runs 3] [--core C] [--to-file]

Generates N full-record lines (batch_cases.py --full: every record field, two state objects
and the company, each line computed by the engine), then times OLD_CALC --batch and each
NEW_CALC --batch --jobs 1 on one core (taskset), and each NEW_CALC --batch --jobs J on all
cores, input from a regular file, output to /dev/null (with --to-file to a fresh file), best
of --runs. Prints lines per second and the speed-up over one job of the same build. OLD_CALC
may be a build without --jobs; it is only run on one core.

The machine's own ceiling for each J comes last: J independent processes of the first
NEW_CALC --jobs 1, each on its own J-th of the lines, started together; no build that runs J
threads can beat it, so "of ceiling" tells what the threads lose to each other.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def zeit(befehl, eingabe, laeufe, ziel):
    beste = None
    for _ in range(laeufe):
        if ziel != os.devnull and os.path.exists(ziel):
            os.unlink(ziel)
        with open(eingabe, "rb") as ein, open(ziel, "wb") as aus:
            anfang = time.perf_counter()
            lauf = subprocess.run(befehl, stdin=ein, stdout=aus, check=False)
            dauer = time.perf_counter() - anfang
        if lauf.returncode != 0:
            sys.exit("%s: exit code %d" % (" ".join(befehl), lauf.returncode))
        beste = dauer if beste is None else min(beste, dauer)
    return beste


def teilen(eingabe, teile):
    """The input cut into files of about equal line counts."""
    zeilen = eingabe.read_bytes().splitlines(keepends=True)
    je = -(-len(zeilen) // teile)
    namen = []
    for i in range(teile):
        name = eingabe.with_name("teil%d.jsonl" % i)
        name.write_bytes(b"".join(zeilen[i * je:(i + 1) * je]))
        namen.append(name)
    return namen


def decke(calc, eingabe, teile, laeufe, ziel):
    """The best time of independent one-job processes over the parts, started together."""
    namen = teilen(eingabe, teile)
    beste = None
    for _ in range(laeufe):
        dateien = [(open(n, "rb"), open(os.devnull if ziel == os.devnull else "%s.%d" % (ziel, i),
                                        "wb")) for i, n in enumerate(namen)]
        anfang = time.perf_counter()
        prozesse = [subprocess.Popen([calc, "--batch", "--jobs", "1"], stdin=e, stdout=a)
                    for e, a in dateien]
        fehler = [p.wait() for p in prozesse]
        dauer = time.perf_counter() - anfang
        for e, a in dateien:
            e.close()
            a.close()
        if any(fehler):
            sys.exit("%s: exit code %s" % (calc, fehler))
        beste = dauer if beste is None else min(beste, dauer)
    for name in namen:
        name.unlink()
    return beste


def main():
    argumente = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumente.add_argument("alt")
    argumente.add_argument("neu", nargs="+")
    # Fewer lines measure the start of a run (threads, fresh memory) more than its throughput.
    argumente.add_argument("--lines", type=int, default=400000)
    argumente.add_argument("--jobs", type=int, nargs="+", default=[1, 2, 4, 8, 15])
    argumente.add_argument("--runs", type=int, default=3)
    argumente.add_argument("--core", type=int, help="the core of the one-core runs (a quiet one)")
    argumente.add_argument("--to-file", action="store_true",
                           help="write the output to a fresh file instead of /dev/null")
    a = argumente.parse_args()
    with tempfile.TemporaryDirectory() as verzeichnis:
        subprocess.run([sys.executable, str(Path(__file__).with_name("batch_cases.py")), a.neu[0],
                        verzeichnis, "--count", "6", "--full", str(a.lines)], check=True)
        eingabe = Path(verzeichnis) / "voll.jsonl"
        groesse = eingabe.stat().st_size
        kern = str(a.core if a.core is not None else min(os.sched_getaffinity(0)))
        print("%d full-record lines, %.0f bytes a line, %d cores free, load %.1f" %
              (a.lines, groesse / a.lines, len(os.sched_getaffinity(0)), os.getloadavg()[0]))
        ziel = str(Path(verzeichnis) / "ausgabe.jsonl") if a.to_file else os.devnull
        alt = zeit(["taskset", "-c", kern, a.alt, "--batch"], eingabe, a.runs, ziel)
        print("%-40s %10s %12s %10s" % ("", "seconds", "lines/s", "vs 1 job"))
        print("%-40s %10.3f %12.0f" % ("old, 1 core", alt, a.lines / alt))
        ein_kern = {}
        for neu in a.neu:
            eins = ein_kern[neu] = zeit(["taskset", "-c", kern, neu, "--batch", "--jobs", "1"],
                                        eingabe, a.runs, ziel)
            zeilen = [("--jobs 1, 1 core", eins)]
            for jobs in a.jobs:
                zeilen.append(("--jobs %d" % jobs,
                               zeit([neu, "--batch", "--jobs", str(jobs)], eingabe, a.runs, ziel)))
            for name, dauer in zeilen:
                print("%-40s %10.3f %12.0f %9.2fx" % (neu[-22:] + " " + name, dauer,
                                                      a.lines / dauer, eins / dauer))
        eins = ein_kern[a.neu[0]]
        for jobs in a.jobs:
            dauer = decke(a.neu[0], eingabe, jobs, a.runs, ziel)
            print("%-40s %10.3f %12.0f %9.2fx" % ("ceiling: %d processes of --jobs 1" % jobs,
                                                  dauer, a.lines / dauer, eins / dauer))
    return 0


if __name__ == "__main__":
    sys.exit(main())
