#!/usr/bin/env python3
"""Serves the web build on one address: the page, its script, the wasm (as
application/wasm, which browsers need to compile it while it downloads) and
the data file. Only files inside the build folder are ever served."""

import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
    }

    def do_GET(self):
        if not self.redirected():
            super().do_GET()

    def do_HEAD(self):
        if not self.redirected():
            super().do_HEAD()

    def redirected(self):
        if self.path in ("/", "/index.html") or self.path.startswith("/?"):
            # The game's page keeps the query: it carries the page's flags.
            query = self.path[self.path.find("?"):] if "?" in self.path else ""
            self.send_response(302)
            self.send_header("Location", "/kovalane.html" + query)
            self.end_headers()
            return True
        return False

    def end_headers(self):
        # Always the build just made: a stale wasm beside a new script fails.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, help="the build folder (build-web)")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.root)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    server.verbose = not args.quiet
    print(f"Kovalane: http://{args.host}:{server.server_address[1]}/ (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
