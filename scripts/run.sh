#!/usr/bin/env bash
# Builds the program, creates the embedded demo database when there is none or brings the one
# there up to the current schema version, and starts KR_V_MV_VENTAS on it. Extra arguments go to
# the program. The demo station gets the fiscal printer simulator, the tax-agency simulator
# (kr-afip-sim, on a free port of 127.0.0.1, ended with the program) and, when socat is installed,
# a kitchen printer whose tickets land in <data folder>/comandera-demo.txt. KR_SIN_SIMULADORES=1
# leaves the tax-agency simulator out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_BUILD_TESTS=OFF -DKR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${KR_JOBS:-$(nproc)}" --target KR_V_MV_VENTAS kr-db kr-afip-sim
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
# The station's printer files (this computer and user, as the program names the station).
station="$(hostname)|${USER:-${LOGNAME:-$(id -un)}}"
# Whether FILE (records of LENGTH bytes) holds this station's record whose field at OFFSET/WIDTH
# is not blank (and, with NAME, equals it); keys and names compare without regard to case.
has_record() {
  local file=$1 length=$2 offset=$3 width=$4 name=${5:-} size n key value
  [ -f "$file" ] || return 1
  size=$(stat -c %s "$file")
  for ((n = 0; n < size / length; n++)); do
    key=$(field "$file" $((n * length)) 254)
    value=$(field "$file" $((n * length + offset)) "$width")
    [ "${key,,}" = "${station,,}" ] && [ -n "$value" ] || continue
    [ -z "$name" ] || [ "${value,,}" = "${name,,}" ] && return 0
  done
  return 1
}
# The text of a fixed field: WIDTH bytes at OFFSET without the fill (blanks, NUL, 255, line feeds).
field() {
  dd if="$1" iflag=skip_bytes,count_bytes skip="$2" count="$3" bs=4096 2>/dev/null |
    LC_ALL=C tr -d '\000\377\n' | sed 's/^ *//; s/ *$//'
}
# The demo station issues fiscal vouchers on the simulator unless it names a printer already.
if ! has_record "$data/Printers.Fis" 585 254 150; then
  "$kr_db" estacion fiscal --modelo "Simulador fiscal" --puerto USB
fi
# The processes started here for the demo end with the program.
helpers=()
stop_helpers() { for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop_helpers EXIT
trap 'exit 130' INT TERM HUP
# The station INI (Windows lines kept); sections and keys compare without regard to case.
ini="${XDG_CONFIG_HOME:-$HOME/.config}/kr-ventas/ZM000pr.INI"
mkdir -p "$(dirname "$ini")"
touch "$ini"
# Sets KEY=VALUE in [SECTION], adding the key or the section when missing.
ini_set() {
  awk -v section="$1" -v key="$2" -v value="$3" '
    function name(line) { sub(/\r$/, "", line); gsub(/^[ \t]+|[ \t]+$/, "", line); return tolower(line) }
    NR == 1 && /\r$/ { eol = "\r" }
    { line = name($0) }
    line ~ /^\[/ {
      if (inside && !done) { printf "%s=%s%s\n", key, value, eol; done = 1 }
      inside = (line == "[" tolower(section) "]"); if (inside) seen = 1
    }
    inside && !done && index(line, "=") && name(substr(line, 1, index(line, "=") - 1)) == tolower(key) {
      printf "%s=%s%s\n", key, value, eol; done = 1; next
    }
    { print }
    END {
      if (NR == 0) eol = "\r"
      if (!done) { if (!seen) printf "[%s]%s\n", section, eol; printf "%s=%s%s\n", key, value, eol }
    }' "$ini" >"$ini.tmp" && mv "$ini.tmp" "$ini"
}
# The value of KEY in [SECTION] (blanks and one pair of quotes removed); with no KEY, "[]" when
# the section exists.
ini_get() {
  awk -v section="$1" -v key="${2:-}" '
    function name(line) { sub(/\r$/, "", line); gsub(/^[ \t]+|[ \t]+$/, "", line); return line }
    { line = name($0) }
    line ~ /^\[/ { inside = (tolower(line) == "[" tolower(section) "]"); if (inside && key == "") { print "[]"; exit } next }
    inside && index(line, "=") && tolower(name(substr(line, 1, index(line, "=") - 1))) == tolower(key) {
      value = name(substr(line, index(line, "=") + 1)); if (value ~ /^".*"$/) value = substr(value, 2, length(value) - 2)
      print value; exit
    }' "$ini"
}
# The kitchen printer COMANDERA of the demo: COM3 is a pty whose output socat appends to
# comandera-demo.txt; socat ends with the program.
if command -v socat >/dev/null; then
  if ! has_record "$data/Comanderas.cfg" 910 254 150 COMANDERA; then
    "$kr_db" estacion comandera --nombre COMANDERA --puerto COM3 --fecha --cliente
  fi
  rm -f "$data/comandera-demo"
  socat -u "pty,link=$data/comandera-demo,raw,echo=0" "open:$data/comandera-demo.txt,creat,append" &
  helpers+=($!)
  for _ in $(seq 50); do [ -e "$data/comandera-demo" ] && break; sleep 0.1; done
  ini_set Puertos COM3 "$data/comandera-demo"
fi
# The tax-agency simulator of the demo. On the first run (no [FacturaElectronica] section yet) it
# makes its certificates for the demo company's CUIT in <data>/simulador-afip, the shop's key goes
# straight into the station's secrets, and the section is written marked DEMO_SIMULADOR=SI. Every
# run starts the simulator on a free port and points the addresses of a section so marked at it;
# a section without the mark is the shop's own and is never touched.
if [ "${KR_SIN_SIMULADORES:-}" != 1 ]; then
  afip_sim="$build/src/app/kr-afip-sim"
  sim_dir="$data/simulador-afip"
  first_run=""
  [ -n "$(ini_get FacturaElectronica)" ] || first_run=1
  if [ -n "$first_run" ] || { [ "$(ini_get FacturaElectronica DEMO_SIMULADOR | tr a-z A-Z)" = SI ] && [ ! -f "$sim_dir/cliente.pem" ]; }; then
    cuit=$(printf "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'CUIT'" |
      KR_DB_PASSWORD="$admin_password" "$kr_db" exec --dbname demo --user admin 2>/dev/null | sed -n 2p | tr -dc 0-9)
    "$afip_sim" certificados --carpeta "$sim_dir" --cuit "${cuit:-30712345671}" |
      "$kr_db" secret FE_CLAVE_PRIVADA --archivo - >/dev/null
  fi
  if [ -n "$first_run" ]; then
    ini_set FacturaElectronica DEMO_SIMULADOR SI
    ini_set FacturaElectronica CERTIFICADO "$sim_dir/cliente.pem"
    ini_set FacturaElectronica CA ""
    ini_set FacturaElectronica CUIT ""
  fi
  if [ "$(ini_get FacturaElectronica DEMO_SIMULADOR | tr a-z A-Z)" = SI ]; then
    sim_out="$sim_dir/servir.log"
    "$afip_sim" servir --carpeta "$sim_dir" >"$sim_out" 2>&1 &
    helpers+=($!)
    port=""
    for _ in $(seq 100); do
      port=$(sed -n 's/^PUERTO \([0-9]*\)$/\1/p' "$sim_out")
      [ -n "$port" ] || ! kill -0 "${helpers[-1]}" 2>/dev/null && break
      sleep 0.05
    done
    if [ -n "$port" ]; then
      ini_set FacturaElectronica URL_WSAA "http://127.0.0.1:$port/ws/services/LoginCms"
      ini_set FacturaElectronica URL_WSFE "http://127.0.0.1:$port/wsfev1/service.asmx"
      ini_set FacturaElectronica URL_PADRON "http://127.0.0.1:$port/sr-padron/webservices/personaServiceA5"
      echo "run.sh: the tax-agency simulator answers on http://127.0.0.1:$port (state: $sim_dir/estado.json)."
    else
      echo "run.sh: the tax-agency simulator did not start: $(cat "$sim_out")" >&2
    fi
  fi
fi
# The suite passes the password only in its protected form.
password=$(printf '%s' "${KR_DEMO_PASSWORD:-admin}" | "$kr_db" protect)
# Not exec'd: the simulators started above are ended when the program ends.
status=0
"$build/src/app/KR_V_MV_VENTAS" "@server=(local);@dbname=demo;@usuario=$user;@Password=$password" "$@" || status=$?
exit "$status"
