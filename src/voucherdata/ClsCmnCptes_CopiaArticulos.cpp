// The article fill of a voucher copy: the loop over the stored article rows with the sheet limit
// of the voucher being built (and the order invoiced over several invoices), the opening cells of
// each row, and the quantity of each row that deliveries, invoices and preparations have not yet
// taken. The rest of a line is ClsCmnCptes_CopiaLinea.cpp's.
#include "ClsCmnCptes_Copia.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <QCoreApplication>
#include <QEventLoop>

namespace A = ColArticulos;

namespace {

using namespace copiacpte;

// Trimmed before padding, so blanks already around the code do not count toward the 25 positions.
// The queries here and BuscaArticulo are given the article in this form.
QString Clave25(const QString& codigo) { return UtilTexto().Rellena(vb::Trim(codigo), 25); }

// A quantity field of the current row as a number (Null and blank: 0).
double NumeroCampo(ado::Recordset& rs, const char* nombre) { return UtilTexto().TextoADouble(Campo(rs, nombre)); }

// What other vouchers took from the stored delivery note or order of this article.
double CantidadAplicadaConsulta(Estado& s, const QString& codigo) {
    ado::Recordset rs;
    double aplicada = 0;
    Abre(QStringLiteral("SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = 'RM' or "
                        "TCO_ORIGEN = 'NP') AND IDCOMPROBANTEORIGEN = ") +
             ModGlobal::LiteralSQL(vb::Trim(s.SucNroLetra)) + QStringLiteral(" AND IDARTICULO = ") +
             ModGlobal::LiteralSQL(Clave25(codigo)),
         rs);
    // Only the first row is read, and no row leaves 0, so an article nothing was applied of is
    // copied whole.
    if (!rs.EOF_()) aplicada = UtilTexto().TextoACurrency(Campo(rs, "CantidadAplicada")).ToDouble();
    ModGlobal::gDB->CierraRecordset(rs);
    // Repaints and timers run; a key or click waits until the copy is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return aplicada;
}

// Caps from above only: Tope(12, 10) is 10, but Tope(-3, 10) stays -3. For a returned quantity,
// Tope(0, -5) gives -5.
double Tope(double valor, double cantidad) { return valor > cantidad ? cantidad : valor; }

// The opening steps of one article row; false when the row ends here (dropped or repeated).
bool AbreFila(Estado& s) {
    ui::GridModel& g = *s.MSFlexGrid2;
    ado::Recordset& rs = s.RsInsumos;
    QString codigo;
    // A return inside a step ends only that step, so this flag carries the decision to end the row
    // out to the checks after Pasos.
    bool sigue = true;
    s.Pasos({
        [&] { s.EsPideDepositoEnCptes = ModGlobal::CfgEsSI(QStringLiteral("PideDepositoEnCptes")); },
        [&] { codigo = vb::Trim(Campo(rs, "IdArticulo")); },
        [&] {
            // Without a delivery run (-1), CantRepartoPend works on the whole article and not on
            // one stored row, so a second row of the same article must not come in again. Other
            // runs, and the V_MV_VENTAS_SOLOREPARTO program, keep repeated articles.
            if (EsEjecutable("V_MV_VENTAS_SOLOREPARTO") || IdRepartoCpte(s) != -1) return;
            const QStringList cargados = s.ArticulosCargados.split(QLatin1Char(','));
            for (const QString& c : cargados)
                if (vb::Trim(c).compare(codigo, Qt::CaseInsensitive) == 0) {
                    // Takes back the grid row that CargaArticulos added for this article before
                    // calling.
                    g.SetRows(g.Rows() - 1);
                    sigue = false;
                    return;
                }
            s.ArticulosCargados += QLatin1Char(',') + codigo;
        },
    });
    if (!sigue) return false;
    s.Pasos({
        [&] {
            // The cells below go into the last row, so it must be blank. CargaArticulos adds none
            // when PrimeraFila is set, and the last row may then already hold an article.
            if (!vb::Trim(g.TextMatrix(g.Rows() - 1, A::IdArticulo)).isEmpty()) g.SetRows(g.Rows() + 1);
        },
        [&] {
            // CantidadesFila leaves one or both of these untouched in some branches, for instance
            // on purchases. Without the reset, the previous article's figures would carry over
            // into this one.
            s.CantidadAplicada = 0;
            s.CantidadPendiente = 0;
        },
    });
    CantidadesFila(s);
    s.Pasos({
        [&] {
            // Must come after CantidadesFila, because it replaces the applied quantity worked out
            // there. The pending quantity is left as it was.
            if (EsEjecutable("V_MV_VENTAS_SOLOREPARTO") && Es(s.TC, "RM") && Es(s.CpteDestino, "FC"))
                s.CantidadAplicada = CantidadAplicadaConsulta(s, codigo);
        },
        [&] { s.ModoUNegocio = 1; },
        [&] {
            QString clave = Clave25(codigo);
            bool porBarra = false;
            QString descripcion, udBase, lote;
            double cantidad = 0;
            vb::Currency importe;
            // ModoUNegocio goes in as 1 and is tested for 2 afterwards, so the lookup reports
            // through it. The recordset is also checked for being there, because DatosMaestro
            // dereferences it whenever ArticuloEncontrado is true.
            s.ArticuloEncontrado = ModGlobal::BuscaArticulo(clave, s.RsArticulo, true, porBarra, descripcion, QString(),
                                                            udBase, QString(), cantidad, importe, lote, QString(),
                                                            s.ModoUNegocio) &&
                                   s.RsArticulo;
            if (s.ArticuloEncontrado && !Es(s.CpteDestino, "FP") && !Es(s.CpteDestino, "NCFP") && s.ModoUNegocio == 2) {
                // CargaArticulos has already counted this row, so the count is given back and a
                // dropped article uses up no line of the sheet. Its blank grid row stays:
                // ModoUNegocio is still 2, which makes the loop reuse that row for the next
                // article.
                if (s.FilasCargadas != 0) --s.FilasCargadas;
                sigue = false;
            }
        },
    });
    if (!sigue) return false;
    const int fila = g.Rows() - 1;
    s.Pasos({
        [&] {
            g.SetTextMatrix(fila, A::IdArticulo, codigo);
            g.SetTextMatrix(fila, A::Descripcion, vb::Trim(Campo(rs, "Descripcion")));
        },
        [&] {
            g.SetTextMatrix(fila, A::IdUnidad, vb::Trim(Campo(rs, EnKilos(s) ? "IdUnidadBase" : "IdUnidad")));
        },
        [&] {
            // Keeps the stored unit even when the step before wrote the base unit for a line taken
            // over in kilograms.
            g.SetTextMatrix(fila, A::IdUnidadAnt, vb::Trim(Campo(rs, "IdUnidad")));
            g.SetTextMatrix(fila, A::SecuenciaOrigen, vb::Trim(Campo(rs, "Secuencia")));
        },
    });
    return true;
}

}  // namespace

// Pending is the larger of ordered and delivered, less delivered, so it cannot go below zero.
// Ordered 10 and delivered 4 give 6 with Aplicado 4; ordered 10 and delivered 12 give 0 with
// Aplicado 12. A return of -5 with nothing delivered also gives 0, a case CantidadesFila handles
// itself.
double ClsCmnCptes::CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo,
                                    double& Aplicado) {
    const QString donde = QStringLiteral(" WHERE (TC = ") + ModGlobal::LiteralSQL(TC) +
                          QStringLiteral(") AND IDCOMPROBANTE = ") + ModGlobal::LiteralSQL(vb::Trim(SucNroLetra)) +
                          QStringLiteral(" AND IDARTICULO = ") + ModGlobal::LiteralSQL(Clave25(IdArticulo));
    ado::Recordset rs;
    const auto primera = [&rs] {
        // No row and a Null quantity both count as 0; a SUM over no rows returns one row holding
        // Null. The same recordset serves both queries, so the first figure must be read before
        // the second opens.
        if (rs.EOF_()) return 0.0;
        const vb::Variant cantidad = rs.Fields(QStringLiteral("Cantidad")).Value;
        return vb::IsNull(cantidad) ? 0.0 : vb::CDbl(cantidad);
    };
    Abre(QStringLiteral("SELECT * FROM VT_V_MV_CPTEINSUMOS_CONS2  with(nolock) ") + donde, rs);
    const double pedida = primera();
    Abre(QStringLiteral("SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_Stock_Cons") + donde, rs);
    const double entregada = primera();
    ModGlobal::gDB->CierraRecordset(rs);
    Aplicado = entregada;
    return (pedida > entregada ? pedida : entregada) - entregada;
}

namespace copiacpte {

// True for an order line whose article is based in kilograms but was ordered in another unit,
// except while modifying. It reads the current row, and the unit, quantity and price steps all
// rely on it: if they disagreed, kilograms would be priced as pieces.
bool EnKilos(Estado& s) {
    ado::Recordset& rs = s.RsInsumos;
    const QString kg = vb::Trim(ModGlobal::gUnidadKG);
    return !s.esModificacion && Es(Campo(rs, "TC"), "NP") &&
           vb::Trim(Campo(rs, "IdUnidadBase")).compare(kg, Qt::CaseInsensitive) == 0 &&
           vb::Trim(Campo(rs, "IdUnidad")).compare(kg, Qt::CaseInsensitive) != 0;
}

void CantidadesFila(Estado& s) {
    ado::Recordset& rs = s.RsInsumos;
    QString codigo;
    double reparto = 0, cantidad = 0, prep = 0, aFacturar = 0;
    bool sinPreparar = true;
    s.Pasos({[&] {
        codigo = vb::Trim(Campo(rs, "IdArticulo"));
        reparto = IdRepartoCpte(s);
        // A Null quantity counts as 0.
        cantidad = NumeroCampo(rs, "Cantidad");
        const vb::Variant preparada = Valor(rs, "Cantidadpreparada");
        // Null is kept apart from a prepared quantity of 0: with Null, the branches below take the
        // whole row as pending and do not look at CANTIDADAFACTURAR.
        sinPreparar = vb::IsNull(preparada);
        prep = sinPreparar ? 0 : vb::CDbl(preparada);
        aFacturar = UtilTexto().TextoACurrency(Campo(rs, "CANTIDADAFACTURAR")).ToDouble();
    }});
    const auto pendienteReparto = [&](double& aplicadoReparto) {
        s.Pasos({[&] { s.CantidadPendiente = s.Cmn.CantRepartoPend(s.TC, s.SucNroLetra, codigo, aplicadoReparto); }});
    };
    double aplicadoReparto = 0;
    if ((Es(s.TC, "RM") || Es(s.TC, "NP")) && s.EsEntregaParcialRemito && !s.Compras && !s.EsDescargaStockRemitos) {
        if (reparto == -1) {
            pendienteReparto(aplicadoReparto);
            // For a return, CantRepartoPend gives 0 when nothing was delivered: for -5 it works
            // out 0 - 0. The negative quantity is therefore put back as pending, or the returned
            // goods would be lost.
            if (cantidad < 0 && s.CantidadPendiente == 0 && Es(s.TC, "RM")) {
                s.CantidadAplicada = 0;
                s.CantidadPendiente = cantidad;
            } else if (EsEjecutable("V_MV_EnCpte")) {
                // Pending stays uncapped here, because under this program the line copies
                // CantidadPendiente itself and not the row's quantity less the applied one.
                s.CantidadAplicada = aplicadoReparto;
            } else {
                s.CantidadPendiente = Tope(s.CantidadPendiente, cantidad);
                // Derived from the capped pending, so the two always add up to the row's quantity:
                // of 10 with 3 pending, 7 are applied and the line later takes 10 - 7 = 3.
                s.CantidadAplicada = cantidad - s.CantidadPendiente;
            }
        } else {
            s.Pasos({[&] { s.CantidadAplicada = CantidadAplicadaConsulta(s, codigo); }});
        }
    } else if ((Es(s.TC, "FC") || Es(s.TC, "FP")) && !s.Compras) {
        s.CantidadPendiente = cantidad;
        if (reparto == -1) {
            pendienteReparto(aplicadoReparto);
            s.CantidadPendiente = Tope(s.CantidadPendiente, cantidad);
            s.CantidadAplicada = cantidad - s.CantidadPendiente;
        }
    } else if (!s.Compras) {
        // A run number other than -1 and 0 matches no case here; both figures keep the zeros set
        // by AbreFila.
        if (reparto == -1 && !s.EsDescargaStockRemitos) {
            pendienteReparto(aplicadoReparto);
            s.CantidadAplicada = cantidad - s.CantidadPendiente;
        } else if (reparto == -1 && Es(s.TC, "PR")) {
            if (sinPreparar) {
                s.CantidadPendiente = cantidad;
            } else {
                s.CantidadPendiente = Tope(cantidad - prep, cantidad);
                s.CantidadAplicada = prep;
            }
        } else if (reparto == 0) {
            if (sinPreparar) {
                s.CantidadPendiente = cantidad;
                s.CantidadAplicada = 0;
            } else {
                if (aFacturar > 0) {
                    // The two figures need not add up to the quantity here. With 10 ordered, 8
                    // prepared and 6 to invoice, 4 count as applied, so the line takes 6, while
                    // pending is 2, what is still to prepare.
                    s.CantidadAplicada = cantidad - aFacturar;
                    s.CantidadPendiente = cantidad - prep;
                } else {
                    s.CantidadPendiente = Tope(cantidad - prep, cantidad);
                    s.CantidadAplicada = prep;
                }
            }
        }
    }
}

void CargaArticulos(Estado& s) {
    ui::GridModel& g = *s.MSFlexGrid2;
    ado::Recordset& rs = s.RsInsumos;
    ClsCmnCptes& cmn = s.Cmn;
    s.FilasCargadas = 0;
    bool vacia = true;
    s.Pasos({[&] { vacia = rs.EOF_(); }});
    // Leaves before the NPP fields are touched and before the closing blank row is added.
    if (vacia) return;
    s.PrimeraFila = true;
    bool enPartes = false;
    s.Pasos({[&] {
        const long filas = rs.RecordCount();
        enPartes = Es(s.TC, "NP") && (Es(s.CpteDestino, "FC") || Es(s.CpteDestino, "FP")) && filas > s.LineasPorHoja &&
                   s.LineasPorHoja != 9999 && s.LineasPorHoja != 0;
        if (!enPartes) {
            // A customer left from an earlier split order would make the loop skip this voucher's
            // rows marked -999.
            cmn.NPP_Cliente.clear();
            cmn.NPP_IDCpte.clear();
            return;
        }
        cmn.NPP_Cliente = Campo(*s.RsCpte, "Cuenta");
        cmn.NPP_IDCpte = Campo(*s.RsCpte, "IdComprobante");
        // Rounds up: 25 rows at 10 a sheet need 3 sheets, 20 need 2. The divisor is not zero,
        // since enPartes already excludes that.
        const long hojas = filas / s.LineasPorHoja + (filas % s.LineasPorHoja != 0 ? 1 : 0);
        ui::MsgBox(QStringLiteral("Recuerde que para facturar este pedido completo necesita %1 Hojas (El sistema tiene "
                                  "configurado %2 por hoja)")
                       .arg(hojas)
                       .arg(s.LineasPorHoja),
                   ui::vbInformation | ui::vbOKOnly, QStringLiteral("Aviso al operador"));
    }});
    bool enLimite = false;
    while (!rs.EOF_()) {
        bool toma = true;
        s.Pasos({
            [&] {
                const vb::Variant recepcion = Valor(rs, "Recepcion");
                if (!vb::IsNull(recepcion) && vb::CDbl(recepcion) == -999 && !cmn.NPP_Cliente.isEmpty()) toma = false;
            },
            [&] {
                if (!toma) return;
                if (s.ModoUNegocio == 2) s.PrimeraFila = true;
                if (s.PrimeraFila) {
                    s.PrimeraFila = false;
                } else if (EsEjecutable("V_MV_EnCpte") && cmn.ExisteEnGrid(g, vb::Trim(Campo(rs, "IdArticulo")))) {
                    // The pending quantity covers the whole article, so a second row of it would
                    // bring the same amount in twice.
                    toma = false;
                } else {
                    g.SetRows(g.Rows() + 1);
                }
            },
        });
        if (toma) {
            ++s.FilasCargadas;
            // The row is counted before the test, so with a limit of 10 the eleventh row stops the
            // loop and ten are copied. A limit of 0 or less never stops it.
            if (s.FilasCargadas > s.LineasPorHoja && s.LineasPorHoja > 0) {
                // Keeps the NPP fields set after the loop, since rows of the order are still left
                // to invoice.
                enLimite = true;
                break;
            }
            if (AbreFila(s)) LineaArticulo(s);
        }
        // Skipped and dropped rows must move on too, or the loop would not end.
        rs.MoveNext();
    }
    g.SetRows(g.Rows() + 1);
    // The rows ran out: the last part of an order invoiced over several invoices is on screen,
    // and the save does not call the order up again.
    if (enPartes && !enLimite) {
        cmn.NPP_Cliente.clear();
        cmn.NPP_IDCpte.clear();
    }
}

}  // namespace copiacpte
