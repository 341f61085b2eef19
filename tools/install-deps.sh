#!/usr/bin/env bash
# Installs the Debian packages Lorikeet needs to build and test, and only
# those that are missing, so a second run costs a second.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev
  libglib2.0-dev libglib2.0-bin shared-mime-info desktop-file-utils
  xdg-utils libfile-mimeinfo-perl xdg-user-dirs
  libsdl2-dev
  libjpeg-dev zlib1g-dev libdeflate-dev
  libisofs-dev xorriso
  file lintian
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  wine wine64 xvfb
  fonts-dejavu-core fonts-liberation
  xdotool x11-utils imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
