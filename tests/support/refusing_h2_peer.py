# SPDX-License-Identifier: MIT
"""An HTTP/2 service over TLS on loopback that refuses streams: every
request whose path matches --refuse is answered with
RST_STREAM(REFUSED_STREAM), as a service does that is shedding load; any
other is answered itself (a sign-in with a token, a shift request with an
empty array). Logs one JSON line per connection set up ({"connection": n})
and one per request received, naming the connection it came on, so that a
test can count requests and connections.

usage: /usr/bin/python3 refusing_h2_peer.py --cert FILE --key FILE --log FILE
           [--refuse REGEX]

Prints "PORT <n>" once listening and runs until killed. Needs python3-h2.
"""
import argparse
import json
import re
import socket
import ssl
import sys
import threading

import h2.config
import h2.connection
import h2.errors
import h2.events
import h2.exceptions

TOKEN_ANSWER = json.dumps({"SessionToken": "refusing-peer-token"}).encode()


class Log:
    def __init__(self, path):
        self.lock = threading.Lock()
        self.file = open(path, "a", encoding="utf-8")
        self.connections = 0

    def next_connection(self):
        with self.lock:
            self.connections += 1
            return self.connections

    def write(self, entry):
        with self.lock:
            self.file.write(json.dumps(entry) + "\n")
            self.file.flush()


def answer(conn, stream_id, method):
    body = TOKEN_ANSWER if method == "POST" else b"[]"
    conn.send_headers(stream_id, [(":status", "200"), ("content-type", "application/json"),
                                  ("content-length", str(len(body)))])
    conn.send_data(stream_id, body, end_stream=True)


def serve(client, context, refuse, log):
    try:
        sock = context.wrap_socket(client, server_side=True)
    except (OSError, ssl.SSLError):
        client.close()
        return
    connection = log.next_connection()
    log.write({"connection": connection})
    conn = h2.connection.H2Connection(h2.config.H2Configuration(client_side=False))
    conn.initiate_connection()
    sock.sendall(conn.data_to_send())
    requests = {}
    try:
        while data := sock.recv(65536):
            for event in conn.receive_data(data):
                if isinstance(event, h2.events.RequestReceived):
                    headers = {name.decode(): value.decode() for name, value in event.headers}
                    path = headers.get(":path", "").split("?")[0]
                    refused = refuse is not None and refuse.search(path) is not None
                    log.write({"connection": connection, "method": headers.get(":method"),
                               "path": path, "refused": refused})
                    if refused:
                        conn.reset_stream(event.stream_id, h2.errors.ErrorCodes.REFUSED_STREAM)
                    else:
                        requests[event.stream_id] = headers.get(":method")
                elif isinstance(event, h2.events.DataReceived):
                    conn.acknowledge_received_data(event.flow_controlled_length, event.stream_id)
                elif isinstance(event, h2.events.StreamEnded) and event.stream_id in requests:
                    answer(conn, event.stream_id, requests.pop(event.stream_id))
                elif isinstance(event, h2.events.ConnectionTerminated):
                    return
            sock.sendall(conn.data_to_send())
    except (OSError, h2.exceptions.ProtocolError):
        pass
    finally:
        sock.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--refuse")
    args = parser.parse_args()
    refuse = re.compile(args.refuse) if args.refuse else None
    log = Log(args.log)

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    context.set_alpn_protocols(["h2"])
    listener = socket.create_server(("127.0.0.1", 0))
    print(f"PORT {listener.getsockname()[1]}", flush=True)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(client, context, refuse, log), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
