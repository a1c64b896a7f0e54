// Builders of the save still defined on the window, reached from the save class.
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"

void voucher::GrabacionCpte::AgregaLineaAsiento() { static_cast<FrmMvVentas&>(Ventana()).AgregaLineaAsiento(*this); }
void voucher::GrabacionCpte::BuscaCuentaAcumulada() { static_cast<FrmMvVentas&>(Ventana()).BuscaCuentaAcumulada(*this); }
bool voucher::GrabacionCpte::ArmaCuentasVenta() { return static_cast<FrmMvVentas&>(Ventana()).ArmaCuentasVenta(*this); }
bool voucher::GrabacionCpte::CuentaAjusteRedondeo(vb::Currency TotalDebe, vb::Currency TotalHaber, QString& Cuenta,
                              vb::Currency& Importe, QString& DebeHaber, bool EsDebito) { return static_cast<FrmMvVentas&>(Ventana()).CuentaAjusteRedondeo(TotalDebe, TotalHaber, Cuenta, Importe, DebeHaber, EsDebito); }
void voucher::GrabacionCpte::GeneraAsientoMutuales(QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).GeneraAsientoMutuales(ListaDeSentencias); }
bool voucher::GrabacionCpte::ArmaAsientoVenta() { return static_cast<FrmMvVentas&>(Ventana()).ArmaAsientoVenta(*this); }
bool voucher::GrabacionCpte::ValidacionesPrevias(const voucher::CpteAGrabar& cpte, QString& Mensaje) { return static_cast<FrmMvVentas&>(Ventana()).ValidacionesPrevias(cpte, Mensaje); }
bool voucher::GrabacionCpte::ValidaCondCpraFinal(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& CondVta,
                             bool& lHayError) { return static_cast<FrmMvVentas&>(Ventana()).ValidaCondCpraFinal(cpte, TC, CondVta, lHayError); }
QString voucher::GrabacionCpte::LotesReales(const QString& Lotes, const QString& Cantidades) { return static_cast<FrmMvVentas&>(Ventana()).LotesReales(Lotes, Cantidades); }
void voucher::GrabacionCpte::DatosDevolucionProveedores(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).DatosDevolucionProveedores(cpte); }
void voucher::GrabacionCpte::AgregaOtrosConceptos(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AgregaOtrosConceptos(cpte, *this); }
void voucher::GrabacionCpte::AgregaObservacion(const voucher::CpteAGrabar& cpte, int32_t Linea,
                           bool NotaAnticipo) { static_cast<FrmMvVentas&>(Ventana()).AgregaObservacion(cpte, *this, Linea, NotaAnticipo); }
void voucher::GrabacionCpte::AsignaBono(const voucher::CpteAGrabar& cpte, int32_t Linea) { static_cast<FrmMvVentas&>(Ventana()).AsignaBono(cpte, *this, Linea); }
void voucher::GrabacionCpte::AgregaAccionCpte() { static_cast<FrmMvVentas&>(Ventana()).AgregaAccionCpte(*this); }
bool voucher::GrabacionCpte::AgregaMovimientosStock(const voucher::CpteAGrabar& cpte) { return static_cast<FrmMvVentas&>(Ventana()).AgregaMovimientosStock(cpte, *this); }
void voucher::GrabacionCpte::GeneraReservas(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias) const { static_cast<FrmMvVentas&>(Ventana()).GeneraReservas(cpte, *this, ListaDeSentencias); }
void voucher::GrabacionCpte::Actualiza_Tareas(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias) const { static_cast<FrmMvVentas&>(Ventana()).Actualiza_Tareas(cpte, *this, ListaDeSentencias); }
void voucher::GrabacionCpte::AgregaAplicaciones(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AgregaAplicaciones(cpte, *this); }
void voucher::GrabacionCpte::AgregaAplicacion(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AgregaAplicacion(cpte, *this); }
void voucher::GrabacionCpte::AgregaAplicacionPar(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AgregaAplicacionPar(cpte, *this); }
void voucher::GrabacionCpte::CierraAplicado() { static_cast<FrmMvVentas&>(Ventana()).CierraAplicado(*this); }
void voucher::GrabacionCpte::SqlEliminaCpte(const voucher::CpteAGrabar& cpte, QString& SqlTemp) { static_cast<FrmMvVentas&>(Ventana()).SqlEliminaCpte(cpte, SqlTemp); }
void voucher::GrabacionCpte::GeneraScriptFP(QStringList& ListaDeSentencias, const QString& AP_TC, const QString& AP_SucNroLetra,
                        const QString& TC, const QString& SucNroLetra) { static_cast<FrmMvVentas&>(Ventana()).GeneraScriptFP(ListaDeSentencias, AP_TC, AP_SucNroLetra, TC, SucNroLetra); }
void voucher::GrabacionCpte::AgruparLotes(ui::GridModel& Grilla, QString& LoteSerieNVO, QString& CantidadesNvo, int32_t Fila) { static_cast<FrmMvVentas&>(Ventana()).AgruparLotes(Grilla, LoteSerieNVO, CantidadesNvo, Fila); }
void voucher::GrabacionCpte::AgruparLotes(const grillas::FilaGrilla& Fila, QString& LoteSerieNVO, QString& CantidadesNvo) const { static_cast<FrmMvVentas&>(Ventana()).AgruparLotes(Fila, LoteSerieNVO, CantidadesNvo); }
void voucher::GrabacionCpte::PasosTrasGrabacion() { static_cast<FrmMvVentas&>(Ventana()).PasosTrasGrabacion(*this); }
void voucher::GrabacionCpte::LimpiezaGrabacion() { static_cast<FrmMvVentas&>(Ventana()).LimpiezaGrabacion(*this); }
vb::Currency voucher::GrabacionCpte::fnImpDtoConIVA() { return static_cast<FrmMvVentas&>(Ventana()).fnImpDtoConIVA(); }
void voucher::GrabacionCpte::EmiteCpteFiscal() { static_cast<FrmMvVentas&>(Ventana()).EmiteCpteFiscal(*this); }
void voucher::GrabacionCpte::AjustaImportesFiscales(const vb::Currency& TotalAntes) { static_cast<FrmMvVentas&>(Ventana()).AjustaImportesFiscales(*this, TotalAntes); }
void voucher::GrabacionCpte::AnulaComprobante(const QString& TC, const QString& IdComprobante, QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).AnulaComprobante(TC, IdComprobante, ListaDeSentencias); }
void voucher::GrabacionCpte::AnulaPorErrorFiscal() { static_cast<FrmMvVentas&>(Ventana()).AnulaPorErrorFiscal(*this); }
void voucher::GrabacionCpte::ImprimirCpte(const QString& SucNroLetra, const QString& AstSuc, const QString& AstNro,
                      const QString& AstLetra, const QString& TCRecibo) { static_cast<FrmMvVentas&>(Ventana()).ImprimirCpte(SucNroLetra, AstSuc, AstNro, AstLetra, TCRecibo); }
void voucher::GrabacionCpte::finalizaCpte(const QString& SucNroLetra, const QString& TC, QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).finalizaCpte(SucNroLetra, TC, ListaDeSentencias); }
void voucher::GrabacionCpte::actualizaStockTransporte(const QString& SucNroLetra, const QString& TC, const QString& IdComplemento,
                                  QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).actualizaStockTransporte(SucNroLetra, TC, IdComplemento, ListaDeSentencias); }
void voucher::GrabacionCpte::verificarEnvioRemoto(const QString& TC, const QString& IdComprobante) { static_cast<FrmMvVentas&>(Ventana()).verificarEnvioRemoto(TC, IdComprobante); }
void voucher::GrabacionCpte::VerificaMail() { static_cast<FrmMvVentas&>(Ventana()).VerificaMail(); }
