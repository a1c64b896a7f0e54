// The station's fiscal printer: the driver of its Printers.Fis model, connected on first use,
// asked for numbers, the date, the largest total and the reports.
#include "fiscal/Rt_PrnFiscal.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Estacion.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

namespace fiscal {

namespace {

// The one printer that the functions of Rt_PrnFiscal share. It owns the driver: a pointer handed
// out by Impresora() is good only until the driver is replaced or released.
struct Actual {
    std::unique_ptr<ImpresoraFiscal> impresora;
    QString modelo;         // the station model it was made for
    // While set, the station's record is not consulted and the driver is not exchanged for another
    // model.
    bool deLaPrueba = false;
    // The result of the last Conecta; it goes back to false when a new driver is put in place,
    // since that one has not been connected yet.
    bool conectada = false;
};
Actual& Vigente() {
    // Created on the first call, so it does not depend on the initialization order of other static
    // objects.
    static Actual a;
    return a;
}

QString SinBlancos(const QString& s) {
    QString r = s;
    r.remove(QLatin1Char(' '));
    return r;
}

}  // namespace

// Takes ownership and destroys the former driver. Passing null returns control to the station's
// record: the next Impresora() call finds no driver and creates one from it.
void UsaImpresora(std::unique_ptr<ImpresoraFiscal> Impresora) {
    Actual& a = Vigente();
    a.impresora = std::move(Impresora);
    a.deLaPrueba = a.impresora != nullptr;
    a.conectada = false;
    a.modelo.clear();
}

// Spaces and letter case do not count, so "AB 1" and "ab1" are the same model.
bool EsModelo(const QString& Modelo, const QString& Nombre) {
    return SinBlancos(Modelo).compare(SinBlancos(Nombre), Qt::CaseInsensitive) == 0;
}

// The result is never null: a model other than the simulator gets the driver that stands for an
// unavailable printer, which keeps the model's name.
std::unique_ptr<ImpresoraFiscal> CreaImpresora(const QString& Modelo) {
    if (EsModelo(Modelo, kModeloSimulador)) return std::make_unique<ImpresoraFiscalSimulada>();
    return std::make_unique<ImpresoraFiscalNoDisponible>(Modelo);
}

// Entries have the form that ClaseDe builds, type, blank and letter, and their order is the one in
// which the utility window lists the last numbers.
const QStringList& Clases() {
    static const QStringList clases = {"TK",   "TKFC A", "TKFC B", "FC A", "FC B", "ND A",
                                       "ND B", "NC A",   "NC B",   "RM"};
    return clases;
}

// "fc" with letter "a" gives "FC A". TK and RM ignore the letter, and an unknown type gives an
// empty class.
QString ClaseDe(const QString& TC, const QString& Letra) {
    const QString tipo = TC.trimmed().toUpper();
    if (tipo == QLatin1String("TK") || tipo == QLatin1String("RM")) return tipo;
    if (tipo == QLatin1String("TKFC") || tipo == QLatin1String("FC") || tipo == QLatin1String("ND") ||
        tipo == QLatin1String("NC"))
        return tipo + QLatin1Char(' ') + Letra.trimmed().toUpper();
    return QString();
}

QString NombreClase(const QString& Clase) {
    // Only the part before the blank decides, so "NC A" and "NC B" share a name. An unknown class
    // is returned unchanged.
    const QString tipo = Clase.section(QLatin1Char(' '), 0, 0);
    if (tipo == QLatin1String("TK")) return QStringLiteral("Tique");
    if (tipo == QLatin1String("TKFC")) return QStringLiteral("Tique Factura");
    if (tipo == QLatin1String("FC")) return QStringLiteral("Factura");
    if (tipo == QLatin1String("ND")) return QStringLiteral("Nota de Débito");
    if (tipo == QLatin1String("NC")) return QStringLiteral("Nota de Crédito");
    if (tipo == QLatin1String("RM")) return QStringLiteral("Remito");
    return Clase;
}

QString DescripcionClase(const QString& Clase) {
    // "TKFC B" leaves the letter B and becomes "Tique Factura B"; "TK" has none and becomes plain
    // "Tique".
    const QString letra = Clase.section(QLatin1Char(' '), 1);
    return letra.isEmpty() ? NombreClase(Clase) : NombreClase(Clase) + QLatin1Char(' ') + letra;
}

vb::Currency ImporteMaximo(const QString& Modelo, const QString& TC, const vb::Currency& MaximoTK,
                           const vb::Currency& MaximoTKFC, const vb::Currency& Informado) {
    const QString tipo = TC.trimmed().toUpper();
    if (EsModelo(Modelo, kModeloEpson)) {
        // This amount holds for types other than TK and TKFC. Those two take their setting, and a
        // setting of zero becomes 5000, so this branch does not return zero.
        vb::Currency r = vb::Currency::FromInt(15000);
        if (tipo == QLatin1String("TK")) r = MaximoTK;
        if (tipo == QLatin1String("TKFC")) r = MaximoTKFC;
        return r == vb::Currency() ? vb::Currency::FromInt(5000) : r;
    }
    // The printer control's rules, which the simulator follows too.
    if (tipo == QLatin1String("TK")) return vb::Currency::FromInt(25000);
    // A reported amount of 80000 is used as it is; zero, which also stands for a printer that did
    // not answer, becomes 250000.
    if (tipo == QLatin1String("TKFC") || tipo == QLatin1String("NC"))
        return Informado == vb::Currency() ? vb::Currency::FromInt(250000) : Informado;
    // The remaining types, such as FC or RM, get zero on this path.
    return vb::Currency();
}

}  // namespace fiscal

namespace Rt_PrnFiscal {

using fiscal::Vigente;

fiscal::ImpresoraFiscal* Impresora() {
    fiscal::Actual& a = Vigente();
    // Returns before the record is loaded, so gRegImpresoraFiscal keeps whatever it held.
    if (a.deLaPrueba) return a.impresora.get();
    bool encontrado = false;
    ModGlobal::LeeConfigImpresoraFiscal(encontrado);
    if (!encontrado) {
        a.impresora.reset();
        a.modelo.clear();
        return nullptr;
    }
    const QString modelo = ModGlobal::gRegImpresoraFiscal.Modelo.trimmed();
    // The driver, and with it the connection, is kept while the model text stays the same. The
    // comparison is exact, unlike EsModelo, so a change of case or inner blanks also creates a new
    // driver.
    if (!a.impresora || a.modelo != modelo) {
        a.impresora = fiscal::CreaImpresora(modelo);
        a.modelo = modelo;
        a.conectada = false;
    }
    return a.impresora.get();
}

// An empty result means connected, but also that there is no printer; the conectada flag tells
// whether the connection was made.
QString Conecta(const QString& Puerto) {
    fiscal::ImpresoraFiscal* p = Impresora();
    if (!p) return QString();
    QString mensaje;
    Vigente().conectada = p->Conecta(Puerto, mensaje);
    return Vigente().conectada ? QString() : mensaje;
}

// Gives the printer ready for use, connecting only if the last attempt did not succeed. Null means
// no printer, with Mensaje left as it came, or a failed connection, with the driver's text in it.
fiscal::ImpresoraFiscal* ImpresoraConectada(QString& Mensaje) {
    fiscal::ImpresoraFiscal* p = Impresora();
    if (!p) return nullptr;
    if (!Vigente().conectada) {
        QString puerto = ModGlobal::gRegImpresoraFiscal.Puerto.trimmed();
        if (puerto.isEmpty()) puerto = QStringLiteral("COM1");
        Mensaje = Conecta(puerto);
        if (!Vigente().conectada) return nullptr;
    }
    return p;
}

void CancelaAbierto() {
    QString mensaje;
    if (fiscal::ImpresoraFiscal* p = ImpresoraConectada(mensaje)) p->CancelaAbierto(mensaje);
}

QString ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta, QString& Numero) {
    // Cleared first so that a failure cannot leave an old number behind; PuntoVenta is written
    // only on success.
    Numero.clear();
    const QString clase = fiscal::ClaseDe(TC, Letra);
    QString mensaje;
    fiscal::ImpresoraFiscal* p = ImpresoraConectada(mensaje);
    QString pv;
    int ultimo = 0;
    // A printer that does not answer leaves the number empty: the validator says it cannot connect.
    if (!p || !p->UltimoNumero(clase, pv, ultimo, mensaje)) {
        // Only the unavailable driver explains itself here. With no printer configured the cast
        // gives null and no message appears.
        if (dynamic_cast<fiscal::ImpresoraFiscalNoDisponible*>(Impresora()))
            ui::MsgBox(mensaje, ui::vbExclamation, QStringLiteral("Controlador Fiscal"));
        return QString();
    }
    if (!p->PuedeEmitir(clase, mensaje)) {
        ui::MsgBox(mensaje, ui::vbExclamation, QStringLiteral("Controlador Fiscal"));
        return QString();
    }
    PuntoVenta = pv;
    // The next number is the last one plus one, filled to eight digits: 41 gives 00000042.
    Numero = QString::number(ultimo + 1).rightJustified(8, QLatin1Char('0'));
    return Numero;
}

QString FechaFiscal() {
    // The computer's date is the fallback; the printer's replaces it only if the query succeeds.
    QDate fecha = QDate::currentDate();
    QString mensaje;
    QDate delPrinter;
    if (fiscal::ImpresoraFiscal* p = ImpresoraConectada(mensaje); p && p->Fecha(delPrinter, mensaje))
        fecha = delPrinter;
    return fecha.toString(QStringLiteral("yyMMdd"));
}

vb::Currency ImporteMaximoCpteFiscal(const QString& TC) {
    fiscal::ImpresoraFiscal* p = Impresora();
    if (!p) return vb::Currency();
    // A printer that does not answer counts as reporting 0.
    vb::Currency informado;
    QString mensaje;
    // A failed query may have touched the amount, so it is set back to zero. If there is no
    // connection it is still zero from its declaration.
    if (fiscal::ImpresoraFiscal* c = ImpresoraConectada(mensaje); c && !c->ImporteInformado(TC, informado, mensaje))
        informado = vb::Currency();
    // An empty setting reads as 0 through Val, and ImporteMaximo then applies its own substitute
    // for the Epson model.
    const auto ajuste = [](const char* clave) {
        return vb::Currency::FromDouble(vb::Val(ModGlobal::Cfg(QString::fromLatin1(clave)).trimmed()));
    };
    return fiscal::ImporteMaximo(p->Modelo(), TC, ajuste("ImporteMaxTKFis"), ajuste("ImporteMaxTKFCFis"), informado);
}

bool InformeX(fiscal::InformeFiscal& Informe, QString& Mensaje) {
    fiscal::ImpresoraFiscal* p = ImpresoraConectada(Mensaje);
    // The null test comes first, so a missing or unconnected printer gives false without a call
    // through the pointer.
    return p && p->InformeX(Informe, Mensaje);
}

// No confirmation is asked at this level; the caller must do that first, as PRNFiscal does.
bool CierreZ(fiscal::InformeFiscal& Informe, QString& Mensaje) {
    fiscal::ImpresoraFiscal* p = ImpresoraConectada(Mensaje);
    return p && p->CierreZ(Informe, Mensaje);
}

// Asking for the state connects the printer if needed, so it can fail for the connection as well
// as for the query.
bool Estado(fiscal::EstadoFiscal& Estado, QString& Mensaje) {
    fiscal::ImpresoraFiscal* p = ImpresoraConectada(Mensaje);
    return p && p->Estado(Estado, Mensaje);
}

}  // namespace Rt_PrnFiscal
