#!/usr/bin/env bash
# Configures and builds everything into build/; with "san", the second build in build-san/
# (clang, AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets, no benchmarks);
# with target names, only those targets (and what they need) in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = san ]; then
  cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DDILEKCE_SANITIZE=ON -DDILEKCE_FUZZ=ON \
    -DDILEKCE_BENCH=OFF >/dev/null
  cmake --build build-san -j "$(nproc)"
  exit 0
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "$#" -gt 0 ]; then
  cmake --build build -j "$(nproc)" --target "$@"
else
  cmake --build build -j "$(nproc)"
fi
