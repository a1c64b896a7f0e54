// Builders of the save still defined on the window, reached from the save class.
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"

void voucher::GrabacionCpte::AgregaLineaAsiento(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AgregaLineaAsiento(cpte, *this); }
void voucher::GrabacionCpte::BuscaCuentaAcumulada() { static_cast<FrmMvVentas&>(Ventana()).BuscaCuentaAcumulada(*this); }
bool voucher::GrabacionCpte::ArmaCuentasVenta(const voucher::CpteAGrabar& cpte) { return static_cast<FrmMvVentas&>(Ventana()).ArmaCuentasVenta(cpte, *this); }
bool voucher::GrabacionCpte::CuentaAjusteRedondeo(vb::Currency TotalDebe, vb::Currency TotalHaber, QString& Cuenta,
                              vb::Currency& Importe, QString& DebeHaber, bool EsDebito) { return static_cast<FrmMvVentas&>(Ventana()).CuentaAjusteRedondeo(TotalDebe, TotalHaber, Cuenta, Importe, DebeHaber, EsDebito); }
void voucher::GrabacionCpte::GeneraAsientoMutuales(QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).GeneraAsientoMutuales(ListaDeSentencias); }
bool voucher::GrabacionCpte::ArmaAsientoVenta(const voucher::CpteAGrabar& cpte) { return static_cast<FrmMvVentas&>(Ventana()).ArmaAsientoVenta(cpte, *this); }
void voucher::GrabacionCpte::PasosTrasGrabacion(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).PasosTrasGrabacion(cpte, *this); }
void voucher::GrabacionCpte::LimpiezaGrabacion(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).LimpiezaGrabacion(cpte, *this); }
vb::Currency voucher::GrabacionCpte::fnImpDtoConIVA() { return static_cast<FrmMvVentas&>(Ventana()).fnImpDtoConIVA(); }
void voucher::GrabacionCpte::EmiteCpteFiscal(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).EmiteCpteFiscal(cpte, *this); }
void voucher::GrabacionCpte::AjustaImportesFiscales(const voucher::CpteAGrabar& cpte, const vb::Currency& TotalAntes) { static_cast<FrmMvVentas&>(Ventana()).AjustaImportesFiscales(cpte, *this, TotalAntes); }
void voucher::GrabacionCpte::AnulaComprobante(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& IdComprobante,
                          QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).AnulaComprobante(cpte, TC, IdComprobante, ListaDeSentencias); }
void voucher::GrabacionCpte::AnulaPorErrorFiscal(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AnulaPorErrorFiscal(cpte, *this); }
void voucher::GrabacionCpte::ImprimirCpte(const voucher::CpteAGrabar& cpte, const QString& SucNroLetra, const QString& AstSuc,
                      const QString& AstNro, const QString& AstLetra, const QString& TCRecibo) { static_cast<FrmMvVentas&>(Ventana()).ImprimirCpte(cpte, SucNroLetra, AstSuc, AstNro, AstLetra, TCRecibo); }
void voucher::GrabacionCpte::finalizaCpte(const QString& SucNroLetra, const QString& TC, QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).finalizaCpte(SucNroLetra, TC, ListaDeSentencias); }
void voucher::GrabacionCpte::actualizaStockTransporte(const QString& SucNroLetra, const QString& TC, const QString& IdComplemento,
                                  QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).actualizaStockTransporte(SucNroLetra, TC, IdComplemento, ListaDeSentencias); }
void voucher::GrabacionCpte::verificarEnvioRemoto(const QString& TC, const QString& IdComprobante) { static_cast<FrmMvVentas&>(Ventana()).verificarEnvioRemoto(TC, IdComprobante); }
void voucher::GrabacionCpte::VerificaMail(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).VerificaMail(cpte); }
