// Header code validation: the code typed in a box must exist in the table its Tag names; the
// row's description becomes the box's tooltip, a refusal comes back as a flag and a message.
// Sale conditions must also be enabled for the side of the account, and in the supplier-debit
// modes a sale reason is looked up among the purchase reasons.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"

void FrmMvVentas::ValidaCodigoTabla(QString& DtF, QString& Campo, QString& Tag, vb::Variant& lHayError,
                                    QString& Mensaje, ui::TextBox* Texto, ado::Recordset& LRCSTEMP) {
    QString clave = DtF;
    if (CodigoIgual(Tag, "TA_ESTADOS") || CodigoIgual(Tag, "TA_CONDIVA") || CodigoIgual(Tag, "TA_TIPODOCUMENTO")) clave = QStringLiteral("CODIGO");
    if (CodigoIgual(DtF, "IdDepositoArt")) clave = QStringLiteral("IdDeposito");
    auto rechaza = [&](const QString& mensaje) {
        lHayError = vb::Variant(true);
        Mensaje = mensaje;
    };

    if (CodigoIgual(Tag, "V_TA_CPRA_VTA")) {
        // Enabled for sales, or for purchases on a supplier account; in the loan modes for both.
        QString condicion = clave + QStringLiteral(" = ") + ModGlobal::LiteralSQL(UtilTexto().Rellena(Campo, 4));
        if (!mModoComodato)
            condicion += mCuentaEsProveedor ? QStringLiteral(" AND HABILITADOPARA LIKE '%C%'")
                                            : QStringLiteral(" AND HABILITADOPARA LIKE '%V%'");
        if (!ModGlobal::gDB->ExisteEnTabla(Tag, Campo, clave, &LRCSTEMP, ado::adBSTR, condicion, true)) {
            Texto->setToolTip(QString());
            rechaza(QStringLiteral("El campo Seleccionado para la Tabla ") + Tag + QStringLiteral(" no existe"));
            return;
        }
    } else if (CodigoIgual(Tag, "V_TA_MOTIVOVTA") && mDebitosProveedores) {
        QString tabla = QStringLiteral("V_TA_MOTIVOCPRA");
        QString campo = QStringLiteral("IDMOTIVOCPRA");
        if (!ModGlobal::BuscaRegistro(tabla, Campo, campo, &LRCSTEMP, ado::adBSTR, QString(), true)) {
            Texto->setToolTip(QString());
            if (!Campo.trimmed().isEmpty())
                rechaza(QStringLiteral("El Código informado para el Campo: IdMotivoCpra  no existe"));
            return;
        }
    } else {
        QString tabla = Tag;
        if (!ModGlobal::BuscaRegistro(tabla, Campo, clave, &LRCSTEMP, ado::adBSTR, QString(), true)) {
            Texto->setToolTip(QString());
            if (!Campo.trimmed().isEmpty())
                rechaza(QStringLiteral("El Código informado para el Campo: ") + DtF + QStringLiteral(" no existe"));
            return;
        }
    }
    // A table without a description is an error for the caller's trap.
    Texto->setToolTip(UtilTexto().TextoCampo(LRCSTEMP.Fields(QStringLiteral("Descripcion")).Value));
}
