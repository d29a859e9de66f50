#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: the normal build (GUI tests under
# Xvfb), and a clang build with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz targets.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/.."
"$here/setup.sh"

jobs=$(nproc)
export PLANDOR_REQUIRE_DE_LOCALE=1
# Tests write their logs and profiles below scratch folders, never into the user's own.
export XDG_STATE_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"' EXIT

echo "== normal build"
"$here/build.sh"
# -noreset: the display server otherwise starts over whenever its last client leaves, and a test
# process connecting at that moment finds no display.
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$jobs")

echo "== sanitizer build"
# Debug keeps the library's assertions; -O1 is what the sanitizers are meant to run at (the tests of
# the shared models take a third of the time they take at -O0, with the same checks).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPLANDOR_SANITIZE=ON -DPLANDOR_FUZZ=ON -DPLANDOR_GUI=OFF -DPLANDOR_BENCH=OFF >/dev/null
cmake --build build-asan
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$jobs")
