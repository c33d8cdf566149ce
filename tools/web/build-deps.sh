#!/bin/bash
# Builds the libraries the browser build links and Debian has no WebAssembly package of: SDL2,
# Bullet and SQLite, from Debian's own source packages, with emscripten, once. Everything lands in
# OUT (build-web/deps): the sources, the apt lists used to fetch them (kept apart from the
# system's, which stay as they are), the builds and an install prefix the game's build points at.
# A stamp per library skips it on the next run.
set -euo pipefail
OUT=$(realpath -m "${1:?usage: build-deps.sh OUT [JOBS]}")
JOBS=${2:-4}
PREFIX=$OUT/prefix
mkdir -p "$OUT/src" "$PREFIX/lib" "$PREFIX/include"
export NODE_PATH=/usr/share/nodejs  # emcc's JS optimizer needs acorn from Debian's node-acorn

fetch_sources() {
  [ -f "$OUT/src/.fetched" ] && return
  local apt=$OUT/apt
  mkdir -p "$apt/parts" "$apt/lists/partial"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$apt/parts/debian-src.sources"
  local opts=(-q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update
  (cd "$OUT/src" && apt-get "${opts[@]}" source --download-only libsdl2 bullet sqlite3)
  touch "$OUT/src/.fetched"
}

unpack() {  # unpack NAME GLOB: the upstream tarball of a source package, into src/NAME
  local dir=$OUT/src/$1
  [ -d "$dir" ] && return
  mkdir -p "$dir"
  tar -xf $(ls "$OUT"/src/$2) -C "$dir" --strip-components=1
}

build_sdl2() {
  [ -f "$OUT/.sdl2" ] && return
  unpack sdl2 'libsdl2_*.orig.tar.gz'
  emcmake cmake -S "$OUT/src/sdl2" -B "$OUT/build/sdl2" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX"
  nice cmake --build "$OUT/build/sdl2" -j "$JOBS"
  cmake --install "$OUT/build/sdl2"
  touch "$OUT/.sdl2"
}

build_bullet() {
  [ -f "$OUT/.bullet" ] && return
  unpack bullet 'bullet_*.orig.tar.xz'
  emcmake cmake -S "$OUT/src/bullet" -B "$OUT/build/bullet" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DCMAKE_INSTALL_PREFIX="$PREFIX"
  nice cmake --build "$OUT/build/bullet" -j "$JOBS" --target BulletDynamics BulletCollision LinearMath
  for lib in BulletDynamics BulletCollision LinearMath; do
    cp "$OUT/build/bullet/src/$lib/lib$lib.a" "$PREFIX/lib/"
  done
  rm -rf "$PREFIX/include/bullet"
  mkdir -p "$PREFIX/include/bullet"
  (cd "$OUT/src/bullet/src" && find . -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
  touch "$OUT/.bullet"
}

# SQLite's one-file build is generated from its source tree by a native configure and tclsh,
# then compiled for the browser: one connection, no threads, no loadable extensions, no WAL
# (the browser's file system has no shared memory).
build_sqlite() {
  [ -f "$OUT/.sqlite" ] && return
  unpack sqlite 'sqlite3_*.orig.tar.xz'
  mkdir -p "$OUT/build/sqlite"
  (cd "$OUT/build/sqlite" && "$OUT/src/sqlite/configure" --disable-tcl >/dev/null && nice make -j "$JOBS" sqlite3.c >/dev/null)
  nice emcc -O2 -c "$OUT/build/sqlite/sqlite3.c" -o "$OUT/build/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$PREFIX/lib/libsqlite3.a" "$OUT/build/sqlite/sqlite3.o"
  cp "$OUT/build/sqlite/sqlite3.h" "$PREFIX/include/"
  touch "$OUT/.sqlite"
}

fetch_sources
build_sdl2
build_bullet
build_sqlite
