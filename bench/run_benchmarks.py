# SPDX-License-Identifier: MIT
"""Runs plivex's benchmarks side by side with their references, prints the
results as a table and rewrites docs/benchmarks.md.

usage: /usr/bin/python3 bench/run_benchmarks.py BUILD_DIR [OUTPUT.md]

Wall times on a shared machine are noisy, so each comparison alternates its
two sides in rounds and reports medians; callgrind instruction counts give
the repeatable figure for start-up.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from bench_report import Row, machine_description, write_report

ROOT = Path(__file__).resolve().parent.parent
TODAY = "2026-03-04"
# Ten years and two months: 62 past-shift windows and the period request.
RANGE_START = "2016-01-01"
WINDOWS = 62
EMAIL = "demo@plivex.example"
PASSWORD = "demo"
FOLD_SIZES = (10_000, 100_000, 1_000_000)


def clean_env(home, **extra):
    env = {"PATH": "/usr/bin:/bin", "HOME": str(home), "LANG": "C.UTF-8"}
    env.update(extra)
    return env


def run_timed(build, command, runs, warmup=0, stdin=None, cwd=None, env=None, stdout=None):
    args = [str(build / "bench" / "run_timed"), "--runs", str(runs), "--warmup", str(warmup)]
    if stdin:
        args += ["--stdin", str(stdin)]
    if cwd:
        args += ["--cwd", str(cwd)]
    if stdout:
        args += ["--stdout", str(stdout)]
    done = subprocess.run(args + ["--"] + [str(c) for c in command], env=env,
                          capture_output=True, text=True, check=True)
    result = json.loads(done.stdout)
    if any(result["status"]):
        sys.exit(f"run_benchmarks: {command[0]} failed: exit {result['status']}")
    return result


def merge(into, result):
    for key, values in result.items():
        into.setdefault(key, []).extend(values)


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


def start_fake(build, work, log):
    out = open(work / "fake.out", "w")
    fake = subprocess.Popen([build / "tools" / "fake_plivex", "--today", TODAY, "--cert-out",
                             work / "ca.pem", "--log", log], stdout=out,
                            stderr=subprocess.DEVNULL)
    for _ in range(200):
        text = (work / "fake.out").read_text()
        for line in text.splitlines():
            if line.startswith("PORT "):
                return fake, int(line.split()[1])
        if fake.poll() is not None:
            break
        time.sleep(0.05)
    fake.kill()
    sys.exit("run_benchmarks: the fake service did not start")


def curl_arguments(requests, base, ca):
    """One curl process, one fresh connection and TLS handshake per request."""
    args = []
    for index, request in enumerate(requests):
        if index:
            args.append("--next")
        args += ["-sS", "-o", "/dev/null", "-w", "%{http_code} %{num_connects}\\n",
                 "--cacert", str(ca), "--no-sessionid", "-A", "", "-H", "Connection: close"]
        for name, value in request["headers"].items():
            if name.lower() not in ("host", "content-length", "connection"):
                args += ["-H", f"{name}: {value}"]
        if request["method"] == "POST":
            args += ["-H", "Expect:", "--data-binary", request["body"]]
        query = "?" + request["query"] if request["query"] else ""
        args.append(base + request["path"] + query)
    return args


def bench_session(build, work):
    """A scripted session against the fake service and its curl lower bound."""
    home = work / "session"
    home.mkdir()
    log = work / "requests.jsonl"
    fake, port = start_fake(build, work, log)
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
        requests = [json.loads(line) for line in log.read_text().splitlines()]
        windows = sum(r["path"].startswith("/actualshifts/past/") for r in requests)
        if ("DAYS WORKED" not in shown or "EXPORTED SUCCESSFULLY" not in shown
                or not export.exists() or windows != 2 * WINDOWS):
            sys.exit("run_benchmarks: the scripted session did not run as planned:\n" + shown)
        json.loads(export.read_text())

        curl = ["curl"] + curl_arguments(requests, base, work / "ca.pem")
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
        fake.terminate()
        fake.wait()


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


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: run_benchmarks.py BUILD_DIR [OUTPUT.md]")
    build = Path(sys.argv[1]).resolve()
    output = Path(sys.argv[2]) if len(sys.argv) == 3 else ROOT / "docs" / "benchmarks.md"
    started = time.time()
    load_before = os.getloadavg()
    with tempfile.TemporaryDirectory(prefix="plivex_bench_") as temp:
        work = Path(temp)
        print("start-up ...", flush=True)
        startup, instructions = bench_startup(build, work)
        print("session ...", flush=True)
        session, request_count = bench_session(build, work)
    print("fold ...", flush=True)
    fold = bench_fold(build)
    load = (load_before, os.getloadavg())

    rows = Row.build_all(startup, instructions, session, request_count, fold)
    machine = machine_description(load)
    session_setup = {"today": TODAY, "range": f"{RANGE_START} to {TODAY}", "windows": WINDOWS,
                     "requests": request_count}
    table = write_report(output, rows, machine, fold, session_setup)
    print()
    print(table)
    print(f"\nwritten to {output} ({time.time() - started:.0f} s)")


if __name__ == "__main__":
    main()
