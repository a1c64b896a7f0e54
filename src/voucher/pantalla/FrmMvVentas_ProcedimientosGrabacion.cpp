// The save's procedures under the window's own names: each one a call into the save class
// (grabacion/GrabacionCpte.h). A procedure called without a save runs in a save of its own.
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"

void FrmMvVentas::ActualizarDatos(voucher::GrabacionCpte& g) { g.ActualizarDatos(); }

void FrmMvVentas::ActualizarDatos() {
    voucher::GrabacionCpte g(*this);
    g.ActualizarDatos();
}

void FrmMvVentas::EjecutaLoteGrabacion(voucher::GrabacionCpte& g) { g.EjecutaLote(); }

voucher::EntradaClasificacion FrmMvVentas::EntradaClasificacion() {
    return voucher::GrabacionCpte(*this).EntradaClasificacion();
}

voucher::EntradaClasificacion FrmMvVentas::EntradaClasificacion(const voucher::CpteAGrabar& cpte) {
    return voucher::GrabacionCpte(*this).EntradaClasificacion(cpte);
}

bool FrmMvVentas::DatosCpte(const QString& TC, bool& GeneraAsientoVentas, bool& DescargaStock, bool& AfectaLibroDeIVA,
                            bool& EsDebito) {
    return voucher::GrabacionCpte(*this).DatosCpte(TC, GeneraAsientoVentas, DescargaStock, AfectaLibroDeIVA, EsDebito);
}

void FrmMvVentas::ActualizaInsumosComprobante(const voucher::CpteAGrabar& cpte, const voucher::GrabacionCpte& g,
                                              QStringList& ListaDeSentencias, vb::Currency& ProporcionalPercep,
                                              vb::Currency& PorIVA) {
    g.ActualizaInsumosComprobante(cpte, ListaDeSentencias, ProporcionalPercep, PorIVA);
}

void FrmMvVentas::ActualizaViaje(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC,
                                 const QString& SucNroLetra) {
    voucher::GrabacionCpte(*this).ActualizaViaje(cpte, ListaDeSentencias, TC, SucNroLetra);
}

// The sales entry's procedures, and the steps after the commit that tests or the window's close
// call. finalizaCpte stays for the header's follow-ups until they are the save's own.
void FrmMvVentas::AgregaLineaAsiento(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    g.AgregaLineaAsiento(cpte);
}

bool FrmMvVentas::ArmaCuentasVenta(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    return g.ArmaCuentasVenta(cpte);
}

bool FrmMvVentas::CuentaAjusteRedondeo(vb::Currency TotalDebe, vb::Currency TotalHaber, QString& Cuenta,
                                       vb::Currency& Importe, QString& DebeHaber, bool EsDebito) {
    return voucher::GrabacionCpte(*this).CuentaAjusteRedondeo(TotalDebe, TotalHaber, Cuenta, Importe, DebeHaber,
                                                              EsDebito);
}

bool FrmMvVentas::ArmaAsientoVenta(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    return g.ArmaAsientoVenta(cpte);
}

void FrmMvVentas::EmiteCpteFiscal(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) { g.EmiteCpteFiscal(cpte); }

void FrmMvVentas::AnulaComprobante(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& IdComprobante,
                                   QStringList& ListaDeSentencias) {
    voucher::GrabacionCpte(*this).AnulaComprobante(cpte, TC, IdComprobante, ListaDeSentencias);
}

void FrmMvVentas::ImprimirCpte(const voucher::CpteAGrabar& cpte, const QString& SucNroLetra, const QString& AstSuc,
                               const QString& AstNro, const QString& AstLetra, const QString& TCRecibo) {
    voucher::GrabacionCpte(*this).ImprimirCpte(cpte, SucNroLetra, AstSuc, AstNro, AstLetra, TCRecibo);
}

void FrmMvVentas::finalizaCpte(const QString& SucNroLetra, const QString& TC, QStringList& ListaDeSentencias) {
    voucher::GrabacionCpte(*this).finalizaCpte(SucNroLetra, TC, ListaDeSentencias);
}

void FrmMvVentas::VerificaMail(const voucher::CpteAGrabar& cpte) { voucher::GrabacionCpte(*this).VerificaMail(cpte); }
