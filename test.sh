#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite
# headless (Qt's offscreen platform; no display needed).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
