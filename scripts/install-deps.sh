#!/usr/bin/env bash
# Installs the Debian packages the build needs (and any named as arguments), only when some are
# missing. Clang builds the sanitizer runs (its runtime comes with libclang-rt-16-dev); GCC builds
# the rest.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libgl-dev libgl1-mesa-dri libbox2d-dev libpugixml-dev libspng-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev libvorbis-dev
  clang-16 libclang-rt-16-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
