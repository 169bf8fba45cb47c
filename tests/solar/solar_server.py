#!/usr/bin/env python3
"""A local HTTP or HTTPS server for the solar table's tests.

Serves the files under --root; the first part of a path may choose a
behaviour instead:
  /status/CODE/...              answers with that status and a short page
  /stall/...                    reads the request and never answers
  /huge/...                     a body without end (chunked), until the client goes
  /huge-length/...              a body announced as 64 MiB
  /long-header/...              a header line of 4 MiB
  /redirect/SCHEME/PORT/REST    302 to SCHEME://127.0.0.1:PORT/REST
  /location/BYTES/REST          302 to BYTES (percent-encoded in the path) + "/" + REST,
                                sent as they are: control characters, any scheme
  /long-location/N/...          302 to http://127.0.0.1:1/ and N more letters
Listens on 127.0.0.1 on a free port, prints "ready PORT" once it does,
and runs until it is killed.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."

    def log_message(self, format, *args):
        pass

    def reply(self, status, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def reply_location(self, location):
        self.send_response_only(302)
        # Written as bytes: send_header would encode the value itself.
        self._headers_buffer.append(b"Location: " + location + b"\r\n")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        parts = self.path.split("?")[0].lstrip("/").split("/")
        try:
            if parts[0] == "status":
                self.reply(int(parts[1]), b"<html>no such page</html>\n")
            elif parts[0] == "stall":
                threading.Event().wait()
            elif parts[0] == "huge":
                self.send_response(200)
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                chunk = b"[" + b" " * 65535
                for _ in range(1024):  # 64 MiB at most
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
            elif parts[0] == "huge-length":
                size = 64 << 20
                self.send_response(200)
                self.send_header("Content-Length", str(size))
                self.end_headers()
                chunk = b" " * 65536
                for _ in range(size // len(chunk)):
                    self.wfile.write(chunk)
            elif parts[0] == "long-header":
                self.reply(200, b"[]", [("X-Padding", "a" * (4 << 20))])
            elif parts[0] == "location":
                rest = "/".join(parts[2:]).encode()
                self.reply_location(urllib.parse.unquote_to_bytes(parts[1]) + b"/" + rest)
            elif parts[0] == "long-location":
                self.reply_location(b"http://127.0.0.1:1/" + b"a" * int(parts[1]))
            elif parts[0] == "redirect":
                target = "%s://127.0.0.1:%s/%s" % (parts[1], parts[2], "/".join(parts[3:]))
                self.reply(302, b"", [("Location", target)])
            else:
                self.serve_file(parts)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            self.close_connection = True

    def serve_file(self, parts):
        if ".." in parts:
            self.reply(403, b"")
            return
        path = os.path.join(self.root, *parts)
        if not os.path.isfile(path):
            self.reply(404, b"<html>not found</html>\n")
            return
        with open(path, "rb") as file:
            body = file.read()
        self.reply(200, body, [("Content-Type", "application/json")])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--certificate")
    parser.add_argument("--key")
    options = parser.parse_args()
    Handler.root = options.root
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if options.certificate:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.certificate, options.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("ready %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
