#!/usr/bin/env bash
# A private CUPS print server on 127.0.0.1, for the printing tests and for trying printing by
# hand: `start` writes its folder ($KR_CUPS_STATE, a per-user temporary folder when unset), starts
# cupsd on a free port with a queue "Caja2" whose jobs land in <folder>/salida, and prints the
# CUPS_SERVER to export; `stop` stops it by its process id and removes the folder. The test kit
# (tests/support/CupsPrivado) writes its folder with `prepara FOLDER PORT` and runs cupsd itself.
# The queues use the backend `archivo`, which copies each job's file into the folder of its
# device URI archivo:/<folder>.
set -euo pipefail
state="${KR_CUPS_STATE:-${TMPDIR:-/tmp}/kr-cups-$(id -u)}"
sysbin=/usr/lib/cups

. "$(dirname "$0")/puerto-libre.sh"

# Writes the server's folder: its two configuration files, the links to the system's programs and
# the backend. cupsd refuses to run as root, so a root caller gets the lp user and the folders
# become that user's.
prepara() {
  local dir=$1 port=$2 user_lines=""
  mkdir -p "$dir"/{cache,spool,tmp,log,state,bin/backend,salida}
  for part in filter daemon cgi-bin notifier monitor; do
    [ -d "$sysbin/$part" ] && ln -sfn "$sysbin/$part" "$dir/bin/$part"
  done
  cat >"$dir/bin/backend/archivo" <<'EOF'
#!/bin/sh
# Test backend: copies the job's file (or standard input) into the folder of archivo:/<folder>.
if [ $# -eq 0 ]; then
  echo 'direct archivo "Unknown" "Carpeta de prueba"'
  exit 0
fi
umask 022
dir="${DEVICE_URI#archivo:}"
out="$dir/trabajo-$1.pdf"
if [ $# -ge 6 ]; then cat "$6" >"$out.tmp"; else cat >"$out.tmp"; fi
mv "$out.tmp" "$out"
EOF
  chmod 755 "$dir/bin/backend/archivo"
  if [ "$(id -u)" -eq 0 ]; then
    user_lines=$'User lp\nGroup lp\nSystemGroup root'
    chown -R lp:lp "$dir/cache" "$dir/spool" "$dir/tmp" "$dir/log" "$dir/state" "$dir/salida"
  fi
  cat >"$dir/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
WebInterface No
Browsing No
DefaultAuthType None
LogLevel warn
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Location /admin>
  Order allow,deny
  Allow 127.0.0.1
</Location>
# Every operation without a login, so that lpadmin needs no password whoever runs it.
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
StateDir $dir/state
CacheDir $dir/cache
RequestRoot $dir/spool
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
DataDir /usr/share/cups
ServerBin $dir/bin
$user_lines
EOF
}

# Whether the server of `port` answers.
answers() { lpstat -h "127.0.0.1:$1" -r >/dev/null 2>&1; }

case "${1:-}" in
prepara)
  prepara "$2" "$3"
  ;;
start)
  if [ -f "$state/pid" ] && kill -0 "$(cat "$state/pid")" 2>/dev/null; then
    echo "export CUPS_SERVER=127.0.0.1:$(cat "$state/port")"; exit 0
  fi
  rm -rf "$state"
  port="$(free_port cups-privado)"
  prepara "$state" "$port"
  setsid cupsd -f -c "$state/cupsd.conf" -s "$state/cups-files.conf" </dev/null >"$state/cupsd.out" 2>&1 &
  echo $! >"$state/pid"
  echo "$port" >"$state/port"
  for _ in $(seq 1 100); do answers "$port" && break; sleep 0.1; done
  answers "$port" || { echo "cups-privado: the server did not start:" >&2; cat "$state/cupsd.out" "$state/log/error_log" >&2 2>/dev/null; exit 1; }
  lpadmin -h "127.0.0.1:$port" -p Caja2 -E -v "archivo:$state/salida" -D "Impresora Caja 2" 2>/dev/null
  echo "# jobs of the queue Caja2 land in $state/salida" >&2
  echo "export CUPS_SERVER=127.0.0.1:$port"
  ;;
stop)
  if [ -f "$state/pid" ]; then
    pid="$(cat "$state/pid")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$state"
  ;;
*)
  echo "usage: $0 start|stop|prepara FOLDER PORT" >&2; exit 2
  ;;
esac
