// The recording double of the voucher window's services: every call is kept as
// "Name|argument|…" (a save's batch in full under EjecutaLote; flags as 1 or 0, lists by their
// size), and each service answers what the test scripted or, unscripted, what the program's own
// answers. Unscripted, the restart starts nothing, the fiscal printer's utility window is not
// shown and the print driver does not run. Give it to the window with FijaServicios; it must
// outlive the window.
#pragma once
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "voucher/grabacion/GrabacionCpte.h"
#ifdef KR_FAULT_INJECTION
#include "common/ModGlobal_Globales.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#endif
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace testenv {

class ServiciosDePrueba : public voucher::ServiciosPrograma {
public:
    QStringList llamadas;

    // Scripted answers; empty: the program's own.
    std::function<void(voucher::GrabacionCpte&)> actualizarDatos;   // the save transaction
    std::function<void(voucher::GrabacionCpte&)> ejecutaLote;       // the batch, after it is recorded
    std::function<void()> confirmaTransacciones;
    std::function<vb::Currency(const QString& TC)> importeMaximo;
    std::function<QString()> preparaCAE;
    std::function<einvoice::RespuestaCAE(const einvoice::SolicitudCAE&)> solicitaCAE;   // may throw
    // Called as a CAE request leaves for the real client (the save's transaction still open).
    std::function<void(const einvoice::SolicitudCAE&)> alSolicitarCAE;
    std::optional<bool> autoriza;                                   // the supervisor's answer
    bool correo = false;                                            // the mail step can send
    bool correoReal = false;                                        // the mail step runs the real mail form
#ifdef KR_FAULT_INJECTION
    // A failure armed on the main connection as the save's batch is sent, its statements counted
    // from the batch's first (the numbering lock and the builders' reads before it left out).
    std::optional<ado::testing::FaultPlan> fallaEnLote;
#endif
    // The lines a copied voucher brings into the window's grids, as the copy would put them.
    std::function<void(FrmMvVentas&, const voucher::CopiaCpte&)> copia;
    // The central server's answer to a voucher sent (true: sent; Fallo: it failed).
    std::function<bool(const QString& TC, const QString& IdComprobante, bool& Fallo)> transfiere;
    // The print driver runs on the print service's calls; false: they are only recorded (no
    // report form is installed where a window test runs).
    bool imprime = false;

    // The arguments of each call of one service, in order ("TC|SucNroLetra" …).
    QStringList Llamadas(const QString& nombre) const {
        QStringList r;
        const QString prefijo = nombre + QLatin1Char('|');
        for (const QString& l : llamadas)
            if (l.startsWith(prefijo)) r << l.mid(prefijo.size());
        return r;
    }
    // The arguments of the last call of one service; empty when it was not called.
    QString Ultima(const QString& nombre) const {
        const QStringList r = Llamadas(nombre);
        return r.isEmpty() ? QString() : r.last();
    }

    void ActualizarDatos(voucher::GrabacionCpte& g) override {
        Anota({QStringLiteral("ActualizarDatos")});
        actualizarDatos ? actualizarDatos(g) : ServiciosPrograma::ActualizarDatos(g);
    }
    void EjecutaLote(voucher::GrabacionCpte& g) override {
        Anota({QStringLiteral("EjecutaLote"), g.Batch});
#ifdef KR_FAULT_INJECTION
        if (fallaEnLote) ado::testing::Arm(ModGlobal::gDB->gCnn, *std::exchange(fallaEnLote, std::nullopt));
#endif
        ejecutaLote ? ejecutaLote(g) : ServiciosPrograma::EjecutaLote(g);
    }
    void ConfirmaTransacciones() override {
        Anota({QStringLiteral("ConfirmaTransacciones")});
        confirmaTransacciones ? confirmaTransacciones() : ServiciosPrograma::ConfirmaTransacciones();
    }
    vb::Currency ImporteMaximoCpteFiscal(const QString& TC) override {
        Anota({QStringLiteral("ImporteMaximoCpteFiscal"), TC});
        return importeMaximo ? importeMaximo(TC) : ServiciosPrograma::ImporteMaximoCpteFiscal(TC);
    }
    QString ConectaImpresoraFiscal(const QString& Puerto) override {
        Anota({QStringLiteral("ConectaImpresoraFiscal"), Puerto});
        return ServiciosPrograma::ConectaImpresoraFiscal(Puerto);
    }
    void CancelaCpteFiscalAbierto() override {
        Anota({QStringLiteral("CancelaCpteFiscalAbierto")});
        ServiciosPrograma::CancelaCpteFiscalAbierto();
    }
    void UtilidadesFiscales() override { Anota({QStringLiteral("UtilidadesFiscales")}); }
    QString ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta,
                                    QString& Numero) override {
        Anota({QStringLiteral("ObtieneNumeroCpteFiscal"), TC, Letra, PuntoVenta});
        return ServiciosPrograma::ObtieneNumeroCpteFiscal(TC, Letra, PuntoVenta, Numero);
    }
    QString FechaFiscal() override {
        Anota({QStringLiteral("FechaFiscal")});
        return ServiciosPrograma::FechaFiscal();
    }
    void ImprimeCpteFiscal(Rt_PrnFiscal::PedidoImpresion& p) override {
        Anota({QStringLiteral("ImprimeCpteFiscal"), p.TC, p.Sucursal, p.Numero, p.Letra, p.Descuento.ToString(),
               p.FacturaAplicada, p.TextoEfectivo});
        ServiciosPrograma::ImprimeCpteFiscal(p);
    }
    bool InformeXFiscal(fiscal::InformeFiscal& i, QString& Mensaje) override {
        Anota({QStringLiteral("InformeXFiscal")});
        return ServiciosPrograma::InformeXFiscal(i, Mensaje);
    }
    bool CierreZFiscal(fiscal::InformeFiscal& i, QString& Mensaje) override {
        Anota({QStringLiteral("CierreZFiscal")});
        return ServiciosPrograma::CierreZFiscal(i, Mensaje);
    }
    QString PreparaCAE() override {
        Anota({QStringLiteral("PreparaCAE")});
        return preparaCAE ? preparaCAE() : ServiciosPrograma::PreparaCAE();
    }
    einvoice::RespuestaCAE SolicitaCAE(const einvoice::SolicitudCAE& s) override {
        Anota({QStringLiteral("SolicitaCAE"), s.TC, s.IdComprobante});
        if (alSolicitarCAE) alSolicitarCAE(s);
        return solicitaCAE ? solicitaCAE(s) : ServiciosPrograma::SolicitaCAE(s);
    }
    void GeneraAuxiliarComprobantes(QString& TC, const QString& SucursalDesde, const QString& NumeroDesde,
                                    const QString& LetraDesde, const QString& ComplementoDesde,
                                    const int16_t& LineasSeparacion, const QString& SucursalHasta,
                                    const QString& NumeroHasta, const QString& LetraHasta,
                                    const QString& ComplementoHasta, const QString& ListaIds,
                                    const QString& ListaComprobantes, const QString& IdTarea,
                                    const bool& ConservarFilas) override {
        Anota({QStringLiteral("GeneraAuxiliarComprobantes"), TC, SucursalDesde, NumeroDesde, LetraDesde,
               ComplementoDesde, QString::number(LineasSeparacion),
               SucursalHasta + NumeroHasta + LetraHasta + ComplementoHasta + ListaIds + ListaComprobantes + IdTarea,
               Si(ConservarFilas)});
        ServiciosPrograma::GeneraAuxiliarComprobantes(TC, SucursalDesde, NumeroDesde, LetraDesde, ComplementoDesde,
                                                      LineasSeparacion, SucursalHasta, NumeroHasta, LetraHasta,
                                                      ComplementoHasta, ListaIds, ListaComprobantes, IdTarea,
                                                      ConservarFilas);
    }
    bool GeneraAuxiliarRecibo(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                              const QString& Texto, QStringList& Parametros, int Copias, int Items) override {
        Anota({QStringLiteral("GeneraAuxiliarRecibo"), TC, Sucursal, Numero, Letra, Texto,
               QString::number(Parametros.size()), QString::number(Copias), QString::number(Items)});
        return ServiciosPrograma::GeneraAuxiliarRecibo(TC, Sucursal, Numero, Letra, Texto, Parametros, Copias, Items);
    }
    void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                             const QString& Reporte, QStringList& Orden, QString& Seleccion,
                             const QStringList& FormulasAdicionales, int16_t& Destino, bool SinFiltroComprobante,
                             const QString& FechaAsiento, const QString& Formulario, bool& EsContable,
                             bool UnaCopia) override {
        Anota({QStringLiteral("ImprimirComprobante"), TC, IdComprobante, IdComplemento, Reporte,
               QString::number(Orden.size()), Seleccion, FormulasAdicionales.join(QLatin1Char(';')),
               QString::number(Destino), Si(SinFiltroComprobante), FechaAsiento, Formulario, Si(EsContable),
               Si(UnaCopia)});
        if (imprime)
            ServiciosPrograma::ImprimirComprobante(TC, IdComprobante, IdComplemento, Reporte, Orden, Seleccion,
                                                   FormulasAdicionales, Destino, SinFiltroComprobante, FechaAsiento,
                                                   Formulario, EsContable, UnaCopia);
    }
    void VerificaeMail(QWidget* Ventana, const QString& Cuenta, const QString& TC, const QString& IdComprobante, bool PorPantalla,
                       bool ForzarEnvio) override {
        Anota({QStringLiteral("VerificaeMail"), Cuenta, TC, IdComprobante, Si(PorPantalla), Si(ForzarEnvio)});
        // The real mail step only where a test asks for it: the demo's rule would open the form.
        if (correoReal) ServiciosPrograma::VerificaeMail(Ventana, Cuenta, TC, IdComprobante, PorPantalla, ForzarEnvio);
    }
    bool CorreoDisponible() override { return correo; }
    bool TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& Fallo) override {
        Anota({QStringLiteral("TransfiereCpteRemoto"), TC, IdComprobante});
        return transfiere ? transfiere(TC, IdComprobante, Fallo)
                          : ServiciosPrograma::TransfiereCpteRemoto(TC, IdComprobante, Fallo);
    }
    void ReiniciaPrograma(const QString& Programa, const QStringList& Argumentos) override {
        Anota(QStringList{QStringLiteral("ReiniciaPrograma"), Programa} + Argumentos);
    }
    bool ClaveAutorizacion(FrmMvVentas& Ventana, const QString& TC, const QString& SucNroLetra) override {
        Anota({QStringLiteral("ClaveAutorizacion"), TC, SucNroLetra});
        return autoriza ? *autoriza : ServiciosPrograma::ClaveAutorizacion(Ventana, TC, SucNroLetra);
    }
    void CopiaComprobante(FrmMvVentas& Ventana, const voucher::CopiaCpte& c) override {
        Anota({QStringLiteral("CopiaComprobante"), c.TC.trimmed(), c.SucNroLetra});
        copia ? copia(Ventana, c) : ServiciosPrograma::CopiaComprobante(Ventana, c);
    }
    void ImprimeCuponesPuntos(const QString& TC, const QString& IdComprobante) override {
        Anota({QStringLiteral("ImprimeCuponesPuntos"), TC, IdComprobante});
    }
    void ActualizaImportesMaterialesMO(const QString& TC, const QString& IdComprobante, bool Pregunta) override {
        Anota({QStringLiteral("ActualizaImportesMaterialesMO"), TC, IdComprobante, Si(Pregunta)});
    }

private:
    void Anota(const QStringList& partes) { llamadas << partes.join(QLatin1Char('|')); }
    static QString Si(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
};

}  // namespace testenv
