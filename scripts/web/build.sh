#!/usr/bin/env bash
# Makes the browser build in one command: the web libraries (scripts/web/deps.sh; cached, so a second
# run costs nothing), then the game with the "web" preset. The site (page, script, program and packed
# content) ends up in build/web/site/, whose path is the last line printed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
# The machine may be shared: six jobs unless told otherwise.
jobs=${PP_WEB_JOBS:-$(nproc)}
export PP_WEB_JOBS=$jobs
prefix=$(scripts/web/deps.sh)
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web/build.ninja ]; then
  cmake --preset web -DPP_WEB_DEPS="$prefix" >/dev/null
elif ! grep -qx "PP_WEB_DEPS:PATH=$prefix" build/web/CMakeCache.txt; then
  # New libraries (another emscripten, a new source version): the game is built against them.
  cmake build/web -DPP_WEB_DEPS="$prefix" >/dev/null
fi
# An up-to-date build says nothing: only real work (or a failure) shows.
cmake --build build/web -j "$jobs" | { grep -v -e 'Re-checking globbed directories' -e 'ninja: no work to do' || true; }
echo "$root/build/web/site"
