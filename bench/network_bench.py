# SPDX-License-Identifier: MIT
"""Sessions on a real network: plivex and curl references through latency
proxy -> nghttpx (TLS; h2 or http/1.1 by ALPN) -> fake service, so that
every round trip costs what it costs between a user and the service; and
plivex's peak memory, and the requests it sends, against hostile services
behind nghttpx."""
import json
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass
from datetime import date, timedelta
from pathlib import Path

from bench_processes import (clean_env, curl_arguments, free_port, merge, read_log, run_timed,
                             start_fake, stop, wait_for_listener, wait_for_port)

ROOT = Path(__file__).resolve().parent.parent
RTTS_MS = (30, 150)
PROTOCOLS = ("h2", "http/1.1")
# What the practical bound keeps in flight: all at once over one HTTP/2
# connection, six connections over HTTP/1.1.
BOUND_PARALLEL = {"h2": 100, "http/1.1": 6}
ROUNDS = 5
EMAIL = "demo@plivex.example"
PASSWORD = "demo"
MIB = 1024 * 1024
# The hostile services answer a plivex that may keep 64 requests in flight.
HOSTILE_PARALLEL = 64
HOSTILE_RUNS = 2
BUDGET_BYTES = 64 * MIB
HOSTILE_RECORD = {"Date": "2026-01-02T08:00:00", "ActualShiftHours": 8, "ActualShiftText": "Till"}
# An answer that never ends: a terabyte, sent as it is made.
ENDLESS_BYTES = 1 << 40


@dataclass
class Case:
    key: str
    label: str
    period: str  # as the report describes it
    menu: list  # what plivex is told between signing in and leaving
    windows: int  # past-shift windows the period takes


def cases(today, range_start, windows):
    return [
        Case("ten_years", "ten years", f"custom range {range_start} to {today}",
             ["Custom range...", range_start, today], windows),
        Case("last_365", "Last 365 days", '"Last 365 days"', ["Last 365 days"], 7),
    ]


def nghttpx():
    return shutil.which("nghttpx") or "/usr/sbin/nghttpx"


class Chain:
    """The fake service, nghttpx in front of it offering `protocol` (and
    http/1.1 after h2), and, when `rtt_ms`, the latency proxy in front of
    that; started as ordinary processes and stopped on exit."""

    def __init__(self, build, work, today, protocol, rtt_ms=None, scenario=None):
        self.build = build
        self.work = work
        self.today = today
        self.protocol = protocol
        self.rtt_ms = rtt_ms
        self.scenario = scenario
        self.log = work / "network_requests.jsonl"
        self.ca = work / "ca.pem"
        self.proxy_log = work / "proxy_connections.log"
        self.access_log = work / "nghttpx_access.log"
        self.processes = []
        self.base = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        # Front first, so that the fake has no idle connection left to end.
        for process in reversed(self.processes):
            stop(process)

    def start(self):
        work = self.work
        work.mkdir(parents=True, exist_ok=True)
        key = work / "key.pem"
        extra = ["--key-out", key]
        if self.scenario is not None:
            scenario_file = work / "scenario.json"
            scenario_file.write_text(json.dumps(self.scenario))
            extra += ["--scenario", scenario_file]
        fake, fake_port = start_fake(self.build, work, self.today, self.log, extra)
        self.processes.append(fake)

        front_port = free_port()
        alpn = "h2,http/1.1" if self.protocol == "h2" else "http/1.1"
        # Every setting is on the command line; an empty file of our own
        # stands for the system's configuration.
        conf = work / "nghttpx.conf"
        conf.write_text("")
        front = subprocess.Popen(
            [nghttpx(), f"--conf={conf}", f"--frontend=127.0.0.1,{front_port}",
             f"--backend=127.0.0.1,{fake_port};;tls", "--insecure", "--no-ocsp", "--workers=1",
             f"--npn-list={alpn}", f"--errorlog-file={work / 'nghttpx_error.log'}",
             f"--accesslog-file={self.access_log}",
             "--accesslog-format=$alpn $remote_port $body_bytes_sent $path",
             key, self.ca], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(front)
        wait_for_listener(front, front_port, "nghttpx")
        if self.rtt_ms is None:
            self.base = f"https://127.0.0.1:{front_port}"
            return

        out_file = work / "proxy.out"
        with open(out_file, "w") as out:
            proxy = subprocess.Popen(
                ["/usr/bin/python3", ROOT / "bench" / "latency_proxy.py",
                 "--target", f"127.0.0.1:{front_port}", "--rtt-ms", str(self.rtt_ms),
                 "--log", self.proxy_log], stdout=out, stderr=subprocess.DEVNULL)
        self.processes.append(proxy)
        self.base = f"https://127.0.0.1:{wait_for_port(proxy, out_file, 'the latency proxy')}"

    def counts(self):
        """Client connections (as the latency proxy accepted them, or by
        client port in nghttpx's access log without a proxy), and requests
        nghttpx answered by protocol."""
        ports = set()
        protocols = {}
        if self.access_log.exists():
            for line in self.access_log.read_text().splitlines():
                protocol, port = line.split()[:2]
                ports.add(port)
                protocols[protocol] = protocols.get(protocol, 0) + 1
        if self.rtt_ms is not None:
            accepted = self.proxy_log.read_text().splitlines() if self.proxy_log.exists() else []
            return set(range(len(accepted))), protocols
        return ports, protocols

    def observe(self, run):
        """Runs `run` once and returns its client connections and protocols."""
        connections, protocols = self.counts()
        run()
        after_connections, after_protocols = self.counts()
        used = {p: n - protocols.get(p, 0) for p, n in after_protocols.items()
                if n > protocols.get(p, 0)}
        return len(after_connections - connections), used


def check_curl(command, env, want_lines, what):
    done = subprocess.run(command, env=env, capture_output=True, text=True, check=True)
    lines = done.stdout.splitlines()
    if not want_lines(lines):
        sys.exit(f"run_benchmarks: {what} did not run as planned:\n{done.stdout}")


def plivex_session(work, chain, case, name, extra_env=None):
    """The command that runs plivex's session for `case` on `chain`, and what
    it needs: (run, home, env, script)."""
    home = work / name
    home.mkdir(exist_ok=True)
    env = clean_env(home, PLIVEX_BASE_URL=chain.base, PLIVEX_CA_BUNDLE=str(chain.ca),
                    PLIVEX_EMAIL=EMAIL, PLIVEX_PASSWORD=PASSWORD, **(extra_env or {}))
    script = work / f"{name}.txt"
    script.write_text("\n".join(["Calculate actual work days", *case.menu, "Logout and Exit"])
                      + "\n")
    return home, env, script


def bench_case(build, work, chain, case, sequential):
    name = f"network_{case.key}"
    home, env, script = plivex_session(work, chain, case, name)
    plivex = [build / "plivex"]
    shown_file = work / f"{name}_plivex.txt"

    logged_before = len(read_log(chain.log))
    plivex_use = chain.observe(lambda: run_timed(build, plivex, 1, stdin=script, cwd=home,
                                                 env=env, stdout=shown_file))
    requests = read_log(chain.log, logged_before)
    windows = sum(r["path"].startswith("/actualshifts/past/") for r in requests)
    if "DAYS WORKED" not in shown_file.read_text() or windows != case.windows \
            or len(requests) != case.windows + 2:
        sys.exit(f"run_benchmarks: the {case.label} session did not run as planned:\n"
                 + shown_file.read_text())

    sides = {"plivex": lambda: run_timed(build, plivex, 1, stdin=script, cwd=home, env=env)}
    use = {"plivex": plivex_use}
    if sequential:
        # A fresh connection with a full TLS handshake per request, one after
        # another. HTTP/1.1, because HTTP/2 has no "Connection: close"; a
        # fresh connection costs the same round trips in either.
        command = ["curl"] + curl_arguments(
            requests, chain.base, chain.ca,
            ["--http1.1", "--no-sessionid", "-H", "Connection: close"],
            "%{http_code} %{num_connects}\\n")
        use["sequential"] = chain.observe(lambda: check_curl(
            command, env, lambda lines: lines == ["200 1"] * len(requests),
            "curl on fresh connections"))
        sides["sequential"] = lambda: run_timed(build, command, 1, cwd=home, env=env)

    # The practical bound: every request at once over one HTTP/2 connection,
    # or six connections over HTTP/1.1. The sign-in goes alongside the
    # windows (the fake's token never changes), which a real client cannot
    # do: one round trip less.
    limit = BOUND_PARALLEL[chain.protocol]
    version = "2" if chain.protocol == "h2" else "1.1"
    bound = ["curl", "--parallel", "--parallel-max", str(limit)] + curl_arguments(
        requests, chain.base, chain.ca, [] if chain.protocol == "h2" else ["--http1.1"],
        "%{http_code} %{num_connects} %{http_version}\\n")

    def bound_ran(lines):
        fields = [line.split() for line in lines]
        return (len(fields) == len(requests)
                and all(f[0] == "200" and f[2] == version for f in fields)
                and 1 <= sum(int(f[1]) for f in fields) <= (1 if version == "2" else limit))

    use["parallel"] = chain.observe(
        lambda: check_curl(bound, env, bound_ran, "curl's parallel bound"))
    sides["parallel"] = lambda: run_timed(build, bound, 1, cwd=home, env=env)

    timings = {name: {} for name in sides}
    order = list(sides)
    for _ in range(ROUNDS):
        for side in order:
            merge(timings[side], sides[side]())
        order = order[1:] + order[:1]
    return {"key": case.key, "label": case.label, "period": case.period,
            "requests": len(requests), "windows": windows, "timings": timings, "use": use}


@dataclass
class Hostile:
    label: str
    protocol: str
    sizes: object  # window index -> bytes of its answer (a few records and blanks)
    chunked: bool  # sent as made, with no length announced


def hostile_cases():
    return [
        Hostile("endless answers", "h2", lambda i: ENDLESS_BYTES, True),
        Hostile("endless answers", "http/1.1", lambda i: ENDLESS_BYTES, True),
        Hostile("windows of 10 to 20 MiB", "h2", lambda i: (10 + i * 7 % 11) * MIB, False),
        Hostile("windows of 10 to 20 MiB, no length announced", "h2",
                lambda i: (10 + i * 7 % 11) * MIB, True),
        Hostile("every window 40 MiB", "http/1.1", lambda i: 40 * MIB, False),
        Hostile("every window 40 MiB, no length announced", "http/1.1", lambda i: 40 * MIB, True),
    ]


def window_days(today, windows):
    """The end dates of the ten-year report's past-shift windows, newest first."""
    last = date.fromisoformat(today)
    return [(last - timedelta(days=60 * i)).isoformat() for i in range(windows)]


def hostile_scenario(hostile, today, windows):
    routes = {}
    for i, day in enumerate(window_days(today, windows)):
        routes[f"past/{day}"] = {"generate": {"bytes": hostile.sizes(i), "item": HOSTILE_RECORD,
                                              "count": 1000, "chunked": hostile.chunked}}
    return {"routes": routes}


def window_traffic(chain, requests, windows, hostile):
    """Past-shift requests the fake service was sent, and MiB the front sent
    of their answers against MiB of the answers (None when endless)."""
    sent = sum(r["path"].startswith("/actualshifts/past/") for r in requests)
    front_bytes = 0
    for line in chain.access_log.read_text().splitlines():
        fields = line.split()
        if len(fields) == 4 and fields[3].startswith("/actualshifts/past/"):
            front_bytes += int(fields[2])
    answers = sum(hostile.sizes(i) for i in range(windows))
    return sent, front_bytes / MIB, None if answers >= ENDLESS_BYTES else answers / MIB


def bench_hostile(build, work, today, range_start, windows, index, hostile):
    """plivex's peak memory (the process's VmHWM, as wait4 gives it: ru_maxrss)
    over a ten-year report against `hostile`, with HOSTILE_PARALLEL requests
    allowed in flight, and what it cost the service."""
    chain_dir = work / f"hostile_{index}"
    case = cases(today, range_start, windows)[0]
    scenario = hostile_scenario(hostile, today, windows)
    with Chain(build, chain_dir, today, hostile.protocol, scenario=scenario) as chain:
        home, env, script = plivex_session(
            chain_dir, chain, case, "hostile",
            {"PLIVEX_MAX_PARALLEL": str(HOSTILE_PARALLEL)})
        shown_file = chain_dir / "hostile_plivex.txt"
        result = run_timed(build, [build / "plivex"], HOSTILE_RUNS, stdin=script, cwd=home,
                           env=env, stdout=shown_file)
        shown = shown_file.read_text()
        # Endless answers fail every window (each is cut at the cap for one
        # answer): only the period request answers, with no worked day.
        if "DAYS WORKED" not in shown and "NO LOG ENTRIES DETECTED" not in shown:
            sys.exit("run_benchmarks: the hostile session did not run as planned:\n" + shown)
        failed = re.search(r"WARNING: (\d+) OF \d+ REQUESTS FAILED", shown)
        sent, front_mib, answers_mib = window_traffic(chain, read_log(chain.log), windows,
                                                      hostile)
        return {"label": hostile.label, "protocol": hostile.protocol,
                "maxrss_kb": result["maxrss_kb"], "wall_ms": result["wall_ms"],
                "requests": windows + 1, "failed": int(failed.group(1)) if failed else 0,
                "windows": windows, "windows_sent": sent / HOSTILE_RUNS,
                "front_mib": front_mib / HOSTILE_RUNS, "answers_mib": answers_mib}


def bench_network(build, work, today, range_start, windows):
    """Each chain's cases (ROUNDS rounds, sides taking turns to go first),
    with each side's connections and protocols; then the hostile service."""
    chains = []
    for rtt_ms in RTTS_MS:
        for protocol in PROTOCOLS:
            print(f"  {rtt_ms} ms, {protocol} ...", flush=True)
            chain_dir = work / f"chain_{rtt_ms}_{protocol.replace('/', '')}"
            with Chain(build, chain_dir, today, protocol, rtt_ms) as chain:
                chains.append({"rtt_ms": rtt_ms, "protocol": protocol,
                               "cases": [bench_case(build, chain_dir, chain, case,
                                                    sequential=protocol == "h2")
                                         for case in cases(today, range_start, windows)]})
    hostile = []
    for index, entry in enumerate(hostile_cases()):
        print(f"  hostile service: {entry.label}, {entry.protocol} ...", flush=True)
        hostile.append(bench_hostile(build, work, today, range_start, windows, index, entry))
    return {"chains": chains, "hostile": hostile, "budget_bytes": BUDGET_BYTES,
            "hostile_parallel": HOSTILE_PARALLEL, "hostile_runs": HOSTILE_RUNS,
            "bound_parallel": BOUND_PARALLEL}
