// The article rows of an origin voucher's load: for each stored line the quantity still pending,
// the article's identity, unit, price and the master's flags; then its coefficient, amounts (at
// the origin's exchange rate or the VAT-inclusive list price), lots, totals and measures, and its
// merge into an earlier row of the same article and unit. Each cell is a step of the load's trap.
#include "voucher/pendientes/CargaCpteOrigen.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/VentanaCpte.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "stock/Stock.h"
#include "voucherdata/ClsCmnCptes.h"

namespace A = ColArticulos;

namespace voucher {

namespace {

QString TextoCampoOrigen(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
}
QString Recortado(ado::Recordset& rs, const char* campo) { return vb::Trim(TextoCampoOrigen(rs, campo)); }
vb::Variant ValorCampoOrigen(ado::Recordset& rs, const char* campo) { return rs.Fields(QLatin1String(campo)).Value; }
bool Nulo(ado::Recordset& rs, const char* campo) { return vb::IsNull(ValorCampoOrigen(rs, campo)); }

bool EsTipoOrigen(const QString& tc, const char* tipo) {
    return vb::Trim(tc).compare(QLatin1String(tipo), Qt::CaseInsensitive) == 0;
}

// "-1" when the value is true; false, Null or empty give "0".
QString Marca(const vb::Variant& v) {
    return !vb::IsNull(v) && !vb::IsEmpty(v) && vb::CBool(v) ? QStringLiteral("-1") : QStringLiteral("0");
}

QString TextoNumero(double n) { return vb::CStr(vb::Variant(n)); }
// Currency is fixed point with four decimals, so sums and comparisons of cells carry no binary
// rounding: 0.1 + 0.2 is exactly 0.3.
vb::Currency Moneda(const QString& texto) { return UtilTexto().TextoACurrency(texto); }
QString DineroDoble(double importe) { return ModGlobal::FmtMoneda(TextoNumero(importe), vb::Variant(-1), false); }

}  // namespace

// The row number from Recorre is not used: FilaArticulo finds its own row, may add one before
// writing and may remove it after a merge.
void CargaCpteOrigen::CargaArticulos(ui::GridModel& g) {
    Recorre(mRsInsumos, g, [&](int) { FilaArticulo(g); });
}

// Leaves in mCantAplicada how much of the stored line is already used up; FilaArticulo and
// ImportesFila subtract it later. A sales origin with route -1 gets it from the pending quantity,
// an RM or NP with another route and partial delivery on gets it from a query, and otherwise it
// stays 0.
void CargaCpteOrigen::CantidadesFila() {
    ado::Recordset& rs = mRsInsumos;
    QString codigo;
    double cantidad = 0, reparto = 0;
    Pasos({
        [&] {
            // The members outlive the row: without this reset a line that enters no branch below
            // would subtract the applied quantity of the line before it.
            mCantPend = 0;
            mCantAplicada = 0;
        },
        [&] { codigo = TextoCampoOrigen(rs, "IdArticulo"); },
        // A Null quantity counts as 0, as the copy of a voucher reads it.
        [&] { cantidad = UtilTexto().TextoADouble(TextoCampoOrigen(rs, "Cantidad")); },
        [&] { reparto = IdRepartoCabecera(); },
    });
    const auto pendienteReparto = [&] {
        Pasos({[&] {
            double aplicado = 0;
            mCantPend = mCmn.CantRepartoPend(mTC, mSucNroLetra, codigo, aplicado);
        }});
    };
    if ((EsTipoOrigen(mTC, "RM") || EsTipoOrigen(mTC, "NP")) && mEntregaParcialRemito && !mCompras) {
        if (reparto == -1) {
            pendienteReparto();
            if (EsTipoOrigen(mTC, "RM") && cantidad < 0 && mCantPend == 0) {
                // A negative RM line with nothing pending is taken whole: a stored -3 stays
                // pending as -3 with 0 applied, and that 0 is what lets FilaArticulo keep the
                // negative quantity.
                mCantAplicada = 0;
                mCantPend = cantidad;
            } else {
                // With 10 stored, a pending 4 means 6 applied, while a pending 12 is cut to 10
                // with 0 applied. Without the cap the applied quantity would be -2 and the cell
                // would show 12.
                if (mCantPend > cantidad) mCantPend = cantidad;
                mCantAplicada = cantidad - mCantPend;
            }
        } else {
            // In this branch mCantPend stays 0 and does not tell what is pending; only
            // mCantAplicada counts.
            Pasos({[&] {
                // Nothing applied yet has no row: 0.
                ado::Recordset ap;
                QString sql = QStringLiteral("SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = "
                                             "'RM' or TCO_ORIGEN = 'NP') AND IDCOMPROBANTEORIGEN = ") +
                              ModGlobal::LiteralSQL(vb::Trim(mSucNroLetra)) + QStringLiteral(" AND IDARTICULO = ") +
                              ModGlobal::LiteralSQL(UtilTexto().Rellena(vb::Trim(codigo), 25));
                ModGlobal::gDB->AbrirRecordset(sql, ap);
                if (!ap.EOF_()) mCantAplicada = Moneda(TextoCampoOrigen(ap, "CantidadAplicada")).ToDouble();
                ModGlobal::gDB->CierraRecordset(ap);
            }});
        }
    } else if (!mCompras && reparto == -1) {
        // Other types, and RM or NP with partial delivery off, come here and follow the same cap.
        pendienteReparto();
        if (mCantPend > cantidad) mCantPend = cantidad;
        mCantAplicada = cantidad - mCantPend;
    }
}

// Builds one grid row in a fixed order: quantities, stored cells, master flags, amounts, then
// measures and the merge when measures were asked for. Later parts read or replace cells written
// by earlier ones, so moving a call changes the result.
void CargaCpteOrigen::FilaArticulo(ui::GridModel& g) {
    ado::Recordset& rs = mRsInsumos;
    Pasos({[&] {
        // An empty last row is reused. The test also makes the step repeatable: once a row was
        // added its article cell is empty, and no second one follows.
        if (!vb::Trim(g.TextMatrix(g.Rows() - 1, A::IdArticulo)).isEmpty()) g.SetRows(g.Rows() + 1);
    }});
    const int L = g.Rows() - 1;
    const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
    const auto recortado = [&](int col, const char* campo) { celda(col, Recortado(rs, campo)); };
    CantidadesFila();
    Pasos({
        [&] {
            recortado(A::IdArticulo, "IdArticulo");
            recortado(A::Descripcion, "Descripcion");
        },
        [&] {
            recortado(A::IdUnidad, "IdUnidad");
            recortado(A::IdUnidadAnt, "IdUnidad");
        },
        [&] { recortado(A::IdDeposito, "IdDeposito"); },
        [&] {
            const double cantidad = UtilTexto().TextoADouble(TextoCampoOrigen(rs, "Cantidad"));
            if (mEsDevolucion) {
                celda(A::Cantidad, TextoNumero(cantidad * -1 - mCantAplicada));
                // A return leaves here, before the limit below could turn its negative quantity
                // into 0.
                return;
            }
            // 10 stored with 6 applied gives 4; with 12 applied it gives -2, which the next test
            // sets to 0.
            celda(A::Cantidad, TextoNumero(cantidad - mCantAplicada));
            // Nothing below zero, but goods coming back on a delivery note nothing was applied of.
            if (Moneda(g.TextMatrix(L, A::Cantidad)) < vb::Currency() &&
                !(EsTipoOrigen(mTC, "RM") && cantidad < 0 && mCantAplicada == 0))
                celda(A::Cantidad, QStringLiteral("0"));
        },
        [&] { recortado(A::IdUnidadEquiv, "IdUnidadBase"); },
        [&] { recortado(A::CantidadEquiv, "CantidadUd"); },
        [&] {
            celda(A::Importe, mConvertirMoneda ? TextoNumero(PorCotizacion(rs, "Importe")) : Recortado(rs, "Importe"));
        },
        [&] {
            const vb::Variant exento = ValorCampoOrigen(rs, "Exento");
            // Null counts as exempt here, so such a line gets no price with VAT in this step.
            if (vb::IsNull(exento) || vb::CBool(exento)) return;
            // Importe is also the price with VAT only when the company's and the header's VAT
            // conditions give letter B; for other letters ImportesFila may still fill the cell.
            if (ast::ObtieneLetraCpte(mDatos.CondIvaEmpresa, vb::Trim(Cabecera("CondicionIva"))) != QLatin1String("B"))
                return;
            celda(A::PrecioConIva, mConvertirMoneda ? TextoNumero(PorCotizacion(rs, "Importe")) : Recortado(rs, "Importe"));
        },
        [&] {
            if (mEsOrigenCompras) return;
            recortado(A::PorcDto, "PorcDto");
            recortado(A::IdLista, "IdLista");
            // The header's flag is a bit column: a true value is a loan voucher.
            const QString comodato = vb::Trim(Cabecera("EnComodato"));
            // The text is checked for emptiness before the field is read again: an origin without
            // a header gives empty text and so "0", with no read from a recordset that has no
            // record.
            const bool prestado = comodato == QLatin1String("1") ||
                                  (!comodato.isEmpty() && vb::CBool(mRsCpte->Fields(QStringLiteral("EnComodato")).Value));
            celda(A::EnComodato, prestado ? QStringLiteral("1") : QStringLiteral("0"));
        },
    });
    // The master goes first so that the stored line wins: ImportesFila overwrites Presentacion
    // when the line has its own.
    DatosMaestro(g, L);
    ImportesFila(g, L);
    int absorbe = 0;
    if (mCargaMedidas) {
        MedidasFila(g, L);
        Pasos({[&] { absorbe = AgrupaFilaIgual(g); }});
    }
    // A merged line's quantities are the absorbing row's now.
    Pasos({[&] {
        // The recalculation receives only the grid, so the row is chosen first. If row 5 was
        // merged into row 2, the last row is now 4 and has nothing to do with this line; hence
        // absorbe.
        g.SetRow(absorbe != 0 ? absorbe : g.Rows() - 1);
        Stock::RecalculaCantidadesUnidadesFila(g);
    }});
}

// An article that is not found is no error: its master cells stay as they were and the line keeps
// its stored data.
void CargaCpteOrigen::DatosMaestro(ui::GridModel& g, int L) {
    ado::RecordsetPtr art;
    bool hallado = false;
    Pasos({[&] {
        QString codigo = UtilTexto().Rellena(Recortado(mRsInsumos, "IdArticulo"), 25);
        bool porBarra = false;
        QString descripcion, udBase, lote;
        double embebida = 0;
        vb::Currency importe;
        int modo = 0;
        hallado = ModGlobal::BuscaArticulo(codigo, art, true, porBarra, descripcion, QString(), udBase, QString(),
                                           embebida, importe, lote, QString(), modo) &&
                  art;
    }});
    if (hallado) {
        ado::Recordset& m = *art;
        const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
        const auto marca = [&](int col, const char* campo) { celda(col, Marca(ValorCampoOrigen(m, campo))); };
        Pasos({
            [&] {
                celda(A::DescTipoArticulo,
                      ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_TipoArticulo"), TextoCampoOrigen(m, "idTipo"),
                                                 QStringLiteral("Descripcion"), QStringLiteral("IdTipo"), ado::adBSTR,
                                                 QString(), true, false));
            },
            [&] { celda(A::Presentacion, Recortado(m, "Presentacion")); },
            [&] { marca(A::PideSerie, "UsaSerie"); },
            [&] { marca(A::PideLote, "UsaLote"); },
            [&] {
                // Has to come after the UsaLote step, whose mark it replaces: with automatic lots
                // an article asks for a lot whatever its master says, except one not under stock
                // control.
                if (!mDatos.AsignacionAutomaticaDeLoteING) return;
                celda(A::PideLote, QStringLiteral("-1"));
                const vb::Variant sinStock = ValorCampoOrigen(m, "NO_CONTROLA_STOCK");
                if (!vb::IsNull(sinStock) && vb::CBool(sinStock)) celda(A::PideLote, QStringLiteral("-0"));
            },
            [&] { marca(A::Perecedero, "Perecedero"); },
            [&] { celda(A::TipoCoeficiente, QStringLiteral("*")); },
            [&] { marca(A::PideTalle, "UsaTalle"); },
            [&] { marca(A::Pesable, "Pesable"); },
            [&] {
                celda(A::CodigoBarra, Recortado(m, "codigobarra"));
                celda(A::CuentaContable, Recortado(m, "CuentaContable"));
            },
        });
    }
    Pasos({[&] {
        if (art) ModGlobal::gDB->CierraRecordset(*art);
    }});
}

// Writes the amounts either multiplied by the header's rate or as stored; only the stored ones are
// then checked against the price list. The displayed total comes after both, being computed from
// cells they wrote.
void CargaCpteOrigen::ImportesFila(ui::GridModel& g, int L) {
    ado::Recordset& rs = mRsInsumos;
    const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
    const auto recortado = [&](int col, const char* campo) { celda(col, Recortado(rs, campo)); };
    const auto convertido = [&](int col, const char* campo) { celda(col, TextoNumero(PorCotizacion(rs, campo))); };
    const auto d = [&](const char* campo) { return vb::CDbl(ValorCampoOrigen(rs, campo)); };
    // The fuel transfer tax is read from ITC, the column every stored line carries, in both branches.
    Pasos({
        [&] { celda(A::Coeficiente, Nulo(rs, "Equiv_UDBase") ? QStringLiteral("1") : Recortado(rs, "Equiv_UDBase")); },
        [&] {
            // Reads the IdUnidad cell, which FilaArticulo must have written already. With no base
            // unit stored the line's own unit stands in, which fits the coefficient of 1 given for
            // a missing equivalence.
            celda(A::IdUnidadBase,
                  Nulo(rs, "IdUnidadBase") ? g.TextMatrix(L, A::IdUnidad) : Recortado(rs, "IdUnidadBase"));
        },
        [&] {
            if (!Nulo(rs, "Presentacion")) recortado(A::Presentacion, "Presentacion");
        },
    });
    if (mConvertirMoneda) {
        Pasos({
            [&] { convertido(A::Costo, "Costo"); },
            [&] { convertido(A::ImporteSinIva, "Importe_S_IVA"); },
            [&] { convertido(A::Impuestos, "Impuestos"); },
            [&] { convertido(A::ITC, "iTc"); },
            [&] { convertido(A::Total, "Total"); },
        });
    } else {
        Pasos({
            [&] { recortado(A::Costo, "Costo"); },
            [&] { recortado(A::ImporteSinIva, "Importe_S_IVA"); },
            [&] { recortado(A::Impuestos, "Impuestos"); },
            [&] { recortado(A::ITC, "iTc"); },
            [&] { recortado(A::Total, "Total"); },
        });
        bool conLista = false;
        Pasos({[&] { conLista = !Nulo(rs, "IdLista"); }});
        if (conLista)
            Pasos({
                [&] {
                    ado::Recordset lista;
                    QString sql = QStringLiteral("SELECT CONIVA FROM VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = ") +
                                  ModGlobal::LiteralSQL(TextoCampoOrigen(rs, "IdArticulo")) + QStringLiteral(" AND IDLISTA = ") +
                                  ModGlobal::LiteralSQL(UtilTexto().Rellena(TextoCampoOrigen(rs, "IdLista"), 4)) +
                                  QStringLiteral(" AND TIPOLISTA = 'V'");
                    ModGlobal::gDB->AbrirRecordset(sql, lista);
                    celda(A::ListaConIva, lista.EOF_() ? QStringLiteral("0") : Marca(ValorCampoOrigen(lista, "CONIVA")));
                    ModGlobal::gDB->CierraRecordset(lista);
                },
                [&] {
                    // Compares with the exact text Marca writes, so the list query must have run
                    // in the step before.
                    if (g.TextMatrix(L, A::ListaConIva) != QLatin1String("-1") || mEsOrigenCompras) return;
                    // A Null amount compares as false.
                    for (const char* campo : {"Importe_S_IVA", "Importe", "TotalFinal", "Total"})
                        if (Nulo(rs, campo)) return;
                    // With Importe and Importe_S_IVA both 100, quantity 2, Total 200 and
                    // TotalFinal 242, the row gets Total 242 and Importe 121. If the two prices
                    // differ, or TotalFinal is not above Total, nothing changes.
                    if (d("Importe_S_IVA") != d("Importe") || !(d("TotalFinal") > d("Total"))) return;
                    recortado(A::Total, "TotalFinal");
                    // A line of quantity 0 keeps the price written before.
                    const double cantidad = UtilTexto().TextoADouble(TextoCampoOrigen(rs, "Cantidad"));
                    // Divides by the stored quantity, not the pending one in the cell, because
                    // TotalFinal belongs to the whole stored line.
                    if (cantidad != 0) celda(A::Importe, vb::Trim(DineroDoble(d("TotalFinal") / cantidad)));
                },
                [&] {
                    // A line priced from a VAT-inclusive list is totalled from its price with VAT:
                    // without one (letters other than B) the line would total 0 when re-validated.
                    if (g.TextMatrix(L, A::ListaConIva) == QLatin1String("-1") &&
                        g.TextMatrix(L, A::PrecioConIva).trimmed().isEmpty())
                        celda(A::PrecioConIva, g.TextMatrix(L, A::Importe));
                },
            });
    }
    const auto totalMostrado = [&] {
        // Impuestos counts per unit: a Total of 200 with 5 of taxes and quantity 2 shows 210. The
        // quantity is read from the cell, so it is the pending one.
        const auto c = [&](int col) { return Moneda(g.TextMatrix(L, col)); };
        celda(A::TotalMostrado, vb::CStr(c(A::Total) + c(A::Impuestos) * c(A::Cantidad)));
    };
    Pasos({
        [&] {
            if (EsTipoOrigen(mTC, "NP")) return;
            recortado(A::NroLote, "Nro_Lote");
            recortado(A::NroSerie, "Nro_Serie");
            recortado(A::LoteAduana, "ControladoPor");
            recortado(A::LoteOrigen, "IdOrigen");
        },
        [&] { celda(A::Exento, Marca(ValorCampoOrigen(rs, "Exento"))); },
        [&] {
            if (!mEsOrigenCompras) recortado(A::AlicIva, "AlicIVA");
        },
        [&] {
            // Only origins of the purchase system bring a list price into the row. The Null test
            // also spares the converted way an error on a missing number.
            if (!mEsOrigenCompras || Nulo(rs, "Precio_Lista")) return;
            if (mConvertirMoneda)
                convertido(A::PrecioLista, "Precio_Lista");
            else
                recortado(A::PrecioLista, "Precio_Lista");
        },
        totalMostrado,
        [&] {
            if (mEsOrigenCompras) celda(A::CodArtProveedorLeido, TextoCampoOrigen(rs, "codigoArtProveedor"));
        },
        [&] {
            // Unlike the Cantidad cell this has no lower limit and no change of sign: 10 stored
            // with 12 applied gives -2 here and 0 there.
            celda(A::RestoPorAplicar, TextoNumero(UtilTexto().TextoADouble(TextoCampoOrigen(rs, "Cantidad")) - mCantAplicada));
        },
        [&] { celda(A::IdComprobanteOrigen, vb::Trim(mSucNroLetra)); },
    });
}

// The article's PIDEMEDIDAS decides whether the stored measures are copied or their cells only get
// white text.
void CargaCpteOrigen::MedidasFila(ui::GridModel& g, int L) {
    ado::Recordset& rs = mRsInsumos;
    const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
    const auto recortado = [&](int col, const char* campo) { celda(col, Recortado(rs, campo)); };
    const auto blanca = [&](int col) { g.SetCellForeColorAt(L, col, ui::vbWhite); };
    bool pide = false;
    Pasos({
        [&] {
            QString marca = vb::Trim(ModGlobal::gDB->DatosTabla(QStringLiteral("V_MA_ARTICULOS"), TextoCampoOrigen(rs, "IdArticulo"),
                                                                QStringLiteral("PIDEMEDIDAS"), QStringLiteral("IDARTICULO"),
                                                                ado::adBSTR, QString(), true, false));
            // The lookup can come back empty; writing FALSO first settles that such an article
            // asks for no measures, whatever ValorBooleano does with an empty text.
            if (marca.isEmpty()) marca = QStringLiteral("FALSO");
            pide = ModGlobal::ValorBooleano(marca, vb::Variant(true));
        },
        [&] { celda(A::PideMedidas, pide ? QStringLiteral("1") : QStringLiteral("0")); },
    });
    if (pide)
        Pasos({
            [&] { recortado(A::Espesor, "Espesor"); },
            [&] { recortado(A::Ancho, "Ancho"); },
            [&] { recortado(A::IdUnidadAnt, "IdUnidad"); },
            [&] {
                // Only a line in the unit gMadTiras gets a length, taken from Equiv_UDBase, the
                // field that also gives the coefficient. For other units the cell keeps its text
                // and only its colour changes.
                if (g.TextMatrix(L, A::IdUnidad).compare(ModGlobal::gMadTiras, Qt::CaseInsensitive) == 0)
                    recortado(A::Largo, "Equiv_UDBase");
                else
                    blanca(A::Largo);
            },
        });
    else
        Pasos({[&] {
            for (int col : {A::Espesor, A::Ancho, A::Largo}) blanca(col);
        }});
    Pasos({
        [&] { recortado(A::UdPr, "Ud_Pr"); },
        [&] {
            if (mConvertirMoneda)
                celda(A::ImporteUd, TextoNumero(PorCotizacion(rs, "Importe_Ud")));
            else
                recortado(A::ImporteUd, "Importe_Ud");
        },
    });
}

// The first row from the top with the same article and unit takes the last one in: quantities and
// totals are added, prices averaged by quantity. It may be a row the grid held before this load,
// since origins are appended.
int CargaCpteOrigen::AgrupaFilaIgual(ui::GridModel& g) const {
    const int L = g.Rows() - 1;
    const auto texto = [&](int fila, int col) { return vb::Trim(g.TextMatrix(fila, col)); };
    if (texto(L, A::IdArticulo) == QLatin1String("*")) return 0;
    for (int i = 1; i <= L - 1; ++i) {
        if (texto(i, A::IdArticulo).compare(texto(L, A::IdArticulo), Qt::CaseInsensitive) != 0 ||
            texto(i, A::IdUnidad).compare(texto(L, A::IdUnidad), Qt::CaseInsensitive) != 0)
            continue;
        const auto c = [&](int fila, int col) { return Moneda(g.TextMatrix(fila, col)); };
        const vb::Currency qi = c(i, A::Cantidad), qn = c(L, A::Cantidad);
        // A sum of 0, such as 5 and -5, would also be the divisor of the averages below, so it
        // must be caught before they run.
        const vb::Currency q = qi + qn;
        // A line and its return of the same article stay two lines.
        if (q == vb::Currency()) return 0;
        // Products and sums in fixed point, the quotient in double.
        const auto promedio = [&](int col) { return (c(i, col) * qi + c(L, col) * qn).ToDouble() / q.ToDouble(); };
        // 2 units at 100 and 3 at 110 give (200 + 330) / 5 = 106. The price is rounded to 4
        // decimals before it is formatted.
        const auto precio = [&](int col) { return DineroDoble(vb::Round(promedio(col), 4)); };
        g.SetTextMatrix(i, A::Coeficiente, DineroDoble(promedio(A::Coeficiente)));
        g.SetTextMatrix(i, A::CantidadEquiv, vb::CStr(c(i, A::CantidadEquiv) + c(L, A::CantidadEquiv)));
        // Writing the cell here does not disturb the averages that follow: they use qi and q,
        // taken before. The price cells are read live, so each one may be averaged only once.
        g.SetTextMatrix(i, A::Cantidad, vb::CStr(q));
        g.SetTextMatrix(i, A::Importe, precio(A::Importe));
        g.SetTextMatrix(i, A::ImporteSinIva, precio(A::ImporteSinIva));
        if (!g.TextMatrix(i, A::PrecioConIva).isEmpty()) g.SetTextMatrix(i, A::PrecioConIva, precio(A::PrecioConIva));
        // The merged line shows the total of both.
        g.SetTextMatrix(i, A::Total, vb::CStr(c(i, A::Total) + c(L, A::Total)));
        g.SetTextMatrix(i, A::TotalMostrado, vb::CStr(c(i, A::TotalMostrado) + c(L, A::TotalMostrado)));
        // Last of all, because the sums and averages above still read row L.
        g.SetRows(g.Rows() - 1);
        return i;
    }
    return 0;
}

}  // namespace voucher
