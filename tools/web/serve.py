#!/usr/bin/env python3
"""Serves the browser build. By default on the loopback address only (what the tests use):

    python3 tools/web/serve.py build-web            # http://127.0.0.1:8080/
    python3 tools/web/serve.py build-web --port 0   # a free port, printed on the first line

To play on a phone on the same network, `--lan` serves on every address over HTTPS with a
self-signed certificate made once with openssl into the build folder: a phone's browser gives
tilt, fullscreen and the offline copy only to a secure page. The phone asks to trust the
certificate the first time."""
import argparse
import functools
import http.server
import socket
import ssl
import subprocess
import sys
from pathlib import Path


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # The service worker keeps the offline copy; the server always hands out the latest build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def lan_address():
    """The address other machines of the network reach this one by (no packet is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("10.255.255.255", 1))
            return probe.getsockname()[0]
        except OSError:
            return "127.0.0.1"


def certificate(folder: Path):
    key, cert = folder / "lan-key.pem", folder / "lan-cert.pem"
    if not cert.exists():
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "365",
                        "-subj", "/CN=stuntgame", "-keyout", str(key), "-out", str(cert)],
                       check=True, capture_output=True)
    return key, cert


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="every address, over HTTPS")
    args = parser.parse_args()
    folder = Path(args.folder).resolve()
    if not (folder / "index.html").exists():
        sys.exit(f"{folder} has no index.html: run `make web` first")
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((host, args.port), functools.partial(Handler, directory=str(folder)))
    scheme = "http"
    if args.lan:
        key, cert = certificate(folder)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
        host = lan_address()
    print(f"{scheme}://{host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
