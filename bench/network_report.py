# SPDX-License-Identifier: MIT
"""The "A session on a real network" tables of docs/benchmarks.md, their
targets and their paragraph under "What is measured"."""
from bench_report import load_line, markdown_table, median, verdict

# Round trips within which a report must come over HTTP/2: TCP, TLS,
# sign-in and every shift request at once make four.
TARGET_ROUND_TRIPS = {"ten_years": 6, "last_365": 5}
# Peak memory against a hostile service, in budgets.
TARGET_PEAK_BUDGETS = 1.3


def paired(case, numerator, denominator):
    """The median of the per-round ratios of two sides' wall times."""
    ours, theirs = (case["timings"][side]["wall_ms"] for side in (numerator, denominator))
    return median([a / b for a, b in zip(ours, theirs)])


def use_text(use):
    connections, protocols = use
    several = len(protocols) > 1
    names = ", ".join(f"{p} x{n}" if several else p for p, n in sorted(protocols.items()))
    return f"{connections} ({names})"


def wall_text(case, side, rtt_ms):
    if side not in case["timings"]:
        return ""
    wall = median(case["timings"][side]["wall_ms"])
    return f"{wall / 1000:.2f} s = {wall / rtt_ms:.1f} RTT"


def case_row(chain, case):
    rtt_ms = chain["rtt_ms"]
    trips = median(case["timings"]["plivex"]["wall_ms"]) / rtt_ms
    target = TARGET_ROUND_TRIPS[case["key"]] if chain["protocol"] == "h2" else None
    return [f"{case['label']} ({case['requests']} requests)", chain["protocol"], f"{rtt_ms} ms",
            wall_text(case, "plivex", rtt_ms), wall_text(case, "sequential", rtt_ms),
            wall_text(case, "parallel", rtt_ms),
            f"{paired(case, 'plivex', 'parallel'):.2f}x",
            " / ".join(use_text(case["use"][side])
                       for side in ("plivex", "sequential", "parallel") if side in case["use"]),
            f"<= {target} RTT" if target else "", verdict(trips <= target) if target else ""]


def hostile_row(network, hostile):
    mib = 1024 * 1024
    peak = max(hostile["maxrss_kb"]) * 1024
    budget = network["budget_bytes"]
    wall = median(hostile["wall_ms"]) / 1000
    answers = hostile["answers_mib"]
    traffic = (f"{hostile['front_mib']:,.0f} MiB of {answers:,.0f} MiB" if answers is not None
               else f"{hostile['front_mib']:,.0f} MiB of endless answers")
    return [f"ten years, {hostile['label']}", hostile["protocol"], f"{peak / mib:.0f} MiB",
            f"{peak / budget:.2f}x",
            f"{hostile['windows_sent']:.0f} for {hostile['windows']} windows", traffic,
            f"{wall:.1f} s, {hostile['failed']} of {hostile['requests']} failed",
            f"<= {TARGET_PEAK_BUDGETS}x", verdict(peak <= TARGET_PEAK_BUDGETS * budget)]


def network_section(network, load):
    """Returns (section, tables as printed)."""
    rows = [case_row(chain, case) for chain in network["chains"] for case in chain["cases"]]
    bound = network["bound_parallel"]
    table = markdown_table(
        ["report", "protocol", "RTT", "plivex", "curl, fresh connection per request",
         f"curl, all at once (h2: up to {bound['h2']}; http/1.1: {bound['http/1.1']} "
         "connections)", "plivex / bound", "client connections (plivex / fresh / bound)",
         "target", "result"],
        rows)
    hostile = markdown_table(
        [f"hostile service, PLIVEX_MAX_PARALLEL={network['hostile_parallel']}", "protocol",
         "plivex peak memory (VmHWM)",
         f"peak / {network['budget_bytes'] // (1024 * 1024)} MiB budget",
         "window requests sent", "window answers sent by the front, of their size",
         "wall, requests failed (last run)", "target", "result"],
        [hostile_row(network, entry) for entry in network["hostile"]])
    periods = "\n".join(f"- {case['label']}: {case['period']}, {case['windows']} past-shift "
                         "windows and the period request"
                         for case in network["chains"][0]["cases"])
    section = f"""## A session on a real network

Client -> latency proxy -> nghttpx (TLS; h2 and http/1.1, or http/1.1 only,
by ALPN) -> fake service. Sign in, report, leave, over:

{periods}

{table}

Memory against a hostile service (nghttpx on loopback, no latency proxy):

{hostile}

{load_line(load)}
"""
    return section, table + "\n\n" + hostile


def network_measured(today, network):
    bound = network["bound_parallel"]
    mib = 1024 * 1024
    rtts = " or ".join(str(rtt) for rtt in sorted({chain["rtt_ms"] for chain in network["chains"]}))
    return f"""- **A session on a real network**: the same kind of session, sign in,
  report, leave, where each round trip costs what it costs between a user
  and the service. `bench/latency_proxy.py` (run by `/usr/bin/python3`)
  delivers every byte half an RTT after it arrived, in each direction and in
  order, and makes a new connection wait one RTT before its first bytes go
  on, as TCP's handshake does; the RTT is {rtts} ms. Behind it `nghttpx` (Debian's
  nghttp2-proxy, started by the benchmark as an ordinary process on a free
  port) ends TLS with the fake service's throwaway certificate and key
  (`fake_plivex --key-out`), offers h2 and http/1.1 by ALPN (or http/1.1
  only, `--npn-list`), and passes the requests to the fake service
  (`--today {today}`) over kept-alive TLS connections. Two periods: a
  ten-year custom range (62 past-shift windows and the period request) and
  "Last 365 days" (7 windows and the period request); with the sign-in, 64
  and 9 requests. References, replaying exactly plivex's requests from the
  fake service's log: one `curl` process with a fresh connection and a full
  TLS handshake per request, one after another (`--next`, `--http1.1` so
  that `Connection: close` holds, `--no-sessionid`; checked with
  `num_connects`; measured behind the h2 front only, as it speaks http/1.1
  either way), the design of one fresh connection per request; and one
  `curl --parallel`, the practical bound: every request at once over one
  HTTP/2 connection (`--parallel-max {bound["h2"]}`), or six connections over
  HTTP/1.1 (`--parallel-max {bound["http/1.1"]} --http1.1`), checked with
  `num_connects` and `http_version`. The bound sends the sign-in alongside
  the windows, which a client that needs the token first cannot, so it is
  one round trip better than any real client. The sides take turns to go
  first in each of the rounds; ratios are medians of the per-round ratios;
  round trips are the median wall time over the RTT. Client connections are
  counted at the latency proxy, protocols in nghttpx's access log. The
  floor over HTTP/2 is four round trips: TCP, TLS, the sign-in, and every
  shift request at once.
- **Memory against a hostile service**: the ten-year session against a fake
  service whose every past-shift window answers a JSON array of a thousand
  records padded with blanks to its size, behind nghttpx on loopback, with
  `PLIVEX_MAX_PARALLEL={network["hostile_parallel"]}`: endless answers (a terabyte each, sent as it
  is made, so that each is cut at the 64 MiB cap for one answer and fails);
  windows of 10 to 20 MiB; every window 40 MiB over HTTP/1.1; each with its
  length announced (Content-Length) or not (sent in chunks). The figure is
  the highest peak memory of the {network["hostile_runs"]} runs: the process's own VmHWM, as
  `wait4` gives it (`ru_maxrss`), against the {network["budget_bytes"] // (1024 * 1024)} MiB budget for answers
  held at once; the target is {TARGET_PEAK_BUDGETS} times the budget. Beside it, the
  past-shift requests that reached the fake service and the bytes of their
  answers that nghttpx sent (`$body_bytes_sent` in its access log), against
  the answers' size, per run: over HTTP/1.1 a request held up for room is
  paused, and sent again only when an answer before it outgrew the room
  left, at most once.
"""
