// The save of the voucher on screen: the last checks that need the operator, the classification,
// the statements of the whole voucher gathered into one list, and that list run as one batch in
// one transaction on the main connection. Any failure rolls everything back and leaves one
// AUX_ERR row; a number another station took first is reported through mRenumerar so that the
// save action renumbers and calls again. Nothing of the voucher reaches the database before the
// batch, and no path leaves the main connection with an open transaction.
#include "voucher/grabacion/GrabacionCpte.h"
#include "platform/vb/Strings.h"
#include "accounting/ModConciliaciones.h"
#include "voucher/ServiciosVentana.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "voucherdata/ClsCmnCptes.h"
#include "data/ModGlobal_Errores.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/grabacion/MarcasFacturados.h"
#include "accounting/ClsCCosto.h"
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/FilasSQL.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "platform/db/SqlErrors.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <algorithm>

using voucher::GrabacionCpte;

namespace voucher {

bool MismoTipo(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool EsTipo(const QString& tipo, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (MismoTipo(tipo, QString::fromLatin1(c))) return true;
    return false;
}

void VerTipoFc(const EntradaClasificacion& e, bool& FacturacionRemitos, bool& FacturacionPedidos,
               bool& FacturacionOTS) {
    const QString& T = e.TC;
    const QString& A = e.TipoAplicado;
    const bool aplicado = !e.AP_SucNroLetra.trimmed().isEmpty();
    FacturacionRemitos = EsTipo(A, {"RM", "RMS"}) && EsTipo(T, {"FC", "TKFC", "TK", "FP"}) && aplicado;
    FacturacionPedidos = EsTipo(A, {"NP"}) && EsTipo(T, {"FC", "TKFC", "FP"}) && aplicado;
    FacturacionOTS = EsTipo(A, {"OT", "OTS"}) && EsTipo(T, {"FC", "TKFC", "FP"}) && aplicado;
}

void VerSiDescargaStock(const EntradaClasificacion& e, bool& DescargaStock, bool FacturacionRemitos,
                        bool FacturacionPedidos, bool FacturacionOTS) {
    if (FacturacionRemitos) {
        DescargaStock = !e.DescargaStockxReparto;
        if (!e.ChkReparto && !DescargaStock) DescargaStock = true;
        if (DescargaStock) DescargaStock = !e.DescargaStockRemitos;
        if (e.RepartoPorRemito && e.RepartoPorRemito()) DescargaStock = false;
    }
    if (FacturacionPedidos) DescargaStock = true;
    if (FacturacionOTS) DescargaStock = false;
    if (e.DevolucionComodato) DescargaStock = true;
    if (e.TextoCmbTC.contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive)) DescargaStock = false;
}

bool ClasificaCpte(const EntradaClasificacion& e, ClasificacionCpte& g) {
    VerTipoFc(e, g.FacturacionRemitos, g.FacturacionPedidos, g.FacturacionOTS);
    g.DescargaStock = true;
    g.AfectaLibroDeIVA = true;
    g.GeneraAsientoVentas = false;
    const QString aplicado = e.TipoAplicado.trimmed();
    g.AP_TC = aplicado.isEmpty() ? QStringLiteral("FC") : aplicado;
    const QString& T = e.TC;
    if (EsTipo(T, {"RM"})) {
        g.AfectaLibroDeIVA = false;
        bool d = !e.DescargaStockxReparto;
        if (e.RemitosReparto) d = false;
        if (e.RemitoTR) d = false;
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
        if (!e.DatosCpte || !e.DatosCpte(T, g.GeneraAsientoVentas, g.DescargaStock, g.AfectaLibroDeIVA, g.EsDebito))
            return false;
    }
    return true;
}

}  // namespace voucher

namespace {

// The electronic-voucher window after a save the agency did not authorise: its lines end saying
// that nothing was stored, unless the agency's answer already says it.
void MuestraNoGrabado() {
    const QStringList lineas = einvoice::UltimosMensajes();
    if (std::none_of(lineas.begin(), lineas.end(),
                     [](const QString& l) { return l.contains(QStringLiteral("no se grabó"), Qt::CaseInsensitive); }))
        einvoice::AgregaMensaje(QStringLiteral("El comprobante no se grabó."));
    FrmDisplayFacturacionElectronica::Mostrar();
}
const QString kAvisoOperador = QStringLiteral("Aviso al operador");
const QString kRutina = QStringLiteral("ACTUALIZAR DATOS");
const QString kBeginTransaction = QStringLiteral("BEGIN TRANSACTION ");
constexpr int32_t kClaveDuplicada = 2627;
constexpr int32_t kVictimaBloqueo = 1205;   // chosen as a deadlock victim: undone, may run again

// The first entry of the main connection's error list, if any.
bool PrimerError(int32_t& nativo, QString& descripcion) {
    ado::Errors& errores = ModGlobal::gDB->gCnn.ErrorsList();
    if (errores.Count() == 0) return false;
    nativo = static_cast<int32_t>(errores.Item(0).NativeError);
    descripcion = errores.Item(0).Description;
    return true;
}

// Runs a text on the main connection; the outcome is read from the error list (and from the
// connection's state: a lost connection leaves it closed and lost, told by the save itself).
void Envia(const QString& texto) {
    QString sql = texto;
    DB_Dll::AvisoPropioDePerdida propio(ModGlobal::gDB.Get());
    ModGlobal::gDB->EjecutaConsultaSQL(sql);
}
void EnviaIgnorando(const QString& texto) {
    try {
        Envia(texto);
    } catch (const vb::VbError&) {
    }
}

bool ConexionAbierta() { return ModGlobal::gDB->gCnn.State() == ado::adStateOpen; }
bool ConexionPerdida() { return ModGlobal::gDB->gCnn.Lost(); }

const QString kNoGrabado = QStringLiteral("El comprobante no quedó grabado. Presione F2 para grabarlo.");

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
    for (int i = 0; i < 8 && TransaccionesAbiertas() > 0; ++i) EnviaIgnorando(QStringLiteral("ROLLBACK TRANSACTION"));
    if (ConexionAbierta()) ModGlobal::gDB->gCnn.ErrorsList().Clear();
}

// A save that stored nothing, in the error log under the voucher's type and number.
void AnotaFallo(const GrabacionCpte& g, long nativo, const QString& descripcion) {
    ModGlobal::gDB->AnotaGrabacionFallida(g.TC.trimmed() + QStringLiteral(" ") + g.SucNroLetra, nativo, descripcion);
}

// A disk that refused the lock's write: said as it is, not as another station's lock.
bool AvisaDisco(long nativo, const QString& descripcion) {
    if (!ado::sql::IsDiskFault(nativo)) return false;
    ui::MsgBox(QString::number(nativo) + QStringLiteral(" ") + descripcion, ui::vbCritical, kAvisoOperador);
    return true;
}

void RegistraError(const GrabacionCpte& g) {
    // The log file first: the error row cannot reach a lost database, nor a disk that refuses it.
    AnotaFallo(g, g.ErrorNativo, g.DescripcionError);
    if (!ConexionAbierta()) return;
    QString proceso = ModGlobal::NombreEjecutable();
    ModGlobal::RegistraErrorBD(g.SqlFallido, proceso, g.ErrorNativo, g.DescripcionError);
    ModGlobal::gDB->gCnn.ErrorsList().Clear();
}
}  // namespace

// ---- classification read from the window ----

bool voucher::GrabacionCpte::DatosCpte(const QString& TC, bool& GeneraAsientoVentas, bool& DescargaStock,
                                       bool& AfectaLibroDeIVA, bool& EsDebito) {
    ado::Recordset rs;
    QString sql = QStringLiteral("select * from v_ta_cpte where codigo = '") +
                  ModGlobal::Apostrofos(UtilTexto().Rellena(TC, 4)) + QStringLiteral("'");
    bool existe = false;
    try {
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        if (rs.State() == ado::adStateOpen && !rs.BOF() && !rs.EOF_()) {
            const UtilTexto util;
            const QString debeHaber = util.TextoCampo(rs.Fields(QStringLiteral("DebeHaber")).Value);
            GeneraAsientoVentas = !debeHaber.isEmpty();
            DescargaStock = !util.TextoCampo(rs.Fields(QStringLiteral("ES")).Value).isEmpty();
            AfectaLibroDeIVA = GeneraAsientoVentas;
            EsDebito = debeHaber.compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0;
            existe = true;
        }
    } catch (...) {
        ModGlobal::gDB->CierraRecordset(rs);
        throw;
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return existe;
}

voucher::EntradaClasificacion voucher::GrabacionCpte::EntradaClasificacion() {
    return EntradaClasificacion(Ventana().LeeCpteAGrabar());
}

voucher::EntradaClasificacion voucher::GrabacionCpte::EntradaClasificacion(const voucher::CpteAGrabar& cpte) {
    voucher::EntradaClasificacion e;
    e.TC = Ventana().FNTC();
    e.TipoAplicado = cpte.TipoAplicado;
    e.AP_SucNroLetra = cpte.AP_SucNroLetra();
    e.ChkReparto = cpte.Reparto;
    e.TextoCmbTC = cpte.TextoTipo;
    e.RemitosReparto = Estado().mRemitosReparto;
    e.RemitoTransferencia = Estado().mRemitoTransferencia;
    e.DevolucionProveedores = Estado().mDevolucionProveedores;
    e.DevolucionComodato = Estado().mDevolucionComodato;
    e.RemitoTR = Estado().mRemitoTR;
    e.DescargaStockxReparto = Estado().mDescargaStockxReparto;
    e.DescargaStockRemitos = ModGlobal::Cfg(QStringLiteral("DescargaStockRemitos")).trimmed().compare(
                                 QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
    e.ProformaSinRegistracion = Estado().mProformaSinRegistracion;
    e.RepartoPorRemito = [this] { return Ventana().RepartoPorRemito(); };
    e.DatosCpte = [this](const QString& TC, bool& a, bool& b, bool& c, bool& d) { return DatosCpte(TC, a, b, c, d); };
    return e;
}

// ---- the save ----

void voucher::GrabacionCpte::TomaNumero(const QString& Serie, int32_t Numero) {
    if (Numero <= 0) return;
    const std::pair<QString, int32_t> tomado{Serie, Numero};
    // Entries of one save that share a number (the sales and stock-cost entries) take it once.
    if (std::find(NumerosTomados.begin(), NumerosTomados.end(), tomado) == NumerosTomados.end())
        NumerosTomados.push_back(tomado);
}

bool voucher::GrabacionCpte::NoSeRenumera() const {
    return ModGlobal::NombreEjecutable().left(2).compare(QStringLiteral("KR"), Qt::CaseInsensitive) == 0 &&
           voucher::EsTipo(TCNumeracion.isEmpty() ? TC : TCNumeracion, {"FC", "ND", "NC", "TK", "TKFC"});
}

void voucher::GrabacionCpte::NumeroTomado() {
    // The rule of a "KR" program: these types are not renumbered and saved again unseen; the
    // window shows the next number and the operator saves again.
    if (NoSeRenumera())
        Estado().mNumeroTomado = true;
    else
        Estado().mRenumerar = true;
}

void voucher::GrabacionCpte::TomaAsientoStock() {
    const CmnCptesStock::NroAsientoStock& n = Estado().mCmnCptes->mAsientoStock;
    TomaNumero(ast::SerieAsiento(QString::number(n.Periodo), QString::number(n.Mes), n.TipoReg), n.mNroAsientoStock);
}

QString voucher::GrabacionCpte::SentenciasNumerosTomados() const {
    QString texto;
    for (const auto& [serie, numero] : NumerosTomados)
        texto += vb::vbCr + ast::SentenciaNumeroTomado(serie, numero, TCBase, SucNroLetra);
    return texto;
}

void voucher::GrabacionCpte::SueltaNumeracion() {
    if (!NumeracionBloqueada) return;
    DeshaceTodo();
    NumeracionBloqueada = false;
}

bool voucher::GrabacionCpte::BloqueaNumeracion(voucher::CpteAGrabar& cpte) {
    // A voucher saved again keeps its number: only a new voucher's number is checked.
    const bool nuevo = !(Estado().mModificacionRemitos || Estado().mModificacionFacturas ||
                         Estado().mModificacionPedidos || Estado().mModificacionRecepcion);
    const QString ofrecido = Estado().mNumeroOfrecido;
    Estado().mNumeroOfrecido.clear();
    if (ConexionAbierta()) ModGlobal::gDB->gCnn.ErrorsList().Clear();
    EnviaIgnorando(kBeginTransaction + vb::vbCr + ast::SentenciaBloqueoNumeracion());
    // Nothing was written yet: once connected again, the lock is asked for again.
    while (ConexionPerdida()) {
        if (!ModGlobal::gDB->AvisaConexionPerdida()) {
            Estado().mCampoConError = true;
            return false;
        }
        ModGlobal::gDB->gCnn.ErrorsList().Clear();
        EnviaIgnorando(kBeginTransaction + vb::vbCr + ast::SentenciaBloqueoNumeracion());
    }
    NumeracionBloqueada = true;
    SesionBloqueo = ModGlobal::gDB->gCnn.Opens();
    int32_t nativo = 0;
    QString descripcion;
    if (PrimerError(nativo, descripcion) || !ConexionAbierta()) {
        // Another station held the lock past the wait, or the server is gone: nothing was written.
        SueltaNumeracion();
        Estado().mCampoConError = true;
        AnotaFallo(*this, ConexionAbierta() ? nativo : static_cast<int32_t>(ado::adErrConnectionLost), descripcion);
        if (AvisaDisco(nativo, descripcion)) return false;
        ui::MsgBox(QStringLiteral("Otra estación está grabando un comprobante y no terminó a tiempo. El comprobante "
                                  "no se grabó.\r\nPresione F2 para intentarlo de nuevo."),
                   ui::vbOKOnly | ui::vbExclamation, kAvisoOperador);
        return false;
    }
    if (!nuevo || !ast::CpteGrabado(TC, SucNroLetra)) return true;
    // Stored by another station since the window proposed it.
    if (NoSeRenumera() && ofrecido != SucNroLetra) {
        // Refused as the batch would have been by the voucher's key, with its error row.
        SueltaNumeracion();
        SqlFallido = QString();
        ErrorNativo = kClaveDuplicada;
        DescripcionError = QStringLiteral("El comprobante ") + TC.trimmed() + QStringLiteral(" ") + SucNroLetra +
                           QStringLiteral(" ya fue grabado por otra estación");
        RegistraError(*this);
        NumeroTomado();
        Estado().mCampoConError = true;
        return false;
    }
    // The window's proposal, then past any number stored meanwhile (the booklet's last number
    // moves only after each commit).
    Ventana().AsignarNumeroComprobante(true);
    cpte = Ventana().LeeCpteAGrabar();
    for (int i = 0; i < 1000; ++i) {
        SucNroLetra = cpte.SucNroLetra();
        if (!ast::CpteGrabado(TC, SucNroLetra)) break;
        const qlonglong numero = cpte.Caja(QStringLiteral("NUMERO")).trimmed().toLongLong();
        Ventana().PoneTextoCaja(QStringLiteral("NUMERO"), QString::number(numero + 1).rightJustified(8, QLatin1Char('0')));
        Ventana().LeeCajaCpte(cpte, QStringLiteral("NUMERO"));
    }
    Estado().mSucNroLetra = SucNroLetra;
    Comando.NumeroAsignado = cpte.Caja(QStringLiteral("SUCURSAL")) + QStringLiteral(" ") +
                             cpte.Caja(QStringLiteral("NUMERO")) + cpte.Caja(QStringLiteral("LETRA"));
    return true;
}

void voucher::GrabacionCpte::ActualizarDatos() {
    NuevoIntento();
    // A loss still standing from before: connected again without a word when the server answers,
    // told again to this press of the save otherwise.
    ModGlobal::gDB->OlvidaAvisoPerdida();
    if (ConexionPerdida()) ModGlobal::gDB->VuelveAConectar();
    // What the steps ask alike (the voucher type, the sub-journal, an account) is read once, and
    // what the last save read between its writes goes to the server together.
    ado::Connection::ReadsOnce unaVez(ModGlobal::gDB->gCnn, QStringLiteral("ActualizarDatos"));
    // The next entry number of a register, asked by several steps, read once while none is written.
    const ast::NumerosDeAsientoUnaVez numerosUnaVez;
    // Settings another station changed count from this save on: the first key read takes the table again.
    ModGlobal::RefrescaCfg();
    // A save that ends before its batch was committed or undone gives the numbering lock back.
    struct SueltaBloqueo {
        GrabacionCpte& g;
        ~SueltaBloqueo() { g.SueltaNumeracion(); }
    } suelta{*this};
    bool fin = false;   // the save ends (the outcome is in the flags)
    const UtilTexto util;
    const auto termina = [&] { fin = true; };
    // The save ends on a lost connection: what its reads found then says nothing of the voucher,
    // and the box of the loss is all the operator is told.
    const auto terminaPorPerdida = [&] {
        SueltaNumeracion();
        if (!ModGlobal::gDB->PerdidaAvisada()) ModGlobal::gDB->AvisaConexionPerdida(kNoGrabado);
        Estado().mCampoConError = true;
        termina();
    };
    const auto rechaza = [&](const QString& mensaje, int estilo, const QString& titulo) {
        if (ConexionPerdida()) return terminaPorPerdida();
        // The other stations do not wait on the lock while the operator reads why.
        SueltaNumeracion();
        ui::MsgBox(mensaje, estilo, titulo);
        Estado().mCampoConError = true;
        termina();
    };
    const auto refusalExit = [&] { rechaza(Mensaje, ui::vbCritical, QStringLiteral("Atención!!!")); };
    const auto esSI = [](const QString& clave) {
        return ModGlobal::Cfg(clave).trimmed().compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
    };

    // The screen as the save reads it; the steps after which it may have changed read it again.
    voucher::CpteAGrabar cpte;
    bool asientoIntentado = false;
    QStringList listaAntesAsiento;
    vb::Currency debeAntesAsiento, haberAntesAsiento;

    std::vector<vb::TrappedStep> pasos = {
        {"credito",
         [&] {
             Estado().mMutualesFacturadas = false;
             SqlCreditoExcedido.clear();
             if (!Ventana().FiltroCreditoExcedido(SqlCreditoExcedido)) termina();
         }},
        {"clave",
         [&] {
             ArtExentoaNoGrav = esSI(QStringLiteral("ArtExentoaNoGrav"));
             cpte = Ventana().LeeCpteAGrabar();
             SucNroLetra = cpte.SucNroLetra();
         }},
        {"previas",
         [&] {
             Mensaje.clear();
             if (!ValidacionesPrevias(cpte, Mensaje)) rechaza(Mensaje, ui::vbOKOnly, QString());
         }},
        {"fecha",
         [&] {
             // Read again: the checks before may have emptied the number.
             cpte = Ventana().LeeCpteAGrabar();
             Fecha = cpte.Caja("FECHA");
             if (cpte.HayVencimiento && !vb::IsDate(cpte.Vencimiento)) Ventana().PoneVencimiento(Fecha);
         }},
        {"moneda",
         [&] {
             if (ModGlobal::gUsaMultiplesMonedas && cpte.HayMoneda) {
                 Estado().mMonedaCpte = QString::number(cpte.IndiceMoneda + 1);
                 QString moneda = Estado().mMonedaCpte, fecha = cpte.Caja("fecha");
                 Estado().mCotizacionCpte = ModGlobal::ObtieneCotizacion(moneda, fecha);
                 if (Estado().mCotizacionCpte == vb::Currency()) Estado().mCotizacionCpte = vb::Currency::FromInt(1);
                 Cotiza = Estado().mCotizacionCpte;
                 CotizacionCpte = Cotiza;
                 MonedaCpte = util.Rellena(Estado().mMonedaCpte, 4);
             } else {
                 Cotiza = vb::Currency::FromInt(1);
                 MonedaCpte = util.Rellena(QStringLiteral("   1"), 4);
             }
         }},
        {"lista",
         [&] {
             ListaDeSentencias = QStringList{QString()};
             Estado().mRenumerar = false;
             Estado().mNumeroTomado = false;
             TransaccionAbierta = false;
             if (!SqlCreditoExcedido.isEmpty()) {
                 ListaDeSentencias.append(QString());
                 ModGlobal::AgregaSentencia(ListaDeSentencias, SqlCreditoExcedido);
             }
             TotalDebe = TotalHaber = vb::Currency();
             IdComplemento = QStringLiteral("0");
             TCBase = Ventana().FNTC();
             TC = util.Rellena(TCBase.trimmed(), 4);
         }},
        {"periodo",
         [&] {
             CondIVA = util.Rellena(cpte.Caja("CONDICIONIVA").trimmed(), 4);
             ModGlobal::gPeriodo = ModGlobal::ObtienePeriodo(cpte.Caja("fecha"));
         }},
        {"motivo",
         [&] {
             IdMotivoVta = util.Rellena(cpte.Caja("IDMOTIVOVTA").trimmed(), 4);
             const bool compras =
                 Estado().mTablaMotivos.compare(QStringLiteral("V_TA_MotivoCpra"), Qt::CaseInsensitive) == 0;
             DescripcionMotivo = ModGlobal::gDB->DatosTabla(
                 Estado().mTablaMotivos, cpte.Caja("IdMotivoVta").trimmed(), QStringLiteral("DESCRIPCION"),
                 compras ? QStringLiteral("IdMotivoCpra") : QStringLiteral("IdMotivoVta"), ado::adBSTR, QString(), true,
                 false);
             CuentaCliente = cpte.Caja("CUENTA");
             CondVta = cpte.Caja("IDCOND_CPRA_VTA");
             SucNroLetra = cpte.SucNroLetra();
             AP_SucNroLetra = cpte.AP_SucNroLetra();
         }},
        {"condicion",
         [&] {
             bool lHayError = Estado().mCampoConError;
             const bool ok = ValidaCondCpraFinal(cpte, TC, CondVta, lHayError);
             Estado().mCampoConError = lHayError;
             if (!ok) {
                 Estado().mCampoConError = true;
                 termina();
                 return;
             }
             Estado().mTC = util.Rellena(TC, 4);
             Estado().mSucNroLetra = SucNroLetra;
             ModFacturacionElectronica::gCpteAsociadoFE.clear();
         }},
        {"notaElectronica", [&] { NotaElectronicaAplicada(cpte, fin); }},
        {"clasificacion",
         [&] {
             // Read again: the electronic note's invoice check may have loaded the invoice it
             // cancels (its type in lblTC, its lines).
             cpte = Ventana().LeeCpteAGrabar();
             if (!FacturaDelDialogo.IdComprobante.isEmpty()) {
                 cpte.PoneAplicado(FacturaDelDialogo.TC, FacturaDelDialogo.IdComprobante);
                 AP_SucNroLetra = cpte.AP_SucNroLetra();
             }
             if (!voucher::ClasificaCpte(EntradaClasificacion(cpte), *this)) {
                 ui::MsgBox(QStringLiteral("Comprobante inexistente"), ui::vbOKOnly, QString());
                 Estado().mCampoConError = true;
                 termina();
             }
         }},
        {"reparto",
         [&] {
             if (cpte.Reparto && !esSI(QStringLiteral("FijarEgresoPorReparto")) && !Estado().mEnReparto &&
                 esSI(QStringLiteral("DescargaStockxReparto"))) {
                 const int r = ui::MsgBox(
                     QStringLiteral("El contenido del comprobante quedará en stock Comprometido para repartos") +
                         vb::vbCrLf + QStringLiteral("-Confirma??"),
                     ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atención"));
                 if (r == ui::vbNo) {
                     Estado().mCampoConError = true;
                     termina();
                 }
             }
         }},
        {"sesionAfip",
         [&] {
             // A save that asks a CAE completes the journal and has its login ticket before the
             // numbering lock opens its transaction: a station that cannot log in sends and
             // stores nothing.
             if (!Estado().mFacturaElectronica && !ModFacturacionElectronica::gEsElectronica) return;
             if (Ventana().Servicios().PreparaCAE().isEmpty()) return;
             Estado().mCampoConError = true;
             MuestraNoGrabado();
             termina();
         }},
        {"bloqueo",
         [&] {
             if (!BloqueaNumeracion(cpte)) termina();
         }},
        {"devolucionProveedor",
         [&] {
             // A return to a supplier: its pending credit note gets its number and entry number.
             if (!voucher::EsTipo(TC, {"RM"}) || !Estado().mDevolucionProveedores ||
                 Estado().mSqlNCPE.trimmed().isEmpty())
                 return;
             QString ncpe = QStringLiteral("NCPE");
             const QString tipoReg = ast::ObtieneTipoRegCont(ncpe);
             const QString mes = QString::number(vb::CDate(Fecha).date().month());
             int32_t asiento = ast::ObtieneNroAsiento(mes, ModGlobal::gPeriodo, tipoReg);
             // The voucher's own register type is still empty here: the raise happens only when
             // the credit note has none either.
             if (tipoReg.trimmed().isEmpty()) ++asiento;
             TomaNumero(ast::SerieAsiento(QString::number(ModGlobal::gPeriodo), mes, tipoReg), asiento);
             Estado().mAsientoNCPE = QString::number(asiento);
             QString script = Estado().mSqlNCPE;
             script.replace(QStringLiteral("'@AAAAAA@'"), Estado().mAsientoNCPE, Qt::CaseInsensitive);
             QString sucursal = Estado().mSucNCPE, numero, letra = Estado().mLetraNCPE;
             bool modifica = false;
             ast::Obtener_Nro_Comprobante(ncpe, sucursal, numero, letra, modifica, true, Fecha, ModGlobal::gUNegocio,
                                          false);
             Estado().mNroNCPE = QString::number(numero.trimmed().toLongLong()).rightJustified(8, QLatin1Char('0'));
             script.replace(QStringLiteral("@NNNNNN@"), Estado().mNroNCPE);
             ast::ActualizaUltimoNroCpte(ncpe, QStringLiteral("COMPRAS"), sucursal,
                                         QString::number(numero.trimmed().toLongLong() + 1), letra, true,
                                         NumeracionNCPE);
             ListaDeSentencias.append(QString());
             ModGlobal::AgregaSentencia(ListaDeSentencias, NumeracionNCPE);
             ModGlobal::AgregaSentencia(ListaDeSentencias, script);
         }},
        {"limpia",
         [&] {
             AP_TC = util.Rellena(AP_TC.trimmed(), 4);
             Ventana().LimpiarGrid();
             // The grids as the builders after read them: without the blank lines just dropped.
             Ventana().LeeGrillasCpte(cpte);
         }},
        {"cabecera", [&] { ActualizaDetalleComprobante(cpte, ListaDeSentencias, TC, SucNroLetra, Cotiza); }},
        // ---- what the voucher carries, after its header ----
        {"reservas", [&] { GeneraReservas(cpte, ListaDeSentencias); }},
        {"lineas",
         [&] {
             vb::Currency proporcional, porIva;
             ActualizaInsumosComprobante(cpte, ListaDeSentencias, proporcional, porIva);
         }},
        {"tareas", [&] { Actualiza_Tareas(cpte, ListaDeSentencias); }},
        {"otrosConceptos", [&] { AgregaOtrosConceptos(cpte); }},
        {"accion", [&] { AgregaAccionCpte(); }},
        {"stock",
         [&] {
             if (DescargaStock && !AgregaMovimientosStock(cpte)) termina();
         }},
        {"aplicaciones",
         [&] {
             const bool yaConError = Estado().mCampoConError;
             AgregaAplicaciones(cpte);
             // A refused supplier credit-note reconciliation ends the save before its batch.
             if (Estado().mCampoConError && !yaConError) termina();
         }},
        {"cierreAplicado", [&] { CierraAplicado(); }},
        {"finalizaciones",
         [&] {
             // (The applied voucher finished with this one is closed by the step before.)
             if (Estado().mRemitoTR) {
                 actualizaStockTransporte(AP_SucNroLetra, AP_TC, Estado().mIdComplementoOrigen, ListaDeSentencias);
                 ModGlobal::AgregaSentencia(ListaDeSentencias,
                                            QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = '") +
                                                ModGlobal::Apostrofos(TC) + QStringLiteral("' AND IDCOMPROBANTE = '") +
                                                ModGlobal::Apostrofos(SucNroLetra) + QStringLiteral("' "));
             }
             if (Estado().mDevolucionComodato && !AP_TC.trimmed().isEmpty() &&
                 AP_TC.trimmed() != QStringLiteral("...") && !AP_SucNroLetra.isEmpty())
                 ModGlobal::AgregaSentencia(
                     ListaDeSentencias, QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = '") +
                                            ModGlobal::Apostrofos(AP_TC) + QStringLiteral("' AND IDCOMPROBANTE = '") +
                                            ModGlobal::Apostrofos(AP_SucNroLetra) + QStringLiteral("' "));
         }},
        {"marcasMutuales", [&] { MarcaMutualesFacturadas(cpte, *this, ListaDeSentencias); }},
        {"asientoVentas",
         [&] {
             if (!GeneraAsientoVentas) return;
             // A retried step starts again from the list and totals it found.
             if (asientoIntentado) {
                 ListaDeSentencias = listaAntesAsiento;
                 TotalDebe = debeAntesAsiento;
                 TotalHaber = haberAntesAsiento;
             }
             asientoIntentado = true;
             listaAntesAsiento = ListaDeSentencias;
             debeAntesAsiento = TotalDebe;
             haberAntesAsiento = TotalHaber;
             if (Estado().mMutualesFacturadas) GeneraAsientoMutuales(cpte, *this, ListaDeSentencias);
             // An empty concept takes the reason's description (a retried step finds the text the
             // first attempt wrote); read again, as the entry's rows carry the box's text.
             if (cpte.Caja("CONCEPTO").isEmpty())
                 Ventana().PoneTextoCaja(QStringLiteral("CONCEPTO"), DescripcionMotivo);
             Ventana().LeeCajaCpte(cpte, QStringLiteral("CONCEPTO"));
             Mensaje.clear();
             if (ArmaAsientoVenta(cpte)) return;
             // A refusal the operator was already told about (no message of its own) ends quietly.
             if (Mensaje.isEmpty()) {
                 Estado().mCampoConError = true;
                 termina();
             } else {
                 refusalExit();
             }
         }},
        {"balance",
         [&] {
             if (!GeneraAsientoVentas) return;
             const vb::Currency diferencia = TotalDebe - TotalHaber;
             const vb::Currency tolerancia = vb::Currency::Parse(QStringLiteral("0.2"));
             if (TotalDebe != TotalHaber && (diferencia > tolerancia || diferencia < vb::Currency() - tolerancia)) {
                 Mensaje = QStringLiteral("Atencion el asiento no Balancea Verifique los datos ingresados!!!!") + vb::vbCr +
                             TrazaAsiento + vb::vbCrLf + QStringLiteral("Debe") + vb::CStr(TotalDebe) +
                             QStringLiteral("  Haber: ") + vb::CStr(TotalHaber) + QStringLiteral(" Diferencia: ") +
                             vb::CStr(diferencia);
                 refusalExit();
             }
         }},
        {"numeracion",
         [&] {
             TC = util.Rellena(ast::ObtieneTCNumeracion(TC), 4);
             TCNumeracion = TC;
             // Its numbering text already stands in the list (it would insert its control row twice).
             NumeracionNCPE.clear();
         }},
        {"cobranza",
         [&] {
             // Paid at the counter: the receipt and its collection entry, which must balance.
             if (!Estado().mTotales->mTienePagos) return;
             TrazaAsiento.clear();
             Ventana().PoneTextoCaja(QStringLiteral("CONCEPTO"),
                                     QStringLiteral("Cob.") + TC + QStringLiteral(" ") + SucNroLetra);
             // Read again: the receipt's header row and the collection entry's rows, and the entry
             // rebuilt after the commit, carry the concept just written; the payment rows are
             // first read here.
             Ventana().LeeCajaCpte(cpte, QStringLiteral("CONCEPTO"));
             voucher::LeeMediosPago(*Estado().mTotales, cpte);
             if (!AsientoCobranza(cpte)) {
                 refusalExit();
                 return;
             }
             const vb::Currency diferencia = TotalDebe - TotalHaber;
             const vb::Currency tolerancia = vb::Currency::Parse(QStringLiteral("0.2"));
             if (diferencia > tolerancia || diferencia < -tolerancia) {
                 Mensaje =
                     QStringLiteral("Atencion el asiento de cobranza no Balancea Verifique los datos ingresados!!!!") +
                     vb::vbCr + TrazaAsiento + vb::vbCrLf + QStringLiteral("Debe") + vb::CStr(TotalDebe) +
                     QStringLiteral("  Haber: ") + vb::CStr(TotalHaber) + QStringLiteral(" Diferencia: ") +
                     vb::CStr(diferencia);
                 refusalExit();
             }
         }},
        {"marcasFacturados",
         [&] {
             if (Estado().mNCDeBonos) MarcaBonosFacturados(cpte, *this, ListaDeSentencias);
             if (Estado().AutoFacturaAdicionales) MarcaTareasFacturadas(cpte, *this, ListaDeSentencias);
             if (Estado().AutoFacturaAgregaOT) AplicaOrdenesTrabajoFacturadas(cpte, *this, ListaDeSentencias);
         }},
        {"centrosCosto",
         [&] {
             // The entry lines on accounts split by cost centre get their shares, asked of the
             // operator where the account wants confirmation; the script goes first in the batch.
             if (!Estado().mCCosto->HayCuentasCC(ListaDeSentencias)) return;
             ScriptCCosto = Estado().mCCosto->SCriptCCosto(true, QString());
             if (ScriptCCosto.trimmed() == QStringLiteral("CANCELADO")) {
                 ScriptCCosto.clear();
                 Mensaje = QStringLiteral("Grabación Cancelada por el Usuario");
                 refusalExit();
             }
         }},
        {"conciliaciones",
         [&] {
             // No entry line may fall on a finished reconciliation; the guard tells the operator.
             if (!ModConciliaciones::ValidaConciliaciones(ListaDeSentencias, true, false)) {
                 Estado().mCampoConError = true;
                 termina();
             }
         }},
        {"proforma",
         [&] {
             if (voucher::MismoTipo(AP_TC, QStringLiteral("FP")) &&
                 voucher::MismoTipo(Ventana().FNTC(), QStringLiteral("FC")))
                 GeneraScriptFP(ListaDeSentencias, AP_TC, AP_SucNroLetra, Ventana().FNTC(), SucNroLetra);
         }},
        {"acumulador",
         [&] {
             // The balances take the sign of the voucher's own numbering type, also when the
             // collection step left the receipt's type in TC.
             if (GeneraAsientoVentas) ActualizaAcumulador(cpte, ListaDeSentencias, TCNumeracion);
         }},
        {"batch",
         [&] {
             // Read here, among the save's reads: a booklet's counter only moves forward, and its
             // statement moves it only when it is below the number when the batch runs.
             // Those of the voucher's own type (the collection step may have left the receipt's
             // in TC); a read that fails leaves them to that step.
             try {
                 const QString tipo = TCNumeracion.trimmed().isEmpty() ? TC : TCNumeracion;
                 auto talonarios = std::make_shared<ast::numeracion::TalonariosCpte>(ast::ObtieneTCNumeracion(tipo));
                 talonarios->Todas();
                 TalonariosLeidos = std::move(talonarios);
             } catch (const vb::VbError&) {
                 TalonariosLeidos.reset();
             }
             // The booklet of the voucher's numbering type records the number the next voucher
             // takes inside the voucher's own transaction (moving only forward when it runs): no
             // station reads it behind a committed voucher, and a failed batch leaves it as it was.
             QString talonario;
             {
                 QString tipo = TCNumeracion.trimmed().isEmpty() ? TC : TCNumeracion;
                 QString letra = SucNroLetra.mid(12, 1);
                 const QString siguiente = QString::number(SucNroLetra.mid(4, 8).toLongLong() + 1);
                 ast::ActualizaUltimoNroCpte(tipo, QStringLiteral("VENTAS"), SucNroLetra.mid(0, 4), siguiente, letra, true,
                                             talonario, false, false, TalonariosLeidos.get());
             }
             // The numbers read as "the highest plus one" are taken first: a station that took
             // one of them meanwhile refuses the whole batch before any other row is written.
             QStringList partes{SentenciasNumerosTomados(), ScriptCCosto};
             partes += ListaDeSentencias;
             partes << NumeracionNCPE << talonario;
             // Consecutive rows of one table (the lines' above all) go as INSERTs of many rows.
             const QStringList unidas = filas::UneInserts(partes);
             qsizetype largo = 0;
             for (const QString& s : unidas) largo += vb::vbCr.size() + s.size();
             QString texto;
             texto.reserve(largo);
             for (const QString& s : unidas) texto.append(vb::vbCr).append(s);
             // A voucher saved again: its stored rows go first, in the same transaction.
             if (Estado().mModificacionRemitos || Estado().mModificacionFacturas) SqlEliminaCpte(cpte, texto);
             if (Estado().mModificacionPedidos) SqlEliminaCpte(cpte, texto);
             if (Estado().mModificacionRecepcion) SqlEliminaCpte(cpte, texto);
             Batch = kBeginTransaction + vb::vbCr + vb::vbCr + texto + vb::vbCr;
         }},
    };
    const vb::TrapResult r = vb::RunTrapped(
        pasos, [&] { return fin || ConexionPerdida(); },
        [&](const vb::VbError& e, const vb::TrappedStep&) {
            const int answer = ModGlobal::gDB->TratamientoErrores(e, 23, kRutina);
            // Ignoring a failed step would store the voucher without what that step gathers.
            return answer == vb::TrapRetry ? static_cast<int>(vb::TrapRetry) : static_cast<int>(vb::TrapAbort);
        });
    if (ConexionPerdida() && !fin) terminaPorPerdida();
    if (r == vb::TrapResult::Aborted) {
        Estado().mCampoConError = true;
        return;
    }
    if (fin) return;
    if (Estado().mCampoConError) {
        // A statement builder refused (its own message said why): nothing is sent.
        Estado().mRenumerar = false;
        return;
    }
    if (ModFacturacionElectronica::gEsElectronica && Ventana().FEExisteCpte(Ventana().FNTC(), SucNroLetra)) {
        Estado().mRenumerar = true;
        Estado().mCampoConError = true;
        LimpiezaGrabacion(cpte);
        return;
    }
    // The CAE request is built before anything is sent: one the agency would refuse for want of
    // a document, a code or amounts that add up stops the save here.
    if (Estado().mFacturaElectronica || ModFacturacionElectronica::gEsElectronica) {
        Mensaje.clear();
        if (!ArmaSolicitudCAE(cpte, SolicitudFE, Mensaje)) {
            rechaza(Mensaje, ui::vbExclamation, kAvisoOperador);
            return;
        }
    }
    Ventana().Servicios().EjecutaLote(*this);
    if (Confirmado) PasosTrasGrabacion(cpte);
}

void voucher::GrabacionCpte::NotaElectronicaAplicada(const voucher::CpteAGrabar& cpte, bool& fin) {
    const QString tipo = Ventana().FNTC();
    if (!ModFacturacionElectronica::gEsElectronica || !voucher::EsTipo(tipo, {"NC", "ND"})) return;
    QString anulada;
    if (!AP_SucNroLetra.isEmpty() && voucher::MismoTipo(cpte.TipoAplicado, QStringLiteral("FC"))) {
        anulada = AP_SucNroLetra;
        ModFacturacionElectronica::gTCAsociadoFE = QStringLiteral("FC");
    } else {
        const voucher::FacturaAnulada f = voucher::PideFacturaAnulada();
        anulada = f.IdComprobante;
        ModFacturacionElectronica::gTCAsociadoFE = f.TC;
        // The invoice named in the dialog is the note's applied voucher: the header, its
        // application and the CAE request name it, not what the applied boxes held.
        FacturaDelDialogo = f;
        if (anulada.isEmpty()) {
            ui::MsgBox(QStringLiteral("Deberá informar la factura que anula para continuar"), ui::vbInformation,
                       QStringLiteral("Aviso"));
            Estado().mCampoConError = true;
            fin = true;
            return;
        }
    }
    ado::Recordset rs;
    Ventana().ValidacionesFactura(Mensaje, anulada.mid(0, 4), anulada.mid(4, 8), anulada.mid(12, 1), rs, true);
    if (Estado().mCampoConError) {
        ui::MsgBox(Mensaje, ui::vbInformation, kAvisoOperador);
        fin = true;
        return;
    }
    ModFacturacionElectronica::gCpteAsociadoFE = anulada;
}

void voucher::GrabacionCpte::EjecutaLote() {
    const auto deshace = [&] {
        DeshaceTodo();
        TransaccionAbierta = false;
        NumeracionBloqueada = false;   // undone with it
    };
    const auto falloBatch = [&](bool porLaBase) {
        // Rolled back before the error row is written: a row written inside the transaction
        // would vanish with it.
        deshace();
        Estado().mCampoConError = true;
        if (porLaBase) RegistraError(*this);
    };
    // The server undid the transaction when the connection was lost: nothing of the voucher is
    // stored. The box of the loss says so, or, told of the loss already, a word of its own.
    const auto perdidaSinGrabar = [&] {
        TransaccionAbierta = false;
        NumeracionBloqueada = false;
        Estado().mCampoConError = true;
        Estado().mRenumerar = false;
        DB_Dll& db = ModGlobal::gDB.Get();
        if (!db.gCnn.Lost() || db.PerdidaAvisada()) ui::MsgBox(kNoGrabado, ui::vbExclamation, kAvisoOperador);
        else db.AvisaConexionPerdida(kNoGrabado);
    };
    // A read of the save that connected again after the lock began left the lock's transaction behind.
    if (ConexionPerdida() || (NumeracionBloqueada && ModGlobal::gDB->gCnn.Opens() != SesionBloqueo)) {
        perdidaSinGrabar();
        return;
    }
    try {
        SqleFC.clear();
        TransaccionAbierta = true;
        const bool electronica = Estado().mFacturaElectronica || ModFacturacionElectronica::gEsElectronica;
        // With no electronic invoice to ask for between them, the COMMIT goes with the batch
        // when every statement of it ran well.
        if (ConexionAbierta()) {
            ModGlobal::gDB->gCnn.ErrorsList().Clear();
            // The stamps of mutual-aid vouchers are counted inside the transaction before its COMMIT.
            if (!electronica && MutualesMarcadas.empty()) ModGlobal::gDB->gCnn.CommitWithNextBatch();
        }
        // Under the numbering lock the transaction is open already: the batch goes on in it.
        EnviaIgnorando(NumeracionBloqueada && Batch.startsWith(kBeginTransaction) ? Batch.mid(kBeginTransaction.size())
                                                                                  : Batch);
        const bool conCommit = ModGlobal::gDB->gCnn.LastBatchCommit() != ado::Connection::BatchCommit::NotSent;
        int32_t nativo = 0;
        QString descripcion;
        if (ConexionPerdida() && !conCommit) {
            perdidaSinGrabar();
            return;
        }
        const bool perdida = !ConexionAbierta();
        if (!conCommit && (PrimerError(nativo, descripcion) || perdida)) {
            SqlFallido = Batch;
            ErrorNativo = perdida && nativo == 0 ? static_cast<int32_t>(ado::adErrConnectionLost) : nativo;
            DescripcionError = descripcion;
            Estado().mRenumerar = false;
            // Another station's save took a number of this one, or held rows this one needed.
            if (ErrorNativo == kClaveDuplicada || ErrorNativo == kVictimaBloqueo) NumeroTomado();
            falloBatch(true);
            if (!Estado().mRenumerar && !Estado().mNumeroTomado)
                ui::MsgBox(QString::number(ErrorNativo) + QStringLiteral(" ") + DescripcionError, ui::vbCritical,
                           kAvisoOperador);
            return;
        }
        // Another station's invoice stamped one of this voucher's mutual-aid vouchers first: the
        // update found it stamped already and left it, so this voucher is not stored.
        if (!conCommit && !MutualesMarcadas.empty()) {
            const std::vector<qlonglong> faltan = MutualesNoMarcadas(MutualesMarcadas, SucNroLetra);
            if (!faltan.empty()) {
                QStringList ids;
                for (qlonglong id : faltan) ids << QString::number(id);
                deshace();
                Estado().mCampoConError = true;
                Estado().mRenumerar = false;
                ui::MsgBox(QStringLiteral("Las órdenes de mutual ") + ids.join(QStringLiteral(", ")) +
                               QStringLiteral(" ya fueron facturadas por otro comprobante. Quítelas del comprobante y "
                                              "grabe de nuevo."),
                           ui::vbCritical, kAvisoOperador);
                return;
            }
        }
        TC = TCBase;
        if (electronica) {   // its COMMIT never went with the batch
            PreparaFCElectronica(SqleFC, Mensaje);
            if (SqleFC.trimmed().isEmpty()) {
                SqlFallido = Batch;
                ErrorNativo = 0;
                DescripcionError = Mensaje;
                falloBatch(true);
                if (Mensaje.left(22).compare(einvoice::kErrorNumeracion, Qt::CaseInsensitive) == 0) {
                    Estado().mRenumerar = true;
                    // The service's state, asked with an empty request.
                    Ventana().Servicios().SolicitaCAE(einvoice::SolicitudCAE{});
                }
                if (!Estado().mRenumerar) MuestraNoGrabado();
                return;
            }
        }
        if (!conCommit) EnviaIgnorando(QStringLiteral("COMMIT TRANSACTION"));
        // A COMMIT without answer may have stored the voucher or not: the server tells, once it answers.
        const std::optional<bool> grabado = ConexionPerdida() ? CpteGrabadoTrasPerdida() : std::optional<bool>();
        if (grabado == false) {
            perdidaSinGrabar();
            return;
        }
        if (ConexionPerdida() && !grabado.has_value()) {
            TransaccionAbierta = false;
            NumeracionBloqueada = false;
            Estado().mCampoConError = true;
            ui::MsgBox(QStringLiteral("No se pudo saber si el comprobante quedó grabado: el servidor de la base de datos no "
                                      "responde. Cuando vuelva la conexión, búsquelo antes de grabarlo de nuevo."),
                       ui::vbExclamation, kAvisoOperador);
            return;
        }
        if (grabado == true) {
            ModGlobal::gDB->gCnn.ErrorsList().Clear();
            ui::MsgBox(QStringLiteral("El comprobante quedó grabado."), ui::vbInformation, kAvisoOperador);
        } else if (PrimerError(nativo, descripcion) || !ConexionAbierta()) {
            SqlFallido = QStringLiteral("COMMIT TRANSACTION");
            ErrorNativo = ConexionAbierta() ? nativo : static_cast<int32_t>(ado::adErrConnectionLost);
            DescripcionError = descripcion;
            falloBatch(true);
            if (AvisaDisco(ErrorNativo, DescripcionError)) return;
            ui::MsgBox(DescripcionError, ui::vbCritical, kAvisoOperador);
            ui::MsgBox(QStringLiteral("Transaccion Abortada... ") + vb::vbCrLf +
                           QStringLiteral("Comuniquese con su departamento de sistemas"),
                       ui::vbCritical, kAvisoOperador);
            return;
        }
        TransaccionAbierta = false;
        NumeracionBloqueada = false;
        Confirmado = true;
        if (!SqleFC.trimmed().isEmpty()) {
            EnviaIgnorando(SqleFC);
            if (PrimerError(nativo, descripcion) || !ConexionAbierta()) {
                // The journal keeps the grant: the recovery writes the record later.
                SqlFallido = SqleFC;
                ErrorNativo = nativo;
                DescripcionError = descripcion;
                RegistraError(*this);
                ui::MsgBox(descripcion + vb::vbCrLf +
                               QStringLiteral("El CAE quedó registrado y se completará al reiniciar o al verificar la "
                                              "numeración."),
                           ui::vbCritical, kAvisoOperador);
            } else {
                einvoice::CAERegistrado(SolicitudFE);
            }
        }
        SqleFC.clear();
    } catch (const vb::VbError& e) {
        // A runtime error while the transaction may be open: undo it whole.
        if (!TransaccionAbierta) throw;
        Estado().mRenumerar = false;
        int32_t nativo = 0;
        QString descripcion;
        const bool duplicado = PrimerError(nativo, descripcion) && nativo == kClaveDuplicada;
        deshace();
        AnotaFallo(*this, nativo != 0 ? nativo : e.Number, errorlog::DescripcionParaOperador(e));
        if (duplicado) {
            const int r = ui::MsgBox(QStringLiteral("desea que el sistema Cambie Automaticamente el Número "),
                                     ui::vbYesNo | ui::vbQuestion, QStringLiteral("Aviso al Operador"));
            if (r == ui::vbYes) Estado().mRenumerar = true;
            Estado().mCampoConError = true;
            return;
        }
        Estado().mCampoConError = true;
        ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbCritical, QStringLiteral("Grabacion abortada"));
    } catch (...) {
        deshace();
        Estado().mCampoConError = true;
        ui::MsgBox(QStringLiteral("Error inesperado al grabar el comprobante."), ui::vbCritical,
                   QStringLiteral("Grabacion abortada"));
    }
}

std::optional<bool> voucher::GrabacionCpte::CpteGrabadoTrasPerdida() {
    DB_Dll& db = ModGlobal::gDB.Get();
    // A server that answers at once is asked without a word; otherwise the box of the loss.
    bool abierta = db.VuelveAConectar();
    for (;;) {
        if (!abierta && !db.AvisaConexionPerdida(QStringLiteral(
                            "El servidor no respondió a la confirmación del comprobante: al volver a conectar se sabrá "
                            "si quedó grabado.")))
            return std::nullopt;
        try {
            ado::RecordsetPtr rs = db.gCnn.Execute(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE ") + HuellaCabecera);
            return !rs->EOF_() && rs->Fields(0).Value.toInt() > 0;
        } catch (const vb::VbError&) {
            if (!db.gCnn.Lost()) return std::nullopt;
            abierta = false;
        }
    }
}
