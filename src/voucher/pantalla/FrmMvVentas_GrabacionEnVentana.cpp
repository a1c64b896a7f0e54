// Builders of the save still defined on the window, reached from the save class.
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"

// Forwards calls made on the save object to the window's methods of the same name, so the save can
// use them without holding their code. Except for this one, which needs no window object, the
// methods take the window from Ventana() and cast it to FrmMvVentas. The cast is not checked at
// run time, so the object behind Ventana() must really be that window. Where the window's method
// works on the save, *this is passed too, right after the document if there is one. Results and
// reference arguments come back unchanged by this layer.
int voucher::GrabacionCpte::ColumnasCabecera() { return FrmMvVentas::ColumnasCabecera(); }
// The const covers the save only: the window is reached through a non-const reference, so its
// method may change the window.
bool voucher::GrabacionCpte::CamposCabecera(const voucher::CpteAGrabar& cpte, const QString& TC,
                        const QString& SucNroLetra, const vb::Currency& Cotiza) const { return static_cast<FrmMvVentas&>(Ventana()).CamposCabecera(cpte, *this, TC, SucNroLetra, Cotiza); }
// The statement list is the caller's own, passed on by reference, so what the window's method does
// to it stays in the caller's list.
void voucher::GrabacionCpte::ActualizaDetalleComprobante(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC, const QString& SucNroLetra,
                                     const vb::Currency& Cotiza) const { static_cast<FrmMvVentas&>(Ventana()).ActualizaDetalleComprobante(cpte, *this, ListaDeSentencias, TC, SucNroLetra, Cotiza); }
// Does not pass the save along, so the window's method gets only these arguments. The four texts
// have the same type; a change in their order would compile and mix them up.
void voucher::GrabacionCpte::SeguimientosCabecera(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC,
                              const QString& SucNroLetra, const QString& AP_SucNroLetra, const QString& TipoAplicado,
                              bool AplicacionesViaje) { static_cast<FrmMvVentas&>(Ventana()).SeguimientosCabecera(cpte, ListaDeSentencias, TC, SucNroLetra, AP_SucNroLetra, TipoAplicado, AplicacionesViaje); }
// The caller gets two things back: the returned value and whatever the window's method writes in
// Mensaje.
bool voucher::GrabacionCpte::ValidacionesPrevias(const voucher::CpteAGrabar& cpte, QString& Mensaje) { return static_cast<FrmMvVentas&>(Ventana()).ValidacionesPrevias(cpte, Mensaje); }
// lHayError is a second result besides the returned one, and it goes to the window's method as the
// caller's own variable.
bool voucher::GrabacionCpte::ValidaCondCpraFinal(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& CondVta,
                             bool& lHayError) { return static_cast<FrmMvVentas&>(Ventana()).ValidaCondCpraFinal(cpte, TC, CondVta, lHayError); }
QString voucher::GrabacionCpte::LotesReales(const QString& Lotes, const QString& Cantidades) { return static_cast<FrmMvVentas&>(Ventana()).LotesReales(Lotes, Cantidades); }
void voucher::GrabacionCpte::DatosDevolucionProveedores(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).DatosDevolucionProveedores(cpte); }
bool voucher::GrabacionCpte::AsientoCobranza(const voucher::CpteAGrabar& cpte) { return static_cast<FrmMvVentas&>(Ventana()).AsientoCobranza(cpte, *this); }
void voucher::GrabacionCpte::AplicacionRecibo(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AplicacionRecibo(cpte, *this); }
void voucher::GrabacionCpte::ConciliaNCPE(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).ConciliaNCPE(cpte, ListaDeSentencias); }
// Overload without the document. The argument list alone decides which of the window's two
// ConciliaNCPE methods is called, so the pairs must keep matching.
void voucher::GrabacionCpte::ConciliaNCPE(QStringList& ListaDeSentencias) { static_cast<FrmMvVentas&>(Ventana()).ConciliaNCPE(ListaDeSentencias); }
void voucher::GrabacionCpte::ActualizaAcumulador(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC) { static_cast<FrmMvVentas&>(Ventana()).ActualizaAcumulador(cpte, ListaDeSentencias, TC); }
void voucher::GrabacionCpte::AgregaOtrosConceptos(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AgregaOtrosConceptos(cpte, *this); }
// The save is inserted between the document and the line, so the window's parameter order differs
// from the one here.
void voucher::GrabacionCpte::AgregaObservacion(const voucher::CpteAGrabar& cpte, int32_t Linea,
                           bool NotaAnticipo) { static_cast<FrmMvVentas&>(Ventana()).AgregaObservacion(cpte, *this, Linea, NotaAnticipo); }
void voucher::GrabacionCpte::AsignaBono(const voucher::CpteAGrabar& cpte, int32_t Linea) { static_cast<FrmMvVentas&>(Ventana()).AsignaBono(cpte, *this, Linea); }
void voucher::GrabacionCpte::AgregaAccionCpte() { static_cast<FrmMvVentas&>(Ventana()).AgregaAccionCpte(*this); }
// Returns the window's result, unlike its void neighbours, so the caller can act on it.
bool voucher::GrabacionCpte::AgregaMovimientosStock(const voucher::CpteAGrabar& cpte) { return static_cast<FrmMvVentas&>(Ventana()).AgregaMovimientosStock(cpte, *this); }
// Being const, it hands the save over as a const object: the window's method can read it but
// cannot call its non-const members.
void voucher::GrabacionCpte::GeneraReservas(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias) const { static_cast<FrmMvVentas&>(Ventana()).GeneraReservas(cpte, *this, ListaDeSentencias); }
void voucher::GrabacionCpte::Actualiza_Tareas(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias) const { static_cast<FrmMvVentas&>(Ventana()).Actualiza_Tareas(cpte, *this, ListaDeSentencias); }
void voucher::GrabacionCpte::AgregaAplicaciones(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AgregaAplicaciones(cpte, *this); }
void voucher::GrabacionCpte::AgregaAplicacion(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AgregaAplicacion(cpte, *this); }
void voucher::GrabacionCpte::AgregaAplicacionPar(const voucher::CpteAGrabar& cpte) { static_cast<FrmMvVentas&>(Ventana()).AgregaAplicacionPar(cpte, *this); }
// Has no document argument; the save itself is the only thing the window's method receives.
void voucher::GrabacionCpte::CierraAplicado() { static_cast<FrmMvVentas&>(Ventana()).CierraAplicado(*this); }
void voucher::GrabacionCpte::SqlEliminaCpte(const voucher::CpteAGrabar& cpte, QString& SqlTemp) { static_cast<FrmMvVentas&>(Ventana()).SqlEliminaCpte(cpte, SqlTemp); }
// Four texts of one type in two pairs, the AP_ pair first. Swapping the pairs still compiles and
// would exchange the two documents.
void voucher::GrabacionCpte::GeneraScriptFP(QStringList& ListaDeSentencias, const QString& AP_TC, const QString& AP_SucNroLetra,
                        const QString& TC, const QString& SucNroLetra) { static_cast<FrmMvVentas&>(Ventana()).GeneraScriptFP(ListaDeSentencias, AP_TC, AP_SucNroLetra, TC, SucNroLetra); }
// This overload takes a grid and a row number, and the grid is not const, so the window's method
// is free to change it. The two texts are the caller's variables.
void voucher::GrabacionCpte::AgruparLotes(ui::GridModel& Grilla, QString& LoteSerieNVO, QString& CantidadesNvo, int32_t Fila) { static_cast<FrmMvVentas&>(Ventana()).AgruparLotes(Grilla, LoteSerieNVO, CantidadesNvo, Fila); }
// Takes a single row as const and so needs no row number. The two texts are still written through
// references, although the method is const.
void voucher::GrabacionCpte::AgruparLotes(const grillas::FilaGrilla& Fila, QString& LoteSerieNVO, QString& CantidadesNvo) const { static_cast<FrmMvVentas&>(Ventana()).AgruparLotes(Fila, LoteSerieNVO, CantidadesNvo); }
