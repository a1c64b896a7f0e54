#!/usr/bin/env bash
# Builds kr-grilla and starts it on the embedded demo database as scripts/run.sh starts the
# counter (the database made or upgraded first), showing a query in the data grid:
#   scripts/grilla.sh [--sql TEXT] [--clave COLUMN]
# By default the articles ("SELECT * FROM V_MA_ARTICULOS", key IDARTICULO) with the "Columnas"
# button shown. The tax-agency simulator is not started (KR_SIN_SIMULADORES=0 starts it).
set -euo pipefail
cd "$(dirname "$0")/.."
sql="SELECT * FROM V_MA_ARTICULOS"
clave="IDARTICULO"
while [ $# -gt 0 ]; do
  case "$1" in
    --sql) sql="$2"; shift 2 ;;
    --clave) clave="$2"; shift 2 ;;
    *) echo "grilla.sh: unknown argument $1 (use --sql TEXT, --clave COLUMN)" >&2; exit 2 ;;
  esac
done
export KR_PROGRAMA=kr-grilla
export KR_SIN_SIMULADORES="${KR_SIN_SIMULADORES:-1}"
exec scripts/run.sh --sql "$sql" --clave "$clave" --columnas
