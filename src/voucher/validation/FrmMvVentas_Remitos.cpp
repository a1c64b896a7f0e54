// The checks of delivery notes, orders and delivery routes the validator and the load call: an
// article of a locked delivery note, the route box against the open trips, the quantity of a line
// still to be delivered, and the statement of today's open orders holding the line's article.
// None of them writes; the callers show the messages.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QDateTime>
#include <limits>

using ModGlobal::LiteralSQL;

bool FrmMvVentas::ValidaArticulosRemito(const QString& Campo, const QString& AP_SucNroLetra, QString& Mensaje,
                                        ado::Recordset& LrcsRemitos) {
    mCampoConError = false;
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE IDARTICULO = ") +
                  LiteralSQL(UtilTexto().Rellena(Campo.trimmed(), 25)) +
                  QStringLiteral(" AND TC = 'RM' AND IDCOMPROBANTE = ") + LiteralSQL(AP_SucNroLetra);
    ModGlobal::gDB->AbrirRecordset(sql, LrcsRemitos);
    if (LrcsRemitos.BOF() && LrcsRemitos.EOF_()) {
        Mensaje = QStringLiteral("En la facturación de Remitos no puede incluir artículos que no se hayan informado en "
                                 "el Remito original");
        mCampoConError = true;
    }
    return !mCampoConError;
}

bool FrmMvVentas::ValidaReparto(QString& Reparto, QString& Mensaje, bool& HayError, int16_t& IdReparto) {
    HayError = false;
    const QString viaje = Reparto.trimmed();
    if (viaje.isEmpty()) return true;
    const bool existe = ModGlobal::gDB->ExisteEnTabla(
        QStringLiteral("MV_VIAJES"), viaje, QStringLiteral("IDCOMPROBANTE"), nullptr, ado::adBSTR,
        QStringLiteral("IDCOMPROBANTE = ") + LiteralSQL(viaje) + QStringLiteral(" AND (ANULADO IS NULL OR ANULADO = 0) AND TC = 'VJ'"),
        true);
    if (!existe) {
        HayError = true;
        Mensaje = QStringLiteral("El reparto informado es inexistente o se encuentra finalizado!!!");
        return false;
    }
    if (viaje.size() == 13) {
        IdReparto = 0;
        return true;
    }
    // The header stores a 16-bit route number: any other text of an existing trip is refused.
    bool entero = false;
    const int numero = viaje.toInt(&entero);
    if (!entero || numero < 0 || numero > std::numeric_limits<int16_t>::max()) {
        HayError = true;
        Mensaje = QStringLiteral("El reparto informado no es un número de reparto válido");
        return false;
    }
    IdReparto = static_cast<int16_t>(numero);
    return true;
}

double FrmMvVentas::CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo) {
    double entregado = 0;
    return mCmnCptes->CantRepartoPend(TC, SucNroLetra, IdArticulo, entregado);
}

QString FrmMvVentas::SentenciaSQL1() {
    const ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    // Stored orders hold the day: they are compared with the server's date, not its time.
    return QStringLiteral("SELECT V_MV_CPTEINSUMOS.id, V_MV_CPTE.IDCOMPROBANTE, V_MV_CPTEINSUMOS.Cantidad FROM V_MV_CPTE "
                          "INNER JOIN V_MV_CPTEINSUMOS ON V_MV_CPTE.TC = V_MV_CPTEINSUMOS.TC AND "
                          "V_MV_CPTE.IDCOMPROBANTE = V_MV_CPTEINSUMOS.IDCOMPROBANTE WHERE V_MV_CPTE.TC = 'NP' AND "
                          "V_MV_CPTE.FECHAPREPARACION IS NULL AND V_MV_CPTE.FECHA = ") +
           LiteralSQL(ModGlobal::FechaHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"))) +
           QStringLiteral(" AND V_MV_CPTE.ANULADA = 0 AND V_MV_CPTE.FINALIZADA = 0 AND V_MV_CPTE.UNEGOCIO = ") +
           LiteralSQL(util.Rellena(ModGlobal::gUNegocio, 4)) + QStringLiteral(" AND V_MV_CPTEINSUMOS.IDARTICULO = ") +
           LiteralSQL(util.Rellena(g.TextMatrix(g.Row(), ColArticulos::IdArticulo).trimmed(), 25));
}
