#!/usr/bin/env bash
# Installs what the designer needs to build, run and test on Debian 12, and the
# system-wide connection settings file. Run as root (or with sudo available).
set -euo pipefail
cd "$(dirname "$0")/.."

paketler=(
  cmake g++ ninja-build pkg-config zlib1g-dev
  clang-14 libclang-rt-14-dev
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libqt6svg6 libqt6sql6-sqlite libqt6sql6-psql libpq-dev libssl-dev libsqlite3-dev libqt6sql6-odbc
  tdsodbc odbc-mdbtools unixodbc
  libbenchmark-dev libsimdjson-dev
  postgresql poppler-utils libpoppler-qt6-dev qt6-image-formats-plugins
  cups-daemon cups-client cups-filters ghostscript printer-driver-cups-pdf
  fonts-dejavu-core fonts-liberation2
  dpkg-dev lintian file adduser desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
  libglib2.0-bin
  xvfb openbox xdotool x11-utils x11-xserver-utils dbus dbus-x11
  at-spi2-core python3 python3-pyatspi gir1.2-atspi-2.0
)

yetkili() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

eksik=()
for p in "${paketler[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || eksik+=("$p")
done
if [ "${#eksik[@]}" -gt 0 ]; then
  echo "Kuruluyor: ${eksik[*]}"
  yetkili env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  yetkili env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${eksik[@]}" >/dev/null
fi

# Connection settings for SQL Server and Access databases (administrators edit this file).
hedef=/etc/xdg/ulvDinamikRapor_VAV/baglanti.ini
if [ ! -f "$hedef" ]; then
  yetkili install -D -m 0644 config/baglanti.ini "$hedef"
fi
