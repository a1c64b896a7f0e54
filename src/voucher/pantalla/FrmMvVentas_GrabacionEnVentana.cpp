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
int voucher::GrabacionCpte::ColumnasCabecera() { return FrmMvVentas::ColumnasCabecera(); }
bool voucher::GrabacionCpte::CamposCabecera(const QString& TC, const QString& SucNroLetra,
                        const vb::Currency& Cotiza) const { return static_cast<FrmMvVentas&>(Ventana()).CamposCabecera(*this, TC, SucNroLetra, Cotiza); }
void voucher::GrabacionCpte::ActualizaDetalleComprobante(QStringList& ListaDeSentencias, const QString& TC,
                                     const QString& SucNroLetra, const vb::Currency& Cotiza) const { static_cast<FrmMvVentas&>(Ventana()).ActualizaDetalleComprobante(*this, ListaDeSentencias, TC, SucNroLetra, Cotiza); }
void voucher::GrabacionCpte::SeguimientosCabecera(QStringList& ListaDeSentencias, const QString& TC, const QString& SucNroLetra,
                              const QString& AP_SucNroLetra, const QString& TipoAplicado, bool AplicacionesViaje) { static_cast<FrmMvVentas&>(Ventana()).SeguimientosCabecera(ListaDeSentencias, TC, SucNroLetra, AP_SucNroLetra, TipoAplicado, AplicacionesViaje); }
bool voucher::GrabacionCpte::ValidacionesPrevias(QString& Mensaje) { return static_cast<FrmMvVentas&>(Ventana()).ValidacionesPrevias(Mensaje); }
bool voucher::GrabacionCpte::ValidaCondCpraFinal(const QString& TC, const QString& CondVta, bool& lHayError) { return static_cast<FrmMvVentas&>(Ventana()).ValidaCondCpraFinal(TC, CondVta, lHayError); }
QString voucher::GrabacionCpte::LotesReales(const QString& Lotes, const QString& Cantidades) { return static_cast<FrmMvVentas&>(Ventana()).LotesReales(Lotes, Cantidades); }
void voucher::GrabacionCpte::DatosDevolucionProveedores() { static_cast<FrmMvVentas&>(Ventana()).DatosDevolucionProveedores(); }
bool voucher::GrabacionCpte::AsientoCobranza() { return static_cast<FrmMvVentas&>(Ventana()).AsientoCobranza(*this); }
void voucher::GrabacionCpte::AplicacionRecibo() { static_cast<FrmMvVentas&>(Ventana()).AplicacionRecibo(*this); }
void voucher::GrabacionCpte::ConciliaNCPE(QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).ConciliaNCPE(ListaDeSentencias); }
void voucher::GrabacionCpte::ActualizaAcumulador(QStringList& ListaDeSentencias, const QString& TC) { static_cast<FrmMvVentas&>(Ventana()).ActualizaAcumulador(ListaDeSentencias, TC); }
void voucher::GrabacionCpte::AgregaOtrosConceptos() { static_cast<FrmMvVentas&>(Ventana()).AgregaOtrosConceptos(*this); }
void voucher::GrabacionCpte::AgregaObservacion(int32_t Linea, bool NotaAnticipo) { static_cast<FrmMvVentas&>(Ventana()).AgregaObservacion(*this, Linea, NotaAnticipo); }
void voucher::GrabacionCpte::AsignaBono(int32_t Linea) { static_cast<FrmMvVentas&>(Ventana()).AsignaBono(*this, Linea); }
void voucher::GrabacionCpte::AgregaAccionCpte() { static_cast<FrmMvVentas&>(Ventana()).AgregaAccionCpte(*this); }
bool voucher::GrabacionCpte::AgregaMovimientosStock() { return static_cast<FrmMvVentas&>(Ventana()).AgregaMovimientosStock(*this); }
void voucher::GrabacionCpte::GeneraReservas(QStringList& ListaDeSentencias) const { static_cast<FrmMvVentas&>(Ventana()).GeneraReservas(*this, ListaDeSentencias); }
void voucher::GrabacionCpte::Actualiza_Tareas(QStringList& ListaDeSentencias) const { static_cast<FrmMvVentas&>(Ventana()).Actualiza_Tareas(*this, ListaDeSentencias); }
void voucher::GrabacionCpte::AgregaAplicaciones() { static_cast<FrmMvVentas&>(Ventana()).AgregaAplicaciones(*this); }
void voucher::GrabacionCpte::AgregaAplicacion() { static_cast<FrmMvVentas&>(Ventana()).AgregaAplicacion(*this); }
void voucher::GrabacionCpte::AgregaAplicacionPar() { static_cast<FrmMvVentas&>(Ventana()).AgregaAplicacionPar(*this); }
void voucher::GrabacionCpte::CierraAplicado() { static_cast<FrmMvVentas&>(Ventana()).CierraAplicado(*this); }
void voucher::GrabacionCpte::SqlEliminaCpte(QString& SqlTemp) { static_cast<FrmMvVentas&>(Ventana()).SqlEliminaCpte(SqlTemp); }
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
