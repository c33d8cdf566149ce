#!/bin/bash
# Builds the game for the browser into OUT (build-web): the libraries from Debian's sources
# (once, into OUT/deps), the game with emscripten (OUT/game), then the site at OUT's top:
# index.html, page.js, stuntgame.js/.wasm/.data (the assets), the web app manifest, its icons
# and the service worker, whose cache is named after a hash of the files it caches.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=$(realpath -m "${1:-build-web}")
JOBS=${2:-4}
export NODE_PATH=/usr/share/nodejs  # emcc's JS optimizer needs acorn from Debian's node-acorn

tools/web/build-deps.sh "$OUT/deps" "$JOBS"
if [ ! -f "$OUT/game/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$OUT/game" -DCMAKE_BUILD_TYPE=Release -DSTUNTGAME_WEB_DEPS="$OUT/deps/prefix"
fi
nice cmake --build "$OUT/game" -j "$JOBS"

SHELL_DIR=platform/web/shell
cp "$OUT"/game/stuntgame.{js,wasm,data} "$OUT/"
cp "$SHELL_DIR"/{index.html,page.js,manifest.webmanifest} "$OUT/"
python3 tools/web/make_icons.py "$OUT"
version=$(cd "$OUT" && cat index.html page.js stuntgame.js stuntgame.wasm stuntgame.data manifest.webmanifest \
  | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$SHELL_DIR/sw.js" >"$OUT/sw.js"
echo "The browser build is in $OUT (serve it with: python3 tools/web/serve.py $OUT)"
