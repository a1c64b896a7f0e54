// The load toolbar: which pending documents each button offers, the condition of its list, the
// pick in the voucher query window, the continuation of an order invoiced sheet after sheet and
// the lookup of the picked document's header, which chooses the stretch that follows. The save
// button is offered again on every way out. The loads other issues build are stand-ins here.
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmFiltroOCPend.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Str.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QScopeGuard>
#include <QTabWidget>
#include <memory>

namespace voucher {

// Runs one stretch of a load and tells whether the next may go on. A load already ended runs
// nothing, so stretches can be chained without testing Termina between them. Termina set by a step
// and an abort chosen after an error come out the same way, as false.
bool PasosCarga(CargaPendiente& c, const std::vector<vb::TrappedStep>& pasos) {
    if (c.Termina) return false;
    const vb::TrapResult r = vb::RunTrapped(pasos, [&c] { return c.Termina; },
                                            [](const vb::VbError& e, const vb::TrappedStep&) {
                                                // The notice is closed before the error is handled,
                                                // so that it does not stay on screen with the error
                                                // dialog.
                                                ModGlobal::gCartel().CartelCerrar();
                                                return ModGlobal::gDB->TratamientoErrores(
                                                    e, std::nullopt, QStringLiteral("TbarCargaCpte"));
                                            });
    // An abort is recorded in the shared state, so callers that ignore the result can still see it
    // in Termina.
    if (r == vb::TrapResult::Aborted) c.Termina = true;
    return !c.Termina;
}

QString TextoDe(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
}

bool VerdaderoDe(ado::Recordset& rs, const char* campo) {
    const vb::Variant v = rs.Fields(QLatin1String(campo)).Value;
    // Null and Empty are ruled out before the conversion, because CBool raises an error on Null;
    // both count as false.
    return !vb::IsNull(v) && !vb::IsEmpty(v) && vb::CBool(v);
}

void AgregaCondicion(QString& Filtro, const QString& Condicion) {
    // Adds the joining word only when the filter already has text, so conditions can be added in
    // any order and the first one is not preceded by AND. A condition containing OR must bring its
    // own parentheses.
    Filtro += (Filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ")) + Condicion;
}

void AgregaCondicionMinuscula(QString& Filtro, const QString& Condicion) {
    // Differs from AgregaCondicion in the lower-case word and in the blank it puts before a first
    // condition.
    Filtro += (Filtro.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(" and ")) + Condicion;
}

}  // namespace voucher

namespace {

using ModGlobal::LiteralSQL;
using voucher::AgregaCondicion;
using voucher::AgregaCondicionMinuscula;
using voucher::CargaPendiente;
using voucher::EsTipo;
using voucher::MismoTipo;
using S = vb::TrappedStep;

// Selects the wording of the question, and in the toolbar handler also tells the delivery notes
// apart, whose prices are checked after loading.
enum class Consolidado { Presupuestos, OrdenesTrabajo, Remitos };

// The question that switches to the choice of several documents at once; true on Yes.
bool PreguntaConsolidado(Consolidado fuente) {
    QStringList l;
    switch (fuente) {
    case Consolidado::Presupuestos:
        l = {"¿Desea realizar una consulta de presupuestos consolidados?", "¿Confirma?",
             "SI = Consulta de Presupuestos Consolidados", "NO = Consulta de Presupuestos Individual"};
        break;
    case Consolidado::OrdenesTrabajo:
        l = {"¿Desea realizar una consulta de Ordenes de trabajo consolidados?",
             "Esta opción le permitirá aplicar varias Ordenes de trabajo sobre un mismo comprobante (ej. RM/FC) "
             "realizando un consolidado de los artículos contenidos en cada Orden de trabajo",
             "¿Confirma?", "SI = Consulta de Ordenes de trabajo Consolidados",
             "NO = Consulta de Ordenes de trabajo Individual"};
        break;
    case Consolidado::Remitos:
        l = {"¿Desea realizar una consulta de remitos consolidados?",
             "Esta opción le permitirá aplicar varios remitos sobre un mismo comprobante (ej. FC) realizando un "
             "consolidado de los artículos contenidos en cada remito",
             "¿Confirma?", "SI = Consulta de Remitos Consolidados", "NO = Consulta de Remitos Individual"};
        break;
    }
    // The second button is the default, so pressing Enter answers No and leads to the choice of a
    // single document.
    return ui::MsgBox(l.join(QStringLiteral("\r\n")), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                      QStringLiteral("Atención")) == ui::vbYes;
}

// The list kind of the query window as the type of the picked document.
QString TipoElegido(const QString& clase) {
    // Both delivery note lists become plain "RM", so after this the type no longer tells a
    // transport delivery from an ordinary one; the handler goes by mRemitoTR for that.
    static const char* const kClases[][2] = {{"PR/PENDIENTES", "PR"}, {"OT/PENDIENTES", "OT"},
                                             {"NP/PENDIENTES", "NP"}, {"RM/PENDIENTES", "RM"},
                                             {"FP/PENDIENTES", "FP"}, {"RM/TRANSPORTE", "RM"}};
    for (const auto& k : kClases)
        if (clase.compare(QLatin1String(k[0]), Qt::CaseInsensitive) == 0) return QString::fromLatin1(k[1]);
    // A text outside the table comes back as it was: "NP" and "NCPE" are already types.
    return clase;
}

}  // namespace

// Works in stretches that share c: the button's source sets the list and its filter, the pick
// names one document, and the header lookup decides what is loaded. Any stretch can end the action
// through c.Termina, which each PasosCarga call turns into an early return.
void FrmMvVentas::TbrCargaCpte_ButtonClick(int Index) {
    CargaPendiente c;
    c.Boton = Index;
    // The save button is not offered while the load runs, and offered again however it ends.
    voucher::BotonesGrabacion(*UtilVq1, false);
    // Created right after the button is withdrawn, so every return below, including the one for an
    // unknown button, offers it again.
    const auto ofreceGrabar = qScopeGuard([this] { voucher::BotonesGrabacion(*UtilVq1, true); });
    mEnReparto = false;
    c.CuentaCliente = Campo(QStringLiteral("CUENTA"))->Text().trimmed();
    mCuentaAnterior.clear();

    const auto condicionCuenta = [&] {
        // A blank account or the customers' title account names no particular customer, so the
        // list is left unfiltered by account.
        if (!c.CuentaCliente.isEmpty() && !MismoTipo(c.CuentaCliente, ModGlobal::gTituloClientes))
            AgregaCondicion(c.FiltroConsulta, QStringLiteral(" CUENTA = ") + LiteralSQL(c.CuentaCliente));
    };
    // A consolidated choice ends the action; the delivery notes' one checks the prices after it.
    const auto consolida = [&](Consolidado fuente, const char* tc, bool siempre, bool opcional) {
        // With siempre the consolidated choice opens without asking; with only opcional the
        // operator is asked first. With neither, or on a No, this returns and the common pick for
        // a single document follows.
        if (!siempre && !(opcional && PreguntaConsolidado(fuente))) return;
        SeleccionaPendientesCliente(c.FiltroConsulta, QString::fromLatin1(tc));
        // Has to follow the selection, since it is the loaded lines whose prices are compared.
        if (fuente == Consolidado::Remitos) ControlaDiferenciaPrecios(QStringLiteral("RM"));
        // The loaded lines came in without the editor: the cashier sees the voucher's total at once.
        MuestraTotalCpte();
        // The lines are already loaded at this point; without this the single-document window
        // would open on top of them.
        c.Termina = true;
    };

    // The source of the button: the list kind and its condition.
    std::vector<S> fuente;
    bool continuaPedido = false;   // the pick skipped: the pending order continues
    switch (Index) {
    case 1:
        // Quotes are never consolidated without asking: siempre is fixed at false, so only the
        // optional setting can lead there.
        fuente = {{"Presupuestos", [&] {
                       c.TCElegido = QStringLiteral("PR/PENDIENTES");
                       condicionCuenta();
                   }},
                  {"Consolidado", [&] { consolida(Consolidado::Presupuestos, "PR", false, mFacPRConsOpcional); }}};
        break;
    case 2:
        fuente = {{"Condicion",
                   [&] {
                       // The first setting that applies decides the whole condition: required
                       // approval wins over partial task invoicing, and that over the type of the
                       // voucher being issued. These are assignments, not additions, so the
                       // account condition must come in a later step or it would be lost.
                       if (ModGlobal::Cfg(QStringLiteral("RequiereAprobacionLiquidacion")).trimmed().compare(
                               QLatin1String("SI"), Qt::CaseInsensitive) == 0)
                           c.FiltroConsulta = QStringLiteral(" (FINALIZADA = 1) AND (IDCOMPLEMENTO = 0) AND (APROBADO = 1)");
                       else if (ModGlobal::CfgEsSI(QStringLiteral("OTFacturaTareasParciales")))
                           c.FiltroConsulta = QStringLiteral("  (IDCOMPLEMENTO = 0)");
                       else if (MismoTipo(FNTC(), QStringLiteral("PR")))
                           c.FiltroConsulta = QStringLiteral(" (FINALIZADA = 0) AND (IDCOMPLEMENTO = 0)");
                       else
                           c.FiltroConsulta = QStringLiteral(" (FINALIZADA = 1) AND (IDCOMPLEMENTO = 0)");
                   }},
                  {"Cuenta", condicionCuenta},
                  {"Importe0",
                   [&] {
                       if (ModGlobal::Cfg(QStringLiteral("OcultarOTImporte0EnConsulta")).trimmed().compare(
                               QLatin1String("SI"), Qt::CaseInsensitive) == 0)
                           AgregaCondicion(c.FiltroConsulta, QStringLiteral(" Importe > 0"));
                       // Set before the consolidated step, so that a No there goes on to the pick
                       // with the list already named.
                       c.TCElegido = QStringLiteral("OT/PENDIENTES");
                   }},
                  {"Consolidado", [&] {
                       consolida(Consolidado::OrdenesTrabajo, "OT", mFacRMConsDefault, mFacRMConsOpcional);
                   }}};
        break;
    case 3:
        fuente = {{"Pedido",
                   [&] {
                       // The refusal comes before any filter is built, and Termina skips the
                       // remaining steps of this source.
                       if (!MismoTipo(FNTC(), QStringLiteral("NP"))) return;
                       ui::MsgBox(QStringLiteral("NO PUEDE GENERAR UN PEDIDO BASADO EN UN REMITO!!!"), ui::vbOKOnly);
                       c.Termina = true;
                   }},
                  {"Remitos",
                   [&] {
                       // The account is read again and the filter emptied, so the conditions of
                       // the steps below start from a clean text.
                       c.CuentaCliente = Campo(QStringLiteral("CUENTA"))->Text().trimmed();
                       c.FiltroConsulta.clear();
                       c.TCElegido = QStringLiteral("RM/PENDIENTES");
                       condicionCuenta();
                   }},
                  {"CentroDistribucion",
                   [&] {
                       // Only for these voucher types, and only when a distribution centre account
                       // is set, are that account's delivery notes left out of the list.
                       if (EsTipo(FNTC(), {"FC", "FP", "TK", "TKFC", "NC", "ND"}) && !mCuentaCtroDist.isEmpty())
                           AgregaCondicion(c.FiltroConsulta, QStringLiteral(" CUENTA <> ") + LiteralSQL(mCuentaCtroDist));
                   }},
                  {"Comodato",
                   [&] {
                       // Null has to be tested on its own because a comparison with 0 does not
                       // match it in SQL. The parentheses keep the OR together once the condition
                       // is joined to the others.
                       AgregaCondicionMinuscula(c.FiltroConsulta,
                                                mDevolucionComodato
                                                    ? QStringLiteral("  (ENCOMODATO = 1 ) and FINALIZADA = 0 ")
                                                    : QStringLiteral("  (ENCOMODATO = 0 OR ENCOMODATO IS NULL)"));
                   }},
                  {"Contado",
                   [&] {
                       if (mRemitosContado) AgregaCondicionMinuscula(c.FiltroConsulta, QStringLiteral("  (fecha=fechaestfin)"));
                   }},
                  {"Consolidado", [&] {
                       consolida(Consolidado::Remitos, "RM", mFacRMConsDefault, mFacRMConsOpcional);
                   }}};
        break;
    case 4:
        fuente = {{"Continuacion",
                   [&] {
                       c.TCElegido = QStringLiteral("NP");
                       // An order left pending by an earlier sheet makes the rest of this source,
                       // and the pick itself, do nothing. Its key is put in place later, in the
                       // last step of the pick stretch.
                       continuaPedido = !mCmnCptes->NPP_IDCpte.isEmpty();
                   }},
                  {"Preparados",
                   [&] {
                       if (!continuaPedido && mSoloPedidosPreparados) c.TCElegido = QStringLiteral("NP/PENDIENTES");
                   }},
                  {"Cuenta",
                   [&] {
                       // Guards more than the account: the business unit condition below is also
                       // added only when a particular customer has been chosen.
                       if (continuaPedido || c.CuentaCliente.isEmpty() ||
                           MismoTipo(c.CuentaCliente, ModGlobal::gTituloClientes))
                           return;
                       condicionCuenta();
                       if (mSoloNotasPedidoCD && !gUnegocioDestino.trimmed().isEmpty())
                           AgregaCondicion(c.FiltroConsulta, QStringLiteral(" UNEGOCIO = ") + LiteralSQL(gUnegocioDestino) +
                                                                 QStringLiteral(" AND FECHAFINALIZACION IS NULL "));
                   }},
                  {"Transferencia",
                   [&] {
                       // Here the destination unit is matched with the current one, and only
                       // orders with no finishing date are listed.
                       if (!continuaPedido && mRemitoTransferencia)
                           AgregaCondicion(c.FiltroConsulta, QStringLiteral(" UNEGOCIO_DESTINO = ") +
                                                                 LiteralSQL(ModGlobal::gUNegocio) +
                                                                 QStringLiteral(" AND FECHAFINALIZACION IS NULL "));
                   }},
                  {"Filtro", [&] {
                       if (continuaPedido) return;
                       // These two modes take further conditions from a filter window; the others
                       // get the fixed condition for orders that are not finished, annulled or
                       // blocked.
                       if (mSoloNotasPedidoCD || mRemitoTransferencia) {
                           auto filtro = std::make_unique<FrmFiltroOCPend>();
                           filtro->DesdeVentas = true;
                           filtro->Form_Load();
                           // The plain pointer is only for the modal call. The unique_ptr keeps
                           // the window alive after it closes, so that Whr can still be read; its
                           // text is joined as it stands, with no AND put before it.
                           FrmFiltroOCPend* d = filtro.get();
                           ui::Op().ShowModal(QStringLiteral("FrmFiltroOCPend"), d, [d] { return d->exec(); });
                           c.FiltroConsulta += filtro->Whr;
                       } else {
                           AgregaCondicion(c.FiltroConsulta, QStringLiteral(" CUENTA <> ") + LiteralSQL(mCuentaCtroDist) +
                                                                 QStringLiteral(" AND (FINALIZADA = 0 AND ANULADA = 0 AND BLOQUEADA = 0) "));
                       }
                   }}};
        break;
    case 5:
        fuente = {{"Bonos", [&] {
                       // One button serves two loads: bonds for ordinary sales, and
                       // supplier-difference entries when the voucher is a debit to suppliers or
                       // is issued por cuenta y orden.
                       const bool debitos = mDebitosProveedores || EsPorCuentaYOrden();
                       if (!debitos) {
                           CargaBonos(c);
                           c.Termina = true;
                       } else if (ModGlobal::gNDAuto) {
                           // The start-up batch names the entry: no pick, straight to its load.
                           c.TCElegido = mTCOrigenND;
                           // Type and key come from the form's members, so neither the pick window
                           // nor the header lookup is needed; the completion is called directly
                           // and the action ends.
                           c.IdCpteElegido = mIdCpteOrigenND;
                           CompletaCarga(c);
                           c.Termina = true;
                       } else {
                           c.TCElegido = QStringLiteral("NCPE");
                           c.FiltroConsulta = QStringLiteral(" (CONCILIADO = 0 OR CONCILIADO IS NULL)");
                           // An account no longer than the suppliers' title is taken as no
                           // particular supplier. The list is then limited to rows with SECUENCIA
                           // 1; with a longer account it is limited to that account instead.
                           const QString cuenta = Campo(QStringLiteral("CUENTA"))->Text();
                           if (cuenta.size() > ModGlobal::gTituloProveedores.size())
                               c.FiltroConsulta += QStringLiteral(" AND CUENTA = ") + LiteralSQL(cuenta.trimmed());
                           else
                               c.FiltroConsulta += QStringLiteral(" AND SECUENCIA = 1");
                       }
                   }}};
        break;
    case 6:
        fuente = {{"Mutuales", [&] {
                       CargaMutualesAFacturar();
                       c.Termina = true;
                   }}};
        break;
    case 7:
    case 8:
        fuente = {{"Fuente", [&] {
                       // Both buttons build the same kind of filter, but a transport delivery is
                       // matched by the supplier's account. Unlike condicionCuenta, the title
                       // account is not excluded here.
                       const bool transporte = Index == 8;
                       c.TCElegido = transporte ? QStringLiteral("RM/TRANSPORTE") : QStringLiteral("FP/PENDIENTES");
                       c.FiltroConsulta.clear();
                       if (!c.CuentaCliente.isEmpty())
                           AgregaCondicion(c.FiltroConsulta, (transporte ? QStringLiteral(" CUENTAPROVEEDOR = ")
                                                                         : QStringLiteral(" CUENTA = ")) +
                                                                 LiteralSQL(c.CuentaCliente));
                   }}};
        break;
    default: return;
    }
    // A source that has already loaded its lines, was refused or was aborted stops here, before
    // the pick.
    if (!voucher::PasosCarga(c, fuente)) return;

    // The common pick, then the continuation of an order and the header lookup.
    QString proveedor;
    const std::vector<S> eleccion = {
        {"RemitoTR",
         [&] {
             // A transport delivery note accepts only the transport list. The test comes before
             // the pick and before TipoElegido reduces the list name to "RM", after which the two
             // could not be told apart.
             if (continuaPedido || !mRemitoTR || c.TCElegido.compare(QLatin1String("RM/TRANSPORTE"), Qt::CaseInsensitive) == 0)
                 return;
             ui::MsgBox(QStringLiteral("No puede seleccionar este comprobante para los remitos de transporte"),
                        ui::vbInformation, QStringLiteral("Aviso"));
             c.Termina = true;
         }},
        {"Consulta",
         [&] {
             if (continuaPedido) return;
             // The window hands its answer back through the arguments; a blank key means nothing
             // was picked and ends the action.
             mCmnCptes->ConsultaComprobante(c.TCElegido, c.IdCpteElegido, c.FiltroConsulta, c.IdComplementoElegido,
                                            proveedor);
             if (c.IdCpteElegido.trimmed().isEmpty()) c.Termina = true;
         }},
        {"Tipo",
         [&] {
             if (continuaPedido) return;
             // Must come before the certificate step and the lookup, since both compare the type
             // and not the name of the list.
             c.TCElegido = TipoElegido(c.TCElegido);
             // Val turns a blank or non-numeric text into 0, so the lookup condition, which joins
             // this value unquoted, has a number to compare with.
             c.IdComplementoElegido = vb::Str(vb::Variant(vb::Val(c.IdComplementoElegido)));
             // Both marks are cleared on each new pick, so that one left by an earlier load is not
             // carried into this voucher.
             mIdComplementoOrigen.clear();
             mCertificadoAvance.clear();
         }},
        {"CertificadoAvance",
         [&] {
             if (continuaPedido || !MismoTipo(c.TCElegido, QStringLiteral("RM")) || !mUsaCertificadoAvance) return;
             Lib_ClsCons3& consulta = gConsulta();
             // Names the column whose value the search window returns, so it has to be set before
             // the search is opened.
             consulta.CampoDevuelto = QStringLiteral("IDCOMPLEMENTO");
             vb::CollectionPtr devueltos;
             QString busqueda, condicion;
             // The grouping shows one row per complement instead of one per stock movement, and
             // only movements with CONTROLADOPOR blank or null are offered.
             consulta.ConsultaSearch(
                 QStringLiteral("SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA FROM V_MV_STOCK WHERE CUENTAPROVEEDOR = ") +
                     LiteralSQL(c.CuentaCliente) +
                     QStringLiteral(" AND (CONTROLADOPOR = '' OR CONTROLADOPOR IS NULL ) and tc = ") +
                     LiteralSQL(c.TCElegido) + QStringLiteral(" and idcomprobante = ") + LiteralSQL(c.IdCpteElegido) +
                     QStringLiteral(" group by TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA "),
                 devueltos, QString(), busqueda, condicion, QString(), false);
             // A choice builds the certificate key from the type, the voucher key and the
             // complement brought to width 4. Without one the mark stays clear, the operator is
             // told, and the load goes on for the whole voucher.
             const QString elegido = UtilTexto().TextoCampo(consulta.ValorDevuelto).trimmed();
             if (!elegido.isEmpty())
                 mCertificadoAvance = c.TCElegido + c.IdCpteElegido + UtilTexto().Rellena(elegido, 4);
             else
                 ui::MsgBox(QStringLiteral("NO HAY CERTIFICADOS DE AVANCE REGISTRADOS, SE EMITE EL COMPROBANTE POR EL TOTAL"),
                            ui::vbOKOnly | ui::vbQuestion, QStringLiteral("ATENCION"));
         }},
        {"ContinuacionPedido",
         [&] {
             // Puts the pending order's key where the pick would have left it, with complement 0,
             // so the lookup below works the same for a continued order and for a picked one.
             if (mCmnCptes->NPP_Cliente.isEmpty()) return;
             c.IdCpteElegido = mCmnCptes->NPP_IDCpte;
             c.IdComplementoElegido = QStringLiteral("0");
             c.TCElegido = QStringLiteral("NP");
         }},
    };
    if (!voucher::PasosCarga(c, eleccion)) return;

    // Built only after the pick stretch, when type, key and complement have their final values.
    // The complement goes in as a bare number, and the type is brought to width 4, so "RM" is
    // compared as a four-character code.
    const QString condicion = QStringLiteral(" WHERE IDCOMPROBANTE = ") + LiteralSQL(c.IdCpteElegido.trimmed()) +
                              QStringLiteral(" AND IDCOMPLEMENTO = ") + c.IdComplementoElegido + QStringLiteral(" AND TC = ") +
                              LiteralSQL(UtilTexto().Rellena(c.TCElegido, 4));
    bool hallado = false;
    const std::vector<S> encabezado = {
        {"Encabezado", [&] {
             // A transport delivery is looked up in the stock movements instead of the vouchers,
             // and its load runs the completion itself; Termina keeps the code below from running
             // it again.
             if (mRemitoTR) {
                 CargaEntregaTransporte(c, condicion);
                 c.Termina = true;
                 return;
             }
             QString tabla = QStringLiteral("V_MV_CPTE"), valor, campo;
             // On a match the record stays open in c.RsCpteElegido for the steps that check and
             // load it.
             hallado = ModGlobal::BuscaRegistro(tabla, valor, campo, &c.RsCpteElegido, ado::adBSTR, condicion, true);
         }}};
    if (!voucher::PasosCarga(c, encabezado)) return;

    // Without a header the check, the load and the line adjustment are skipped, but the completion
    // below still runs.
    if (hallado) {
        // The check comes before anything is loaded, so a refused document returns without its
        // lines having been brought in.
        if (!ChequeaCpteElegido(c)) return;
        CargaCpteElegido(c);
        // The load reports a stop only through Termina, so it is tested after each call before the
        // lines are adjusted or the voucher completed.
        if (c.Termina) return;
        AjustaLineasCargadas(c);
        if (c.Termina) return;
    }
    CompletaCarga(c);
}
