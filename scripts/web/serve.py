#!/usr/bin/env python3
"""Serves a folder (the web build: build/web/site) over HTTP for a browser to play the game.

    scripts/web/serve.py [--lan] [--port N] [FOLDER]

On 127.0.0.1 by default; --lan listens on every interface and prints the machine's local
network address, for a phone on the same network. Port 0 (the default is 8080) takes a free
one. The first line printed is the page's address ("serving http://HOST:PORT/"), which the
browser test reads. The page and the service worker are never cached by the browser, so a
new build shows on the next load; the build's other files are cached by the service worker
under their build version. Python's standard library only."""
import argparse
import functools
import http.server
import os
import socket
import sys

sys.dont_write_bytecode = True

# Files whose name never changes between builds but whose content does: always asked anew.
UNCACHED = {"", "index.html", "sw.js", "manifest.webmanifest", "version.json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".json": "application/json",
        ".png": "image/png",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        name = self.path.split("?", 1)[0].rsplit("/", 1)[-1]
        if name in UNCACHED:
            self.send_header("Cache-Control", "no-cache, no-store, must-revalidate")
        else:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("PP_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def lan_address():
    """The address other machines on the local network reach this one at (no packet is sent:
    connecting a UDP socket only picks the route)."""
    for probe in ("192.168.0.1", "10.0.0.1", "172.16.0.1"):
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
                s.connect((probe, 9))
                address = s.getsockname()[0]
                if not address.startswith("127."):
                    return address
        except OSError:
            continue
    return None


def main():
    parser = argparse.ArgumentParser(description="Serves the web build of Pocket Pilots.")
    parser.add_argument("folder", nargs="?", default=os.path.join("build", "web", "site"))
    parser.add_argument("--port", type=int, default=8080, help="port to listen on (0: a free one)")
    parser.add_argument("--lan", action="store_true", help="listen on the local network, not only this machine")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        print("serve.py: %s has no index.html (build it first: scripts/web/build.sh)" % args.folder, file=sys.stderr)
        return 2
    if not 0 <= args.port <= 65535:
        print("serve.py: --port takes 0 to 65535, not %d" % args.port, file=sys.stderr)
        return 2
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((host, args.port), handler)
    except OSError as e:
        print("serve.py: cannot listen on %s:%d: %s" % (host, args.port, e.strerror), file=sys.stderr)
        return 1
    port = server.server_address[1]
    print("serving http://127.0.0.1:%d/" % port, flush=True)
    if args.lan:
        address = lan_address()
        if address:
            print("on the local network: http://%s:%d/ (open it on a phone on the same network)" % (address, port),
                  flush=True)
        else:
            print("serve.py: no local network address found; listening on every interface", flush=True)
    print("Ctrl+C stops the server.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
