# SPDX-License-Identifier: MIT
"""The tables of run_benchmarks.py: targets, verdicts, the machine, and
docs/benchmarks.md."""
import os
import platform
import re
import statistics
import subprocess
from dataclasses import dataclass
from importlib import metadata

# Per-record cost at the largest size may grow this much over the smallest
# and still count as linear (cache effects, allocator growth).
LINEAR_SLACK = 1.5


def median(values):
    return statistics.median(values)


def first_line(command):
    try:
        done = subprocess.run(command, capture_output=True, text=True)
        return (done.stdout or done.stderr).splitlines()[0].strip()
    except (OSError, IndexError):
        return "not found"


def package_version(name):
    done = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], capture_output=True,
                          text=True)
    return done.stdout.strip() or "not installed"


def machine_description():
    cpu = "unknown"
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as meminfo:
        total_kb = int(re.search(r"MemTotal:\s+(\d+)", meminfo.read()).group(1))
    os_name = "Linux"
    with open("/etc/os-release") as release:
        for line in release:
            if line.startswith("PRETTY_NAME="):
                os_name = line.split("=", 1)[1].strip().strip('"')
    return [
        ("CPU", cpu),
        ("cores", str(os.cpu_count())),
        ("memory", f"{total_kb / 1024 / 1024:.1f} GiB"),
        ("OS", f"{os_name}, kernel {platform.release()}"),
        ("C++ compiler", first_line(["g++", "--version"])),
        ("CMake", first_line(["cmake", "--version"])),
        ("Python (reference)", first_line(["/usr/bin/python3", "--version"])
         + f", rich {metadata.version('rich')}, requests {metadata.version('requests')}"),
        ("curl (references)", first_line(["curl", "--version"])),
        ("nlohmann-json", package_version("nlohmann-json3-dev")),
        ("nghttpx (front server)", first_line(["nghttpx", "--version"])),
    ]


def verdict(met):
    return "met" if met else "MISSED"


@dataclass
class Row:
    what: str
    ours: str
    reference: str
    ratio: str
    target: str
    result: str

    @staticmethod
    def build_all(startup, instructions, session, request_count, fold, summary):
        rows = []
        ours, theirs = startup["plivex"], startup["reference"]
        wall, wall_ref = median(ours["wall_ms"]), median(theirs["wall_ms"])
        cpu, cpu_ref = median(ours["cpu_ms"]), median(theirs["cpu_ms"])
        rows.append(Row(
            f"start-up wall, median of {len(ours['wall_ms'])} / {len(theirs['wall_ms'])} runs",
            f"{wall:.2f} ms", f"{wall_ref:.1f} ms", f"{wall_ref / wall:.0f}x faster",
            ">= 30x and < 10 ms", verdict(wall_ref / wall >= 30 and wall < 10)))
        rows.append(Row("start-up CPU (user + sys), median", f"{cpu:.2f} ms", f"{cpu_ref:.1f} ms",
                        f"{cpu_ref / cpu:.0f}x less", "", ""))
        if instructions["plivex"] and instructions["reference"]:
            rows.append(Row("start-up instructions (callgrind)",
                            f"{instructions['plivex'] / 1e6:.1f} M",
                            f"{instructions['reference'] / 1e6:.0f} M",
                            f"{instructions['reference'] / instructions['plivex']:.0f}x fewer",
                            "", ""))
        rows.append(Row("process floor: /bin/true wall, median",
                        f"{median(startup['true']['wall_ms']):.2f} ms", "", "", "", ""))

        ours, bound = session["plivex"], session["curl"]
        paired = [a / b for a, b in zip(ours["wall_ms"], bound["wall_ms"])]
        rows.append(Row(
            f"session wall ({request_count} HTTPS requests), median of {len(paired)} rounds",
            f"{median(ours['wall_ms']) / 1000:.2f} s", f"{median(bound['wall_ms']) / 1000:.2f} s",
            f"{median(paired):.2f}x the bound", "<= 1.2x", verdict(median(paired) <= 1.2)))
        rows.append(Row("session CPU (user + sys), median",
                        f"{median(ours['cpu_ms']) / 1000:.2f} s",
                        f"{median(bound['cpu_ms']) / 1000:.2f} s",
                        f"{median(ours['cpu_ms']) / median(bound['cpu_ms']):.2f}x", "", ""))
        rows.append(Row("session peak RSS, median",
                        f"{median(ours['maxrss_kb']) / 1024:.1f} MiB",
                        f"{median(bound['maxrss_kb']) / 1024:.1f} MiB", "", "", ""))

        largest = max(fold)
        smallest = min(fold)
        big = fold_summary(fold[largest])
        small = fold_summary(fold[smallest])
        rows.append(Row(f"fold CPU beyond decoding, {largest:,} records",
                        f"{big['fold_s']:.3f} s", "", f"{big['fold_rate'] / 1e6:.2f} M records/s",
                        "< 1 s", verdict(big["fold_s"] < 1.0)))
        worst = max(fold_summary(fold[size])["peak_ratio"] for size in fold)
        whole = max(r for size in fold if (r := fold_summary(fold[size])["whole_ratio"]))
        rows.append(Row("fold peak memory / response bytes, worst size",
                        f"{worst:.2f}x", f"{whole:.2f}x", "reference: all records decoded first",
                        "< 3x", verdict(worst < 3)))
        growth = big["ns_per_record"] / small["ns_per_record"]
        rows.append(Row(f"per-record cost, {largest:,} vs {smallest:,}",
                        f"{big['ns_per_record']:.0f} ns", f"{small['ns_per_record']:.0f} ns",
                        f"{growth:.2f}x", f"linear (<= {LINEAR_SLACK}x)",
                        verdict(growth <= LINEAR_SLACK)))

        big = summary_figures(summary[(1_000_000, 10)])
        rows.append(Row("summary of 1,000,000 records (fold, weeks against a contract with "
                        "holidays, days off and absences, table, CSV, JSON)",
                        f"{big['total_s']:.3f} s", "",
                        f"weeks, table, CSV, JSON: {big['summary_s'] * 1000:.1f} ms",
                        "< 0.5 s", verdict(big["total_s"] < 0.5)))
        fewer = summary_figures(summary[(100_000, 10)])
        memory_growth = big["peak_mib"] / fewer["peak_mib"]
        rows.append(Row("summary peak memory, 1,000,000 vs 100,000 records (same buckets)",
                        f"{big['peak_mib']:.1f} MiB", f"{fewer['peak_mib']:.1f} MiB",
                        f"{memory_growth:.2f}x", "by the buckets, not the records (<= 1.2x)",
                        verdict(memory_growth <= 1.2)))
        return rows


def fold_summary(result):
    runs = result["runs"]
    records = runs[0]["records"]
    decode = median([r["decode_cpu_s"] for r in runs])
    fold_s = median([r["fold_cpu_s"] for r in runs])
    peak_kb = median([r["peak_rss_kb"] - r["rss_before_kb"] for r in runs])
    whole = result["whole"]
    return {
        "records": records,
        "bytes": runs[0]["bytes"],
        "decode_s": decode,
        "fold_s": fold_s,
        "rate": records / (decode + fold_s),
        "fold_rate": records / fold_s,
        "ns_per_record": (decode + fold_s) / records * 1e9,
        "peak_mib": peak_kb / 1024,
        "peak_ratio": peak_kb * 1024 / runs[0]["bytes"],
        "whole_ratio": ((whole["peak_rss_kb"] - whole["rss_before_kb"]) * 1024 / whole["bytes"]
                        if whole else None),
    }


def summary_figures(runs):
    fold_s = median([r["fold_cpu_s"] for r in runs])
    summary_s = median([r["group_cpu_s"] + r["write_cpu_s"] for r in runs])
    return {
        "fold_s": fold_s,
        "group_s": median([r["group_cpu_s"] for r in runs]),
        "write_s": median([r["write_cpu_s"] for r in runs]),
        "summary_s": summary_s,
        "total_s": median([r["fold_cpu_s"] + r["group_cpu_s"] + r["write_cpu_s"] for r in runs]),
        "peak_mib": median([r["peak_rss_kb"] - r["rss_before_kb"] for r in runs]) / 1024,
    }


def summary_table(summary):
    rows = []
    for (records, years), runs in sorted(summary.items(), key=lambda item: (item[0][1], item[0][0])):
        s = summary_figures(runs)
        rows.append([f"{records:,}", f"{years}", f"{runs[0]['days']:,}", f"{runs[0]['buckets']:,}",
                     f"{s['fold_s']:.3f} s", f"{s['group_s'] * 1000:.1f} ms",
                     f"{s['write_s'] * 1000:.1f} ms", f"{s['total_s']:.3f} s",
                     f"{s['peak_mib']:.1f} MiB"])
    return markdown_table(["records", "years", "days worked", "weeks", "fold CPU",
                           "weeks and contract CPU", "table, CSV and JSON CPU", "total",
                           "peak memory"], rows)


def markdown_table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def fold_table(fold):
    rows = []
    for size in sorted(fold):
        s = fold_summary(fold[size])
        rows.append([f"{size:,}", f"{s['bytes'] / 1e6:.1f} MB", f"{s['decode_s']:.3f} s",
                     f"{s['fold_s']:.3f} s", f"{s['rate'] / 1e6:.3f} M/s",
                     f"{s['ns_per_record']:.0f} ns", f"{s['peak_mib']:.1f} MiB",
                     f"{s['peak_ratio']:.2f}x",
                     f"{s['whole_ratio']:.2f}x" if s["whole_ratio"] else "not run"])
    return markdown_table(["records", "responses' text", "decode CPU", "fold CPU",
                           "records/s (decode + fold)", "per record", "peak memory",
                           "peak / text", "peak / text, all decoded first"], rows)


def load_line(load):
    return (f"Load average (1 min) before / after: {load[0][0]:.2f} / {load[1][0]:.2f} "
            f"on {os.cpu_count()} cores.")


def results_section(rows, fold, summary, load):
    """The start-up, loopback session, fold and summary results; returns
    (section, tables as printed)."""
    main_table = markdown_table(
        ["measure", "plivex", "reference", "ratio", "target", "result"],
        [[r.what, r.ours, r.reference, r.ratio, r.target, r.result] for r in rows])
    scale_table = fold_table(fold)
    summary_scale = summary_table(summary)
    section = f"""## Results

{main_table}

Fold scale (median of 3 processes per size, 20 responses each):

{scale_table}

Summary scale (median of 3 processes per size):

{summary_scale}

{load_line(load)}
"""
    return section, main_table + "\n\n" + scale_table + "\n\n" + summary_scale


def machine_section(machine):
    return "## Machine\n\n" + markdown_table(["", ""], [[k, v] for k, v in machine]) + "\n"


def measured_section(session_setup, network_measured):
    return f"""## What is measured

- **Start-up**: `plivex` with stdin at end of file and no credentials prints
  the header, gets no answer at the two sign-in prompts and ends. The
  reference is `bench/header_reference.py` run by Debian's `/usr/bin/python3`:
  it imports python3-rich and python3-requests, as a client written with them
  would, and prints the same header (rounded panel, banner, header lines).
  `bench/run_timed` forks and execs each run and times it to the exit; the
  two sides alternate in five rounds. `/bin/true` shows what process creation
  alone costs on this machine at the time. Callgrind instruction counts are
  the repeatable figure.
- **Session**: `plivex` driven in line mode (stdin a pipe) against the fake
  service on loopback (`--today {session_setup["today"]}`): sign in, report over
  {session_setup["range"]} ({session_setup["windows"]} past-shift windows and the period
  request), export the same range to JSON, leave: {session_setup["requests"]} HTTPS
  requests. The lower bound is one `curl` process replaying exactly those
  requests from the fake service's log, each on a fresh connection with a
  full TLS handshake (`--next`, `Connection: close`, `--no-sessionid`;
  checked with `num_connects`), as plivex makes them. The ratio is the median
  of the per-round ratios (plivex and curl alternate in each round). Peak RSS
  is the process's `ru_maxrss`. On loopback a round trip costs next to
  nothing, so this is where a change of transport must not cost CPU time.
- **Fold scale**: `bench/fold_scale` generates the shift responses in memory
  as the service writes them (four date-time forms, the three hours
  members, absences, non-ASCII descriptions; about 360 bytes a record), has
  `PlivexClient` fetch them through an in-memory transport (so they are
  decoded exactly as the client decodes them) and folds each response as it
  arrives, as `get_worked_days` does. CPU time spent folding is measured
  apart from the rest (decoding). Peak memory is the peak RSS minus the RSS
  before the fetch, with the responses' text already in memory; the last
  column is the same measure when every record is decoded before folding.
- **Summary scale**: `bench/summary_scale` makes synthetic shift records
  (hours members, start and end times, absences, and every 23rd day
  absences alone) spread evenly over the last 10 or 100 years, ten
  thousand at a time as a response brings them, folds each batch into
  worked days and absences and drops it, then summarizes the worked days by
  ISO week against a contract (`summarize`: 37 hours a week, Denmark's
  public holidays, three weeks off each July and Christmas Eve, absences
  taking days off the target) and writes the summary's table (120 columns,
  with bars), CSV and JSON to memory. CPU times of the
  fold, the grouping and the writing are measured apart; decoding, which
  the fold scale measures, is not part of it. Peak memory is the peak RSS
  minus the RSS before the first record: with the records dropped batch by
  batch it follows the days and the buckets, not the records.
{network_measured}"""


SECTION_ORDER = ("Results", "A session on a real network", "Machine", "What is measured")


def split_sections(text):
    """The "## " sections of a report, by title, each with its heading."""
    sections = {}
    title = None
    for line in text.splitlines(keepends=True):
        if line.startswith("## "):
            title = line[3:].strip()
            sections[title] = ""
        if title is not None:
            sections[title] += line
    return sections


def write_report(path, sections):
    """Writes the report with the given sections ("## Title" text by title);
    sections not given keep their text from the file there, so a partial run
    rewrites only its own."""
    kept = split_sections(path.read_text()) if path.exists() else {}
    kept.update(sections)
    parts = ["""# Benchmarks

Written by `make bench` (`bench/run_benchmarks.py`); do not edit by hand.
`make bench BENCH=network` rewrites only the network section.
"""]
    for title in SECTION_ORDER:
        parts.append(kept.get(title) or f"## {title}\n\nNot measured yet: run `make bench`.\n")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(part.rstrip("\n") + "\n" for part in parts))
