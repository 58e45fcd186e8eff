#!/usr/bin/env bash
# Installs the Debian packages Heatboard needs to build, run and test, if any
# are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  libboost-math-dev
  qt6-qpa-plugins
  adwaita-qt6
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev clang-format-14
  poppler-utils
  libboost-dev libqrencode-dev
  chromium zbar-tools
  fonts-dejavu-core fonts-crosextra-caladea
  libxlsxwriter-dev libqt6svg6
  dpkg-dev desktop-file-utils appstream man-db lintian
  valgrind # callgrind: bench_end_of_heat_growth counts instructions, repeatable under any load
  xvfb # the on-screen benches' --xvfb runs (bench_timer_results, bench_audience_display, bench_startup)
  libxcb1-dev # those benches read the painted pixels back from the X server
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
