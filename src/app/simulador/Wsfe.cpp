#include "app/simulador/Wsfe.h"
#include "app/simulador/Estado.h"
#include "app/simulador/Sobre.h"
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace afipsim {

namespace {

const char* const kEspacioWsfe = "http://ar.gov.afip.dif.FEV1/";

struct Err {
    int codigo;
    QString mensaje;
};

// What an operation sees: the request element, the state, the service's mode and the errors it
// adds (written after its content, inside its Result); `sinRespuesta` closes the connection
// without sending what it wrote.
struct Llamada {
    const Elemento& pedido;
    Estado& estado;
    const QString& modo;
    QList<Err>& errores;
    bool sinRespuesta = false;
};

struct Operacion {
    const char* nombre;
    bool conAuth;
    void (*escribe)(Llamada&, QXmlStreamWriter&);
};

void FEDummy(Llamada& l, QXmlStreamWriter& w) {
    const QString estado = l.modo == "caido" ? QStringLiteral("ERROR") : QStringLiteral("OK");
    for (const char* servidor : {"AppServer", "DbServer", "AuthServer"}) w.writeTextElement(servidor, estado);
}

void FECompUltimoAutorizado(Llamada& l, QXmlStreamWriter& w) {
    const int ptoVta = l.pedido.Texto("PtoVta").toInt();
    const int tipo = l.pedido.Texto("CbteTipo").toInt();
    w.writeTextElement("PtoVta", QString::number(ptoVta));
    w.writeTextElement("CbteTipo", QString::number(tipo));
    w.writeTextElement("CbteNro", QString::number(l.estado.Ultimo(ptoVta, tipo)));
}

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
    static const QRegularExpression forma(R"(^-?\d{1,13}(\.\d{1,2})?$)");
    if (!forma.match(texto).hasMatch()) return std::nullopt;
    return qRound64(texto.toDouble() * 100);
}

// The classes of the agency's voucher codes (A and M take the same receiver rules), and the notes.
bool ClaseA(int tipo) { return (tipo >= 1 && tipo <= 5) || (tipo >= 51 && tipo <= 54) || (tipo >= 201 && tipo <= 203); }
bool ClaseB(int tipo) { return (tipo >= 6 && tipo <= 10) || (tipo >= 206 && tipo <= 208); }
bool ClaseC(int tipo) { return tipo == 11 || tipo == 12 || tipo == 13 || tipo == 15 || (tipo >= 211 && tipo <= 213); }
bool Nota(int tipo) {
    static const QList<int> notas{2, 3, 7, 8, 12, 13, 52, 53, 202, 203, 207, 208, 212, 213};
    return notas.contains(tipo);
}
bool FacturaMiPyme(int tipo) { return tipo == 201 || tipo == 206 || tipo == 211; }

// The agency's tables (FEParamGetCondicionIvaReceptor, FEParamGetTiposIva, FEParamGetTiposMonedas).
const QList<int> kCondiciones{1, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16};
const QList<int> kCondicionesA{1, 6, 13, 16};
const QList<int> kCondicionesB{4, 5, 7, 8, 9, 10, 15};
// AlicIva Id and its rate in thousandths.
const QHash<int, int> kAlicuotas{{3, 0}, {4, 105}, {5, 210}, {6, 270}, {8, 50}, {9, 25}};
const QStringList kMonedas{"PES", "DOL", "002", "010", "011", "012", "014", "015", "016", "018", "019",
                           "021", "026", "029", "031", "032", "033", "034", "035", "060", "061", "064"};
// The rounding the agency allows between an amount and the ones it is made of.
constexpr qint64 kMargen = 1;
// The amount above which a final consumer must be identified, unless the state sets another.
constexpr double kMontoIdentificacion = 10000000;

// A CUIT (or CUIL): 11 digits, a prefix the agency assigns and its check digit. No number has a
// check of 10: the agency gives such a person the prefix 23 (or 33) instead, so a number whose
// check comes to 10 is no CUIT, whatever its last digit.
bool CuitValida(const QString& nro) {
    static const QRegularExpression forma(R"(^(20|23|24|25|26|27|30|33|34)\d{9}$)");
    if (!forma.match(nro).hasMatch()) return false;
    static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += nro[i].digitValue() * pesos[i];
    const int resto = 11 - suma % 11;
    if (resto == 10) return false;
    return nro[10].digitValue() == (resto == 11 ? 0 : resto);
}

// What a rule sees of the one voucher of a FECAESolicitar: its detail, header, the state and
// the amounts already read (every one a valid amount before any rule runs).
struct Cpte {
    const Elemento& det;
    const Elemento& pedido;
    int ptoVta, tipo;
    const Estado& estado;
    qint64 total, totConc, neto, opEx, trib, iva;
    QList<const Elemento*> Lista(const QString& ruta) const {
        QList<const Elemento*> items;
        if (const Elemento* e = det.Hijo(ruta))
            for (const Elemento& h : e->hijos) items.append(&h);
        return items;
    }
    QString T(const char* campo) const { return det.Texto(QString::fromLatin1(campo)); }
    int Condicion() const { return T("CondicionIVAReceptorId").toInt(); }
    bool Extranjera() const;
};

bool Cpte::Extranjera() const { return T("MonId") != "PES" && kMonedas.contains(T("MonId")); }

qint64 Suma(const QList<const Elemento*>& items, const char* campo) {
    qint64 s = 0;
    for (const Elemento* e : items) s += Centavos(e->Texto(QString::fromLatin1(campo))).value_or(0);
    return s;
}

bool FueraDeMargen(qint64 a, qint64 b) { return a - b > kMargen || b - a > kMargen; }

// The date window of CbteFch: five days either side of the day of the request for goods, ten for
// services.
bool FechaFueraDePlazo(const Cpte& c) {
    const QDate fecha = QDate::fromString(c.T("CbteFch"), "yyyyMMdd");
    if (c.T("CbteFch").isEmpty()) return false;
    const qint64 dias = fecha.isValid() ? std::abs(fecha.daysTo(c.estado.Hoy())) : 9999;
    return dias > (c.T("Concepto") == "1" ? 5 : 10);
}

bool MontoSinIdentificar(const Cpte& c) {
    if (!ClaseB(c.tipo) || (c.T("DocTipo") != "99" && c.T("DocNro").toLongLong() != 0)) return false;
    const double cotiz = c.Extranjera() ? c.T("MonCotiz").toDouble() : 1.0;
    const double monto = c.estado.Json().value("montoIdentificacion").toDouble(kMontoIdentificacion);
    return double(c.total) / 100 * cotiz >= monto;
}

bool AsociadoInexistente(const Cpte& c) {
    if (!Nota(c.tipo)) return false;
    const QString emisor = c.pedido.Texto("Auth/Cuit");
    for (const Elemento* a : c.Lista("CbtesAsoc")) {
        const QString cuit = a->Texto("Cuit");
        if (!cuit.isEmpty() && cuit != emisor) continue;  // another issuer's: not in this registry
        if (c.estado.Cae(a->Texto("PtoVta").toInt(), a->Texto("Tipo").toInt(), a->Texto("Nro").toLongLong()).isEmpty())
            return true;
    }
    return false;
}

bool AlicuotaMalCalculada(const Cpte& c) {
    for (const Elemento* a : c.Lista("Iva")) {
        const auto tasa = kAlicuotas.constFind(a->Texto("Id").toInt());
        if (tasa == kAlicuotas.cend()) continue;
        const qint64 base = Centavos(a->Texto("BaseImp")).value_or(0);
        const qint64 importe = Centavos(a->Texto("Importe")).value_or(0);
        if (FueraDeMargen(importe, qRound64(double(base) * *tasa / 1000.0))) return true;
    }
    return false;
}

struct Regla {
    int codigo;
    bool (*rechaza)(const Cpte&);
    const char* texto;
};

// The agency's checks of FECAESolicitar that the program's requests can meet, one row each, as
// its developer's manual lists them: the code, when the voucher is refused, and the agency's text.
// Every row that applies goes into the voucher's Observaciones.
const Regla kReglas[] = {
    {10016,
     [](const Cpte& c) {
         const qint64 desde = c.T("CbteDesde").toLongLong();
         return desde != c.estado.Ultimo(c.ptoVta, c.tipo) + 1 || c.T("CbteHasta").toLongLong() != desde;
     },
     "El numero o fecha del comprobante no se corresponde con el proximo a autorizar. Consultar metodo "
     "FECompUltimoAutorizado."},
    {10016, [](const Cpte& c) { return c.T("CbteFch") < c.estado.UltimaFecha(c.ptoVta, c.tipo); },
     "El numero o fecha del comprobante no se corresponde con el proximo a autorizar. Consultar metodo "
     "FECompUltimoAutorizado."},
    {10016, FechaFueraDePlazo,
     "El numero o fecha del comprobante no se corresponde con el proximo a autorizar. Consultar metodo "
     "FECompUltimoAutorizado. La fecha del comprobante (CbteFch) puede ser hasta 5 dias anterior o posterior a "
     "la de envio si Concepto es 1, y hasta 10 dias si es 2 o 3."},
    {10013, [](const Cpte& c) { return ClaseA(c.tipo) && c.T("DocTipo") != "80"; },
     "Para comprobantes clase A y M el campo DocTipo debe ser igual a 80 (CUIT)."},
    {10015,
     [](const Cpte& c) { return (c.T("DocTipo") == "80" || c.T("DocTipo") == "86") && !CuitValida(c.T("DocNro")); },
     "El campo DocNro es invalido: si DocTipo es 80 (CUIT) o 86 (CUIL), DocNro debe ser una CUIT/CUIL de 11 "
     "digitos con digito verificador valido."},
    {10015, MontoSinIdentificar,
     "Para comprobantes clase B, si el importe total es igual o superior al monto a partir del cual debe "
     "identificarse al consumidor final, DocTipo y DocNro deben identificar al receptor (DocTipo distinto de 99, "
     "DocNro distinto de 0)."},
    {10246, [](const Cpte& c) { return c.T("CondicionIVAReceptorId").isEmpty(); },
     "Campo Condicion Frente al IVA del receptor (CondicionIVAReceptorId) es obligatorio conforme lo reglamentado "
     "en la Resolución General N° 5616."},
    {10242,
     [](const Cpte& c) { return !c.T("CondicionIVAReceptorId").isEmpty() && !kCondiciones.contains(c.Condicion()); },
     "El campo CondicionIVAReceptorId no es valido. Consultar metodo FEParamGetCondicionIvaReceptor."},
    {10243,
     [](const Cpte& c) {
         if (!kCondiciones.contains(c.Condicion())) return false;
         return (ClaseA(c.tipo) && !kCondicionesA.contains(c.Condicion())) ||
                (ClaseB(c.tipo) && !kCondicionesB.contains(c.Condicion()));
     },
     "La Condicion Frente al IVA del receptor informada no es valida para la clase de comprobante. Consultar "
     "metodo FEParamGetCondicionIvaReceptor."},
    {10048, [](const Cpte& c) { return FueraDeMargen(c.total, c.totConc + c.neto + c.opEx + c.trib + c.iva); },
     "El campo 'Importe Total' ImpTotal, debe ser igual a la suma de ImpTotConc + ImpNeto + ImpOpEx + ImpTrib + "
     "ImpIVA."},
    {10047, [](const Cpte& c) { return ClaseC(c.tipo) && (c.totConc != 0 || c.iva != 0); },
     "Para comprobantes tipo C los campos ImpTotConc e ImpIVA deben ser igual a 0."},
    {10071, [](const Cpte& c) { return ClaseC(c.tipo) && c.det.Hijo("Iva"); },
     "Para comprobantes tipo C el objeto IVA no debe informarse."},
    {10018, [](const Cpte& c) { return !ClaseC(c.tipo) && c.iva > 0 && c.Lista("Iva").isEmpty(); },
     "Si ImpIva es mayor a 0 el objeto Iva y AlicIva son obligatorios."},
    {10020,
     [](const Cpte& c) {
         if (ClaseC(c.tipo)) return false;
         for (const Elemento* a : c.Lista("Iva"))
             if (!kAlicuotas.contains(a->Texto("Id").toInt())) return true;
         return false;
     },
     "El campo Id de AlicIva no es valido. Consultar metodo FEParamGetTiposIva."},
    {10051, [](const Cpte& c) { return !ClaseC(c.tipo) && AlicuotaMalCalculada(c); },
     "Los importes informados en AlicIVA no se corresponden con los porcentajes."},
    {10061,
     [](const Cpte& c) {
         return !ClaseC(c.tipo) && !c.Lista("Iva").isEmpty() && FueraDeMargen(Suma(c.Lista("Iva"), "BaseImp"), c.neto);
     },
     "La suma de los campos BaseImp en AlicIva debe ser igual al valor ingresado en ImpNeto."},
    {10051,
     [](const Cpte& c) {
         return !ClaseC(c.tipo) && !c.Lista("Iva").isEmpty() && FueraDeMargen(Suma(c.Lista("Iva"), "Importe"), c.iva);
     },
     "La suma de los campos Importe en AlicIva debe ser igual al valor ingresado en ImpIVA."},
    {10024, [](const Cpte& c) { return c.trib > 0 && c.Lista("Tributos").isEmpty(); },
     "Si ImpTrib es mayor a 0 el objeto Tributos y Tributo son obligatorios."},
    {10029,
     [](const Cpte& c) { return !c.Lista("Tributos").isEmpty() && FueraDeMargen(Suma(c.Lista("Tributos"), "Importe"), c.trib); },
     "La suma de los campos Importe en Tributos debe ser igual al valor ingresado en ImpTrib."},
    {10049,
     [](const Cpte& c) {
         return c.T("Concepto") != "1" && (c.T("FchServDesde").isEmpty() || c.T("FchServHasta").isEmpty() ||
                                           c.T("FchVtoPago").isEmpty());
     },
     "Si Concepto es 2 o 3 (servicios) los campos FchServDesde, FchServHasta y FchVtoPago son obligatorios."},
    {10037, [](const Cpte& c) { return !kMonedas.contains(c.T("MonId")); },
     "El campo MonId no es valido. Consultar metodo FEParamGetTiposMonedas."},
    {10039, [](const Cpte& c) { return c.T("MonId") == "PES" && c.T("MonCotiz").toDouble() != 1.0; },
     "Si MonId es PES, el campo MonCotiz debe ser igual a 1."},
    {10039, [](const Cpte& c) { return c.Extranjera() && !(c.T("MonCotiz").toDouble() > 0); },
     "El campo MonCotiz debe ser mayor a 0: la cotizacion de la moneda informada en MonId."},
    {10239,
     [](const Cpte& c) { return c.Extranjera() && c.T("CanMisMonExt") != "S" && c.T("CanMisMonExt") != "N"; },
     "Si MonId es distinto de PES el campo CanMisMonExt (cancelacion en la misma moneda extranjera) es "
     "obligatorio y debe ser S o N."},
    {10197, [](const Cpte& c) { return Nota(c.tipo) && !c.det.Hijo("CbtesAsoc") && !c.det.Hijo("PeriodoAsoc"); },
     "Para comprobantes de tipo Nota de Debito o Nota de Credito es obligatorio informar CbtesAsoc o "
     "PeriodoAsoc."},
    {10040, AsociadoInexistente,
     "El comprobante asociado informado en CbtesAsoc no existe: no fue autorizado al emisor con ese tipo, punto "
     "de venta y numero."},
    {10168,
     [](const Cpte& c) {
         if (!FacturaMiPyme(c.tipo)) return false;
         for (const Elemento* o : c.Lista("Opcionales"))
             if (o->Texto("Id") == "2101" && !o->Texto("Valor").isEmpty()) return false;
         return true;
     },
     "Para comprobantes MiPyME (FCE) es obligatorio informar el Opcional 2101 (CBU del emisor)."},
    {10216,
     [](const Cpte& c) {
         if (!FacturaMiPyme(c.tipo)) return false;
         for (const Elemento* o : c.Lista("Opcionales"))
             if (o->Texto("Id") == "27" && (o->Texto("Valor") == "SCA" || o->Texto("Valor") == "ADC")) return false;
         return true;
     },
     "Para facturas MiPyME (FCE) es obligatorio informar el Opcional 27 con SCA o ADC (sistema de transmisión)."},
};

// The agency's checks of one voucher of the request, as observations; empty when it is granted.
QList<Err> Observaciones(const Elemento& det, const Elemento& pedido, int ptoVta, int tipo, const Estado& estado) {
    QList<Err> obs;
    std::optional<qint64> importes[6];
    const char* const campos[6] = {"ImpTotal", "ImpTotConc", "ImpNeto", "ImpOpEx", "ImpTrib", "ImpIVA"};
    for (int i = 0; i < 6; ++i) {
        importes[i] = Centavos(det.Texto(campos[i]));
        if (!importes[i])
            obs.append({10000 + i,
                        QString("El campo %1 no es un importe válido: \"%2\"").arg(campos[i], det.Texto(campos[i]))});
    }
    if (!obs.isEmpty()) return obs;
    const Cpte c{det,          pedido,       ptoVta,       tipo,         estado,      *importes[0],
                 *importes[1], *importes[2], *importes[3], *importes[4], *importes[5]};
    for (const Regla& r : kReglas) {
        if (!r.rechaza(c)) continue;
        // One text per code: a second row of the same code says nothing new.
        bool visto = false;
        for (const Err& e : obs) visto = visto || (e.codigo == r.codigo && e.mensaje == QString::fromUtf8(r.texto));
        if (!visto) obs.append({r.codigo, QString::fromUtf8(r.texto)});
    }
    return obs;
}

// A new CAE: 14 digits, the first never 0.
QString NuevoCae() {
    QString cae = QString::number(QRandomGenerator::global()->bounded(1, 10));
    while (cae.size() < 14) cae += QString::number(QRandomGenerator::global()->bounded(10));
    return cae;
}

// FECAESolicitar of one voucher. Granted: a CAE due ten days ahead, recorded with the voucher
// and its total, document and date, and the last number moved. Modes: "rechaza" refuses with two
// observations; "numeracion" finds the number taken (the last number moves up one) once;
// "cae-sin-respuesta" grants and records, then the reply is never sent.
void FECAESolicitar(Llamada& l, QXmlStreamWriter& w) {
    const Elemento* cab = l.pedido.Hijo("FeCAEReq/FeCabReq");
    const Elemento* lote = l.pedido.Hijo("FeCAEReq/FeDetReq");
    const int ptoVta = cab ? cab->Texto("PtoVta").toInt() : 0;
    const int tipo = cab ? cab->Texto("CbteTipo").toInt() : 0;
    if (!cab || !lote || lote->hijos.size() != 1 || lote->hijos.first().nombre != "FECAEDetRequest" ||
        cab->Texto("CantReg") != "1") {
        l.errores.append({10001, "El pedido debe traer FeCabReq con CantReg 1 y un FECAEDetRequest en FeDetReq."});
        return;
    }
    const Elemento& det = lote->hijos.first();
    const QString clave = Estado::ClaveUltimo(ptoVta, tipo);
    if (l.modo == "numeracion") {
        l.estado.PoneUltimo(clave, l.estado.Ultimo(ptoVta, tipo) + 1);
        l.estado.PoneModo("wsfe", "otorga");
    }
    QList<Err> obs = Observaciones(det, l.pedido, ptoVta, tipo, l.estado);
    if (obs.isEmpty() && l.modo == "rechaza")
        obs = {{10013, "Para comprobantes clase A y M el campo DocTipo debe ser igual a 80 (CUIT)."},
               {10015, "El campo DocNro no es un número de documento válido para el DocTipo informado."}};
    const QString resultado = obs.isEmpty() ? "A" : "R";
    // Granted, with the agency's warning: an invoice A to a monotributo buyer.
    if (obs.isEmpty() && (tipo == 1 || tipo == 2 || tipo == 3) && det.Texto("CondicionIVAReceptorId") == "6")
        obs.append({10217,
                    "El credito fiscal discriminado en el presente comprobante solo podra ser computado a "
                    "efectos del Procedimiento permanente de transicion al Regimen General."});
    QString cae, vence;
    const QDateTime ahora = QDateTime::currentDateTime();
    if (resultado == "A") {
        cae = NuevoCae();
        vence = ahora.date().addDays(10).toString("yyyyMMdd");
        const qint64 nro = det.Texto("CbteDesde").toLongLong();
        l.estado.PoneUltimo(clave, static_cast<int>(nro));
        l.estado.PoneUltimaFecha(clave, det.Texto("CbteFch"));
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
        l.sinRespuesta = l.modo == "cae-sin-respuesta";
    }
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
    for (const char* campo : {"Concepto", "DocTipo", "DocNro", "CbteDesde", "CbteHasta", "CbteFch"})
        w.writeTextElement(campo, det.Texto(campo));
    w.writeTextElement("Resultado", resultado);
    EscribeCodigos(w, "Observaciones", "Obs", obs);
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
    const QJsonObject c = l.estado.Cae(ptoVta, tipo, nro);
    if (c.isEmpty()) {
        l.errores.append(
            {602, "Sin Resultados: - No existen datos en nuestros registros para los parametros ingresados."});
        return;
    }
    w.writeStartElement("ResultGet");
    w.writeTextElement("Concepto", QString::number(c.value("concepto").toInt()));
    w.writeTextElement("DocTipo", QString::number(c.value("docTipo").toInt()));
    w.writeTextElement("DocNro", QString::number(c.value("docNro").toInteger()));
    w.writeTextElement("CbteDesde", QString::number(nro));
    w.writeTextElement("CbteHasta", QString::number(nro));
    w.writeTextElement("CbteFch", c.value("cbteFch").toString());
    w.writeTextElement("ImpTotal", c.value("impTotal").toString());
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
    if (!pedido.Hijo("Auth")) return Err{500, "Campo Auth no fue ingresado"};
    const QString token = pedido.Texto("Auth/Token");
    const QJsonObject t = estado.Ticket(token);
    const Err invalido{600, "ValidacionDeToken: No validaron las credenciales: el token o la firma no son válidos"};
    const Err vencido{600, "ValidacionDeToken: El ticket de acceso expiró"};
    if (token.isEmpty() || t.isEmpty() || t.value("servicio").toString() != "wsfe" ||
        t.value("sign").toString() != pedido.Texto("Auth/Sign"))
        return invalido;
    if (QDateTime::fromString(t.value("vence").toString(), Qt::ISODate) <= QDateTime::currentDateTimeUtc())
        return vencido;
    if (estado.Modo("wsfe") == "ticket-vencido") {
        estado.VenceTicket(token);
        estado.PoneModo("wsfe", "otorga");
        return vencido;
    }
    const QString cuit = pedido.Texto("Auth/Cuit");
    const QString delCertificado = t.value("cuit").toString();
    QStringList relaciones{delCertificado};
    for (const QJsonValue& v : estado.Json().value("relaciones").toObject().value(delCertificado).toArray())
        relaciones << v.toString();
    if (!relaciones.contains(cuit))
        return Err{600, "ValidacionDeToken: No apareció CUIT en lista de relaciones: " + cuit};
    return std::nullopt;
}

Respuesta FallaSoapWsfe(const QString& texto) { return {500, "text/xml; charset=utf-8", Falla("soap:Client", texto)}; }

}  // namespace

Respuesta Wsfe(const Pedido& p, Estado& estado) {
    Elemento pedido;
    QString porque;
    bool version12 = false;
    if (!LeeSobre(p.cuerpo, pedido, &porque, &version12)) {
        if (version12)
            return {500, "text/xml; charset=utf-8",
                    Falla("soap:VersionMismatch", "Possible SOAP version mismatch: Envelope namespace "
                                                  "http://www.w3.org/2003/05/soap-envelope was unexpected. Expecting "
                                                  "http://schemas.xmlsoap.org/soap/envelope/.")};
        return FallaSoapWsfe("El pedido no es un sobre SOAP: " + porque);
    }
    const Operacion* op = nullptr;
    for (const Operacion& o : kOperaciones)
        if (pedido.nombre == o.nombre && pedido.espacio == kEspacioWsfe) op = &o;
    if (!op) return FallaSoapWsfe("Operación desconocida: {" + pedido.espacio + "}" + pedido.nombre);
    // The schema qualifies every element: one of another namespace, or none, is not read.
    PodaOtrosEspacios(pedido, kEspacioWsfe);
    QByteArray accion = p.cabeceras.value("soapaction");
    if (accion.startsWith('"') && accion.endsWith('"') && accion.size() >= 2) accion = accion.mid(1, accion.size() - 2);
    if (accion != kEspacioWsfe + QByteArray(op->nombre))
        return FallaSoapWsfe("Server did not recognize the value of HTTP Header SOAPAction: " + QString::fromUtf8(accion));

    estado.Cuenta(op->nombre, p.cuerpo);
    int demora = 0;
    const QString modo = estado.Modo("wsfe", &demora);
    QList<Err> errores;
    if (op->conAuth)
        if (auto e = VerificaAuth(pedido, estado)) errores.append(*e);
    Llamada llamada{pedido, estado, modo, errores};
    const QString nombre = QString::fromLatin1(op->nombre);
    Respuesta r{200, "text/xml; charset=utf-8", Sobre([&](QXmlStreamWriter& w) {
                    w.writeStartElement(nombre + "Response");
                    w.writeDefaultNamespace(kEspacioWsfe);
                    w.writeStartElement(nombre + "Result");
                    if (errores.isEmpty()) op->escribe(llamada, w);
                    EscribeCodigos(w, "Errors", "Err", errores);
                    w.writeEndElement();
                    w.writeEndElement();
                })};
    r.demoraMs = demora;
    r.sinRespuesta = llamada.sinRespuesta;
    if (modo == "malformado") r.cortaEn = static_cast<int>(r.cuerpo.size() / 2);
    return r;
}

}  // namespace afipsim
