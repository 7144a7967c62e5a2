# SPDX-License-Identifier: MIT
"""A session on a real network: plivex and two curl references through
latency proxy -> nghttpx (TLS; h2 and http/1.1 by ALPN) -> fake service, so
that every round trip costs RTT_MS as it would between a user and the
service."""
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

from bench_processes import (clean_env, curl_arguments, free_port, merge, read_log, run_timed,
                             start_fake, stop, wait_for_listener, wait_for_port)

ROOT = Path(__file__).resolve().parent.parent
RTT_MS = 30
PARALLEL = 6
ROUNDS = 5
EMAIL = "demo@plivex.example"
PASSWORD = "demo"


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


class Chain:
    """The fake service, nghttpx in front of it and the latency proxy in
    front of that, started as ordinary processes and stopped on exit."""

    def __init__(self, build, work, today):
        self.build = build
        self.work = work
        self.today = today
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
        key = work / "key.pem"
        fake, fake_port = start_fake(self.build, work, self.today, self.log, ["--key-out", key])
        self.processes.append(fake)

        front_port = free_port()
        front = subprocess.Popen(
            ["nghttpx", "--conf=/dev/null", f"--frontend=127.0.0.1,{front_port}",
             f"--backend=127.0.0.1,{fake_port};;tls", "--insecure", "--no-ocsp", "--workers=1",
             f"--errorlog-file={work / 'nghttpx_error.log'}",
             f"--accesslog-file={self.access_log}", "--accesslog-format=$alpn $status",
             key, self.ca], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(front)
        wait_for_listener(front, front_port, "nghttpx")

        out_file = work / "proxy.out"
        with open(out_file, "w") as out:
            proxy = subprocess.Popen(
                ["/usr/bin/python3", ROOT / "bench" / "latency_proxy.py",
                 "--target", f"127.0.0.1:{front_port}", "--rtt-ms", str(RTT_MS),
                 "--log", self.proxy_log], stdout=out, stderr=subprocess.DEVNULL)
        self.processes.append(proxy)
        self.base = f"https://127.0.0.1:{wait_for_port(proxy, out_file, 'the latency proxy')}"

    def counts(self):
        """Client connections, and requests nghttpx answered by protocol."""
        connections = len(self.proxy_log.read_text().splitlines()) if self.proxy_log.exists() \
            else 0
        protocols = {}
        if self.access_log.exists():
            for line in self.access_log.read_text().splitlines():
                protocol = line.split()[0]
                protocols[protocol] = protocols.get(protocol, 0) + 1
        return connections, protocols

    def observe(self, run):
        """Runs `run` once and returns its client connections and protocols."""
        connections, protocols = self.counts()
        run()
        after_connections, after_protocols = self.counts()
        used = {p: n - protocols.get(p, 0) for p, n in after_protocols.items()
                if n > protocols.get(p, 0)}
        return after_connections - connections, used


def check_curl(command, env, want_lines, what):
    done = subprocess.run(command, env=env, capture_output=True, text=True, check=True)
    lines = done.stdout.splitlines()
    if not want_lines(lines):
        sys.exit(f"run_benchmarks: {what} did not run as planned:\n{done.stdout}")


def bench_case(build, work, chain, case):
    home = work / f"network_{case.key}"
    home.mkdir()
    env = clean_env(home, PLIVEX_BASE_URL=chain.base, PLIVEX_CA_BUNDLE=str(chain.ca),
                    PLIVEX_EMAIL=EMAIL, PLIVEX_PASSWORD=PASSWORD)
    script = work / f"network_{case.key}.txt"
    script.write_text("\n".join(["Calculate actual work days", *case.menu, "Logout and Exit"])
                      + "\n")
    plivex = [build / "plivex"]
    shown_file = work / f"network_{case.key}_plivex.txt"

    logged_before = len(read_log(chain.log))
    plivex_use = chain.observe(lambda: run_timed(build, plivex, 1, stdin=script, cwd=home,
                                                 env=env, stdout=shown_file))
    requests = read_log(chain.log, logged_before)
    windows = sum(r["path"].startswith("/actualshifts/past/") for r in requests)
    if "DAYS WORKED" not in shown_file.read_text() or windows != case.windows \
            or len(requests) != case.windows + 2:
        sys.exit(f"run_benchmarks: the {case.label} session did not run as planned:\n"
                 + shown_file.read_text())

    # A fresh connection with a full TLS handshake per request, one after
    # another. HTTP/1.1, because HTTP/2 has no "Connection: close"; a fresh
    # connection costs the same round trips in either.
    sequential = ["curl"] + curl_arguments(
        requests, chain.base, chain.ca, ["--http1.1", "--no-sessionid", "-H", "Connection: close"],
        "%{http_code} %{num_connects}\\n")
    # The practical bound: one connection, HTTP/2, PARALLEL requests in
    # flight. The sign-in goes alongside the first windows (the fake's token
    # never changes), which a real client cannot do: one round trip less.
    parallel = ["curl", "--parallel", "--parallel-max", str(PARALLEL)] + curl_arguments(
        requests, chain.base, chain.ca, [], "%{http_code} %{num_connects} %{http_version}\\n")

    def each_fresh(lines):
        return lines == ["200 1"] * len(requests)

    def one_h2_connection(lines):
        fields = [line.split() for line in lines]
        return (len(fields) == len(requests) and all(f[0] == "200" and f[2] == "2" for f in fields)
                and sum(int(f[1]) for f in fields) == 1)

    sequential_use = chain.observe(
        lambda: check_curl(sequential, env, each_fresh, "curl on fresh connections"))
    parallel_use = chain.observe(
        lambda: check_curl(parallel, env, one_h2_connection, "curl over one HTTP/2 connection"))

    sides = {"plivex": lambda: run_timed(build, plivex, 1, stdin=script, cwd=home, env=env),
             "sequential": lambda: run_timed(build, sequential, 1, cwd=home, env=env),
             "parallel": lambda: run_timed(build, parallel, 1, cwd=home, env=env)}
    timings = {name: {} for name in sides}
    order = list(sides)
    for _ in range(ROUNDS):
        for name in order:
            merge(timings[name], sides[name]())
        order = order[1:] + order[:1]
    return {"key": case.key, "label": case.label, "period": case.period,
            "requests": len(requests), "windows": windows, "timings": timings,
            "use": {"plivex": plivex_use, "sequential": sequential_use,
                    "parallel": parallel_use}}


def bench_network(build, work, today, range_start, windows):
    """Each case's wall times (ROUNDS rounds, sides taking turns to go first)
    and each side's connections and protocols."""
    with Chain(build, work, today) as chain:
        return {"rtt_ms": RTT_MS, "parallel": PARALLEL,
                "cases": [bench_case(build, work, chain, case)
                          for case in cases(today, range_start, windows)]}
