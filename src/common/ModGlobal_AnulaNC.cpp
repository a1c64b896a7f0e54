// Release of a completely annulled voucher's origin document. Everything is read first and the
// changes then go in one transaction, so a failure never leaves the application deleted while
// some lines keep their old quantities.
#include "common/ModGlobal_AnulaNC.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <QCoreApplication>
#include <QStringList>
#include <QVector>

namespace ModGlobal {

namespace {

QString FieldText(ado::Recordset& rs, const QString& campo) { return UtilTexto().TextoCampo(rs.Fields(campo).Value); }

vb::Currency FieldAmount(ado::Recordset& rs, const QString& campo) {
    const vb::Variant v = rs.Fields(campo).Value;
    return vb::IsNull(v) || vb::IsEmpty(v) ? vb::Currency() : vb::CCur(v);
}

vb::Currency Abs(vb::Currency c) { return c < vb::Currency() ? -c : c; }

// One statement of the release and how its failure is shown.
struct Change {
    QString sql;
    bool critical;   // the application's release; the line updates use a plain box
};

// Runs the changes in one transaction; on the first database error rolls back and shows it.
void ApplyInOneTransaction(const QVector<Change>& cambios) {
    ado::Errors& errores = gDB->gCnn.ErrorsList();
    QString begin = QStringLiteral("BEGIN TRANSACTION");
    errores.Clear();
    gDB->EjecutaConsultaSQL(begin);
    if (errores.Count() > 0 || gDB->gCnn.State() != ado::adStateOpen) {
        ui::MsgBox(errores.Count() > 0 ? errores.Item(0).Description
                                       : QStringLiteral("La conexion con la base de datos esta cerrada."),
                   ui::vbCritical, QStringLiteral("Aviso"));
        return;
    }
    const auto rollback = [&] {
        QString texto = QStringLiteral("ROLLBACK TRANSACTION");
        gDB->EjecutaConsultaSQL(texto);
    };
    try {
        for (const Change& c : cambios) {
            QString sql = c.sql;
            errores.Clear();
            gDB->EjecutaConsultaSQL(sql);
            const bool cerrada = gDB->gCnn.State() != ado::adStateOpen;
            if (errores.Count() == 0 && !cerrada) continue;
            const QString descripcion = errores.Count() > 0 ? errores.Item(0).Description
                                                            : QStringLiteral("La conexion con la base de datos esta cerrada.");
            rollback();
            if (c.critical)
                ui::MsgBox(descripcion, ui::vbCritical, QStringLiteral("Aviso"));
            else
                ui::MsgBox(descripcion, ui::vbOKOnly, QCoreApplication::applicationName());
            return;
        }
    } catch (...) {
        rollback();
        throw;
    }
    QString commit = QStringLiteral("COMMIT TRANSACTION");
    errores.Clear();
    gDB->EjecutaConsultaSQL(commit);
    if (errores.Count() > 0) {
        const QString descripcion = errores.Item(0).Description;
        rollback();
        ui::MsgBox(descripcion, ui::vbCritical, QStringLiteral("Aviso"));
    }
}

}  // namespace

void AnulaAplicacionesNC(QString& TC, QString& IdComprobante, vb::Currency& TotalNC, QString& IdComprobanteNC,
                         QString& TCNC) {
    if (vb::Trim(TC).isEmpty() || vb::Trim(IdComprobante).isEmpty()) return;
    UtilTexto util;

    // The first application of the voucher to an origin document.
    QString tipoOrigen;
    QString nroOrigen;
    QString listado;
    long idAplicacion = 0;
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC='") + Apostrofos(TC) +
                  QStringLiteral("' AND IDCOMPROBANTE='") + Apostrofos(IdComprobante) +
                  QStringLiteral("' AND (TCO_ORIGEN='RM' OR TCO_ORIGEN='OT' OR TCO_ORIGEN='PR' OR TCO_ORIGEN='NP')");
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (!rs.EOF_()) {
        tipoOrigen = vb::Trim(FieldText(rs, QStringLiteral("Tco_Origen")));
        nroOrigen = vb::Trim(FieldText(rs, QStringLiteral("IDCOMPROBANTE_ORIGEN")));
        idAplicacion = vb::CLng(rs.Fields(QStringLiteral("id")).Value);
        listado = tipoOrigen + nroOrigen;
    }
    gDB->CierraRecordset(rs);
    if (idAplicacion <= 0) return;

    // A partial credit releases nothing.
    sql = QStringLiteral("SELECT Importe FROM V_MV_CPTE WHERE TC='") + Apostrofos(TC) +
          QStringLiteral("' AND IDCOMPROBANTE='") + Apostrofos(IdComprobante) + QStringLiteral("'");
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (rs.EOF_()) {
        gDB->CierraRecordset(rs);
        return;
    }
    const vb::Currency importe = FieldAmount(rs, QStringLiteral("Importe"));
    gDB->CierraRecordset(rs);
    if (Abs(TotalNC) != Abs(importe)) return;

    const QString pregunta = QStringLiteral("¿Esta Nota de Credito es por anulacion total del comprobante ") + vb::vbCrLf +
                             TC + QStringLiteral("-") + IdComprobante +
                             QStringLiteral("?. Que tiene aplicados los siguientes comprobantes:") + vb::vbCrLf + listado +
                             vb::vbCrLf + QStringLiteral("Los cuales se liberaran.");
    if (ui::MsgBox(pregunta, ui::vbYesNo | ui::vbInformation, QStringLiteral("Aviso")) != ui::vbYes) return;

    QVector<Change> cambios;
    QString liberacion = QStringLiteral("DELETE FROM MV_APLICACION WHERE ID=") + QString::number(idAplicacion);
    if (util.EstaEnLista(tipoOrigen, {QStringLiteral("NP"), QStringLiteral("PR"), QStringLiteral("RM"), QStringLiteral("OT")}))
        liberacion += vb::vbCrLf + QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA=0 WHERE TC='") + Apostrofos(tipoOrigen) +
                      QStringLiteral("' AND IDCOMPROBANTE='") + Apostrofos(nroOrigen) + QStringLiteral("'");
    cambios.push_back({liberacion, true});

    // The origin lines get back what the credit note holds of their article.
    sql = QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC='") + Apostrofos(util.Rellena(tipoOrigen, 4)) +
          QStringLiteral("' AND IdComprobante='") + Apostrofos(nroOrigen) + QStringLiteral("'");
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    while (!rs.EOF_()) {
        const QString articulo = FieldText(rs, QStringLiteral("IdArticulo"));
        ado::Recordset nc;
        QString sqlNC = QStringLiteral("SELECT TOP 1 Cantidad FROM V_MV_CPTEINSUMOS WHERE TC='") + Apostrofos(TCNC) +
                        QStringLiteral("' AND IdComprobante='") + Apostrofos(IdComprobanteNC) +
                        QStringLiteral("' AND IdArticulo='") + Apostrofos(articulo) + QStringLiteral("'");
        gDB->AbrirRecordset(sqlNC, nc, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
        if (!nc.EOF_()) {
            vb::Currency cantidad = FieldAmount(rs, QStringLiteral("CANTIDADAFACTURAR")) +
                                    FieldAmount(nc, QStringLiteral("Cantidad"));
            const vb::Currency preparada = FieldAmount(rs, QStringLiteral("Cantidadpreparada"));
            if (preparada > vb::Currency() && cantidad > preparada) cantidad = preparada;
            cambios.push_back({QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR= ") + cantidad.ToString() +
                                   QStringLiteral(", Recepcion = 0 WHERE TC='") + Apostrofos(tipoOrigen) +
                                   QStringLiteral("' AND IDCOMPROBANTE='") + Apostrofos(nroOrigen) +
                                   QStringLiteral("' AND IDARTICULO='") + Apostrofos(articulo) + QStringLiteral("'"),
                               false});
        }
        gDB->CierraRecordset(nc);
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);

    ApplyInOneTransaction(cambios);
}

}  // namespace ModGlobal
