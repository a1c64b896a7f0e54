// One copied article line after its opening cells: the quantity it takes over (with the sign of a
// credit note and the kilogram rule of orders), its price net or gross as the customer's VAT
// condition asks, the article master's marks and VAT rate, its units, amounts converted to pesos
// when asked, final prices and totals, and the voucher it comes from; its lots and its end are
// ClsCmnCptes_CopiaMadera.cpp's.
#include "ClsCmnCptes_Copia.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <cmath>

namespace A = ColArticulos;

namespace copiacpte {

namespace {

bool Nulo(ado::Recordset& rs, const char* nombre) { return vb::IsNull(Valor(rs, nombre)); }

// "-1" when the field's value is true; Null and false give "0".
QString Marca(const vb::Variant& v) { return !vb::IsNull(v) && vb::CBool(v) ? QStringLiteral("-1") : QStringLiteral("0"); }

vb::Currency Moneda(const QString& texto) { return UtilTexto().TextoACurrency(texto); }

// Quantity, base unit, price and the sales-side cells of the line.
void Cantidades(Estado& s, ui::GridModel& g, int L) {
    ado::Recordset& rs = s.RsInsumos;
    ado::Recordset& cab = *s.RsCpte;
    const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
    s.Pasos({
        [&] {
            // A delivery note into a credit note: the sign is reversed for every line of the call.
            if (Es(s.TC, "RM") && (Es(s.CpteDestino, "NC") || Es(s.CpteDestino, "NCFP"))) s.EsRepartoRM98 = true;
        },
        [&] {
            const double cantidad = D(rs, "Cantidad");
            if (s.EsRepartoRM98) {
                s.CantidadAplicada = -s.CantidadAplicada;
                celda(A::Cantidad, TextoNumero(cantidad * -1 - s.CantidadAplicada));
                return;
            }
            if (EsEjecutable("V_MV_EnCpte")) {
                celda(A::Cantidad, TextoNumero(s.CantidadPendiente));
            } else if (EnKilos(s)) {
                celda(A::Cantidad, vb::Trim(Campo(rs, "CANT_KG")));
                celda(A::CantidadEquiv, vb::Trim(Campo(rs, "CANT_KG")));
            } else if (UtilTexto().EstaEnLista(vb::Trim(s.TC), {"FC", "FP", "TK", "TKFC"})) {
                celda(A::Cantidad, vb::Trim(Campo(rs, "Cantidad")));
            } else if (Es(Campo(rs, "TC"), "NP") && s.EsFacturaNPPreparadas) {
                celda(A::Cantidad, vb::Trim(Campo(rs, "CANTIDADAFACTURAR")));
            } else {
                celda(A::Cantidad, TextoNumero(cantidad - s.CantidadAplicada));
            }
            // Nothing below zero, but a returned-goods delivery note nothing was applied of.
            if (Moneda(g.TextMatrix(L, A::Cantidad)) < vb::Currency() &&
                !(Es(s.TC, "RM") && cantidad < 0 && s.CantidadAplicada == 0))
                celda(A::Cantidad, QStringLiteral("0"));
        },
        [&] { celda(A::IdUnidadEquiv, vb::Trim(Campo(rs, "IdUnidadBase"))); },
        [&] {
            if (EsEjecutable("V_MV_EnCpte"))
                celda(A::CantidadEquiv, TextoNumero(s.CantidadPendiente));
            else if (EsEjecutable("V_MV_VENTAS_SOLOREPARTO"))
                celda(A::CantidadEquiv, g.TextMatrix(L, A::Cantidad));
            else if (Moneda(g.TextMatrix(L, A::CantidadEquiv)) == vb::Currency())
                celda(A::CantidadEquiv,
                      vb::Trim(g.TextMatrix(L, A::IdUnidadEquiv)) == vb::Trim(g.TextMatrix(L, A::IdUnidad))
                          ? vb::Trim(Campo(rs, "Cantidad"))
                          : vb::Trim(Campo(rs, "CantidadUd")));
        },
        [&] {
            if (s.ConvertirMoneda)
                celda(A::Importe, TextoNumero(D(rs, "Importe") * D(cab, "Cotizacion")));
            else if (Es(Campo(cab, "CondicionIva"), "1") && !Nulo(rs, "Importe") && !Nulo(rs, "Importe_S_IVA") &&
                     D(rs, "Importe") > D(rs, "Importe_S_IVA") && !s.EsPreciosFinales)
                celda(A::Importe, vb::Trim(Campo(rs, "Importe_S_IVA")));
            else
                celda(A::Importe, vb::Trim(Campo(rs, "Importe")));
        },
        [&] {
            // The price with VAT of a letter B line; a Null exemption counts as exempt here.
            const vb::Variant exento = Valor(rs, "Exento");
            if (vb::IsNull(exento) || vb::CBool(exento)) return;
            if (ast::ObtieneLetraCpte(ModGlobal::Cfg(QStringLiteral("CONDIVA")), Campo(cab, "CondicionIva")) !=
                QLatin1String("B"))
                return;
            if (s.ConvertirMoneda)
                celda(A::PrecioConIva, TextoNumero(D(rs, "Importe") * D(cab, "Cotizacion")));
            else if (s.EsPreciosFinales)
                celda(A::PrecioConIva, TextoNumero(D(rs, "Importe") - D(rs, "Impuestos")));
            else
                celda(A::PrecioConIva, vb::Trim(Campo(rs, "Importe")));
        },
        [&] {
            if (s.EsSistemaCompras) return;
            celda(A::PorcDto, vb::Trim(Campo(rs, "PorcDto")));
            celda(A::IdLista, vb::Trim(Campo(rs, "IdLista")));
            celda(A::EnComodato, Campo(cab, "EnComodato") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
            if (s.EsPideDepositoEnCptes) celda(A::IdDeposito, vb::Trim(Campo(rs, "IdDeposito")));
        },
    });
}

// The article master's marks, codes and VAT rate; an article the master no longer holds writes none.
void DatosMaestro(Estado& s, ui::GridModel& g, int L) {
    if (!s.ArticuloEncontrado) return;
    ado::Recordset& art = *s.RsArticulo;
    const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
    // A mark whose field is Null gives "0" like a false one.
    const auto marca = [&](int col, const char* campo) { celda(col, Marca(Valor(art, campo))); };
    s.Pasos({
        [&] { marca(A::Exento, "Exento"); },
        [&] { marca(A::PideSerie, "UsaSerie"); },
        [&] {
            marca(A::PideLote, "UsaLote");
            if (ModGlobal::gAsignacionAutomaticaDeLoteING || ModGlobal::gAsignacionAutomaticaDeLoteINGOP)
                celda(A::PideLote, QStringLiteral("-1"));
        },
        [&] { marca(A::Perecedero, "Perecedero"); },
        [&] {
            celda(A::Coeficiente, QStringLiteral("1"));
            celda(A::TipoCoeficiente, QStringLiteral("*"));
        },
        [&] { marca(A::PideTalle, "UsaTalle"); },
        [&] { marca(A::PideEquivalencia, "PIDEEQUIVALENCIA"); },
        [&] { marca(A::Pesable, "Pesable"); },
        [&] { celda(A::Presentacion, vb::Trim(Campo(art, "Presentacion"))); },
        [&] { celda(A::CodigoBarra, vb::Trim(Campo(art, "codigobarra"))); },
        [&] {
            celda(A::DescTipoArticulo,
                  ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_TipoArticulo"), Campo(art, "idTipo"),
                                             QStringLiteral("Descripcion"), QStringLiteral("IdTipo"), ado::adBSTR,
                                             QString(), true, false));
        },
        [&] { celda(A::CuentaContable, vb::Trim(Campo(art, "CuentaContable"))); },
        [&] { celda(A::CodArtProveedor, vb::Trim(Campo(art, "codigoArtProveedor"))); },
        [&] {
            // A rate of zero, or none, takes the general rate; an order keeps its zero in the
            // order-to-pro-forma program.
            const QString tasa = Campo(art, "TasaIVA");
            celda(A::AlicIva, tasa);
            if (UtilTexto().TextoADouble(tasa) != 0) return;
            if (Es(s.TC, "NP") && EsEjecutable("EM_V_MV_VENTAS_NPFP"))
                celda(A::AlicIva, tasa.isEmpty() ? QStringLiteral("0") : tasa);
            else
                celda(A::AlicIva, TextoNumero(s.Cmn.EstadoStock().gAlicIVA));
        },
        [&] { celda(A::PrecioOld, vb::Trim(Campo(s.RsInsumos, "Importe_S_IVA"))); },
    });
}

// Units, cost and amounts (converted with the header's rate when asked), the price list's VAT
// mark and the final prices.
void Importes(Estado& s, ui::GridModel& g, int L) {
    ado::Recordset& rs = s.RsInsumos;
    const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
    bool sigue = true;
    s.Pasos({
        [&] {
            // The end of the line still reads the article's short description and origin.
            s.DescripAbrev.clear();
            s.Procedencia.clear();
            if (s.ArticuloEncontrado) {
                s.DescripAbrev = Campo(*s.RsArticulo, "Descripabrev");
                s.Procedencia = Campo(*s.RsArticulo, "procedencia");
            }
            if (s.RsArticulo) ModGlobal::gDB->CierraRecordset(*s.RsArticulo);
        },
        [&] {
            const char* campo = s.EsSistemaCompras ? "Equiv_UDBase" : "CantidadUd";
            if (Nulo(rs, campo))
                celda(A::Coeficiente, QStringLiteral("1"));
            else if (Campo(rs, "IdUnidad") != Campo(rs, "IdUnidadBase"))
                celda(A::Coeficiente, vb::Trim(Campo(rs, campo)));
        },
        [&] {
            celda(A::IdUnidadBase,
                  Nulo(rs, "IdUnidadBase") ? g.TextMatrix(L, A::IdUnidad) : vb::Trim(Campo(rs, "IdUnidadBase")));
        },
        [&] {
            if (!Nulo(rs, "Presentacion")) celda(A::Presentacion, vb::Trim(Campo(rs, "Presentacion")));
        },
        [&] {
            if (!s.ConvertirMoneda) return;
            const double tasa = UtilTexto().TextoADouble(Campo(*s.RsCpte, "Cotizacion"));
            celda(A::Costo, TextoNumero(D(rs, "Costo") * tasa));
            celda(A::ImporteSinIva, TextoNumero(D(rs, "Importe_S_IVA") * tasa));
            celda(A::Impuestos, TextoNumero(D(rs, "Impuestos") * tasa));
            celda(A::ITC, vb::CStr(Moneda(Campo(rs, "iTc")) * tasa));
            celda(A::Total, TextoNumero(D(rs, "Total") * tasa));
            sigue = false;
        },
    });
    if (!sigue) return;
    s.Pasos({
        [&] {
            // A purchase line shows the article's cost today, not the one it was bought at.
            if (s.EsSistemaCompras)
                celda(A::Costo, ModGlobal::gDB->DatosTabla(QStringLiteral("V_MA_ARTICULOS"), Campo(rs, "IdArticulo"),
                                                           QStringLiteral("Costo"), QStringLiteral("IdArticulo"),
                                                           ado::adBSTR, QString(), true, false));
            else
                celda(A::Costo, vb::Trim(Campo(rs, "Costo")));
        },
        [&] {
            celda(A::ImporteSinIva, vb::Trim(Campo(rs, "Importe_S_IVA")));
            celda(A::Impuestos, vb::Trim(Campo(rs, "Impuestos")));
            celda(A::ITC, vb::Trim(Campo(rs, "iTc")));
            celda(A::Total, vb::Trim(Campo(rs, "Total")));
        },
    });
    if (s.EsSistemaCompras) return;
    bool conLista = false;
    s.Pasos({[&] { conLista = !Nulo(rs, "IdLista"); }});
    // A line of quantity 0 keeps the price already written.
    const auto precio = [&](const char* importe) {
        const double cantidad = D(rs, "Cantidad");
        if (cantidad != 0) celda(A::Importe, Dinero(D(rs, importe) / cantidad));
    };
    s.Pasos({
        [&] {
            if (!conLista) return;
            QString sql = QStringLiteral("SELECT CONIVA FROM  VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = ") +
                          ModGlobal::LiteralSQL(Campo(rs, "IdArticulo")) + QStringLiteral(" AND IDLISTA = ") +
                          ModGlobal::LiteralSQL(UtilTexto().Rellena(Campo(rs, "IdLista"), 4)) +
                          QStringLiteral(" AND TIPOLISTA = 'V'");
            ModGlobal::gDB->AbrirRecordset(sql, s.RsListaConIva);
            celda(A::ListaConIva, s.RsListaConIva.EOF_() ? QStringLiteral("0") : Marca(Valor(s.RsListaConIva, "coniva")));
        },
        [&] {
            // A line of a VAT-inclusive list is totalled from its price with VAT, which only a
            // letter B line was given: with final prices any other letter would total 0 when the
            // line is recalculated (its re-validation at the save). The price as the B rule takes it.
            if (g.TextMatrix(L, A::ListaConIva) != QLatin1String("-1")) return;
            const vb::Variant exento = Valor(rs, "Exento");
            if (vb::IsNull(exento) || vb::CBool(exento)) return;
            // Under final prices a letter-A line stores its net with the perception worked out of
            // it: the price the customer paid a unit is its final total over its quantity.
            const double cantidad = D(rs, "Cantidad");
            if (s.EsPreciosFinales && !Nulo(rs, "TotalFinal") && cantidad != 0) {
                celda(A::PrecioConIva, TextoNumero(D(rs, "TotalFinal") / cantidad));
                return;
            }
            if (!g.TextMatrix(L, A::PrecioConIva).trimmed().isEmpty()) return;
            celda(A::PrecioConIva, s.EsPreciosFinales ? TextoNumero(D(rs, "Importe") - D(rs, "Impuestos"))
                                                      : vb::Trim(Campo(rs, "Importe")));
        },
        [&] {
            // A credit note on an invoice too: the invoice's letter-A line stores its net, and the
            // note would otherwise refund that net instead of what the customer paid.
            if (!conLista || !s.EsPreciosFinales) return;
            if (Nulo(rs, "TotalFinal") || Nulo(rs, "Total") || Nulo(rs, "Importe") || Nulo(rs, "Importe_S_IVA")) return;
            if (std::fabs(D(rs, "TotalFinal")) <= std::fabs(D(rs, "Total"))) return;
            // A letter-B line stores its price with VAT but with the perception worked out of it
            // (its net differs from its price): it too is given back the price the customer paid,
            // unless a discount of the line would then be taken off that price a second time.
            if (D(rs, "Importe_S_IVA") != D(rs, "Importe") && UtilTexto().TextoADouble(Campo(rs, "PorcDto")) > 0) return;
            celda(A::Total, vb::Trim(Campo(rs, "TotalFinal")));
            precio("TotalFinal");
        },
        [&] {
            if (conLista || !s.EsPreciosFinales) return;
            celda(A::Total, vb::Trim(Campo(rs, "TotalFinal")));
            if (!Nulo(rs, "Total") && D(rs, "Total") > 0) {
                if (UtilTexto().TextoADouble(Campo(rs, "PorcDto")) <= 0) precio("Total");
            } else {
                precio("TotalFinal");
            }
        },
    });
}

// The exemption, VAT rate and final total of the line, the quantity still to apply and the
// source voucher.
void Totales(Estado& s, ui::GridModel& g, int L) {
    ado::Recordset& rs = s.RsInsumos;
    const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
    const auto c = [&](int col) { return Moneda(g.TextMatrix(L, col)); };
    const auto conImpuestos = [&] {
        const vb::Currency cantidad = c(A::Cantidad);
        celda(A::TotalMostrado, vb::CStr(c(A::Total) + c(A::Impuestos) * cantidad + c(A::ITC) * cantidad));
    };
    s.Pasos({
        [&] { celda(A::Exento, Marca(Valor(rs, "Exento"))); },
        [&] {
            if (s.EsSistemaCompras) return;
            if (Moneda(vb::Trim(Campo(rs, "AlicIVA"))) > vb::Currency()) celda(A::AlicIva, vb::Trim(Campo(rs, "AlicIVA")));
        },
        [&] {
            if (s.EsSistemaCompras) return;
            if (s.EsPreciosFinales)
                celda(A::TotalMostrado, vb::CStr(c(A::Total)));
            else
                conImpuestos();
        },
        [&] {
            if (!s.EsSistemaCompras || Nulo(rs, "Precio_Lista")) return;
            if (s.ConvertirMoneda)
                celda(A::PrecioLista,
                      TextoNumero(D(rs, "Precio_Lista") * UtilTexto().TextoADouble(Campo(*s.RsCpte, "Cotizacion"))));
            else
                celda(A::PrecioLista, Campo(rs, "Precio_Lista"));
        },
        [&] {
            if (!s.EsSistemaCompras) return;
            conImpuestos();
            celda(A::CodArtProveedorLeido, Campo(rs, "codigoArtProveedor"));
        },
        [&] {
            celda(A::RestoPorAplicar, EsEjecutable("V_MV_EnCpte") ? TextoNumero(s.CantidadPendiente)
                                                                  : TextoNumero(D(rs, "Cantidad") - s.CantidadAplicada));
        },
        [&] { celda(A::IdComprobanteOrigen, vb::Trim(s.SucNroLetra)); },
    });
}

// An order line of pieces of an article weighed in kilograms comes in its stored kilograms: its
// unit prices go per kilogram too, so the line keeps the order's total (2 pieces of 0,75 kg at
// 5925 a piece are 1,5 kg at 7900, not at 5925).
void PreciosPorKilo(Estado& s, ui::GridModel& g, int L) {
    if (s.EsRepartoRM98 || EsEjecutable("V_MV_EnCpte") || !EnKilos(s)) return;
    ado::Recordset& rs = s.RsInsumos;
    s.Pasos({[&] {
        const double kilos = D(rs, "CANT_KG");
        const double piezas = D(rs, "Cantidad");
        if (kilos == 0 || piezas == 0) return;
        for (int col : {A::Importe, A::ImporteSinIva, A::PrecioConIva, A::PrecioOld, A::Impuestos, A::ITC}) {
            const QString texto = g.TextMatrix(L, col).trimmed();
            if (texto.isEmpty()) continue;
            const double porKilo = UtilTexto().TextoADouble(texto) * piezas / kilos;
            // The price shown keeps the configured decimals, as the copy writes it.
            g.SetTextMatrix(L, col, col == A::Importe ? Dinero(porKilo) : TextoNumero(porKilo));
        }
    }});
}

}  // namespace

void LineaArticulo(Estado& s) {
    ui::GridModel& g = *s.MSFlexGrid2;
    const int L = g.Rows() - 1;
    Cantidades(s, g, L);
    DatosMaestro(s, g, L);
    Importes(s, g, L);
    PreciosPorKilo(s, g, L);
    LotesFila(s);
    Totales(s, g, L);
    FinLinea(s);
}

}  // namespace copiacpte
