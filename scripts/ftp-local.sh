#!/usr/bin/env bash
# A stand-in document server for trying the program: the test suite's FTP server
# (tests/support/ftp_local.py, python3-pyftpdlib) on 127.0.0.1 under <data folder>/ftp-local/raiz,
# with the demo station set to upload there: [Envios] of ZM000pr.INI, the installation secret
# FTP_DOCUMENTOS_PASSWORD (a fresh random password, given to the server on its standard input)
# and the customer code FTP_CODIGOCTA "00042" in the statistics database.
#   scripts/ftp-local.sh start   starts it and sets the station (FTP_TLS=SI for FTPS: a test
#                                authority and a certificate for 127.0.0.1 are made, FTP_CA set)
#   scripts/ftp-local.sh ver     lists the files uploaded
#   scripts/ftp-local.sh stop    ends it
set -euo pipefail
cd "$(dirname "$0")/.."
data="${KR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/kr-ventas}"
config="${XDG_CONFIG_HOME:-$HOME/.config}/kr-ventas"
dir="$data/ftp-local"
kr_db="${KR_DB_TOOL:-build/release/src/app/kr-db}"
user=documentos

ini_set() {   # key value: writes the key into [Envios] of ZM000pr.INI, keeping every other line
  mkdir -p "$config"
  /usr/bin/python3 - "$config/ZM000pr.INI" "$1" "$2" <<'PY'
import sys, os
ruta, clave, valor = sys.argv[1], sys.argv[2], sys.argv[3]
lineas = open(ruta, encoding="cp1252").read().splitlines() if os.path.exists(ruta) else []
salida, seccion, hecho, dentro = [], False, False, False
for l in lineas:
    t = l.strip()
    if t.startswith("["):
        if dentro and not hecho:
            salida.append("%s=%s" % (clave, valor)); hecho = True
        dentro = t.lower() == "[envios]"; seccion = seccion or dentro
    elif dentro and t.split("=", 1)[0].strip().lower() == clave.lower():
        if not hecho: salida.append("%s=%s" % (clave, valor)); hecho = True
        continue
    salida.append(l)
if not hecho:
    if not seccion: salida.append("[Envios]")
    salida.append("%s=%s" % (clave, valor))
open(ruta, "w", encoding="cp1252", newline="\r\n").write("\n".join(salida) + "\n")
PY
}

case "${1:-}" in
  start)
    if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
      echo "ftp-local: ya está en marcha (puerto $(cat "$dir/puerto"))"; exit 0
    fi
    [ -x "$kr_db" ] || { echo "ftp-local: falta $kr_db (scripts/run.sh lo construye)" >&2; exit 1; }
    mkdir -p "$dir/raiz"
    clave=$(openssl rand -hex 12)
    modo=ftp
    extra=()
    if [ "${FTP_TLS:-NO}" = SI ]; then
      modo=ftps
      openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/ca.key" -out "$dir/ca.pem" -days 30 \
        -subj "/CN=Autoridad local KR" 2>/dev/null
      openssl req -newkey rsa:2048 -nodes -keyout "$dir/srv.key" -out "$dir/srv.csr" -subj "/CN=127.0.0.1" 2>/dev/null
      printf 'subjectAltName=IP:127.0.0.1\n' > "$dir/srv.ext"
      openssl x509 -req -in "$dir/srv.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
        -out "$dir/srv.pem" -days 30 -extfile "$dir/srv.ext" 2>/dev/null
      extra=("$dir/srv.pem" "$dir/srv.key")
    fi
    : > "$dir/salida"
    printf '%s\n' "$clave" | setsid /usr/bin/python3 tests/support/ftp_local.py "$modo" "$dir/raiz" "$user" "${extra[@]}" \
      > "$dir/salida" 2> "$dir/servidor.log" &
    echo $! > "$dir/pid"
    for _ in $(seq 50); do grep -q '^PUERTO ' "$dir/salida" && break; sleep 0.1; done
    puerto=$(awk '/^PUERTO /{print $2}' "$dir/salida")
    [ -n "$puerto" ] || { echo "ftp-local: el servidor no arrancó; ver $dir/servidor.log" >&2; exit 1; }
    echo "$puerto" > "$dir/puerto"
    ini_set FTP_DOCUMENTOS_SERVIDOR 127.0.0.1
    ini_set FTP_DOCUMENTOS_USUARIO "$user"
    ini_set FTP_DOCUMENTOS_PUERTO "$puerto"
    ini_set FTP_TLS "${FTP_TLS:-NO}"
    ini_set FTP_CA "$([ "$modo" = ftps ] && echo "$dir/ca.pem" || true)"
    printf '%s\n' "$clave" | "$kr_db" secret FTP_DOCUMENTOS_PASSWORD >/dev/null
    # The demo's statistics database is an embedded file whose login is a random secret of the
    # station: the customer code goes straight into its settings table.
    /usr/bin/python3 - "$data/VQ_ESTADISTICAS.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
if db.execute("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE UPPER(CLAVE) = 'FTP_CODIGOCTA'").fetchone()[0]:
    db.execute("UPDATE TA_CONFIGURACION SET VALOR = '00042' WHERE UPPER(CLAVE) = 'FTP_CODIGOCTA'")
else:
    db.execute("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX, POLITICANEGOCIO, GRUPO) VALUES ('FTP_CODIGOCTA', '00042', '', 0, 'VPS')")
db.commit()
PY
    echo "ftp-local: $modo en 127.0.0.1:$puerto, carpeta $dir/raiz"
    ;;
  ver)
    [ -d "$dir/raiz" ] || { echo "ftp-local: no hay nada subido"; exit 0; }
    (cd "$dir/raiz" && find . -type f -printf '%P\t%s bytes\n' | sort)
    ;;
  stop)
    if [ -f "$dir/pid" ]; then
      kill "$(cat "$dir/pid")" 2>/dev/null || true
      rm -f "$dir/pid"
    fi
    echo "ftp-local: detenido"
    ;;
  *)
    echo "uso: scripts/ftp-local.sh start|ver|stop" >&2; exit 2 ;;
esac
