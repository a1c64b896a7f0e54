#!/usr/bin/env bash
# Builds the program, creates the embedded demo database when there is none, and starts
# KR_V_MV_VENTAS on it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_BUILD_TESTS=OFF -DKR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target KR_V_MV_VENTAS kr-db
data="${KR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/kr-ventas}"
if [ ! -f "$data/demo.db" ]; then
  "$build/src/app/kr-db" init --demo --dbname demo
fi
# The suite passes the password only in its protected form.
password=$(printf '%s' "${KR_DEMO_PASSWORD:-admin}" | "$build/src/app/kr-db" protect)
exec "$build/src/app/KR_V_MV_VENTAS" "@server=(local);@dbname=demo;@usuario=${KR_DEMO_USER:-admin};@Password=$password" "$@"
