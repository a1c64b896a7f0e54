#!/usr/bin/env bash
# Builds the program, creates the embedded demo database when there is none or brings the one
# there up to the current schema version, and starts KR_V_MV_VENTAS on it. Extra arguments go to
# the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_BUILD_TESTS=OFF -DKR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${KR_JOBS:-$(nproc)}" --target KR_V_MV_VENTAS kr-db
kr_db="$build/src/app/kr-db"
data="${KR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/kr-ventas}"
user="${KR_DEMO_USER:-admin}"
# The upgrade runs as the demo's administrator.
admin_password="${KR_DEMO_ADMIN_PASSWORD:-}"
if [ -z "$admin_password" ]; then
  if [ "$user" = admin ]; then admin_password="${KR_DEMO_PASSWORD:-admin}"; else admin_password=admin; fi
fi
if [ ! -f "$data/demo.db" ]; then
  "$kr_db" init --demo --dbname demo
elif ! KR_DB_PASSWORD="$admin_password" "$kr_db" upgrade --dbname demo --user admin; then
  # A demo database made before databases recorded their schema version cannot be upgraded: it
  # is set aside and a new one made.
  probe=$(printf 'SELECT COUNT(*) AS N FROM TA_VERSION_ESQUEMA' |
    KR_DB_PASSWORD="$admin_password" "$kr_db" exec --dbname demo --user admin 2>/dev/null || true)
  if grep -q '^error 208:' <<<"$probe"; then
    old="$data/demo-sin-version-$(date +%Y%m%d-%H%M%S).db"
    for part in "" -wal -shm; do
      if [ -f "$data/demo.db$part" ]; then mv "$data/demo.db$part" "$old$part"; fi
    done
    echo "run.sh: the demo database records no schema version; it was kept as $old and a new one is made."
    "$kr_db" init --demo --dbname demo
  else
    exit 1
  fi
fi
# The suite passes the password only in its protected form.
password=$(printf '%s' "${KR_DEMO_PASSWORD:-admin}" | "$kr_db" protect)
exec "$build/src/app/KR_V_MV_VENTAS" "@server=(local);@dbname=demo;@usuario=$user;@Password=$password" "$@"
