# SPDX-License-Identifier: MIT
"""The "A session on a real network" table of docs/benchmarks.md, its
targets and its paragraph under "What is measured"."""
from bench_report import load_line, markdown_table, median, verdict

# The pooled transport's targets: the ten-year report this many times faster
# than fresh connections one after another, within this factor of the
# parallel bound; a "Last 365 days" report within this many round trips.
TARGET_VS_SEQUENTIAL = 8
TARGET_VS_BOUND = 1.5
TARGET_ROUND_TRIPS = 8

SIDES = ("plivex", "sequential", "parallel")


def paired(case, numerator, denominator):
    """The median of the per-round ratios of two sides' wall times."""
    ours, theirs = (case["timings"][side]["wall_ms"] for side in (numerator, denominator))
    return median([a / b for a, b in zip(ours, theirs)])


def use_text(use):
    connections, protocols = use
    several = len(protocols) > 1
    names = ", ".join(f"{p} x{n}" if several else p for p, n in sorted(protocols.items()))
    return f"{connections} ({names})"


def case_rows(case, rtt_ms):
    key = case["key"]
    wall = {side: median(case["timings"][side]["wall_ms"]) for side in SIDES}
    rounds = len(case["timings"]["plivex"]["wall_ms"])
    trips = wall["plivex"] / rtt_ms
    vs_sequential = paired(case, "sequential", "plivex")
    vs_bound = paired(case, "plivex", "parallel")
    ten_years = key == "ten_years"
    last_365 = key == "last_365"
    label = case["label"]
    return [
        [f"{label}: wall ({case['requests']} requests), median of {rounds} rounds"]
        + [f"{wall[side] / 1000:.2f} s = {wall[side] / rtt_ms:.1f} RTT" for side in SIDES]
        + ["", ""],
        [f"{label}: client connections (protocol)"]
        + [use_text(case["use"][side]) for side in SIDES] + ["", ""],
        [f"{label}: plivex vs sequential", f"{vs_sequential:.2f}x faster", "", "",
         f">= {TARGET_VS_SEQUENTIAL}x" if ten_years else "",
         verdict(vs_sequential >= TARGET_VS_SEQUENTIAL) if ten_years else ""],
        [f"{label}: plivex vs parallel bound", f"{vs_bound:.2f}x the bound", "", "",
         f"<= {TARGET_VS_BOUND}x" if ten_years else "",
         verdict(vs_bound <= TARGET_VS_BOUND) if ten_years else ""],
        [f"{label}: plivex round trips (wall / RTT)", f"{trips:.1f}", "", "",
         f"<= {TARGET_ROUND_TRIPS}" if last_365 else "",
         verdict(trips <= TARGET_ROUND_TRIPS) if last_365 else ""],
    ]


def network_section(network, load):
    """Returns (section, table as printed)."""
    rtt_ms = network["rtt_ms"]
    rows = [row for case in network["cases"] for row in case_rows(case, rtt_ms)]
    table = markdown_table(
        ["measure", "plivex", "curl, fresh connection per request",
         f"curl, one HTTP/2 connection, {network['parallel']} in flight", "target", "result"],
        rows)
    periods = "\n".join(f"- {case['label']}: {case['period']}, {case['windows']} past-shift "
                         "windows and the period request" for case in network["cases"])
    section = f"""## A session on a real network

Round-trip time {rtt_ms} ms; client -> latency proxy -> nghttpx (TLS, h2 or
http/1.1 by ALPN) -> fake service. Sign in, report, leave, over:

{periods}

{table}

{load_line(load)}
"""
    return section, table


def network_measured(today, rtt_ms, parallel):
    return f"""- **A session on a real network**: the same kind of session, sign in,
  report, leave, where each round trip costs what it costs between a user
  and the service. `bench/latency_proxy.py` (run by `/usr/bin/python3`)
  delivers every byte half an RTT ({rtt_ms} ms) after it arrived, in each
  direction and in order, and makes a new connection wait one RTT before its
  first bytes go on, as TCP's handshake does. Behind it `nghttpx` (Debian's
  nghttp2-proxy, started by the benchmark as an ordinary process on a free
  port) ends TLS with the fake service's throwaway certificate and key
  (`fake_plivex --key-out`), offers h2 and http/1.1 by ALPN, and passes the
  requests to the fake service (`--today {today}`) over kept-alive TLS
  connections. Two periods: a ten-year custom range (62 past-shift windows
  and the period request) and "Last 365 days" (7 windows and the period
  request); with the sign-in, 64 and 9 requests. References, replaying
  exactly plivex's requests from the fake service's log: one `curl` process
  with a fresh connection and a full TLS handshake per request, one after
  another (`--next`, `--http1.1` so that `Connection: close` holds,
  `--no-sessionid`; checked with `num_connects`), the design of one fresh
  connection per request; and one `curl --parallel --parallel-max
  {parallel}` over a single HTTP/2 connection (checked with `num_connects` and
  `http_version`), the practical bound. The bound sends the sign-in
  alongside the first windows, which a client that needs the token first
  cannot, so it is one round trip better than any real client. The three
  sides take turns to go first in each round; ratios are medians of the
  per-round ratios; round trips are the median wall time over the RTT.
  Client connections are counted at the latency proxy, protocols in
  nghttpx's access log.
"""
