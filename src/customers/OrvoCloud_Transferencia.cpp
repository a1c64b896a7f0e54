// The copy of a saved replenishment order to the central point of sale's database, all or
// nothing: one transaction on the central connection holds the check that the order is not there
// yet, the units it lacks, the header rows and the lines. Nothing there changes its schema.
#include "customers/OrvoCloud.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Columnas.h"
#include "data/ModGlobal_Conexiones.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>

namespace OrvoCloud {

namespace {

using ModGlobal::gDB;
using ModGlobal::gDBRemota;

// A statistics setting, trimmed; empty while that database is not open.
QString Ajuste(const char* clave) {
    return ModGlobal::gDBMetricas->gOpenFlag ? ModGlobal::CfgVQ(QLatin1String(clave)).trimmed() : QString();
}

// Lote leaves out columns of these types. A type missing from its list reads as 0, which counts as
// not binary, so such a column is copied.
bool EsBinario(int tipo) { return tipo == 128 || tipo == 204 || tipo == 205; }

// One statement or batch on the central connection: true when it ran without an error; the
// database's reason in `motivo` otherwise.
bool Corre(const QString& sql, QString& motivo) {
    // Errors are looked for twice, as an exception and as entries left in the list by a call that
    // returned normally. On success motivo is left as it was.
    ado::Connection& cn = gDBRemota->gCnn;
    try {
        cn.Execute(sql);
    } catch (const vb::VbError& e) {
        motivo = cn.ErrorsList().Count() > 0 ? cn.ErrorsList().Item(0).Description : e.Description;
        return false;
    }
    if (cn.ErrorsList().Count() == 0) return true;
    motivo = cn.ErrorsList().Item(0).Description;
    return false;
}

// Ends the transaction without reporting anything. A rollback that throws is swallowed, so the
// caller can still show the reason it already holds; on a closed connection nothing is sent.
void Deshace() {
    ado::Connection& cn = gDBRemota->gCnn;
    try {
        if (cn.State() == ado::adStateOpen) cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    } catch (const vb::VbError&) {
    }
}

// The values Lote writes in place of the branch's own Cuenta and Nombre, so the order stands at
// the central database under this branch's account.
struct Copia {
    QString cuenta;   // COD_CLIENTE_TPV
    QString nombre;   // NOMBRE_REMOTO_TPV
};

// The insert statements of table T's rows under condition W, one per row, as one batch. The
// columns are the table's own without ID, IMAGEN, TRANSMISION, RECEPCION and binary ones.
QString Lote(const Copia& c, const QString& T, const QString& W) {
    QString tipos;
    // The "@admin_" mark is taken off only for this lookup of columns; the SELECT and INSERT below
    // keep T as given. The call also fills tipos, which is matched to the names by position, so it
    // must be split after the call.
    const QStringList nombres =
        ModGlobal::VerificaCampos(QString(T).remove(QStringLiteral("@admin_"), Qt::CaseInsensitive), *gDB,
                                  {QStringLiteral("ID"), QStringLiteral("IMAGEN"), QStringLiteral("TRANSMISION"),
                                   QStringLiteral("RECEPCION")},
                                  false, tipos)
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList listaTipos = tipos.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList columnas;
    for (int i = 0; i < nombres.size(); ++i)
        if (!EsBinario(listaTipos.value(i).toInt())) columnas << nombres.at(i);
    // With no column left there is no valid statement to build; the empty batch is skipped by
    // TransfiereCpteRemoto.
    if (columnas.isEmpty()) return QString();
    const QString lista = columnas.join(QLatin1Char(','));
    QString sql = QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + T + W;
    ado::Recordset rs;
    auto cierra = qScopeGuard([&] { gDB->CierraRecordset(rs); });
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    QString lote;
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
        // Keeps the windows painting while a long order is read, with user input held back so the
        // copy cannot be started again from inside itself.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QStringList valores;
        // The fields come in the order of lista, so each value lands under its column. With lista
        // "TC,CUENTA" and account 0042, an NP row ends as VALUES ('NP','0042'), whatever account
        // the branch had stored.
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QString n = rs.Fields(i).Name;
            if (n.compare(QLatin1String("Cuenta"), Qt::CaseInsensitive) == 0)
                valores << ModGlobal::LiteralSQL(c.cuenta);
            else if (n.compare(QLatin1String("Nombre"), Qt::CaseInsensitive) == 0)
                valores << ModGlobal::LiteralSQL(c.nombre);
            else
                valores << ModGlobal::ValorCopia(rs.Fields(i));
        }
        lote += QStringLiteral("\r\nINSERT INTO ") + T + QLatin1Char('(') + lista + QStringLiteral(")  VALUES (") +
                valores.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return lote;
}

// The statements that give the central database the order's units it lacks (fitted to four).
QString Unidades(const QString& TC, const QString& IdComprobante) {
    // The grouping gives one row per unit, however many lines use it. The left join leaves
    // IdUnidad null for a line whose unit is not in the local table, and the loop skips it as an
    // empty code.
    const UtilTexto util;
    QString sql = QStringLiteral("SELECT b.IdUnidad,b.Descripcion from V_MV_CpteInsumos a LEFT JOIN V_TA_Unidad b ON "
                                 "a.IDUNIDAD=b.IdUnidad where TC=") +
                  ModGlobal::LiteralSQL(TC) + QStringLiteral(" and IDCOMPROBANTE=") +
                  ModGlobal::LiteralSQL(IdComprobante) +
                  QStringLiteral(" GROUP BY a.IDUNIDAD,b.IdUnidad,b.Descripcion");
    ado::Recordset rs;
    auto cierra = qScopeGuard([&] { gDB->CierraRecordset(rs); });
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    QString lote;
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
        const QString codigo = util.TextoCampo(rs.Fields(0).Value).trimmed();
        if (codigo.isEmpty()) continue;
        // The same fitted code is used in the insert and in its NOT EXISTS test. A unit already at
        // the central database therefore keeps the description it has there.
        const QString unidad = ModGlobal::LiteralSQL(util.Rellena(codigo, 4));
        lote += QStringLiteral("\r\nINSERT INTO V_TA_Unidad (IdUnidad, Descripcion) SELECT ") + unidad +
                QLatin1Char(',') + ModGlobal::LiteralSQL(util.TextoCampo(rs.Fields(1).Value).trimmed()) +
                QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM V_TA_Unidad WHERE IdUnidad = ") + unidad +
                QLatin1Char(')');
    }
    return lote;
}

}  // namespace

// Refreshes the settings from the cloud, connects to the central database, checks the order on
// both sides and copies it in one transaction. A false result with HuboError untouched means
// nothing was sent and nothing refused: no account, no connection, no such local order, or an
// order already there under this account.
bool TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& HuboError) {
    // Must come before the settings are read and before the connection below, because it opens
    // gDBRemota on the cloud database. If the cloud gives no answer, the settings stored earlier
    // are used.
    ObtieneDatosNube();
    Copia c;
    c.cuenta = Ajuste("COD_CLIENTE_TPV");
    if (c.cuenta.isEmpty()) return false;
    c.nombre = Ajuste("NOMBRE_REMOTO_TPV");
    // The setting is not read through Ajuste, which would trim blanks that may belong to the
    // password.
    QString clave = ModGlobal::SecretoInstalado(
        QStringLiteral("CLAVE_SERVER_TPV"),
        ModGlobal::gDBMetricas->gOpenFlag ? ModGlobal::CfgVQ(QStringLiteral("CLAVE_SERVER_TPV")) : QString());
    const bool conectada = ModGlobal::ConectaBaseRemota(Ajuste("SERVER_REMOTO_TPV"), Ajuste("BASE_SERVER_TPV"),
                                                        Ajuste("USUARIO_SERVER_TPV"), clave, QString(), QString());
    // Wiped before the result is tested, so a refused connection does not leave the password in
    // memory either.
    secrets::Wipe(clave);
    if (!conectada) return false;

    // One key condition serves the local check, the central check and the reading of both tables,
    // so all of them speak of the same order.
    const QString claveCpte = QStringLiteral("TC=") + ModGlobal::LiteralSQL(TC) + QStringLiteral(" AND IDCOMPROBANTE=") +
                              ModGlobal::LiteralSQL(IdComprobante);
    const QString condicion = QStringLiteral(" WHERE ") + claveCpte;
    if (!gDB->ExisteEnTabla(QStringLiteral("V_MV_CPTE"), TC, QStringLiteral("TC"), nullptr, ado::adBSTR, claveCpte, true))
        return false;

    const QString pedido = TC.trimmed() + QLatin1Char(' ') + IdComprobante;
    QString motivo;
    // Callers fill motivo first, since it is captured by reference and read when this runs. The
    // rollback comes before the box, so the central transaction is not held open while the
    // operator reads it. It returns false so that callers can write return falla().
    auto falla = [&] {
        Deshace();
        HuboError = true;
        ModGlobal::gCartel().CartelCerrar();
        ui::MsgBox(QStringLiteral("Error en base de datos ") + motivo, ui::vbInformation, QStringLiteral("Atencion"));
        return false;
    };
    if (!Corre(QStringLiteral("BEGIN TRANSACTION"), motivo)) return falla();

    // The same key at the central server already: this order sent before, or another branch's.
    try {
        // Asked inside the transaction, before any insert, so finding the key there needs no more
        // than a rollback.
        ado::RecordsetPtr rs =
            gDBRemota->gCnn.Execute(QStringLiteral("SELECT Cuenta FROM V_MV_CPTE") + condicion);
        if (gDBRemota->gCnn.ErrorsList().Count() > 0) {
            motivo = gDBRemota->gCnn.ErrorsList().Item(0).Description;
            return falla();
        }
        if (rs && rs->State() == ado::adStateOpen && !rs->EOF_()) {
            const QString otra = UtilTexto().TextoCampo(rs->Fields(0).Value).trimmed();
            // The reading is closed before the rollback is sent on the same connection.
            rs->Close();
            Deshace();
            // With both sides trimmed, a stored "0042 " matches account 0042: the order was sent
            // before, so the operator is told and HuboError stays as it was. Another account under
            // the same key is a clash of numbering and does set it.
            if (otra == c.cuenta) {
                ui::MsgBox(QStringLiteral("El pedido ") + pedido +
                               QStringLiteral(" ya estaba en el servidor central; no se envió otra vez."),
                           ui::vbInformation, QStringLiteral("Aviso"));
                return false;
            }
            HuboError = true;
            ui::MsgBox(QStringLiteral("El servidor central ya tiene el pedido ") + pedido +
                           QStringLiteral(" de otra cuenta (") + otra +
                           QStringLiteral("); revise el punto de venta de esta sucursal (TPV_SUCURSAL)."),
                       ui::vbExclamation, QStringLiteral("Aviso"));
            return false;
        }
    } catch (const vb::VbError& e) {
        motivo = e.Description;
        return falla();
    }

    // The three batches are all built before the first one runs. They run in list order, units
    // first, so the lines find their units in place. An empty batch is skipped, and the first that
    // fails undoes those before it.
    for (const QString& lote : {Unidades(TC, IdComprobante), Lote(c, QStringLiteral("V_MV_CPTE"), condicion),
                                Lote(c, QStringLiteral("V_MV_CPTEINSUMOS"), condicion)})
        if (!lote.isEmpty() && !Corre(lote, motivo)) return falla();
    // Until this succeeds nothing is kept at the central database; a refused commit is reported
    // and rolled back like a failed insert.
    if (!Corre(QStringLiteral("COMMIT TRANSACTION"), motivo)) return falla();
    return true;
}

}  // namespace OrvoCloud
