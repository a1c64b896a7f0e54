// Pricing rules of an article line: the two quantity-offer tiers of the article's fields, the
// amount a scanned code carries turned into quantity and unit price, the customer's earlier
// discount on the article, and the hour value of a task by the header's price class. Every price
// comes from the totals object's list lookup.
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

// A quantity formatted to the decimals and read back.
double RedondeaPrecio(double cantidad, int decimales) {
    // Going through the formatted text makes the value used in later sums the same one the grid
    // shows: 0.33333 with three decimals becomes 0.333.
    const UtilTexto util;
    return util.TextoADouble(ModGlobal::FmtMoneda(vb::CStr(vb::Variant(cantidad)), vb::Variant(decimales), false));
}

}  // namespace

// The tiers come in four article fields: Ancho and ColorDefault hold the threshold quantities,
// Espesor and SexoDefault the price class of each. Results go back through the reference
// parameters. CantidadEsp is not set on every path, for instance when no tier applies, so the
// caller must give it a starting value.
void FrmMvVentas::VerPrecioEsp(vb::Currency PrecioEsp, const QString& ListaPrecio, QString& CodArticulo,
                               bool& ListaConIVA, vb::Currency& PrecioConIVA, vb::Currency& ImporteSinIVA,
                               vb::Currency& PrecioCal, double& CantidadEsp, int32_t ClasePrecio,
                               const QString& Espesor, const QString& Ancho, const QString& ColorDefault,
                               const QString& SexoDefault) {
    if (mRevalidando) return;
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    const vb::Currency cero;
    const bool porCuenta = CmbTC->Text().contains(QLatin1String("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
    const double cantidadLinea = util.TextoADouble(g.TextMatrix(fila, A::Cantidad));
    // Every lookup of this method goes through here. Class and date are passed as local copies, so
    // the caller's class is not altered, while ListaConIVA and PrecioConIVA are the caller's own
    // variables. The article code and list price the lookup also takes are discarded.
    const auto precio = [&](const QString& lista, int clase, bool proveedores, ui::GridModel* grilla, double cantidad) {
        int32_t c = clase;
        QString fecha = TextoEncabezado(QStringLiteral("fecha"));
        QString codArtPro;
        vb::Currency precioLista;
        return mTotales->ImporteLista(lista, c, CodArticulo, ListaConIVA, PrecioConIVA, mTipoLista,
                                     util.TextoADouble(g.TextMatrix(fila, A::AlicIva)), fecha,
                                     util.TextoADouble(TextoEncabezado(QStringLiteral("PorcRecargo"))), mMonedaCpte,
                                     codArtPro, precioLista, proveedores, grilla, false, cantidad);
    };
    // The price with VAT is preferred and the net one used if it is missing. An amount of 1500 at
    // 600 gives a quantity of 2.5, kept to three decimals.
    const auto cantidadDeImporte = [&] {
        PrecioCal = PrecioConIVA > cero ? PrecioConIVA : ImporteSinIVA;
        CantidadEsp = RedondeaPrecio(vb::Divide(PrecioEsp.ToDouble(), PrecioCal.ToDouble()), 3);
    };
    const QString listaFinal = porCuenta ? QString() : ListaPrecio;

    const double umbral1 = util.TextoADouble(Ancho);
    const int clase1 = static_cast<int>(vb::Round(util.TextoADouble(Espesor)));
    const double umbral2 = util.TextoADouble(ColorDefault);
    const int clase2 = static_cast<int>(vb::Round(util.TextoADouble(SexoDefault)));
    // A tier counts only with both a threshold and a class above zero. The first is considered
    // just for articles without a price list, the second with or without one.
    const bool tramo1 = umbral1 > 0 && clase1 > 0;
    const bool tramo2 = umbral2 > 0 && clase2 > 0;
    if (!((tramo1 && vb::Trim(ListaPrecio).isEmpty()) || tramo2)) {
        ImporteSinIVA = precio(listaFinal, ClasePrecio, porCuenta, MSFlexGrid2, cantidadLinea);
        // With no tiers and no list price, the amount received serves as the price.
        if (ImporteSinIVA == cero) ImporteSinIVA = PrecioEsp;
        return;
    }
    // Price in the line's normal class. It is the base for turning the amount into a quantity, so
    // it must be read before the branches below.
    ImporteSinIVA = precio(ListaPrecio, ClasePrecio, false, nullptr, 0);
    // Without a carried amount the quantity typed on the line decides, and it must exceed the
    // threshold. With thresholds 5 and 10, a quantity of 12 takes the second class, 10 the first
    // and 5 neither. The second tier is tried first because the first would also match its
    // quantities.
    if (PrecioEsp <= cero) {
        int clase = 0;
        if (cantidadLinea > umbral2 && clase2 > 0)
            clase = clase2;
        else if (cantidadLinea > umbral1 && clase1 > 0)
            clase = clase1;
        if (clase == 0) {
            CantidadEsp = 0;
        } else {
            ImporteSinIVA = precio(ListaPrecio, clase, false, nullptr, 0);
            // Here 1 only says that a tier price was found; it keeps the last line of the method
            // from replacing it with the normal price.
            CantidadEsp = 1;
            g.SetTextMatrix(fila, A::ImporteSinIva, vb::CStr(ImporteSinIVA));
            g.SetTextMatrix(fila, A::PrecioConIva, vb::CStr(PrecioConIVA));
        }
    } else if (ImporteSinIVA > cero || PrecioConIVA > cero) {
        cantidadDeImporte();
        // An amount whose quantity reaches a tier is priced again in that tier.
        const auto tramo = [&](int clase, double umbral) {
            ImporteSinIVA = precio(ListaPrecio, clase, false, nullptr, 0);
            cantidadDeImporte();
            // The tier's price changes the quantity, so the threshold is tested again. An amount
            // of 1000 at 100 gives 10 and reaches a threshold of 10; at a tier price of 80 it
            // gives 12.5 and stays, at 125 it gives 8 and the tier is dropped.
            if (CantidadEsp < umbral) CantidadEsp = 0;
        };
        // Here reaching the threshold is enough, unlike the typed quantity above. If the second
        // tier is dropped, the first is not tried.
        if (clase2 > 0 && CantidadEsp >= umbral2)
            tramo(clase2, umbral2);
        else if (clase1 > 0 && CantidadEsp >= umbral1)
            tramo(clase1, umbral1);
    }
    // Zero means that no tier was kept, so the normal price is read again over whatever a rejected
    // tier left in the prices.
    if (CantidadEsp == 0) ImporteSinIVA = precio(listaFinal, ClasePrecio, porCuenta, nullptr, 0);
}

// Turns the amount in PrecioEsp into a quantity and a unit price and writes both to the current
// row. On return PrecioEsp holds the unit price, not the amount, unless the article had no price.
void FrmMvVentas::ValidaPrecioEsp(vb::Currency& PrecioEsp, vb::Currency& PrecioConIVA, double& CantidadEsp,
                                  const QString& CondicionIVACliente, vb::Currency& ImporteSinIVA,
                                  vb::Currency& PrecioCal) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    const vb::Currency cero;
    const auto importe = [&](int col) { return util.TextoACurrency(g.TextMatrix(fila, col)); };
    const auto pon = [&](int col, const QString& texto) { g.SetTextMatrix(fila, col, texto); };
    // With no price to divide by, the line becomes one unit at the whole amount.
    if (!(ImporteSinIVA > cero) && !(PrecioConIVA > cero)) {
        CantidadEsp = 1;
        pon(A::Importe, vb::CStr(PrecioEsp));
        return;
    }
    PrecioCal = PrecioConIVA > cero ? PrecioConIVA : ImporteSinIVA;
    // Rounding the quantity would lose part of the amount, so the unit price is worked out again
    // from it: 1000 at 300 with two decimals gives 3.33 units, and 1000 / 3.33 gives 300.3003
    // instead of 300.
    CantidadEsp = RedondeaPrecio(PrecioEsp.ToDouble() / PrecioCal.ToDouble(), ModGlobal::kDecimalesConfigurados);
    // The unit price that makes the amount exact.
    PrecioEsp = vb::Currency::FromDouble(vb::Divide(PrecioEsp.ToDouble(), CantidadEsp));
    const QString cantidad = vb::CStr(vb::Variant(CantidadEsp));
    TxtAux2->SetText(cantidad);
    pon(A::Cantidad, cantidad);
    // Importe must be in the grid before the lines below, which read it back from there to take
    // the taxes off.
    for (int col : {A::Importe, A::ImporteSinIva, A::PrecioConIva}) pon(col, vb::CStr(PrecioEsp));
    const vb::Currency impuestos = importe(A::Impuestos) + importe(A::ITC);
    QString letraB = QStringLiteral("B");
    // The letter passed is B whatever the customer's is, so the carried price is treated as one
    // that includes VAT. This and PrecioConIva are worked out before Importe is changed further
    // down.
    pon(A::ImporteSinIva,
        vb::CStr(mTotales->ImporteSinIvaSegunLetra(importe(A::Importe) - impuestos, letraB,
                                                  util.TextoADouble(g.TextMatrix(fila, A::Exento)) != 0,
                                                  ChkInsumosExentos->Value() == 1,
                                                  util.TextoADouble(g.TextMatrix(fila, A::AlicIva)))));
    pon(A::PrecioConIva, vb::CStr(importe(A::Importe) - impuestos));
    // Customers whose letter is not B see the net price on the line, unless the window works with
    // final prices.
    if (ast::ObtieneLetraCpte(mCondIvaEmpresa, CondicionIVACliente) != QLatin1String("B") && !mPreciosFinales)
        pon(A::Importe, g.TextMatrix(fila, A::ImporteSinIva));
    pon(A::Importe, vb::CStr(importe(A::Importe) - impuestos));
}

// Puts the quantity in both the editing box and the current row, so the two agree. Zero means
// there is no special quantity and leaves the typed one.
void FrmMvVentas::EspecialPDV(double CantidadEsp) {
    if (CantidadEsp == 0) return;
    const QString texto = vb::CStr(vb::Variant(CantidadEsp));
    TxtAux2->SetText(texto);
    MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), A::Cantidad, texto);
}

// A result of zero means no earlier discount was found, so it is not written and a discount
// already on the line is kept.
void FrmMvVentas::establecerDescuento(const QString& idArt) {
    if (!mDescuentoPorArticulos) return;
    const double descuento = validaDescuentoArticulo(idArt);
    if (descuento != 0) MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), A::PorcDto, vb::CStr(vb::Variant(descuento)));
}

// Looks among the stored vouchers of the header's account for a line of this article with a
// discount. Voucher type is not filtered. The conditions on the article and on PORCDTO discard
// vouchers without a matching line, so the outer join returns only real lines.
double FrmMvVentas::validaDescuentoArticulo(const QString& idArt) {
    const UtilTexto util;
    QString sql =
        QStringLiteral("SELECT  TOP 1 dbo.V_MV_Cpte.TC, dbo.V_MV_Cpte.IDCOMPROBANTE, dbo.V_MV_Cpte.FECHA, "
                       "dbo.V_MV_CpteInsumos.IDARTICULO, dbo.V_MV_CpteInsumos.PorcDto, "
                       "  dbo.V_MV_Cpte.Cuenta FROM dbo.V_MV_Cpte LEFT OUTER JOIN dbo.V_MV_CpteInsumos ON "
                       "dbo.V_MV_Cpte.TC = dbo.V_MV_CpteInsumos.TC AND "
                       "  dbo.V_MV_Cpte.IDCOMPROBANTE = dbo.V_MV_CpteInsumos.IDCOMPROBANTE AND "
                       "dbo.V_MV_Cpte.IDCOMPLEMENTO = dbo.V_MV_CpteInsumos.IDCOMPLEMENTO WHERE CUENTA=") +
        ModGlobal::LiteralSQL(vb::Trim(TextoEncabezado(QStringLiteral("CUENTA")))) + QStringLiteral(" AND IDARTICULO=") +
        ModGlobal::LiteralSQL(util.Rellena(idArt, 25)) +
        QStringLiteral(" AND PORCDTO<>0 ORDER BY FECHA,dbo.V_MV_CpteInsumos.id DESC");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    double descuento = 0;
    // The state is checked first because the open may have failed without raising; then, as when
    // no line is found, the answer is zero.
    if (rs.State() == ado::adStateOpen && !rs.EOF_())
        descuento = util.TextoADouble(util.TextoCampo(rs.Fields(QStringLiteral("PorcDto")).Value));
    ModGlobal::gDB->CierraRecordset(rs);
    return descuento;
}

// The caller's recordset must stand on the task's row; it is neither moved nor closed here.
vb::Currency FrmMvVentas::ValorHoraT(ado::Recordset& rs) {
    const UtilTexto util;
    vb::Currency valor;
    const auto lee = [&](const QString& campo) {
        return [&, campo] { valor = util.TextoACurrency(util.TextoCampo(rs.Fields(campo).Value)); };
    };
    // Class "0" reads Costo and "3" reads ValorHora3. "1", a blank or a text of two characters
    // such as "10" read plain ValorHora.
    const QString clase = TextoEncabezado(QStringLiteral("CLASEPR"));
    QString campo = QStringLiteral("ValorHora");
    if (clase == QLatin1String("0"))
        campo = QStringLiteral("Costo");
    else if (clase.size() == 1 && clase[0] >= QLatin1Char('2') && clase[0] <= QLatin1Char('8'))
        campo = QStringLiteral("ValorHora") + clase;
    // ValorHora is read first as a fallback. Errors are ignored and valor is assigned only after a
    // successful read, so if the class's own column is missing the general value remains, and if
    // both fail the result is zero.
    vb::RunTrapped({lee(QStringLiteral("ValorHora")), lee(campo)}, [](const vb::VbError&) { return vb::TrapIgnore; });
    return valor;
}
