#!/usr/bin/env bash
# Takes the user manual's pictures of the printed pages (standings, results,
# racer and lane sheets, each certificate style and the calibration page) from
# the raced day of the tests, and saves them in docs/. Rebuild afterwards: the
# program carries the manual and its pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${HEATBOARD_BUILD_DIR:-build}"
./scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target heatboard-pagepictures
QT_QPA_PLATFORM=offscreen "./$build/tools/pagepictures/heatboard-pagepictures" tests/data/day/end docs
