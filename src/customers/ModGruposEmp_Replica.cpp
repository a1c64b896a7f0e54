// The replication of one saved change: every active network site that takes the table's family,
// then the company-group database. Each target's statement runs in a transaction of its own on
// gDBGrupo; whatever a target refused or could not be reached for is gathered into one box.
#include "customers/ModGruposEmp.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Acciones.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Columnas.h"
#include "data/ModGlobal_Conexiones.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <initializer_list>
#include <optional>

namespace ModGruposEmp {

namespace {

using ModGlobal::gDB;

// The function sits in a static local so that it exists whenever FijaRegistro is first called,
// even during the start-up of another file. The reference lets the same accessor read and replace
// it; Salida works alike.
std::function<void(const PedidoReplica&)>& Registro() {
    static std::function<void(const PedidoReplica&)> registro;
    return registro;
}
std::function<void(const QStringList&)>& Salida() {
    static std::function<void(const QStringList&)> salida;
    return salida;
}
// What UltimaReplicaCompleta reports. An accepted call sets it to true at its start and to false
// when a target was missed or the request named no row; a request refused because another is
// running leaves it alone.
bool gCompleta = true;
// Needed because Repinta runs pending events in the middle of the work, and a timer among them can
// ask for another replica while gDBGrupo is in use by this one.
bool gEnCurso = false;
QStringList* gFaltasEnCurso = nullptr;   // the running call's box, for a call refused meanwhile

// The table families a site takes, each with the exclusion column that keeps a site out of it.
struct Familia {
    const char* exclusion;   // nullptr: every site takes it
    std::initializer_list<const char*> tablas;
};
// A table belongs to the first family that lists it. One that is in none goes to no site, though
// it may still go to the company-group database, which has its own test.
const std::initializer_list<Familia> kFamilias = {
    {"OL_ExceptoArticulos", {"V_MA_ARTICULOS", "V_MA_INSUMOS", "S_TA_EQUIV", "V_MA_ARTCATREL"}},
    {"OL_ExceptoPrecios", {"V_MA_PRECIOS", "V_MA_PRECIOSCAB", "V_MA_Precios_Borrador"}},
    {"OL_ExceptoCuentas",
     {"MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES", "MA_CUENTASADIC", "MA_CLAVEPIN", "MA_CUENTAS_AUTOCPTES"}},
    {"OL_ExceptoTablas",
     {"TA_CCOSTO",         "TA_CONDIVA",        "TA_CUENTASIVA",     "TA_ESTADOS",        "TA_MONEDAS",
      "TA_PAISES",         "TA_TAREAS",         "TA_TIPODOCUMENTO",  "TA_TIPOVEHICULO",   "TA_USUARIOS",
      "V_TA_BANCOS",       "V_TA_CAJAS",        "V_TA_CATEGORIA",    "V_TA_COLORES",      "V_TA_CPRA_VTA",
      "V_TA_CPRA_VTADIAS", "V_TA_DEPOSITO",     "V_TA_FAMILIAS",     "V_TA_INPUT_COMPRAS", "V_TA_INPUT_VENTAS",
      "V_TA_MOTIVOCPRA",   "V_TA_MOTIVOVTA",    "V_TA_MOTIVOSTOCK",  "V_TA_PERCEPCION",   "V_TA_ORIGEN",
      "V_TA_RUBROS",       "V_TA_STATUS",       "V_TA_TAREAS",       "V_TA_TECNICOS",     "V_TA_UNIDAD",
      "V_TA_UNIDADNEGOCIO", "V_TA_VENDEDORES"}},
    {nullptr, {"TA_CONFIGURACION"}},
};

// The family of the table: nullptr when it has none.
const Familia* FamiliaDe(const QString& tabla) {
    for (const Familia& f : kFamilias)
        for (const char* t : f.tablas)
            if (tabla.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// The tables whose plain name a user who is not an administrator reads through a view.
bool Confidencial(const QString& tabla) {
    for (const char* t : {"MA_CUENTAS", "MV_ASIENTOS", "V_TA_FAMILIAS", "V_TA_CAJAS", "V_TA_DEPOSITO"})
        if (tabla.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The same value as a text to compare: Null apart from every text.
std::optional<QString> Texto(const vb::Variant& v) {
    // Null and an empty text must differ here, or a local Null would not be carried over a
    // target's empty text.
    if (vb::IsNull(v)) return std::nullopt;
    return UtilTexto().TextoCampo(v);
}

// Lets the window repaint, without taking a click or a key.
void Repinta() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

struct Destino {
    QString nombre;   // how the box names it
    // Position 0 is insert, 1 update and 2 delete: "110" takes new and changed rows but no
    // deletions. A missing position counts as a refusal, so an empty text takes nothing.
    QString tipos;    // which of insert, update and delete it takes ("111")
    QString servidor, base, usuario, clave;
};

struct Llamada {
    QString tabla;
    long operacion = 0;
    // ReplicaEn reads positions 0 to 5 without checking the size, so the list must hold six
    // entries, empty ones included.
    QStringList claves;
    QString condicion;
    QStringList faltas;
};

// The line for the box is stored first and the AUX_ERR record is tried afterwards with its errors
// ignored, so a failing record neither loses the line nor stops the other targets.
void Falta(Llamada& c, const Destino& d, const QString& sentencia, long nativo, const QString& descripcion,
           const QString& texto) {
    c.faltas << d.nombre + QStringLiteral(": ") + texto;
    vb::RunIgnoringErrors({[&] {
        QString proceso = ModGlobal::NombreEjecutable() + QLatin1Char('/') + ServidorDestino(d.servidor.trimmed());
        ModGlobal::RegistraErrorBD(sentencia, proceso, static_cast<int32_t>(nativo), descripcion);
    }});
}

// Runs the statement on the target in a transaction of its own; true when it was stored. Every
// error counts, a truncation's too.
bool Ejecuta(Llamada& c, const Destino& d, const QString& sentencia) {
    ado::Connection& cn = gDBGrupo->gCnn;
    long nativo = 0;
    QString descripcion;
    auto lee = [&] {
        ado::Errors& e = cn.ErrorsList();
        if (e.Count() == 0) return false;
        nativo = e.Item(0).NativeError;
        descripcion = e.Item(0).Description;
        return true;
    };
    // A statement can leave errors on the connection without raising an exception, so a normal
    // return still asks lee. After an exception the connection's own number and text are
    // preferred, and the exception's serve when the list is empty.
    auto corre = [&](const QString& texto) {
        try {
            cn.Execute(texto);
        } catch (const vb::VbError& e) {
            if (!lee()) {
                nativo = e.Number;
                descripcion = e.Description;
            }
            return false;
        }
        return !lee();
    };
    // The && keeps COMMIT from being sent when the statement failed. The transaction stays open on
    // the connection between the two calls, so nothing else may use gDBGrupo there.
    bool bien = corre(QStringLiteral("BEGIN TRANSACTION\r\n") + sentencia) && corre(QStringLiteral("COMMIT TRANSACTION"));
    if (!bien) {
        const long n = nativo;
        const QString t = descripcion;
        try {
            // Without the rollback the rows touched could stay locked on the target while the
            // connection is open. Its own failure is ignored because the server may already have
            // ended the transaction, and the first error is the one worth reporting.
            if (cn.State() == ado::adStateOpen) cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        } catch (const vb::VbError&) {
        }
        Falta(c, d, sentencia, n, t, t.isEmpty() ? QStringLiteral("error ") + QString::number(n) : t);
    }
    return bien;
}

// Brings one target in line: connect, build the condition, then delete, insert or update. For
// operations 1 and 2 what the target holds decides between insert and update, not the operation
// number, so an edit of a row the target never had arrives as an insert.
void ReplicaEn(Llamada& c, const Destino& d) {
    // Copies, because ConexionGrupo fills empty arguments in place and the target must stay as it
    // was described.
    QString servidor = d.servidor, base = d.base, usuario = d.usuario, clave = d.clave;
    ConexionGrupo(servidor, base, usuario, clave);
    if (!gDBGrupo->gOpenFlag) {
        Falta(c, d, QStringLiteral("conexión"), 0, QStringLiteral("no se pudo conectar"),
              QStringLiteral("no se pudo conectar"));
        return;
    }
    const std::array<QString, 8> columnasClave = ClaveTablaGrupo(c.tabla);
    QString tipos;
    // Asked of the target and not of the local database: the comma list decides which columns an
    // insert writes, and an empty list is read below as a table the target lacks.
    QString columnas = ModGlobal::VerificaCampos(
        QString(c.tabla).remove(QStringLiteral("@admin_"), Qt::CaseInsensitive), *gDBGrupo,
        {QStringLiteral("ID"), QStringLiteral("IMAGEN"), QStringLiteral("TRANSMISION"), QStringLiteral("RECEPCION"),
         QStringLiteral("OBSERVACIONES")},
        false, tipos);
    QString condicion;
    // A condition with its own WHERE is joined straight to the table name, so it must begin with a
    // blank; one without gets it here.
    if (!c.condicion.isEmpty())
        condicion = c.condicion.contains(QStringLiteral("WHERE "), Qt::CaseInsensitive)
                        ? c.condicion
                        : QStringLiteral(" WHERE ") + c.condicion;
    for (int i = 0; i < 6; ++i) {
        // A skipped key does not shift the others: Clave3 always goes with the third column. For
        // V_TA_Bancos with Clave1 '7' and the condition BAJA=0 the text becomes WHERE BAJA=0 AND
        // IDBanco = '7'. The values go in as they come, so a text must arrive quoted.
        if (c.claves[i].isEmpty()) continue;
        condicion += condicion.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        condicion += columnasClave[static_cast<size_t>(i)] + QStringLiteral(" = ") + c.claves[i];
    }
    const auto permite = [&](int i) { return d.tipos.size() > i && d.tipos[i] == QLatin1Char('1'); };

    // Deletion comes before the checks on columns and row, as it needs neither; deleting a row the
    // target does not have raises no error and counts as done.
    if (c.operacion == 3) {
        if (permite(2)) Ejecuta(c, d, QStringLiteral("DELETE ") + c.tabla + condicion);
        return;
    }
    if (c.operacion != 1 && c.operacion != 2) return;
    if (columnas.isEmpty()) {
        Falta(c, d, QStringLiteral("SELECT ") + c.tabla, 208, QStringLiteral("la tabla no existe en esa base"),
              QStringLiteral("la tabla ") + c.tabla + QStringLiteral(" no existe en esa base"));
        return;
    }
    QString leer = QStringLiteral("SELECT * FROM ") + (Confidencial(c.tabla) ? QStringLiteral("@admin_") : QString()) +
                   c.tabla + condicion;
    ado::Recordset destino;
    gDBGrupo->AbrirRecordset(leer, destino, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    const bool existe = destino.State() == ado::adStateOpen && !destino.EOF_();
    // The fields are copied because the recordset is closed before the write on the same
    // connection. Only the first row found is kept, so the condition has to name a single row.
    QVector<ado::Field> filaDestino;
    if (existe)
        for (int i = 0; i < destino.FieldCount(); ++i) filaDestino << destino.Fields(i);
    gDBGrupo->CierraRecordset(destino);

    // The local table's own columns: a column only the target has is left out.
    QStringList locales;
    for (const auto& col : gDB->gCnn.Columns(c.tabla)) locales << col.Name;
    if (!existe) {
        if (!permite(0)) return;
        // Only columns known to both sides are kept, and the same list heads the SELECT and the
        // INSERT, so values and names line up by position.
        QStringList lista;
        for (const QString& col : columnas.split(QLatin1Char(',')))
            if (locales.contains(col, Qt::CaseInsensitive)) lista << col;
        QString sql = QStringLiteral("SELECT ") + lista.join(QLatin1Char(',')) + QStringLiteral(" FROM [") +
                      gDB->gDbName + QStringLiteral("].DBO.") + c.tabla + condicion;
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        QString valores;
        bool hay = false;
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
            Repinta();
            hay = true;
            QStringList v;
            for (int i = 0; i < rs.FieldCount(); ++i) v << ModGlobal::ValorCopia(rs.Fields(i));
            // Each pass overwrites the text, so one row at most is inserted, the last one read.
            valores = v.join(QLatin1Char(','));
        }
        gDB->CierraRecordset(rs);
        if (!hay) return;
        Ejecuta(c, d,
                QStringLiteral("INSERT INTO ") + c.tabla + QLatin1Char('(') + lista.join(QLatin1Char(',')) +
                    QStringLiteral(")  VALUES (") + valores + QLatin1Char(')'));
        return;
    }
    if (!permite(1)) return;
    QString sql = QStringLiteral("SELECT * FROM  ") + c.tabla + condicion;
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    QString cambios;
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        for (const ado::Field& objetivo : filaDestino) {
            bool excluida = false;
            // Whole names are compared, so ID is left out but IDBanco is not.
            for (const char* n : {"ID", "IMAGE", "OBSERVACIONES", "DescripcionAdicional"})
                excluida = excluida || objetivo.Name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
            if (excluida || !locales.contains(objetivo.Name, Qt::CaseInsensitive)) continue;
            const ado::Field local = rs.Fields(objetivo.Name);
            if (Texto(objetivo.Value) == Texto(local.Value)) continue;
            cambios += objetivo.Name + QLatin1Char('=') + ModGlobal::ValorCopia(local) + QStringLiteral("  , ");
        }
    }
    gDB->CierraRecordset(rs);
    // No difference, or no local row: the target is left untouched and counts as served.
    if (cambios.isEmpty()) return;
    cambios = cambios.trimmed();
    // Each change ends in a comma and a blank: "A=1  , B=2  , " has been trimmed and loses its
    // last comma here.
    cambios.chop(1);
    Ejecuta(c, d, QStringLiteral("UPDATE ") + c.tabla + QStringLiteral(" SET ") + cambios + condicion);
}

// A failure on the way (a read the target refused) is that target's miss; the next one goes on.
void Replica(Llamada& c, const Destino& d) {
    try {
        ReplicaEn(c, d);
    } catch (const vb::VbError& e) {
        Falta(c, d, QStringLiteral("réplica ") + c.tabla, e.Number, e.Description, e.Description);
    }
}

// The key values as the box names them: each text literal without its padding.
QString ClavesLegibles(const QStringList& claves) {
    QStringList r;
    for (const QString& k : claves) {
        if (k.isEmpty()) continue;
        QString t = k.trimmed();
        // The size test matters for a lone quote, which both begins and ends with one. A key of '
        // 7 ' is shown as '7'.
        if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
            t = QLatin1Char('\'') + t.mid(1, t.size() - 2).trimmed() + QLatin1Char('\'');
        r << t;
    }
    return r.join(QLatin1Char(' '));
}

void Avisa(const QString& encabezado, const QStringList& lineas) {
    QStringList todo{encabezado};
    todo << lineas;
    if (Salida()) {
        Salida()(todo);
        return;
    }
    ModGlobal::gCartel().CartelCerrar();
    ui::Op().MsgBox(todo.join(QStringLiteral("\r\n")), ui::vbInformation, QStringLiteral("Aviso al operador"));
}

void Registra(const QString& sentencia, const QString& descripcion) {
    vb::RunIgnoringErrors({[&] {
        QString proceso;
        ModGlobal::RegistraErrorBD(sentencia, proceso, 0, descripcion);
    }});
}

}  // namespace

void FijaRegistro(std::function<void(const PedidoReplica&)> registro) { Registro() = std::move(registro); }
void FijaSalidaAvisos(std::function<void(const QStringList&)> salida) { Salida() = std::move(salida); }
bool UltimaReplicaCompleta() { return gCompleta; }

void ReplicaCambioEnGrupo(QString& Tabla, long& Operacion, QString& Clave1, QString& Clave2, QString& Clave3,
                          QString& Clave4, QString& Clave5, QString& Clave6, QString& Condicion,
                          const QString& Libre, bool Forzar) {
    Q_UNUSED(Libre);
    if (Registro())
        Registro()({Tabla, Operacion, {Clave1, Clave2, Clave3, Clave4, Clave5, Clave6}, Condicion, Forzar});
    Llamada c;
    c.tabla = Tabla.startsWith(QStringLiteral("@ADMIN_"), Qt::CaseInsensitive) ? Tabla.mid(7) : Tabla;
    c.operacion = Operacion;
    c.claves = {Clave1, Clave2, Clave3, Clave4, Clave5, Clave6};
    c.condicion = Condicion;
    const QString legibles = ClavesLegibles(c.claves);
    const QString nombre = c.tabla + (legibles.isEmpty() ? QString() : QLatin1Char(' ') + legibles);

    // One call at a time: gDBGrupo and the site list serve one change.
    if (gEnCurso) {
        const QString texto = QStringLiteral("otra réplica en curso: no se copió");
        Registra(QStringLiteral("réplica ") + nombre, texto);
        if (gFaltasEnCurso) *gFaltasEnCurso << nombre + QStringLiteral(": ") + texto;
        return;
    }
    // Set after the guard, so a refused second request cannot wipe the result of the running one.
    gCompleta = true;
    // With neither key nor condition the statements would have no WHERE, and a DELETE would empty
    // the table at each target.
    bool vacia = legibles.isEmpty() && c.condicion.trimmed().isEmpty();
    if (vacia) {
        const QString texto = QStringLiteral("La réplica de ") + c.tabla +
                              QStringLiteral(" no tiene clave ni condición: no se copió a otras bases.");
        Registra(QStringLiteral("réplica ") + c.tabla, texto);
        gCompleta = false;
        Avisa(texto, {});
        return;
    }
    gEnCurso = true;
    gFaltasEnCurso = &c.faltas;
    struct Fin {
        // Runs on each way out, exceptions included; without it one failed call would block all
        // later ones. Declared after c, it clears the pointer before c.faltas is destroyed.
        ~Fin() {
            gEnCurso = false;
            gFaltasEnCurso = nullptr;
        }
    } fin;

    const UtilTexto util;
    const Familia* familia = FamiliaDe(c.tabla);
    struct Sitio {
        Destino destino;
        QString codigo, servidorGuardado, claveGuardada;
        bool excluido = false;
    };
    std::vector<Sitio> sitios;
    // An error in this read does not end the call: the sites gathered so far and the company group
    // still get the change.
    vb::RunIgnoringErrors({[&] {
        QString sql = QStringLiteral("SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO ");
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
            auto campo = [&](const char* n) { return util.TextoCampo(rs.Fields(QLatin1String(n)).Value); };
            Sitio s;
            s.codigo = campo("CODIGO");
            s.destino.nombre = campo("DESCRIPCION").trimmed();
            s.servidorGuardado = campo("SERVER");
            s.destino.servidor = ServidorDestino(s.servidorGuardado.trimmed());
            s.destino.base = campo("DBNAME");
            s.destino.usuario = campo("USUARIO");
            s.claveGuardada = campo("PASSWORD");
            s.destino.clave = ModGlobal::ClaveSitio(s.codigo, s.claveGuardada);
            s.destino.tipos = QStringLiteral("111");
            // A row without a server (this shop's own) is no target.
            if (!familia || s.servidorGuardado.trimmed().isEmpty()) s.excluido = true;
            else if (familia->exclusion) {
                const vb::Variant v = rs.Fields(QLatin1String(familia->exclusion)).Value;
                s.excluido = !vb::IsNull(v) && ModGlobal::ValorBooleano(util.TextoCampo(v), vb::Variant(false));
            }
            sitios.push_back(std::move(s));
        }
        gDB->CierraRecordset(rs);
    }});
    for (Sitio& s : sitios) {
        if (s.excluido) continue;
        // The probe marks the site reached or not (CONECTADO, ULTIMA_DETECCION).
        const bool alcanzado = ModGlobal::ConectaBaseRemota(s.destino.servidor, s.destino.base, s.destino.usuario,
                                                            s.claveGuardada, s.codigo, QString());
        Repinta();
        DB_Dll& remota = *ModGlobal::gDBRemota;
        // The probe only had to show that the site answers; the writes go through gDBGrupo, so its
        // connection is closed whatever the outcome.
        if (remota.gCnn.State() != ado::adStateClosed) remota.gCnn.Close();
        remota.gOpenFlag = false;
        if (!alcanzado) {
            Falta(c, s.destino, QStringLiteral("conexión"), 0, QStringLiteral("no se pudo conectar"),
                  QStringLiteral("no se pudo conectar"));
            continue;
        }
        Replica(c, s.destino);
    }
    if (EsTablaReplicable(c.tabla)) {
        Destino g;
        // An empty GRP_Tipos refuses all three kinds of change, so the group then receives
        // nothing.
        g.tipos = ModGlobal::Cfg(QStringLiteral("GRP_Tipos"));
        g.servidor = ModGlobal::Cfg(QStringLiteral("GRP_Server"));
        g.base = ModGlobal::Cfg(QStringLiteral("GRP_Base"));
        g.usuario = ModGlobal::Cfg(QStringLiteral("GRP_User"));
        g.clave = ModGlobal::SecretoInstalado(ModGlobal::secreto::GrupoPassword, ModGlobal::Cfg(QStringLiteral("GRP_Password")));
        g.nombre = QStringLiteral("grupo ") + g.base.trimmed() + QStringLiteral(" en ") + g.servidor.trimmed();
        Replica(c, g);
    }
    if (c.faltas.isEmpty()) return;
    gCompleta = false;
    Avisa(QStringLiteral("La réplica de ") + nombre + QStringLiteral(" no llegó a:"), c.faltas);
}

}  // namespace ModGruposEmp
