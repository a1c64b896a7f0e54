#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the data-layer tests: `start` creates it in the folder
# $KR_PG_STATE (a per-user temporary folder when unset) and starts it on a free port of 127.0.0.1
# with a password login, `env` prints the KR_PG_* variables (the password is read from a file,
# never passed on a command line), `stop` stops it and removes the folder. `start` fails, with the
# server's log, when the cluster cannot run. `kill` stops the server at once as a crash would
# (its clients lose their connections) and `revive` starts it again on the same port and data.
set -euo pipefail
state="${KR_PG_STATE:-${TMPDIR:-/tmp}/kr-pg-cluster-$(id -u)}"
bindir="$(pg_config --bindir 2>/dev/null || true)"
[ -x "$bindir/initdb" ] || bindir=/usr/lib/postgresql/15/bin
owner=""
[ "$(id -u)" -eq 0 ] && owner=postgres

as_owner() {
  if [ -n "$owner" ]; then runuser -u "$owner" -- "$@"; else "$@"; fi
}

. "$(dirname "$0")/puerto-libre.sh"

# Starts the server of the cluster's data on `port`.
run_server() {
  as_owner "$bindir/pg_ctl" -D "$state/data" -l "$state/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -c port=$1 -c unix_socket_directories=$state -c fsync=off -c max_connections=100" \
    start >/dev/null
}

print_env() {
  [ -f "$state/port" ] || { echo "pg-cluster: not running" >&2; exit 1; }
  echo "export KR_PG_HOST=127.0.0.1"
  echo "export KR_PG_PORT=$(cat "$state/port")"
  echo "export KR_PG_USER=kr"
  echo "export KR_PG_PASSWORD_FILE=$state/password"
}

case "${1:-}" in
start)
  if [ -f "$state/port" ] && as_owner "$bindir/pg_ctl" -D "$state/data" status >/dev/null 2>&1; then
    print_env; exit 0
  fi
  rm -rf "$state"
  mkdir -p "$state"
  chmod 700 "$state"
  head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$state/password"
  chmod 600 "$state/password"
  cp "$state/password" "$state/pwfile"
  if [ -n "$owner" ]; then chown -R "$owner" "$state"; fi
  as_owner "$bindir/initdb" -D "$state/data" -U kr --pwfile="$state/pwfile" -A scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$state/initdb.log" 2>&1 || { cat "$state/initdb.log" >&2; exit 1; }
  rm -f "$state/pwfile"
  # Another program may take the port between the choice and the start: a few tries.
  for try in 1 2 3; do
    port="$(free_port pg-cluster)"
    if run_server "$port"; then
      echo "$port" >"$state/port"
      break
    fi
    if [ "$try" -eq 3 ]; then
      echo "pg-cluster: the server did not start:" >&2
      cat "$state/server.log" >&2
      exit 1
    fi
  done
  print_env
  ;;
env)
  print_env
  ;;
kill)
  [ -f "$state/port" ] || { echo "pg-cluster: not running" >&2; exit 1; }
  as_owner "$bindir/pg_ctl" -D "$state/data" -m immediate -w stop >/dev/null
  ;;
revive)
  [ -f "$state/port" ] || { echo "pg-cluster: no cluster" >&2; exit 1; }
  run_server "$(cat "$state/port")" || { cat "$state/server.log" >&2; exit 1; }
  ;;
stop)
  if [ -d "$state/data" ]; then
    as_owner "$bindir/pg_ctl" -D "$state/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$state"
  ;;
*)
  echo "usage: $0 start|stop|env|kill|revive" >&2; exit 2
  ;;
esac
