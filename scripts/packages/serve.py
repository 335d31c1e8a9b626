#!/usr/bin/env python3
"""Serves a folder of content packages over HTTP on 127.0.0.1, and can be told to misbehave.

    scripts/packages/serve.py build/release/packages --port 8765   # the shipped packages, for play
    scripts/packages/serve.py DIR --port 0                          # any free port; prints it first

The first line on stdout is the port it listens on. The tests start it on a free port and stop it
by its process id. Faults apply to package downloads (not to the control addresses):

    none      serve the file
    404       answer 404 Not Found
    cut       promise the whole file, send half of it and drop the connection
    truncate  a complete answer that holds only the first half of the file
    garbage   a complete answer of random bytes as long as the file
    slow      the whole file, 256 bytes every 20 ms

Control addresses: GET /_fault/NAME sets the fault; GET /_count answers how many package
downloads were asked for so far. Standard library only; it never binds anything but 127.0.0.1.
"""

import argparse
import http.server
import os
import sys
import threading
import time
from pathlib import Path

FAULTS = {"none", "404", "cut", "truncate", "garbage", "slow"}


class State:
    def __init__(self, folder, fault):
        self.folder = Path(folder).resolve()
        self.fault = fault
        self.count = 0
        self.lock = threading.Lock()


def make_handler(state):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass

        def answer(self, code, body, content_type="text/plain"):
            self.send_response(code)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            try:
                self.serve()
            except (BrokenPipeError, ConnectionResetError):
                pass  # the client gave up (a cancelled download): nothing to tell

        def serve(self):
            if self.path.startswith("/_fault/"):
                fault = self.path[len("/_fault/"):]
                if fault not in FAULTS:
                    return self.answer(400, b"unknown fault\n")
                with state.lock:
                    state.fault = fault
                return self.answer(200, b"ok\n")
            if self.path == "/_count":
                with state.lock:
                    return self.answer(200, str(state.count).encode())
            with state.lock:
                state.count += 1
                fault = state.fault
            # Only plain names of files directly in the folder are served.
            name = self.path.lstrip("/")
            if "/" in name or name.startswith(".") or not (state.folder / name).is_file():
                return self.answer(404, b"not found\n")
            if fault == "404":
                return self.answer(404, b"not found\n")
            body = (state.folder / name).read_bytes()
            if fault == "truncate":
                return self.answer(200, body[: len(body) // 2], "application/octet-stream")
            if fault == "garbage":
                return self.answer(200, os.urandom(len(body)), "application/octet-stream")
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if fault == "cut":
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            if fault == "slow":
                for i in range(0, len(body), 256):
                    self.wfile.write(body[i:i + 256])
                    self.wfile.flush()
                    time.sleep(0.02)
                return
            self.wfile.write(body)

    return Handler


def watch_parent():
    """A test that crashes cannot stop its server: the server notices it was orphaned instead."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.2)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--fault", default="none", choices=sorted(FAULTS))
    parser.add_argument("--exit-with-parent", action="store_true",
                        help="stop when the process that started it ends (the tests use it)")
    args = parser.parse_args()
    state = State(args.folder, args.fault)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), make_handler(state))
    server.daemon_threads = True
    if args.exit_with_parent:
        watch_parent()
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
