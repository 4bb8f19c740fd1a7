#!/usr/bin/env bash
# Builds the designer and its tools (not the tests or benchmarks) and starts the designer
# on its embedded default: an SQLite template database and the configuration record
# pointing at it, both created on first run in
# ${DILEKCE_VERI:-$HOME/.local/share/dilekce}. Arguments are passed to the designer
# (a template file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh dilekce dilekce-ayar dilekce-bas

veri="${DILEKCE_VERI:-${XDG_DATA_HOME:-$HOME/.local/share}/dilekce}"
mkdir -p "$veri"
if [ ! -f "$veri/winh.stp" ]; then
  build/dilekce-ayar --tip 3 --klasor "$veri/" --dosya sablonlar \
    --cikti "$veri/winh.stp" --sqlite-olustur
  echo "Yeni ayar ve şablon veritabanı: $veri"
fi
windir="$veri" exec build/dilekce "$@"
