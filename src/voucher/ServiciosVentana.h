// The services the voucher window reaches outside itself, one member each: the database server
// (the save transaction, its batch, the commit at unload), the fiscal printer, the tax agency's
// CAE, printing, mail, the central server, the program's restart, the supervisor's approval, the
// copy of a stored voucher's lines, the loyalty coupons and a quote's amounts.
// ServiciosPrograma is the program's own, built at start-up where the window is created; the
// window holds the services it was given and calls them only through this interface.
#pragma once
#include "einvoice/ServicioCAE.h"
#include "fiscal/Rt_PrnFiscal.h"
#include "platform/vb/Currency.h"
#include <QString>
#include <QStringList>
#include <cstdint>

class FrmMvVentas;
class QWidget;

namespace ado {
class Recordset;
}

namespace voucher {

class GrabacionCpte;

// A stored voucher TC + SucNroLetra (+ IdComplemento) to copy as lines of a voucher of type
// CpteDestino and letter LetraDestino (empty: no line limit); the grids are not cleared.
struct CopiaCpte {
    QString TC{};
    QString SucNroLetra{};
    QString IdComplemento = QStringLiteral("0");
    bool Inicializar = false;
    ado::Recordset* RsCpte = nullptr;   // when given, set to the voucher's header row
    int16_t* IdRepartoRM = nullptr;     // the caller's route (in and out); none: 0
    QString CpteDestino{};
    QString LetraDestino{};
    bool esModificacion = false;
};

class ServiciosVentana {
public:
    virtual ~ServiciosVentana() = default;

    // ---- the database server ----
    // The save transaction of g: stores the voucher on screen whole or not at all.
    virtual void ActualizarDatos(GrabacionCpte& g) = 0;
    // The batch g gathered sent, the CAE asked while it is open, committed or rolled back.
    virtual void EjecutaLote(GrabacionCpte& g) = 0;
    // The transactions left open committed, when the window unloads.
    virtual void ConfirmaTransacciones() = 0;

    // ---- the fiscal printer ----
    // The station's printer connected on the port ("COMn", "USB"); "" or the driver's reason.
    virtual QString ConectaImpresoraFiscal(const QString& Puerto) = 0;
    // A voucher left open on the printer cancelled; every error is passed over.
    virtual void CancelaCpteFiscalAbierto() = 0;
    // The printer's utility window (reports, state, faults of the simulator), modal.
    virtual void UtilidadesFiscales() = 0;
    // The largest total the printer takes for a voucher type; 0: no limit.
    virtual vb::Currency ImporteMaximoCpteFiscal(const QString& TC) = 0;
    // The printer's next number of the type and letter; PuntoVenta becomes the printer's.
    virtual QString ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta,
                                            QString& Numero) = 0;
    // The printer's date as "yymmdd".
    virtual QString FechaFiscal() = 0;
    // A stored voucher issued on the printer, answered through the request's references.
    virtual void ImprimeCpteFiscal(Rt_PrnFiscal::PedidoImpresion& Pedido) = 0;
    // The printer's X report, and its Z (the close of the fiscal day); false with the reason.
    virtual bool InformeXFiscal(fiscal::InformeFiscal& Informe, QString& Mensaje) = 0;
    virtual bool CierreZFiscal(fiscal::InformeFiscal& Informe, QString& Mensaje) = 0;

    // ---- the electronic-voucher authorisation ----
    // Before a save that asks a CAE, outside its transaction: the journal completed and the
    // login ticket cached; empty, or why no CAE can be asked.
    virtual QString PreparaCAE() = 0;
    // Inside the save's transaction: the CAE of the voucher, or why not.
    virtual einvoice::RespuestaCAE SolicitaCAE(const einvoice::SolicitudCAE& Solicitud) = 0;

    // ---- printing: the print tables of a voucher or receipt, and the print itself ----
    // The voucher's rows of the print table, TC filled to four characters on return.
    virtual void GeneraAuxiliarComprobantes(QString& TC, const QString& SucursalDesde, const QString& NumeroDesde,
                                            const QString& LetraDesde, const QString& ComplementoDesde,
                                            const int16_t& LineasSeparacion, const QString& SucursalHasta,
                                            const QString& NumeroHasta, const QString& LetraHasta,
                                            const QString& ComplementoHasta, const QString& ListaIds,
                                            const QString& ListaComprobantes, const QString& IdTarea,
                                            const bool& ConservarFilas) = 0;
    // The receipt's rows of the print table and its report parameters; false when the operator
    // abandoned them after an error (nothing is to be printed then).
    virtual bool GeneraAuxiliarRecibo(const QString& TC, const QString& Sucursal, const QString& Numero,
                                      const QString& Letra, const QString& Texto, QStringList& Parametros,
                                      int Copias, int Items) = 0;
    // The print driver: the voucher or receipt printed from the print tables on the destination,
    // printer and copies of its type and letter (Destino -1: the configured destination).
    virtual void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                                     const QString& Reporte, QStringList& Orden, QString& Seleccion,
                                     const QStringList& FormulasAdicionales, int16_t& Destino,
                                     bool SinFiltroComprobante, const QString& FechaAsiento,
                                     const QString& Formulario, bool& EsContable, bool UnaCopia) = 0;

    // ---- mail: the e-mail step of a saved voucher ----
    // `Ventana` is the voucher window that saved: the mail form is window-modal to it.
    virtual void VerificaeMail(QWidget* Ventana, const QString& Cuenta, const QString& TC, const QString& IdComprobante,
                               bool PorPantalla, bool ForzarEnvio) = 0;
    // Whether that step can send a voucher by mail in this version.
    virtual bool CorreoDisponible() = 0;

    // ---- the central server: the voucher copied to it; true when sent, Fallo when it failed ----
    virtual bool TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& Fallo) = 0;

    // ---- the program: a new copy started with its command line ----
    virtual void ReiniciaPrograma(const QString& Programa, const QStringList& Argumentos) = 0;

    // ---- the operator: the supervisor's approval of the voucher on screen (false: refused) ----
    virtual bool ClaveAutorizacion(FrmMvVentas& Ventana, const QString& TC, const QString& SucNroLetra) = 0;

    // ---- the voucher copy: a stored voucher's lines into the window's three grids ----
    virtual void CopiaComprobante(FrmMvVentas& Ventana, const CopiaCpte& Copia) = 0;

    // ---- after the save: the discount coupons a sale earned, a quote's amounts taken again ----
    virtual void ImprimeCuponesPuntos(const QString& TC, const QString& IdComprobante) = 0;
    virtual void ActualizaImportesMaterialesMO(const QString& TC, const QString& IdComprobante, bool Pregunta) = 0;

protected:
    ServiciosVentana() = default;
    ServiciosVentana(const ServiciosVentana&) = default;
    ServiciosVentana& operator=(const ServiciosVentana&) = default;
};

// The program's services: each member calls the module that does the work.
class ServiciosPrograma : public ServiciosVentana {
public:
    void ActualizarDatos(GrabacionCpte& g) override;
    void EjecutaLote(GrabacionCpte& g) override;
    void ConfirmaTransacciones() override;
    QString ConectaImpresoraFiscal(const QString& Puerto) override;
    void CancelaCpteFiscalAbierto() override;
    void UtilidadesFiscales() override;
    vb::Currency ImporteMaximoCpteFiscal(const QString& TC) override;
    QString ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta,
                                    QString& Numero) override;
    QString FechaFiscal() override;
    void ImprimeCpteFiscal(Rt_PrnFiscal::PedidoImpresion& Pedido) override;
    bool InformeXFiscal(fiscal::InformeFiscal& Informe, QString& Mensaje) override;
    bool CierreZFiscal(fiscal::InformeFiscal& Informe, QString& Mensaje) override;
    QString PreparaCAE() override;
    einvoice::RespuestaCAE SolicitaCAE(const einvoice::SolicitudCAE& Solicitud) override;
    void GeneraAuxiliarComprobantes(QString& TC, const QString& SucursalDesde, const QString& NumeroDesde,
                                            const QString& LetraDesde, const QString& ComplementoDesde,
                                            const int16_t& LineasSeparacion, const QString& SucursalHasta,
                                            const QString& NumeroHasta, const QString& LetraHasta,
                                            const QString& ComplementoHasta, const QString& ListaIds,
                                            const QString& ListaComprobantes, const QString& IdTarea,
                                            const bool& ConservarFilas) override;
    bool GeneraAuxiliarRecibo(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                              const QString& Texto, QStringList& Parametros, int Copias, int Items) override;
    void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                             const QString& Reporte, QStringList& Orden, QString& Seleccion,
                             const QStringList& FormulasAdicionales, int16_t& Destino, bool SinFiltroComprobante,
                             const QString& FechaAsiento, const QString& Formulario, bool& EsContable,
                             bool UnaCopia) override;
    void VerificaeMail(QWidget* Ventana, const QString& Cuenta, const QString& TC, const QString& IdComprobante, bool PorPantalla,
                       bool ForzarEnvio) override;
    bool CorreoDisponible() override;
    bool TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& Fallo) override;
    void ReiniciaPrograma(const QString& Programa, const QStringList& Argumentos) override;
    bool ClaveAutorizacion(FrmMvVentas& Ventana, const QString& TC, const QString& SucNroLetra) override;
    void CopiaComprobante(FrmMvVentas& Ventana, const CopiaCpte& Copia) override;
    void ImprimeCuponesPuntos(const QString& TC, const QString& IdComprobante) override;
    void ActualizaImportesMaterialesMO(const QString& TC, const QString& IdComprobante, bool Pregunta) override;

    // The one the window uses until start-up gives it another.
    static ServiciosPrograma& Comunes();
};

}  // namespace voucher
