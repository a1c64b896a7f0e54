// The save's procedures under the window's own names: each one a call into the save class
// (grabacion/GrabacionCpte.h). A procedure called without a save runs in a save of its own.
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"

// The save goes through Servicios() instead of being called directly, and g stays the caller's, so
// what the caller put in it is still there. On the toolbar's BORRAR, g already holds
// Comando.DiasCondicion and mEsAlta was set to false just before this call. Nothing is caught
// here: an error 5 raised inside ends the "Baja" step only, and the click goes on with "Reinicio".
void FrmMvVentas::ActualizarDatos(voucher::GrabacionCpte& g) { Servicios().ActualizarDatos(g); }

// For callers with no save at hand. The new save calls its own ActualizarDatos without passing
// through Servicios(), and it does not carry the Comando.DiasCondicion a toolbar click stores in
// its own g. It is destroyed on return, so a caller that needs its state afterwards must use the
// overload that takes g.
void FrmMvVentas::ActualizarDatos() {
    voucher::GrabacionCpte g(*this);
    g.ActualizarDatos();
}

// The result comes back by value because the save that computes it is gone when the statement
// ends.
voucher::EntradaClasificacion FrmMvVentas::EntradaClasificacion() {
    return voucher::GrabacionCpte(*this).EntradaClasificacion();
}

// Works from the voucher passed in; the overload without arguments leaves the save with the window
// alone.
voucher::EntradaClasificacion FrmMvVentas::EntradaClasificacion(const voucher::CpteAGrabar& cpte) {
    return voucher::GrabacionCpte(*this).EntradaClasificacion(cpte);
}

// The four flags come back through the caller's variables, apart from the returned bool; the
// temporary save keeps none of them.
bool FrmMvVentas::DatosCpte(const QString& TC, bool& GeneraAsientoVentas, bool& DescargaStock, bool& AfectaLibroDeIVA,
                            bool& EsDebito) {
    return voucher::GrabacionCpte(*this).DatosCpte(TC, GeneraAsientoVentas, DescargaStock, AfectaLibroDeIVA, EsDebito);
}

// g is const here: the statements and both amounts come back through the reference arguments, not
// through the save.
void FrmMvVentas::ActualizaInsumosComprobante(const voucher::CpteAGrabar& cpte, const voucher::GrabacionCpte& g,
                                              QStringList& ListaDeSentencias, vb::Currency& ProporcionalPercep,
                                              vb::Currency& PorIVA) {
    g.ActualizaInsumosComprobante(cpte, ListaDeSentencias, ProporcionalPercep, PorIVA);
}

// The temporary save does not know the caller's running save, so the list passed by reference is
// what links the two.
void FrmMvVentas::ActualizaViaje(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC,
                                 const QString& SucNroLetra) {
    voucher::GrabacionCpte(*this).ActualizaViaje(cpte, ListaDeSentencias, TC, SucNroLetra);
}

// ---- what the save gathers after the header row, and its checks ----
void FrmMvVentas::AgregaOtrosConceptos(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    // g is not const, so it must be the save that the following steps go on using; a temporary one
    // would lose whatever is stored in it.
    g.AgregaOtrosConceptos(cpte);
}

void FrmMvVentas::GeneraReservas(const voucher::CpteAGrabar& cpte, const voucher::GrabacionCpte& g,
                                 QStringList& ListaDeSentencias) {
    g.GeneraReservas(cpte, ListaDeSentencias);
}

// Needs the running save but cannot change it through g; the statements travel in the caller's
// list.
void FrmMvVentas::Actualiza_Tareas(const voucher::CpteAGrabar& cpte, const voucher::GrabacionCpte& g,
                                   QStringList& ListaDeSentencias) {
    g.Actualiza_Tareas(cpte, ListaDeSentencias);
}

// The result is a single text in SqlTemp, not an entry in a statement list as in the neighbouring
// procedures; the caller has to place it.
void FrmMvVentas::SqlEliminaCpte(const voucher::CpteAGrabar& cpte, QString& SqlTemp) {
    voucher::GrabacionCpte(*this).SqlEliminaCpte(cpte, SqlTemp);
}

// Takes no CpteAGrabar: the two vouchers are told apart by argument order alone, the AP_ pair
// first and the TC pair second. All four are plain texts, so the compiler does not notice a swap.
void FrmMvVentas::GeneraScriptFP(QStringList& ListaDeSentencias, const QString& AP_TC, const QString& AP_SucNroLetra,
                                 const QString& TC, const QString& SucNroLetra) {
    voucher::GrabacionCpte(*this).GeneraScriptFP(ListaDeSentencias, AP_TC, AP_SucNroLetra, TC, SucNroLetra);
}

// The row Fila of the grid, read here on the window side, merged by the save.
void FrmMvVentas::AgruparLotes(ui::GridModel& Grilla, QString& LoteSerieNVO, QString& CantidadesNvo, int32_t Fila) {
    voucher::GrabacionCpte(*this).AgruparLotes(grillas::LeeFila(Grilla, Fila), LoteSerieNVO, CantidadesNvo);
}

// Two results: the bool and the text left in Mensaje.
bool FrmMvVentas::ValidacionesPrevias(const voucher::CpteAGrabar& cpte, QString& Mensaje) {
    return voucher::GrabacionCpte(*this).ValidacionesPrevias(cpte, Mensaje);
}

// Gives back both a bool and lHayError; neither is derived from the other here, so a caller should
// read both.
bool FrmMvVentas::ValidaCondCpraFinal(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& CondVta,
                                      bool& lHayError) {
    return voucher::GrabacionCpte(*this).ValidaCondCpraFinal(cpte, TC, CondVta, lHayError);
}

QString FrmMvVentas::LotesReales(const QString& Lotes, const QString& Cantidades) {
    return voucher::GrabacionCpte(*this).LotesReales(Lotes, Cantidades);
}

// Returns nothing and takes cpte as const, so any effect has to reach the window or something
// outside the temporary save.
void FrmMvVentas::DatosDevolucionProveedores(const voucher::CpteAGrabar& cpte) {
    voucher::GrabacionCpte(*this).DatosDevolucionProveedores(cpte);
}

// The header row and the settling statements.
void FrmMvVentas::ActualizaDetalleComprobante(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g,
                                              QStringList& ListaDeSentencias, const QString& TC,
                                              const QString& SucNroLetra, const vb::Currency& Cotiza) {
    g.ActualizaDetalleComprobante(cpte, ListaDeSentencias, TC, SucNroLetra, Cotiza);
}

// Runs on the caller's g, as the header row does, so both see the same save state.
bool FrmMvVentas::AsientoCobranza(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    return g.AsientoCobranza(cpte);
}

// Both cpte and g are const and there is no output argument: the bool is the direct answer to the
// caller.
bool FrmMvVentas::CamposCabecera(const voucher::CpteAGrabar& cpte, const voucher::GrabacionCpte& g, const QString& TC,
                                 const QString& SucNroLetra, const vb::Currency& Cotiza) {
    return g.CamposCabecera(cpte, TC, SucNroLetra, Cotiza);
}

void FrmMvVentas::SeguimientosCabecera(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias,
                                       const QString& TC, const QString& SucNroLetra, const QString& AP_SucNroLetra,
                                       const QString& TipoAplicado, bool AplicacionesViaje) {
    voucher::GrabacionCpte(*this).SeguimientosCabecera(cpte, ListaDeSentencias, TC, SucNroLetra, AP_SucNroLetra,
                                                       TipoAplicado, AplicacionesViaje);
}

// No voucher is passed: the save gets just the window it is built on and the list.
void FrmMvVentas::ConciliaNCPE(QStringList& ListaDeSentencias) {
    voucher::GrabacionCpte(*this).ConciliaNCPE(ListaDeSentencias);
}

void FrmMvVentas::ActualizaAcumulador(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias,
                                      const QString& TC) {
    voucher::GrabacionCpte(*this).ActualizaAcumulador(cpte, ListaDeSentencias, TC);
}

// The sales entry's procedures, and the steps after the commit that the window's close calls.
void FrmMvVentas::AgregaLineaAsiento(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    g.AgregaLineaAsiento(cpte);
}

// Shares g with AgregaLineaAsiento and ArmaAsientoVenta. Passing a different save to one of them
// would separate it from what the others leave there.
bool FrmMvVentas::ArmaCuentasVenta(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    return g.ArmaCuentasVenta(cpte);
}

// The totals are passed by value, so the caller's debit and credit sums stay as they were;
// account, amount and side come back in Cuenta, Importe and DebeHaber.
bool FrmMvVentas::CuentaAjusteRedondeo(vb::Currency TotalDebe, vb::Currency TotalHaber, QString& Cuenta,
                                       vb::Currency& Importe, QString& DebeHaber, bool EsDebito) {
    return voucher::GrabacionCpte(*this).CuentaAjusteRedondeo(TotalDebe, TotalHaber, Cuenta, Importe, DebeHaber,
                                                              EsDebito);
}

bool FrmMvVentas::ArmaAsientoVenta(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    return g.ArmaAsientoVenta(cpte);
}

// Takes the running save and not a new one, so whatever it stores in g is still there for the
// caller afterwards.
void FrmMvVentas::EmiteCpteFiscal(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    g.EmiteCpteFiscal(cpte);
}

void FrmMvVentas::AnulaComprobante(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& IdComprobante,
                                   QStringList& ListaDeSentencias) {
    voucher::GrabacionCpte(*this).AnulaComprobante(cpte, TC, IdComprobante, ListaDeSentencias);
}

// Runs on a new save, so the voucher and entry numbers must come in as arguments; nothing held
// only by the finished save reaches it.
void FrmMvVentas::ImprimirCpte(const voucher::CpteAGrabar& cpte, const QString& SucNroLetra, const QString& AstSuc,
                               const QString& AstNro, const QString& AstLetra, const QString& TCRecibo) {
    voucher::GrabacionCpte(*this).ImprimirCpte(cpte, SucNroLetra, AstSuc, AstNro, AstLetra, TCRecibo);
}

void FrmMvVentas::VerificaMail(const voucher::CpteAGrabar& cpte) { voucher::GrabacionCpte(*this).VerificaMail(cpte); }

// One letter apart from VerificaMail but another route: this one goes through Servicios() with the
// window as first argument, creates no save here and names the voucher by account, type and number
// instead of a CpteAGrabar.
void FrmMvVentas::VerificaeMail(const QString& Cuenta, const QString& TC, const QString& IdComprobante,
                                bool PorPantalla, bool ForzarEnvio) {
    Servicios().VerificaeMail(this, Cuenta, TC, IdComprobante, PorPantalla, ForzarEnvio);
}
