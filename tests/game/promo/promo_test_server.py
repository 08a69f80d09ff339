#!/usr/bin/env python3
"""A promotion server on 127.0.0.1 for the catalogue tests, able to misbehave.

Usage: promo_test_server.py DIR [PORT]. Serves the files under DIR (port 0 picks one), prints
"PORT <n>" and runs until stdin closes. Every request path is appended to DIR/requests.log. A file
"<name>.behave" beside a served name changes its answer: error (500), silent (accepts and says
nothing), drip (one byte a second), endless (a body that never ends), huge (50 MB), loop (a
redirect to itself), to-file (a redirect to file:///etc/passwd).
"""
import socketserver
import sys
import threading
import time
from pathlib import Path

ROOT = Path(sys.argv[1]).resolve()
LOCK = threading.Lock()


def head(sock, status, reason, length=None, extra=()):
    lines = [f"HTTP/1.1 {status} {reason}", "Connection: close", *extra]
    if length is not None:
        lines.append(f"Content-Length: {length}")
    sock.sendall(("\r\n".join(lines) + "\r\n\r\n").encode())


def misbehave(sock, how):
    if how == "error":
        head(sock, 500, "Internal Server Error", 6)
        sock.sendall(b"broken")
    elif how == "silent":
        sock.settimeout(120)
        while sock.recv(4096):
            pass
    elif how == "drip":
        head(sock, 200, "OK", 100000)
        for _ in range(100000):
            sock.sendall(b"<")
            time.sleep(1)
    elif how in ("endless", "huge"):
        head(sock, 200, "OK", 50 * 1024 * 1024 if how == "huge" else None)
        chunk = b"\x89PNG" + b"x" * 65532
        for _ in range(800 if how == "huge" else 10 ** 9):
            sock.sendall(chunk)
    elif how == "loop":
        head(sock, 302, "Found", 0, ["Location: /loop"])
    elif how == "to-file":
        head(sock, 302, "Found", 0, ["Location: file:///etc/passwd"])


def serve(sock, path):
    with LOCK, open(ROOT / "requests.log", "a") as log:
        log.write(path + "\n")
    target = (ROOT / path.lstrip("/")).resolve()
    if ROOT not in target.parents:
        head(sock, 404, "Not Found", 0)
        return
    behave = target.with_name(target.name + ".behave")
    if behave.is_file():
        misbehave(sock, behave.read_text().strip())
    elif target.is_file():
        body = target.read_bytes()
        head(sock, 200, "OK", len(body))
        sock.sendall(body)
    else:
        head(sock, 404, "Not Found", 0)


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        try:
            data = b""
            while b"\r\n\r\n" not in data and len(data) < 65536:
                chunk = self.request.recv(4096)
                if not chunk:
                    return
                data += chunk
            parts = data.split(b"\r\n", 1)[0].split()
            serve(self.request, parts[1].decode("latin-1") if len(parts) > 1 else "/")
        except OSError:
            pass  # the client gave up, which most misbehaving cases want


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = Server(("127.0.0.1", port), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"PORT {server.server_address[1]}", flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
