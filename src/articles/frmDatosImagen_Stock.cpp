// The data sheet's stock rows: the stock of each warehouse, their total, what pending customer
// orders take of it, what is left available, and what pending purchase orders bring with the
// latest delivery date. A failing statement goes to the error dialog: retry runs it again,
// ignore goes on with the next one, abort ends the block with the rows added so far.
#include "articles/Stock_OCPendiente.h"
#include "articles/frmDatosImagen.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/db/Ado.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"
#include <cmath>
#include <functional>

namespace {

// The sheet's stock block is built in one pass: cargaStock walks the warehouse rows, appends a
// grid row for each one holding stock, and meanwhile sums the stock and the pending purchases that
// PedidoEnOtrasOCsxDeposito gives. Those two sums feed the closing rows for available stock and
// purchases. Each database step runs through PasoStock, which turns an abort into this exception,
// caught at the end of cargaStock. Results pass from step to step through locals set beforehand,
// so an ignored failure leaves a usable starting value.
struct Abandono {};

// One step of the block under its error dialog: retry runs it again, ignore goes on, abort leaves.
void PasoStock(const std::function<void()>& paso) {
    // RunTrapped gives false when the operator aborts. A retry runs the whole step again from its
    // first line, so a step should hold little more than one action.
    if (!vb::RunTrapped({paso}, [](const vb::VbError& e) { return kTexto.DialogoError(e, ui::vbAbortRetryIgnore); }))
        throw Abandono{};
}

// The two numeric overloads below turn their number into text and end here, so they share one
// format.
QString Cantidad(const QString& texto) { return ModGlobal::FmtMoneda(texto, vb::Variant(-1), false); }
QString Cantidad(vb::Currency c) { return Cantidad(vb::CStr(c)); }
QString Cantidad(double d) { return Cantidad(vb::CStr(vb::Variant(d))); }

}  // namespace

// The order matters: the total must be complete before the available stock is worked out, and the
// pending purchases are gathered in the same loop because they are asked warehouse by warehouse.
void frmDatosImagen::cargaStock(const QString& Codigo) {
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString articulo25 = kTexto.Rellena(Codigo.trimmed(), 25);
    try {
        ado::Recordset rs;
        bool abierto = false;
        PasoStock([&] {
            QString sql = QStringLiteral("SELECT CantidadUd AS STOCK , iddeposito FROM STK_STOCK_UDKG with(nolock) "
                                         "WHERE IDARTICULO = '") +
                          kTexto.Rellena(Codigo, 25) + QStringLiteral("' order by iddeposito ");
            db.AbrirRecordset(sql, rs);
            // Noted inside the step: if opening fails and the operator ignores it, this stays
            // false and the method leaves at the next check.
            abierto = rs.State() == ado::adStateOpen;
        });
        // An article without stock rows gets no rows at all here, not even those for pending
        // orders or purchases.
        if (!abierto || rs.EOF_()) return;

        int cuenta = 0;
        vb::Currency total;
        double pendienteCompras = 0;
        while (!rs.EOF_()) {
            vb::Currency stock;
            // Starts false for each warehouse, so a conversion that failed and was ignored is not
            // taken for a real stock figure.
            bool convertido = false;
            PasoStock([&] {
                // Taken as it comes: a Null is an error here, not a zero.
                stock = kTexto.TextoACurrency(vb::CStr(rs[QStringLiteral("STOCK")]));
                convertido = true;
            });
            PasoStock([&] {
                // A warehouse with zero stock adds no row and does not count towards the total
                // row, but its pending purchases are still added below.
                if (convertido && stock != vb::Currency()) {
                    ++cuenta;
                    AgregaFila(QStringLiteral("Saldo Dep. ") + kTexto.TextoCampo(rs[QStringLiteral("iddeposito")]).trimmed(),
                               Cantidad(kTexto.TextoCampo(rs[QStringLiteral("STOCK")]).trimmed()));
                    total = total + stock;
                }
            });
            PasoStock([&] {
                const QString unidad = db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), Codigo,
                                                           QStringLiteral("IDUNIDAD"), QStringLiteral("IDARTICULO"));
                pendienteCompras += PedidoEnOtrasOCsxDeposito(
                    unidad, Codigo, kTexto.TextoCampo(rs[QStringLiteral("iddeposito")]).trimmed());
            });
            // The advance is a step of its own, so ignoring an error in the steps above still
            // moves on to the next warehouse.
            PasoStock([&] { rs.MoveNext(); });
        }
        // With a single warehouse shown, the total would only repeat its row.
        if (cuenta > 1) AgregaFila(QStringLiteral("Saldo Total"), Cantidad(total));

        // Starting from the total covers the cases without pending orders, where the step below
        // returns early.
        double disponible = total.ToDouble();
        PasoStock([&] {
            QString sql = QStringLiteral(
                              "select sum(pendiente) as pendiente from VT_V_MV_INSUMOS_NPPENDIENTEud  LEFT JOIN V_MV_CPTE  "
                              "ON VT_V_MV_INSUMOS_NPPENDIENTEUD.TC = V_MV_CPTE.TC and "
                              "VT_V_MV_INSUMOS_NPPENDIENTEUD.IDCOMPROBANTE = V_MV_CPTE.IDCOMPROBANTE where idarticulo = '") +
                          articulo25 + QStringLiteral("'  and V_MV_CPTE.FINALIZADA = 0");
            ado::Recordset p;
            db.AbrirRecordset(sql, p);
            if (p.State() != ado::adStateOpen || p.EOF_()) return;
            // A SUM over no rows still returns one row, holding Null, so the end-of-data test
            // alone does not detect that nothing is pending.
            const vb::Variant pendiente = p[QStringLiteral("pendiente")];
            if (vb::IsNull(pendiente)) return;
            // As the database gives it, unformatted.
            AgregaFila(QStringLiteral("Pedidos Pendientes."), kTexto.TextoCampo(pendiente));
            disponible = total.ToDouble() - vb::CDbl(pendiente);
        });
        // With 10 in stock and 15 ordered the difference is -5, shown as 0; with 4 ordered it is
        // 6.
        if (disponible < 0) disponible = 0;
        PasoStock([&] {
            AgregaFila(QStringLiteral("Stock Disponible"), Cantidad(disponible));
            ui::GridModel& g = *MSFlexGrid1;
            // AgregaFila leaves an empty row at the end, so the row just written is the last but
            // one: with 8 rows, index 6.
            g.SetCellFontBoldAt(g.Rows() - 2, 1, true);
            g.SetCellFontBoldAt(g.Rows() - 2, 2, true);
        });

        QString fecha;
        PasoStock([&] {
            QString sql =
                QStringLiteral("SELECT TOP 1 dbo.C_MV_Cpte.FechaEntrega AS FECHA, dbo.C_MV_CpteInsumos.IDARTICULO, "
                               "dbo.C_MV_Cpte.TC FROM dbo.C_MV_Cpte INNER JOIN") +
                QStringLiteral(" dbo.C_MV_CpteInsumos ON dbo.C_MV_Cpte.TC = dbo.C_MV_CpteInsumos.TC AND "
                               "dbo.C_MV_Cpte.IdComprobante = dbo.C_MV_CpteInsumos.IdComprobante And "
                               "dbo.C_MV_Cpte.Cuenta = dbo.C_MV_CpteInsumos.Cuenta ") +
                QStringLiteral("WHERE     (dbo.C_MV_Cpte.TC = N'OC') AND IDARTICULO='") + articulo25 +
                QStringLiteral("' ORDER BY FECHA DESC");
            ado::Recordset f;
            db.AbrirRecordset(sql, f);
            if (f.State() == ado::adStateOpen && !f.EOF_())
                fecha = QStringLiteral(" | ") + kTexto.TextoCampo(f[QStringLiteral("FECHA")]);
        });
        // The query takes the latest date among the article's purchase orders without testing
        // whether they are pending, so the date is shown only beside a pending quantity.
        if (pendienteCompras == 0) fecha.clear();
        AgregaFila(QStringLiteral("O.Compra Pendientes"), Cantidad(pendienteCompras) + fecha);
    } catch (const Abandono&) {
    }
}

// Runs the stored procedure for one article and warehouse and reads its first row only. The
// quantity is chosen by the unit it is expressed in; if neither unit is the article's, the result
// is 0.
double frmDatosImagen::PedidoEnOtrasOCsxDeposito(const QString& unidad, const QString& Articulo, const QString& Deposito) {
    Stock_OCPendiente::Registra();
    QString sql = QStringLiteral("EXEC DBO.VQ_OC_PENDIENTE '") + kTexto.Rellena(Articulo, 25) + QStringLiteral("','") +
                  kTexto.Rellena(Deposito.trimmed(), 4) + QStringLiteral("'");
    ado::Recordset rs;
    ModGlobal::gDB.Get().AbrirRecordset(sql, rs);
    if (rs.State() != ado::adStateOpen || rs.EOF_()) return 0;
    const QString u = unidad.trimmed();
    double resultado = 0;
    // The order's own unit is tried first, so SUMACANTIDAD wins when both units are equal. With
    // IdUnidad CJ, IdUnidadBase UN and an article in un, the second branch takes SUMACANTIDADud.
    if (kTexto.TextoCampo(rs[QStringLiteral("IdUnidad")]).trimmed().compare(u, Qt::CaseInsensitive) == 0)
        resultado = kTexto.TextoADouble(kTexto.TextoCampo(rs[QStringLiteral("SUMACANTIDAD")]));
    else if (kTexto.TextoCampo(rs[QStringLiteral("IdUnidadBase")]).trimmed().compare(u, Qt::CaseInsensitive) == 0)
        resultado = kTexto.TextoADouble(kTexto.TextoCampo(rs[QStringLiteral("SUMACANTIDADud")]));
    // A negative, infinite or NaN quantity becomes 0, so one warehouse cannot lower or spoil the
    // sum kept by cargaStock.
    return (resultado >= 0 && std::isfinite(resultado)) ? resultado : 0;
}
