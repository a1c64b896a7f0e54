// After a load: the article lines priced again at today's list and, when any differs by more than
// a cent from what the document was entered at, the list of them and the offer to bring the whole
// voucher to today's prices (nothing changes without the cashier's yes). Also a prepared order's
// lines cut to what is still to invoice, with the lots and series of its finished preparations.
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "voucherdata/clsTotales.h"
#include <QCoreApplication>

namespace {

namespace A = ColArticulos;
using voucher::TextoDe;

// Whether ImporteLista finds a price for the article: the class is one it knows and the list (or,
// without a list, the article master) holds the article. Otherwise it tells the cashier itself
// and the line stays out of the comparison.
bool TienePrecio(const QString& lista, int clase, const QString& codigo, const QString& tipoLista) {
    if (clase < 0 || clase > 8) return false;
    const QString articulo = UtilTexto().Rellena(codigo.trimmed(), 25);
    if (lista.isEmpty())
        return ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), articulo, QStringLiteral("IDARTICULO"));
    ado::Recordset rs;
    QString sql = clsTotales::SentenciaPrecioLista(articulo, lista, tipoLista);
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const bool hay = !rs.EOF_();
    ModGlobal::gDB->CierraRecordset(rs);
    return hay;
}

}  // namespace

void FrmMvVentas::ControlaDiferenciaPrecios(const QString&) {
    const UtilTexto util;
    if (mRemitoTransferencia || mSoloNotasPedidoCD || !mRevalorizaRemitos) return;
    if (!mMonedaCpte.trimmed().isEmpty() && vb::Val(mMonedaCpte) > 1) return;

    ui::GridModel& g = *MSFlexGrid2;
    QString diferencias = QStringLiteral("CODIGO           -  PRECIO ORIGINAL   - P. ACTUAL ");
    bool hay = false;
    const QString letra = ast::ObtieneLetraCpte(ModGlobal::Cfg(QStringLiteral("CONDIVA")), TextoEncabezado(QStringLiteral("CONDICIONIVA")));
    const vb::Currency tope = vb::Currency::Parse(QStringLiteral("0.01"));
    const int filas = g.Rows();
    for (int r = 1; r < filas; ++r) {
        QString codigo = g.TextMatrix(r, A::IdArticulo);
        if (codigo.trimmed().isEmpty()) continue;
        const QString lista = TextoEncabezado(QStringLiteral("idlista")).trimmed();
        int32_t clase = ClasePrecioEntera(util.TextoACurrency(TextoEncabezado(QStringLiteral("CLASEPR")).trimmed()).ToDouble());
        const bool valido = TienePrecio(lista, clase, codigo, mTipoLista);
        bool conIva = false;
        vb::Currency precioConIva, precioLista;
        QString fecha = TextoEncabezado(QStringLiteral("fecha"));
        QString codProveedor;
        const vb::Currency neto = mTotales->ImporteLista(
            lista, clase, codigo, conIva, precioConIva, mTipoLista, util.TextoADouble(g.TextMatrix(r, A::AlicIva)), fecha,
            util.TextoACurrency(TextoEncabezado(QStringLiteral("PorcRecargo"))).ToDouble(), mMonedaCpte, codProveedor,
            precioLista, false, nullptr, false, 0);
        if (!valido) continue;
        // Letter B compares prices with VAT when the list holds them, and so does any letter under
        // final prices: a loaded line's net has the customer's perception worked out of it, which
        // the list's net has not. Anything else compares the net ones.
        const bool letraB = letra.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0;
        const bool conPrecioFinal = mPreciosFinales && !g.TextMatrix(r, A::PrecioConIva).trimmed().isEmpty();
        const int columna = conIva && (letraB || conPrecioFinal) ? A::PrecioConIva : A::ImporteSinIva;
        const vb::Currency actual = columna == A::PrecioConIva ? precioConIva : neto;
        const vb::Currency diferencia = actual - util.TextoACurrency(g.TextMatrix(r, columna));
        if (!(diferencia > tope || diferencia < vb::Currency() - tope)) continue;
        hay = true;
        diferencias += QStringLiteral("\r\n") + util.Rellena(g.TextMatrix(r, A::IdArticulo).trimmed(), 25) +
                       QStringLiteral(" ") + util.AjustaAnchoNumero(g.TextMatrix(r, columna), 15) + QStringLiteral("  ") +
                       util.AjustaAnchoNumero(vb::CStr(actual), 15);
    }
    if (!hay) return;
    const QString texto =
        QStringLiteral("Se detectaron diferencias de precios (entre la fecha de carga del comprobante y la fecha actual); "
                       "en los siguientes articulos\r\n") +
        diferencias + QStringLiteral("\r\n-DESEA QUE EL SISTEMA ACTUALICE A LOS PRECIOS ACTUALES");
    if (ui::MsgBox(texto, ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atención")) != ui::vbYes) return;
    int32_t clase = ClasePrecioEntera(vb::Val(TextoEncabezado(QStringLiteral("ClasePr"))));
    TotalizarDetalleArticulos(true, clase, util.Rellena(TextoEncabezado(QStringLiteral("IdLista")), 4));
}

void FrmMvVentas::CantidadesAFacturarNPPreparada(const QString& TC, const QString& IdComprobante) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString marca = QStringLiteral("'");
    ui::GridModel& g = *MSFlexGrid2;
    const int filas = g.Rows();
    for (int r = 1; r < filas; ++r) {
        // A key typed meanwhile must not act on half-adjusted lines.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        g.SetRow(r);
        const QString codigo = util.Rellena(g.TextMatrix(r, A::IdArticulo), 25);
        QString sql = QStringLiteral(" Select idarticulo, Cantidad, cantidadud, idunidad, idunidadbase, cantidadafacturar, "
                                     "CANTIDADAFACTURARUD  From v_mv_cpteinsumos ") +
                      QStringLiteral(" WHERE  v_mv_cpteinsumos.TC=") + db.SQLValue(vb::Variant(TC), marca) +
                      QStringLiteral(" and  v_mv_cpteinsumos.idcomprobante= ") + db.SQLValue(vb::Variant(IdComprobante), marca) +
                      QStringLiteral(" and idarticulo = ") + ModGlobal::LiteralSQL(codigo);
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        if (rs.EOF_()) {
            db.CierraRecordset(rs);
            continue;
        }
        const QString a = TextoDe(rs, "CANTIDADAFACTURAR");
        const QString b = TextoDe(rs, "CANTIDADAFACTURARUD");
        const vb::Currency ca = util.TextoACurrency(a);
        if (ca == vb::Currency()) {
            g.SetTextMatrix(r, A::Cantidad, QStringLiteral("0"));
            g.SetTextMatrix(r, A::CantidadBase, QStringLiteral("0"));
            db.CierraRecordset(rs);
            continue;
        }
        g.SetTextMatrix(r, A::Cantidad, a);
        const vb::Currency cb = util.TextoACurrency(b);
        const bool pesable = util.TextoADouble(g.TextMatrix(r, A::Pesable)) != 0;
        if (pesable && cb.ToDouble() / ca.ToDouble() > 0) {
            // Re-expressed in the article's base unit: quantity B, prices divided by the unit ratio.
            g.SetTextMatrix(r, A::Cantidad, b);
            g.SetTextMatrix(r, A::IdUnidad, g.TextMatrix(r, A::IdUnidadBase));
            double razon = util.TextoADouble(b) / util.TextoADouble(a);
            const auto mismo = [](const QString& x, const QString& y) {
                return x.trimmed().compare(y.trimmed(), Qt::CaseInsensitive) == 0;
            };
            if (mismo(TextoDe(rs, "IdUnidad"), ModGlobal::gUnidadBL) && mismo(TextoDe(rs, "IdUnidadBase"), ModGlobal::gUnidadKG)) {
                // Packages weighed in kilograms: the order line's own units per package, when it
                // has them; a package count of 0 keeps the ratio of the quantities.
                const double porBulto = util.TextoADouble(TextoDe(rs, "CantidadUd"));
                if (porBulto != 0) razon = porBulto;
                g.SetTextMatrix(r, A::CantBL, a);
            }
            g.SetTextMatrix(r, A::CantidadBase, b);
            g.SetTextMatrix(r, A::Coeficiente, QStringLiteral("1"));
            g.SetTextMatrix(r, A::CantidadEquiv, b);
            g.SetTextMatrix(r, A::TipoCoeficiente, QStringLiteral("*"));
            g.SetTextMatrix(r, A::IdUnidadAnt, g.TextMatrix(r, A::IdUnidad));
            for (int col : {A::Costo, A::PrecioLista, A::ImporteSinIva, A::ImportePorUnidad, A::Importe}) {
                const double valor = util.TextoACurrency(g.TextMatrix(r, col)).ToDouble() / razon;
                g.SetTextMatrix(r, col, ModGlobal::FmtMoneda(vb::CStr(vb::Variant(valor)),
                                                             vb::Variant(ModGlobal::kDecimalesConfigurados), false));
            }
            g.SetTextMatrix(r, A::PrecioOld, g.TextMatrix(r, A::Importe));
            g.SetTextMatrix(r, A::RestoPorAplicar, b);
        }
        db.CierraRecordset(rs);
    }
}

void FrmMvVentas::SeriesLotesNPPreparada(const QString& TC, const QString& IdComprobante) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString marca = QStringLiteral("'");
    ui::GridModel& g = *MSFlexGrid2;
    QString sql = QStringLiteral(" Select idarticulo,nroserie,nrolote From MV_PREPARACION_DETALLES, MV_PREPARACION ") +
                  QStringLiteral(" WHERE MV_PREPARACION_DETALLES.TC=") + db.SQLValue(vb::Variant(TC), marca) +
                  QStringLiteral(" and MV_PREPARACION_DETALLES.idcomprobante= ") + db.SQLValue(vb::Variant(IdComprobante), marca) +
                  QStringLiteral(" and MV_PREPARACION.idpreparacion = MV_PREPARACION_DETALLES.idpreparacion") +
                  QStringLiteral(" and not MV_PREPARACION.fecha_finalizacion is null ");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // A stored list starts with "|": the first character dropped joins it to the cell's list.
    const auto agrega = [&g](int fila, int col, const QString& lista) {
        const QString actual = g.TextMatrix(fila, col);
        g.SetTextMatrix(fila, col, actual + (actual.trimmed().isEmpty() ? lista : lista.mid(1)));
    };
    while (!rs.EOF_()) {
        const QString articulo = vb::CStr(rs.Fields(QStringLiteral("IdArticulo")).Value);
        for (int f = 1; f < g.Rows(); ++f) {
            if (util.Rellena(g.TextMatrix(f, A::IdArticulo), 25).compare(articulo, Qt::CaseInsensitive) != 0) continue;
            agrega(f, A::NroLote, TextoDe(rs, "NroLote"));
            agrega(f, A::NroSerie, TextoDe(rs, "NroSerie"));
            break;
        }
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
}
