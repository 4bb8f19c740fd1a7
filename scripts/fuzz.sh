#!/usr/bin/env bash
# Runs one libFuzzer target on its seed corpus for a number of seconds:
#   bash scripts/fuzz.sh sablon|satir|ayar|jeton|kurtarma|veri [SECONDS]
# The targets are built in build-san/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer);
# the corpus grows in build-san/fuzz/corpus/TARGET. A finding stops the run with the crashing
# input saved there, and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
hedef=${1:?hedef: sablon, satir, ayar, jeton, kurtarma ya da veri}
sure=${2:-60}
program=build-san/fuzz/fuzz_$hedef
if [ ! -x "$program" ]; then
  cmake -S . -B build-san -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DDILEKCE_SANITIZE=ON \
    -DDILEKCE_FUZZ=ON -DDILEKCE_BENCH=OFF >/dev/null
  cmake --build build-san -j "$(nproc)" --target "fuzz_$hedef"
fi
corpus=build-san/fuzz/corpus/$hedef
bulgular=build-san/fuzz/bulgular/$hedef
mkdir -p "$corpus" "$bulgular"
secenekler=(-max_total_time="$sure" -timeout=10 -rss_limit_mb=2048 -max_len=262144
            -artifact_prefix="$bulgular/" -print_final_stats=1)
[ -f "fuzz/$hedef.dict" ] && secenekler+=(-dict="fuzz/$hedef.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$program" "${secenekler[@]}" "$corpus" "fuzz/tohum/$hedef"
