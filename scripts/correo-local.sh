#!/usr/bin/env bash
# A local SMTP server for trying the program's mail: `start` starts tests/support/smtp_local.py in
# STARTTLS mode on a free port of 127.0.0.1 under <data folder>/correo-local (its own test
# authority and certificate), writes the demo station's [Envios] (SMTP_CA) and the demo's mail
# settings (email_server "Otro", eMail_OtroServer 127.0.0.1, email_puerto, email_usuario), and
# stores the installation secret EMAIL_PASSWORD; `ver` lists the mails received with their
# subjects and attachments; `stop` stops the server by its process id (the folder stays).
# Uses build/release's kr-db; KR_HOME and XDG_CONFIG_HOME as the program sees them.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/puerto-libre.sh
data="${KR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/kr-ventas}"
dir="$data/correo-local"
kr_db="${KR_DB:-build/release/src/app/kr-db}"
usuario="${KR_CORREO_USUARIO:-ventas@demo.local}"
admin_password="${KR_DEMO_ADMIN_PASSWORD:-admin}"

sql() { KR_DB_PASSWORD="$admin_password" "$kr_db" exec --dbname demo --user admin >/dev/null; }
ajuste() {
  printf "IF EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = '%s') UPDATE TA_CONFIGURACION SET Valor = '%s' WHERE Clave = '%s' ELSE INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('%s', '%s', '', 0, 'DATOS')\n" \
    "$1" "$2" "$1" "$1" "$2" | sql
}

case "${1:-}" in
  start)
    mkdir -p "$dir/buzon"
    chmod 700 "$dir"
    if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
      echo "correo-local: ya está en marcha en el puerto $(cat "$dir/puerto")"
      exit 0
    fi
    if [ ! -f "$dir/srv.pem" ]; then
      printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >"$dir/ext.cnf"
      openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/ca.key" -out "$dir/ca.pem" -days 30 \
        -subj "/CN=KR Correo Local CA" 2>/dev/null
      openssl req -newkey rsa:2048 -nodes -keyout "$dir/srv.key" -out "$dir/srv.csr" -subj "/CN=127.0.0.1" 2>/dev/null
      openssl x509 -req -in "$dir/srv.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
        -out "$dir/srv.pem" -days 30 -extfile "$dir/ext.cnf" 2>/dev/null
    fi
    # The same port again when there is one, so the station's settings stay right.
    port=$(cat "$dir/puerto" 2>/dev/null || free_port correo-local)
    if [ ! -f "$dir/clave" ]; then
      head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$dir/clave"
      chmod 600 "$dir/clave"
    fi
    clave=$(cat "$dir/clave")
    setsid /usr/bin/python3 tests/support/smtp_local.py starttls "$usuario" "$clave" "$dir/buzon" \
      "$dir/srv.pem" "$dir/srv.key" "$port" >"$dir/salida.log" 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 1 50); do grep -q PUERTO "$dir/salida.log" 2>/dev/null && break; sleep 0.2; done
    grep -q PUERTO "$dir/salida.log" || { cat "$dir/salida.log" >&2; exit 1; }
    echo "$port" >"$dir/puerto"
    conf="${XDG_CONFIG_HOME:-$HOME/.config}/kr-ventas"
    mkdir -p "$conf"
    ini="$conf/ZM000pr.INI"
    touch "$ini"
    grep -q '^\[Envios\]' "$ini" || printf '\n[Envios]\n' >>"$ini"
    sed -i '/^SMTP_CA=/d' "$ini"
    sed -i "/^\[Envios\]/a SMTP_CA=$dir/ca.pem" "$ini"
    ajuste email_server Otro
    ajuste eMail_OtroServer 127.0.0.1
    ajuste email_puerto "$port"
    ajuste email_usuario "$usuario"
    printf '%s' "$clave" | "$kr_db" secret EMAIL_PASSWORD >/dev/null
    echo "correo-local: SMTP con STARTTLS en 127.0.0.1:$port, usuario $usuario; correos en $dir/buzon"
    ;;
  ver)
    shopt -s nullglob
    n=0
    for j in "$dir"/buzon/m*.json; do
      n=$((n + 1))
      /usr/bin/python3 - "$j" <<'PY'
import json, sys
m = json.load(open(sys.argv[1], encoding="utf-8"))
c = m["cabeceras"]
print("%s  %s -> %s" % (sys.argv[1].rsplit("/", 1)[-1], m["remitente"], ", ".join(m["destinatarios"])))
print("   Asunto: %s   Fecha: %s" % (c.get("Subject", ""), c.get("Date", "")))
for a in m["adjuntos"]:
    print("   Adjunto: %s (%s, sha256 %s)" % (a["nombre"], a["tipo"], a["sha256"][:16]))
PY
    done
    [ "$n" -eq 0 ] && echo "correo-local: ningún correo recibido"
    true
    ;;
  stop)
    if [ -f "$dir/pid" ]; then
      kill "$(cat "$dir/pid")" 2>/dev/null || true
      rm -f "$dir/pid"
    fi
    echo "correo-local: detenido"
    ;;
  *)
    echo "uso: scripts/correo-local.sh start|ver|stop" >&2
    exit 2
    ;;
esac
