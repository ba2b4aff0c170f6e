#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the game need. Safe to run again:
# it only calls apt when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format ccache
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
  libbox2d-dev libpng-dev libjpeg62-turbo-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libvorbis-dev fonts-noto-cjk
  libcpp-httplib-dev
  # The kept pictures' checksums (content/art_kept.h).
  libxxhash-dev
  # A virtual display for the window tests (tests/CMakeLists.txt runs them under xvfb-run).
  xvfb xauth
  # Opened by their sonames when first needed (the -dev packages above give their headers).
  libcurl4 libvorbisfile3
)
# Fuzzing (scripts/fuzz.sh sets FUZZ=1): clang with libFuzzer. Not needed otherwise.
if [ "${FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq "${missing[@]}"
