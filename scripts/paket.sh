#!/usr/bin/env bash
# Builds the Debian package of the designer and its tools into build/paket/
# (dilekce_VERSION_ARCH.deb). Install it on an office machine with
#   apt-get install ./dilekce_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
rm -f build/paket/*.deb
cpack --config build/CPackConfig.cmake -B "$PWD/build/paket"
ls build/paket/*.deb
