# A throw-away desktop for the real-display tests, sourced by the test command:
# an Xvfb server, the openbox window manager, a session D-Bus and the accessibility bus
# through which the tests find the designer's controls. ekran_baslat exports DISPLAY and
# DBUS_SESSION_BUS_ADDRESS; ekran_durdur stops everything it started.

ekran_baslat() {
  ekran_klasoru=$(mktemp -d /tmp/dilekce-ekran.XXXXXX)
  local no
  for no in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$no" ] || [ -e "/tmp/.X$no-lock" ] || break
  done
  export DISPLAY=":$no"
  Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp -noreset >"$ekran_klasoru/xvfb.log" 2>&1 &
  ekran_pidleri=($!)
  local i
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  eval "$(dbus-launch --sh-syntax)"
  ekran_pidleri+=("$DBUS_SESSION_BUS_PID")
  openbox >"$ekran_klasoru/openbox.log" 2>&1 &
  ekran_pidleri+=($!)
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$ekran_klasoru/atspi.log" 2>&1 &
  ekran_pidleri+=($!)
  # Key repeat as on an office desktop: after half a second, 25 a second.
  xset r on
  xset r rate 500 25
  # Turkish letters on spare keycodes: xdotool then types them as ordinary keys instead of
  # remapping a key for each one while the program may still be reading the old mapping.
  local bos=($(xmodmap -pke | awk 'NF == 3 && $2 > 8 {print $2}'))
  local harfler=("udiaeresis Udiaeresis" "odiaeresis Odiaeresis" "ccedilla Ccedilla"
                 "scedilla Scedilla" "gbreve Gbreve" "idotless Iabovedot")
  for i in "${!harfler[@]}"; do
    [ -n "${bos[$i]:-}" ] && xmodmap -e "keycode ${bos[$i]} = ${harfler[$i]}"
  done
  sleep 1
}

ekran_durdur() {
  local pid
  for pid in "${ekran_pidleri[@]:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  [ -n "${ekran_klasoru:-}" ] && rm -rf "$ekran_klasoru"
}
