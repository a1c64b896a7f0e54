#!/usr/bin/env bash
# A stand-in counter scale for trying the weighing window: a socat pty pair whose one end this
# station's COM1 is mapped to (the [Puertos] section of its INI), and a responder on the other
# end that answers every request with the weight N in tenths of a kilo (default 15, 1.5 kg).
# Runs until Ctrl+C, then ends socat and the responder. Uses XDG_CONFIG_HOME as the program does.
set -euo pipefail
cd "$(dirname "$0")/.."
n="${1:-15}"
case "$n" in
  ''|*[!0-9-]*) echo "balanza-prueba.sh: N must be a whole number of tenths of a kilo" >&2; exit 2 ;;
esac
command -v socat >/dev/null || { echo "balanza-prueba.sh: socat is not installed (scripts/install-deps.sh)" >&2; exit 1; }
dir="$(mktemp -d "${TMPDIR:-/tmp}/kr-balanza.XXXXXX")"
socat_pid=""
responder_pid=""
stop() {
  [ -n "$responder_pid" ] && kill "$responder_pid" 2>/dev/null || true
  [ -n "$socat_pid" ] && kill "$socat_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM HUP
socat -d -d "pty,raw,echo=0,link=$dir/com1" "pty,raw,echo=0,link=$dir/balanza" 2>"$dir/socat.log" &
socat_pid=$!
for _ in $(seq 50); do [ -e "$dir/com1" ] && [ -e "$dir/balanza" ] && break; sleep 0.1; done
[ -e "$dir/balanza" ] || { echo "balanza-prueba.sh: socat made no pty pair" >&2; exit 1; }
ini="${XDG_CONFIG_HOME:-$HOME/.config}/kr-ventas/ZM000pr.INI"
mkdir -p "$(dirname "$ini")"
touch "$ini"
. scripts/ini.sh
ini_set Puertos COM1 "$dir/com1"
echo "balanza-prueba.sh: COM1 is $dir/com1 in $ini; Ctrl+C ends the scale"
/usr/bin/python3 scripts/balanza_simulada.py "$dir/balanza" "$n" &
responder_pid=$!
wait "$responder_pid"
