#!/usr/bin/env bash
# Runs one libFuzzer target on its seed corpus for a number of seconds:
#   bash scripts/fuzz.sh sablon|satir|ayar|jeton|kurtarma|veri [SECONDS]
# The targets are built in build-san/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer);
# the corpus grows in build-san/fuzz/corpus/TARGET. The whole output goes to
# build-san/fuzz/gunluk/TARGET.log; a clean run prints its last lines. A finding stops the run
# with the crashing input saved in build-san/fuzz/bulgular/TARGET/, and the script fails after
# printing the report's key lines (the sanitizer's or libFuzzer's ERROR and SUMMARY lines,
# the signal, the top of the stack) and the crashing input's file.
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
gunluk=build-san/fuzz/gunluk/$hedef.log
mkdir -p "$corpus" "$bulgular" "$(dirname "$gunluk")"
secenekler=(-max_total_time="$sure" -timeout=10 -rss_limit_mb=2048 -max_len=262144
            -artifact_prefix="$bulgular/" -print_final_stats=1)
[ -f "fuzz/$hedef.dict" ] && secenekler+=(-dict="fuzz/$hedef.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$program" "${secenekler[@]}" "$corpus" "fuzz/tohum/$hedef" >"$gunluk" 2>&1 && durum=0 || durum=$?
if [ "$durum" -eq 0 ]; then
  grep -E "^(#|Done|stat::number_of_executed_units|==)" "$gunluk" | tail -n 2 |
    sed "s/^/fuzz_$hedef: /" || true
  exit 0
fi
{
  echo "fuzz_$hedef başarısız (çıkış durumu $durum); tam günlük: $gunluk"
  # The report's key lines, and the first stack trace's frames above libFuzzer's own.
  rapor=$(awk '
    /ERROR: |SUMMARY: |runtime error:|DEADLYSIGNAL|deadly signal|The signal is caused by/ ||
    /CHECK failed|ALARM: |INFO: a leak/ { print; next }
    /^ *#[0-9]+ 0x/ {
      if (/ in fuzzer::/) ilk_yigin_bitti = 1
      if (!ilk_yigin_bitti && kare < 8) { sub(/ \(BuildId: [0-9a-f]+\)$/, ""); print; kare++ }
      yiginda = 1; next
    }
    yiginda { ilk_yigin_bitti = 1 }
  ' "$gunluk")
  if [ -n "$rapor" ]; then
    echo "$rapor"
  else
    tail -n 20 "$gunluk"
  fi
  girdi=$(sed -n "s/.*Test unit written to //p" "$gunluk" | tail -n 1)
  if [ -n "$girdi" ]; then
    echo "Çökerten girdi: $girdi (yeniden: $program $girdi)"
  fi
} >&2
exit 1
