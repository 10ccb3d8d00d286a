#!/usr/bin/env bash
# Shared set-up for ./play and ./test: installs the Debian packages a fresh machine lacks
# (when root), then configures the build. Sourced, not run.
set -euo pipefail

PP_PACKAGES=(g++ cmake ninja-build pkg-config libbullet-dev libsdl2-dev libsqlite3-dev
  libcurl4-openssl-dev nlohmann-json3-dev libstb-dev libglm-dev libgtest-dev libgmock-dev
  libbenchmark-dev libcpp-httplib-dev libgl-dev libpng-dev libjpeg-dev clang libclang-rt-14-dev
  libfreetype-dev fonts-comic-neue fonts-dejavu-core ccache)
# What CI needs besides: the .deb is made (dpkg-dev's dpkg-shlibdeps, file) and its desktop entry and
# AppStream data are validated.
PP_CI_PACKAGES=(dpkg-dev file desktop-file-utils appstream)
# The browser build (scripts/web/): the compiler, the headless browser its test drives, and what makes
# the libraries from Debian's source packages (dpkg-dev unpacks them, tcl makes SQLite's single file).
PP_WEB_PACKAGES=(emscripten chromium dpkg-dev tcl cmake ninja-build make gcc libglm-dev nlohmann-json3-dev
  libstb-dev libgl-dev fonts-comic-neue fonts-dejavu-core)

# pp_missing_packages [PACKAGE...]: of the given packages (the game's by default), those not installed.
pp_missing_packages() {
  local missing=() wanted=("${PP_PACKAGES[@]}")
  [ "${CI:-}" = "true" ] && wanted+=("${PP_CI_PACKAGES[@]}")
  [ $# -gt 0 ] && wanted=("$@")
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

pp_install_packages() {
  local missing
  missing=$(pp_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Pocket Pilots needs these Debian packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
  echo "Installing: $missing"
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
  fi
}

# pp_configure PRESET [extra cmake args...]
pp_configure() {
  local preset=$1
  shift
  local dir="build/$preset"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" "$@"
  elif [ $# -gt 0 ]; then
    cmake "$dir" "$@" >/dev/null
  fi
}
