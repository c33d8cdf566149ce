#!/bin/bash
# Plays the browser build in headless Chromium as a phone (tests/web/browser_test.mjs): serves
# OUT (build-web) on the loopback address, installs the test's npm packages into OUT/node once,
# and writes the phone's screenshots into docs/images and the measured figures into
# OUT/web-figures.json. The reference replays are played by both builds, the desktop one from
# NATIVE_BUILD (build).
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=$(realpath -m "${1:-build-web}")
[ -f "$OUT/index.html" ] || { echo "no browser build in $OUT: run make web first" >&2; exit 1; }

NODE_DIR=$OUT/node
if ! cmp -s tests/web/package.json "$NODE_DIR/package.json" || [ ! -d "$NODE_DIR/node_modules" ]; then
  mkdir -p "$NODE_DIR"
  cp tests/web/package.json "$NODE_DIR/"
  (cd "$NODE_DIR" && npm install --no-audit --no-fund --no-package-lock --silent)
fi

url_file=$(mktemp)
python3 tools/web/serve.py "$OUT" --port 0 >"$url_file" &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$url_file"' EXIT
for _ in $(seq 50); do [ -s "$url_file" ] && break; sleep 0.1; done
[ -s "$url_file" ] || { echo "the test server did not start" >&2; exit 1; }

cp tests/web/browser_test.mjs "$NODE_DIR/"
STUNTGAME_WEB_URL=$(head -1 "$url_file") STUNTGAME_WEB_IMAGES=$PWD/docs/images \
  STUNTGAME_WEB_FIGURES=$OUT/web-figures.json STUNTGAME_NATIVE=$PWD/${NATIVE_BUILD:-build}/stuntgame \
  STUNTGAME_REPLAYS=$PWD/tests/replays node --test --test-reporter=tap "$NODE_DIR/browser_test.mjs"
