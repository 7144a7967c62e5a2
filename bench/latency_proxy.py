# SPDX-License-Identifier: MIT
"""A TCP proxy that makes loopback behave like a network with a round-trip
time: every byte is delivered half an RTT after it arrived, in each
direction, in order. Setting up a connection costs one RTT as well, as TCP's
handshake does: the client's first bytes reach the target no sooner than one
and a half RTTs after it connected. Bandwidth is not limited.

usage: /usr/bin/python3 bench/latency_proxy.py --target HOST:PORT
           [--rtt-ms 30] [--port 0] [--log FILE]

Prints "PORT <n>" once listening and runs until killed. --log appends one
line per accepted connection, so a benchmark can count a client's
connections.
"""
import argparse
import asyncio
import socket
import sys

# Read granularity: larger than any TLS record, so a record rarely splits.
CHUNK = 65536
EOF = object()
RESET = object()


def set_nodelay(writer):
    sock = writer.get_extra_info("socket")
    if sock is not None:
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)


async def forward(reader, writer, delay, not_before, loop):
    """Copies reader to writer, each chunk `delay` seconds after it arrived
    and never before `not_before` + `delay`; returns how the stream ended."""
    queue = asyncio.Queue()

    async def receive():
        end = EOF
        try:
            while data := await reader.read(CHUNK):
                queue.put_nowait((loop.time(), data))
        except ConnectionError:
            end = RESET
        queue.put_nowait((loop.time(), end))

    receiving = asyncio.create_task(receive())
    try:
        while True:
            arrived, data = await queue.get()
            wait = max(arrived, not_before) + delay - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            if data is EOF:
                if writer.can_write_eof():
                    writer.write_eof()
                return EOF
            if data is RESET:
                writer.transport.abort()
                return RESET
            writer.write(data)
            await writer.drain()
    except ConnectionError:
        receiving.cancel()
        return RESET


async def serve(client_reader, client_writer, target, rtt, log):
    loop = asyncio.get_running_loop()
    accepted = loop.time()
    if log:
        log.write(f"{accepted:.6f} {client_writer.get_extra_info('peername')}\n")
        log.flush()
    try:
        target_reader, target_writer = await asyncio.open_connection(*target)
    except OSError:
        client_writer.transport.abort()
        return
    set_nodelay(client_writer)
    set_nodelay(target_writer)
    half = rtt / 2
    # The client believes it is connected at once; on a network it would
    # have waited one RTT for the handshake before its first bytes left.
    upstream = asyncio.create_task(
        forward(client_reader, target_writer, half, accepted + rtt, loop))
    downstream = asyncio.create_task(
        forward(target_reader, client_writer, half, accepted, loop))
    done, _ = await asyncio.wait({upstream, downstream}, return_when=asyncio.FIRST_COMPLETED)
    if any(task.result() is RESET for task in done):
        client_writer.transport.abort()
        target_writer.transport.abort()
    await asyncio.gather(upstream, downstream, return_exceptions=True)
    client_writer.close()
    target_writer.close()


async def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--target", required=True, help="HOST:PORT to forward to")
    parser.add_argument("--rtt-ms", type=float, default=30.0)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--log")
    args = parser.parse_args()
    host, port = args.target.rsplit(":", 1)
    log = open(args.log, "a") if args.log else None
    server = await asyncio.start_server(
        lambda r, w: serve(r, w, (host, int(port)), args.rtt_ms / 1000, log),
        "127.0.0.1", args.port)
    print(f"PORT {server.sockets[0].getsockname()[1]}", flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        sys.exit(0)
