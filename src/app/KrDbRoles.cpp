// The server roles by right. Their rights are the writes the program's own statements make as
// each right (recorded from the suite's statements and read from the source), table by table and
// column by column; the rest of the database is read-only to them. Row-level security keeps an
// operator to its own password, away from the supervisor keys, and away from a stored fiscal
// voucher's amounts, lines and number: it may annul one, never delete it. These are the server's own statements, outside the SQL Server text
// the layer translates: they go to the engine's connection as they are.
#include "app/KrDbRoles.h"
#include "platform/db/AdoImpl.h"
#include "platform/db/Backend.h"
#include "platform/vb/VbError.h"
#include <QCryptographicHash>
#include <libpq-fe.h>

namespace krdb {

namespace {

// Tables an operator writes whole: the movements of a save, an annulment and the counter's own
// records (access, actions, form layout, errors).
const char* const kMovimientos[] = {
    "aux_err", "aux_mv_cpte", "control_acceso", "c_mv_cpte", "ma_clavepin", "ma_cuentas_autocptes",
    "ma_cuentas_autocptesdet", "ma_cuentas_saldos", "mv_alerta", "mv_aplicacion", "mv_asientos", "mv_asientosccosto",
    "mv_numeros_tomados", "mv_preparacion", "mv_preparacion_detalles", "mv_viajes", "stk_saldos_deposito",
    "stk_saldos_unidades", "stk_series_y_lotes", "ta_config_form", "v_mv_bonos", "v_mv_bonos_detalle",
    "v_mv_cargosaplicados", "v_mv_cpte_electronicos", "v_mv_cpte_observ", "v_mv_cpteacciones", "v_mv_ctrol_cpte",
    "v_mv_faltantes", "v_mv_mutuales", "v_mv_reservas", "v_mv_stock", "v_mv_tropa", "v_mv_tropa_stock", "v_ta_tpv",
};

// What an operator changes of a stored voucher: its state after the save and its annulment, the
// agency's type code its electronic authorisation writes, and on the lines of an order or a
// delivery note the quantities still to invoice or prepared.
const char* const kCabeceraCambia[] = {"anulada", "finalizada", "fechafinalizacion", "anticipo", "codcpteafip"};
// The amounts a fiscal printer gives back after the save (its own rounding), which the save
// writes onto the voucher it has just stored; AjusteFiscal bounds what an operator writes there.
const char* const kImportesFiscales[] = {"importe", "netogravado", "netonogravado", "importeiva", "importeivarec",
                                         "importeiva2"};
const char* const kLineaCambia[] = {"cantidad", "cantidadafacturar", "cantidadafacturarud", "cantidadpreparada",
                                    "recepcion"};
const char* const kLineas[] = {"v_mv_cpteinsumos", "v_mv_cptetareas"};
// The fiscal vouchers, whose lines nobody but an administrator changes.
const char* const kTiposFiscales = "'FC', 'FC-C', 'FC-R', 'NC', 'ND', 'TK', 'TKFC'";
// The booklets whose last number a save moves forward.
const char* const kTalonarios[] = {"v_ta_cpte", "ta_comprobantes"};
// What a supervisor writes besides: the price lists.
const char* const kListas[] = {"v_ma_precios", "v_ma_precioscab"};

PGconn* Servidor(ado::Connection& connection) {
    ado::Connection::Impl* impl = connection.impl();
    return impl && impl->backend ? static_cast<PGconn*>(impl->backend->EngineHandle()) : nullptr;
}

// A name or a text in the server's own quoting (PQescapeIdentifier, PQescapeLiteral): these
// statements are the server's, not SQL Server text for the layer. When the server cannot quote it
// (a text it refuses), the answer is empty, so the statement that holds it fails and says so
// instead of running on another value.
QByteArray Citado(PGconn* pg, const QString& text, char* (*cita)(PGconn*, const char*, size_t)) {
    const QByteArray utf8 = text.toUtf8();
    char* quoted = cita(pg, utf8.constData(), static_cast<size_t>(utf8.size()));
    QByteArray out(quoted ? quoted : "");
    PQfreemem(quoted);
    return out;
}
QByteArray Nombre(PGconn* pg, const QString& name) { return Citado(pg, name, PQescapeIdentifier); }
QByteArray Literal(PGconn* pg, const QString& text) { return Citado(pg, text, PQescapeLiteral); }

// Runs one server statement; its rows, or nullopt with *error.
std::optional<std::vector<QStringList>> Corre(PGconn* pg, const QByteArray& sql, QString* error) {
    PGresult* r = PQexec(pg, sql.constData());
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        return std::nullopt;
    }
    std::vector<QStringList> rows;
    for (int i = 0; i < PQntuples(r); ++i) {
        QStringList row;
        for (int j = 0; j < PQnfields(r); ++j) row << QString::fromUtf8(PQgetvalue(r, i, j));
        rows.push_back(row);
    }
    PQclear(r);
    return rows;
}

bool Todas(PGconn* pg, const QList<QByteArray>& statements, QString* error) {
    for (const QByteArray& s : statements)
        if (!Corre(pg, s, error)) return false;
    return true;
}

struct Roles {
    QByteArray administrador, supervisor, operador;   // quoted
    QString nombres[3];
};

Roles RolesDe(PGconn* pg) {
    const QString db = QString::fromUtf8(PQdb(pg));
    Roles r;
    r.nombres[0] = NombreDeRol(db, Rol::Administrador);
    r.nombres[1] = NombreDeRol(db, Rol::Supervisor);
    r.nombres[2] = NombreDeRol(db, Rol::Operador);
    r.administrador = Nombre(pg, r.nombres[0]);
    r.supervisor = Nombre(pg, r.nombres[1]);
    r.operador = Nombre(pg, r.nombres[2]);
    return r;
}

const QByteArray& De(const Roles& roles, Rol rol) {
    return rol == Rol::Administrador ? roles.administrador : rol == Rol::Supervisor ? roles.supervisor : roles.operador;
}

// The tables of the list that the database holds.
std::optional<QStringList> Existentes(PGconn* pg, const QStringList& tablas, QString* error) {
    QByteArrayList literales;
    for (const QString& t : tablas) literales << Literal(pg, t);
    auto rows = Corre(pg,
                      "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                      "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p') AND c.relname IN (" +
                          literales.join(", ") + ") ORDER BY 1",
                      error);
    if (!rows) return std::nullopt;
    QStringList out;
    for (const QStringList& row : *rows) out << row[0];
    return out;
}

// The columns of a table among those named, or matching a LIKE pattern.
std::optional<QByteArrayList> Columnas(PGconn* pg, const QString& tabla, const QByteArray& condicion, QString* error) {
    auto rows = Corre(pg,
                      "SELECT a.attname FROM pg_attribute a WHERE a.attrelid = " + Literal(pg, "public." + tabla) +
                          "::regclass AND a.attnum > 0 AND NOT a.attisdropped AND (" + condicion + ") ORDER BY a.attnum",
                      error);
    if (!rows) return std::nullopt;
    QByteArrayList out;
    for (const QStringList& row : *rows) out << Nombre(pg, row[0]);
    return out;
}

std::optional<QByteArrayList> ColumnasNombradas(PGconn* pg, const QString& tabla, const char* const* nombres, size_t n,
                                                QString* error) {
    QByteArrayList literales;
    for (size_t i = 0; i < n; ++i) literales << Literal(pg, nombres[i]);
    return Columnas(pg, tabla, "a.attname IN (" + literales.join(", ") + ")", error);
}

// Row-level security on a table: everyone who may read it reads every row and may add rows the
// grants let them add, an administrator changes any row, and an operator the rows `cambia` and
// `borra` allow (nothing when empty). The policies are made again each time.
QList<QByteArray> Politicas(PGconn* pg, const Roles& roles, const QString& tabla, const QByteArray& agrega,
                            const QByteArray& cambia, const QByteArray& borra) {
    const QByteArray t = Nombre(pg, tabla);
    QList<QByteArray> s{"ALTER TABLE " + t + " ENABLE ROW LEVEL SECURITY"};
    for (const char* p : {"kr_lee", "kr_agrega", "kr_administra", "kr_cambia", "kr_borra"})
        s << QByteArray("DROP POLICY IF EXISTS ") + p + " ON " + t;
    s << "CREATE POLICY kr_lee ON " + t + " FOR SELECT USING (true)";
    s << "CREATE POLICY kr_agrega ON " + t + " FOR INSERT WITH CHECK (" + agrega + ")";
    s << "CREATE POLICY kr_administra ON " + t + " FOR ALL TO " + roles.administrador + " USING (true) WITH CHECK (true)";
    if (!cambia.isEmpty())
        s << "CREATE POLICY kr_cambia ON " + t + " FOR UPDATE TO " + roles.operador + " USING (" + cambia +
                 ") WITH CHECK (" + cambia + ")";
    if (!borra.isEmpty()) s << "CREATE POLICY kr_borra ON " + t + " FOR DELETE TO " + roles.operador + " USING (" + borra + ")";
    return s;
}

// The one way to a user's password hash for a login that may not read it: for each row of the
// user (its name as SQL Server compares it, trailing blanks aside), the hash's parameters and salt
// ("pbkdf2$N$salt$", what a client derives a candidate with) and whether `prueba`, a full hash
// derived so, is the stored one. The owner's, with a search path of its own so that nothing a
// login makes stands in for what it names.
QList<QByteArray> ClaveDeUsuario(const Roles& roles) {
    return {"CREATE OR REPLACE FUNCTION public.kr_clave_usuario(p_nombre text, p_prueba text) "
            "RETURNS TABLE (sal text, valida boolean) LANGUAGE sql STABLE SECURITY DEFINER "
            "SET search_path = pg_catalog, pg_temp AS $f$ "
            "SELECT regexp_replace(h.clave, '[^$]*$', ''), coalesce(h.clave = p_prueba COLLATE \"C\", false) "
            "FROM (SELECT rtrim(u.password COLLATE \"C\") AS clave FROM public.ta_usuarios u "
            "WHERE rtrim(u.nombre) = rtrim(p_nombre) AND coalesce(u.esgrupo, 0) = 0) h "
            "WHERE h.clave LIKE 'pbkdf2$%$%$%' $f$",
            "REVOKE ALL ON FUNCTION public.kr_clave_usuario(text, text) FROM PUBLIC",
            "GRANT EXECUTE ON FUNCTION public.kr_clave_usuario(text, text) TO " + roles.administrador + ", " + roles.operador};
}

// An operator changes the amounts of a stored voucher only as the fiscal printer's answer does:
// on a fiscal voucher it saved itself in the last ten minutes, each amount by less than one peso.
// An administrator (and the owner, in no role) changes them freely; the grant names the columns.
QList<QByteArray> AjusteFiscal(PGconn* pg, const Roles& roles) {
    QByteArray distinto, cerca;
    for (const char* c : kImportesFiscales) {
        const QByteArray n(c);
        distinto += QByteArray(distinto.isEmpty() ? "" : " OR ") + "NEW." + n + " IS DISTINCT FROM OLD." + n;
        cerca += " AND abs(coalesce(NEW." + n + ", 0) - coalesce(OLD." + n + ", 0)) < 1";
    }
    return {"CREATE OR REPLACE FUNCTION public.kr_ajuste_fiscal() RETURNS trigger LANGUAGE plpgsql "
            "SET search_path = pg_catalog, pg_temp AS $f$ BEGIN "
            "IF pg_has_role(session_user, " + Literal(pg, roles.nombres[0]) + ", 'MEMBER') OR NOT pg_has_role(session_user, " +
                Literal(pg, roles.nombres[2]) + ", 'MEMBER') OR NOT (" + distinto + ") THEN RETURN NEW; END IF; "
            "IF rtrim(OLD.tc COLLATE \"C\") IN (" + kTiposFiscales + ") AND upper(rtrim(coalesce(OLD.usuario, '') COLLATE \"C\")) = "
            "upper(session_user::text COLLATE \"C\") AND OLD.fechahora_grabacion >= localtimestamp - interval '10 minutes'" + cerca +
                " THEN RETURN NEW; END IF; "
            "RAISE EXCEPTION 'permission denied for table v_mv_cpte' USING ERRCODE = '42501'; END $f$",
            "DROP TRIGGER IF EXISTS kr_ajuste_fiscal ON public.v_mv_cpte",
            "CREATE TRIGGER kr_ajuste_fiscal BEFORE UPDATE ON public.v_mv_cpte FOR EACH ROW EXECUTE FUNCTION public.kr_ajuste_fiscal()"};
}

// What each role holds on the tables, from nothing.
bool Derechos(PGconn* pg, const Roles& roles, QString* error) {
    const QByteArray db = Nombre(pg, QString::fromUtf8(PQdb(pg)));
    const QByteArray& adm = roles.administrador;
    const QByteArray& op = roles.operador;
    const QByteArray& sup = roles.supervisor;
    QList<QByteArray> s;
    for (const QByteArray& r : {adm, sup, op})
        s << "DO $$ BEGIN CREATE ROLE " + r + " NOLOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$";
    s << "GRANT " + op + " TO " + sup;
    // Only the shop's roles (and the owner) connect; temporary tables are the program's own work.
    s << "REVOKE ALL ON DATABASE " + db + " FROM PUBLIC"
      << "GRANT CONNECT, TEMPORARY ON DATABASE " + db + " TO " + adm + ", " + op << "GRANT USAGE ON SCHEMA public TO " + adm + ", " + op;
    s << "REVOKE ALL ON ALL TABLES IN SCHEMA public FROM " + adm + ", " + sup + ", " + op
      << "REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM " + adm + ", " + sup + ", " + op
      << "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + adm
      << "GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO " + adm
      << "GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + op << "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + op
      << "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO " + adm
      << "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO " + adm
      << "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO " + op
      << "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT ON SEQUENCES TO " + op;
    if (!Todas(pg, s, error)) return false;
    s.clear();

    QStringList nombres;
    for (const char* t : kMovimientos) nombres << t;
    std::optional<QStringList> movimientos = Existentes(pg, nombres, error);
    if (!movimientos) return false;
    for (const QString& t : *movimientos) s << "GRANT INSERT, UPDATE, DELETE ON " + Nombre(pg, t) + " TO " + op;
    nombres.clear();
    for (const char* t : kListas) nombres << t;
    std::optional<QStringList> listas = Existentes(pg, nombres, error);
    if (!listas) return false;
    for (const QString& t : *listas) s << "GRANT INSERT, UPDATE, DELETE ON " + Nombre(pg, t) + " TO " + sup;
    nombres.clear();
    for (const char* t : kTalonarios) nombres << t;
    std::optional<QStringList> talonarios = Existentes(pg, nombres, error);
    if (!talonarios) return false;
    for (const QString& t : *talonarios) {
        std::optional<QByteArrayList> c =
            Columnas(pg, t, "a.attname LIKE '%\\_ultimo\\_nro' OR a.attname = 'fechahora_modificacion'", error);
        if (!c) return false;
        if (!c->isEmpty()) s << "GRANT UPDATE (" + c->join(", ") + ") ON " + Nombre(pg, t) + " TO " + op;
    }

    // The users: each operator changes its own password, and the point of sale and letter the
    // window keeps on its own row.
    std::optional<QStringList> usuarios = Existentes(pg, {"ta_usuarios"}, error);
    if (!usuarios) return false;
    if (!usuarios->isEmpty()) {
        const char* const propias[] = {"password", "sucot", "letot"};
        std::optional<QByteArrayList> c = ColumnasNombradas(pg, "ta_usuarios", propias, std::size(propias), error);
        if (!c) return false;
        s << "GRANT UPDATE (" + c->join(", ") + ") ON ta_usuarios TO " + op;
        // Every column but the password hash is read; what the program needs of a hash the owner's
        // function answers (ClaveDeUsuario).
        std::optional<QByteArrayList> leidas = Columnas(pg, "ta_usuarios", "a.attname <> 'password'", error);
        if (!leidas) return false;
        s << "REVOKE SELECT ON ta_usuarios FROM " + op << "GRANT SELECT (" + leidas->join(", ") + ") ON ta_usuarios TO " + op;
        s << ClaveDeUsuario(roles);
        s << Politicas(pg, roles, "ta_usuarios", "false", "upper(rtrim(nombre COLLATE \"C\")) = upper(session_user::text COLLATE \"C\")", QByteArray());
    }
    // The settings: an operator's station saves its own, never a supervisor key (a salted hash).
    std::optional<QStringList> configuracion = Existentes(pg, {"ta_configuracion"}, error);
    if (!configuracion) return false;
    if (!configuracion->isEmpty()) {
        const QByteArray sinClave = "coalesce(valor, '') COLLATE \"C\" NOT LIKE 'pbkdf2$%'";
        s << "GRANT INSERT, UPDATE ON ta_configuracion TO " + op;
        s << Politicas(pg, roles, "ta_configuracion", sinClave, sinClave, QByteArray());
    }
    // The settings' change counter, which the settings table's trigger moves as the one who
    // changed a setting.
    std::optional<QStringList> contadores = Existentes(pg, {"ta_cambios_configuracion"}, error);
    if (!contadores) return false;
    if (!contadores->isEmpty()) s << "GRANT UPDATE ON ta_cambios_configuracion TO " + op;
    // The stored vouchers: added whole by a save; of a stored one only its state changes (its
    // annulment too). Only an annulled voucher that is not a fiscal one is cleared to take its
    // key again (its lines while its header still says so); a fiscal one stays.
    const QByteArray noFiscal = QByteArray("rtrim(tc COLLATE \"C\") NOT IN (") + kTiposFiscales + ")";
    std::optional<QStringList> cabecera = Existentes(pg, {"v_mv_cpte"}, error);
    if (!cabecera) return false;
    if (!cabecera->isEmpty()) {
        std::optional<QByteArrayList> c =
            ColumnasNombradas(pg, "v_mv_cpte", kCabeceraCambia, std::size(kCabeceraCambia), error);
        if (!c) return false;
        std::optional<QByteArrayList> importes =
            ColumnasNombradas(pg, "v_mv_cpte", kImportesFiscales, std::size(kImportesFiscales), error);
        if (!importes) return false;
        s << "GRANT INSERT, DELETE, UPDATE (" + (*c + *importes).join(", ") + ") ON v_mv_cpte TO " + op;
        if (importes->size() == static_cast<qsizetype>(std::size(kImportesFiscales))) s << AjusteFiscal(pg, roles);
        s << Politicas(pg, roles, "v_mv_cpte", "true", "true", "anulada = 1 AND " + noFiscal);
        nombres.clear();
        for (const char* t : kLineas) nombres << t;
        std::optional<QStringList> lineas = Existentes(pg, nombres, error);
        if (!lineas) return false;
        for (const QString& t : *lineas) {
            c = ColumnasNombradas(pg, t, kLineaCambia, std::size(kLineaCambia), error);
            if (!c) return false;
            s << "GRANT INSERT, DELETE" + (c->isEmpty() ? QByteArray() : ", UPDATE (" + c->join(", ") + ")") + " ON " +
                     Nombre(pg, t) + " TO " + op;
            s << Politicas(pg, roles, t, "true", noFiscal,
                           noFiscal + " AND EXISTS (SELECT 1 FROM v_mv_cpte c WHERE c.tc = " + Nombre(pg, t) + ".tc AND c.idcomprobante = " +
                               Nombre(pg, t) + ".idcomprobante AND c.idcomplemento = " + Nombre(pg, t) +
                               ".idcomplemento AND c.anulada = 1)");
        }
    }
    return Todas(pg, s, error);
}

struct Usuario {
    QString nombre;
    Rol rol;
};

// The users of TA_USUARIOS (groups left out) with the role of their rights.
std::optional<std::vector<Usuario>> Usuarios(PGconn* pg, const QString& solo, QString* error) {
    QByteArray sql = "SELECT rtrim(nombre), coalesce(administrador, 0), coalesce(modificalistaprecios, 0) FROM ta_usuarios "
                     "WHERE coalesce(esgrupo, 0) = 0";
    if (!solo.isEmpty()) sql += " AND upper(rtrim(nombre)) = upper(" + Literal(pg, solo.trimmed()) + ")";
    auto rows = Corre(pg, sql, error);
    if (!rows) return std::nullopt;
    std::vector<Usuario> out;
    for (const QStringList& r : *rows) out.push_back({r[0], RolPorDerechos(r[1].toInt() != 0, r[2].toInt() != 0)});
    return out;
}

// Puts the login of each user in its role, alone (out of the others, without rights of its own
// on the tables). The owner running this and the server's superusers are left as they are.
bool Mueve(PGconn* pg, const Roles& roles, const std::vector<Usuario>& usuarios, QString* error) {
    for (const Usuario& u : usuarios) {
        auto login = Corre(pg, "SELECT 1 FROM pg_roles WHERE rolcanlogin AND NOT rolsuper AND rolname <> current_user AND rolname = " +
                                   Literal(pg, u.nombre), error);
        if (!login) return false;
        if (login->empty()) continue;
        const QByteArray l = Nombre(pg, u.nombre);
        QList<QByteArray> s;
        for (Rol r : {Rol::Administrador, Rol::Supervisor, Rol::Operador})
            s << (r == u.rol ? "GRANT " + De(roles, r) + " TO " + l : "REVOKE " + De(roles, r) + " FROM " + l);
        s << "REVOKE ALL ON ALL TABLES IN SCHEMA public FROM " + l << "REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM " + l
          << "ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE ALL ON TABLES FROM " + l
          << "ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE ALL ON SEQUENCES FROM " + l;
        if (!Todas(pg, s, error)) {
            *error = QString("el usuario %1: %2").arg(u.nombre, *error);
            return false;
        }
    }
    return true;
}

bool TieneUsuarios(PGconn* pg, QString* error, bool* tiene) {
    std::optional<QStringList> t = Existentes(pg, {"ta_usuarios"}, error);
    if (!t) return false;
    *tiene = !t->isEmpty();
    return true;
}

}  // namespace

QString NombreDeRol(const QString& database, Rol rol) {
    const QString sufijo = rol == Rol::Administrador ? "administrador" : rol == Rol::Supervisor ? "supervisor" : "operador";
    QString base = database.trimmed();
    // A server name holds 63 bytes: a long database name is cut and told apart by its hash.
    if (("kr_" + base + "_" + sufijo).toUtf8().size() > 63)
        base = base.left(30) + "_" + QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Md5).toHex().left(8);
    return "kr_" + base + "_" + sufijo;
}

Rol RolPorDerechos(bool administrador, bool modificaListas) {
    return administrador ? Rol::Administrador : modificaListas ? Rol::Supervisor : Rol::Operador;
}

bool MantieneRoles(ado::Connection& connection, QString* error) {
    PGconn* pg = Servidor(connection);
    if (!pg) return true;
    bool tiene = false;
    if (!TieneUsuarios(pg, error, &tiene)) return false;
    const Roles roles = RolesDe(pg);
    if (!Derechos(pg, roles, error)) return false;
    if (!tiene) return true;
    std::optional<std::vector<Usuario>> usuarios = Usuarios(pg, QString(), error);
    return usuarios && Mueve(pg, roles, *usuarios, error);
}

bool PoneEnSuRol(ado::Connection& connection, const QString& usuario, QString* error) {
    PGconn* pg = Servidor(connection);
    if (!pg) return true;
    bool tiene = false;
    if (!TieneUsuarios(pg, error, &tiene)) return false;
    if (!tiene) return true;
    std::optional<std::vector<Usuario>> usuarios = Usuarios(pg, usuario, error);
    return usuarios && Mueve(pg, RolesDe(pg), *usuarios, error);
}

std::optional<std::vector<UsuarioListado>> ListaUsuarios(ado::Connection& connection, QString* error) {
    std::vector<UsuarioListado> out;
    try {
        QStringList derechos;
        for (const ado::Connection::ColumnInfo& c : connection.Columns("TA_USUARIOS"))
            if (c.Type == ado::adBoolean && c.Name.compare("ESGRUPO", Qt::CaseInsensitive) != 0 &&
                c.Name.compare("ADMINISTRADOR", Qt::CaseInsensitive) != 0)
                derechos << c.Name;
        ado::RecordsetPtr rs = connection.Execute("SELECT * FROM TA_USUARIOS WHERE ESGRUPO = 0 ORDER BY NOMBRE");
        for (; rs && rs->State() == ado::adStateOpen && !rs->EOF_(); rs->MoveNext()) {
            UsuarioListado u;
            u.nombre = rs->Fields("NOMBRE").Value.toString().trimmed();
            u.grupo = rs->Fields("GRUPO").Value.toString().trimmed();
            if (rs->Fields("ADMINISTRADOR").Value.toBool()) {
                u.derechos = "administrador";
            } else {
                QStringList tiene;
                for (const QString& d : derechos)
                    if (rs->Fields(d).Value.toBool()) tiene << d;
                u.derechos = tiene.isEmpty() ? QString("-") : tiene.join(",");
            }
            out.push_back(u);
        }
    } catch (const vb::VbError& e) {
        *error = e.Description;
        return std::nullopt;
    }
    PGconn* pg = Servidor(connection);
    if (!pg) return out;
    for (UsuarioListado& u : out) {
        auto rows = Corre(pg,
                          "SELECT coalesce(string_agg(g.rolname, ',' ORDER BY g.rolname), '') FROM pg_roles l "
                          "LEFT JOIN pg_auth_members m ON m.member = l.oid LEFT JOIN pg_roles g ON g.oid = m.roleid "
                          "WHERE l.rolname = " + Literal(pg, u.nombre) + " GROUP BY l.oid",
                          error);
        if (!rows) return std::nullopt;
        u.roles = rows->empty() ? QString("sin usuario en el servidor") : rows->front()[0].isEmpty() ? QString("-") : rows->front()[0];
    }
    return out;
}

}  // namespace krdb
