#!/usr/bin/env bash
# Builds the browser version into build-web/site/: installs what is missing, builds the
# libraries the game links for WebAssembly from Debian's source packages (once, into a cache
# keyed by their versions and by the recipes below), builds the content with a native build of
# the content tool, then the game with Debian's emscripten.
#
#   BRINDLE_WEB_CACHE  where the built libraries live (default ~/.cache/brindle-web)
#   BRINDLE_WEB_JOBS   parallel jobs (default: the number of cores)
#   BRINDLE_WEB_DEPS_ONLY=1  stop once the libraries are built
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=${BRINDLE_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
BUILD=$ROOT/build-web
HOST=$BUILD/host
CACHE_ROOT=${BRINDLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindle-web}
# emcc's JavaScript tools find their modules (acorn, ...) only through this on Debian.
export NODE_PATH=/usr/share/nodejs

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

log() { echo "web: $*"; }

# --- What is missing ---------------------------------------------------------------------
./scripts/setup.sh --web

# apt-get source needs a deb-src entry for the archive the machine already uses.
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -rqs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  log "adding a deb-src entry beside the machine's own archive"
  if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
    awk '/^Types:/ { sub(/deb/, "deb-src") } { print }' /etc/apt/sources.list.d/*.sources |
      $SUDO tee /etc/apt/sources.list.d/brindle-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee /etc/apt/sources.list.d/brindle-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi

# --- The libraries -------------------------------------------------------------------------
# Two rounds; the libraries of one round build side by side (their configure steps run one
# compiler check at a time, so this is what keeps the cores busy).
ROUND1=(libsdl2 freetype libwebp sqlite3 openssl)
ROUND2=(libsdl2-ttf libsdl2-image libsdl2-mixer)
SOURCES=("${ROUND1[@]}" "${ROUND2[@]}")

# The .dsc apt-get source would fetch now, for each package: its version is the cache key.
dsc_of() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | grep -o "[^/']*\.dsc'" | tr -d "'" | head -1
}

configure_cmake() { # src build [cmake args...]
  local src=$1 out=$2
  shift 2
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$out.configure.log" 2>&1 \
    || { tail -40 "$out.configure.log"; return 1; }
  cmake --build "$out" -j "$JOBS" >"$out.build.log" 2>&1 || { tail -40 "$out.build.log"; return 1; }
  cmake --install "$out" >/dev/null
}

build_libsdl2() {
  configure_cmake "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}
build_freetype() {
  configure_cmake "$1" "$2" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
}
build_libsdl2-ttf() {
  configure_cmake "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
}
build_libsdl2-image() {
  # PNG only, through the stb decoder the library carries (no libpng, no zlib).
  local formats=(AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  local off=()
  for f in "${formats[@]}"; do off+=("-DSDL2IMAGE_$f=OFF"); done
  configure_cmake "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${off[@]}"
}
build_libwebp() {
  configure_cmake "$1" "$2" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_WEBP_JS=OFF -DWEBP_ENABLE_SIMD=OFF \
    -DWEBP_USE_THREAD=OFF -DWEBP_NEAR_LOSSLESS=OFF
}
build_libsdl2-mixer() {
  # WAV only: every sound of the game is one.
  local codecs=(CMD FLAC MOD MP3 MIDI OPUS VORBIS WAVPACK GME)
  local off=()
  for c in "${codecs[@]}"; do off+=("-DSDL2MIXER_$c=OFF"); done
  configure_cmake "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON "${off[@]}"
}
build_sqlite3() {
  # The amalgamation is made natively, then compiled with emcc.
  local src=$1 out=$2
  mkdir -p "$out"
  (cd "$out" && "$src/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) \
    || { tail -40 "$out/make.log" "$out/configure.log"; return 1; }
  emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED
  emar rcs "$PREFIX/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$PREFIX/include/"
}
build_openssl() {
  # libcrypto only: the game uses its ciphers and digests.
  local src=$1
  (cd "$src" &&
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests no-sock \
      no-afalgeng no-ui-console no-stdio --prefix="$PREFIX" --libdir=lib >configure.log 2>&1 &&
    sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile &&
    emmake make -j "$JOBS" build_generated >make.log 2>&1 &&
    emmake make -j "$JOBS" libcrypto.a >>make.log 2>&1) \
    || { tail -40 "$src/make.log" "$src/configure.log"; return 1; }
  cp "$src/libcrypto.a" "$PREFIX/lib/"
  cp -r "$src/include/openssl" "$PREFIX/include/"
}

deps_key() {
  {
    for p in "${SOURCES[@]}"; do echo "$p $(dsc_of "$p")"; done
    emcc --version | head -1
    for p in "${SOURCES[@]}"; do declare -f "build_$p"; done
    declare -f configure_cmake
  } | sha256sum | cut -c1-16
}

KEY=$(deps_key)
PREFIX=$CACHE_ROOT/$KEY
if [ ! -f "$PREFIX/.complete" ]; then
  log "building the libraries for WebAssembly into $PREFIX"
  rm -rf "$PREFIX"
  mkdir -p "$PREFIX/include" "$PREFIX/lib"
  WORK=$(mktemp -d "$CACHE_ROOT/work.XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
  build_one() {
    local p=$1 src
    mkdir -p "$WORK/$p"
    (cd "$WORK/$p" && apt-get source -qq "$p" >fetch.log 2>&1) || { tail -20 "$WORK/$p/fetch.log"; return 1; }
    src=$(find "$WORK/$p" -mindepth 1 -maxdepth 1 -type d | head -1)
    "build_$p" "$src" "$WORK/$p/build"
  }
  for round in ROUND1 ROUND2; do
    declare -n names=$round
    pids=()
    for p in "${names[@]}"; do
      log "  $p ($(dsc_of "$p"))"
      build_one "$p" >"$WORK/$p.log" 2>&1 &
      pids+=($!)
    done
    failed=0
    for i in "${!pids[@]}"; do
      if ! wait "${pids[$i]}"; then
        log "  ${names[$i]} failed:"
        cat "$WORK/${names[$i]}.log"
        failed=1
      fi
    done
    [ "$failed" = 0 ] || exit 1
  done
  # nlohmann/json is header-only: its Debian package's headers, beside the libraries.
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  rm -rf "$WORK"
  trap - EXIT
  touch "$PREFIX/.complete"
  # Older keys are stale.
  find "$CACHE_ROOT" -mindepth 1 -maxdepth 1 -type d -name "[0-9a-f]*" ! -name "$KEY" -exec rm -rf {} +
fi
log "libraries: $PREFIX"

if [ "${BRINDLE_WEB_DEPS_ONLY:-0}" = 1 ]; then exit 0; fi

# --- The content, made by a native build of the content tool ------------------------------
log "content (native content tool in $HOST)"
cmake -S . -B "$HOST" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLE_BUILD_TESTS=OFF \
  -DBRINDLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$HOST" --target brindle_resources -j "$JOBS"

# --- What the first visit downloads, and what comes later ----------------------------------
# The level collections and the question pictures stay out of the game's packed content. Each
# is a file of the site named after its own hash (content/<hash>.bytes) and listed in
# remote.json inside the packed content, so the game fetches a build's own files only, and a
# host caught halfway through an upload can never hand it a file of another build.
SITE=$BUILD/site
FIRST=$BUILD/resources-first
rm -rf "$FIRST" "$SITE/content"
mkdir -p "$FIRST" "$SITE/content"
cp -a "$HOST/resources/." "$FIRST/"
rm -rf "$FIRST/Brindle/Levels" "$FIRST/Brindle/Images"
python3 - "$HOST/resources" "$FIRST/remote.json" "$SITE/content" <<'PY'
import hashlib, json, os, shutil, sys
src, index, out = sys.argv[1:4]
files = {}
for top in ("Brindle/Levels", "Brindle/Images"):
    for folder, _, names in os.walk(os.path.join(src, top)):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()[:20]
            hashed = digest + os.path.splitext(name)[1]
            if not os.path.exists(os.path.join(out, hashed)):
                shutil.copyfile(path, os.path.join(out, hashed))
            files[os.path.relpath(path, src)] = hashed
for where in (index, os.path.join(out, "index.json")):  # the second for the page's bot runs (web/pre.js)
    with open(where, "w") as f:
        json.dump({"base": "content/", "files": dict(sorted(files.items()))}, f, separators=(",", ":"))
print("web: on demand: %d files in content/" % len(files))
PY

# --- The game ------------------------------------------------------------------------------
log "the game for WebAssembly"
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRINDLE_WEB_PREFIX="$PREFIX" -DBRINDLE_WEB_RESOURCES="$FIRST" \
  -DBRINDLE_WEB_RESOURCES_STAMP="$HOST/resources.stamp" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
# The game's files go into the site named after their hashes (brindle.<hash>.js, ...), so a host
# may keep them for a year; index.html (never kept) names this build's.
rm -f "$SITE"/brindle.js "$SITE"/brindle.wasm "$SITE"/brindle.data "$SITE"/brindle.*.js "$SITE"/brindle.*.wasm \
  "$SITE"/brindle.*.data "$SITE"/brindle.*.br "$SITE"/brindle.*.gz
GAME=()
for part in game:js wasm:wasm data:data; do
  key=${part%%:*} ext=${part##*:}
  name=brindle.$(sha256sum "$BUILD/web/game/brindle.$ext" | cut -c1-16).$ext
  cp "$BUILD/web/game/brindle.$ext" "$SITE/$name"
  sed -i "s/data-$key=\"brindle\.$ext\"/data-$key=\"$name\"/" "$SITE/index.html"
  GAME+=("\"$name\"")
done
GAME_JSON="[$(IFS=,; echo "${GAME[*]}")]"
# The service worker's cache is named after every other file of the site, so a changed file
# makes a new build's cache.
find "$SITE" -type f \( -name "*.gz" -o -name "*.br" \) -delete
VERSION=$(cd "$SITE" && find . -type f ! -name sw.js -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)
CONTENT=$(python3 -c 'import json, sys; print(json.dumps(sorted(set(json.load(open(sys.argv[1]))["files"].values()))))' "$FIRST/remote.json")
sed -e "s/@BRINDLE_WEB_VERSION@/$VERSION/" -e "s/\"@BRINDLE_WEB_CONTENT@\"/$CONTENT/" -e "s/\"@BRINDLE_WEB_GAME@\"/$GAME_JSON/" \
  web/sw.js >"$SITE/sw.js.new"
mv "$SITE/sw.js.new" "$SITE/sw.js"
log "offline cache: brindle-$VERSION"
# Compressed copies beside the files that shrink, for hosts that serve them as they are (the
# browser test's server does): brotli for https, gzip for the rest.
log "compressed copies"
find "$SITE" -type f \( -name "*.html" -o -name "*.js" -o -name "*.wasm" -o -name "*.data" -o -name "*.webmanifest" \
  -o -path "*/content/*.bytes" -o -path "*/content/index.json" \) -print0 |
  xargs -0 -n 1 -P "$JOBS" sh -c '
    f=$1; size=$(stat -c %s "$f")
    gzip -9 -n -k -f "$f"; [ $(( $(stat -c %s "$f.gz") * 100 )) -lt $(( size * 95 )) ] || rm -f "$f.gz"
    brotli -q 11 -k -f "$f"; [ $(( $(stat -c %s "$f.br") * 100 )) -lt $(( size * 95 )) ] || rm -f "$f.br"' sh
log "site: $BUILD/site ($(du -sh "$BUILD/site" | cut -f1))"
log "serve it with: python3 -m http.server -d build-web/site 8643 --bind 127.0.0.1"
