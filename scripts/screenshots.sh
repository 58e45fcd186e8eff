#!/usr/bin/env bash
# Takes the user manual's pictures of the real windows (main menu, set-up
# window, test panel, race console during a heat) under a virtual X display
# and saves them in docs/. Rebuild afterwards: the program carries the manual
# and its pictures, and writes Docs/Heatboard_Manual.pdf from them.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "Installing: xvfb"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends xvfb xauth
fi

# HEATBOARD_BUILD_DIR names another build folder than build/.
build="${HEATBOARD_BUILD_DIR:-build}"
./scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target heatboard-manualshots

# A plain desktop: no theme of the machine running this leaks into the pictures.
# A laptop's screen: the race console opens as large as the screen allows.
export QT_QPA_PLATFORMTHEME=""
export QT_STYLE_OVERRIDE=Fusion
xvfb-run -a -s "-screen 0 1366x768x24" "./$build/tools/manualshots/heatboard-manualshots" --out docs "$@"
echo "Pictures saved in docs/. Run 'cmake --build $build' to build them into the program."
