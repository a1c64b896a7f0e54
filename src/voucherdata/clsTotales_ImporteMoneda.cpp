// An amount in a currency converted into the local currency, by the caller's rate or by the rate
// stored for the currency at exactly the given moment. No error trap: failures reach the caller.
#include "voucherdata/clsTotales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

vb::Currency clsTotales::ImporteMoneda(vb::Currency Importe, bool& lHayError, const QString& Moneda,
                                       vb::Currency& Cotizacion, int32_t& IdCotizacion, QString& fecha) {
    const UtilTexto util;
    if (vb::Trim(fecha).isEmpty()) fecha = vb::CStr(vb::Variant(ModGlobal::FechaHoraServidor()));
    const QString codigo = vb::Trim(Moneda);
    if (codigo == QLatin1String("1")) Cotizacion = vb::Currency::FromInt(1);
    if (Cotizacion != vb::Currency::FromInt(-1) || codigo == QLatin1String("1")) return Importe * Cotizacion;

    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM TA_COTIZACION with(nolock) WHERE FECHA_HORA = ") + ModGlobal::LiteralSQL(fecha);
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    vb::Currency resultado;
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        // The stored form of a code ("   2") names its column by the trimmed code.
        Cotizacion = util.TextoACurrency(util.TextoCampo(rs.Fields(QStringLiteral("MONEDA") + codigo).Value));
        if (Cotizacion == vb::Currency()) Cotizacion = vb::Currency::FromInt(1);
        resultado = Importe * Cotizacion;
        IdCotizacion = vb::CLng(rs.Fields(QStringLiteral("id")).Value);
    } else {
        IdCotizacion = 0;
        // Currency codes are stored filled to four: both sides are compared trimmed.
        const QString descripcion = ModGlobal::gDB->DatosTabla(QStringLiteral("TA_MONEDAS"), codigo,
                                                               QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"),
                                                               ado::adBSTR, QString(), true, false);
        ui::MsgBox(QStringLiteral("No se ha informado la cotización de ") + descripcion + QStringLiteral(", para el dia ") +
                       fecha + QStringLiteral(" por favor carguelo y vuelvalo a intentar!!!"),
                   ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
        lHayError = true;
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}
