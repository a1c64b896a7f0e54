// The later services of the steps after a save, as stand-ins: nothing is printed or sent yet.
#include "voucher/grabacion/ServiciosPostGrabacion.h"
#include <utility>

namespace serviciospost {
namespace {
Registro& Actual() {
    static Registro registro;
    return registro;
}

// Tells the test's record of the call; false without one.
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
// TODO: the coupons of the active campaigns.
void ImprimeCuponesPuntos(const QString& TC, const QString& IdComprobante, bool Prueba) {
    Avisa({QStringLiteral("ImprimeCuponesPuntos"), TC, IdComprobante, Si(Prueba)});
}
}  // namespace ModPuntos

namespace ModConstructora {
// TODO: the quote's material and labour amounts from the current prices.
void ActualizaImportesMaterialesMO(const QString& TC, const QString& IdComprobante, bool Pregunta) {
    Avisa({QStringLiteral("ActualizaImportesMaterialesMO"), TC, IdComprobante, Si(Pregunta)});
}
}  // namespace ModConstructora

namespace ModGlobal {
// TODO: the print tables of the voucher (printing subsystem).
void GeneraDatosImpresion(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                          const QString& Complemento, int LineasSeparacion, const QStringList& Rangos, bool Marca) {
    Avisa({QStringLiteral("GeneraDatosImpresion"), TC, Sucursal, Numero, Letra, Complemento,
           QString::number(LineasSeparacion), QString::number(Rangos.size()), Si(Marca)});
}
// TODO: the print itself (printing subsystem).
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
// TODO: the receipt's print table and report parameters (receipts subsystem).
void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, const QString& Texto, QStringList& Parametros,
                                       int Copias, int Items) {
    Avisa({QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza"), TC, Sucursal, Numero, Letra, Texto,
           QString::number(Parametros.size()), QString::number(Copias), QString::number(Items)});
}
}  // namespace IMP_Recibos

namespace OrvoCloud {
// TODO: the copy to the central server's database; no central server is configured yet.
bool TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& Fallo) {
    return Avisa({QStringLiteral("TransfiereCpteRemoto"), TC, IdComprobante}, Fallo);
}
}  // namespace OrvoCloud

namespace FrmEnviar {
// TODO: the e-mail step (sending subsystem).
void VerificaeMail(const QString& Cuenta, const QString& TC, const QString& IdComprobante, bool PorPantalla,
                   bool ForzarEnvio) {
    Avisa({QStringLiteral("VerificaeMail"), Cuenta, TC, IdComprobante, Si(PorPantalla), Si(ForzarEnvio)});
}
}  // namespace FrmEnviar
