/*
 * Answers the SOAP calls of a simulated electronic-invoicing service, granting or refusing
 * vouchers against a shared `Estado`. `Wsfe` reads the envelope, finds the operation in
 * `kOperaciones`, checks the SOAPAction header and, where the row asks for it, the ticket; the
 * operation then writes its content and the collected errors follow it. `FECAESolicitar` passes
 * its voucher through `Observaciones`, which turns it into a `Cpte` and tries the rows of
 * `kReglas` on it. A grant is recorded in the state, where `FECompUltimoAutorizado` and
 * `FECompConsultar` read it back. The mode kept in the state makes the service fail in chosen
 * ways.
 */
#include "app/simulador/Wsfe.h"
#include "app/simulador/Estado.h"
#include "app/simulador/Sobre.h"
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace afipsim {

namespace {

// Serves to match and prune the request, as the default namespace of the reply and as the prefix
// of SOAPAction. The operation's name is appended directly to it, so the final slash is needed.
const char* const kEspacioWsfe = "http://ar.gov.afip.dif.FEV1/";

// A code and its text, used both for the errors of a Result and for the observations of a voucher;
// the list it is put in decides which of the two it becomes.
struct Err {
    int codigo;
    QString mensaje;
};

// What an operation sees: the request element, the state, the service's mode and the errors it
// adds (written after its content, inside its Result); `sinRespuesta` closes the connection
// without sending what it wrote.
struct Llamada {
    // The references point at objects owned by `Wsfe`, so a `Llamada` must not outlive that call.
    const Elemento& pedido;
    Estado& estado;
    // The mode as it stood when the request came in. An operation that resets the mode in the
    // state still sees the earlier value here.
    const QString& modo;
    // The same list `Wsfe` writes out after the operation returns, so an operation reports an
    // error by appending to it and need not write any XML for it.
    QList<Err>& errores;
    bool sinRespuesta = false;
};

// One row of the dispatch table. `nombre` is compared with the request element and also gives the
// names of the Response and Result elements; `conAuth` makes `VerificaAuth` run before `escribe`,
// which is skipped when that check fails.
struct Operacion {
    const char* nombre;
    bool conAuth;
    void (*escribe)(Llamada&, QXmlStreamWriter&);
};

// Needs no ticket. The mode "caido" reports the three servers as down together, while the HTTP
// reply itself stays a normal one.
void FEDummy(Llamada& l, QXmlStreamWriter& w) {
    const QString estado = l.modo == "caido" ? QStringLiteral("ERROR") : QStringLiteral("OK");
    for (const char* servidor : {"AppServer", "DbServer", "AuthServer"}) w.writeTextElement(servidor, estado);
}

void FECompUltimoAutorizado(Llamada& l, QXmlStreamWriter& w) {
    // `toInt` gives 0 for a missing or non-numeric text, so such a request is answered for point
    // of sale or type 0 rather than with an error.
    const int ptoVta = l.pedido.Texto("PtoVta").toInt();
    const int tipo = l.pedido.Texto("CbteTipo").toInt();
    w.writeTextElement("PtoVta", QString::number(ptoVta));
    w.writeTextElement("CbteTipo", QString::number(tipo));
    w.writeTextElement("CbteNro", QString::number(l.estado.Ultimo(ptoVta, tipo)));
}

// Writes a list of codes in the shape shared by Errors/Err and Observaciones/Obs. An empty list
// writes nothing, not even the outer element, so a clean result carries no empty Errors.
void EscribeCodigos(QXmlStreamWriter& w, const char* lista, const char* elemento, const QList<Err>& codigos) {
    if (codigos.isEmpty()) return;
    w.writeStartElement(lista);
    for (const Err& e : codigos) {
        w.writeStartElement(elemento);
        w.writeTextElement("Code", QString::number(e.codigo));
        w.writeTextElement("Msg", e.mensaje);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// An amount of the request in cents; nullopt when the text is no amount with up to two decimals.
std::optional<qint64> Centavos(const QString& texto) {
    // Takes "12", "12.5" and "-3.40"; turns away an empty text, "1,50", ".5" and "1.234". The
    // limit of 13 integer digits keeps the cents near 10^15 at most, within what a double holds
    // exactly as an integer.
    static const QRegularExpression forma(R"(^-?\d{1,13}(\.\d{1,2})?$)");
    if (!forma.match(texto).hasMatch()) return std::nullopt;
    // The rounding matters: 1.15 * 100 comes out just below 115 in binary floating point, and a
    // plain conversion to integer would lose a cent.
    return qRound64(texto.toDouble() * 100);
}

// The classes of the agency's voucher codes (A and M take the same receiver rules), and the notes.
bool ClaseA(int tipo) {
    // The three classes share no code, and type 49 is in none of them. Rules written as `!ClaseC`
    // therefore apply to 49 as well, while those that ask for `ClaseA` or `ClaseB` pass it by.
    return (tipo >= 1 && tipo <= 5) || tipo == 34 || tipo == 39 || tipo == 60 || tipo == 63 ||
           (tipo >= 51 && tipo <= 54) || (tipo >= 201 && tipo <= 203);
}
bool ClaseB(int tipo) {
    return (tipo >= 6 && tipo <= 10) || tipo == 35 || tipo == 40 || tipo == 61 || tipo == 64 || (tipo >= 206 && tipo <= 208);
}
// Class C carries no VAT here: the rules on the Iva rows skip it, and 10071 refuses it if an Iva
// element is sent at all.
bool ClaseC(int tipo) { return tipo == 11 || tipo == 12 || tipo == 13 || tipo == 15 || (tipo >= 211 && tipo <= 213); }
bool Nota(int tipo) {
    // Decides which vouchers must name an associated voucher or period (10197) and, within the
    // MiPyme range, which need CbtesAsoc (10153) and the optional 22 (10173).
    static const QList<int> notas{2, 3, 7, 8, 12, 13, 52, 53, 202, 203, 207, 208, 212, 213};
    return notas.contains(tipo);
}
// The notes whose VAT the agency does not check against its rates nor its bases against the net.
bool NotaSinControlDeIva(int tipo) { return tipo == 2 || tipo == 3 || tipo == 7 || tipo == 8 || tipo == 52 || tipo == 53; }
bool FacturaMiPyme(int tipo) { return tipo == 201 || tipo == 206 || tipo == 211; }
// A plain range, so it also covers codes such as 204 or 210 that belong to no class; those are
// refused by 10007 through `TipoValido`.
bool MiPyme(int tipo) { return tipo >= 201 && tipo <= 213; }
bool TipoValido(int tipo) { return ClaseA(tipo) || ClaseB(tipo) || ClaseC(tipo) || tipo == 49; }

// The voucher types a note may name in CbtesAsoc, by the note's type (besides the delivery notes
// 88 and 991).
QList<int> AsociablesA(int tipo) {
    // A type without a case gets an empty list, which makes `AsociadoDeOtroTipo` refuse whatever
    // voucher it names. A new type that may carry associated vouchers needs a case here as well as
    // its place in a class.
    switch (tipo) {
    case 2: case 3: return {1, 2, 3, 4, 5, 34, 39, 60, 63, 88, 991};
    case 7: case 8: return {6, 7, 8, 9, 10, 35, 40, 61, 64, 88, 991};
    case 12: case 13: return {11, 12, 13, 15};
    case 52: case 53: return {51, 52, 53, 54, 88, 991};
    case 202: case 203: return {201, 202, 203};
    case 207: case 208: return {206, 207, 208};
    case 212: case 213: return {211, 212, 213};
    case 1: case 6: case 51: return {88, 991};
    case 201: case 206: case 211: return {91, 990, 991, 993, 994, 995};
    default: return {};
    }
}

// The agency's tables (FEParamGetCondicionIvaReceptor, FEParamGetTiposIva, FEParamGetTiposMonedas).
const QList<int> kCondiciones{1, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16};
// Together with `kCondicionesB` this splits `kCondiciones` with no overlap: each permitted
// condition fits class A or class B, not both. A condition added to one of the two must be added
// to `kCondiciones` too, or 10242 refuses it first and 10243 does not look at it.
const QList<int> kCondicionesA{1, 6, 13, 16};
const QList<int> kCondicionesB{4, 5, 7, 8, 9, 10, 15};
// AlicIva Id and its rate in thousandths.
const QHash<int, int> kAlicuotas{{3, 0}, {4, 105}, {5, 210}, {6, 270}, {8, 50}, {9, 25}};
// The codes are compared as text, so the leading zeros count: "002" is accepted and "2" is not.
const QStringList kMonedas{"PES", "DOL", "002", "010", "011", "012", "014", "015", "016", "018", "019",
                           "021", "026", "029", "031", "032", "033", "034", "035", "060", "061", "064"};
// The agency's margin between an amount and the ones it is made of: an absolute error of one cent
// (one a rate or tax added, where the manual says so), or a relative one of 0.01 %.
constexpr qint64 kMargen = 1;
// The amount above which a final consumer must be identified, unless the state sets another.
constexpr double kMontoIdentificacion = 10000000;
// The CUIT the agency takes for a buyer not categorised; never looked up in the registry.
const QString kNoCategorizado = "23000000000";

// A CUIT (or CUIL): 11 digits, a prefix the agency assigns and its check digit. No number has a
// check of 10: the agency gives such a person the prefix 23 (or 33) instead, so a number whose
// check comes to 10 is no CUIT, whatever its last digit.
bool CuitValida(const QString& nro) {
    // The pattern must be tested first: it guarantees the 11 digits that the indexing below relies
    // on.
    static const QRegularExpression forma(R"(^(20|23|24|25|26|27|30|33|34)\d{9}$)");
    if (!forma.match(nro).hasMatch()) return false;
    static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += nro[i].digitValue() * pesos[i];
    // `resto` runs from 1 to 11, and 11 stands for a check digit of 0. For 23000000000 the sum is
    // 2*5 + 3*4 = 22, 22 % 11 is 0, `resto` is 11 and the last digit must be 0, as it is.
    const int resto = 11 - suma % 11;
    if (resto == 10) return false;
    return nro[10].digitValue() == (resto == 11 ? 0 : resto);
}

// What a rule sees of the one voucher of a FECAESolicitar: its detail, header, the state and
// the amounts already read (every one a valid amount before any rule runs).
struct Cpte {
    // References to the request and the state, so a `Cpte` lives only as long as the call of
    // `Observaciones` that builds it. The rules get it as const and have no way to change the
    // state through it.
    const Elemento& det;
    const Elemento& pedido;
    int ptoVta, tipo;
    const Estado& estado;
    // In cents. It is filled by position, so the order must stay that of `campos` in
    // `Observaciones`: ImpTotal, ImpTotConc, ImpNeto, ImpOpEx, ImpTrib, ImpIVA. Swapping two of
    // them would still compile and would check the wrong amounts.
    qint64 total, totConc, neto, opEx, trib, iva;
    // The children of the element at `ruta`, as pointers into the request. An absent element and
    // one without children both give an empty list, so a rule that must tell them apart asks
    // `det.Hijo` instead.
    QList<const Elemento*> Lista(const QString& ruta) const {
        QList<const Elemento*> items;
        if (const Elemento* e = det.Hijo(ruta))
            for (const Elemento& h : e->hijos) items.append(&h);
        return items;
    }
    QString T(const char* campo) const { return det.Texto(QString::fromLatin1(campo)); }
    // 0 when the field is missing or not a number; 0 is not in `kCondiciones`, so it cannot pass
    // for a permitted condition.
    int Condicion() const { return T("CondicionIVAReceptorId").toInt(); }
    bool Extranjera() const;
    // CbteFch, or the day of the request when it is left out (the agency takes it so).
    QString Fecha() const { return T("CbteFch").isEmpty() ? estado.Hoy().toString("yyyyMMdd") : T("CbteFch"); }
};

// A currency code outside the table does not count as foreign, so it is reported by 10037 and not
// by the quotation rule 10038 as well.
bool Cpte::Extranjera() const { return T("MonId") != "PES" && kMonedas.contains(T("MonId")); }

// Adds one amount field over the rows, in cents. The amounts inside rows are not checked before
// the rules run, as the six of the voucher are, so one that cannot be read counts as 0 here.
qint64 Suma(const QList<const Elemento*>& items, const char* campo) {
    qint64 s = 0;
    for (const Elemento* e : items) s += Centavos(e->Texto(QString::fromLatin1(campo))).value_or(0);
    return s;
}

// Both limits must be passed to be out of margin. Against 10000 cents, 10001 is within the
// absolute cent, and 10003 is out: 3 > 1 and 3 * 10000 > 10000. Against 1000000 cents an error of
// 50 is still in, since 500000 does not exceed 1000000. With `esperado` at 0 only the absolute
// limit helps. `sumandos` widens that limit by a cent for each row added up.
bool FueraDeMargen(qint64 a, qint64 esperado, qsizetype sumandos = 1) {
    const qint64 error = std::abs(a - esperado);
    return error > kMargen * std::max<qsizetype>(1, sumandos) && error * 10000 > std::abs(esperado);
}

// The date window of CbteFch around the day of the request: five days either side for goods, ten
// for services.
bool FechaFueraDePlazo(const Cpte& c, bool servicios) {
    // Two rules call this, one with `servicios` false and one with true, each with its own text;
    // this line lets only the one matching Concepto go on. A Concepto other than "1", even an
    // unknown one, counts as services. A date left out means today and so is within the window.
    if (c.T("CbteFch").isEmpty() || (c.T("Concepto") != "1") != servicios) return false;
    const QDate fecha = QDate::fromString(c.T("CbteFch"), "yyyyMMdd");
    // `daysTo` gives 0 for an invalid date, which would look like today; 9999 puts an unreadable
    // date outside both windows instead. The absolute value treats past and future alike, so for
    // goods 5 days pass and 6 do not.
    const qint64 dias = fecha.isValid() ? std::abs(fecha.daysTo(c.estado.Hoy())) : 9999;
    return dias > (servicios ? 10 : 5);
}

// The registry of persons the state keeps ("personas"); a state without one looks nobody up.
bool FueraDelPadron(const Cpte& c) {
    // The persons are looked up by the text of DocNro as key. The rules that call this first
    // require `CuitValida`, so a malformed number is reported as such by 10284 and not as a person
    // missing from the registry.
    const QJsonObject personas = c.estado.Json().value("personas").toObject();
    const QString nro = c.T("DocNro");
    return !personas.isEmpty() && nro != kNoCategorizado && !personas.contains(nro);
}

// The document types whose number must be a CUIT or CUIL. Rule 10284 checks the digits for them,
// and the class B row of 10015 checks the registry.
bool DocumentoCuit(const Cpte& c) { return c.T("DocTipo") == "80" || c.T("DocTipo") == "86" || c.T("DocTipo") == "87"; }

bool MontoSinIdentificar(const Cpte& c) {
    // A buyer counts as unidentified with DocTipo 99, or with a DocNro that is 0 or not a number,
    // whatever its type.
    if (!ClaseB(c.tipo) || (c.T("DocTipo") != "99" && c.T("DocNro").toLongLong() != 0)) return false;
    const double cotiz = c.Extranjera() ? c.T("MonCotiz").toDouble() : 1.0;
    const double monto = c.estado.Json().value("montoIdentificacion").toDouble(kMontoIdentificacion);
    // The total goes from cents to units and then to pesos before it is compared, and reaching the
    // limit is enough. A total of 1000000 cents at a quotation of 1000 is 10000 * 1000 = 10000000,
    // which meets the default limit.
    return double(c.total) / 100 * cotiz >= monto;
}

// An associated voucher of this issuer's electronic points of sale that the registry does not hold.
bool AsociadoInexistente(const Cpte& c) {
    // An associated voucher that gives no Cuit is taken as the issuer's own, and is looked up like
    // one that repeats the issuer's number.
    const QString emisor = c.pedido.Texto("Auth/Cuit");
    for (const Elemento* a : c.Lista("CbtesAsoc")) {
        const QString cuit = a->Texto("Cuit");
        if (!cuit.isEmpty() && cuit != emisor) continue;  // another issuer's: not in this registry
        if (c.estado.Cae(a->Texto("PtoVta").toInt(), a->Texto("Tipo").toInt(), a->Texto("Nro").toLongLong()).isEmpty())
            return true;
    }
    return false;
}

// True when at least one associated voucher has a type not allowed for this one. A missing Tipo
// reads as 0, which is in no list, so it counts as a wrong type; an empty CbtesAsoc gives false.
bool AsociadoDeOtroTipo(const Cpte& c) {
    const QList<int> asociables = AsociablesA(c.tipo);
    for (const Elemento* a : c.Lista("CbtesAsoc"))
        if (!asociables.contains(a->Texto("Tipo").toInt())) return true;
    return false;
}

bool AlicuotaMalCalculada(const Cpte& c) {
    for (const Elemento* a : c.Lista("Iva")) {
        const auto tasa = kAlicuotas.constFind(a->Texto("Id").toInt());
        // A rate that is not in the table cannot be calculated, and 10019 already refuses it, so
        // it is skipped here.
        if (tasa == kAlicuotas.cend()) continue;
        const qint64 base = Centavos(a->Texto("BaseImp")).value_or(0);
        const qint64 importe = Centavos(a->Texto("Importe")).value_or(0);
        // For Id 5 and a base of 10000 cents the tax is 10000 * 210 / 1000 = 2100. An Importe of
        // 2101 passes by the cent of margin; 2103 fails, being 3 cents off and above 0.01 % of
        // 2100.
        if (FueraDeMargen(importe, qRound64(double(base) * *tasa / 1000.0))) return true;
    }
    return false;
}

// Ids are compared as numbers, so "5" and "05" are the same rate. Two rows whose Id is missing
// both read as 0 and count as a repetition as well.
bool AlicuotaRepetida(const Cpte& c) {
    QList<int> vistas;
    for (const Elemento* a : c.Lista("Iva")) {
        if (vistas.contains(a->Texto("Id").toInt())) return true;
        vistas.append(a->Texto("Id").toInt());
    }
    return false;
}

// An optional counts only if its Valor is not empty. Without `valores` any text will do, as for
// the 2101; with it the text must be one of the list, so an Id 22 with "X" is treated as if it had
// not been sent.
bool TieneOpcional(const Cpte& c, const char* id, const QStringList& valores = {}) {
    for (const Elemento* o : c.Lista("Opcionales"))
        if (o->Texto("Id") == QLatin1String(id) && !o->Texto("Valor").isEmpty() &&
            (valores.isEmpty() || valores.contains(o->Texto("Valor"))))
            return true;
    return false;
}

// What a rule does when it holds: `Error` refuses the request with an Err of the Result (the
// agency answers so the number and date checked against its last voucher); `Rechaza` refuses the
// voucher with an observation; `Observa` grants it and adds the observation.
enum class Efecto { Error, Rechaza, Observa };

// `aplica` returns true when the voucher breaks the rule. It is a plain function pointer, so a row
// may hold a named function or a lambda without captures; whatever a rule needs has to come
// through the `Cpte`. The text is read as UTF-8.
struct Regla {
    int codigo;
    Efecto efecto;
    bool (*aplica)(const Cpte&);
    const char* texto;
};

// The agency's checks of FECAESolicitar that the program's requests can meet, one row each, in the
// order of the tables of its developer's manual (WSFEv1, RG 4291): the code, what it does, when it
// holds, and the text. Texts seen in the service's answers are its own, word for word (without
// accents, as it writes them); the others are the manual's description of the check.
const Regla kReglas[] = {
    {10004, Efecto::Rechaza, [](const Cpte& c) { return c.ptoVta < 1 || c.ptoVta > 99998; },
     "Campo PtoVta debe estar comprendido entre 1 y 99998."},
    {10005, Efecto::Rechaza,
     [](const Cpte& c) {
         // The list of points of sale is optional: a state with none, or with an empty one,
         // accepts any number that 10004 lets through.
         const QJsonArray habilitados = c.estado.Json().value("puntosDeVenta").toArray();
         return !habilitados.isEmpty() && !habilitados.contains(QJsonValue(c.ptoVta));
     },
     "El punto de venta informado debe estar dado de alta y ser del tipo RECE."},
    {10007, Efecto::Rechaza, [](const Cpte& c) { return !TipoValido(c.tipo); },
     "Campo CbteTipo no valido. Consultar metodo FEParamGetTiposCbte."},
    {10008, Efecto::Rechaza,
     [](const Cpte& c) { return c.T("CbteDesde").toLongLong() < 1 || c.T("CbteDesde").toLongLong() > 99999999; },
     "Campo CbteDesde debe estar comprendido entre 1 y 99999999."},
    {10011, Efecto::Rechaza,
     [](const Cpte& c) { return ClaseB(c.tipo) && c.T("CbteHasta").toLongLong() < c.T("CbteDesde").toLongLong(); },
     "Campo CbteHasta debe ser mayor o igual a CbteDesde para comprobantes tipo B."},
    {10012, Efecto::Rechaza, [](const Cpte& c) { return !ClaseB(c.tipo) && c.T("CbteHasta") != c.T("CbteDesde"); },
     "Para comprobantes clase A, C, M, 49 y MiPyMEs (FCE) el campo CbteDesde debe ser igual al campo CbteHasta."},
    {10013, Efecto::Rechaza, [](const Cpte& c) { return ClaseA(c.tipo) && c.T("DocTipo") != "80"; },
     "Para comprobantes clase A y M el campo DocTipo debe ser igual a 80 (CUIT)."},
    {10015, Efecto::Rechaza,
     [](const Cpte& c) { return ClaseB(c.tipo) && c.T("DocTipo") == "99" && c.T("DocNro").toLongLong() != 0; },
     "Para comprobantes clase B, si el campo DocTipo es igual a 99 el campo DocNro debe ser igual a 0."},
    {10015, Efecto::Rechaza, MontoSinIdentificar,
     "Para comprobantes clase B, si el importe total es igual o superior al monto a partir del cual debe "
     "identificarse al consumidor final, DocTipo y DocNro deben identificar al receptor (DocTipo distinto de 99, "
     "DocNro distinto de 0)."},
    {10015, Efecto::Rechaza,
     [](const Cpte& c) { return ClaseB(c.tipo) && DocumentoCuit(c) && CuitValida(c.T("DocNro")) && FueraDelPadron(c); },
     "Para comprobantes clase B, si el campo DocTipo es 80, 86 u 87, el numero consignado debe encontrarse en los "
     "padrones de AFIP."},
    {10015, Efecto::Rechaza, [](const Cpte& c) { return MiPyme(c.tipo) && c.T("DocTipo") != "80"; },
     "Para comprobantes MiPyMEs (FCE) el documento del receptor debe ser 80 CUIT."},
    {10016, Efecto::Error,
     [](const Cpte& c) { return c.T("CbteDesde").toLongLong() != c.estado.Ultimo(c.ptoVta, c.tipo) + 1; },
     "El numero o fecha del comprobante no se corresponde con el proximo a autorizar. Consultar metodo "
     "FECompUltimoAutorizado."},
    {10016, Efecto::Error, [](const Cpte& c) { return c.Fecha() < c.estado.UltimaFecha(c.ptoVta, c.tipo); },
     "El numero o fecha del comprobante no se corresponde con el proximo a autorizar. Consultar metodo "
     "FECompUltimoAutorizado."},
    {10016, Efecto::Rechaza, [](const Cpte& c) { return FechaFueraDePlazo(c, false); },
     "Campo CbteFch Debe estar comprendido  en el  rango  N-5 y N+5 siendo N la fecha de envio del pedido  de "
     "autorizacion para 1 - Productos"},
    {10016, Efecto::Rechaza, [](const Cpte& c) { return FechaFueraDePlazo(c, true); },
     "Campo CbteFch Debe estar comprendido  en el  rango  N-10 y N+10 siendo N la fecha de envio del pedido  de "
     "autorizacion para 2 - Servicios y 3 - Productos y Servicios"},
    {10018, Efecto::Rechaza, [](const Cpte& c) { return !ClaseC(c.tipo) && c.iva > 0 && c.Lista("Iva").isEmpty(); },
     "Si ImpIva es mayor a 0 el objeto Iva y AlicIva son obligatorios."},
    {10018, Efecto::Rechaza,
     [](const Cpte& c) {
         // Applies only when ImpIva is exactly 0. No Iva rows at all is fine for this rule; a
         // single row with an Id other than 3 is enough to refuse, even if its Importe is 0.
         if (ClaseC(c.tipo) || c.iva != 0) return false;
         for (const Elemento* a : c.Lista("Iva"))
             if (a->Texto("Id") != "3") return true;
         return false;
     },
     "Si ImpIva es igual a 0 los objetos Iva y AlicIva solo deben informarse con Id = 3 (iva 0)."},
    {10019, Efecto::Rechaza,
     [](const Cpte& c) {
         if (ClaseC(c.tipo)) return false;
         for (const Elemento* a : c.Lista("Iva"))
             if (!kAlicuotas.contains(a->Texto("Id").toInt())) return true;
         return false;
     },
     "El campo Id en AlicIVA es obligatorio informarlo y debe ser un valor devuelto por el metodo "
     "FEParamGetTiposIva."},
    {10020, Efecto::Rechaza,
     [](const Cpte& c) {
         // The notes listed in `NotaSinControlDeIva` may carry a base of zero. For the rest, a
         // base that is missing or unreadable becomes 0 and is refused along with the negative
         // ones.
         if (ClaseC(c.tipo) || NotaSinControlDeIva(c.tipo)) return false;
         for (const Elemento* a : c.Lista("Iva"))
             if (Centavos(a->Texto("BaseImp")).value_or(0) <= 0) return true;
         return false;
     },
     "El campo BaseImp en AlicIVA es obligatorio y debe ser mayor a 0 cero."},
    {10021, Efecto::Rechaza,
     [](const Cpte& c) {
         if (ClaseC(c.tipo)) return false;
         // Zero is a permitted tax, so the fallback has to be -1: with 0 a missing or unreadable
         // Importe would go unnoticed.
         for (const Elemento* a : c.Lista("Iva"))
             if (Centavos(a->Texto("Importe")).value_or(-1) < 0) return true;
         return false;
     },
     "El campo Importe en AlicIVA es obligatorio, mayor o igual 0 cero."},
    {10022, Efecto::Rechaza, [](const Cpte& c) { return !ClaseC(c.tipo) && AlicuotaRepetida(c); },
     "El campo Id en AlicIVA no debe repetirse. Debera totalizarse por alicuota."},
    {10023, Efecto::Rechaza,
     [](const Cpte& c) {
         // With no rows there is nothing to add up, and 10018 deals with an ImpIva that has none.
         // The number of rows widens the margin, because each may have been rounded on its own:
         // three rates allow three cents.
         const auto iva = c.Lista("Iva");
         return !ClaseC(c.tipo) && !iva.isEmpty() && FueraDeMargen(Suma(iva, "Importe"), c.iva, iva.size());
     },
     "La suma de los campos Importe en Iva debe ser igual al valor ingresado en ImpIVA."},
    {10024, Efecto::Rechaza, [](const Cpte& c) { return c.trib > 0 && c.Lista("Tributos").isEmpty(); },
     "Si ImpTrib es mayor a 0 el objeto Tributos y Tributo son obligatorios."},
    {10024, Efecto::Rechaza, [](const Cpte& c) { return c.trib == 0 && c.det.Hijo("Tributos"); },
     "Si ImpTrib es igual a cero el objeto Tributos y Tributo no deben enviarse."},
    {10029, Efecto::Rechaza,
     [](const Cpte& c) {
         // The same comparison as for the VAT rows, but for every class, since class C may carry
         // other taxes too. The missing list is left to 10024.
         const auto t = c.Lista("Tributos");
         return !t.isEmpty() && FueraDeMargen(Suma(t, "Importe"), c.trib, t.size());
     },
     "La suma de los importes en Tributo debe ser igual al valor ingresado en ImpTrib."},
    {10030, Efecto::Rechaza, [](const Cpte& c) { return c.T("Concepto") != "1" && c.T("Concepto") != "2" && c.T("Concepto") != "3"; },
     "El campo Concepto es obligatorio y debe corresponder con algun valor devuelto por el metodo "
     "FEParamGetTiposConcepto."},
    {10032, Efecto::Rechaza,
     [](const Cpte& c) { return !c.T("FchServHasta").isEmpty() && c.T("FchServDesde") > c.T("FchServHasta"); },
     "El campo FchServDesde no puede ser posterior al campo FchServHasta."},
    {10036, Efecto::Rechaza, [](const Cpte& c) { return !c.T("FchVtoPago").isEmpty() && c.T("FchVtoPago") < c.Fecha(); },
     "El campo FchVtoPago no puede ser anterior a la fecha del comprobante."},
    {10037, Efecto::Rechaza, [](const Cpte& c) { return !kMonedas.contains(c.T("MonId")); },
     "El campo MonId es obligatorio y debe corresponder a algun valor devuelto por el metodo "
     "FEParamGetTiposMonedas."},
    {10038, Efecto::Rechaza,
     [](const Cpte& c) {
         // Pesos are covered by 10039. For a foreign currency an empty quotation passes only with
         // CanMisMonExt = S, and one that is sent must be above 0. The negated form also refuses a
         // text that is not a number, which reads as 0.
         if (!c.Extranjera()) return false;
         return c.T("MonCotiz").isEmpty() ? c.T("CanMisMonExt") != "S" : !(c.T("MonCotiz").toDouble() > 0);
     },
     "El campo MonCotiz es obligatorio si no informa el campo CanMisMonExt = S, y de informarse debe ser mayor a 0."},
    {10039, Efecto::Rechaza, [](const Cpte& c) { return c.T("MonId") == "PES" && c.T("MonCotiz").toDouble() != 1.0; },
     "El campo MonCotiz es obligatorio, e igual a 1 cuando se trate de MonId = PES."},
    {10040, Efecto::Rechaza, [](const Cpte& c) { return c.det.Hijo("CbtesAsoc") && AsociadoDeOtroTipo(c); },
     "El tipo de comprobante asociado en CbtesAsoc no corresponde al tipo de comprobante a autorizar."},
    {10043, Efecto::Rechaza, [](const Cpte& c) { return c.totConc < 0 || (ClaseC(c.tipo) && c.totConc != 0); },
     "El campo ImpTotConc no puede ser menor a cero (0). Para comprobantes tipo C debe ser igual a cero (0)."},
    {10044, Efecto::Rechaza, [](const Cpte& c) { return c.opEx < 0 || (ClaseC(c.tipo) && c.opEx != 0); },
     "El campo ImpOpEx no puede ser menor a cero (0). Para comprobantes tipo C debe ser igual a cero (0)."},
    {10045, Efecto::Rechaza, [](const Cpte& c) { return c.neto < 0; },
     "El campo ImpNeto no puede ser menor a cero (0)."},
    {10046, Efecto::Rechaza, [](const Cpte& c) { return c.trib < 0; },
     "El campo ImpTrib no puede ser menor a cero (0)."},
    {10047, Efecto::Rechaza, [](const Cpte& c) { return c.iva < 0 || (ClaseC(c.tipo) && c.iva != 0); },
     "El campo ImpIVA no puede ser menor a cero (0). Para comprobantes tipo C debe ser igual a cero (0)."},
    {10048, Efecto::Rechaza,
     [](const Cpte& c) {
         // Class C adds only the net and the other taxes; its remaining amounts must be 0 and have
         // rules of their own (10043, 10044, 10047). In the other classes a net of 10000 cents
         // with 2100 of VAT needs a total of 12100, give or take the margin.
         return FueraDeMargen(c.total, ClaseC(c.tipo) ? c.neto + c.trib : c.totConc + c.neto + c.opEx + c.trib + c.iva);
     },
     "El campo 'Importe Total' ImpTotal, debe ser igual a la suma de ImpTotConc + ImpNeto + ImpOpEx + ImpTrib + "
     "ImpIVA."},
    {10049, Efecto::Rechaza,
     [](const Cpte& c) {
         // Tested as "not goods", so a missing or unknown Concepto needs the three dates too and
         // can be refused here as well as by 10030.
         return c.T("Concepto") != "1" && (c.T("FchServDesde").isEmpty() || c.T("FchServHasta").isEmpty() ||
                                           c.T("FchVtoPago").isEmpty());
     },
     "Si Concepto es 2 o 3 los campos FchServDesde, FchServHasta y FchVtoPago son obligatorios."},
    {10051, Efecto::Rechaza,
     [](const Cpte& c) { return !ClaseC(c.tipo) && !NotaSinControlDeIva(c.tipo) && AlicuotaMalCalculada(c); },
     "Los importes informados en AlicIVA no se corresponden con los porcentajes."},
    {10061, Efecto::Rechaza,
     [](const Cpte& c) {
         const auto iva = c.Lista("Iva");
         // The bases must add up to the net, with a cent of margin for each row. An empty list is
         // left to 10070, which asks for rows when the net is above 0.
         return !ClaseC(c.tipo) && !NotaSinControlDeIva(c.tipo) && !iva.isEmpty() &&
                FueraDeMargen(Suma(iva, "BaseImp"), c.neto, iva.size());
     },
     "La suma de los campos BaseImp en AlicIva debe ser igual al valor ingresado en ImpNeto."},
    {10065, Efecto::Rechaza, [](const Cpte& c) { return c.total < 0; },
     "El campo ImpTotal no puede ser menor a cero (0)."},
    {10069, Efecto::Rechaza, [](const Cpte& c) { return c.T("DocNro") == c.pedido.Texto("Auth/Cuit"); },
     "El N° de documento del receptor del comprobante no puede ser igual al del emisor."},
    {10070, Efecto::Rechaza, [](const Cpte& c) { return !ClaseC(c.tipo) && c.neto > 0 && c.Lista("Iva").isEmpty(); },
     "Si el importe neto es mayor a cero, es obligatorio informar el array de iva."},
    {10071, Efecto::Rechaza, [](const Cpte& c) { return ClaseC(c.tipo) && c.det.Hijo("Iva"); },
     "Si el tipo de comprobante es C, el array de IVA no debe informarse."},
    {10153, Efecto::Rechaza, [](const Cpte& c) { return MiPyme(c.tipo) && Nota(c.tipo) && !c.det.Hijo("CbtesAsoc"); },
     "Para comprobantes MiPyMEs (FCE) de debito o credito es obligatorio informar comprobantes asociados."},
    {10163, Efecto::Rechaza, [](const Cpte& c) { return FacturaMiPyme(c.tipo) && c.T("FchVtoPago").isEmpty(); },
     "Para facturas MiPyMEs (FCE) 201, 206 y 211 es obligatorio informar FchVtoPago."},
    {10168, Efecto::Rechaza, [](const Cpte& c) { return FacturaMiPyme(c.tipo) && !TieneOpcional(c, "2101"); },
     "Para facturas MiPyMEs (FCE) 201, 206 y 211 es obligatorio informar el CBU (Opcional 2101)."},
    {10173, Efecto::Rechaza,
     [](const Cpte& c) { return MiPyme(c.tipo) && Nota(c.tipo) && !TieneOpcional(c, "22", {"S", "N"}); },
     "Para notas de debito o credito MiPyMEs (FCE) es obligatorio informar el Codigo de Anulacion (Opcional 22)."},
    {10197, Efecto::Rechaza, [](const Cpte& c) { return Nota(c.tipo) && !c.det.Hijo("CbtesAsoc") && !c.det.Hijo("PeriodoAsoc"); },
     "Si el comprobante es Debito o Credito, se debera informar de forma obligatoria los campos Fecha Comprobantes "
     "Asociados Desde/Hasta, o al menos un comprobante asociado."},
    {10216, Efecto::Rechaza, [](const Cpte& c) { return FacturaMiPyme(c.tipo) && !TieneOpcional(c, "27", {"SCA", "ADC"}); },
     "Para facturas MiPyMEs (201, 206, 211) es obligatorio informar Opcionales con Id = 27. Los valores posibles "
     "son SCA o ADC."},
    {10239, Efecto::Rechaza,
     [](const Cpte& c) { return c.det.Hijo("CanMisMonExt") && c.T("CanMisMonExt") != "S" && c.T("CanMisMonExt") != "N"; },
     "Si informa el campo CanMisMonExt, los valores posibles son S o N y no debe quedar vacio."},
    {10241, Efecto::Rechaza, [](const Cpte& c) { return c.T("MonId") == "PES" && c.T("CanMisMonExt") == "S"; },
     "Si informa MonId = PES, el campo CanMisMonExt no debe informarse o informarse con el valor N."},
    {10242, Efecto::Rechaza,
     [](const Cpte& c) { return !c.T("CondicionIVAReceptorId").isEmpty() && !kCondiciones.contains(c.Condicion()); },
     "El campo de identificacion de la Condicion de IVA del receptor no es un valor permitido. Para mayor detalle "
     "consultar el metodo FEParamGetCondicionIvaReceptor."},
    {10243, Efecto::Rechaza,
     [](const Cpte& c) {
         // A missing condition belongs to 10246 and an unknown one to 10242, so this rule judges
         // only those in the table. Condition 1 fits a type 1 voucher and is refused on a type 6;
         // class C and type 49 take any permitted condition.
         if (!kCondiciones.contains(c.Condicion())) return false;
         return (ClaseA(c.tipo) && !kCondicionesA.contains(c.Condicion())) ||
                (ClaseB(c.tipo) && !kCondicionesB.contains(c.Condicion()));
     },
     "El campo de identificacion de Condicion de IVA del receptor no es valido para la clase de comprobante "
     "informado. Para mas detalle consultar el Metodo: FEParamGetCondicionIvaReceptor"},
    {10246, Efecto::Rechaza, [](const Cpte& c) { return c.T("CondicionIVAReceptorId").isEmpty(); },
     "Campo Condicion Frente al IVA del receptor es obligatorio conforme a lo reglamentado por la Resolucion General "
     "Nro 5616. Para mas informacion consular metodo FEParamGetCondicionIvaReceptor"},
    {10284, Efecto::Rechaza, [](const Cpte& c) { return DocumentoCuit(c) && !CuitValida(c.T("DocNro")); },
     "El numero de documento receptor informado no corresponde al Tipo de Documento receptor indicado (CUIT)."},
    // The observations: the voucher is granted with them.
    {10017, Efecto::Observa, [](const Cpte& c) { return ClaseA(c.tipo) && CuitValida(c.T("DocNro")) && FueraDelPadron(c); },
     "El campo DocNro para comprobantes Tipo A debera ser un valor registrado en el padron de AFIP, en condicion "
     "activa."},
    {10041, Efecto::Observa, AsociadoInexistente,
     "Si el punto de venta del comprobante asociado es electronico, el numero de comprobante debe obrar en las bases "
     "del organismo para el punto de venta y tipo de comprobante informado."},
    {10217, Efecto::Observa, [](const Cpte& c) { return ClaseA(c.tipo) && c.Condicion() == 6; },
     "El credito fiscal discriminado en el presente comprobante solo podra ser computado a efectos del "
     "Procedimiento permanente de transicion al Regimen General."},
};

// The agency's checks of one voucher of the request: the request's errors, and the voucher's
// observations; `rechazado` is set when one of them refuses it.
void Observaciones(const Elemento& det, const Elemento& pedido, int ptoVta, int tipo, const Estado& estado,
                   QList<Err>& errores, QList<Err>& obs, bool& rechazado) {
    // The six amounts are read before any rule runs, and each unreadable one gets its own
    // observation, so the caller sees all the bad fields at once. A field left out is unreadable
    // too: a zero has to be sent as such.
    std::optional<qint64> importes[6];
    const char* const campos[6] = {"ImpTotal", "ImpTotConc", "ImpNeto", "ImpOpEx", "ImpTrib", "ImpIVA"};
    for (int i = 0; i < 6; ++i) {
        importes[i] = Centavos(det.Texto(campos[i]));
        if (!importes[i])
            obs.append({10056, QString("Los importes deben informarse con la precision indicada: %1 \"%2\"")
                                   .arg(campos[i], det.Texto(campos[i]))});
    }
    // The rules work on plain numbers, so the optionals below may be opened only once all six hold
    // a value. The test relies on `obs` arriving empty, as `FECAESolicitar` passes it.
    if (!obs.isEmpty()) {
        rechazado = true;
        return;
    }
    const Cpte c{det,          pedido,       ptoVta,       tipo,         estado,      *importes[0],
                 *importes[1], *importes[2], *importes[3], *importes[4], *importes[5]};
    // The rows are all tried, without stopping at the first that holds, so one refusal can carry
    // several codes, in the order of the table.
    for (const Regla& r : kReglas) {
        if (!r.aplica(c)) continue;
        // `errores` ends up in the Errors of the Result and `obs` in the detail of the voucher, so
        // the effect chosen in a row also decides where the client finds its code.
        QList<Err>& lista = r.efecto == Efecto::Error ? errores : obs;
        // One text per code: a second row of the same code and text says nothing new.
        bool visto = false;
        // Code and text must both match. The two Error rows of 10016 share their text and give one
        // entry when both hold; the rows of 10015 have different texts and can appear side by
        // side.
        for (const Err& e : lista) visto = visto || (e.codigo == r.codigo && e.mensaje == QString::fromUtf8(r.texto));
        if (!visto) lista.append({r.codigo, QString::fromUtf8(r.texto)});
        // A refusal sticks: an `Observa` row further down does not undo it. An `Error` row refuses
        // the voucher just as a `Rechaza` does.
        rechazado = rechazado || r.efecto != Efecto::Observa;
    }
}

// A new CAE: 14 digits, the first never 0.
QString NuevoCae() {
    // `bounded` leaves out its upper limit, so this gives 1 to 9 and the loop adds digits from 0
    // to 9. The CAE is built and kept as text, since 14 digits do not fit an int.
    QString cae = QString::number(QRandomGenerator::global()->bounded(1, 10));
    while (cae.size() < 14) cae += QString::number(QRandomGenerator::global()->bounded(10));
    return cae;
}

// FECAESolicitar of one voucher, checked by the rules of `kReglas`. Granted: a CAE due ten days
// ahead, recorded with the voucher and its total, document and date, and the last number moved. Modes: "rechaza" refuses with two
// observations; "numeracion" finds the number taken (the last number moves up one) once;
// "cae-sin-respuesta" grants and records, then the reply is never sent.
void FECAESolicitar(Llamada& l, QXmlStreamWriter& w) {
    // Either pointer is null when its element is missing, which is why the two reads below fall
    // back to 0 and the check after them comes before any other use.
    const Elemento* cab = l.pedido.Hijo("FeCAEReq/FeCabReq");
    const Elemento* lote = l.pedido.Hijo("FeCAEReq/FeDetReq");
    const int ptoVta = cab ? cab->Texto("PtoVta").toInt() : 0;
    const int tipo = cab ? cab->Texto("CbteTipo").toInt() : 0;
    // Exactly one voucher per request is handled. The size is tested before `first()`, which needs
    // a non-empty list. On failure nothing is written or recorded, and a one-time mode such as
    // "numeracion" is not used up.
    if (!cab || !lote || lote->hijos.size() != 1 || lote->hijos.first().nombre != "FECAEDetRequest" ||
        cab->Texto("CantReg") != "1") {
        l.errores.append({10001, "El pedido debe traer FeCabReq con CantReg 1 y un FECAEDetRequest en FeDetReq."});
        return;
    }
    const Elemento& det = lote->hijos.first();
    // The key of this point of sale and type, under which both the last number and its date are
    // stored.
    const QString clave = Estado::ClaveUltimo(ptoVta, tipo);
    if (l.modo == "numeracion") {
        // This must come before the checks. With the last number at 7 the client sends 8; the move
        // to 8 makes rule 10016 expect 9 and refuse the request. The mode then returns to
        // "otorga", so a client that asks for the last number again and sends 9 is no longer held
        // back by it.
        l.estado.PoneUltimo(clave, l.estado.Ultimo(ptoVta, tipo) + 1);
        l.estado.PoneModo("wsfe", "otorga");
    }
    QList<Err> obs;
    bool rechazado = false;
    Observaciones(det, l.pedido, ptoVta, tipo, l.estado, l.errores, obs, rechazado);
    // Only a voucher that passed the rules is refused artificially; one with faults of its own
    // keeps its real observations. The fixed pair replaces any observation the rules had added,
    // and the mode is left as it is, so the next request meets it too.
    if (!rechazado && l.modo == "rechaza") {
        obs = {{10013, "Para comprobantes clase A y M el campo DocTipo debe ser igual a 80 (CUIT)."},
               {10015, "El campo DocNro no es un número de documento válido para el DocTipo informado."}};
        rechazado = true;
    }
    const QString resultado = rechazado ? "R" : "A";
    QString cae, vence;
    // Read once, so that the due date, the recorded process time and the FchProceso of the reply
    // agree.
    const QDateTime ahora = QDateTime::currentDateTime();
    // Only a grant records a voucher and moves the last number to it. A refused voucher leaves its
    // number free to be sent again.
    if (resultado == "A") {
        cae = NuevoCae();
        vence = ahora.date().addDays(10).toString("yyyyMMdd");
        const qint64 nro = det.Texto("CbteDesde").toLongLong();
        // The cast loses nothing: rule 10008 has already limited the number to 99999999, which
        // fits an int.
        l.estado.PoneUltimo(clave, static_cast<int>(nro));
        l.estado.PoneUltimaFecha(clave, det.Texto("CbteFch"));
        // `FECompConsultar` reads this object back by the same key names, so a key renamed here
        // must be renamed there. The total is kept as the text received, and so is returned with
        // the same decimals.
        l.estado.AgregaCae(QJsonObject{{"ptoVta", ptoVta},
                                       {"cbteTipo", tipo},
                                       {"cbteNro", nro},
                                       {"cae", cae},
                                       {"caeFchVto", vence},
                                       {"impTotal", det.Texto("ImpTotal")},
                                       {"docTipo", det.Texto("DocTipo").toInt()},
                                       {"docNro", det.Texto("DocNro").toLongLong()},
                                       {"cbteFch", det.Texto("CbteFch")},
                                       {"concepto", det.Texto("Concepto").toInt()},
                                       {"fchProceso", ahora.toString("yyyyMMddHHmmss")}});
        // Set only after the voucher is in the state. The client gets no answer, yet the CAE
        // exists, and it can be recovered through `FECompUltimoAutorizado` and `FECompConsultar`.
        l.sinRespuesta = l.modo == "cae-sin-respuesta";
    }
    // Written for grants and refusals alike, also when a rule added an error to the Result; the
    // Errors element then follows this content.
    w.writeStartElement("FeCabResp");
    w.writeTextElement("Cuit", l.pedido.Texto("Auth/Cuit"));
    w.writeTextElement("PtoVta", QString::number(ptoVta));
    w.writeTextElement("CbteTipo", QString::number(tipo));
    w.writeTextElement("FchProceso", ahora.toString("yyyyMMddHHmmss"));
    w.writeTextElement("CantReg", "1");
    w.writeTextElement("Resultado", resultado);
    w.writeTextElement("Reproceso", "N");
    w.writeEndElement();
    w.writeStartElement("FeDetResp");
    w.writeStartElement("FECAEDetResponse");
    // The fields go back as the text received, not as parsed numbers, so the client gets exactly
    // what it sent.
    for (const char* campo : {"Concepto", "DocTipo", "DocNro", "CbteDesde", "CbteHasta", "CbteFch"})
        w.writeTextElement(campo, det.Texto(campo));
    w.writeTextElement("Resultado", resultado);
    EscribeCodigos(w, "Observaciones", "Obs", obs);
    // On a refusal both texts are empty, and the elements are still written.
    w.writeTextElement("CAE", cae);
    w.writeTextElement("CAEFchVto", vence);
    w.writeEndElement();
    w.writeEndElement();
}

// FECompConsultar: the voucher as recorded when its CAE was granted, or error 602.
void FECompConsultar(Llamada& l, QXmlStreamWriter& w) {
    const int tipo = l.pedido.Texto("FeCompConsReq/CbteTipo").toInt();
    const qint64 nro = l.pedido.Texto("FeCompConsReq/CbteNro").toLongLong();
    const int ptoVta = l.pedido.Texto("FeCompConsReq/PtoVta").toInt();
    // An empty object means that no such voucher is recorded. Point of sale, type and number are
    // all needed to find one, because each type at each point of sale has its own numbering.
    const QJsonObject c = l.estado.Cae(ptoVta, tipo, nro);
    if (c.isEmpty()) {
        l.errores.append(
            {602, "Sin Resultados: - No existen datos en nuestros registros para los parametros ingresados."});
        return;
    }
    w.writeStartElement("ResultGet");
    w.writeTextElement("Concepto", QString::number(c.value("concepto").toInt()));
    w.writeTextElement("DocTipo", QString::number(c.value("docTipo").toInt()));
    // A CUIT has 11 digits and does not fit an int, hence `toInteger`, which returns 64 bits.
    w.writeTextElement("DocNro", QString::number(c.value("docNro").toInteger()));
    w.writeTextElement("CbteDesde", QString::number(nro));
    w.writeTextElement("CbteHasta", QString::number(nro));
    w.writeTextElement("CbteFch", c.value("cbteFch").toString());
    w.writeTextElement("ImpTotal", c.value("impTotal").toString());
    // Fixed, because `FECAESolicitar` records a voucher only when it grants it.
    w.writeTextElement("Resultado", "A");
    w.writeTextElement("CodAutorizacion", c.value("cae").toString());
    w.writeTextElement("EmisionTipo", "CAE");
    w.writeTextElement("FchVto", c.value("caeFchVto").toString());
    w.writeTextElement("FchProceso", c.value("fchProceso").toString());
    w.writeTextElement("PtoVta", QString::number(ptoVta));
    w.writeTextElement("CbteTipo", QString::number(tipo));
    w.writeEndElement();
}

// Each operation of the service; a new one is a function and a row here.
const Operacion kOperaciones[] = {
    {"FEDummy", false, FEDummy},
    {"FECompUltimoAutorizado", true, FECompUltimoAutorizado},
    {"FECAESolicitar", true, FECAESolicitar},
    {"FECompConsultar", true, FECompConsultar},
};

// The ticket behind Auth: issued here for wsfe, unexpired, its sign, and the CUIT represented
// among the ticket's relations (its certificate's CUIT, and those the state's "relaciones" lists
// for it). "ticket-vencido" refuses the next one once, as if it had expired, and ends it.
std::optional<Err> VerificaAuth(const Elemento& pedido, Estado& estado) {
    // Returns the first problem found, or nullopt when the operation may go on. A missing Auth has
    // its own code, 500; the later failures share 600 and differ in their text.
    if (!pedido.Hijo("Auth")) return Err{500, "Campo Auth no fue ingresado"};
    const QString token = pedido.Texto("Auth/Token");
    const QJsonObject t = estado.Ticket(token);
    const Err invalido{600, "ValidacionDeToken: No validaron las credenciales: el token o la firma no son válidos"};
    const Err vencido{600, "ValidacionDeToken: El ticket de acceso expiró"};
    // An unknown token, a ticket for another service and a wrong sign get the same answer, so the
    // text does not tell which of them failed.
    if (token.isEmpty() || t.isEmpty() || t.value("servicio").toString() != "wsfe" ||
        t.value("sign").toString() != pedido.Texto("Auth/Sign"))
        return invalido;
    // Compared in UTC. A ticket whose expiry is this very instant already counts as expired.
    if (QDateTime::fromString(t.value("vence").toString(), Qt::ISODate) <= QDateTime::currentDateTimeUtc())
        return vencido;
    // Tested after the real checks, so a request with a bad or expired ticket does not use up the
    // mode. Going back to "otorga" is what limits it to one refusal.
    if (estado.Modo("wsfe") == "ticket-vencido") {
        estado.VenceTicket(token);
        estado.PoneModo("wsfe", "otorga");
        return vencido;
    }
    const QString cuit = pedido.Texto("Auth/Cuit");
    const QString delCertificado = t.value("cuit").toString();
    // The certificate's own CUIT comes first, so a ticket may act for itself without any entry in
    // the state. A missing "relaciones", or one without this CUIT, adds nothing.
    QStringList relaciones{delCertificado};
    for (const QJsonValue& v : estado.Json().value("relaciones").toObject().value(delCertificado).toArray())
        relaciones << v.toString();
    if (!relaciones.contains(cuit))
        return Err{600, "ValidacionDeToken: No apareció CUIT en lista de relaciones: " + cuit};
    return std::nullopt;
}

// For a request that cannot be matched to an operation and its SOAPAction: a SOAP fault with HTTP
// 500. Errors found later travel inside a normal 200 reply, in the Errors of the Result.
Respuesta FallaSoapWsfe(const QString& texto) { return {500, "text/xml; charset=utf-8", Falla("soap:Client", texto)}; }

}  // namespace

// The steps depend on their order: the envelope gives the operation, the operation gives the
// action to expect and whether a ticket is needed, and only then is the state touched. A request
// answered with a fault leaves the state as it was.
Respuesta Wsfe(const Pedido& p, Estado& estado) {
    Elemento pedido;
    QString porque;
    bool version12 = false;
    if (!LeeSobre(p.cuerpo, pedido, &porque, &version12)) {
        // An envelope of SOAP 1.2 gets its own VersionMismatch fault, apart from a body that is no
        // envelope at all.
        if (version12)
            return {500, "text/xml; charset=utf-8",
                    Falla("soap:VersionMismatch", "Possible SOAP version mismatch: Envelope namespace "
                                                  "http://www.w3.org/2003/05/soap-envelope was unexpected. Expecting "
                                                  "http://schemas.xmlsoap.org/soap/envelope/.")};
        return FallaSoapWsfe("El pedido no es un sobre SOAP: " + porque);
    }
    // Name and namespace must both match. The pointer refers to the constant table, so it stays
    // valid for the whole call.
    const Operacion* op = nullptr;
    for (const Operacion& o : kOperaciones)
        if (pedido.nombre == o.nombre && pedido.espacio == kEspacioWsfe) op = &o;
    if (!op) return FallaSoapWsfe("Operación desconocida: {" + pedido.espacio + "}" + pedido.nombre);
    // The schema qualifies every element: one of another namespace, or none, is not read.
    PodaOtrosEspacios(pedido, kEspacioWsfe);
    QByteArray accion = p.cabeceras.value("soapaction");
    // The header may come with or without quotes around the URI. The size test keeps a lone quote,
    // which both starts and ends the text, from being taken for a pair.
    if (accion.startsWith('"') && accion.endsWith('"') && accion.size() >= 2) accion = accion.mid(1, accion.size() - 2);
    // The action must name the same operation as the body, so FEDummy in the header with
    // FECAESolicitar in the envelope is turned away before anything is counted or recorded.
    if (accion != kEspacioWsfe + QByteArray(op->nombre))
        return FallaSoapWsfe("Server did not recognize the value of HTTP Header SOAPAction: " + QString::fromUtf8(accion));

    // Counted before the ticket is checked, so a request refused by `VerificaAuth` is included,
    // while one answered with a fault above is not.
    estado.Cuenta(op->nombre, p.cuerpo);
    int demora = 0;
    // Read before `VerificaAuth` and the operation, either of which may reset the mode in the
    // state. This copy keeps the whole reply, with its delay and its possible cut, under the mode
    // the request met.
    const QString modo = estado.Modo("wsfe", &demora);
    QList<Err> errores;
    if (op->conAuth)
        if (auto e = VerificaAuth(pedido, estado)) errores.append(*e);
    // Declared outside the lambda because the operation may set `sinRespuesta` while the body is
    // being written, and that flag is read once the body is ready.
    Llamada llamada{pedido, estado, modo, errores};
    const QString nombre = QString::fromLatin1(op->nombre);
    Respuesta r{200, "text/xml; charset=utf-8", Sobre([&](QXmlStreamWriter& w) {
                    w.writeStartElement(nombre + "Response");
                    w.writeDefaultNamespace(kEspacioWsfe);
                    w.writeStartElement(nombre + "Result");
                    // At this point the list holds at most the error of the ticket, and with it
                    // the operation does not run, so nothing is granted. Errors that the operation
                    // adds itself are written by the next line, after its content.
                    if (errores.isEmpty()) op->escribe(llamada, w);
                    EscribeCodigos(w, "Errors", "Err", errores);
                    w.writeEndElement();
                    w.writeEndElement();
                })};
    r.demoraMs = demora;
    r.sinRespuesta = llamada.sinRespuesta;
    // The whole reply is built first and only its sending is cut, at half its size: a body of 1000
    // bytes is cut at 500. The operation has already run, so a CAE granted in this mode stays
    // recorded.
    if (modo == "malformado") r.cortaEn = static_cast<int>(r.cuerpo.size() / 2);
    return r;
}

}  // namespace afipsim
