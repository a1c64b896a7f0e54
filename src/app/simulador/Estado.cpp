/*
 * Holds the simulator's whole state as one JSON object, json_, and moves it to and from disk.
 * Carga lays the file over a set of defaults and Guarda writes the object back; between the two,
 * changes live in memory only. The setters go through Pone or rewrite a whole list, since Qt's
 * JSON values are copies, and the getters fall back to a default when a key is absent. Aplica
 * checks an entire order before it uses those same setters to carry it out.
 */
#include "app/simulador/Estado.h"
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

namespace afipsim {

namespace {

// Ceiling for the ticket list; AgregaTicket drops from the front, the oldest issued, when it is
// passed.
constexpr int kMaxTickets = 200;
// Tables an order replaces whole: the registry's persons, the provincial service's user and
// password, its rates by CUIT, and the CUITs each certificate's CUIT may act for ("relaciones":
// {"30712345671": ["20111111112"]}).
const QStringList kTablas{"personas", "iibb", "alicuotas", "relaciones"};

// The modes each service knows; "demora:<ms>" besides these.
const QStringList& ModosConocidos(const QString& servicio) {
    // An unknown service gets the empty list, which ModoValido takes as a reason to refuse every
    // mode for it, waits included.
    static const QStringList wsaa{"otorga", "rechaza", "ya-autenticado", "malformado"};
    static const QStringList wsfe{"otorga",  "caido",      "malformado",       "ticket-vencido",
                                  "rechaza", "numeracion", "cae-sin-respuesta"};
    static const QStringList padron{"otorga", "rechaza", "malformado"};
    static const QStringList ninguno;
    if (servicio == "padron" || servicio == "iibb") return padron;
    return servicio == "wsaa" ? wsaa : servicio == "wsfe" ? wsfe : ninguno;
}

// The number starts after the seven characters of "demora:". So "demora:1500" passes, while
// "demora:-5" fails on the sign and "demora:" on ok, which toInt sets before it is read.
bool ModoValido(const QString& servicio, const QString& modo) {
    if (ModosConocidos(servicio).contains(modo)) return true;
    bool ok = false;
    return !ModosConocidos(servicio).isEmpty() && modo.startsWith("demora:") && modo.mid(7).toInt(&ok) >= 0 && ok;
}

// The body as it is kept: the text of every Token and Sign element replaced.
QString Enmascara(const QByteArray& cuerpo) {
    // The namespace prefix is optional and letter case is ignored, so Token and ar:Token both
    // match. Group 1 keeps the opening tag with its attributes and group 3 the start of the
    // closing one.
    static const QRegularExpression credencial(R"((<(?:[\w.-]+:)?(Token|Sign)\b[^>]*>)[^<]*(</))",
                                               QRegularExpression::CaseInsensitiveOption);
    return QString::fromUtf8(cuerpo).replace(credencial, "\\1***\\3");
}

// Services without a mode here, such as "padron", are read as "otorga" by Modo.
QJsonObject Inicial() {
    return QJsonObject{{"ultimo", QJsonObject()},
                       {"ultimaFecha", QJsonObject()},
                       {"ticketHoras", 12},
                       {"modo", QJsonObject{{"wsaa", "otorga"}, {"wsfe", "otorga"}}},
                       {"tickets", QJsonArray()},
                       {"caes", QJsonArray()},
                       {"contadores", QJsonObject()},
                       {"ultimosPedidos", QJsonObject()}};
}

}  // namespace

// Qt's ISO format leaves the offset out for plain local time, so the moment is first recast as a
// fixed offset from UTC. Fractions of a second are dropped.
QString HoraLocal(const QDateTime& momento) {
    const QDateTime local = momento.toLocalTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

// The defaults go in first, so json_ is usable after a missing file and also after a failure, as
// the file's content is merged once all checks have passed. The error pointer must not be null.
bool Estado::Carga(QString* error) {
    json_ = Inicial();
    QFile f(ruta_);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "No se pudo leer el archivo de estado " + ruta_ + ": " + f.errorString();
        return false;
    }
    auto danado = [&](const QString& porque) {
        *error = "El archivo de estado " + ruta_ + " está dañado: " + porque + ". Corríjalo o bórrelo.";
        return false;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError) return danado(pe.errorString());
    if (!doc.isObject()) return danado("no es un objeto JSON");
    const QJsonObject leido = doc.object();
    // These keys are later read with toObject or toArray, which turn a value of the wrong type
    // into an empty one; checking here reports the damage instead of losing the data silently.
    for (const char* clave : {"ultimo", "ultimaFecha", "modo", "contadores", "ultimosPedidos"})
        if (leido.contains(clave) && !leido.value(clave).isObject())
            return danado("\"" + QString(clave) + "\" no es un objeto");
    for (const char* clave : {"tickets", "caes"})
        if (leido.contains(clave) && !leido.value(clave).isArray())
            return danado("\"" + QString(clave) + "\" no es una lista");
    // The merge is by top-level key: a file whose "modo" names just "wsfe" replaces the default
    // "modo" whole.
    for (auto it = leido.begin(); it != leido.end(); ++it) json_.insert(it.key(), it.value());
    return true;
}

// The file is replaced at commit, so an interrupted write leaves the previous state readable.
bool Estado::Guarda(QString* error) const {
    QSaveFile f(ruta_);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(json_).toJson());
        if (f.commit()) return true;
    }
    if (error) *error = "No se pudo escribir el archivo de estado " + ruta_ + ": " + f.errorString();
    return false;
}

// Changes one entry of a nested object and keeps its siblings. The object taken out is a copy,
// hence the second insert that puts it back.
void Estado::Pone(const QString& clave, const QString& subclave, const QJsonValue& valor) {
    QJsonObject o = json_.value(clave).toObject();
    o.insert(subclave, valor);
    json_.insert(clave, o);
}

// "demora:1500" returns "demora" and sets the wait to 1500; for other modes the wait is set to 0.
QString Estado::Modo(const QString& servicio, int* demoraMs) const {
    const QString modo = json_.value("modo").toObject().value(servicio).toString("otorga");
    if (demoraMs) *demoraMs = modo.startsWith("demora:") ? modo.mid(7).toInt() : 0;
    return modo.startsWith("demora:") ? QStringLiteral("demora") : modo;
}

void Estado::PoneModo(const QString& servicio, const QString& modo) { Pone("modo", servicio, modo); }

// An absent "hoy" parses as an invalid date, as does "20251399", and both give the computer's own
// day.
QDate Estado::Hoy() const {
    const QDate fijado = QDate::fromString(json_.value("hoy").toString(), "yyyyMMdd");
    return fijado.isValid() ? fijado : QDate::currentDate();
}

double Estado::TicketHoras() const { return json_.value("ticketHoras").toDouble(12); }

// Point of sale 5 and type 6 give "0005/6". Aplica demands this same padded form, so numbers set
// by an order are found by Ultimo.
QString Estado::ClaveUltimo(int ptoVta, int cbteTipo) {
    return QString("%1/%2").arg(ptoVta, 4, 10, QChar('0')).arg(cbteTipo);
}

// Gives 0 when nothing is recorded for the pair.
int Estado::Ultimo(int ptoVta, int cbteTipo) const {
    return json_.value("ultimo").toObject().value(ClaveUltimo(ptoVta, cbteTipo)).toInt();
}

void Estado::PoneUltimo(const QString& clave, int numero) { Pone("ultimo", clave, numero); }

QString Estado::UltimaFecha(int ptoVta, int cbteTipo) const {
    return json_.value("ultimaFecha").toObject().value(ClaveUltimo(ptoVta, cbteTipo)).toString();
}

void Estado::PoneUltimaFecha(const QString& clave, const QString& fecha) { Pone("ultimaFecha", clave, fecha); }

void Estado::AgregaCae(const QJsonObject& cae) {
    QJsonArray caes = json_.value("caes").toArray();
    caes.append(cae);
    json_.insert("caes", caes);
}

// Searches in the order added, so the first entry with these three numbers is the one returned.
// The voucher number is read as a 64-bit integer to match its parameter.
QJsonObject Estado::Cae(int ptoVta, int cbteTipo, qint64 cbteNro) const {
    for (const QJsonValue& v : json_.value("caes").toArray()) {
        const QJsonObject c = v.toObject();
        if (c.value("ptoVta").toInt() == ptoVta && c.value("cbteTipo").toInt() == cbteTipo &&
            c.value("cbteNro").toInteger() == cbteNro)
            return c;
    }
    return {};
}

// An operation not seen before reads as 0 and so becomes 1. The body is masked before it enters
// json_, which Guarda writes out in full.
void Estado::Cuenta(const QString& operacion, const QByteArray& cuerpo) {
    Pone("contadores", operacion, json_.value("contadores").toObject().value(operacion).toInt() + 1);
    Pone("ultimosPedidos", operacion, Enmascara(cuerpo));
}

// Tickets stay for a day after they expire, so Ticket can still find a recently expired one. At
// noon on the 5th, one that ended at 13:00 on the 4th is kept and one that ended at 11:00 is
// dropped. The new ticket is appended before trimming, so it is not the one removed.
void Estado::AgregaTicket(const QJsonObject& ticket) {
    const QDateTime limite = QDateTime::currentDateTimeUtc().addDays(-1);
    QJsonArray vigentes;
    for (const QJsonValue& t : json_.value("tickets").toArray())
        if (QDateTime::fromString(t.toObject().value("vence").toString(), Qt::ISODate) > limite) vigentes.append(t);
    vigentes.append(ticket);
    while (vigentes.size() > kMaxTickets) vigentes.removeFirst();
    json_.insert("tickets", vigentes);
}

// Ignores expiry: a ticket past its time is returned too, and the caller has to look at "vence".
QJsonObject Estado::Ticket(const QString& token) const {
    for (const QJsonValue& t : json_.value("tickets").toArray())
        if (t.toObject().value("token").toString() == token) return t.toObject();
    return {};
}

// Compares instants, so the stored local time with its offset can be set against the current UTC
// time. A ticket ending exactly now no longer counts.
QJsonObject Estado::TicketVigente(const QString& sujeto, const QString& servicio) const {
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    for (const QJsonValue& v : json_.value("tickets").toArray()) {
        const QJsonObject t = v.toObject();
        if (t.value("sujeto").toString() == sujeto && t.value("servicio").toString() == servicio &&
            QDateTime::fromString(t.value("vence").toString(), Qt::ISODate) > ahora)
            return t;
    }
    return {};
}

// The ticket is kept with its end moved to now, so Ticket still finds it but TicketVigente does
// not. As HoraLocal drops fractions, 10:00:00.700 is stored as 10:00:00, already past. An unknown
// token changes nothing.
void Estado::VenceTicket(const QString& token) {
    QJsonArray tickets = json_.value("tickets").toArray();
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        QJsonObject t = tickets[i].toObject();
        if (t.value("token").toString() != token) continue;
        t.insert("vence", HoraLocal(QDateTime::currentDateTime()));
        tickets[i] = t;
    }
    json_.insert("tickets", tickets);
}

// Works in two passes, checking every key and then applying, so a refused order leaves the state
// untouched even when its earlier keys were valid. The error pointer must not be null.
bool Estado::Aplica(const QJsonObject& orden, QString* error) {
    // Accepts "0005/6" but not "5/6", which ClaveUltimo would never produce and no lookup would
    // find.
    static const QRegularExpression claveUltimo(R"(^\d{4}/\d{1,3}$)");
    static const QRegularExpression fecha(R"(^\d{8}$)");
    for (auto it = orden.begin(); it != orden.end(); ++it) {
        const QString& k = it.key();
        if (k == "ultimaFecha") {
            const QJsonObject u = it.value().toObject();
            for (auto n = u.begin(); n != u.end(); ++n)
                if (!claveUltimo.match(n.key()).hasMatch() || !fecha.match(n.value().toString()).hasMatch()) {
                    *error = "\"ultimaFecha\" espera {\"PPPP/T\": \"aaaammdd\"}: " + n.key();
                    return false;
                }
        } else if (k == "ultimo") {
            const QJsonObject u = it.value().toObject();
            for (auto n = u.begin(); n != u.end(); ++n)
                if (!claveUltimo.match(n.key()).hasMatch() || !n.value().isDouble() || n.value().toDouble() < 0) {
                    *error = "\"ultimo\" espera {\"PPPP/T\": número}: " + n.key();
                    return false;
                }
        } else if (k == "ticketHoras") {
            if (!it.value().isDouble() || it.value().toDouble() <= 0) {
                *error = "\"ticketHoras\" espera un número de horas mayor que cero";
                return false;
            }
        } else if (k == "hoy") {
            if (!fecha.match(it.value().toString()).hasMatch()) {
                *error = "\"hoy\" espera una fecha aaaammdd";
                return false;
            }
        } else if (k == "caes") {
            if (!it.value().isArray()) {
                *error = "\"caes\" espera una lista de comprobantes autorizados";
                return false;
            }
        } else if (k == "venceTickets") {
            // The comparison includes the type, so 1 or the text "true" is refused.
            if (it.value() != QJsonValue(true)) {
                *error = "\"venceTickets\" espera true";
                return false;
            }
        } else if (k == "montoIdentificacion") {
            if (!it.value().isDouble() || it.value().toDouble() <= 0) {
                *error = "\"montoIdentificacion\" espera un importe en pesos mayor que cero";
                return false;
            }
        } else if (k == "modo") {
            const QJsonObject m = it.value().toObject();
            for (auto n = m.begin(); n != m.end(); ++n)
                if (!ModoValido(n.key(), n.value().toString())) {
                    *error = "Modo desconocido para " + n.key() + ": " + n.value().toString();
                    return false;
                }
        } else if (kTablas.contains(k)) {
            // What lies inside a table is not examined, just that it is an object.
            if (!it.value().isObject()) {
                *error = "\"" + k + "\" espera un objeto";
                return false;
            }
        } else {
            *error = "Clave desconocida: " + k;
            return false;
        }
    }
    for (auto it = orden.begin(); it != orden.end(); ++it) {
        if (it.key() == "venceTickets") {
            // The loop walks its own copy of the list, so VenceTicket can replace the stored one
            // meanwhile.
            for (const QJsonValue& t : json_.value("tickets").toArray()) VenceTicket(t.toObject().value("token").toString());
            continue;
        }
        if (it.key() == "caes") {
            // Vouchers are added to those already recorded, unlike the tables below.
            for (const QJsonValue& c : it.value().toArray()) AgregaCae(c.toObject());
            continue;
        }
        if (it.key() == "ticketHoras" || it.key() == "montoIdentificacion" || it.key() == "hoy" ||
            kTablas.contains(it.key())) {
            // The old value is replaced whole: an order with an empty "personas" object clears
            // that table.
            json_.insert(it.key(), it.value());
            continue;
        }
        // What remains is "ultimo", "ultimaFecha" or "modo", merged entry by entry: setting
        // "0005/6" to 41 leaves the other pairs alone. The last branch can assume "modo" because
        // the first pass refused unknown keys.
        const QJsonObject o = it.value().toObject();
        for (auto n = o.begin(); n != o.end(); ++n)
            if (it.key() == "ultimo")
                PoneUltimo(n.key(), n.value().toInt());
            else if (it.key() == "ultimaFecha")
                PoneUltimaFecha(n.key(), n.value().toString());
            else
                PoneModo(n.key(), n.value().toString());
    }
    return true;
}

}  // namespace afipsim
