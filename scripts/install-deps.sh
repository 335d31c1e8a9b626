#!/usr/bin/env bash
# Makes sure every Debian package the build, the tests, the game or its asset scripts need is
# installed (python3 runs the asset scripts and the windowed checks; sox and espeak-ng make the
# sounds: scripts/audio/make-sounds.sh; clang and its runtime build the fuzz harnesses).
# As root it installs what is missing with apt-get; otherwise it prints the exact command to run.
# Usage: scripts/install-deps.sh [build|play]
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config clang-format clang libclang-rt-14-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libbullet-dev librecast-dev libstb-dev
  libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri xvfb xauth fonts-dejavu-core
  python3 sox espeak-ng
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || true
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "install-deps: missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
