// The delivery trip a delivery note opens when it is saved: the trip row numbered in its own
// series, its application to the delivery note, and the series' last-number statement, composed
// into one text of the save's list. The application keeps the stored crosswise layout:
// IDCOMPROBANTE the delivery note, IDCOMPROBANTE_ORIGEN the trip. A delivery note saved again
// keeps the trip it opened.
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "voucherdata/FilasSQL.h"
#include "voucherdata/clsTotales.h"

namespace {

// Fills one Viaje record from the window's state, the driver's row and the voucher snapshot, then
// renders it twice as a list of SQL values, once per target table. Each column table pairs a
// column name with a function that reads the record, and Valores keeps only the values, so their
// order has to follow the column lists typed in ActualizaViaje. Both renderings pass through the
// shared ModGlobal::gCamposSQL and so run one after the other. The trip's deletes and inserts are
// only queued here as text; the lookups run at once on the shared connection.
struct Viaje {
    QString idViaje, sucursal, numero;
    QString vehiculo, chofer, nombreChofer;
    QString fecha, lugar, cuenta, tc, sucNroLetra;
    vb::Currency kilos, bultos, m3, total;
};

using filas::Clase;
using Opcional = std::optional<filas::Valor>;
using V = const Viaje&;

// The pointer to member is captured, so one function serves any text field: the table is built
// once and reads whichever Viaje it is handed later.
filas::RowColumn<Viaje> ColumnaTexto(const char* columna, QString Viaje::*campo) {
    return {0, QString::fromLatin1(columna), Clase::TextoConservado, [campo](V v) { return Opcional(v.*campo); }};
}
// The amount is turned into text with vb::CStr and classed as Numero instead of TextoConservado.
filas::RowColumn<Viaje> ColumnaImporte(const char* columna, vb::Currency Viaje::*campo) {
    return {0, QString::fromLatin1(columna), Clase::Numero, [campo](V v) { return Opcional(vb::CStr(v.*campo)); }};
}

// The trip row after its type: the ten values the composed INSERT lists.
const filas::TablaFila<Viaje>& TablaViaje() {
    // Built on the first call and reused. The order must stay that of the mv_VIAJES column list
    // from IDCOMPROBANTE on; TC is absent because the INSERT text writes 'VJ' itself.
    static const filas::TablaFila<Viaje> tabla{
        ColumnaTexto("IDCOMPROBANTE", &Viaje::idViaje), ColumnaTexto("fecha", &Viaje::fecha),
        ColumnaTexto("vehiculo", &Viaje::vehiculo),     ColumnaTexto("chofer", &Viaje::chofer),
        ColumnaTexto("Nombre_chofer", &Viaje::nombreChofer),
        {0, "Precinto", Clase::TextoConservado, [](V) { return Opcional(QString()); }},
        ColumnaTexto("Observaciones", &Viaje::lugar),   ColumnaImporte("Total_kilos", &Viaje::kilos),
        ColumnaImporte("Total_bultos", &Viaje::bultos), ColumnaImporte("Total_m3", &Viaje::m3),
    };
    return tabla;
}

// The split columns run opposite to the joined keys: SUCURSAL, NUMERO and LETRA describe the trip
// and the _ORIGEN parts the delivery note, while IDCOMPROBANTE holds the note and
// IDCOMPROBANTE_ORIGEN the trip. ViajeGuardado searches by this layout, so both must change
// together.
const filas::TablaFila<Viaje>& TablaAplicacionViaje() {
    const auto fijo = [](const char* columna, const char* valor) {
        // The lambda keeps the bare pointer valor inside a static table, so only string literals
        // may be passed as the value.
        return filas::RowColumn<Viaje>{0, QString::fromLatin1(columna), Clase::TextoConservado,
                                       [valor](V) { return Opcional(valor); }};
    };
    // Cuts the delivery note's key by position: "000100000123A" gives "0001" from (0, 4),
    // "00000123" from (4, 8) and "A" from (12, 1).
    const auto parte = [](const char* columna, int desde, int largo) {
        return filas::RowColumn<Viaje>{0, QString::fromLatin1(columna), Clase::TextoConservado,
                                       [desde, largo](V v) { return Opcional(v.sucNroLetra.mid(desde, largo)); }};
    };
    // Thirteen values in the order of the mv_APLICACION column list; moving one here without
    // moving its column would put it under the wrong name.
    static const filas::TablaFila<Viaje> tabla{
        ColumnaTexto("CUENTA", &Viaje::cuenta),
        fijo("TC", "VJ"),
        ColumnaTexto("SUCURSAL", &Viaje::sucursal),
        ColumnaTexto("NUMERO", &Viaje::numero),
        fijo("LETRA", "X"),
        ColumnaTexto("TCO_ORIGEN", &Viaje::tc),
        parte("SUCURSAL_ORIGEN", 0, 4),
        parte("NUMERO_ORIGEN", 4, 8),
        parte("LETRA_ORIGEN", 12, 1),
        ColumnaImporte("IMPORTE", &Viaje::total),
        ColumnaTexto("IDCOMPROBANTE", &Viaje::sucNroLetra),
        ColumnaTexto("IDCOMPROBANTE_ORIGEN", &Viaje::idViaje),
        fijo("IDCOMPLEMENTO_ORIGEN", "0"),
    };
    return tabla;
}

// The values of a row table, in order and joined by commas.
QString Valores(const filas::TablaFila<Viaje>& tabla, const Viaje& v) {
    filas::LlenaCampos(tabla, v);
    QStringList valores;
    // Only the values are taken, not the column names, so the match with the INSERT is purely by
    // position.
    for (const ModGlobal::CampoSQL& c : ModGlobal::gCamposSQL) valores << c.Valor;
    // Emptied so that this row's fields are not left in the shared list for the next statement
    // composed through it.
    ModGlobal::gCamposSQL.clear();
    return valores.join(QLatin1Char(','));
}

// The trip a delivery note saved before already opened: the one its trip application names
// (empty when there is none).
QString ViajeGuardado(const QString& TC, const QString& SucNroLetra) {
    using ModGlobal::LiteralSQL;
    // The note is matched on its type and key together, since the key alone does not say which
    // type of voucher it belongs to.
    QString sql = QStringLiteral("SELECT IDCOMPROBANTE_ORIGEN FROM MV_APLICACION WHERE TC = 'VJ' AND TCO_ORIGEN = ") +
                        LiteralSQL(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(SucNroLetra);
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // Only the first row is read. The text is copied out before the recordset is closed.
    const QString viaje = rs.EOF_() ? QString() : UtilTexto().TextoCampo(rs.Fields(0).Value).trimmed();
    db.CierraRecordset(rs);
    return viaje;
}

}  // namespace

// Looks for an earlier trip first, because that answer decides three things: where the number
// comes from, whether the text opens with the series statement or with deletes, and whether an
// annulled mark has to be carried over. Types other than RM leave the list untouched.
void voucher::GrabacionCpte::ActualizaViaje(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias,
                                            const QString& TC, const QString& SucNroLetra) {
    // The save passes the type filled to four characters.
    if (TC.trimmed().compare(QLatin1String("RM"), Qt::CaseInsensitive) != 0) return;
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();

    // A delivery note saved again keeps its trip: the trip's number stays, its row and its
    // application are written again in place of the old ones, and the series does not move.
    const QString guardado = ViajeGuardado(TC, SucNroLetra);
    QString sucursal, numero, ultimo;
    // With no earlier trip the branch and number come back through the sucursal and numero
    // arguments; otherwise they are cut from the stored key, so "000100000045X" gives "0001" and
    // "00000045".
    if (guardado.isEmpty()) {
        QString tipo = QStringLiteral("VJ"), letra = QStringLiteral("X");
        bool modifica = false;
        ast::Obtener_Nro_Comprobante(tipo, sucursal, numero, letra, modifica, true, QString(), ModGlobal::gUNegocio,
                                     false);
    } else {
        sucursal = guardado.mid(0, 4);
        numero = guardado.mid(4, 8);
    }
    // A number that reads as 0 becomes 1, so such a series starts at 00000001 and its last-number
    // statement is asked for with 2.
    const int32_t nro = util.ValorEntero(numero) == 0 ? 1 : util.ValorEntero(numero);

    Viaje v;
    // The code is filled to four before the query, and the same filled form is what the trip row
    // stores.
    v.chofer = util.Rellena(Estado().mChofer, 4);
    QString sql = QStringLiteral("SELECT apellido, Nombres, VEHICULO FROM ma_choferes WHERE codigo = ") +
                  db.SQLValue(v.chofer, QStringLiteral("'"));
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // A driver that is not found leaves the name and vehicle empty; the trip is still written with
    // the code.
    if (!rs.EOF_()) {
        const auto campo = [&](const char* nombre) {
            return util.TextoCampo(rs.Fields(QString::fromLatin1(nombre)).Value);
        };
        v.nombreChofer = (campo("apellido") + QStringLiteral(", ") + campo("Nombres")).trimmed();
        v.vehiculo = campo("VEHICULO");
    }
    db.CierraRecordset(rs);

    // Both branches fill ultimo, which opens the text. A new trip numbered 45 passes "46" to the
    // series; a kept trip puts there the deletes of its old row and application, which must come
    // before the inserts or the trip would be stored twice.
    if (guardado.isEmpty()) {
        QString tipoUltimo = QStringLiteral("VJ"), letraUltimo = QStringLiteral("X");
        ast::ActualizaUltimoNroCpte(tipoUltimo, QStringLiteral("Zureri"), sucursal, QString::number(nro + 1),
                                    letraUltimo, true, ultimo);
    } else {
        using ModGlobal::LiteralSQL;
        ultimo = QStringLiteral("DELETE FROM MV_VIAJES WHERE TC = 'VJ' AND IDCOMPROBANTE = ") + LiteralSQL(guardado) +
                 QStringLiteral("\r") +
                 QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'VJ' AND TCO_ORIGEN = ") + LiteralSQL(TC) +
                 QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(SucNroLetra);
    }

    // Branch and number are formatted again to fixed widths, so 1 and 45 give "0001", "00000045"
    // and the key "000100000045X". The cuts at positions 0 and 4 on a later save depend on these
    // widths.
    v.sucursal = vb::Format(vb::Variant(util.ValorEntero(sucursal)), QStringLiteral("0000"));
    v.numero = vb::Format(vb::Variant(nro), QStringLiteral("00000000"));
    v.idViaje = v.sucursal + v.numero + QStringLiteral("X");
    v.fecha = Estado().mFechaEntrega;
    v.lugar = Estado().mLugarEntrega.trimmed();
    v.cuenta = cpte.Caja(QStringLiteral("CUENTA")).trimmed();
    v.tc = TC;
    v.sucNroLetra = SucNroLetra;
    // The totals are copied as they stand, so they must be final before this method is called.
    clsTotales& totales = Estado().mTotales.Get();
    v.kilos = totales.mTotalKG;
    v.bultos = totales.mTotalBL;
    v.m3 = totales.mTotalM3;
    v.total = totales.mTotal;

    // One text, its statements separated by carriage returns: the series statement or the deletes,
    // then the trip row, then its application.
    const QString texto =
        ultimo + QStringLiteral("\r") +
        QStringLiteral(
            " insert into mv_VIAJES (TC,IDCOMPROBANTE, fecha,vehiculo, chofer,Nombre_chofer, Precinto,"
            "Observaciones, Total_kilos, Total_bultos, Total_m3)") +
        QStringLiteral("values('VJ', ") + Valores(TablaViaje(), v) + QStringLiteral(") ") + QStringLiteral("\r") +
        QStringLiteral(
            " insert into mv_APLICACION (CUENTA,TC , SUCURSAL, NUMERO, LETRA,  TCO_ORIGEN, SUCURSAL_ORIGEN, "
            "NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN)") +
        QStringLiteral("values(") + Valores(TablaAplicacionViaje(), v) + QStringLiteral(") ");
    // A trip annulled before the note is saved again stays annulled: its new row keeps the mark.
    QString anulado;
    if (!guardado.isEmpty()) {
        using ModGlobal::LiteralSQL;
        // Read while the text is being composed, when the old row is still in the table; once the
        // queued DELETE has run the mark would be gone.
        const QString marca = db.DatosTabla(QStringLiteral("MV_VIAJES"), guardado, QStringLiteral("ANULADO"),
                                            QStringLiteral("IDCOMPROBANTE"), ado::adBSTR, QStringLiteral(" TC = 'VJ'"),
                                            true, false)
                                  .trimmed();
        // An empty mark counts as "0", not annulled. The UPDATE goes after the INSERT, whose
        // column list has no ANULADO, so that it finds the new row.
        if (ModGlobal::ValorBooleano(marca.isEmpty() ? QStringLiteral("0") : marca, vb::Variant(false)))
            anulado = QStringLiteral("\r UPDATE MV_VIAJES SET ANULADO = 1 WHERE TC = 'VJ' AND IDCOMPROBANTE = ") +
                      LiteralSQL(guardado);
    }
    ModGlobal::AgregaSentencia(ListaDeSentencias, QString());
    // Deletes, inserts and mark travel as a single text, passed between two empty ones, which
    // keeps their order fixed.
    ModGlobal::AgregaSentencia(ListaDeSentencias, texto + anulado);
    ModGlobal::AgregaSentencia(ListaDeSentencias, QString());
}
