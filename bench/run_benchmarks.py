# SPDX-License-Identifier: MIT
"""Runs plivex's benchmarks side by side with their references, prints the
results as a table and rewrites docs/benchmarks.md.

usage: /usr/bin/python3 bench/run_benchmarks.py BUILD_DIR [OUTPUT.md]
           [--only core|network]

core is start-up, the loopback session, the fold and the summary; network is
a session through a latency proxy and nghttpx at two round-trip times and
over both protocols, and memory against a hostile service
(bench/network_bench.py). A run of one part rewrites only that part's
section of the report.

Wall times on a shared machine are noisy, so each comparison alternates its
sides in rounds and reports medians; callgrind instruction counts give the
repeatable figure for start-up.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from bench_processes import clean_env, curl_arguments, merge, read_log, run_timed, start_fake, stop
from bench_report import (Row, machine_description, machine_section, measured_section,
                          results_section, write_report)
from network_bench import bench_network
from network_report import network_measured, network_section

ROOT = Path(__file__).resolve().parent.parent
TODAY = "2026-03-04"
# Ten years and two months: 62 past-shift windows and the period request.
RANGE_START = "2016-01-01"
WINDOWS = 62
# Sign-in, then the report's and the export's windows and period requests.
SESSION_REQUESTS = 1 + 2 * (WINDOWS + 1)
EMAIL = "demo@plivex.example"
PASSWORD = "demo"
FOLD_SIZES = (10_000, 100_000, 1_000_000)
# Records and the years they are spread over: more records over the same
# years, then the same records over more years (more days and buckets).
SUMMARY_SIZES = ((100_000, 10), (1_000_000, 10), (1_000_000, 100))


def median(values):
    return statistics.median(values)


def callgrind_instructions(command, env, cwd):
    if shutil.which("valgrind") is None:
        return None
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                          + [str(c) for c in command], env=env, cwd=cwd,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, check=True)
    for line in done.stderr.splitlines():
        if "Collected :" in line:
            return int(line.split(":")[-1])
    return None


def bench_startup(build, work):
    """plivex with stdin at EOF and no credentials against the Python header."""
    home = work / "startup"
    home.mkdir()
    env = clean_env(home)
    plivex = [build / "plivex"]
    reference = ["/usr/bin/python3", ROOT / "bench" / "header_reference.py"]

    run_timed(build, plivex, 1, cwd=home, env=env, stdout=work / "startup_plivex.txt")
    run_timed(build, reference, 1, cwd=home, env=env, stdout=work / "startup_reference.txt")
    ours = (work / "startup_plivex.txt").read_text()
    theirs = (work / "startup_reference.txt").read_text()
    rest = ours[len(theirs):].splitlines() if ours.startswith(theirs) else None
    # After the header only the two unanswered prompts, and no message.
    if rest is None or len(rest) != 2 or not all(line.startswith("?") for line in rest):
        sys.exit("run_benchmarks: plivex's start-up output is not the header and two prompts:\n"
                 + ours)

    timings = {"plivex": {}, "reference": {}, "true": {}}
    for _ in range(5):
        merge(timings["plivex"], run_timed(build, plivex, 40, warmup=2, cwd=home, env=env))
        merge(timings["reference"], run_timed(build, reference, 4, warmup=1, cwd=home, env=env))
        merge(timings["true"], run_timed(build, ["/bin/true"], 20, warmup=1, env=env))
    instructions = {
        "plivex": callgrind_instructions(plivex, env, home),
        "reference": callgrind_instructions(reference, env, home),
    }
    return timings, instructions


def bench_session(build, work):
    """A scripted session against the fake service and its curl lower bound."""
    home = work / "session"
    home.mkdir()
    log = work / "requests.jsonl"
    fake, port = start_fake(build, work, TODAY, log)
    try:
        base = f"https://127.0.0.1:{port}"
        env = clean_env(home, PLIVEX_BASE_URL=base, PLIVEX_CA_BUNDLE=str(work / "ca.pem"),
                        PLIVEX_EMAIL=EMAIL, PLIVEX_PASSWORD=PASSWORD)
        script = work / "session.txt"
        # Report over the custom range, export it to JSON (default file
        # name), leave.
        script.write_text("\n".join([
            "Calculate actual work days", "Custom range...", RANGE_START, TODAY,
            "Export hours worked", "Custom range...", RANGE_START, TODAY, "JSON", "",
            "Logout and Exit"]) + "\n")
        plivex = [build / "plivex"]

        run_timed(build, plivex, 1, stdin=script, cwd=home, env=env,
                  stdout=work / "session_plivex.txt")
        shown = (work / "session_plivex.txt").read_text()
        export = home / f"plivex_export_{RANGE_START.replace('-', '')}_{TODAY.replace('-', '')}.json"
        requests = read_log(log)
        windows = sum(r["path"].startswith("/actualshifts/past/") for r in requests)
        if ("DAYS WORKED" not in shown or "EXPORTED SUCCESSFULLY" not in shown
                or not export.exists() or windows != 2 * WINDOWS
                or len(requests) != SESSION_REQUESTS):
            sys.exit("run_benchmarks: the scripted session did not run as planned:\n" + shown)
        json.loads(export.read_text())

        # One fresh connection and TLS handshake per request, as plivex makes them.
        curl = ["curl"] + curl_arguments(requests, base, work / "ca.pem",
                                         ["--no-sessionid", "-H", "Connection: close"],
                                         "%{http_code} %{num_connects}\\n")
        check = subprocess.run(curl, env=env, capture_output=True, text=True, check=True)
        answers = check.stdout.split()
        if answers != ["200", "1"] * len(requests):
            sys.exit("run_benchmarks: the curl bound did not get 200 on fresh connections")

        timings = {"plivex": {}, "curl": {}}
        for _ in range(5):
            merge(timings["plivex"], run_timed(build, plivex, 1, stdin=script, cwd=home, env=env))
            merge(timings["curl"], run_timed(build, curl, 1, cwd=home, env=env))
        return timings, len(requests)
    finally:
        stop(fake)


def fold_once(build, records, whole=False):
    command = [str(build / "bench" / "fold_scale"), str(records)] + (["--whole"] if whole else [])
    return json.loads(subprocess.run(command, capture_output=True, text=True,
                                     check=True).stdout)


def bench_fold(build):
    """Decoding and folding at three sizes; one process per run."""
    results = {}
    for records in FOLD_SIZES:
        runs = [fold_once(build, records) for _ in range(3)]
        # The all-decoded-first comparison costs gigabytes at the largest size.
        whole = fold_once(build, records, whole=True) if records < max(FOLD_SIZES) else None
        if whole and any(r["days"] != whole["days"] or r["hours"] != whole["hours"]
                         for r in runs):
            sys.exit("run_benchmarks: folding response by response changed the result")
        results[records] = {"runs": runs, "whole": whole}
    return results


def bench_summary(build):
    """Folding and summarizing by week, table, CSV and JSON; one process per
    run, three runs per size."""
    results = {}
    for records, years in SUMMARY_SIZES:
        command = [str(build / "bench" / "summary_scale"), str(records), str(years)]
        runs = [json.loads(subprocess.run(command, capture_output=True, text=True,
                                          check=True).stdout) for _ in range(3)]
        if any(r["hours"] != r["bucket_hours"] for r in runs):
            sys.exit("run_benchmarks: the summary's buckets do not add up to the total")
        results[(records, years)] = runs
    return results


def run_core(build, work):
    print("start-up ...", flush=True)
    startup, instructions = bench_startup(build, work)
    print("session ...", flush=True)
    session, request_count = bench_session(build, work)
    print("fold ...", flush=True)
    fold = bench_fold(build)
    print("summary ...", flush=True)
    summary = bench_summary(build)
    rows = Row.build_all(startup, instructions, session, request_count, fold, summary)
    return rows, fold, summary


def main():
    parser = argparse.ArgumentParser(description="Runs plivex's benchmarks.")
    parser.add_argument("build")
    parser.add_argument("output", nargs="?", default=ROOT / "docs" / "benchmarks.md")
    parser.add_argument("--only", choices=("all", "core", "network"), default="all")
    args = parser.parse_args()
    build = Path(args.build).resolve()
    output = Path(args.output)
    started = time.time()
    sections = {}
    printed = []
    network = None
    with tempfile.TemporaryDirectory(prefix="plivex_bench_") as temp:
        work = Path(temp)
        if args.only in ("all", "core"):
            load_before = os.getloadavg()
            rows, fold, summary = run_core(build, work)
            sections["Results"], table = results_section(rows, fold, summary,
                                                         (load_before, os.getloadavg()))
            printed.append(table)
        if args.only in ("all", "network"):
            print("session on a real network ...", flush=True)
            load_before = os.getloadavg()
            network = bench_network(build, work, TODAY, RANGE_START, WINDOWS)
            sections["A session on a real network"], table = network_section(
                network, (load_before, os.getloadavg()))
            printed.append(table)

    session_setup = {"today": TODAY, "range": f"{RANGE_START} to {TODAY}", "windows": WINDOWS,
                     "requests": SESSION_REQUESTS}
    sections["Machine"] = machine_section(machine_description())
    if network is not None:
        sections["What is measured"] = measured_section(session_setup,
                                                        network_measured(TODAY, network))
    write_report(output, sections)
    print()
    print("\n\n".join(printed))
    print(f"\nwritten to {output} ({time.time() - started:.0f} s)")


if __name__ == "__main__":
    main()
