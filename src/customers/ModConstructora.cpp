/*
 * Copies current article prices into the lines of one voucher, in two phases. It first reads the
 * lines with their articles' prices and composes a single batch of updates, then runs that batch
 * inside a transaction opened by its own first statement. Success is judged by the connection's
 * error list, which must be empty after the batch and again after the commit; otherwise the work
 * is rolled back and the first error is shown.
 */
#include "customers/ModConstructora.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

namespace ModConstructora {

void ActualizaImportesMaterialesMO(const QString& TC, const QString& IdComprobante, bool Pregunta) {
    using ModGlobal::gDB;
    if (Pregunta &&
        ui::Op().MsgBox(QStringLiteral("¿Desea actualizar los importes de materiales y mano de obra? Se tomarán los "
                                       "actuales, lo que modificará los cargados originalmente."),
                        ui::vbYesNo | ui::vbInformation, QStringLiteral("Aviso")) == ui::vbNo)
        return;
    const UtilTexto util;
    // The left join keeps lines whose article no longer exists; their prices come back null and
    // are written as 0.
    QString sql = QStringLiteral("SELECT a.id,a.tc,a.idcomprobante,b.precio7,b.precio8 FROM V_MV_CPTEINSUMOS a LEFT "
                                 "JOIN V_MA_ARTICULOS b ON a.idarticulo=b.idarticulo WHERE a.TC=") +
                  ModGlobal::LiteralSQL(TC) + QStringLiteral(" AND a.IDCOMPROBANTE=") +
                  ModGlobal::LiteralSQL(IdComprobante);
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    QString lote;
    // An empty price (an article no longer there) is 0; amounts go with a point.
    const auto monto = [&](const char* campo) {
        return gDB->SQLValue(vb::Variant(vb::CStr(util.TextoACurrency(util.TextoCampo(rs.Fields(QLatin1String(campo)).Value)))),
                             QStringLiteral("@"));
    };
    // Each update begins with a line break, which also separates the first one from the BEGIN
    // TRANSACTION put in front later. A recordset that did not open adds nothing, and the empty
    // batch ends the function before any transaction starts.
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext())
        lote += QStringLiteral("\r\nUPDATE V_MV_CPTEINSUMOS SET espesor=") + monto("precio8") +
                QStringLiteral(", ancho=") + monto("precio7") + QStringLiteral(" WHERE ID=") +
                util.TextoCampo(rs.Fields(QStringLiteral("id")).Value);
    gDB->CierraRecordset(rs);
    if (lote.trimmed().isEmpty()) return;
    lote = QStringLiteral("BEGIN TRANSACTION") + lote;
    gDB->EjecutaConsultaSQL(lote);
    ado::Errors& errores = gDB->gCnn.ErrorsList();
    if (errores.Count() == 0) {
        QString fin = QStringLiteral("COMMIT TRANSACTION");
        gDB->EjecutaConsultaSQL(fin);
        if (gDB->gCnn.ErrorsList().Count() == 0) return;
    }
    // Taken before the rollback, which runs on the same connection and may replace the error list.
    const QString descripcion = gDB->gCnn.ErrorsList().Item(0).Description;
    QString fin = QStringLiteral("ROLLBACK TRANSACTION");
    gDB->EjecutaConsultaSQL(fin);
    ui::Op().MsgBox(descripcion, ui::vbCritical, QStringLiteral("Aviso"));
}

}  // namespace ModConstructora
