#!/usr/bin/env bash
# Builds the program, creates the embedded demo database when there is none or brings the one
# there up to the current schema version, and starts KR_V_MV_VENTAS on it. Extra arguments go to
# the program. The demo station gets the fiscal printer simulator, the tax-agency simulator
# (kr-afip-sim, on a free port of 127.0.0.1, ended with the program) and, when socat is installed,
# a kitchen printer whose tickets land in <data folder>/comandera-demo.txt. The simulator also
# stands in for the provincial perception-rate service and the taxpayer registry, and the demo's
# rate list is copied to <data folder>/padrones. KR_SIN_SIMULADORES=1 leaves the tax-agency
# simulator out. KR_PROGRAMA=KR_V_CONS_ARTICULOS starts the article query as a program of its own
# instead; --renumera (or KR_PROGRAMA=RE_ZivuzoreZEVI) starts the renumbering program;
# KR_PROGRAMA=kr-grilla the data grid on a query (scripts/grilla.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_BUILD_TESTS=OFF -DKR_BUILD_BENCH=OFF >/dev/null
programa="${KR_PROGRAMA:-KR_V_MV_VENTAS}"
if [ "${1:-}" = "--renumera" ]; then
  programa=RE_ZivuzoreZEVI
  shift
fi
case "$programa" in
  KR_V_MV_VENTAS|KR_V_CONS_ARTICULOS|RE_ZivuzoreZEVI|kr-grilla) ;;
  *) echo "run.sh: KR_PROGRAMA must be KR_V_MV_VENTAS, KR_V_CONS_ARTICULOS, RE_ZivuzoreZEVI or kr-grilla" >&2; exit 2 ;;
esac
cmake --build "$build" -j"${KR_JOBS:-$(nproc)}" --target "$programa" kr-db kr-afip-sim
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
# The pictures of the demo's cold cuts 3001 to 3003, stored as the article maintenance stores them
# (kr-db imagen) when their thumbnails are missing from the pictures folder (RutaImagenes).
pictures=$(printf "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'RutaImagenes'" |
  KR_DB_PASSWORD="$admin_password" "$kr_db" exec --dbname demo --user admin 2>/dev/null | sed -n 2p |
  tr '\\' / | sed 's/^ *//; s/ *$//' || true)
case "$pictures" in /*) ;; *) pictures="$data/$pictures" ;; esac
for article in 3001 3002 3003; do
  if [ ! -f "${pictures%/}/thumbs3/$article.bmp" ]; then
    KR_DB_PASSWORD="$admin_password" "$kr_db" imagen --dbname demo --user admin --articulo "$article" \
      --archivo "db/demo/imagenes/fiambres/$article.png" >/dev/null || true
  fi
done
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
# ini_set SECTION KEY VALUE and ini_get SECTION [KEY] on "$ini".
. scripts/ini.sh
# The kitchen printer COMANDERA of the demo: COM3 is a pty whose output socat appends to
# comandera-demo.txt; socat ends with the program.
if command -v socat >/dev/null; then
  if ! has_record "$data/Comanderas.cfg" 910 254 150 COMANDERA; then
    "$kr_db" estacion comandera --nombre COMANDERA --puerto COM3 --fecha --cliente
  fi
  rm -f "$data/comandera-demo"
  socat -u "pty,link=$data/comandera-demo,raw,echo=0" "open:$data/comandera-demo.txt,creat,append" &
  helpers+=("$!")
  for _ in $(seq 50); do [ -e "$data/comandera-demo" ] && break; sleep 0.1; done
  ini_set Puertos COM3 "$data/comandera-demo"
fi
# The tax-agency simulator of the demo. On the first run (no [FacturaElectronica] section yet) it
# makes its certificates for the demo company's CUIT in <data>/simulador-afip, the shop's key goes
# straight into the station's secrets, and the section is written marked DEMO_SIMULADOR=SI. Every
# run starts the simulator on a free port and points the addresses of a section so marked at it;
# a section without the mark is the shop's own and is never touched.
# The provincial perception rate of the demo, on the same simulator: on the first run (no
# [PercepcionIIBB] section yet) the section is written marked DEMO_SIMULADOR=SI with the rate-list
# folder <data>/padrones and the service's demo password goes into the secret IIBB_CLAVE; every
# run copies the demo's rate list there, points the marked section's URL at the simulator and
# gives the simulator its demo tables (the service's user and password, account 2's rate, the
# demo customers as registry persons). A section without the mark is the shop's own.
iibb_password=demo-iibb
iibb_demo() {
  local port=$1 body
  if [ -z "$(ini_get PercepcionIIBB)" ]; then
    ini_set PercepcionIIBB DEMO_SIMULADOR SI
    ini_set PercepcionIIBB USUARIO ""
    ini_set PercepcionIIBB CARPETA_PADRONES "$data/padrones"
    printf '%s\n' "$iibb_password" | "$kr_db" secret IIBB_CLAVE >/dev/null
  fi
  [ "$(ini_get PercepcionIIBB DEMO_SIMULADOR | tr a-z A-Z)" = SI ] || return 0
  mkdir -p "$data/padrones"
  cp db/demo/padrones/padron-iibb-demo.txt "$data/padrones/"
  ini_set PercepcionIIBB URL "http://127.0.0.1:$port/DomicilioElectronico/SeguridadCliente/dfeServicioConsulta.do"
  body=$(cat <<JSON
{"iibb": {"usuario": "30712345671", "clave": "$iibb_password"},
 "alicuotas": {"30685432192": "3.00"},
 "personas": {
  "30685432192": {"razonSocial": "Distribuidora del Centro S.A.", "impuestos": [10, 30], "idProvincia": 3,
                  "direccion": "Bv. Illia 456", "localidad": "Córdoba", "codPostal": "5000"},
  "20234567897": {"apellido": "Martínez", "nombre": "Jorge Alberto", "monotributo": true, "idProvincia": 3,
                  "direccion": "Colón 789", "localidad": "Villa Allende", "codPostal": "5105"},
  "30709876542": {"razonSocial": "Cooperativa Escolar Nº 12", "impuestos": [32], "idProvincia": 3,
                  "direccion": "Rivadavia 55", "localidad": "Río Cuarto", "codPostal": "5800"},
  "30711122237": {"razonSocial": "Kiosco El Puente", "impuestos": [30], "idProvincia": 3,
                  "direccion": "San Jerónimo 1020", "localidad": "Córdoba", "codPostal": "5000"},
  "30716660008": {"razonSocial": "Ferretería Los Andes S.R.L.", "impuestos": [10, 30], "idProvincia": 3,
                  "direccion": "Av. Colón 2450", "localidad": "Córdoba", "codPostal": "5000"}}}
JSON
)
  sim_order "$port" "$body" "the provincial demo tables"
}
# sim_order PORT JSON WHAT: a POST /simulador order, in plain HTTP through bash itself (no HTTP
# client is needed); a refusal is told naming WHAT.
sim_order() {
  local port=$1 body=$2 what=$3 len reply
  len=$(printf '%s' "$body" | wc -c)
  if exec 3<>"/dev/tcp/127.0.0.1/$port"; then
    printf 'POST /simulador HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
      "$len" "$body" >&3
    reply=$(head -n 1 <&3 || true)
    exec 3>&-
    case "$reply" in
      "HTTP/1.1 200"*) ;;
      *) echo "run.sh: the simulator did not take $what: $reply" >&2 ;;
    esac
  fi
}
if [ "${KR_SIN_SIMULADORES:-}" != 1 ]; then
  afip_sim="$build/src/app/kr-afip-sim"
  sim_dir="$data/simulador-afip"
  demo_section() { [ "$(ini_get FacturaElectronica DEMO_SIMULADOR | tr a-z A-Z)" = SI ]; }
  first_run=""
  [ -n "$(ini_get FacturaElectronica)" ] || first_run=1
  # The station's secrets hold the key of one certificate only: the one the settings name. A data
  # folder whose certificate is not that one (another KR_HOME used since) gets new ones and the key.
  if [ -n "$first_run" ] || { demo_section && { [ ! -f "$sim_dir/cliente.pem" ] ||
       [ "$(ini_get FacturaElectronica CERTIFICADO)" != "$sim_dir/cliente.pem" ]; }; }; then
    cuit=$(printf "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'CUIT'" |
      KR_DB_PASSWORD="$admin_password" "$kr_db" exec --dbname demo --user admin 2>/dev/null | sed -n 2p | tr -dc 0-9 ||
      true)
    "$afip_sim" certificados --carpeta "$sim_dir" --cuit "${cuit:-30712345671}" |
      "$kr_db" secret FE_CLAVE_PRIVADA --archivo - >/dev/null
  fi
  if [ -n "$first_run" ]; then
    ini_set FacturaElectronica DEMO_SIMULADOR SI
    ini_set FacturaElectronica CA ""
    ini_set FacturaElectronica CUIT ""
  fi
  if demo_section; then
    # The certificate of this data folder's simulator, whose key the secrets now hold.
    ini_set FacturaElectronica CERTIFICADO "$sim_dir/cliente.pem"
    sim_out="$sim_dir/servir.log"
    "$afip_sim" servir --carpeta "$sim_dir" >"$sim_out" 2>&1 &
    sim_pid=$!
    helpers+=("$sim_pid")
    port=""
    for _ in $(seq 100); do
      port=$(sed -n 's/^PUERTO \([0-9]*\)$/\1/p' "$sim_out")
      if [ -n "$port" ] || ! kill -0 "$sim_pid" 2>/dev/null; then break; fi
      sleep 0.05
    done
    if [ -n "$port" ]; then
      ini_set FacturaElectronica URL_WSAA "http://127.0.0.1:$port/ws/services/LoginCms"
      ini_set FacturaElectronica URL_WSFE "http://127.0.0.1:$port/wsfev1/service.asmx"
      ini_set FacturaElectronica URL_PADRON "http://127.0.0.1:$port/sr-padron/webservices/personaServiceA5"
      echo "run.sh: the tax-agency simulator answers on http://127.0.0.1:$port (state: $sim_dir/estado.json)."
      # The station keeps its tickets by login address, and the port is new: the tickets the
      # simulator issued on the last run's port are ended, or it would refuse every login while
      # they last, as the agency refuses a second ticket.
      sim_order "$port" '{"venceTickets": true}' "the end of the last run's tickets"
      iibb_demo "$port"
    else
      echo "run.sh: the tax-agency simulator did not start: $(cat "$sim_out")" >&2
    fi
  fi
fi
# The suite passes the password only in its protected form.
password=$(printf '%s' "${KR_DEMO_PASSWORD:-admin}" | "$kr_db" protect)
# Not exec'd: the simulators started above are ended when the program ends.
status=0
"$build/src/app/$programa" "@server=(local);@dbname=demo;@usuario=$user;@Password=$password" "$@" || status=$?
exit "$status"
