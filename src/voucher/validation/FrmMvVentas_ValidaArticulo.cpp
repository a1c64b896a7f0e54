// Validator sections of the article line: the article code (lookup, admission, defaults and the
// completed line), its price, tax and measure cells, and its price list, deposit and units.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "articles/FrmArtAlta.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "stock/Stock.h"

namespace {

namespace A = ColArticulos;

// The stages of the article-code section. The not-found stage may send the code back to the
// lookup (a barcode match, a newly created article); every other stage goes forward.
enum class EtapaArticulo {
    Entrada,        // a blank code goes to its own stage
    Busqueda,       // the article search and what the code carried
    Admision,       // the checks that can refuse the article
    NoEncontrado,   // barcode return, new-article window, refusal
    Predeterminados,   // the article's defaults into the line and its list price
    PrecioEspecial,    // a price read from a label becomes quantity and unit price
    PreciosLista,      // a line without a price of its own takes the list prices
    MaderaRevalidando, // a timber line's description during a whole-voucher check
    Existencias,       // the line's stock and total
    CodigoVacio,    // a blank code empties the line
    Cierre,         // the closing steps every outcome that did not fail runs
    // Set by the closing stage alone; it ends the loop in ValidaArticulo.
    Fin,
};

// Dereferences rs without a test. The stages that call it are reached after Busqueda has made sure
// that c.RsTabla is not null.
QString TextoCampoArticulo(const ado::RecordsetPtr& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs->Fields(QLatin1String(campo)).Value);
}

}  // namespace

// Runs the article code through the stages as a state machine. A found article goes through
// search, admission, defaults, one of the two price stages, stock and closing. A blank code goes
// from CodigoVacio to the closing, and a whole-voucher check skips prices and stock. What the
// stages share travels in c and in the current grid row. A refusal leaves through FallaCampo or
// IrASalir, so the closing steps do not run for it.
void FrmMvVentas::ValidaArticulo(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    EtapaArticulo etapa = EtapaArticulo::Entrada;
    // Each way back to the search is taken once per call.
    bool volvioPorCodigoBarra = false;
    bool volvioPorAlta = false;
    // The loop ends because the two flags bound the ways back: the search runs at most three
    // times, once for the typed code, once after a barcode match and once after a new article.
    while (etapa != EtapaArticulo::Fin) {
        switch (etapa) {
        case EtapaArticulo::Entrada:
            // The blank test uses the trimmed text, so a code of spaces empties the line instead
            // of being searched.
            etapa = c.Valor.trimmed().isEmpty() ? EtapaArticulo::CodigoVacio : EtapaArticulo::Busqueda;
            break;

        case EtapaArticulo::Busqueda: {
            // These locals are set afresh on each pass, so a second search with a replaced code
            // starts from the check box and not from the result of the first.
            bool porCodigoBarra = ChkCodigoBarra->Value() != 0;
            QString descripcion;
            int controlUNegocio = 0;   // an article of another business unit is refused
            bool encontrado = false;
            PasosValidacion(c, {
                [&] {
                    // Besides the article row the search receives the context's base unit, special
                    // quantity, special price and lot. The steps below copy them into the line,
                    // and later stages use the unit and the price again.
                    encontrado = ModGlobal::BuscaArticulo(c.Valor, c.RsTabla, true, porCodigoBarra, descripcion,
                                                          QString(), c.UdBaseLeida, QString(), c.CantidadEspecial,
                                                          c.PrecioEspecial, c.LoteLeido, FNTC(), controlUNegocio);
                },
            });
            // encontrado is false until the search step assigns it, so a step that ended early
            // also counts as not found. A null recordset goes the same way, because the following
            // stages dereference it.
            if (!encontrado || !c.RsTabla) {
                etapa = EtapaArticulo::NoEncontrado;
                break;
            }
            PasosValidacion(c, {
                [&] { c.UdCompra = TextoCampoArticulo(c.RsTabla, "UD_CPRA"); },
                [&] {
                    // The grid and the editor get the trimmed code while c.Valor stays as the
                    // search left it; code further down that needs the short form trims it again.
                    g.SetTextMatrix(g.Row(), A::IdArticulo, c.Valor.trimmed());
                    c.Texto->SetText(c.Valor.trimmed());
                },
                [&] {
                    if (c.CantidadEspecial != 0) EspecialPDV(c.CantidadEspecial);
                },
                [&] {
                    // Zero means that the code carried no price, and the price cell then keeps
                    // what it held.
                    if (c.PrecioEspecial != vb::Currency())
                        g.SetTextMatrix(g.Row(), A::Importe,
                                        ModGlobal::FmtMoneda(vb::CStr(c.PrecioEspecial),
                                                             vb::Variant(ModGlobal::kDecimalesConfigurados), false));
                },
                [&] {
                    if (!c.LoteLeido.trimmed().isEmpty()) {
                        // Lot and serial are written as a pair, each a single entry between bars.
                        // Lot "L25" becomes a bar, L25, the character 255 and a bar, and the
                        // serial cell beside it gets "|1|".
                        g.SetTextMatrix(g.Row(), A::NroLote,
                                        QStringLiteral("|") + c.LoteLeido.trimmed() + QChar(0xFF) + QStringLiteral("|"));
                        g.SetTextMatrix(g.Row(), A::NroSerie, QStringLiteral("|1|"));
                    }
                },
            });
            etapa = EtapaArticulo::Admision;
            break;
        }

        // The checks run in order and the first refusal ends the call, so the defaults stage can
        // count on an admitted article. Up to here the line has received its code and what the
        // code carried, but no defaults.
        case EtapaArticulo::Admision: {
            const QString tc = FNTC();
            // The code as the line shows it (the search leaves it at its stored width).
            const QString codigo = c.Valor.trimmed();
            PasosValidacion(c, {
                // The header's price list, unless the voucher goes to a distribution centre or is an
                // invoice on behalf of a supplier.
                [&] {
                    // The destination unit alone does not lift the list check: the account must
                    // also be marked by mEsCuentaCtroDist.
                    const bool aCentro = (gUnegocioDestino.compare(QLatin1String("cd"), Qt::CaseInsensitive) == 0 ||
                                          gUnegocioDestino.compare(QLatin1String("cd1"), Qt::CaseInsensitive) == 0 ||
                                          gUnegocioDestino.compare(QLatin1String("MM"), Qt::CaseInsensitive) == 0) &&
                                         mEsCuentaCtroDist;
                    const bool porCuentaYOrden =
                        CmbTC->Text().contains(QLatin1String("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
                    // The two exemptions are tested first, so the list is not consulted for them.
                    // ValidaArticuloEnLista is given c.Mensaje for its text, which is why the exit
                    // here is IrASalir and not FallaCampo with a message.
                    if (!aCentro && !porCuentaYOrden && !ValidaArticuloEnLista(c.Valor, true, c.Mensaje)) IrASalir();
                },
                [&] {
                    // Applies to an invoice whose lines were loaded from a pending delivery note:
                    // the article must be among the lines of the note c.ApSucNroLetra names. The
                    // recordset is there because the check needs one to open.
                    if (c.EsFacturaDeRemito && mCargadoDesdePendientes) {
                        ado::Recordset remitos;
                        if (!ValidaArticulosRemito(c.Valor, c.ApSucNroLetra, c.Mensaje, remitos)) {
                            mCampoConError = true;
                            IrASalir();
                        }
                    }
                },
                [&] {
                    if (mRevalidando) return;
                    // Repeats are forbidden in two cases: an order while mFacturaNPPreparadas is
                    // on, and a delivery note whose lblTC caption is blank. Other vouchers may
                    // hold the same article on several lines, and a whole-voucher check does not
                    // ask again.
                    const bool repetidoProhibido =
                        (tc == QLatin1String("NP") && mFacturaNPPreparadas) ||
                        (lblTC->Caption().trimmed().isEmpty() && tc == QLatin1String("RM"));
                    if (repetidoProhibido && mCmnCptes->ArticuloRepetido(g, c.Valor, g.Row(), c.FilaEncontrada))
                        FallaCampo(c, QStringLiteral("No Puede Repetir el codigo de Articulo (") + codigo +
                                          QStringLiteral(") en el mismo comprobante Para permitir grabar articulos "
                                                         "repetidos en el mismo comprobante, debera habilitarlo desde "
                                                         "Configuracion - Zureri - Facturacion -> Facturar Solamente "
                                                         "NP Preparadas (desmarcar)"));
                },
                [&] {
                    if (c.EsFacturaDePedido && mCargadoDesdePendientes) {
                        ado::Recordset pedido;
                        // The order is identified by the three AP_ boxes of the header, so they
                        // must still hold the order the lines were loaded from.
                        if (!ValidaArticuloEnPedido(c.Valor, Campo(QStringLiteral("AP_SUCURSAL"))->Text(),
                                                    Campo(QStringLiteral("AP_NUMERO"))->Text(),
                                                    Campo(QStringLiteral("AP_LETRA"))->Text(), pedido))
                            FallaCampo(c, QStringLiteral("El codigo ") + codigo +
                                              QStringLiteral("No se encuentra en el remito original"));
                    }
                },
                // A suspended article passes only a whole-voucher check of a line without quantity.
                [&] {
                    if (!ModGlobal::ValorBooleano(TextoCampoArticulo(c.RsTabla, "suspendido"), vb::Variant(true))) return;
                    // Without this exception a voucher with an empty line for an article suspended
                    // later could not pass its whole-voucher check. While the operator is typing,
                    // a zero quantity does not help and the article is refused.
                    if (util.TextoACurrency(g.TextMatrix(g.Row(), A::Cantidad)) == vb::Currency() && mRevalidando)
                        return;
                    FallaCampo(c, QStringLiteral("El Código ") + codigo +
                                      QStringLiteral(" Informado se encuentra suspendido, para utilizarlo debe "
                                                     "habilitarlo desde Maestro de Articulos"));
                },
                [&] {
                    if (mModoComodato && !ModGlobal::ValorBooleano(TextoCampoArticulo(c.RsTabla, "EnComodato"), vb::Variant(true)))
                        FallaCampo(c, QStringLiteral("El Código  ") + codigo +
                                          QStringLiteral("  Informado no se encuenta en Comodato\r\nSolo se permiten "
                                                         "cargar Artículos en Comodato"));
                },
                [&] {
                    // For orders limited by mSoloNotasPedidoCD, the article's supplier is looked
                    // up in ma_cuentasadic and refused when it is flagged as local. An article
                    // without a supplier passes before the lookup.
                    if (tc != QLatin1String("NP") || !mSoloNotasPedidoCD) return;
                    const QString proveedor = TextoCampoArticulo(c.RsTabla, "CuentaProveedor");
                    if (proveedor.trimmed().isEmpty()) return;
                    const QString local = ModGlobal::gDB->DatosTabla(QStringLiteral("ma_cuentasadic"), proveedor,
                                                                      QStringLiteral("ProveedorLocal"),
                                                                      QStringLiteral("codigo"), ado::adBSTR, QString(),
                                                                      true, false);
                    if (ModGlobal::ValorBooleano(local, vb::Variant(true)))
                        FallaCampo(c, QStringLiteral("El Proveedor del articulo  ") + codigo +
                                          QStringLiteral("  es un Proveedor Local"));
                },
                [&] {
                    // The outcome comes back in mCampoConError and the text in c.Mensaje, so the
                    // flag has to be read right after the call.
                    CampoValida6(*c.RsTabla, c.Mensaje, c.Valor, c.FilaEncontrada);
                    if (mCampoConError) IrASalir();
                },
            });
            etapa = EtapaArticulo::Predeterminados;
            break;
        }

        // Tries the ways out in order: the code as a barcode, then leaving it alone in a
        // whole-voucher check, then the new-article window if the setting allows it. What is left
        // is refused.
        case EtapaArticulo::NoEncontrado: {
            if (!volvioPorCodigoBarra) {
                ado::Recordset porBarra;
                bool existe = false;
                PasosValidacion(c, {[&] {
                    existe = ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), c.Valor,
                                                           QStringLiteral("CODIGOBARRA"), &porBarra, ado::adBSTR,
                                                           QString(), true);
                    // The barcode is replaced by the article's own code and the normal search runs
                    // again. With "7790000000017" stored as the barcode of article "A100", the
                    // second pass searches "A100".
                    if (existe) c.Valor = util.TextoCampo(porBarra.Fields(QStringLiteral("IdArticulo")).Value);
                }});
                if (existe) {
                    // Set on a match only. A code that comes from the new-article window can
                    // therefore still be tried as a barcode if no match was made before.
                    volvioPorCodigoBarra = true;
                    etapa = EtapaArticulo::Busqueda;
                    break;
                }
            }
            // A whole-voucher check leaves an unknown code as it is.
            if (mRevalidando) {
                // The closing steps still run, so the line limit and the totals cover this line
                // too.
                etapa = EtapaArticulo::Cierre;
                break;
            }
            if (!ModGlobal::CfgEsSI(QStringLiteral("ArticulosPermitealtaAutomatica")))
                FallaCampo(c, QStringLiteral("Codigo Inexistente"));
            const QString noExiste = QStringLiteral("No existe el codigo de Articulo (") + c.Valor + QStringLiteral(") ");
            // A code the new-article window gave and the search still does not find: the window is not opened twice.
            if (volvioPorAlta) FallaCampo(c, noExiste);
            // The window is loaded first and then given the code and the header's price list, so
            // that the load does not undo them. Its answer is read after Mostrar and before
            // Form_Unload.
            FrmArtAlta alta(this);
            alta.DesdeConsulta = false;
            alta.Form_Load();
            alta.TxtFields[8]->SetText(c.Valor);
            alta.pIdLista = Campo(QStringLiteral("idlista"))->Text();
            alta.Mostrar();
            // Accepting is not enough: a blank new code would send the loop back to search for
            // nothing.
            const bool creado = alta.pAceptar && !alta.CodArtNuevo.isEmpty();
            const QString nuevo = alta.CodArtNuevo;
            alta.Form_Unload();
            if (creado) {
                c.Valor = nuevo;
                volvioPorAlta = true;
                etapa = EtapaArticulo::Busqueda;
                break;
            }
            if (TxtAux1->Visible()) TxtAux1_GotFocus();
            // There is no break after this because FallaCampo leaves the call. If it returned,
            // control would run on into the defaults stage without an article row.
            FallaCampo(c, noExiste);
        }

        // The first group of steps runs in a whole-voucher check too and renews deposit, tax rates
        // and perception code. The second group is for a code being entered, since it rewrites
        // description, units and prices that the operator may have changed.
        case EtapaArticulo::Predeterminados: {
            const int fila = g.Row();
            const auto celda = [&](int col) { return g.TextMatrix(fila, col); };
            const auto pon = [&](int col, const QString& texto) { g.SetTextMatrix(fila, col, texto); };
            // The header's deposit, or the user's when the header has none.
            const auto depositoCabecera = [&] {
                QString deposito = TextoEncabezado(QStringLiteral("IdDeposito"));
                if (deposito.trimmed().isEmpty()) {
                    QString motivo;
                    bool bloquea = false;
                    deposito = ModGlobal::ObtieneDepositoDefault(ModGlobal::gUsuarioLogeado, false, motivo, bloquea)
                                   .trimmed();
                }
                return deposito;
            };
            double TasaIVAArticulo = 0;
            PasosValidacion(c, {
                [&] {
                    // When the voucher asks for a deposit on its lines, the cell is left as it is
                    // here; a later step fills it if it is still blank.
                    if (!mPideDepositoEnCptes) pon(A::IdDeposito, depositoCabecera());
                },
                [&] {
                    TasaIVAArticulo = vb::CDbl(c.RsTabla->Fields(QStringLiteral("TasaIVA")).Value);
                    // An article without a rate, or a company of condition "5", takes the general
                    // rate. With mPIVA at 21, an article at 10.5 keeps 10.5 and one at 0 gets 21.
                    if (TasaIVAArticulo == 0 || mCondIvaEmpresa.trimmed() == QLatin1String("5")) TasaIVAArticulo = mPIVA;
                },
                [&] {
                    if (mAnalizandoPresentacion) return;
                    pon(A::AlicIva, vb::CStr(vb::Variant(TasaIVAArticulo)));
                    // Overwrites the rate written just above, so the two lines must stay in this
                    // order.
                    if (FNTC() == QLatin1String("FP") && !mRobaIvaProforma) pon(A::AlicIva, QStringLiteral("0"));
                },
                [&] {
                    // These two calls come after the default rate is in the cell, so what they
                    // decide for the row is not overwritten by it.
                    AsignaIvaProformaEspecial(fila, TextoCampoArticulo(c.RsTabla, "Descripabrev"));
                    ExentoPorLey(fila, TextoCampoArticulo(c.RsTabla, "procedencia"), c.CondIvaCliente);
                },
                // Customers of conditions 2 and 6 carry half the rate as the VAT surcharge.
                [&] {
                    const QString condicion = TextoEncabezado(QStringLiteral("CondicionIva")).trimmed();
                    if (condicion != QLatin1String("2") && condicion != QLatin1String("6")) {
                        pon(A::AlicIvaRec, QStringLiteral("0"));
                        return;
                    }
                    const vb::Currency tasa = util.TextoACurrency(TextoCampoArticulo(c.RsTabla, "TasaIVA"));
                    // Works from the article's own column and not from TasaIVAArticulo, so the
                    // company's condition plays no part. An article at 21 gives 10.5; one at 0
                    // gives half of mPIVA.
                    pon(A::AlicIvaRec, vb::CStr(vb::Variant((tasa == vb::Currency() ? mPIVA : tasa.ToDouble()) / 2)));
                },
                [&] {
                    pon(A::CodigoPercepcion, TextoCampoArticulo(c.RsTabla, "IdPercepcion"));
                    // The plain description is kept in the context for MaderaRevalidando. On
                    // normal entry the step below builds it again with the optional parts.
                    c.DescripcionLinea = TextoCampoArticulo(c.RsTabla, "Descripcion");
                },
            });
            if (mRevalidando) {
                etapa = EtapaArticulo::MaderaRevalidando;
                break;
            }
            PasosValidacion(c, {
                [&] {
                    if (mDescuentoRecAuto) establecerDescuento(c.Valor);
                },
                [&] {
                    AchicoCampoValida1(*c.RsTabla, c.UdBaseLeida);
                    MuestraMarca();
                },
                [&] {
                    c.DescripcionLinea = TextoCampoArticulo(c.RsTabla, "Descripcion").trimmed();
                    // Type and presentation come from the line's cells, not from the article row,
                    // so this step depends on what the earlier ones left there. "TABLA PINO" with
                    // type "CEPILLADA" and presentation "X 3 M" becomes "TABLA PINO (CEPILLADA) X
                    // 3 M".
                    if (mUsaTipoArtEnDescripcion)
                        c.DescripcionLinea += QStringLiteral(" (") + celda(A::DescTipoArticulo).trimmed() + QStringLiteral(")");
                    if (mUsaPresentacionEnDescripcion)
                        c.DescripcionLinea += QStringLiteral(" ") + celda(A::Presentacion).trimmed();
                },
                [&] { pon(A::Descripcion, c.DescripcionLinea.trimmed()); },
                [&] { AsignaRSArtic(*c.RsTabla, mCondIvaEmpresa); },
                [&] {
                    // Must come before the equivalence and the price steps, which read the
                    // quantity. One that the code carried or the operator typed is kept.
                    if (celda(A::Cantidad).trimmed().isEmpty()) pon(A::Cantidad, QStringLiteral("1"));
                },
                // The quantity in the equivalent unit, by the article's equivalence from its stock unit.
                [&] {
                    if (celda(A::PideEquivalencia) != QLatin1String("-1")) return;
                    QString sql = QStringLiteral("SELECT * FROM s_ta_equiv with(nolock) WHERE idarticulo = ") +
                                  ModGlobal::LiteralSQL(util.Rellena(c.Valor, 25)) +
                                  QStringLiteral(" AND idunidad = ") +
                                  ModGlobal::LiteralSQL(util.Rellena(TextoCampoArticulo(c.RsTabla, "UD_STOCK"), 4)) +
                                  QStringLiteral(" AND idunidad_equiv = ") +
                                  ModGlobal::LiteralSQL(util.Rellena(celda(A::IdUnidad), 4));
                    ado::Recordset equiv;
                    ModGlobal::gDB->AbrirRecordset(sql, equiv, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
                    if (equiv.State() == ado::adStateOpen && !equiv.EOF_()) {
                        const QString coeficiente = util.TextoCampo(equiv.Fields(QStringLiteral("Coeficiente")).Value);
                        pon(A::IdUnidadEquiv, util.TextoCampo(equiv.Fields(QStringLiteral("IdUnidad")).Value));
                        // The coefficient multiplies the line's quantity: 12 times a quantity of 3
                        // gives 36, counted in the unit stored in the row's IdUnidad column.
                        pon(A::CantidadEquiv,
                            vb::CStr(vb::Variant(util.TextoADouble(coeficiente) * vb::Val(celda(A::Cantidad)))));
                        mCoeficienteUnidad = util.TextoACurrency(coeficiente);
                    } else {
                        // Without an equivalence the line counts one to one: same unit, same
                        // quantity.
                        pon(A::IdUnidadEquiv, celda(A::IdUnidad));
                        pon(A::CantidadEquiv, celda(A::Cantidad));
                    }
                    ModGlobal::gDB->CierraRecordset(equiv);
                },
                [&] {
                    // Covers vouchers that ask for a deposit on the line, where the first step
                    // wrote nothing. It has to run before the stock stage, which reads this cell.
                    if (celda(A::IdDeposito).trimmed().isEmpty()) pon(A::IdDeposito, depositoCabecera());
                },
                [&] {
                    // A list set on the line takes precedence over the one already in the context;
                    // a blank cell leaves c.IdLista alone.
                    if (!celda(A::IdLista).trimmed().isEmpty()) c.IdLista = util.Rellena(celda(A::IdLista), 4);
                },
                [&] { mTotales->gDevolucionProveedor = mDevolucionProveedores; },
                [&] {
                    // Thickness and width are read as numbers (the quantity offers' thresholds and classes).
                    const QString espesor = vb::CStr(vb::Variant(static_cast<float>(util.TextoADouble(celda(A::Espesor)))));
                    const QString ancho = vb::CStr(util.TextoACurrency(celda(A::Ancho)));
                    // Receives the context's price fields, which the next stage writes into the
                    // line. It comes last because list, quantity, measures, colour and size must
                    // be settled by then.
                    VerPrecioEsp(c.PrecioEspecial, c.IdLista, c.Valor, c.ListaConIVA, c.PrecioConIVA, c.ImporteSinIVA,
                                 c.PrecioCal, c.CantidadEspecial, c.ClasePR, espesor, ancho, celda(A::ColorDefault),
                                 celda(A::SexoDefault));
                },
            });
            // Tested after VerPrecioEsp, which is also given c.PrecioEspecial, so the choice rests
            // on the value that call leaves.
            etapa = c.PrecioEspecial != vb::Currency() ? EtapaArticulo::PrecioEspecial : EtapaArticulo::PreciosLista;
            break;
        }

        case EtapaArticulo::PrecioEspecial:
            PasosValidacion(c, {[&] {
                ValidaPrecioEsp(c.PrecioEspecial, c.PrecioConIVA, c.CantidadEspecial, c.CondIvaCliente, c.ImporteSinIVA,
                                c.PrecioCal);
            }});
            // Called outside PasosValidacion because RecomputeLine runs its own steps.
            // c.PrecioEspecial must still be set here: with final prices, that is what makes
            // RecomputeLine work out the price without VAT although the field is not the price
            // cell.
            RecomputeLine(c);
            etapa = EtapaArticulo::Existencias;
            break;

        case EtapaArticulo::PreciosLista: {
            const vb::Variant configurados(ModGlobal::kDecimalesConfigurados);
            PasosValidacion(c, {
                [&] {
                    // Rounds in the context by formatting and reading back, so that context and
                    // cells hold the same figure. With two decimals configured, 10.1267 becomes
                    // 10.13.
                    c.ImporteSinIVA =
                        util.TextoACurrency(ModGlobal::FmtMoneda(vb::CStr(c.ImporteSinIVA), configurados, false));
                    c.PrecioConIVA =
                        util.TextoACurrency(ModGlobal::FmtMoneda(vb::CStr(c.PrecioConIVA), configurados, false));
                },
                [&] {
                    const int fila = g.Row();
                    g.SetTextMatrix(fila, A::ImporteSinIva, vb::CStr(c.ImporteSinIVA));
                    g.SetTextMatrix(fila, A::PrecioOld, vb::CStr(c.ImporteSinIVA));
                    g.SetTextMatrix(fila, A::PrecioConIva, vb::CStr(c.PrecioConIVA));
                    // RecomputeLine reads this mark: with "-1" it does not derive the price with
                    // VAT from the one without, and the list's own price stays.
                    g.SetTextMatrix(fila, A::ListaConIva, c.ListaConIVA ? QStringLiteral("-1") : QStringLiteral("0"));
                },
            });
            etapa = EtapaArticulo::Existencias;
            break;
        }

        case EtapaArticulo::MaderaRevalidando:
            // The description with the piece's measures, inch marks included ("TABLA PINO 2"x4"").
            PasosValidacion(c, {[&] {
                const int fila = g.Row();
                // The measures are added when the timber setting, the type-in-description setting
                // and the article's request for measures are all on. The code "*" is left out and
                // keeps the description typed for it.
                if (!ModGlobal::gMaderera || g.TextMatrix(fila, A::IdArticulo).trimmed() == QLatin1String("*") ||
                    g.TextMatrix(fila, A::PideMedidas) != QLatin1String("1") || !mUsaTipoArtEnDescripcion)
                    return;
                const QString pulgada = QStringLiteral("\"");
                // Built from c.DescripcionLinea and not from the cell, so repeated checks do not
                // append the measures again and again.
                g.SetTextMatrix(fila, A::Descripcion,
                                c.DescripcionLinea.trimmed() + QStringLiteral(" ") +
                                    g.TextMatrix(fila, A::Espesor).trimmed() + pulgada + QStringLiteral("x") +
                                    g.TextMatrix(fila, A::Ancho).trimmed() + pulgada);
            }});
            etapa = EtapaArticulo::Cierre;   // stock and total are left alone while revalidating
            break;

        case EtapaArticulo::Existencias:
            // The steps build on one another: quantities by unit first, then the stock, the cell
            // that shows it, the status bar, and the line total last.
            if (!mRevalidando)
                PasosValidacion(c, {
                    [&] { Stock::RecalculaCantidadesUnidadesFila(g); },
                    [&] {
                        // The counter too reads the line's stock: the status bar and the stock
                        // checks of the line show it, and without it they showed 0.
                        if (mCargaAutomatica) return;
                        const int fila = g.Row();
                        // Stock is asked for the line's own deposit and base unit, which is why
                        // both cells must be filled before this stage.
                        c.StockArticulo = Stock::ControlStock(g.TextMatrix(fila, A::IdDeposito).trimmed(), c.Valor.trimmed(),
                                                              g.TextMatrix(fila, A::IdUnidadBase).trimmed());
                    },
                    [&] { g.SetTextMatrix(g.Row(), A::StockDisponible, vb::CStr(vb::Variant(c.StockArticulo))); },
                    [&] { mCmnCptes->MuestraDetalleArticulos(g, *StatB, 4); },
                    [&] {
                        QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, c.CondIvaCliente);
                        mTotales->TotalizaLineaArticulos(g, g.Row(), letra, c.Valor, false, false,
                                                         ChkInsumosExentos->Value() == 1, true);
                    },
                });
            etapa = EtapaArticulo::Cierre;
            break;

        case EtapaArticulo::CodigoVacio:
            // The line from its description on is emptied; the code cell keeps what it held.
            PasosValidacion(c, {[&] { ModGlobal::LimpiaFilaGrilla(g, g.Row(), 1); }});
            // The closing stage still has to run, so that the voucher total no longer counts the
            // emptied line.
            etapa = EtapaArticulo::Cierre;
            break;

        // Lines arrive here in different states: complete, blank, unknown or under a whole-voucher
        // check. That is why the steps test c.RsTabla, c.Valor and mRevalidando for themselves
        // instead of relying on an earlier stage.
        case EtapaArticulo::Cierre:
            PasosValidacion(c, {
                [&] {
                    if (chkDatosImg->Value() != 0) {
                        DatosImagen().cargarArticulo(c.Valor, *this, mRevalidando);
                    }
                },
                [&] {
                    if (mMostrarStockEnConsultas && !mRevalidando) AsignaMinimoMaximoDeposito(MSFlexGrid2, false);
                },
                [&] {
                    // A blank code comes here without having been searched, so the recordset is
                    // tested before it is dereferenced.
                    if (c.RsTabla && !c.Valor.trimmed().isEmpty() && ModGlobal::gMaderera && !mRevalidando)
                        CampoValida4(*c.RsTabla);
                },
                // The unit of the line: an order in the order-entry mode takes the purchase unit; another
                // unit than the base unit the search gave is priced by its equivalence.
                [&] {
                    if (mRevalidando) return;
                    const int fila = g.Row();
                    bool largoModificado = false;
                    QString sinCampo;
                    // The line is recalculated first and the amounts after it, since the amounts
                    // depend on the line. The two locals receive results that are not used here.
                    const auto recalcula = [&] {
                        RecalculaLineaArticulo(largoModificado, nullptr, sinCampo);
                        CalculaImportesLineaArticulo(false);
                    };
                    const QString unidad = g.TextMatrix(fila, A::IdUnidad);
                    if (FNTC() == QLatin1String("NP") && mSoloNotasPedidoCD) {
                        // Recalculated twice on purpose: once with the unit the line had, and
                        // again after the change. With "UN" on the line and purchase unit "CJ",
                        // IdUnidadAnt becomes "UN" and IdUnidad "CJ" before the second pass. A
                        // blank purchase unit keeps the current one.
                        recalcula();
                        g.SetTextMatrix(fila, A::IdUnidadAnt, g.TextMatrix(fila, A::IdUnidad));
                        g.SetTextMatrix(fila, A::IdUnidad, c.UdCompra.trimmed().isEmpty()
                                                               ? g.TextMatrix(fila, A::IdUnidad).trimmed()
                                                               : c.UdCompra.trimmed());
                        recalcula();
                    } else if (unidad.trimmed().compare(c.UdBaseLeida.trimmed(), Qt::CaseInsensitive) != 0) {
                        // Without a base unit there is nothing to convert from, so the article is
                        // refused before any recalculation.
                        if (Stock::UnidadArticulo(g.TextMatrix(fila, A::IdArticulo).trimmed()).trimmed().isEmpty())
                            FallaCampo(c, QStringLiteral("El Articulo Informado no Tiene Informada una Unidad Base"));
                        recalcula();
                        // Updated after the recalculation, which still finds the earlier unit in
                        // this cell; from here on the current unit is the one to compare with.
                        g.SetTextMatrix(fila, A::IdUnidadAnt, g.TextMatrix(fila, A::IdUnidad));
                    }
                },
                [&] {
                    if (!mRevalidando) AchicoCampoValida();
                },
                [&] {
                    if (ModGlobal::gMaderera && !mRevalidando) BuscaFilaArticulo(c.Valor, g.Row());
                },
                // The voucher's line limit, also during a whole-voucher check: the row is emptied.
                [&] {
                    int16_t lineas = 0, usadas = 0;
                    // The limit is checked for the voucher type and letter over the three grids
                    // together, so lines in the other two grids can use up the room for this one.
                    if (!mCmnCptes->ValidaCantidadLineasCpte(FNTC(), Campo(QStringLiteral("LETRA"))->Text().trimmed(),
                                                             MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, lineas, usadas, 0,
                                                             false)) {
                        c.Mensaje = QStringLiteral("La Cantidad de Lineas del Comprobante Supera a las autorizadas "
                                                   "desde la Asignación de Comprobantes");
                        // Clears from column 0, the code included, unlike the blank-code stage,
                        // which starts at 1. It must happen before IrASalir, because no later step
                        // runs, and c.LineaRetirada records that the line was taken out.
                        ModGlobal::LimpiaFilaGrilla(g, g.Row(), 0);
                        c.LineaRetirada = true;
                        mCampoConError = true;
                        IrASalir();
                    }
                },
                [&] { CalculaImportesLineaArticulo(false); },
                [&] {
                    // Comes after the amounts have been recalculated, so the action is recorded
                    // with the voucher total that includes this line.
                    QString texto = vb::CStr(mTotales->mTotal);
                    ModGlobal::RegistraAccionComprobante(mTC, mSucNroLetra, texto, false, false);
                },
            });
            etapa = EtapaArticulo::Fin;
            break;

        // The loop condition stops before this case is entered; it is listed so that the switch
        // covers the whole enum.
        case EtapaArticulo::Fin:
            break;
        }
    }
}

