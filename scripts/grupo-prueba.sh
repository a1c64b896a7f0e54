#!/usr/bin/env bash
# Makes a company group around the embedded demo database, for trying the replication of
# master-data changes: the demo databases "sucursal2" (a second point of sale) and "grupo" (the
# company-group database) beside "demo" in the data folder when they are missing, "Sucursal 2"
# registered in the demo's V_TA_TPV, the demo's GRP_ settings (articles and prices replicated to
# the group database, every operation allowed) and the two passwords as installation secrets of
# this station. Run it with the same KR_HOME and XDG_CONFIG_HOME as scripts/run.sh, after run.sh
# made the demo database. KR_DEMO_ADMIN_PASSWORD is the demo administrator's password (admin).
set -euo pipefail
cd "$(dirname "$0")/.."
kr_db="${KR_DB:-build/release/src/app/kr-db}"
if [ ! -x "$kr_db" ]; then
  echo "grupo-prueba.sh: no está $kr_db (scripts/run.sh lo compila)" >&2
  exit 2
fi
data="${KR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/kr-ventas}"
password="${KR_DEMO_ADMIN_PASSWORD:-admin}"
if [ ! -f "$data/demo.db" ]; then
  echo "grupo-prueba.sh: no hay base demo en $data (ejecute scripts/run.sh primero)" >&2
  exit 2
fi
for base in sucursal2 grupo; do
  if [ ! -f "$data/$base.db" ]; then
    "$kr_db" init --demo --dbname "$base"
  fi
done
KR_DB_PASSWORD="$password" "$kr_db" exec --dbname demo --user admin <<'SQL'
DELETE FROM V_TA_TPV WHERE CODIGO = '   2'
INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, DBNAME, USUARIO, PASSWORD, INTERNET, BAJA, CONECTADO) VALUES ('   2', 'Sucursal 2', '(local)', 'sucursal2', 'admin', '', 0, 0, 0)
DELETE FROM TA_CONFIGURACION WHERE Clave IN ('GRP_DESHABILITADO', 'GRP_TABLAS', 'GRP_TIPOS', 'GRP_SERVER', 'GRP_BASE', 'GRP_USER')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('GRP_DESHABILITADO', '0', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('GRP_TABLAS', '', '|V_MA_ARTICULOS|V_MA_PRECIOS|', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('GRP_TIPOS', '111', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('GRP_SERVER', '(local)', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('GRP_BASE', 'grupo', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('GRP_USER', 'admin', '', 0, 'DATOS')
SQL
printf '%s\n' "$password" | "$kr_db" secret TpvPassword_2
printf '%s\n' "$password" | "$kr_db" secret GrupoPassword
echo "Grupo de prueba listo: demo -> sucursal2 (Sucursal 2) y grupo, en $data"
