#!/usr/bin/env bash
# Installs what is missing, builds Heatboard and starts it. Arguments go to the
# program, e.g. ./run.sh --root ~/derby2027 --port /dev/ttyUSB0
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target heatboard
exec ./build/src/app/heatboard "$@"
