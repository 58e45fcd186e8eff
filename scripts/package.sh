#!/usr/bin/env bash
# Makes the Debian package heatboard_<version>_<arch>.deb in build-package/
# (a build folder of its own: optimised, without the tests) and prints its
# path. Installs what is missing first, as ./run.sh does. Install the package
# with: sudo apt install ./build-package/heatboard_*.deb
# JOBS=N limits the build to N jobs at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=build-package
# Debian's hardening flags (stack protector, fortified calls, read-only relocations, bind now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEATBOARD_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -f "$build"/heatboard_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$PWD/$build"/heatboard_*.deb
