// The save of the voucher on screen: the last checks that need the operator, the classification,
// the statements of the whole voucher gathered into one list, and that list run as one batch in
// one transaction on the main connection. Any failure rolls everything back and leaves one
// AUX_ERR row; a number another station took first is reported through mRenumerar so that the
// save action renumbers and calls again. Nothing of the voucher reaches the database before the
// batch, and no path leaves the main connection with an open transaction.
#include "voucher/FrmMvVentas.h"
#include "data/ModGlobal_Errores.h"
#include "voucher/grabacion/FrmMvVentas_ActualizarDatos.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "accounting/ClsCCosto.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

using voucher::GrabacionCpte;

namespace voucher {

// Types travel both bare and padded to four characters, so the blanks are dropped before
// comparing: "FC", "fc" and "  FC" are the same type.
bool MismoTipo(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

bool EsTipo(const QString& tipo, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (MismoTipo(tipo, QString::fromLatin1(c))) return true;
    return false;
}

// Sets the three flags from the pair of applied type and own type; at most one ends up true, since
// each asks for a different applied type. All need a non-blank applied number. A TK can bill
// delivery notes but not orders or work orders: TK over RM sets the first flag, TK over NP sets
// none.
void VerTipoFc(const EntradaClasificacion& e, bool& FacturacionRemitos, bool& FacturacionPedidos, bool& FacturacionOTS) {
    const QString& T = e.TC;
    const QString& A = e.TipoAplicado;
    const bool aplicado = !e.AP_SucNroLetra.trimmed().isEmpty();
    FacturacionRemitos = EsTipo(A, {"RM", "RMS"}) && EsTipo(T, {"FC", "TKFC", "TK", "FP"}) && aplicado;
    FacturacionPedidos = EsTipo(A, {"NP"}) && EsTipo(T, {"FC", "TKFC", "FP"}) && aplicado;
    FacturacionOTS = EsTipo(A, {"OT", "OTS"}) && EsTipo(T, {"FC", "TKFC", "FP"}) && aplicado;
}

// Adjusts DescargaStock instead of computing it from nothing: when no case applies, the value the
// caller passed in remains. The tests run from general to particular and a later one overrides the
// earlier, so their order is part of the rule.
void VerSiDescargaStock(const EntradaClasificacion& e, bool& DescargaStock, bool FacturacionRemitos,
                        bool FacturacionPedidos, bool FacturacionOTS) {
    if (FacturacionRemitos) {
        // For invoiced delivery notes, stock moves unless one of three things holds: the voucher
        // is ticked for delivery with DescargaStockxReparto on, the notes already moved it
        // (DescargaStockRemitos), or RepartoPorRemito answers true. With the first two settings
        // off and that answer false, the invoice moves stock.
        DescargaStock = !e.DescargaStockxReparto;
        if (!e.ChkReparto && !DescargaStock) DescargaStock = true;
        if (DescargaStock) DescargaStock = !e.DescargaStockRemitos;
        if (e.RepartoPorRemito && e.RepartoPorRemito()) DescargaStock = false;
    }
    if (FacturacionPedidos) DescargaStock = true;
    if (FacturacionOTS) DescargaStock = false;
    // A loan return moves stock even over a work order, which the line before had switched off.
    // The text test that follows comes last and wins over all the others.
    if (e.DevolucionComodato) DescargaStock = true;
    if (e.TextoCmbTC.contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive)) DescargaStock = false;
}

// Fills the flags that later steps of the save obey: stock, VAT book, sales entry and applied
// type. It starts from defaults of stock and VAT book on and entry off, and each branch changes
// what differs. False means the type is neither listed here nor found through DatosCpte.
bool ClasificaCpte(const EntradaClasificacion& e, GrabacionCpte& g) {
    VerTipoFc(e, g.FacturacionRemitos, g.FacturacionPedidos, g.FacturacionOTS);
    g.DescargaStock = true;
    g.AfectaLibroDeIVA = true;
    g.GeneraAsientoVentas = false;
    const QString aplicado = e.TipoAplicado.trimmed();
    // A blank applied type counts as FC here. The invoice, proforma and order branches below put
    // the bare text back, so for them a blank stays blank.
    g.AP_TC = aplicado.isEmpty() ? QStringLiteral("FC") : aplicado;
    const QString& T = e.TC;
    if (EsTipo(T, {"RM"})) {
        g.AfectaLibroDeIVA = false;
        bool d = !e.DescargaStockxReparto;
        if (e.RemitosReparto) d = false;
        if (e.RemitoTR) d = false;
        // Mirrors the invoice rule: with DescargaStockRemitos on, the delivery note moves the
        // stock and the invoice made from it does not; with it off, it is the other way round. The
        // returns and transfers on the next line move stock whatever the settings say.
        if (d) d = e.DescargaStockRemitos;
        if (e.DevolucionComodato || e.RemitoTransferencia || e.DevolucionProveedores) d = true;
        g.DescargaStock = d;
    } else if (EsTipo(T, {"FC", "TK", "TKFC"})) {
        g.GeneraAsientoVentas = true;
        VerSiDescargaStock(e, g.DescargaStock, g.FacturacionRemitos, g.FacturacionPedidos, g.FacturacionOTS);
        g.AP_TC = aplicado;
    } else if (EsTipo(T, {"NCFP"})) {
        g.AfectaLibroDeIVA = false;
        g.GeneraAsientoVentas = !e.ProformaSinRegistracion;
    } else if (EsTipo(T, {"NC", "ND"})) {
        g.GeneraAsientoVentas = true;
    } else if (EsTipo(T, {"FP"})) {
        g.AfectaLibroDeIVA = false;
        g.GeneraAsientoVentas = !e.ProformaSinRegistracion;
        VerSiDescargaStock(e, g.DescargaStock, g.FacturacionRemitos, g.FacturacionPedidos, g.FacturacionOTS);
        g.AP_TC = aplicado;
    } else if (EsTipo(T, {"NP", "PR", "REC"})) {
        g.AfectaLibroDeIVA = false;
        g.DescargaStock = false;
        g.AP_TC = aplicado;
    } else {
        // Other types take their flags from the voucher-type table. The callback is tested first
        // because an empty std::function throws when called.
        if (!e.DatosCpte || !e.DatosCpte(T, g.GeneraAsientoVentas, g.DescargaStock, g.AfectaLibroDeIVA, g.EsDebito))
            return false;
    }
    return true;
}

}  // namespace voucher

namespace {
const QString kCR = QStringLiteral("\r");
const QString kCRLF = QStringLiteral("\r\n");
const QString kAvisoOperador = QStringLiteral("Aviso al operador");
const QString kRutina = QStringLiteral("ACTUALIZAR DATOS");
// SQL Server's error for a repeated primary or unique key. In the save it means that the voucher's
// number is already taken, which leads to renumbering instead of a plain failure.
constexpr int32_t kClaveDuplicada = 2627;

// The first entry of the main connection's error list, if any.
bool PrimerError(int32_t& nativo, QString& descripcion) {
    ado::Errors& errores = ModGlobal::gDB->gCnn.ErrorsList();
    // With an empty list both outputs keep what they had, so callers set them beforehand.
    if (errores.Count() == 0) return false;
    nativo = static_cast<int32_t>(errores.Item(0).NativeError);
    descripcion = errores.Item(0).Description;
    return true;
}

// Runs a text on the main connection; the outcome is read from the error list (and from the
// connection's state: a lost connection leaves it closed).
void Envia(const QString& texto) {
    QString sql = texto;
    ModGlobal::gDB->EjecutaConsultaSQL(sql);
}
// Drops the exception on purpose: the caller then looks at the error list and the connection
// state, which tell the outcome. Anything other than a VbError still gets through.
void EnviaIgnorando(const QString& texto) {
    try {
        Envia(texto);
    } catch (const vb::VbError&) {
    }
}

bool ConexionAbierta() { return ModGlobal::gDB->gCnn.State() == ado::adStateOpen; }

// The transactions still open on the main connection, as the server counts them (0 when the
// connection is gone: the server undid what it held).
int TransaccionesAbiertas() {
    if (!ConexionAbierta()) return 0;
    try {
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(QStringLiteral("SELECT @@TRANCOUNT"));
        return rs->EOF_() ? 0 : rs->Fields(0).Value.toInt();
    } catch (const vb::VbError&) {
        return 0;
    }
}

// Rolls back while the server still holds a transaction, so that nothing of a refused save can
// be committed later by another statement.
void DeshaceTodo() {
    // One ROLLBACK undoes all nested levels on SQL Server, so a single turn is normally enough.
    // The limit of 8 keeps the loop from running forever when the rollback itself fails. The list
    // is cleared afterwards, so callers must read the errors before coming here.
    for (int i = 0; i < 8 && TransaccionesAbiertas() > 0; ++i) EnviaIgnorando(QStringLiteral("ROLLBACK TRANSACTION"));
    if (ConexionAbierta()) ModGlobal::gDB->gCnn.ErrorsList().Clear();
}

// Writes the row from the failure fields of g, which must be filled before the call. For a failed
// batch it runs after the rollback, and the list is cleared so that the logging leaves nothing for
// the next check to find.
void RegistraError(const GrabacionCpte& g) {
    if (!ConexionAbierta()) return;   // the error row cannot reach a lost database
    QString proceso = ModGlobal::NombreEjecutable();
    ModGlobal::RegistraErrorBD(g.SqlFallido, proceso, g.ErrorNativo, g.DescripcionError);
    ModGlobal::gDB->gCnn.ErrorsList().Clear();
}
}  // namespace

// ---- classification read from the window ----

void FrmMvVentas::VerTipoFc(bool& FacturacionRemitos, bool& FacturacionPedidos, bool& FacturacionOTS,
                            const QString& AP_SucNroLetra) {
    voucher::EntradaClasificacion e = EntradaClasificacion();
    // The caller's number replaces the one on screen; the rest of the classification input still
    // comes from the window.
    e.AP_SucNroLetra = AP_SucNroLetra;
    voucher::VerTipoFc(e, FacturacionRemitos, FacturacionPedidos, FacturacionOTS);
}

void FrmMvVentas::VerSiDescargaStock(bool& DescargaStock, bool FacturacionRemitos, bool FacturacionPedidos,
                                     bool FacturacionOTS) {
    voucher::VerSiDescargaStock(EntradaClasificacion(), DescargaStock, FacturacionRemitos, FacturacionPedidos,
                                FacturacionOTS);
}

// Looks the type up in v_ta_cpte by its code padded to four characters. When no row is found the
// four outputs are left untouched and the answer is false, which the save reports as a voucher
// that does not exist.
bool FrmMvVentas::DatosCpte(const QString& TC, bool& GeneraAsientoVentas, bool& DescargaStock, bool& AfectaLibroDeIVA,
                            bool& EsDebito) {
    ado::Recordset rs;
    QString sql = QStringLiteral("select * from v_ta_cpte where codigo = '") +
                  ModGlobal::Apostrofos(UtilTexto().Rellena(TC, 4)) + QStringLiteral("'");
    bool existe = false;
    try {
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        if (rs.State() == ado::adStateOpen && !rs.BOF() && !rs.EOF_()) {
            const UtilTexto util;
            const QString debeHaber = util.TextoCampo(rs.Fields(QStringLiteral("DebeHaber")).Value);
            // A non-empty DebeHaber turns on both the sales entry and the VAT book, and "D" also
            // marks a debit; a non-empty ES turns on stock. A row with "D" and an empty ES gives
            // entry, VAT book and debit, without stock.
            GeneraAsientoVentas = !debeHaber.isEmpty();
            DescargaStock = !util.TextoCampo(rs.Fields(QStringLiteral("ES")).Value).isEmpty();
            AfectaLibroDeIVA = GeneraAsientoVentas;
            EsDebito = debeHaber.compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0;
            existe = true;
        }
    } catch (...) {
        // The recordset is closed on the error path as well, and the exception goes on to the
        // save's trapped step.
        ModGlobal::gDB->CierraRecordset(rs);
        throw;
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return existe;
}

voucher::EntradaClasificacion FrmMvVentas::EntradaClasificacion() { return EntradaClasificacion(LeeCpteAGrabar()); }

// Joins the screen snapshot with the window's own flags and the configuration. The two callbacks
// capture this, so the result must not outlive the window; they are evaluated when the
// classification calls them, not here.
voucher::EntradaClasificacion FrmMvVentas::EntradaClasificacion(const voucher::CpteAGrabar& cpte) {
    voucher::EntradaClasificacion e;
    e.TC = FNTC();
    e.TipoAplicado = cpte.TipoAplicado;
    e.AP_SucNroLetra = cpte.AP_SucNroLetra();
    e.ChkReparto = cpte.Reparto;
    e.TextoCmbTC = cpte.TextoTipo;
    e.RemitosReparto = mRemitosReparto;
    e.RemitoTransferencia = mRemitoTransferencia;
    e.DevolucionProveedores = mDevolucionProveedores;
    e.DevolucionComodato = mDevolucionComodato;
    e.RemitoTR = mRemitoTR;
    e.DescargaStockxReparto = mDescargaStockxReparto;
    e.DescargaStockRemitos = ModGlobal::Cfg(QStringLiteral("DescargaStockRemitos")).trimmed().compare(
                                 QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
    e.ProformaSinRegistracion = mProformaSinRegistracion;
    e.RepartoPorRemito = [this] { return RepartoPorRemito(); };
    e.DatosCpte = [this](const QString& TC, bool& a, bool& b, bool& c, bool& d) { return DatosCpte(TC, a, b, c, d); };
    return e;
}

// ---- the save ----

void FrmMvVentas::PreparaFCElectronica(const QString& SucNroLetra, QString& SqleFC, QString& Mensaje) {
    // Asks for the authorisation code with the voucher's totals. When it is granted, SqleFC
    // receives the statements to run after the commit; when not, Mensaje receives the reason. The
    // caller takes an empty SqleFC as a refusal.
    einvoice::SolicitudCAE s;
    s.TC = FNTC().trimmed();
    s.IdComprobante = SucNroLetra;
    // The number is 4 digits of point of sale, 8 of number and 1 letter, so position 12 is the
    // letter: "000100000123A" gives "A".
    s.Letra = s.IdComprobante.mid(12, 1);
    s.Total = mTotales->mTotal;
    s.NetoGravado = mTotales->mNetoGravado;
    s.NetoNoGravado = mTotales->mNetoNoGravado;
    s.ImporteIVA = mTotales->mImporteIVA;
    s.CpteAsociado = ModFacturacionElectronica::gCpteAsociadoFE;
    s.TCAsociado = ModFacturacionElectronica::gTCAsociadoFE.trimmed().isEmpty() ? QStringLiteral("FC")
                                                                                 : ModFacturacionElectronica::gTCAsociadoFE;
    einvoice::RespuestaCAE r = einvoice::SolicitaCAE(s);
    SqleFC = r.otorgado ? r.sentencias : QString();
    Mensaje = r.otorgado ? QString() : r.motivo;
}

void FrmMvVentas::ActualizarDatos() {
    GrabacionCpte g;
    ActualizarDatos(g);
}

// Gathers the whole voucher in memory through the steps below and then sends it once. The steps
// share g, cpte and fin; a step that sets fin ends the save before anything is sent. Afterwards
// mCampoConError tells the caller of a refusal, mRenumerar that a new number is needed, and
// g.Confirmado that the voucher is stored.
void FrmMvVentas::ActualizarDatos(GrabacionCpte& g) {
    g.NuevoIntento();
    bool fin = false;   // the save ends (the outcome is in the flags)
    const UtilTexto util;
    const auto termina = [&] { fin = true; };
    const auto rechaza = [&](const QString& mensaje, int estilo, const QString& titulo) {
        ui::MsgBox(mensaje, estilo, titulo);
        mCampoConError = true;
        termina();
    };
    // Shows g.Mensaje, so each step must write its message before calling this.
    const auto refusalExit = [&] { rechaza(g.Mensaje, ui::vbCritical, QStringLiteral("Atención!!!")); };
    const auto esSI = [](const QString& clave) {
        return ModGlobal::Cfg(clave).trimmed().compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
    };

    // The screen as the save reads it; the steps after which it may have changed read it again.
    voucher::CpteAGrabar cpte;
    // These outlive a single run of the entry step, which needs them to put the list and totals
    // back when it is retried.
    bool asientoIntentado = false;
    QStringList listaAntesAsiento;
    vb::Currency debeAntesAsiento, haberAntesAsiento;

    std::vector<vb::TrappedStep> pasos = {
        {"credito", [&] {
             // MarcaMutualesFacturadas can raise this flag but not lower it, so without the reset
             // a former voucher's mutual-aid entry would be made again with this one.
             mMutualesFacturadas = false;
             g.SqlCreditoExcedido.clear();
             if (!FiltroCreditoExcedido(g.SqlCreditoExcedido)) termina();
         }},
        {"clave", [&] {
             g.ArtExentoaNoGrav = esSI(QStringLiteral("ArtExentoaNoGrav"));
             cpte = LeeCpteAGrabar();
             g.SucNroLetra = cpte.SucNroLetra();
         }},
        {"previas", [&] {
             g.Mensaje.clear();
             if (!ValidacionesPrevias(g.Mensaje)) rechaza(g.Mensaje, ui::vbOKOnly, QString());
         }},
        {"fecha", [&] {
             // Read again: the checks before may have emptied the number.
             cpte = LeeCpteAGrabar();
             g.Fecha = cpte.Caja("FECHA");
             // A due date that is not a date is replaced on screen by the voucher's own date.
             if (cpte.HayVencimiento && !vb::IsDate(cpte.Vencimiento)) lblDescVencimiento->SetCaption(g.Fecha);
         }},
        {"moneda", [&] {
             if (ModGlobal::gUsaMultiplesMonedas && cpte.HayMoneda) {
                 // The list index counts from 0 and the currency codes from 1, so the first entry
                 // becomes "1", later padded to "   1". A rate of zero is taken as 1, which leaves
                 // the amounts unchanged. Without multiple currencies the code is "   1" and the
                 // rate 1.
                 mMonedaCpte = QString::number(cpte.IndiceMoneda + 1);
                 QString moneda = mMonedaCpte, fecha = cpte.Caja("fecha");
                 mCotizacionCpte = ModGlobal::ObtieneCotizacion(moneda, fecha);
                 if (mCotizacionCpte == vb::Currency()) mCotizacionCpte = vb::Currency::FromInt(1);
                 g.Cotiza = mCotizacionCpte;
                 g.CotizacionCpte = g.Cotiza;
                 g.MonedaCpte = util.Rellena(mMonedaCpte, 4);
             } else {
                 g.Cotiza = vb::Currency::FromInt(1);
                 g.MonedaCpte = util.Rellena(QStringLiteral("   1"), 4);
             }
         }},
        {"lista", [&] {
             // Starts the list over. The credit statement was obtained by the first step, before
             // the list existed, and goes in here ahead of the voucher's own statements.
             g.ListaDeSentencias = QStringList{QString()};
             mRenumerar = false;
             g.TransaccionAbierta = false;
             if (!g.SqlCreditoExcedido.isEmpty()) {
                 g.ListaDeSentencias.append(QString());
                 ModGlobal::AgregaSentencia(g.ListaDeSentencias, g.SqlCreditoExcedido);
             }
             g.TotalDebe = g.TotalHaber = vb::Currency();
             g.IdComplemento = QStringLiteral("0");
             // TCBase keeps the type as the window gives it, because later steps replace g.TC with
             // the numbering type; the batch puts it back from here before the electronic invoice
             // is requested.
             g.TCBase = FNTC();
             g.TC = util.Rellena(g.TCBase.trimmed(), 4);
         }},
        {"periodo", [&] {
             g.CondIVA = util.Rellena(cpte.Caja("CONDICIONIVA").trimmed(), 4);
             // The supplier return below takes its entry number within this period, so the period
             // has to be set first.
             ModGlobal::gPeriodo = ModGlobal::ObtienePeriodo(cpte.Caja("fecha"));
         }},
        {"motivo", [&] {
             g.IdMotivoVta = util.Rellena(cpte.Caja("IDMOTIVOVTA").trimmed(), 4);
             // Sales and purchase reasons live in different tables with different key columns, so
             // the key follows the table the window is using.
             const bool compras = mTablaMotivos.compare(QStringLiteral("V_TA_MotivoCpra"), Qt::CaseInsensitive) == 0;
             g.DescripcionMotivo = ModGlobal::gDB->DatosTabla(
                 mTablaMotivos, cpte.Caja("IdMotivoVta").trimmed(), QStringLiteral("DESCRIPCION"),
                 compras ? QStringLiteral("IdMotivoCpra") : QStringLiteral("IdMotivoVta"), ado::adBSTR, QString(), true, false);
             g.CuentaCliente = cpte.Caja("CUENTA");
             g.CondVta = cpte.Caja("IDCOND_CPRA_VTA");
             g.SucNroLetra = cpte.SucNroLetra();
             g.AP_SucNroLetra = cpte.AP_SucNroLetra();
         }},
        {"condicion", [&] {
             // The check reports through a reference to a local, which is copied back to the
             // window's flag whether or not it succeeds.
             bool lHayError = mCampoConError;
             const bool ok = ValidaCondCpraFinal(g.TC, g.CondVta, lHayError);
             mCampoConError = lHayError;
             if (!ok) {
                 mCampoConError = true;
                 termina();
                 return;
             }
             mTC = util.Rellena(g.TC, 4);
             mSucNroLetra = g.SucNroLetra;
             // Forgets the invoice associated with a former voucher. The next step fills it again
             // when the voucher is an electronic credit or debit note.
             ModFacturacionElectronica::gCpteAsociadoFE.clear();
         }},
        {"notaElectronica", [&] { NotaElectronicaAplicada(g, cpte, fin); }},
        {"clasificacion", [&] {
             // Read again: the electronic note's invoice check may have loaded the invoice it
             // cancels (its type in lblTC, its lines).
             cpte = LeeCpteAGrabar();
             // False means an unknown type. It is refused before any of the builders runs, since
             // they depend on the flags set here.
             if (!voucher::ClasificaCpte(EntradaClasificacion(cpte), g)) {
                 ui::MsgBox(QStringLiteral("Comprobante inexistente"), ui::vbOKOnly, QString());
                 mCampoConError = true;
                 termina();
             }
         }},
        {"devolucionProveedor", [&] {
             // A return to a supplier: its pending credit note gets its number and entry number.
             if (!voucher::EsTipo(g.TC, {"RM"}) || !mDevolucionProveedores || mSqlNCPE.trimmed().isEmpty()) return;
             QString ncpe = QStringLiteral("NCPE");
             const QString tipoReg = ast::ObtieneTipoRegCont(ncpe);
             const QString mes = QString::number(vb::CDate(g.Fecha).date().month());
             int32_t asiento = ast::ObtieneNroAsiento(mes, ModGlobal::gPeriodo, tipoReg);
             // The voucher's own register type is still empty here: the raise happens only when
             // the credit note has none either.
             if (tipoReg.trimmed().isEmpty()) ++asiento;
             mAsientoNCPE = QString::number(asiento);
             QString script = mSqlNCPE;
             // The quotes are part of the placeholder, so the entry number goes into the script as
             // a bare number.
             script.replace(QStringLiteral("'@AAAAAA@'"), mAsientoNCPE, Qt::CaseInsensitive);
             QString sucursal = mSucNCPE, numero, letra = mLetraNCPE;
             bool modifica = false;
             ast::Obtener_Nro_Comprobante(ncpe, sucursal, numero, letra, modifica, true, g.Fecha, ModGlobal::gUNegocio,
                                          false);
             // The number is padded to eight digits, 123 becoming "00000123", while the control
             // row receives the following one, 124. The numbering text is added to the list before
             // the script that uses the number.
             mNroNCPE = QString::number(numero.trimmed().toLongLong()).rightJustified(8, QLatin1Char('0'));
             script.replace(QStringLiteral("@NNNNNN@"), mNroNCPE);
             ast::ActualizaUltimoNroCpte(ncpe, QStringLiteral("COMPRAS"), sucursal,
                                         QString::number(numero.trimmed().toLongLong() + 1), letra, true, g.NumeracionNCPE);
             g.ListaDeSentencias.append(QString());
             ModGlobal::AgregaSentencia(g.ListaDeSentencias, g.NumeracionNCPE);
             ModGlobal::AgregaSentencia(g.ListaDeSentencias, script);
         }},
        {"reparto", [&] {
             // The operator is asked only when the voucher is ticked for delivery,
             // DescargaStockxReparto is on, FijarEgresoPorReparto is off and the window is not
             // already in a delivery. Answering no refuses the save.
             if (cpte.Reparto && !esSI(QStringLiteral("FijarEgresoPorReparto")) && !mEnReparto &&
                 esSI(QStringLiteral("DescargaStockxReparto"))) {
                 const int r = ui::MsgBox(QStringLiteral("El contenido del comprobante quedará en stock Comprometido para repartos") +
                                              kCRLF + QStringLiteral("-Confirma??"),
                                          ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atención"));
                 if (r == ui::vbNo) {
                     mCampoConError = true;
                     termina();
                 }
             }
         }},
        {"limpia", [&] {
             // The classification leaves the applied type bare; from here on the builders get it
             // padded to four characters.
             g.AP_TC = util.Rellena(g.AP_TC.trimmed(), 4);
             LimpiarGrid();
             // The grids as the builders after read them: without the blank lines just dropped.
             LeeGrillasCpte(cpte);
         }},
        {"cabecera", [&] {
             ActualizaDetalleComprobante(g, g.ListaDeSentencias, g.TC, g.SucNroLetra, g.Cotiza);
         }},
        // ---- what the voucher carries, after its header ----
        {"reservas", [&] { GeneraReservas(g, g.ListaDeSentencias); }},
        {"lineas", [&] {
             vb::Currency proporcional, porIva;
             ActualizaInsumosComprobante(cpte, g, g.ListaDeSentencias, proporcional, porIva);
         }},
        {"tareas", [&] { Actualiza_Tareas(g, g.ListaDeSentencias); }},
        {"otrosConceptos", [&] { AgregaOtrosConceptos(g); }},
        {"accion", [&] { AgregaAccionCpte(g); }},
        {"stock", [&] {
             // Runs only if the classification left stock on; a false answer from the builder ends
             // the save before its batch.
             if (g.DescargaStock && !AgregaMovimientosStock(g)) termina();
         }},
        {"aplicaciones", [&] {
             // The earlier state of the flag is kept so that only a refusal raised inside this
             // step ends the save here. A flag that was already up is caught after all the steps.
             const bool yaConError = mCampoConError;
             AgregaAplicaciones(g);
             // A refused supplier credit-note reconciliation ends the save before its batch.
             if (mCampoConError && !yaConError) termina();
         }},
        {"cierreAplicado", [&] { CierraAplicado(g); }},
        {"finalizaciones", [&] {
             // (The applied voucher finished with this one is closed by the step before.)
             if (mRemitoTR) {
                 actualizaStockTransporte(g.AP_SucNroLetra, g.AP_TC, mComplementoAplicado, g.ListaDeSentencias);
                 ModGlobal::AgregaSentencia(g.ListaDeSentencias,
                                            QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = '") +
                                                ModGlobal::Apostrofos(g.TC) + QStringLiteral("' AND IDCOMPROBANTE = '") +
                                                ModGlobal::Apostrofos(g.SucNroLetra) + QStringLiteral("' "));
             }
             // The type is trimmed for this test because it was padded to four characters above,
             // so "..." would not match as it stands. A blank type, "..." or an empty number means
             // there is nothing to finish.
             if (mDevolucionComodato && !g.AP_TC.trimmed().isEmpty() && g.AP_TC.trimmed() != QStringLiteral("...") &&
                 !g.AP_SucNroLetra.isEmpty())
                 ModGlobal::AgregaSentencia(g.ListaDeSentencias,
                                            QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = '") +
                                                ModGlobal::Apostrofos(g.AP_TC) + QStringLiteral("' AND IDCOMPROBANTE = '") +
                                                ModGlobal::Apostrofos(g.AP_SucNroLetra) + QStringLiteral("' "));
         }},
        {"asientoVentas", [&] {
             if (!g.GeneraAsientoVentas) return;
             // A retried step starts again from the list and totals it found.
             if (asientoIntentado) {
                 g.ListaDeSentencias = listaAntesAsiento;
                 g.TotalDebe = debeAntesAsiento;
                 g.TotalHaber = haberAntesAsiento;
             }
             asientoIntentado = true;
             // The copies are taken before the mutual-aid entry, so a retry drops its statements
             // along with those of the sales entry instead of adding them twice.
             listaAntesAsiento = g.ListaDeSentencias;
             debeAntesAsiento = g.TotalDebe;
             haberAntesAsiento = g.TotalHaber;
             if (mMutualesFacturadas) GeneraAsientoMutuales(g.ListaDeSentencias);
             // An empty concept takes the reason's description (a retried step finds the text the
             // first attempt wrote); read again, as the entry's rows carry the box's text.
             if (ui::TextBox* concepto = Campo(QStringLiteral("CONCEPTO")); concepto && cpte.Caja("CONCEPTO").isEmpty())
                 concepto->SetText(g.DescripcionMotivo);
             LeeCajaCpte(cpte, QStringLiteral("CONCEPTO"));
             g.Mensaje.clear();
             if (ArmaAsientoVenta(cpte, g)) return;
             // A refusal the operator was already told about (no message of its own) ends quietly.
             if (g.Mensaje.isEmpty()) {
                 mCampoConError = true;
                 termina();
             } else {
                 refusalExit();
             }
         }},
        {"balance", [&] {
             if (!g.GeneraAsientoVentas) return;
             const vb::Currency diferencia = g.TotalDebe - g.TotalHaber;
             const vb::Currency tolerancia = vb::Currency::Parse(QStringLiteral("0.2"));
             // A difference of up to 0.2 either way passes as rounding: 1000.15 against 1000 is
             // accepted, 1000.25 is refused. The message carries the entry's trace and both totals
             // so that the operator can find the line at fault.
             if (g.TotalDebe != g.TotalHaber && (diferencia > tolerancia || diferencia < vb::Currency() - tolerancia)) {
                 g.Mensaje = QStringLiteral("Atencion el asiento no Balancea Verifique los datos ingresados!!!!") + kCR +
                             g.TrazaAsiento + kCRLF + QStringLiteral("Debe") + vb::CStr(g.TotalDebe) +
                             QStringLiteral("  Haber: ") + vb::CStr(g.TotalHaber) + QStringLiteral(" Diferencia: ") +
                             vb::CStr(diferencia);
                 refusalExit();
             }
         }},
        {"numeracion", [&] {
             // From here g.TC is the type the number series belongs to. A copy stays in
             // TCNumeracion because the collection step may change g.TC again, and both the
             // balances and the renumbering rule need the voucher's own.
             g.TC = util.Rellena(ast::ObtieneTCNumeracion(g.TC), 4);
             g.TCNumeracion = g.TC;
             // Its numbering text already stands in the list (it would insert its control row twice).
             g.NumeracionNCPE.clear();
         }},
        {"cobranza", [&] {
             // Paid at the counter: the receipt and its collection entry, which must balance.
             if (!mTotales->mTienePagos) return;
             // The sales entry's trace is dropped so that a message about the collection entry
             // shows only its own lines.
             g.TrazaAsiento.clear();
             if (ui::TextBox* concepto = Campo(QStringLiteral("CONCEPTO")))
                 concepto->SetText(QStringLiteral("Cob.") + g.TC + QStringLiteral(" ") + g.SucNroLetra);
             // Read again: the collection entry's rows, and the entry rebuilt after the commit,
             // carry the concept just written.
             LeeCajaCpte(cpte, QStringLiteral("CONCEPTO"));
             if (!AsientoCobranza(cpte, g)) {
                 refusalExit();
                 return;
             }
             const vb::Currency diferencia = g.TotalDebe - g.TotalHaber;
             const vb::Currency tolerancia = vb::Currency::Parse(QStringLiteral("0.2"));
             if (diferencia > tolerancia || diferencia < -tolerancia) {
                 g.Mensaje = QStringLiteral("Atencion el asiento de cobranza no Balancea Verifique los datos ingresados!!!!") +
                             kCR + g.TrazaAsiento + kCRLF + QStringLiteral("Debe") + vb::CStr(g.TotalDebe) +
                             QStringLiteral("  Haber: ") + vb::CStr(g.TotalHaber) + QStringLiteral(" Diferencia: ") +
                             vb::CStr(diferencia);
                 refusalExit();
             }
         }},
        {"centrosCosto", [&] {
             // The entry lines on accounts split by cost centre get their shares, asked of the
             // operator where the account wants confirmation; the script goes first in the batch.
             if (!mCCosto->HayCuentasCC(g.ListaDeSentencias)) return;
             g.ScriptCCosto = mCCosto->SCriptCCosto(true, QString());
             if (g.ScriptCCosto.trimmed() == QStringLiteral("CANCELADO")) {
                 g.ScriptCCosto.clear();
                 g.Mensaje = QStringLiteral("Grabación Cancelada por el Usuario");
                 refusalExit();
             }
         }},
        {"proforma", [&] {
             // The types come from FNTC because g.TC may by now hold the numbering or receipt
             // type.
             if (voucher::MismoTipo(g.AP_TC, QStringLiteral("FP")) && voucher::MismoTipo(FNTC(), QStringLiteral("FC")))
                 GeneraScriptFP(g.ListaDeSentencias, g.AP_TC, g.AP_SucNroLetra, FNTC(), g.SucNroLetra);
         }},
        {"acumulador", [&] {
             // The balances take the sign of the voucher's own numbering type, also when the
             // collection step left the receipt's type in TC.
             if (g.GeneraAsientoVentas) ActualizaAcumulador(g.ListaDeSentencias, g.TCNumeracion);
         }},
        {"batch", [&] {
             QString texto;
             // The final order is the deletion of stored rows when a voucher is modified, the
             // cost-centre script, the gathered statements and the numbering text. SqlEliminaCpte
             // therefore has to run after the text is complete.
             for (const QString& s : g.ListaDeSentencias) texto += kCR + s;
             texto += kCR + kCR + g.NumeracionNCPE;
             texto = g.ScriptCCosto + kCR + kCR + texto;
             // A voucher saved again: its stored rows go first, in the same transaction.
             if (mModificacionRemitos || mModificacionFacturas) SqlEliminaCpte(texto);
             if (mModificacionPedidos) SqlEliminaCpte(texto);
             if (mModificacionRecepcion) SqlEliminaCpte(texto);
             // The batch opens the transaction but does not close it. The commit is sent
             // separately, once the batch has shown no error and any electronic authorisation has
             // been granted.
             g.Batch = QStringLiteral("BEGIN TRANSACTION ") + kCR + kCR + texto + kCR;
         }},
    };
    const vb::TrapResult r = vb::RunTrapped(
        pasos, [&] { return fin; },
        [&](const vb::VbError& e, const vb::TrappedStep&) {
            // Any answer other than retry becomes an abort, ignore included.
            const int answer = ModGlobal::gDB->TratamientoErrores(e, 23, kRutina);
            // Ignoring a failed step would store the voucher without what that step gathers.
            return answer == vb::TrapRetry ? static_cast<int>(vb::TrapRetry) : static_cast<int>(vb::TrapAbort);
        });
    if (r == vb::TrapResult::Aborted) {
        mCampoConError = true;
        return;
    }
    if (fin) return;
    if (mCampoConError) {
        // A statement builder refused (its own message said why): nothing is sent.
        mRenumerar = false;
        return;
    }
    // Last look before sending: if the electronic number already exists, the attempt is cleaned up
    // and the caller is asked to renumber, without opening a transaction.
    if (ModFacturacionElectronica::gEsElectronica && FEExisteCpte(FNTC(), g.SucNroLetra)) {
        mRenumerar = true;
        mCampoConError = true;
        LimpiezaGrabacion(cpte, g);
        return;
    }
    EjecutaLoteGrabacion(g);
    // The follow-up steps depend on Confirmado and not on mCampoConError, so they run only for a
    // voucher that was committed.
    if (g.Confirmado) PasosTrasGrabacion(cpte, g);
}

// Finds the invoice that an electronic credit or debit note cancels and leaves it where the
// authorisation request reads it. An applied FC is used as it is; otherwise the operator is asked,
// and an empty answer ends the save. Other vouchers return at once.
void FrmMvVentas::NotaElectronicaAplicada(GrabacionCpte& g, const voucher::CpteAGrabar& cpte, bool& fin) {
    const QString tipo = FNTC();
    if (!ModFacturacionElectronica::gEsElectronica || !voucher::EsTipo(tipo, {"NC", "ND"})) return;
    QString anulada;
    if (!g.AP_SucNroLetra.isEmpty() && voucher::MismoTipo(cpte.TipoAplicado, QStringLiteral("FC"))) {
        anulada = g.AP_SucNroLetra;
        ModFacturacionElectronica::gTCAsociadoFE = QStringLiteral("FC");
    } else {
        const voucher::FacturaAnulada f = voucher::PideFacturaAnulada();
        anulada = f.IdComprobante;
        ModFacturacionElectronica::gTCAsociadoFE = f.TC;
        if (anulada.isEmpty()) {
            ui::MsgBox(QStringLiteral("Deberá informar la factura que anula para continuar"), ui::vbInformation,
                       QStringLiteral("Aviso"));
            mCampoConError = true;
            fin = true;
            return;
        }
    }
    ado::Recordset rs;
    // Splits the number into its parts: "000100000123A" gives "0001", "00000123" and "A". The
    // check answers through mCampoConError, and the invoice is stored as associated only after it
    // passes.
    ValidacionesFactura(g.Mensaje, anulada.mid(0, 4), anulada.mid(4, 8), anulada.mid(12, 1), rs, true);
    if (mCampoConError) {
        ui::MsgBox(g.Mensaje, ui::vbInformation, kAvisoOperador);
        fin = true;
        return;
    }
    ModFacturacionElectronica::gCpteAsociadoFE = anulada;
}

// Sends the batch, obtains the electronic authorisation while the transaction is still open, and
// then commits. That order lets a refused authorisation undo the whole voucher. Each failure goes
// through the rollback before the operator sees a message, so no dialog holds the transaction
// open.
void FrmMvVentas::EjecutaLoteGrabacion(GrabacionCpte& g) {
    const auto falloBatch = [&](bool porLaBase) {
        // Rolled back before the error row is written: a row written inside the transaction
        // would vanish with it.
        DeshaceTodo();
        g.TransaccionAbierta = false;
        mCampoConError = true;
        if (porLaBase) RegistraError(g);
    };
    try {
        g.SqleFC.clear();
        // Raised before sending, so that an exception at any point up to the commit is handled as
        // one with a transaction to undo.
        g.TransaccionAbierta = true;
        // Errors left by former statements would otherwise be taken for errors of this batch.
        if (ConexionAbierta()) ModGlobal::gDB->gCnn.ErrorsList().Clear();
        if (mLoteEnviado) mLoteEnviado(g.Batch);
        EnviaIgnorando(g.Batch);
        int32_t nativo = 0;
        QString descripcion;
        const bool perdida = !ConexionAbierta();
        if (PrimerError(nativo, descripcion) || perdida) {
            g.SqlFallido = g.Batch;
            // A lost connection may leave no native error, so 0 is replaced by the connection-lost
            // code. An error the server did give is kept.
            g.ErrorNativo = perdida && nativo == 0 ? static_cast<int32_t>(ado::adErrConnectionLost) : nativo;
            g.DescripcionError = descripcion;
            // A duplicate key asks for renumbering and stays silent, because the caller will try
            // again with another number. Programs whose name starts with KR are excepted for the
            // listed types: there the duplicate is shown as an error.
            mRenumerar = g.ErrorNativo == kClaveDuplicada;
            if (ModGlobal::NombreEjecutable().left(2).compare(QStringLiteral("KR"), Qt::CaseInsensitive) == 0 &&
                voucher::EsTipo(g.TCNumeracion, {"FC", "ND", "NC", "TK", "TKFC"}))
                mRenumerar = false;
            falloBatch(true);
            if (!mRenumerar)
                ui::MsgBox(QString::number(g.ErrorNativo) + QStringLiteral(" ") + g.DescripcionError, ui::vbCritical,
                           kAvisoOperador);
            return;
        }
        // The numbering and collection steps may have changed the type; the steps that follow
        // expect the voucher's own.
        g.TC = g.TCBase;
        if (mFacturaElectronica || ModFacturacionElectronica::gEsElectronica) {
            PreparaFCElectronica(g.SucNroLetra, g.SqleFC, g.Mensaje);
            if (g.SqleFC.trimmed().isEmpty()) {
                g.SqlFallido = g.Batch;
                g.ErrorNativo = 0;
                g.DescripcionError = g.Mensaje;
                falloBatch(true);
                // The refusal is recognised by the first 22 characters of its message, exactly the
                // length of the compared text. It leads to renumbering after a status query; other
                // refusals open the electronic-invoice window.
                if (g.Mensaje.left(22).compare(QStringLiteral("ERROR EN LA NUMERACION"), Qt::CaseInsensitive) == 0) {
                    mRenumerar = true;
                    ModFacturacionElectronica::ConsultaEstadoFE();
                }
                if (!mRenumerar) FrmDisplayFacturacionElectronica::Mostrar();
                return;
            }
        }
        EnviaIgnorando(QStringLiteral("COMMIT TRANSACTION"));
        if (PrimerError(nativo, descripcion) || !ConexionAbierta()) {
            g.SqlFallido = QStringLiteral("COMMIT TRANSACTION");
            // The error list is read before falloBatch, whose rollback clears it.
            g.ErrorNativo = ConexionAbierta() ? nativo : static_cast<int32_t>(ado::adErrConnectionLost);
            g.DescripcionError = descripcion;
            falloBatch(true);
            ui::MsgBox(g.DescripcionError, ui::vbCritical, kAvisoOperador);
            ui::MsgBox(QStringLiteral("Transaccion Abortada... ") + kCRLF +
                           QStringLiteral("Comuniquese con su departamento de sistemas"),
                       ui::vbCritical, kAvisoOperador);
            return;
        }
        g.TransaccionAbierta = false;
        // From here the voucher is stored, and nothing below can undo it. The authorisation's
        // statements run outside the transaction: if they fail, the error is logged and shown but
        // the voucher remains.
        g.Confirmado = true;
        if (!g.SqleFC.trimmed().isEmpty()) {
            EnviaIgnorando(g.SqleFC);
            if (PrimerError(nativo, descripcion)) {
                g.SqlFallido = g.SqleFC;
                g.ErrorNativo = nativo;
                g.DescripcionError = descripcion;
                RegistraError(g);
                ui::MsgBox(descripcion, ui::vbCritical, kAvisoOperador);
            }
        }
        g.SqleFC.clear();
    } catch (const vb::VbError& e) {
        // A runtime error while the transaction may be open: undo it whole.
        if (!g.TransaccionAbierta) throw;
        mRenumerar = false;
        int32_t nativo = 0;
        QString descripcion;
        // Read before the rollback clears the list. For a duplicate key the operator decides here:
        // yes asks the caller to renumber, no leaves the save refused.
        const bool duplicado = PrimerError(nativo, descripcion) && nativo == kClaveDuplicada;
        DeshaceTodo();
        g.TransaccionAbierta = false;
        if (duplicado) {
            const int r = ui::MsgBox(QStringLiteral("desea que el sistema Cambie Automaticamente el Número "),
                                     ui::vbYesNo | ui::vbQuestion, QStringLiteral("Aviso al Operador"));
            if (r == ui::vbYes) mRenumerar = true;
            mCampoConError = true;
            return;
        }
        mCampoConError = true;
        ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbCritical, QStringLiteral("Grabacion abortada"));
    } catch (...) {
        // Exceptions of any other type end here and are not passed on, after the same rollback, so
        // that the main connection is not left holding a transaction.
        DeshaceTodo();
        g.TransaccionAbierta = false;
        mCampoConError = true;
        ui::MsgBox(QStringLiteral("Error inesperado al grabar el comprobante."), ui::vbCritical,
                   QStringLiteral("Grabacion abortada"));
    }
}
