#!/usr/bin/env python3
"""Servers for the download tests, on 127.0.0.1 only.

serve.py FOLDER makes a private certificate authority and a server certificate for 127.0.0.1 in
FOLDER with openssl (ca.pem, the one to trust), serves the files of FOLDER/files, and prints one
line of ports:

    http P https P wrong-name P silent P closed P

http and https answer the paths below; wrong-name is HTTPS with a certificate made for another
address (127.0.0.2); silent accepts connections and never sends a byte; closed is bound and not
listening, so a connection to it is refused. The servers end when standard input closes (the
test is gone), after ten minutes at most.

  /etag/NAME        the file with the ETag written in NAME.etag; 304 when If-None-Match names it
  /modified/NAME    the file with its time as Last-Modified; 304 when If-Modified-Since is not older
  /plain/NAME       the file, no validators
  /status/CODE      an answer of that status
  /redirect?to=URL  302 to URL
  /hops/N/NAME      N redirects (relative), then /plain/NAME
  /loop/a, /loop/b  redirect to each other
  /bytes/N?announce=1|0  N bytes, with a Content-Length or ended by closing the connection
  /stall?sent=N     announces 1000 bytes, sends N, then nothing
  /silent           reads the request and sends nothing
  /short            announces 1000 bytes, sends 100, closes
  http://…          a request through a proxy: answered "proxied URL"
"""

import email.utils
import os
import select
import socket
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LIFETIME_SECONDS = 600
HOLD_SECONDS = 60  # a stalled or silent answer waits at most this long for the client to leave


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_certificates(folder):
    """A private authority and, signed by it, a certificate for 127.0.0.1 and one for 127.0.0.2."""
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    ca_key, ca = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    run("openssl", "req", "-x509", *ec, "-keyout", ca_key, "-out", ca, "-days", "2",
        "-subj", "/CN=Sortilex test authority",
        "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    made = {}
    for name, address, serial in (("server", "127.0.0.1", "1"), ("wrong-name", "127.0.0.2", "2")):
        key, csr, pem = (os.path.join(folder, name + suffix) for suffix in (".key", ".csr", ".pem"))
        extensions = os.path.join(folder, name + ".ext")
        with open(extensions, "w") as out:
            out.write("subjectAltName=IP:%s\nbasicConstraints=CA:FALSE\n"
                      "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n" % address)
        run("openssl", "req", *ec, "-keyout", key, "-out", csr, "-subj", "/CN=" + address)
        run("openssl", "x509", "-req", "-in", csr, "-CA", ca, "-CAkey", ca_key, "-set_serial", serial,
            "-days", "2", "-extfile", extensions, "-out", pem)
        made[name] = (pem, key)
    return made


def hold(connection):
    """Waits until the client closes the connection, or HOLD_SECONDS."""
    try:
        select.select([connection], [], [], HOLD_SECONDS)
    except (OSError, ValueError):
        pass


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = HOLD_SECONDS

    def log_message(self, *args):
        pass

    def setup(self):
        # Headers and body go out in separate writes: without this, the client's delayed
        # acknowledgement holds every answer on a kept connection for tens of milliseconds.
        self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        super().setup()
        if isinstance(self.connection, ssl.SSLSocket):
            self.connection.do_handshake()

    def send_body(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def file(self, name):
        path = os.path.join(self.server.files, os.path.basename(name))
        try:
            with open(path, "rb") as data:
                return path, data.read()
        except OSError:
            self.send_body(404, b"no such file\n")
            return None, None

    def do_GET(self):
        if self.path.startswith("http://"):
            return self.send_body(200, b"proxied " + self.path.encode())
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        parts = url.path.strip("/").split("/")
        route = getattr(self, "route_" + parts[0].replace("-", "_"), None)
        if route is None:
            return self.send_body(404, b"no such route\n")
        route(parts[1:], query)

    def route_etag(self, parts, query):
        path, data = self.file(parts[0])
        if path is None:
            return
        with open(path + ".etag") as tag:
            etag = tag.read().strip()
        asked = [tag.strip() for tag in self.headers.get("If-None-Match", "").split(",")]
        if etag in asked:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Content-Length", "0")
            return self.end_headers()
        self.send_body(200, data, [("ETag", etag)])

    def route_modified(self, parts, query):
        path, data = self.file(parts[0])
        if path is None:
            return
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since is not None:
            asked = email.utils.parsedate_to_datetime(since).timestamp()
            if modified <= asked:
                self.send_response(304)
                self.send_header("Content-Length", "0")
                return self.end_headers()
        self.send_body(200, data, [("Last-Modified", email.utils.formatdate(modified, usegmt=True))])

    def route_plain(self, parts, query):
        path, data = self.file(parts[0])
        if path is not None:
            self.send_body(200, data)

    def route_status(self, parts, query):
        self.send_body(int(parts[0]), b"status page\n")

    def route_redirect(self, parts, query):
        self.send_body(302, b"", [("Location", query["to"][0])])

    def route_hops(self, parts, query):
        left, name = int(parts[0]), parts[1]
        target = "/hops/%d/%s" % (left - 1, name) if left > 0 else None
        if target is None:
            return self.route_plain([name], query)
        self.send_body(301, b"moved\n", [("Location", target)])

    def route_loop(self, parts, query):
        self.send_body(302, b"", [("Location", "/loop/" + ("b" if parts[0] == "a" else "a"))])

    def route_bytes(self, parts, query):
        count = int(parts[0])
        announce = query.get("announce", ["1"])[0] == "1"
        self.send_response(200)
        if announce:
            self.send_header("Content-Length", str(count))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        block = bytes(range(256)) * 16
        sent = 0
        try:
            while sent < count:
                piece = block[: min(len(block), count - sent)]
                self.wfile.write(piece)
                self.wfile.flush()
                sent += len(piece)
        except OSError:
            self.close_connection = True

    def route_stall(self, parts, query):
        sent = int(query.get("sent", ["10"])[0])
        self.send_response(200)
        self.send_header("Content-Length", "1000")
        self.end_headers()
        self.wfile.write(b"x" * sent)
        self.wfile.flush()
        hold(self.connection)
        self.close_connection = True

    def route_silent(self, parts, query):
        hold(self.connection)
        self.close_connection = True

    def route_short(self, parts, query):
        self.send_response(200)
        self.send_header("Content-Length", "1000")
        self.end_headers()
        self.wfile.write(b"y" * 100)
        self.wfile.flush()
        self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, files, context=None):
        self.files = files
        self.context = context
        super().__init__(("127.0.0.1", 0), Handler)

    def get_request(self):
        connection, address = super().get_request()
        if self.context is not None:
            # The handshake happens in the request's own thread (Handler.setup), so that a client
            # that never finishes one holds up no other.
            connection = self.context.wrap_socket(connection, server_side=True, do_handshake_on_connect=False)
        return connection, address

    def handle_error(self, request, client_address):
        pass  # a client that leaves early or refuses the certificate is what the tests do


def tls(certificate):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(*certificate)
    return context


def silent_listener():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)

    def accept():
        held = []
        while True:
            connection, _ = listener.accept()
            held.append(connection)  # kept open, never written to

    threading.Thread(target=accept, daemon=True).start()
    return listener


def main():
    folder = sys.argv[1]
    files = os.path.join(folder, "files")
    os.makedirs(files, exist_ok=True)
    certificates = make_certificates(folder)

    servers = {"http": Server(files), "https": Server(files, tls(certificates["server"])),
               "wrong-name": Server(files, tls(certificates["wrong-name"]))}
    for server in servers.values():
        threading.Thread(target=server.serve_forever, daemon=True).start()
    silent = silent_listener()
    closed = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    closed.bind(("127.0.0.1", 0))

    ports = ["%s %d" % (name, server.server_address[1]) for name, server in servers.items()]
    ports += ["silent %d" % silent.getsockname()[1], "closed %d" % closed.getsockname()[1]]
    print(" ".join(ports), flush=True)

    # Ends when the test closes our standard input, or after LIFETIME_SECONDS.
    threading.Thread(target=lambda: (time.sleep(LIFETIME_SECONDS), os._exit(0)), daemon=True).start()
    sys.stdin.buffer.read()
    os._exit(0)


if __name__ == "__main__":
    main()
