#!/usr/bin/env bash
# Builds everything and runs all tests: the unit and widget tests headless, the database
# tests on a throw-away PostgreSQL server, the real-display tests on a throw-away X
# desktop, and the printing tests through a throw-away CUPS server with a PDF queue. Then the same suite once more in a second build with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), and a short run of every fuzz target on its seeds.
# The servers are stopped however the tests end. Arguments go to ctest (both runs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh

. scripts/ekran.sh
. scripts/yazici.sh

pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
pgdir=$(mktemp -d /tmp/dilekce-test.XXXXXX)
chmod 0755 "$pgdir"
port=$(( 20000 + RANDOM % 20000 ))
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$pgdir"
  pg() { runuser -u postgres -- "$@"; }
else
  pg() { "$@"; }
fi
durdur() {
  pg "$pgbin/pg_ctl" -D "$pgdir/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$pgdir"
  ekran_durdur
  yazici_durdur
}
trap durdur EXIT
pg "$pgbin/initdb" -D "$pgdir/data" -A trust -U dilekce -E UTF8 --locale=C.UTF-8 >/dev/null
pg "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/log" -w \
  -o "-k $pgdir -p $port -c listen_addresses=127.0.0.1" start >/dev/null
pg "$pgbin/createdb" -h 127.0.0.1 -p "$port" -U dilekce dilekce_test

export DILEKCE_TEST_PG_PORT=$port DILEKCE_TEST_PG_USER=dilekce DILEKCE_TEST_PG_DB=dilekce_test
export DILEKCE_PG_ZORUNLU=1
ekran_baslat
export DILEKCE_EKRAN_ZORUNLU=1
yazici_baslat
export DILEKCE_YAZICI_ZORUNLU=1
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$pgdir/calisma"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

echo "== Testler"
(cd build && ctest --output-on-failure -j 2 "$@")

echo "== Testler AddressSanitizer ve UndefinedBehaviorSanitizer ile"
bash scripts/build.sh san
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-san && ctest --output-on-failure -j 2 "$@")

echo "== Kısa fuzz koşuları"
# Every target runs; each prints its last lines, or why it failed and its crashing input.
basarisiz=()
for hedef in sablon satir ayar jeton kurtarma veri; do
  bash scripts/fuzz.sh "$hedef" "${DILEKCE_FUZZ_SANIYE:-20}" || basarisiz+=("$hedef")
done
if [ "${#basarisiz[@]}" -gt 0 ]; then
  echo "Fuzz koşusu başarısız: ${basarisiz[*]}" >&2
  exit 1
fi
