#!/usr/bin/env python3
"""A misbehaving HTTP server on 127.0.0.1 for the HTTP client tests.

Binds port 0, prints "PORT <n>" on stdout, and serves until stdin closes (the test ended or
died). Each path is one behaviour; see route(). With "--tls CERT KEY" it speaks HTTPS instead.
"""
import socketserver
import ssl
import sys
import threading
import time

OK_BODY = b"hello\x00pipplefox\xff"


def respond(sock, status, reason, body=b"", headers=()):
    head = [f"HTTP/1.1 {status} {reason}", f"Content-Length: {len(body)}", "Connection: close"]
    head.extend(headers)
    sock.sendall(("\r\n".join(head) + "\r\n\r\n").encode() + body)


def wait_for_close(sock, limit=120):
    # Holds the connection open without a word until the client hangs up.
    sock.settimeout(limit)
    try:
        while sock.recv(4096):
            pass
    except OSError:
        pass


def route(sock, path):
    if path == "/ok":
        respond(sock, 200, "OK", OK_BODY)
    elif path == "/notfound":
        respond(sock, 404, "Not Found", b"missing")
    elif path == "/error":
        respond(sock, 500, "Internal Server Error", b"broken")
    elif path == "/silent":
        wait_for_close(sock)
    elif path == "/trickle":
        sock.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n")
        for _ in range(1000):
            sock.sendall(b"x")
            time.sleep(0.25)
    elif path in ("/big", "/big-declared"):
        size = 1024 * 1024
        length = f"Content-Length: {size}\r\n" if path == "/big-declared" else ""
        sock.sendall(f"HTTP/1.1 200 OK\r\n{length}Connection: close\r\n\r\n".encode())
        for _ in range(size // 4096):
            sock.sendall(b"b" * 4096)
    elif path == "/truncated":
        sock.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n")
        sock.sendall(b"t" * 100)
    elif path == "/loop":
        respond(sock, 302, "Found", headers=["Location: /loop"])
    elif path.startswith("/hops/"):
        left = int(path[len("/hops/"):])
        if left == 0:
            respond(sock, 200, "OK", b"landed")
        else:
            respond(sock, 302, "Found", headers=[f"Location: /hops/{left - 1}"])
    elif path == "/to-file":
        respond(sock, 302, "Found", headers=["Location: file:///etc/passwd"])
    elif path == "/garbage":
        sock.sendall(b"\x00\x13\xfe\xffNOT HTTP AT ALL\r\n\r\n\x01\x02\x03")
    else:
        respond(sock, 400, "Bad Request", b"unknown test path")


TLS = None


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        try:
            sock = TLS.wrap_socket(self.request, server_side=True) if TLS else self.request
            self.serve(sock)
        except OSError:
            pass  # the client gave up on us (or on our certificate), which several tests want

    def serve(self, sock):
        data = b""
        while b"\r\n\r\n" not in data and len(data) < 65536:
            chunk = sock.recv(4096)
            if not chunk:
                return
            data += chunk
        parts = data.split(b"\r\n", 1)[0].split()
        route(sock, parts[1].decode() if len(parts) > 1 else "/")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True
    # Tests open many connections at once; past the backlog the kernel drops them and the client
    # only tries again a second later.
    request_queue_size = 64


def main():
    global TLS
    if len(sys.argv) == 4 and sys.argv[1] == "--tls":
        TLS = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        TLS.load_cert_chain(sys.argv[2], sys.argv[3])
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"PORT {server.server_address[1]}", flush=True)
    sys.stdin.read()  # returns when the test closes our stdin or dies


if __name__ == "__main__":
    main()
