#!/usr/bin/env bash
# Makes a central point of sale beside the embedded demo database, for trying the replenishment
# orders a branch sends to it: the demo database "central" in the data folder when it is missing,
# standing both as the cloud (its NUBE_LICENCIAS row for the account "DEMO" and its register row
# of V_TA_TPV for this point of sale, pointing at itself) and as the central point of sale; the
# demo's CUENTA_NUBE, TPV_CODIGO and TPV_SUCURSAL, the account the order-only mode orders on
# (CuentaCtroDist, the customer 22, which other sales then refuse) and a second business unit to order from; in the statistics database the central-server
# set (grServer, grdbname, gruser) and USUARIO_SERVER_TPV; and the passwords as installation
# secrets of this station (CentralPassword, CLAVE_SERVER_TPV). Run it with the same KR_HOME and
# XDG_CONFIG_HOME as scripts/run.sh, after run.sh made the demo database. KR_DEMO_ADMIN_PASSWORD
# is the demo administrator's password (admin). Then start the program in the order-only mode:
#   scripts/run.sh ';@ParametroAdicional=SoloNotasPedidoCD;'
set -euo pipefail
cd "$(dirname "$0")/.."
kr_db="${KR_DB:-build/release/src/app/kr-db}"
if [ ! -x "$kr_db" ]; then
  echo "central-prueba.sh: no está $kr_db (scripts/run.sh lo compila)" >&2
  exit 2
fi
data="${KR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/kr-ventas}"
password="${KR_DEMO_ADMIN_PASSWORD:-admin}"
if [ ! -f "$data/demo.db" ] || [ ! -f "$data/VQ_ESTADISTICAS.db" ]; then
  echo "central-prueba.sh: no hay base demo en $data (ejecute scripts/run.sh primero)" >&2
  exit 2
fi
if [ ! -f "$data/central.db" ]; then
  "$kr_db" init --demo --dbname central
fi
KR_DB_PASSWORD="$password" "$kr_db" exec --dbname central --user admin <<'SQL'
DELETE FROM NUBE_LICENCIAS WHERE CUENTA = 'DEMO'
INSERT INTO NUBE_LICENCIAS (CUENTA, IDCLIENTE, FTPSERVER, FTPUSUARIO, FTPCLAVE) VALUES ('DEMO', '00042', '127.0.0.1', 'tienda', '')
DELETE FROM V_TA_TPV WHERE CODIGO = '   1'
INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, IDCLIENTE, CODCLIENTE, BASESERVIDOR, SERVERREMOTO, INTERNET, BAJA, CONECTADO) VALUES ('   1', 'Sucursal Demo', '00042', '000000021', 'central', '(local)', 0, 0, 0)
SQL
KR_DB_PASSWORD="$password" "$kr_db" exec --dbname demo --user admin <<'SQL'
DELETE FROM TA_CONFIGURACION WHERE Clave IN ('CUENTA_NUBE', 'TPV_CODIGO', 'TPV_SUCURSAL', 'CUENTACTRODIST')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CUENTACTRODIST', '22', '', 0, 'DATOS')
DELETE FROM V_TA_UNIDADNEGOCIO WHERE CODIGO = '   2'
INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, PDV, USAEFC, SUCURSALCUENTA, IDDEPOSITODIF, MOTIVOPARADIFERENCIAS, MODIFICADIFERENCIAS) VALUES ('   2', 'Centro de distribución', '1', 'NO', 0, '   1', '   2', 1)
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CUENTA_NUBE', 'DEMO', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TPV_CODIGO', '1', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TPV_SUCURSAL', '1', '', 0, 'DATOS')
SQL
# The statistics database's login is a secret of this station: its settings are written on the
# embedded file itself.
python3 - "$data/VQ_ESTADISTICAS.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = [("GRSERVER", "(local)"), ("GRDBNAME", "central"), ("GRUSER", "admin"), ("GRPASS", ""),
        ("USUARIO_SERVER_TPV", "admin")]
for clave, valor in rows:
    db.execute("DELETE FROM TA_CONFIGURACION WHERE UPPER(Clave) = ?", (clave,))
    db.execute("INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES (?, ?, '', 0, 'DATOS')",
               (clave, valor))
db.commit()
PY
printf '%s\n' "$password" | "$kr_db" secret CentralPassword
printf '%s\n' "$password" | "$kr_db" secret CLAVE_SERVER_TPV
echo "Punto de venta central de prueba listo: demo -> central (cuenta DEMO, cliente 000000021), en $data"
