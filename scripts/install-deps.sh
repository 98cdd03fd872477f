#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: quiet and fast when everything is already there.
set -euo pipefail

packages=(
  g++ clang clang-format libclang-rt-dev lld cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev
  qt6-tools-dev qt6-tools-dev-tools libqt6help6 libqt6sql6-sqlite
  zlib1g-dev libssl-dev openssl libfreetype-dev libfontconfig-dev
  libwmf-dev fonts-urw-base35 libcups2-dev
  fonts-liberation poppler-utils xvfb x11-utils libxcb1-dev libxcb-damage0-dev valgrind
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
$sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
