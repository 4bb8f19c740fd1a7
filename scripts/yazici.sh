# A throw-away CUPS print server for the tests that print through a real print server,
# sourced by the test command: a private cupsd on a free loopback port with its own
# configuration, spool, cache, state and logs, and one queue, DilekcePDF, the default, that
# turns every job into a PDF with cups-pdf in the job owner's PDF folder (the passwd home's,
# as cups-pdf takes it). yazici_baslat exports CUPS_SERVER (followed by Qt's print support and
# by lp/lpstat), DILEKCE_TEST_YAZICI (the queue), DILEKCE_TEST_PDF_KLASORU (where this user's
# jobs land) and DILEKCE_TEST_YAZICI_KLASORU (the server's folder, logs in log/).
# yazici_durdur stops the server and removes its folder and the PDFs it wrote.
# As root, cupsd hands the filters to the lp user and runs cups-pdf as root, as on an office
# machine. Under another user everything runs as that user, and since cups-pdf may only be
# run by root, a small stand-in does its last step: the same Ghostscript conversion of the
# job's PostScript into the same folder.

yazici_baslat() {
  yazici_klasoru=$(mktemp -d /tmp/dilekce-yazici.XXXXXX)
  # Filters run as another user and must reach the spool's temporary folder.
  chmod 0755 "$yazici_klasoru"
  local k=$yazici_klasoru
  mkdir -p "$k/etc/ppd" "$k/spool/tmp" "$k/cache" "$k/state" "$k/log"

  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  if [ ! -r "$ppd" ] || ! command -v cupsd >/dev/null; then
    echo "yazici_baslat: cupsd or $ppd is missing (cups-daemon, printer-driver-cups-pdf)" >&2
    yazici_durdur
    return 1
  fi
  # cups-pdf names a file after the job's title (the document name the program gives the
  # job) instead of the title it digs out of the PostScript, which comes out garbled.
  sed 's/^\*DefaultTitlePref: .*/*DefaultTitlePref: 1/' "$ppd" >"$k/etc/ppd/DilekcePDF.ppd"

  yazici_pdf_klasoru="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
  mkdir -p "$yazici_pdf_klasoru"
  # What is there now stays when the server stops; what comes later is the tests' output.
  (cd "$yazici_pdf_klasoru" && ls -A) >"$k/onceki-pdfler"

  # A free loopback port: the kernel picks one, the socket closes, cupsd takes it.
  yazici_portu=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

  local kullanici grup sunucu_bin=/usr/lib/cups
  if [ "$(id -u)" -eq 0 ]; then
    # cupsd refuses to run filters as root.
    kullanici=lp grup=lp
    chown -R root:lp "$k/etc" "$k/spool" "$k/cache" "$k/state"
  else
    kullanici=$(id -un) grup=$(id -gn)
    sunucu_bin=$k/bin
    mkdir -p "$sunucu_bin/backend"
    local alt
    for alt in daemon driver filter monitor notifier; do
      ln -s "/usr/lib/cups/$alt" "$sunucu_bin/$alt"
    done
    cat >"$sunucu_bin/backend/cups-pdf" <<EOF
#!/bin/sh
# cups-pdf's last step for a server that does not run as root: the job's PostScript through
# Ghostscript as cups-pdf calls it, named as cups-pdf names it (title, job number).
[ \$# -eq 0 ] && { echo 'file cups-pdf:/ "CUPS-PDF" "Virtual PDF Printer"'; exit 0; }
ad=\$(printf '%s' "\$3" | tr -c 'A-Za-z0-9._-' '_')
hedef="$yazici_pdf_klasoru/\${ad:-untitled}-job_\$1.pdf"
gs -q -dCompatibilityLevel=1.2 -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite \\
  -sOutputFile="\$hedef.yaziliyor" -dAutoRotatePages=/PageByPage -dAutoFilterColorImages=false \\
  -dColorImageFilter=/FlateEncode -dPDFSETTINGS=/prepress -c -f "\${6:--}" &&
  mv "\$hedef.yaziliyor" "\$hedef" || { rm -f "\$hedef.yaziliyor"; exit 1; }
EOF
    chmod 0755 "$sunucu_bin/backend/cups-pdf"
  fi

  cat >"$k/cups-files.conf" <<EOF
User $kullanici
Group $grup
SystemGroup root
ServerRoot $k/etc
ServerBin $sunucu_bin
RequestRoot $k/spool
TempDir $k/spool/tmp
CacheDir $k/cache
StateDir $k/state
ErrorLog $k/log/error_log
AccessLog $k/log/access_log
PageLog $k/log/page_log
Printcap $k/printcap
FileDevice No
CreateSelfSignedCerts no
EOF

  cat >"$k/cupsd.conf" <<EOF
Listen 127.0.0.1:$yazici_portu
LogLevel info
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
# Finished jobs leave the queue at once; lpstat -o then shows only what is still pending.
PreserveJobHistory No
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

  # A failing job is dropped instead of stopping the queue for the tests after it.
  cat >"$k/etc/printers.conf" <<EOF
<DefaultPrinter DilekcePDF>
Info Dilekçe test yazıcısı
MakeModel Generic CUPS-PDF Printer (w/ options)
DeviceURI cups-pdf:/
State Idle
StateTime $(date +%s)
Accepting Yes
Shared No
JobSheets none none
OpPolicy default
ErrorPolicy abort-job
</DefaultPrinter>
EOF
  if [ "$(id -u)" -eq 0 ]; then
    chown root:lp "$k/etc/printers.conf" "$k/etc/ppd/DilekcePDF.ppd"
  fi

  cupsd -f -c "$k/cupsd.conf" -s "$k/cups-files.conf" >"$k/log/cupsd.out" 2>&1 &
  yazici_pidi=$!

  local i hazir=
  for i in $(seq 1 100); do
    if lpstat -h "127.0.0.1:$yazici_portu" -p DilekcePDF >/dev/null 2>&1; then
      hazir=1
      break
    fi
    kill -0 "$yazici_pidi" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$hazir" ]; then
    echo "yazici_baslat: the print server on 127.0.0.1:$yazici_portu did not answer:" >&2
    tail -n 20 "$k/log/cupsd.out" "$k/log/error_log" >&2 2>/dev/null
    yazici_durdur
    return 1
  fi

  export CUPS_SERVER="127.0.0.1:$yazici_portu"
  export DILEKCE_TEST_YAZICI=DilekcePDF
  export DILEKCE_TEST_PDF_KLASORU="$yazici_pdf_klasoru"
  export DILEKCE_TEST_YAZICI_KLASORU="$k"
}

yazici_durdur() {
  if [ -n "${yazici_pidi:-}" ]; then
    kill "$yazici_pidi" 2>/dev/null || true
    # cupsd stops its filters and backends before it exits; wait for it, a bounded time.
    local i
    for i in $(seq 1 50); do
      kill -0 "$yazici_pidi" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$yazici_pidi" 2>/dev/null || true
    wait "$yazici_pidi" 2>/dev/null || true
  fi
  yazici_pidi=
  if [ -n "${yazici_klasoru:-}" ]; then
    if [ -f "$yazici_klasoru/onceki-pdfler" ] && [ -d "${yazici_pdf_klasoru:-}" ]; then
      local ad
      while IFS= read -r ad; do
        grep -qxF -- "$ad" "$yazici_klasoru/onceki-pdfler" || rm -f -- "$yazici_pdf_klasoru/$ad"
      done < <(cd "$yazici_pdf_klasoru" && ls -A | grep -i '\.pdf$')
    fi
    rm -rf "$yazici_klasoru"
  fi
  yazici_klasoru=
  unset CUPS_SERVER DILEKCE_TEST_YAZICI DILEKCE_TEST_PDF_KLASORU DILEKCE_TEST_YAZICI_KLASORU
}
