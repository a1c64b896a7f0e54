// The services the steps after a save call, as stand-ins: each passes its call to the installed
// record, if any, and nothing is printed, copied or sent.
#include "voucher/grabacion/ServiciosPostGrabacion.h"
#include <utility>

namespace serviciospost {
namespace {
Registro& Actual() {
    static Registro registro;
    return registro;
}

// Passes the call to the installed record; false without one.
bool Avisa(const QStringList& partes, bool& Fallo) {
    return Actual() ? Actual()(partes.join(QLatin1Char('|')), Fallo) : false;
}
bool Avisa(const QStringList& partes) {
    bool fallo = false;
    return Avisa(partes, fallo);
}
QString Si(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

void FijaRegistro(Registro registro) { Actual() = std::move(registro); }
}  // namespace serviciospost

using serviciospost::Avisa;
using serviciospost::Si;

namespace ModPuntos {
// Prints no coupons of the active campaigns: the call reaches the record only.
void ImprimeCuponesPuntos(const QString& TC, const QString& IdComprobante, bool Prueba) {
    Avisa({QStringLiteral("ImprimeCuponesPuntos"), TC, IdComprobante, Si(Prueba)});
}
}  // namespace ModPuntos

namespace ModConstructora {
// Leaves the quote's material and labour amounts as stored: the call reaches the record only.
void ActualizaImportesMaterialesMO(const QString& TC, const QString& IdComprobante, bool Pregunta) {
    Avisa({QStringLiteral("ActualizaImportesMaterialesMO"), TC, IdComprobante, Si(Pregunta)});
}
}  // namespace ModConstructora

namespace ModGlobal {
// Fills no print tables: no printing is configured on this station.
void GeneraDatosImpresion(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                          const QString& Complemento, int LineasSeparacion, const QStringList& Rangos, bool Marca) {
    Avisa({QStringLiteral("GeneraDatosImpresion"), TC, Sucursal, Numero, Letra, Complemento,
           QString::number(LineasSeparacion), QString::number(Rangos.size()), Si(Marca)});
}
// Prints nothing: no printer is configured on this station.
void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& Complemento,
                         const QString& Texto1, QStringList& Lista1, const QString& Texto2, QStringList& Lista2,
                         bool Marca1, bool Marca2, const QString& Texto3, const QString& Texto4, int Numero1,
                         int Numero2) {
    Avisa({QStringLiteral("ImprimirComprobante"), TC, IdComprobante, Complemento, Texto1,
           QString::number(Lista1.size()), Texto2, Lista2.join(QLatin1Char(';')), Si(Marca1), Si(Marca2), Texto3,
           Texto4, QString::number(Numero1), QString::number(Numero2)});
}
}  // namespace ModGlobal

namespace IMP_Recibos {
// Fills no receipt print table and adds no report parameters: no receipt is printed here.
void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, const QString& Texto, QStringList& Parametros,
                                       int Copias, int Items) {
    Avisa({QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza"), TC, Sucursal, Numero, Letra, Texto,
           QString::number(Parametros.size()), QString::number(Copias), QString::number(Items)});
}
}  // namespace IMP_Recibos

namespace OrvoCloud {
// Copies nothing: no central server is configured; answers what the record answers (false
// without one).
bool TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& Fallo) {
    return Avisa({QStringLiteral("TransfiereCpteRemoto"), TC, IdComprobante}, Fallo);
}
}  // namespace OrvoCloud

namespace FrmEnviar {
// Sends no e-mail: no mail service is configured on this station.
void VerificaeMail(const QString& Cuenta, const QString& TC, const QString& IdComprobante, bool PorPantalla,
                   bool ForzarEnvio) {
    Avisa({QStringLiteral("VerificaeMail"), Cuenta, TC, IdComprobante, Si(PorPantalla), Si(ForzarEnvio)});
}
}  // namespace FrmEnviar
