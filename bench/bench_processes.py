# SPDX-License-Identifier: MIT
"""Processes the benchmarks start and time: run_timed, the fake service, and
curl command lines that replay the requests the fake service logged."""
import json
import socket
import subprocess
import sys
import time

# Headers that a hop adds or that curl sets itself; a replay leaves them out.
HOP_HEADERS = ("host", "content-length", "connection", "via", "x-forwarded-proto",
               "x-forwarded-for", "forwarded")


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


def wait_for_port(process, out_file, what):
    """The port from the "PORT <n>" line that `process` writes to `out_file`."""
    for _ in range(200):
        for line in out_file.read_text().splitlines():
            if line.startswith("PORT "):
                return int(line.split()[1])
        if process.poll() is not None:
            break
        time.sleep(0.05)
    process.kill()
    sys.exit(f"run_benchmarks: {what} did not start")


def wait_for_listener(process, port, what):
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return
        except OSError:
            if process.poll() is not None:
                break
            time.sleep(0.05)
    process.kill()
    sys.exit(f"run_benchmarks: {what} did not start")


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def start_fake(build, work, today, log, extra=()):
    out_file = work / f"{log.stem}.fake.out"
    with open(out_file, "w") as out:
        fake = subprocess.Popen([build / "tools" / "fake_plivex", "--today", today, "--cert-out",
                                 work / "ca.pem", "--log", log, *extra], stdout=out,
                                stderr=subprocess.DEVNULL)
    return fake, wait_for_port(fake, out_file, "the fake service")


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def curl_arguments(requests, base, ca, options, write_out):
    """One curl transfer per logged request, joined by --next; `options` go
    into every transfer."""
    args = []
    for index, request in enumerate(requests):
        if index:
            args.append("--next")
        args += ["-sS", "-o", "/dev/null", "-w", write_out, "--cacert", str(ca), "-A", "",
                 *options]
        for name, value in request["headers"].items():
            if name.lower() not in HOP_HEADERS:
                args += ["-H", f"{name}: {value}"]
        if request["method"] == "POST":
            args += ["-H", "Expect:", "--data-binary", request["body"]]
        query = "?" + request["query"] if request["query"] else ""
        args.append(base + request["path"] + query)
    return args


def read_log(log, skip=0):
    """The requests the fake service logged, from the `skip`th on."""
    if not log.exists():
        return []
    return [json.loads(line) for line in log.read_text().splitlines()[skip:]]
