// The program's services of the voucher window: each member hands the call to the module that
// does the work (the save class, the fiscal printer, the electronic-voucher service, the print,
// mail and central-server steps, the launcher, the authorisation dialog).
#include "voucher/ServiciosVentana.h"
#include "common/ModGlobal_Servidor.h"
#include "customers/ModConstructora.h"
#include "customers/ModPuntos.h"
#include "customers/OrvoCloud.h"
#include "documents/IMP_Recibos.h"
#include "fiscal/PRNFiscal.h"
#include "platform/vb/Launcher.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "printing/ModGlobal_ImprimirComprobante.h"
#include "transfer/FrmEnviar.h"
#include <QApplication>
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucherdata/ClsCmnCptes.h"

namespace voucher {

void ServiciosPrograma::ActualizarDatos(GrabacionCpte& g) { g.ActualizarDatos(); }

void ServiciosPrograma::EjecutaLote(GrabacionCpte& g) { g.EjecutaLote(); }

void ServiciosPrograma::ConfirmaTransacciones() { ModGlobal::ConfirmaTransaccionesAbiertas(); }

QString ServiciosPrograma::ConectaImpresoraFiscal(const QString& Puerto) { return Rt_PrnFiscal::Conecta(Puerto); }

void ServiciosPrograma::CancelaCpteFiscalAbierto() { Rt_PrnFiscal::CancelaAbierto(); }

void ServiciosPrograma::UtilidadesFiscales() { PRNFiscal::Muestra(); }

vb::Currency ServiciosPrograma::ImporteMaximoCpteFiscal(const QString& TC) {
    return Rt_PrnFiscal::ImporteMaximoCpteFiscal(TC);
}

QString ServiciosPrograma::ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta,
                                                   QString& Numero) {
    return Rt_PrnFiscal::ObtieneNumeroCpteFiscal(TC, Letra, PuntoVenta, Numero);
}

QString ServiciosPrograma::FechaFiscal() { return Rt_PrnFiscal::FechaFiscal(); }

bool ServiciosPrograma::InformeXFiscal(fiscal::InformeFiscal& Informe, QString& Mensaje) {
    return Rt_PrnFiscal::InformeX(Informe, Mensaje);
}

bool ServiciosPrograma::CierreZFiscal(fiscal::InformeFiscal& Informe, QString& Mensaje) {
    return Rt_PrnFiscal::CierreZ(Informe, Mensaje);
}

void ServiciosPrograma::ImprimeCpteFiscal(Rt_PrnFiscal::PedidoImpresion& p) {
    const auto rango = [&p](int i) { return i < p.Rangos.size() ? p.Rangos.at(i) : QString(); };
    Rt_PrnFiscal::ImprimeCpteFiscal(p.HayError, p.TC, p.Sucursal, p.Numero, p.Letra, p.Complemento, p.Totales,
                                    p.Cancelar, p.Modo, rango(0), rango(1), rango(2), rango(3), rango(4), rango(5),
                                    p.Efectivo, p.Cheques, p.Tarjetas, p.Descuento, p.Accion, p.FacturaAplicada,
                                    p.DescripcionTarjeta, p.TextoEfectivo);
}

QString ServiciosPrograma::PreparaCAE() { return einvoice::PreparaCAE(); }

einvoice::RespuestaCAE ServiciosPrograma::SolicitaCAE(const einvoice::SolicitudCAE& Solicitud) {
    return einvoice::SolicitaCAE(Solicitud);
}

void ServiciosPrograma::GeneraAuxiliarComprobantes(QString& TC, const QString& SucursalDesde, const QString& NumeroDesde,
                                            const QString& LetraDesde, const QString& ComplementoDesde,
                                            const int16_t& LineasSeparacion, const QString& SucursalHasta,
                                            const QString& NumeroHasta, const QString& LetraHasta,
                                            const QString& ComplementoHasta, const QString& ListaIds,
                                            const QString& ListaComprobantes, const QString& IdTarea,
                                            const bool& ConservarFilas) {
    ModGlobal::GeneraAuxiliarComprobantes(TC, SucursalDesde, NumeroDesde, LetraDesde, ComplementoDesde, LineasSeparacion,
                                          SucursalHasta, NumeroHasta, LetraHasta, ComplementoHasta, ListaIds,
                                          ListaComprobantes, IdTarea, ConservarFilas);
}

bool ServiciosPrograma::GeneraAuxiliarRecibo(const QString& TC, const QString& Sucursal, const QString& Numero,
                                             const QString& Letra, const QString& Texto, QStringList& Parametros,
                                             int Copias, int Items) {
    return IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza(TC, Sucursal, Numero, Letra, Texto, Parametros, Copias,
                                                          Items);
}

void ServiciosPrograma::ImprimirComprobante(const QString& TC, const QString& IdComprobante,
                                            const QString& IdComplemento, const QString& Reporte, QStringList& Orden,
                                            QString& Seleccion, const QStringList& FormulasAdicionales,
                                            int16_t& Destino, bool SinFiltroComprobante, const QString& FechaAsiento,
                                            const QString& Formulario, bool& EsContable, bool UnaCopia) {
    ModGlobal::ImprimirComprobante(TC, IdComprobante, IdComplemento, Reporte, Orden, Seleccion, FormulasAdicionales,
                                   Destino, SinFiltroComprobante, FechaAsiento, Formulario, EsContable, UnaCopia);
}

void ServiciosPrograma::VerificaeMail(QWidget* Ventana, const QString& Cuenta, const QString& TC, const QString& IdComprobante,
                                      bool PorPantalla, bool ForzarEnvio) {
    transfer::VerificaeMail(Ventana, Cuenta, TC, IdComprobante, PorPantalla, ForzarEnvio);
}

bool ServiciosPrograma::CorreoDisponible() { return true; }

bool ServiciosPrograma::TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& Fallo) {
    return OrvoCloud::TransfiereCpteRemoto(TC, IdComprobante, Fallo);
}

void ServiciosPrograma::ReiniciaPrograma(const QString& Programa, const QStringList& Argumentos) {
    vb::StartProgram(Programa, Argumentos);
}

bool ServiciosPrograma::ClaveAutorizacion(FrmMvVentas& Ventana, const QString& TC, const QString& SucNroLetra) {
    return Ventana.PideClaveAutorizacion(TC, SucNroLetra);
}


void ServiciosPrograma::CopiaComprobante(FrmMvVentas& Ventana, const CopiaCpte& c) {
    int16_t reparto = 0;
    int16_t& IdRepartoRM = c.IdRepartoRM ? *c.IdRepartoRM : reparto;
    QString letra = c.LetraDestino;   // the copy may set it; no box of the window changes
    Ventana.mCmnCptes->AsignarDatosComprobante(c.TC, c.SucNroLetra, c.IdComplemento, Ventana.MSFlexGrid1,
                                               Ventana.MSFlexGrid2, Ventana.MSFlexGrid3, c.Inicializar, c.RsCpte, false,
                                               QString(), IdRepartoRM, false, QString(), c.CpteDestino, letra,
                                               c.esModificacion, QString());
}

void ServiciosPrograma::ImprimeCuponesPuntos(const QString& TC, const QString& IdComprobante) {
    ModPuntos::ImprimeCuponesPuntos(TC, IdComprobante);
}

void ServiciosPrograma::ActualizaImportesMaterialesMO(const QString& TC, const QString& IdComprobante, bool Pregunta) {
    ModConstructora::ActualizaImportesMaterialesMO(TC, IdComprobante, Pregunta);
}

ServiciosPrograma& ServiciosPrograma::Comunes() {
    static ServiciosPrograma servicios;
    return servicios;
}

}  // namespace voucher
