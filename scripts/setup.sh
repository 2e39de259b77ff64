#!/usr/bin/env bash
# Installs the Debian packages the game, its server and its tests need, then configures a build
# folder: the developer build in build/ (default), with "play" the player's build in build-play/,
# with "asan" the sanitizer build in build-asan/ (see configure.sh). Safe to run again: it installs
# only what is missing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-wqy-microhei
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev openssl python3
  fonts-noto-color-emoji libvorbis-dev lld
)

# The sanitizer build: clang, its runtime of the checks and of libFuzzer, and clang-tidy.
if [ "${1:-dev}" = asan ]; then packages+=(clang clang-tidy); fi

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "setup: installing ${missing[*]}"
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
install_missing "${packages[@]}"
if [ "${1:-dev}" = asan ]; then install_missing "libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"; fi

"$root/scripts/configure.sh" "${1:-dev}"
