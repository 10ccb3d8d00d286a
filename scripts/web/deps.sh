#!/usr/bin/env bash
# Builds the C and C++ libraries the browser build links (SDL2, Bullet, SQLite, FreeType, zlib,
# libpng, libjpeg) as static WebAssembly libraries from Debian's own source packages: emscripten's
# ports would download them from the internet, which this build must not need.
#
# The result is a prefix (include/, lib/) under ${PP_WEB_CACHE:-~/.cache/pocket-pilots/web}, named
# after a hash of this script, the SDL2 checks file, the compiler's version and the source versions,
# so a second run finds it and does nothing. The prefix's path is the only line on stdout; the
# progress goes to stderr.
#
# As root on a fresh machine it installs the toolchain (PP_WEB_PACKAGES in scripts/setup.sh) and
# adds a deb-src entry for the archive's main suite; as another user it needs those already there
# and says what to run otherwise.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=${PP_WEB_CACHE:-$HOME/.cache/pocket-pilots/web}
# The machine is shared: six compile jobs at most unless the caller says otherwise.
jobs=${PP_WEB_JOBS:-6}
# Debian's emscripten finds its JavaScript modules (acorn, ...) only through Debian's node path.
export NODE_PATH=/usr/share/nodejs

say() { echo "deps: $*" >&2; }
fail() { echo "deps: $*" >&2; exit 1; }

libraries=(libsdl2 bullet sqlite3 freetype zlib libpng1.6 libjpeg-turbo)
src_dir=$cache/src

# --- toolchain -------------------------------------------------------------------------------
# shellcheck source=../setup.sh
source "$root/scripts/setup.sh"
missing=$(pp_missing_packages "${PP_WEB_PACKAGES[@]}")
if [ -n "$missing" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    fail "the browser build needs these Debian packages; install them with:
  sudo apt-get install -y --no-install-recommends $missing"
  fi
  say "installing $missing"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing ||
    { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing; }
fi

# --- sources -----------------------------------------------------------------------------------
have_sources() {
  local lib
  for lib in "${libraries[@]}"; do
    ls "$src_dir"/"${lib}"_*.dsc >/dev/null 2>&1 || return 1
  done
}

# The deb-src entry mirrors the archive's own deb entry (same URI and key), main suite only.
add_source_entry() {
  local list=/etc/apt/sources.list.d/pocket-pilots-src.sources
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    fail "apt has no deb-src entry to fetch the library sources from; as root, run this script once
  (it adds $list), or add a deb-src line for your Debian suite's main component and run apt-get update"
  fi
  local uri key suite
  uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  key=$(awk '/^Signed-By:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  [ -n "$uri" ] || uri=http://deb.debian.org/debian
  [ -n "$key" ] || key=/usr/share/keyrings/debian-archive-keyring.gpg
  say "adding $list ($uri $suite main)"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$uri" "$suite" "$key" >"$list"
  apt-get update >&2
}

if ! have_sources; then
  add_source_entry
  mkdir -p "$src_dir"
  say "fetching the sources of ${libraries[*]}"
  (cd "$src_dir" && apt-get source "${libraries[@]}" >&2) ||
    fail "apt-get source failed (as root, apt-get update may be due)"
fi

# --- the prefix's key ---------------------------------------------------------------------------
key=$( {
  cat "${BASH_SOURCE[0]}" "$here/sdl2-emscripten-checks.cmake"
  emcc --version | head -1
  (cd "$src_dir" && ls ./*.dsc)
} | sha256sum | cut -c1-16)
prefix=$cache/deps-$key
if [ -f "$prefix/.complete" ]; then
  say "up to date: $prefix"
  echo "$prefix"
  exit 0
fi

work=$cache/build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
started=$SECONDS

# The unpacked source folder of a source package (NAME-VERSION, whatever the version).
source_of() {
  local dsc dir
  dsc=$(ls "$src_dir"/"$1"_*.dsc | sort -V | tail -1)
  dir=$(basename "$dsc" .dsc)
  dir=${dir/_/-}
  dir=${dir%-*}
  # Debian versions carry the revision after the last '-'; the folder is NAME-UPSTREAM.
  [ -d "$src_dir/$dir" ] || dir=$(cd "$src_dir" && ls -d "$1"-*/ | sort -V | tail -1)
  echo "$src_dir/${dir%/}"
}

web_cmake() {
  emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/last-configure.log" 2>&1 ||
    { cat "$work/last-configure.log" >&2; fail "configure failed: $*"; }
}

step() { say "$1 ($((SECONDS - started)) s)"; }

# zlib: its CMake file needs the win32/ folder the Debian tarball drops; its sources are few.
step zlib
zsrc=$(source_of zlib)
mkdir -p "$work/zlib"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
  uncompr zutil; do
  echo "$c"
done | xargs -P "$jobs" -I{} emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$zsrc/{}.c" -o "$work/zlib/{}.o"
emar rcs "$prefix/lib/libz.a" "$work"/zlib/*.o
cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"

step libpng
web_cmake -S "$(source_of libpng1.6)" -B "$work/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake --build "$work/png" -j "$jobs" --target png_static >"$work/png.log" 2>&1 ||
  { tail -40 "$work/png.log" >&2; fail "libpng failed"; }
cp "$work"/png/libpng*.a "$prefix/lib/" && ln -sf "$(cd "$work/png" && ls libpng1*.a | head -1)" "$prefix/lib/libpng.a"
psrc=$(source_of libpng1.6)
cp "$psrc/png.h" "$psrc/pngconf.h" "$work/png/pnglibconf.h" "$prefix/include/"

# libjpeg-turbo: its type-size probes misread under emscripten; wasm32's sizes are given instead.
step libjpeg-turbo
jsrc=$(source_of libjpeg-turbo)
web_cmake -S "$jsrc" -B "$work/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
cmake --build "$work/jpeg" -j "$jobs" --target jpeg-static >"$work/jpeg.log" 2>&1 ||
  { tail -40 "$work/jpeg.log" >&2; fail "libjpeg-turbo failed"; }
cp "$work/jpeg/libjpeg.a" "$prefix/lib/"
cp "$jsrc/jpeglib.h" "$jsrc/jmorecfg.h" "$jsrc/jerror.h" "$work/jpeg/jconfig.h" "$prefix/include/"

# FreeType against the same zlib as libpng (its own copy of zlib would clash at link).
step freetype
web_cmake -S "$(source_of freetype)" -B "$work/freetype" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake --build "$work/freetype" -j "$jobs" >"$work/freetype.log" 2>&1 &&
  cmake --install "$work/freetype" >>"$work/freetype.log" 2>&1 ||
  { tail -40 "$work/freetype.log" >&2; fail "freetype failed"; }

# Bullet in single precision, as Debian's desktop package: only the three libraries the game links.
step bullet
bsrc=$(source_of bullet)
web_cmake -S "$bsrc" -B "$work/bullet" -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=OFF
cmake --build "$work/bullet" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >"$work/bullet.log" 2>&1 ||
  { tail -40 "$work/bullet.log" >&2; fail "bullet failed"; }
find "$work/bullet" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
(cd "$bsrc/src" && find . \( -name '*.h' -o -name '*.hpp' \) -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)

# SQLite: Debian's source has no amalgamation; it is made natively (a tcl script), then compiled once.
step sqlite3
ssrc=$(source_of sqlite3)
mkdir -p "$work/sqlite-native"
(cd "$work/sqlite-native" && "$ssrc/configure" --disable-tcl >"$work/sqlite.log" 2>&1 &&
  make -j "$jobs" sqlite3.c >>"$work/sqlite.log" 2>&1) || { tail -40 "$work/sqlite.log" >&2; fail "sqlite3.c failed"; }
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$work/sqlite-native/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$work/sqlite-native/sqlite3.h" "$prefix/include/"

# SDL2 without threads (the page runs on one thread); its 300-odd configure probes are answered from
# the checks file, made once from a full configure with this emscripten (regenerate it when either
# changes: configure without -C and keep the HAVE_* entries of the cache).
step SDL2
web_cmake -C "$here/sdl2-emscripten-checks.cmake" -S "$(source_of libsdl2)" -B "$work/sdl2" -DSDL_SHARED=OFF \
  -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
cmake --build "$work/sdl2" -j "$jobs" >"$work/sdl2.log" 2>&1 && cmake --install "$work/sdl2" >>"$work/sdl2.log" 2>&1 ||
  { tail -40 "$work/sdl2.log" >&2; fail "SDL2 failed"; }

touch "$prefix/.complete"
rm -rf "$work"
step "done: $prefix"
echo "$prefix"
