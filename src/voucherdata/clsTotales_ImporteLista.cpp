// The unit price of an article for a voucher line: from a price list or the master article, with
// dated and quantity offers, currency conversion, internal taxes, VAT separation, the fallback to
// the master price, the supplier's discounts and surcharges, the line surcharge and the pack
// division. Reads the database; writes only cells of the grid it is given.
#include "voucherdata/clsTotales.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <cmath>

namespace {

namespace A = ColArticulos;

// A field read as a number the lenient way: Null as the empty text, the empty text as 0.
vb::Currency ImporteCampo(const vb::Variant& v) { return kTexto.TextoACurrency(kTexto.TextoCampo(v)); }
double DobleCampo(const vb::Variant& v) { return kTexto.TextoADouble(kTexto.TextoCampo(v)); }
// Null and Empty are ruled out before CBool, so a flag with no value reads as false.
bool Verdadero(const vb::Variant& v) { return !vb::IsNull(v) && !vb::IsEmpty(v) && vb::CBool(v); }

// Class 0 is COSTO and class 3 is PRECIO3. Classes 9 and 10, set by the quantity offers, give
// PRECIO9 and PRECIO10 by the same rule.
QString ColumnaClase(int clase) {
    return clase == 0 ? QStringLiteral("COSTO") : QStringLiteral("PRECIO") + QString::number(clase);
}

// The state is tested first, so the end of file is not asked of a recordset that never opened.
bool HayFilaLista(const ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.EOF_(); }

// The cascade of one percentage: the price less that share of it.
vb::Currency Descuenta(clsTotales& t, vb::Currency precio, double porcentaje) {
    // Chained calls compound, each taking its share of the already reduced price: 200 less 10 and
    // then 5 per cent is 180 and then 171, not 170.
    return precio - t.ImportePorcentajeDto(precio, porcentaje);
}

// The multiple test of pack mode: whole packs of whole units only. A fraction of a unit (a weighed
// article's 0,350 kg) is no pack, although it rounds to 0, which every pack size divides.
bool EsMultiplo(double cantidad, double pack) {
    const double c = vb::Round(cantidad);
    // With a pack of 12, 24 passes and 30 fails, leaving 6. The pack > 0 test comes first so that
    // fmod gets no zero divisor, and the 1e-9 margin forgives floating-point noise in a whole
    // quantity.
    return pack > 0 && c >= pack && std::fabs(cantidad - c) < 1e-9 && std::fmod(c, pack) == 0;
}

}  // namespace

// The article code is trimmed and padded to 25 characters and the list to 4, the widths used for
// these keys; TipoLista goes as given. The nolock hint reads without shared locks, so a price
// still uncommitted in another session can be seen.
QString clsTotales::SentenciaPrecioLista(const QString& CodArticulo, const QString& IdLista, const QString& TipoLista) {
    const UtilTexto& util = kTexto;
    return QStringLiteral("SELECT * FROM VT_MA_PRECIOS_ARTICULOS with(nolock) WHERE IDARTICULO = ") +
           ModGlobal::LiteralSQL(util.Rellena(vb::Trim(CodArticulo), 25)) + QStringLiteral(" AND IDLISTA = ") +
           ModGlobal::LiteralSQL(util.Rellena(IdLista, 4)) + QStringLiteral(" AND TIPOLISTA = ") +
           ModGlobal::LiteralSQL(TipoLista);
}

// Runs an ordered list of steps that share the locals below and returns precio. The other results
// leave through the reference parameters, and not every path writes them: TieneIVA and
// PrecioConIVA may keep the caller's values, and Precio_Lista is set only for suppliers with a
// non-zero price. Callers should therefore initialise them. ClasePR may come back changed by an
// offer.
vb::Currency clsTotales::ImporteLista(const QString& IdLista, int32_t& ClasePR, QString& CodArticulo, bool& TieneIVA,
                                      vb::Currency& PrecioConIVA, const QString& TipoLista, double TasaIVA,
                                      QString& FechaCPte, double MPorcRecargo, const QString& MonedaCpte,
                                      QString& CodArtPro, vb::Currency& Precio_Lista, bool esproveedores,
                                      ui::GridModel* MsFlexGrid, bool SinMensajeError, double CantidadOferta) {
    const UtilTexto& util = kTexto;
    vb::Currency precio;
    double tasa = 0;
    bool exento = false;
    bool oferta = false;
    double pack = 0;
    QString monedaArticulo;
    bool esMaestro = false;   // the row is the master article's (its own path or the fallback)
    bool sinFila = false;     // no list row: the supplier steps read no percentages
    bool fin = false;
    bool faltante = false;    // no price row: the "articulo faltante" step runs instead of the pricing steps
    ado::RecordsetPtr rs = std::make_shared<ado::Recordset>();
    // A grid that is not laid out as the article grid, or whose current row is no row, counts as absent.
    const bool conGrilla = MsFlexGrid != nullptr && MsFlexGrid->Cols() >= A::Columnas && MsFlexGrid->Row() >= 0 &&
                           MsFlexGrid->Row() < MsFlexGrid->Rows();
    // Writes to the grid's current row without checking it, so each use must be guarded by
    // conGrilla.
    const auto celda = [&](int col, const QString& texto) { MsFlexGrid->SetTextMatrix(MsFlexGrid->Row(), col, texto); };
    // Reads through rs at the moment of the call, so after the fallback reopens the recordset the
    // same lambda gives master fields instead of list fields.
    const auto campo = [&](const QString& nombre) -> vb::Variant { return rs->Fields(nombre).Value; };
    // The price in the article's currency brought into the voucher's through the local currency,
    // at each one's rate of the voucher date: a price in pesos on a voucher in dollars is divided
    // by the dollar's rate, never taken as dollars. A missing rate (0) leaves that step undone,
    // unless `ceroSinCotizacion` (the master price's fallback, whose missing rate gives 0).
    const auto convierte = [&](QString moneda, bool ceroSinCotizacion) {
        // Codes above 1 are foreign. An article at 10 in currency 2 (rate 1000) on a voucher in
        // currency 3 (rate 1250) becomes 10000 and then 8.
        const bool cpteExtranjero = vb::Val(MonedaCpte) > 1;
        if (vb::Val(moneda) > 1 || !cpteExtranjero) {
            // The lookup gets copies of the date and of the voucher currency, so FechaCPte and
            // MonedaCpte stay as they are whatever it does with its arguments.
            QString fecha = FechaCPte;
            const vb::Currency cotizacion = ModGlobal::ObtieneCotizacion(moneda, fecha);
            if (cotizacion > vb::Currency() || ceroSinCotizacion) precio = precio * cotizacion;
        }
        if (cpteExtranjero) {
            QString monedaCpte = MonedaCpte, fecha = FechaCPte;
            const vb::Currency cotizacion = ModGlobal::ObtieneCotizacion(monedaCpte, fecha);
            if (cotizacion > vb::Currency()) precio = vb::Currency::FromDouble(precio.ToDouble() / cotizacion.ToDouble());
        }
    };
    const auto abre = [&](QString sql) {
        ModGlobal::gDB->AbrirRecordset(sql, *rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    };
    // Computed before any step runs, so it keeps the code as it came in even if a later step
    // changes CodArticulo.
    const QString articulo25 = [&] { return util.Rellena(vb::Trim(CodArticulo), 25); }();

    // The order matters: the offers settle ClasePR before the price column is read, conversion
    // comes before the VAT is separated, and the pack division follows all percentages. With
    // faltante set, the steps from the offers to the VAT do nothing and the missing-article step
    // takes over.
    std::vector<vb::TrappedStep> pasos{
        {QStringLiteral("fecha y codigo"),
         [&] {
             // An empty date becomes the server's, and the caller sees it because FechaCPte is a
             // reference.
             if (FechaCPte.isEmpty()) FechaCPte = vb::CStr(vb::Variant(ModGlobal::FechaHoraServidor()));
             if (vb::Trim(CodArticulo).isEmpty()) {
                 fin = true;
                 return;
             }
             // Cleared so that no supplier code from an earlier article survives; only a list row
             // fills it again.
             CodArtPro.clear();
             tasa = TasaIVA != 0 ? TasaIVA : 0;
         }},
        {QStringLiteral("clase"),
         [&] {
             // Limits what the caller may ask for. The quantity offers set classes 9 and 10 later,
             // so this test has to stay ahead of them.
             if (ClasePR < 0 || ClasePR > 8) {
                 ui::MsgBox(QStringLiteral("La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo"),
                            ui::vbCritical, QStringLiteral("Error de Carga!!!"));
                 fin = true;
             }
         }},
        {QStringLiteral("origen"),
         [&] {
             esMaestro = IdLista.isEmpty();
             // A master row carries no supplier discounts.
             sinFila = esMaestro;
             if (esMaestro) {
                 bool porCodigoBarra = false;
                 QString descripcion, udBase, lote;
                 double cantidad = 0;
                 vb::Currency importe;
                 int control = 1;
                 // A failed search, a null recordset and an empty one all count as a missing
                 // article. The message is left to the later step, so fin is not set here.
                 if (!ModGlobal::BuscaArticulo(CodArticulo, rs, true, porCodigoBarra, descripcion, QString(), udBase,
                                               QString(), cantidad, importe, lote, QString(), control) ||
                     !rs || !HayFilaLista(*rs)) {
                     faltante = true;
                     return;
                 }
                 // On the master row the offer class is taken only if its price is above zero;
                 // otherwise the requested class stands, so an unfilled offer column does not give
                 // a zero price.
                 if (mClasePrecioOferta != 0 && ImporteCampo(campo(ColumnaClase(mClasePrecioOferta))) > vb::Currency())
                     ClasePR = mClasePrecioOferta;
             } else {
                 abre(SentenciaPrecioLista(articulo25, IdLista, TipoLista));
                 if (!HayFilaLista(*rs)) {
                     faltante = true;
                     return;
                 }
                 CodArtPro = util.TextoCampo(campo(QStringLiteral("IDARTICULOPROVEEDOR")));
             }
         }},
        {QStringLiteral("oferta por fecha"),
         [&] {
             // The master row had its offer class settled in the previous step.
             if (faltante || esMaestro) return;
             const vb::Variant desde = campo(QStringLiteral("fhofertadesde"));
             const vb::Variant hasta = campo(QStringLiteral("fhofertahasta"));
             // A start date is required, while a null end date leaves the offer open; both limits
             // are inclusive. IsDate guards the conversion of the voucher date.
             if (!vb::IsNull(desde) && vb::IsDate(vb::Variant(FechaCPte))) {
                 const QDateTime fecha = vb::CDate(vb::Variant(FechaCPte));
                 // Without an offer class the requested class stands.
                 if (fecha >= vb::CDate(desde) && (vb::IsNull(hasta) || fecha <= vb::CDate(hasta)) &&
                     mClasePrecioOferta != 0)
                     ClasePR = mClasePrecioOferta;
             }
             // The tier quantities go to the grid for any list row found, whether or not an offer
             // applies.
             if (conGrilla) {
                 celda(A::CantidadOf2, util.TextoCampo(campo(QStringLiteral("cantidadof2"))));
                 celda(A::CantidadOf3, util.TextoCampo(campo(QStringLiteral("cantidadof3"))));
             }
         }},
        {QStringLiteral("oferta por cantidad"),
         [&] {
             if (faltante || esMaestro || CantidadOferta <= 0) return;
             const vb::Currency q2 = ImporteCampo(campo(QStringLiteral("cantidadof2")));
             const vb::Currency q3 = ImporteCampo(campo(QStringLiteral("cantidadof3")));
             const vb::Currency cero;
             // Three modes exclude one another. Here PRECIO9 and PRECIO10 are prices per unit, so
             // pack is 1 and nothing is divided later. The third tier is tested last and wins:
             // with tiers of 6 and 12, a quantity of 15 ends in class 10.
             if (mOfertaCantidadPrecioUnitario) {
                 if (q2 > cero && CantidadOferta >= q2.ToDouble()) { ClasePR = 9; pack = 1; oferta = true; }
                 if (q3 > cero && CantidadOferta >= q3.ToDouble()) { ClasePR = 10; pack = 1; oferta = true; }
             } else if (mOfertaPorDescuento) {
                 // In this mode precio9 and precio10 hold a discount percentage, not a price. It
                 // goes to the line's PorcDto cell and ClasePR is untouched, so without a grid the
                 // offer has no effect.
                 if (q2 > cero && CantidadOferta >= q2.ToDouble() && conGrilla)
                     celda(A::PorcDto, vb::CStr(ImporteCampo(campo(QStringLiteral("precio9")))));
                 if (q3 > cero && CantidadOferta >= q3.ToDouble() && conGrilla)
                     celda(A::PorcDto, vb::CStr(ImporteCampo(campo(QStringLiteral("precio10")))));
             } else {
                 // A tier whose quantity rounds to no whole unit is no tier.
                 const double p2 = vb::Round(q2.ToDouble()), p3 = vb::Round(q3.ToDouble());
                 // Here the offer columns hold the price of a whole pack, divided in the pack
                 // step. With packs of 6 and 12, a quantity of 18 takes the 6 and class 9; 24 fits
                 // both and ends with the 12 and class 10.
                 if (p2 > 0 && EsMultiplo(CantidadOferta, p2)) { pack = p2; ClasePR = 9; oferta = true; }
                 if (p3 > 0 && EsMultiplo(CantidadOferta, p3)) { pack = p3; ClasePR = 10; oferta = true; }
             }
         }},
        {QStringLiteral("precio y moneda"),
         [&] {
             if (faltante) return;
             // The currency column is Moneda in the master article and idMoneda in the price list.
             // Code 0 is then read as 1, the local currency, so it compares equal to a local
             // voucher.
             monedaArticulo = util.TextoCampo(campo(esMaestro ? QStringLiteral("Moneda") : QStringLiteral("idMoneda")));
             if (vb::Trim(monedaArticulo) == QLatin1String("0")) monedaArticulo = QStringLiteral("1");
             exento = Verdadero(campo(QStringLiteral("Exento")));
             // Read only now because the offers may have changed the class the caller asked for.
             precio = ImporteCampo(campo(ColumnaClase(ClasePR)));
             if (!ModGlobal::gUsaMultiplesMonedas) return;
             if (vb::Trim(monedaArticulo) == vb::Trim(MonedaCpte)) return;
             convierte(monedaArticulo, false);
         }},
        {QStringLiteral("impuestos internos"),
         [&] {
             // Taken off before the VAT is separated, so that internal taxes do not enter the
             // amount from which the net price is worked out.
             if (!faltante && mPreciosFinales) precio = precio - ImporteCampo(campo(QStringLiteral("Impuestos")));
         }},
        {QStringLiteral("iva"),
         [&] {
             if (faltante) return;
             // PrecioConIVA must be saved before precio is replaced by its net amount.
             const auto separa = [&] {
                 PrecioConIVA = precio;
                 precio = ImporteSinAlicIva(precio, tasa);
                 TieneIVA = true;
             };
             if (!vb::Trim(IdLista).isEmpty()) {
                 // Cost, class 0, is never split on a list row, even with coniva set. When the
                 // condition fails, TieneIVA and PrecioConIVA keep the caller's values.
                 if (Verdadero(campo(QStringLiteral("coniva"))) && ClasePR != 0) {
                     if (!exento) {
                         separa();
                     } else {
                         TieneIVA = false;
                         PrecioConIVA = vb::Currency();
                     }
                 }
                 return;
             }
             // The master row has no VAT flag of its own in this test, so settings decide: class 2
             // has its own, and the general one applies outside the v_mv_cpra executable and
             // outside supplier returns.
             const bool conIva = (ClasePR == 2 && mClase2ConIVA) ||
                                 (ModGlobal::NombreEjecutable().compare(QLatin1String("v_mv_cpra"), Qt::CaseInsensitive) != 0 &&
                                  mMaestroArticuloConIVA && !gDevolucionProveedor);
             if (!conIva) {
                 TieneIVA = false;
                 PrecioConIVA = vb::Currency();
             } else if (exento) {
                 TieneIVA = false;
                 PrecioConIVA = vb::Currency();
             } else if (ClasePR > 0) {
                 // At class 0 nothing is split and both VAT outputs stay as the caller passed
                 // them.
                 separa();
             }
         }},
        {QStringLiteral("articulo faltante"),
         [&] {
             if (!faltante) return;
             // rs may now hold no row, or a master row after the fallback, so the supplier step
             // must take its percentages as 0 and its dates as empty.
             sinFila = true;
             const QString inexistente = QStringLiteral("El Artículo informado no existe!!!");
             if (vb::Trim(IdLista).isEmpty()) {
                 ui::MsgBox(inexistente, ui::vbCritical, QStringLiteral("Error de Carga!!!"));
                 precio = vb::Currency();
                 fin = true;
                 return;
             }
             // With purchases limited to the list there is no fallback. The zero price also makes
             // the supplier step return at once.
             if (esproveedores && mCompraSoloLoDeLista) {
                 precio = vb::Currency();
                 if (!SinMensajeError)
                     ui::MsgBox(QStringLiteral("El Artículo informado no existe en la lista de precios especificada"),
                                ui::vbQuestion, QStringLiteral("Aviso al operador"));
                 return;
             }
             abre(QStringLiteral("SELECT * FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ") +
                  ModGlobal::LiteralSQL(articulo25));
             if (!HayFilaLista(*rs)) {
                 ui::MsgBox(inexistente, ui::vbCritical, QStringLiteral("Error de Carga!!!"));
                 precio = vb::Currency();
                 return;
             }
             // Silent callers get 0: the master price is handed over only together with the notice
             // that it was used.
             if (SinMensajeError) {
                 precio = vb::Currency();
                 return;
             }
             ModGlobal::gCartel().CartelCerrar();
             ui::MsgBox(QStringLiteral("El Artículo informado no existe en la lista de precios especificada, se tomaran "
                                       "los precios de la lista base"),
                        ui::vbQuestion, QStringLiteral("Aviso al operador"));
             // ClasePR is still the requested class, 0 to 8, since the offer steps did nothing.
             // The price passes through FmtMoneda and back, which brings it to the configured
             // decimals. The internal-tax and VAT steps have already gone by, so they do not touch
             // this price.
             const QString texto = util.TextoCampo(campo(ColumnaClase(ClasePR)));
             precio = util.TextoACurrency(ModGlobal::FmtMoneda(texto, vb::Variant(ModGlobal::kDecimalesConfigurados), false));
             const QString moneda = util.TextoCampo(campo(QStringLiteral("Moneda")));
             // Codes that differ only as text, such as blank and 1, are both local and need no
             // rate. Skipping them matters because a missing rate here would turn the price into
             // 0.
             if (ModGlobal::gUsaMultiplesMonedas && vb::Trim(moneda) != vb::Trim(MonedaCpte) &&
                 (vb::Val(moneda) > 1 || vb::Val(MonedaCpte) > 1))
                 convierte(moneda, true);
         }},
        {QStringLiteral("proveedor"),
         [&] {
             // Sales leave here, and so does a zero price, which leaves Precio_Lista unwritten.
             if (!esproveedores || precio == vb::Currency()) return;
             Precio_Lista = precio;
             // Precio_Lista has just kept the price before discounts. In gross mode that is also
             // the result, and fin skips the surcharge, the pack division and the final VAT price
             // as well.
             if (mCompraImporteListaBruto) {
                 fin = true;
                 return;
             }
             const auto porcentaje = [&](const QString& nombre) { return sinFila ? 0.0 : DobleCampo(campo(nombre)); };
             // The line's own three discounts come first, and those of the list row then apply to
             // what is left.
             if (conGrilla)
                 for (int col : {A::DtoLinea1, A::DtoLinea2, A::DtoLinea3})
                     precio = Descuenta(*this, precio, util.TextoACurrency(MsFlexGrid->TextMatrix(MsFlexGrid->Row(), col)).ToDouble());
             const QString desde = sinFila ? QString() : vb::Trim(util.TextoCampo(campo(QStringLiteral("FhDtoDesde"))));
             const QString hasta = sinFila ? QString() : vb::Trim(util.TextoCampo(campo(QStringLiteral("FhDtoHasta"))));
             bool vigente = false;
             // No dates at all means the discounts are in force. With only one date, or an invalid
             // one, vigente stays false; with both, the server's present moment must fall between
             // them.
             if (desde.isEmpty() && hasta.isEmpty()) {
                 vigente = true;
             } else if (vb::IsDate(vb::Variant(desde)) && vb::IsDate(vb::Variant(hasta))) {
                 const QDateTime d = vb::CDate(vb::Variant(desde)), h = vb::CDate(vb::Variant(hasta));
                 vigente = h >= d && d <= ModGlobal::FechaHoraServidor() && h >= ModGlobal::FechaHoraServidor();
             }
             // The validity dates govern only Dto4 to Dto6. Dto7 to Dto9 depend on
             // NoCalculaDescuentos alone, and the surcharges on neither.
             if (vigente)
                 for (const char* n : {"Dto4", "Dto5", "Dto6"}) precio = Descuenta(*this, precio, porcentaje(QLatin1String(n)));
             if (!NoCalculaDescuentos)
                 for (const char* n : {"Dto7", "Dto8", "Dto9"}) precio = Descuenta(*this, precio, porcentaje(QLatin1String(n)));
             // Surcharges compound too: 100 with 10 and then 5 per cent is 110 and then 115.50.
             for (const char* n : {"Rec1", "Rec2", "Rec3"})
                 precio = vb::Currency::FromDouble(precio.ToDouble() * (1 + porcentaje(QLatin1String(n)) / 100));
             if (conGrilla) {
                 // The nine percentages go to consecutive columns from Dto4 on, so this list of
                 // names must follow the grid's column order. They are written even when the dates
                 // or the switch kept them out of the price.
                 int col = A::Dto4;
                 for (const char* n : {"Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Dto9", "Rec1", "Rec2", "Rec3"})
                     celda(col++, vb::CStr(vb::Variant(porcentaje(QLatin1String(n)))));
             }
         }},
        {QStringLiteral("recargo"),
         [&] {
             // Both prices are raised by the same percentage so that net and VAT-inclusive amounts
             // stay in step. Zero or a negative percentage changes nothing.
             if (MPorcRecargo <= 0) return;
             precio = precio + ImportePorcentajeDto(precio, MPorcRecargo);
             PrecioConIVA = PrecioConIVA + ImportePorcentajeDto(PrecioConIVA, MPorcRecargo);
         }},
        {QStringLiteral("pack"),
         [&] {
             // Turns the price of a pack into the price of a unit: 1200 for a pack of 12 gives
             // 100. Per-unit offers carry pack 1 and leave here.
             if (pack <= 1 || !oferta) return;
             precio = vb::Currency::FromDouble(precio.ToDouble() / pack);
             PrecioConIVA = vb::Currency::FromDouble(PrecioConIVA.ToDouble() / pack);
         }},
        {QStringLiteral("precio con iva del proveedor"),
         [&] {
             // Comes last so that it starts from the final net price. It fills PrecioConIVA only
             // if it is still zero, and an exempt article keeps the zero.
             if (esproveedores && PrecioConIVA == vb::Currency() && !exento) PrecioConIVA = ImporteConIva(precio, tasa);
         }},
    };
    // fin is the stop test that lets a step end the run early. A trapped error opens a dialog with
    // abort, retry and ignore, and the answer goes back to RunTrapped.
    vb::RunTrapped(pasos, [&] { return fin; },
                   [&](const vb::VbError& e, const vb::TrappedStep&) {
                       return util.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("ImporteLista"));
                   });
    // A return inside a step leaves only that lambda, so early endings also reach this close. The
    // pointer is tested because BuscaArticulo was handed it.
    if (rs) ModGlobal::gDB->CierraRecordset(*rs);
    return precio;
}
