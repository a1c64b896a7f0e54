#!/bin/sh
# Checks the database tool end to end: demo creation, refusal to overwrite, running SQL text,
# every result set and error of a batch in order, exit codes, password change and the protected form.
set -u
TOOL="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export KR_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/share"
unset KR_DB_PASSWORD
fail() { echo "FAIL: $*"; exit 1; }

"$TOOL" init --demo --dbname demo >"$WORK/init.out" 2>&1 || { cat "$WORK/init.out"; fail "init --demo"; }
[ -f "$KR_HOME/demo.db" ] || fail "demo.db not created in the data folder"
[ -f "$KR_HOME/VQ_ESTADISTICAS.db" ] || fail "statistics database not created beside it"

"$TOOL" init --demo --dbname demo >"$WORK/again.out" 2>&1 && fail "init overwrote an existing database"
grep -q "ya existe" "$WORK/again.out" || fail "no Spanish refusal: $(cat "$WORK/again.out")"

export KR_DB_PASSWORD=admin
printf "SELECT CODIGO, LETRAS, SISTEMA FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1\nSELECT COUNT(*) AS N FROM V_MA_ARTICULOS" \
    | "$TOOL" exec --server "(local)" --dbname demo --user admin >"$WORK/exec.out" 2>&1 \
    || { cat "$WORK/exec.out"; fail "exec of a SELECT"; }
printf 'CODIGO\tLETRAS\tSISTEMA\nFC  \tAB\tVENTAS\nN\n31\n' | cmp -s - "$WORK/exec.out" \
    || fail "both result sets expected in order: $(cat "$WORK/exec.out")"

# The demo's authorisation constant is kept as a salted hash, never in clear.
printf "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'ConstanteAutorizacion'" \
    | "$TOOL" exec --dbname demo --user admin >"$WORK/constante.out" 2>&1 || fail "exec of the constant"
grep -q '^pbkdf2\$' "$WORK/constante.out" || fail "the demo constant is not hashed: $(cat "$WORK/constante.out")"

# Every result set and every error in batch order; NULL, numbers with "." and ISO dates.
printf "SELECT NULL AS A, 1.5 AS B, CONVERT(datetime, '05/03/2021 10:30') AS C\nINSERT INTO V_TA_CPTE (CODIGO, TALONARIO) SELECT CODIGO, TALONARIO FROM V_TA_CPTE WHERE CODIGO = 'FC'\nSELECT 'x' AS D\nSELECT * FROM NO_EXISTE\nSELECT 2 AS E" \
    | "$TOOL" exec --dbname demo --user admin >"$WORK/multi.out" 2>&1 && fail "a batch with errors exited 0"
sed 's/^\(error [0-9]*\):.*/\1/' "$WORK/multi.out" >"$WORK/multi.cut"
printf 'A\tB\tC\nNULL\t1.5\t2021-03-05 10:30:00\nerror 2627\nD\nx\nerror 208\n' | cmp -s - "$WORK/multi.cut" \
    || fail "unexpected multi-result output: $(cat "$WORK/multi.out")"

printf "SELECT CODIGO, LETRAS, SISTEMA FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1" \
    | "$TOOL" exec --dbname "$KR_HOME/demo.db" --user admin >"$WORK/fc.out" 2>&1 || fail "exec by path"
printf 'CODIGO\tLETRAS\tSISTEMA\nFC  \tAB\tVENTAS\n' | cmp -s - "$WORK/fc.out" || fail "unexpected rows: $(cat "$WORK/fc.out")"

echo "SELECT * FROM NO_EXISTE" | "$TOOL" exec --dbname demo --user admin >"$WORK/bad.out" 2>&1 \
    && fail "a failing batch exited 0"
grep -q "^error 208: " "$WORK/bad.out" || fail "no error line: $(cat "$WORK/bad.out")"

echo "nueva" | "$TOOL" passwd cajero --dbname demo --user admin >/dev/null 2>&1 || fail "passwd"
echo "x" | "$TOOL" passwd nadie --dbname demo --user admin >/dev/null 2>&1 && fail "passwd of an unknown user"
KR_DB_PASSWORD=nueva "$TOOL" exec --dbname demo --user cajero </dev/null >/dev/null 2>&1 || fail "login with the new password"
KR_DB_PASSWORD=cajero "$TOOL" exec --dbname demo --user cajero </dev/null >/dev/null 2>&1 && fail "old password still accepted"

# Bad input is an error, never a crash or a hang: deep nesting, stray bytes, NUL in a literal.
awk 'BEGIN { for (i = 0; i < 5000; i++) printf "("; printf "SELECT 1"; for (i = 0; i < 5000; i++) printf ")" }' >"$WORK/deep.sql"
awk 'BEGIN { for (i = 0; i < 20000; i++) printf "BEGIN "; printf "SELECT 1 AS A"; for (i = 0; i < 20000; i++) printf " END" }' >"$WORK/blocks.sql"
awk 'BEGIN { srand(17); for (i = 0; i < 4000; i++) printf "%c", 32 + int(rand() * 95) }' >"$WORK/noise.sql"
printf "SELECT 'a\000b' AS A, LEN('a\000b') AS L\nSELECT 'x'AND" >"$WORK/nul.sql"
for f in deep blocks noise nul; do
    KR_DB_PASSWORD=admin timeout 60 "$TOOL" exec --dbname demo --user admin <"$WORK/$f.sql" >"$WORK/$f.out" 2>&1
    rc=$?
    [ "$rc" -eq 1 ] || fail "$f input: exit $rc $(head -c 300 "$WORK/$f.out")"
    grep -q "^error [1-9][0-9]*: " "$WORK/$f.out" || fail "$f input: no numbered error: $(head -c 300 "$WORK/$f.out")"
done
grep -q "^error 191: " "$WORK/deep.out" && grep -q "^error 191: " "$WORK/blocks.out" || fail "nesting not refused as 191"
printf 'A\tL\na\000b\t3\n' | cmp -s - "$(sed -n 1,2p "$WORK/nul.out" >"$WORK/nul.head"; echo "$WORK/nul.head")" \
    || fail "the NUL character was not kept: $(od -c "$WORK/nul.out" | head -3)"

P=$(echo "secreto" | "$TOOL" protect) || fail "protect"
[ -n "$P" ] && ! echo "$P" | grep -q secreto || fail "protect printed the password"
echo "valor" | "$TOOL" secret Prueba >/dev/null || fail "secret"
grep -q valor "$XDG_CONFIG_HOME/kr-ventas/secrets.ini" && fail "secret stored in clear"
# The same creation against a PostgreSQL server, when one is given (scripts/pg-cluster.sh env).
# The station's printer records: written without a database, this station's replaced, another
# station's kept, bad options refused in Spanish.
field() { dd if="$1" bs=1 skip="$2" count="$3" 2>/dev/null | tr -d ' '; }
"$TOOL" estacion fiscal --modelo "Simulador fiscal" --puerto usb >"$WORK/fis.out" 2>&1 || fail "estacion fiscal: $(cat "$WORK/fis.out")"
USER=otra "$TOOL" estacion fiscal --modelo "Otro modelo" >/dev/null 2>&1 || fail "estacion fiscal of another station"
"$TOOL" estacion fiscal --modelo "Simulador fiscal" --puerto COM2 >"$WORK/fis2.out" 2>&1 || fail "estacion fiscal again"
grep -q "reemplaza" "$WORK/fis2.out" || fail "the station's record not said replaced: $(cat "$WORK/fis2.out")"
fis="$KR_HOME/Printers.Fis"
[ "$(stat -c %s "$fis")" -eq 1170 ] || fail "Printers.Fis should hold two records: $(stat -c %s "$fis") bytes"
[ "$(field "$fis" 0 254)" = "$(hostname)|otra" ] || fail "the other station's record moved: $(field "$fis" 0 254)"
[ "$(field "$fis" 585 254)$(field "$fis" 839 150)$(field "$fis" 1139 5)" = "$(hostname)|${USER:-$(id -un)}SimuladorfiscalCOM2" ] \
    || fail "unexpected fiscal record: $(dd if="$fis" bs=1 skip=585 count=559 2>/dev/null | tr -s ' ')"
"$TOOL" estacion comandera --nombre COCINA --puerto COM3 --encabezado "Bar El Sol" --fecha --corte >/dev/null 2>&1 \
    || fail "estacion comandera"
"$TOOL" estacion comandera --nombre BARRA --puerto com4 >/dev/null 2>&1 || fail "estacion comandera BARRA"
"$TOOL" estacion comandera --nombre cocina --puerto COM5 >/dev/null 2>&1 || fail "estacion comandera again"
cfg="$KR_HOME/Comanderas.cfg"
[ "$(stat -c %s "$cfg")" -eq 1820 ] || fail "Comanderas.cfg should hold two records: $(stat -c %s "$cfg") bytes"
[ "$(field "$cfg" 254 150)$(field "$cfg" 404 5)$(field "$cfg" 1164 150)$(field "$cfg" 1314 5)" = "BARRACOM4cocinaCOM5" ] \
    || fail "unexpected kitchen records: $(tr -s ' ' <"$cfg")"
# Options: "S" with the text, "N" for those not asked.
"$TOOL" estacion comandera --nombre COCINA --puerto COM3 --encabezado "Bar El Sol" --fecha --corte >/dev/null 2>&1
[ "$(field "$cfg" 1321 1)$(field "$cfg" 1322 10)$(field "$cfg" 1472 1)$(field "$cfg" 1623 1)$(field "$cfg" 1624 1)$(field "$cfg" 1817 1)" = "SBarElSolNSNS" ] \
    || fail "unexpected kitchen options: $(dd if="$cfg" bs=1 skip=1321 count=500 2>/dev/null | tr -s ' ')"
for bad in "estacion" "estacion fiscal --puerto USB" "estacion fiscal --modelo X --puerto COM123" \
           "estacion comandera --nombre COCINA --puerto USB" "estacion comandera --puerto COM3" \
           "estacion comandera --nombre COCINA --puerto COM3 --color"; do
    # shellcheck disable=SC2086
    "$TOOL" $bad >"$WORK/bad-estacion.out" 2>&1 && fail "accepted: $bad"
    grep -q "^kr-db: \(Indique\|Puerto no válido\|Argumento desconocido\)" "$WORK/bad-estacion.out" \
        || fail "no Spanish error for $bad: $(cat "$WORK/bad-estacion.out")"
done
[ "$(stat -c %s "$cfg")" -eq 1820 ] || fail "a refused command changed Comanderas.cfg"

if [ -n "${KR_PG_HOST:-}" ]; then
    PGPASSWORD=$(cat "$KR_PG_PASSWORD_FILE") || fail "no PostgreSQL password file"
    export PGPASSWORD KR_DB_PASSWORD="$PGPASSWORD"
    SERVER="$KR_PG_HOST,${KR_PG_PORT:-5432}"
    PGDB="kr_test_$$_$(date +%s)"
    pg() { psql -X -q -t -A -h "$KR_PG_HOST" -p "${KR_PG_PORT:-5432}" -U "$KR_PG_USER" -d postgres -c "$1"; }
    [ -z "$(pg "SELECT 1 FROM pg_database WHERE datname = 'VQ_ESTADISTICAS'")" ] \
        || fail "the server already has a VQ_ESTADISTICAS database"
    [ -z "$(pg "SELECT 1 FROM pg_roles WHERE rolname = 'VQ_ESTADISTICAS'")" ] \
        || fail "the server already has a VQ_ESTADISTICAS login"
    trap 'for d in "$PGDB" "${PGDB}_2" "${PGDB}_3" VQ_ESTADISTICAS; do pg "DROP DATABASE IF EXISTS \"$d\"" >/dev/null 2>&1; done; pg "DROP ROLE IF EXISTS \"VQ_ESTADISTICAS\"" >/dev/null 2>&1; pg "DROP ROLE IF EXISTS cajero" >/dev/null 2>&1; for d in "$PGDB" "${PGDB}_2"; do for r in administrador supervisor operador; do pg "DROP ROLE IF EXISTS \"kr_${d}_$r\"" >/dev/null 2>&1; done; done; rm -rf "$WORK"' EXIT
    printf 'Est4d;1' | "$TOOL" secret EstadisticasPassword || fail "secret"
    "$TOOL" init --demo --server "$SERVER" --dbname "$PGDB" --user "$KR_PG_USER" >"$WORK/pginit.out" 2>&1 \
        || fail "init --demo on PostgreSQL: $(cat "$WORK/pginit.out")"
    [ -n "$(pg "SELECT 1 FROM pg_database WHERE datname = 'VQ_ESTADISTICAS'")" ] || fail "statistics database not created"
    # The program logs in to the statistics database as its own user, with the station's secret.
    printf "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'" \
        | KR_DB_PASSWORD='Est4d;1' "$TOOL" exec --server "$SERVER" --dbname VQ_ESTADISTICAS --user VQ_ESTADISTICAS \
        >"$WORK/pgstats.out" 2>&1 || fail "statistics login on PostgreSQL: $(cat "$WORK/pgstats.out")"
    grep -q "^90$" "$WORK/pgstats.out" || fail "unexpected statistics rows: $(cat "$WORK/pgstats.out")"
    pg "SELECT rolpassword FROM pg_authid WHERE rolname = 'VQ_ESTADISTICAS'" | grep -q '^SCRAM-SHA-256\$' \
        || fail "the statistics login has no salted password"
    printf "SELECT CODIGO, LETRAS, SISTEMA FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1" \
        | "$TOOL" exec --server "$SERVER" --dbname "$PGDB" --user "$KR_PG_USER" >"$WORK/pgexec.out" 2>&1 \
        || fail "exec on PostgreSQL: $(cat "$WORK/pgexec.out")"
    grep -q "^FC  	AB	VENTAS$" "$WORK/pgexec.out" || fail "unexpected rows on PostgreSQL: $(cat "$WORK/pgexec.out")"
    # One batch, the same output on both engines: rows, names, NULL, numbers, dates and errors.
    printf "SELECT TOP 5 IDARTICULO, DESCRIPCION, PRECIO1 FROM V_MA_ARTICULOS ORDER BY DESCRIPCION\nSELECT CODIGO, RAZON_SOCIAL FROM VT_CLIENTES WHERE RAZON_SOCIAL LIKE '%%a%%' ORDER BY CODIGO\nSELECT NULL AS A, 1.5 AS B, CONVERT(datetime, '05/03/2021 10:30') AS C\nINSERT INTO V_TA_CPTE (CODIGO, TALONARIO) SELECT CODIGO, TALONARIO FROM V_TA_CPTE WHERE CODIGO = 'FC'\nSELECT NoHay FROM V_TA_CPTE\nSELECT 2 AS E" >"$WORK/same.sql"
    KR_DB_PASSWORD=admin "$TOOL" exec --dbname demo --user admin <"$WORK/same.sql" >"$WORK/same-sqlite.out" 2>&1
    "$TOOL" exec --server "$SERVER" --dbname "$PGDB" --user "$KR_PG_USER" <"$WORK/same.sql" >"$WORK/same-pg.out" 2>&1
    grep -q "^error 207: Invalid column name 'NoHay'.$" "$WORK/same-pg.out" || fail "unexpected output: $(cat "$WORK/same-pg.out")"
    cmp -s "$WORK/same-sqlite.out" "$WORK/same-pg.out" \
        || fail "the engines differ: $(diff "$WORK/same-sqlite.out" "$WORK/same-pg.out")"
    # Exact numbers, their errors and bad input: the same output on both engines.
    printf "SELECT 0.1 + 0.2 AS A, 10 / 3.0 AS B, CAST(10 AS money) / 3 AS C, 7 / 2 AS D, ROUND(748.58, -1) AS E, CONVERT(varchar, CAST(3.14159 AS money)) AS F\nSELECT 1 / 0 AS G\nSELECT CAST(300 AS tinyint) AS H\nSELECT SUM(PRECIO1) / COUNT(*) AS I, AVG(1) AS J FROM V_MA_ARTICULOS\nSELECT" >"$WORK/numbers.sql"
    for f in numbers nul; do
        KR_DB_PASSWORD=admin "$TOOL" exec --dbname demo --user admin <"$WORK/$f.sql" >"$WORK/$f-sqlite.out" 2>&1
        "$TOOL" exec --server "$SERVER" --dbname "$PGDB" --user "$KR_PG_USER" <"$WORK/$f.sql" >"$WORK/$f-pg.out" 2>&1
        cmp -s "$WORK/$f-sqlite.out" "$WORK/$f-pg.out" \
            || fail "the engines differ on $f: $(diff "$WORK/$f-sqlite.out" "$WORK/$f-pg.out")"
    done
    grep -q "^0.3	3.333333	3.3333	3	750	3.14$" "$WORK/numbers-pg.out" || fail "unexpected numbers: $(cat "$WORK/numbers-pg.out")"
    # An operator's password is also their login on the server.
    printf 'Caja;9' | "$TOOL" passwd cajero --server "$SERVER" --dbname "$PGDB" --user "$KR_PG_USER" >"$WORK/pgpasswd.out" 2>&1 \
        || fail "passwd on PostgreSQL: $(cat "$WORK/pgpasswd.out")"
    grep -q "creado en el servidor" "$WORK/pgpasswd.out" || fail "no server login: $(cat "$WORK/pgpasswd.out")"
    # (exec with nothing to run only logs in; SQL text is for administrators)
    KR_DB_PASSWORD='Caja;9' "$TOOL" exec --server "$SERVER" --dbname "$PGDB" --user cajero </dev/null >"$WORK/pgcajero.out" 2>&1 \
        || fail "the operator cannot log in: $(cat "$WORK/pgcajero.out")"
    # Its server login reads the shop's tables, as the program needs.
    rows=$(PGPASSWORD='Caja;9' psql -X -q -t -A -h "$KR_PG_HOST" -p "${KR_PG_PORT:-5432}" -U cajero -d "$PGDB" \
        -c "SELECT COUNT(*) FROM v_ma_articulos" 2>&1)
    [ "$rows" = 31 ] || fail "the operator's server login cannot read the articles: $rows"
    # It is a member of the operators' role alone, and psql with it cannot raise its rights nor
    # remove a voucher.
    "$TOOL" users --server "$SERVER" --dbname "$PGDB" --user "$KR_PG_USER" >"$WORK/pgusers.out" 2>&1 || fail "users: $(cat "$WORK/pgusers.out")"
    grep -q "^cajero	CAJEROS	.*	kr_${PGDB}_operador\$" "$WORK/pgusers.out" || fail "the cashier's role: $(cat "$WORK/pgusers.out")"
    pgdb() { psql -X -q -t -A -h "$KR_PG_HOST" -p "${KR_PG_PORT:-5432}" -U "$KR_PG_USER" -d "$PGDB" -c "$1"; }
    state="SELECT (SELECT string_agg(nombre || administrador || coalesce(password, ''), ',' ORDER BY nombre) FROM ta_usuarios), (SELECT COUNT(*) FROM v_mv_cpte)"
    before=$(pgdb "$state")
    for attack in "UPDATE ta_usuarios SET administrador = 1 WHERE nombre = 'cajero'" "DELETE FROM v_mv_cpte"; do
        PGPASSWORD='Caja;9' psql -X -q -h "$KR_PG_HOST" -p "${KR_PG_PORT:-5432}" -U cajero -d "$PGDB" -c "$attack" >/dev/null 2>&1
        [ "$(pgdb "$state")" = "$before" ] || fail "the cashier's server login changed the database with: $attack"
    done
    # Nor read a password hash, whichever way it asks: each is refused and shows none.
    for attack in "SELECT nombre, password FROM ta_usuarios" "SELECT * FROM ta_usuarios" "COPY ta_usuarios TO STDOUT" \
        "\\copy (SELECT password FROM ta_usuarios) TO STDOUT" \
        "CREATE TEMP VIEW v AS SELECT * FROM ta_usuarios; SELECT * FROM v"; do
        PGPASSWORD='Caja;9' psql -X -q -t -A -h "$KR_PG_HOST" -p "${KR_PG_PORT:-5432}" -U cajero -d "$PGDB" -c "$attack" \
            >"$WORK/attack.out" 2>&1 && fail "the cashier's server login ran: $attack"
        grep -q 'pbkdf2' "$WORK/attack.out" && fail "the cashier's server login read a hash with: $attack"
        grep -q 'permission denied' "$WORK/attack.out" || fail "not refused for its rights: $attack: $(cat "$WORK/attack.out")"
        [ "$(pgdb "$state")" = "$before" ] || fail "the cashier's server login changed the database with: $attack"
    done
    # What the program reads of a user it still reads.
    rows=$(PGPASSWORD='Caja;9' psql -X -q -t -A -h "$KR_PG_HOST" -p "${KR_PG_PORT:-5432}" -U cajero -d "$PGDB" \
        -c "SELECT nombre, idcaja FROM ta_usuarios WHERE nombre = 'cajero'" 2>&1)
    case "$rows" in cajero\|*) ;; *) fail "the operator's server login cannot read its own user: $rows" ;; esac
    printf 'Otra;8' | "$TOOL" passwd cajero --server "$SERVER" --dbname "$PGDB" --user "$KR_PG_USER" >/dev/null 2>&1 \
        || fail "second passwd on PostgreSQL"
    KR_DB_PASSWORD='Caja;9' "$TOOL" exec --server "$SERVER" --dbname "$PGDB" --user cajero </dev/null \
        >/dev/null 2>&1 && fail "the old server password still works"
    "$TOOL" init --demo --server "$SERVER" --dbname "$PGDB" --user "$KR_PG_USER" >"$WORK/pgagain.out" 2>&1 \
        && fail "init overwrote an existing PostgreSQL database"
    grep -q "ya tiene tablas" "$WORK/pgagain.out" || fail "no Spanish refusal: $(cat "$WORK/pgagain.out")"
    "$TOOL" init --demo --server "$SERVER" --dbname 'x"; DROP' --user "$KR_PG_USER" >"$WORK/pgbad.out" 2>&1 \
        && fail "a database name with quotes was accepted"
    grep -q "no es válido" "$WORK/pgbad.out" || fail "no Spanish rejection of the name: $(cat "$WORK/pgbad.out")"
    # A second shop on the same server: the statistics database there is left as it is.
    "$TOOL" init --demo --server "$SERVER" --dbname "${PGDB}_2" --user "$KR_PG_USER" >"$WORK/pgsecond.out" 2>&1 \
        || fail "init --demo beside an existing statistics database: $(cat "$WORK/pgsecond.out")"
    grep -q "se deja como está" "$WORK/pgsecond.out" || fail "statistics not left alone: $(cat "$WORK/pgsecond.out")"
    # A schema that fails to load leaves no half-made database behind.
    cp -r "$KR_DB_DIR" "$WORK/db-broken"
    printf '\nCREATE TABLE ROTA (A int NOT NULL, A int NULL)\n' >>"$WORK/db-broken/schema/900_indices.sql"
    KR_DB_DIR="$WORK/db-broken" "$TOOL" init --demo --server "$SERVER" --dbname "${PGDB}_3" --user "$KR_PG_USER" \
        >"$WORK/pgbroken.out" 2>&1 && fail "init succeeded with a broken schema"
    [ -z "$(pg "SELECT 1 FROM pg_database WHERE datname = '${PGDB}_3'")" ] \
        || fail "the half-made database was left on the server: $(cat "$WORK/pgbroken.out")"
    for d in "$PGDB" "${PGDB}_2" VQ_ESTADISTICAS; do pg "DROP DATABASE \"$d\"" || fail "could not drop $d"; done
    pg "DROP ROLE \"VQ_ESTADISTICAS\"" && pg "DROP ROLE cajero" || fail "could not drop the logins"
    for d in "$PGDB" "${PGDB}_2"; do
        for r in administrador supervisor operador; do pg "DROP ROLE \"kr_${d}_$r\"" || fail "could not drop kr_${d}_$r"; done
    done
fi
# The run's count of PostgreSQL cases (scripts/test.sh) reads this in GoogleTest's form.
if [ -n "${KR_TEST_RESULTS:-}" ]; then
    mkdir -p "$KR_TEST_RESULTS"
    result=skipped
    [ -n "${KR_PG_HOST:-}" ] && result=completed
    printf '<testsuites>\n  <testcase name="ToolEndToEnd/PostgreSQL" status="run" result="%s" classname="kr_db_tool" />\n</testsuites>\n' \
        "$result" >"$KR_TEST_RESULTS/kr_db_tool.xml"
fi
echo "ok"
