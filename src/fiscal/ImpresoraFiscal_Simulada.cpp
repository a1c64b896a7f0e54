// The fiscal printer simulator: its state is a JSON file of the data folder, read before and
// written (atomically) after every command, so numbers, the day's totals and a voucher left open
// survive a restart and a second instance sees them. What it prints is appended to its tape, a
// text file beside the state. It computes lines as a fiscal printer does: quantity by unit price
// rounded to cents per line, the VAT per line, totals as the sum of the lines.
#include "data/ModGlobal_Errores.h"
#include "fiscal/ImpresoraFiscal.h"
#include "platform/ui/Operator.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QThread>
#include <cmath>

namespace fiscal {

namespace {

const QString kSinPapel = QStringLiteral("Controlador fiscal sin papel");
const QString kSinComunicacion = QStringLiteral("Sin comunicación con el controlador fiscal");

// An empty folder means the program's own one. The closing slash is guaranteed because the callers
// append the file name directly.
QString Carpeta(const QString& c) {
    QString r = c.isEmpty() ? errorlog::CarpetaPrograma() : c;
    if (!r.endsWith(QLatin1Char('/'))) r += QLatin1Char('/');
    return r;
}

vb::Currency Dinero(const QJsonValue& v) {
    const QString t = v.toString();
    if (t.isEmpty()) return vb::Currency::FromDouble(v.toDouble());
    try {
        return vb::Currency::Parse(t);
    } catch (...) {
        return vb::Currency();
    }
}
// Text and not a JSON number, so a stored amount does not pass through a double; Dinero reads it
// back.
QJsonValue Json(const vb::Currency& c) { return c.ToString(); }

// To cents, half away from zero, as the printer rounds.
vb::Currency Centavos(double importe) { return vb::Currency::FromDouble(std::round(importe * 100.0) / 100.0); }

// Two decimals for the tape and the report lines only; amounts kept in the state go through Json.
QString Monto(const vb::Currency& c) { return QString::number(c.ToDouble(), 'f', 2); }

}  // namespace

// The working copy of the state file and the steps common to the commands. A command first goes
// through Comando or Impresion, which reload the state, then changes `estado`, saves it with Graba
// and last prints on the tape. The next command reloads the file over `estado`, so a change not
// saved by then is lost.
struct ImpresoraFiscalSimulada::Datos {
    QString carpeta;
    // Kept in memory only, not in the file: each new object has to go through Conecta before its
    // commands are accepted.
    bool conectado = false;
    QJsonObject estado;

    QString Archivo() const { return ArchivoEstado(carpeta); }

    // The state as the file holds it; a damaged file is kept aside and a fresh state begun.
    void Lee() {
        QFile f(Archivo());
        // Emptied first, so a missing file leaves an empty state. The readers below then fall back
        // to their defaults: last number 0, point of sale 0003, today's date, every kind issued.
        estado = QJsonObject();
        if (!f.exists()) return;
        QByteArray bytes;
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        // A file that exists but could not be opened is handled like a damaged one, since its
        // contents are unknown.
        if (f.isOpen() && error.error == QJsonParseError::NoError && doc.isObject()) {
            estado = doc.object();
            return;
        }
        f.close();
        const QString danado = Archivo() + QStringLiteral(".dañado");
        // QFile::rename does not overwrite, so an earlier damaged copy has to go first; only the
        // latest one is kept.
        QFile::remove(danado);
        QFile::rename(Archivo(), danado);
        ui::MsgBox(QStringLiteral("El estado del simulador fiscal está dañado (") + Archivo() +
                       QStringLiteral("): se guardó como ") + danado + QStringLiteral(" y se empieza uno nuevo."),
                   ui::vbExclamation, QStringLiteral("Controlador Fiscal"));
        // Writes the empty state, so the next command finds a valid file and the warning is not
        // shown again.
        Graba();
    }
    void Graba() const {
        QDir().mkpath(QFileInfo(Archivo()).absolutePath());
        QSaveFile f(Archivo());
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(QJsonDocument(estado).toJson(QJsonDocument::Indented));
        // QSaveFile writes to a temporary file and replaces the real one only here; without the
        // commit the new contents are discarded.
        f.commit();
    }
    // Appends, so the tape grows across runs. An empty string in the list prints a blank line,
    // which the callers use to separate vouchers and reports.
    void Imprime(const QStringList& lineas) const {
        QFile f(ArchivoCinta(carpeta));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
        for (const QString& l : lineas) f.write((l + QLatin1Char('\n')).toUtf8());
    }

    // Every command: the state read, the delay and the communication fault.
    bool Comando(QString& Mensaje) {
        // Reading again on every command is what makes faults set through FijaFallas act on a
        // simulator already connected.
        Lee();
        const int demora = estado.value(QStringLiteral("demoraMs")).toInt();
        if (demora > 0) QThread::msleep(static_cast<unsigned long>(demora));
        // Tested after the delay, so a command that fails for lack of communication also takes its
        // time. Not being connected gives the same message as the simulated fault.
        if (estado.value(QStringLiteral("sinComunicacion")).toBool() || !conectado) {
            Mensaje = kSinComunicacion;
            return false;
        }
        return true;
    }
    // A printing command: also the paper and the one-time fault of the step.
    bool Impresion(const QString& paso, QString& Mensaje) {
        // The order is communication, paper, then the fault of the step, so a one-time fault is
        // not used up by a command that would have failed anyway.
        if (!Comando(Mensaje)) return false;
        if (estado.value(QStringLiteral("sinPapel")).toBool()) {
            Mensaje = kSinPapel;
            return false;
        }
        // An empty step cannot be made to fail. The isEmpty test is needed: with no fault set,
        // "fallaEn" reads as an empty string and would match an empty step.
        if (!paso.isEmpty() && estado.value(QStringLiteral("fallaEn")).toString().compare(paso, Qt::CaseInsensitive) == 0) {
            // Removed and saved before answering, so the same command succeeds when it is tried
            // again.
            estado.remove(QStringLiteral("fallaEn"));
            Graba();
            Mensaje = QStringLiteral("El controlador fiscal rechazó el comando (") + paso + QStringLiteral(")");
            return false;
        }
        return true;
    }

    // Padded to four digits: a blank or missing value gives "0003", "12" gives "0012"; a longer
    // one is left whole.
    QString PuntoVenta() const {
        const QString pv = estado.value(QStringLiteral("puntoVenta")).toString().trimmed();
        return (pv.isEmpty() ? QStringLiteral("3") : pv).rightJustified(4, QLatin1Char('0'));
    }
    // The date fixed in the state, in ISO form, or today's when it is missing or not valid.
    QDate Fecha() const {
        const QDate f = QDate::fromString(estado.value(QStringLiteral("fecha")).toString(), Qt::ISODate);
        return f.isValid() ? f : QDate::currentDate();
    }
    // The key is the kind with its letter, such as "FC A". A kind not yet closed gives 0, so its
    // first voucher is number 1.
    int Ultimo(const QString& clase) const {
        return estado.value(QStringLiteral("ultimos")).toObject().value(clase).toInt();
    }
    // The kind must be one of Clases(), matched exactly. The "emite" list of the state then
    // narrows them, regardless of case: without the list every kind is issued, with an empty list
    // none is.
    bool Emite(const QString& clase) const {
        if (!Clases().contains(clase)) return false;
        const QJsonValue v = estado.value(QStringLiteral("emite"));
        if (!v.isArray()) return true;
        for (const QJsonValue& c : v.toArray())
            if (c.toString().compare(clase, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    // A copy: whoever changes it must insert it again under "abierto" before saving.
    QJsonObject Abierto() const { return estado.value(QStringLiteral("abierto")).toObject(); }
    // The presence of the object is what marks a voucher as open, whatever it holds.
    bool HayAbierto() const { return estado.value(QStringLiteral("abierto")).isObject(); }

    // The day's totals per kind and the lines of the report.
    InformeFiscal Informe(const QString& titulo, int numeroZ) const {
        // Only builds the report and leaves the state as it is; the caller chooses the number and
        // prints the lines.
        InformeFiscal inf;
        inf.NumeroZ = numeroZ;
        inf.Fecha = Fecha();
        inf.Lineas << QStringLiteral("======== ") + titulo + QStringLiteral(" ========")
                   << QStringLiteral("Punto de venta ") + PuntoVenta() + QStringLiteral("  Fecha ") +
                          inf.Fecha.toString(QStringLiteral("dd/MM/yyyy"));
        const QJsonObject dia = estado.value(QStringLiteral("dia")).toObject();
        vb::Currency total;
        for (const QString& clase : Clases()) {
            // Kinds without a closed voucher in the day get neither a line nor an entry in Clases.
            if (!dia.contains(clase)) continue;
            const QJsonObject o = dia.value(clase).toObject();
            TotalesClase t;
            t.Cantidad = o.value(QStringLiteral("cantidad")).toInt();
            t.Total = Dinero(o.value(QStringLiteral("total")));
            t.Neto = Dinero(o.value(QStringLiteral("neto")));
            t.IVA = Dinero(o.value(QStringLiteral("iva")));
            t.Primero = o.value(QStringLiteral("primero")).toString();
            t.Ultimo = o.value(QStringLiteral("ultimo")).toString();
            inf.Clases.insert(clase, t);
            total += t.Total;
            // The day keeps no exempt amount or internal taxes per kind, so Total can be more than
            // Neto plus IVA.
            inf.Lineas << QStringLiteral("%1: %2 cptes. (%3 a %4)  Total %5  Neto %6  IVA %7")
                              .arg(DescripcionClase(clase))
                              .arg(t.Cantidad)
                              .arg(t.Primero, t.Ultimo, Monto(t.Total), Monto(t.Neto), Monto(t.IVA));
        }
        if (inf.Clases.isEmpty()) inf.Lineas << QStringLiteral("Sin comprobantes en la jornada");
        inf.Lineas << QStringLiteral("Total de la jornada ") + Monto(total);
        return inf;
    }
};

QString ImpresoraFiscalSimulada::ArchivoEstado(const QString& c) {
    return Carpeta(c) + QStringLiteral("controlador-fiscal-simulado.json");
}
QString ImpresoraFiscalSimulada::ArchivoCinta(const QString& c) {
    return Carpeta(c) + QStringLiteral("controlador-fiscal-simulado-cinta.txt");
}

// Nothing is read yet; the file is first looked at by Conecta or a command.
ImpresoraFiscalSimulada::ImpresoraFiscalSimulada(const QString& c) : d(std::make_unique<Datos>()) { d->carpeta = c; }
// Defined here because unique_ptr needs the complete Datos to destroy it, and the header only
// declares it.
ImpresoraFiscalSimulada::~ImpresoraFiscalSimulada() = default;

// Works on a Datos of its own, without a connection. The state is read first so that the numbers,
// the day and an open voucher survive the rewriting of the whole file.
void ImpresoraFiscalSimulada::FijaFallas(const FallasSimulador& f, const QString& c) {
    Datos datos;
    datos.carpeta = c;
    datos.Lee();
    QJsonObject& e = datos.estado;
    e.insert(QStringLiteral("sinPapel"), f.SinPapel);
    e.insert(QStringLiteral("sinComunicacion"), f.SinComunicacion);
    if (f.FallaEn.isEmpty())
        e.remove(QStringLiteral("fallaEn"));
    else
        e.insert(QStringLiteral("fallaEn"), f.FallaEn);
    e.insert(QStringLiteral("diferenciaImportes"), Json(f.DiferenciaImportes));
    e.insert(QStringLiteral("demoraMs"), f.DemoraMs);
    datos.Graba();
}

// Read from disk, so FallaEn comes back empty once the fault has happened.
FallasSimulador ImpresoraFiscalSimulada::Fallas(const QString& c) {
    Datos datos;
    datos.carpeta = c;
    datos.Lee();
    const QJsonObject& e = datos.estado;
    FallasSimulador f;
    f.SinPapel = e.value(QStringLiteral("sinPapel")).toBool();
    f.SinComunicacion = e.value(QStringLiteral("sinComunicacion")).toBool();
    f.FallaEn = e.value(QStringLiteral("fallaEn")).toString();
    f.DiferenciaImportes = Dinero(e.value(QStringLiteral("diferenciaImportes")));
    f.DemoraMs = e.value(QStringLiteral("demoraMs")).toInt();
    return f;
}

// Calls Lee and not Comando, which would refuse while `conectado` is still false; for the same
// reason the delay does not apply here. The port is ignored.
bool ImpresoraFiscalSimulada::Conecta(const QString&, QString& Mensaje) {
    d->Lee();
    if (d->estado.value(QStringLiteral("sinComunicacion")).toBool()) {
        d->conectado = false;
        Mensaje = kSinComunicacion;
        return false;
    }
    d->conectado = true;
    return true;
}

// Succeeds even under a communication fault. An open voucher stays in the file and is found again
// on the next connection.
bool ImpresoraFiscalSimulada::Desconecta(QString&) {
    d->conectado = false;
    return true;
}

// Goes through Comando and not Impresion, so a voucher can be cancelled with no paper. Having
// nothing open counts as success. The number is not spent, because only Cierra advances "ultimos".
bool ImpresoraFiscalSimulada::CancelaAbierto(QString& Mensaje) {
    if (!d->Comando(Mensaje)) return false;
    if (!d->HayAbierto()) return true;
    d->estado.remove(QStringLiteral("abierto"));
    d->Graba();
    d->Imprime({QStringLiteral("*** COMPROBANTE CANCELADO ***"), QString()});
    return true;
}

bool ImpresoraFiscalSimulada::PuedeEmitir(const QString& Clase, QString& Mensaje) {
    if (!d->Comando(Mensaje)) return false;
    if (d->Emite(Clase)) return true;
    Mensaje = QStringLiteral("No se puede Emitir ") + NombreClase(Clase) +
              QStringLiteral(" en el Controlador Fiscal conectado");
    return false;
}

// The last number closed; an open voucher is not counted until Cierra.
bool ImpresoraFiscalSimulada::UltimoNumero(const QString& Clase, QString& PuntoVenta, int& Numero, QString& Mensaje) {
    if (!d->Comando(Mensaje)) return false;
    PuntoVenta = d->PuntoVenta();
    Numero = d->Ultimo(Clase);
    return true;
}

bool ImpresoraFiscalSimulada::Fecha(QDate& Fecha, QString& Mensaje) {
    if (!d->Comando(Mensaje)) return false;
    Fecha = d->Fecha();
    return true;
}

// One amount for all kinds, zero when the state has none.
bool ImpresoraFiscalSimulada::ImporteInformado(const QString&, vb::Currency& Importe, QString& Mensaje) {
    if (!d->Comando(Mensaje)) return false;
    Importe = Dinero(d->estado.value(QStringLiteral("importeMaximo")));
    return true;
}

// Every refusal comes before the state is touched, so a failed opening leaves no voucher behind.
bool ImpresoraFiscalSimulada::Abre(const CabeceraFiscal& c, QString& Mensaje) {
    if (!d->Impresion(QStringLiteral("abrir"), Mensaje)) return false;
    if (d->HayAbierto()) {
        Mensaje = QStringLiteral("El controlador fiscal tiene un comprobante abierto");
        return false;
    }
    if (!d->Emite(c.Clase)) {
        Mensaje = QStringLiteral("No se puede Emitir ") + NombreClase(c.Clase) +
                  QStringLiteral(" en el Controlador Fiscal conectado");
        return false;
    }
    // The number is held only in the open voucher. With 41 as the last one closed this gives 42;
    // if it is cancelled, the next opening gets 42 again.
    const int numero = d->Ultimo(c.Clase) + 1;
    QJsonObject a;
    a.insert(QStringLiteral("clase"), c.Clase);
    a.insert(QStringLiteral("numero"), numero);
    // Taken from the end of the kind: true for "FC A", false for "FC B" and "TK". Item and
    // Descuento use it to decide whether amounts include VAT.
    a.insert(QStringLiteral("letraA"), c.Clase.endsWith(QStringLiteral(" A")));
    // Opened without amounts: the missing keys read as zero when Item first adds to them.
    d->estado.insert(QStringLiteral("abierto"), a);
    d->Graba();
    QStringList l{QStringLiteral("-------- ") + DescripcionClase(c.Clase) + QStringLiteral(" Nº ") + d->PuntoVenta() +
                      QLatin1Char('-') + QString::number(numero).rightJustified(8, QLatin1Char('0')) +
                      QStringLiteral(" --------"),
                  QStringLiteral("Fecha ") + d->Fecha().toString(QStringLiteral("dd/MM/yyyy"))};
    if (!c.Nombre.trimmed().isEmpty()) l << QStringLiteral("Cliente: ") + c.Nombre.trimmed();
    if (!c.Documento.trimmed().isEmpty()) l << QStringLiteral("Documento: ") + c.Documento.trimmed();
    if (!c.CondicionIVA.trimmed().isEmpty()) l << QStringLiteral("Condición IVA: ") + c.CondicionIVA.trimmed();
    if (!c.Domicilio.trimmed().isEmpty()) l << QStringLiteral("Domicilio: ") + c.Domicilio.trimmed();
    d->Imprime(l);
    return true;
}

// Adds one line to the open voucher's totals. The price is net for letter A and includes VAT
// otherwise; a zero rate makes the whole line exempt whatever the letter.
bool ImpresoraFiscalSimulada::Item(const ItemFiscal& it, QString& Mensaje) {
    if (!d->Impresion(QStringLiteral("item"), Mensaje)) return false;
    if (!d->HayAbierto()) {
        Mensaje = QStringLiteral("El controlador fiscal no tiene un comprobante abierto");
        return false;
    }
    QJsonObject a = d->Abierto();
    // The line is rounded before the VAT is worked out, so the totals are sums of amounts already
    // in cents.
    const vb::Currency importe = Centavos(it.Cantidad * it.PrecioUnitario.ToDouble());
    vb::Currency neto, iva, exento;
    if (it.TasaIVA == 0) {
        exento = importe;
    } else if (a.value(QStringLiteral("letraA")).toBool()) {
        // Letter A: 2 x 60.50 at 21% gives a net of 121.00 and VAT of 25.41 on top, 146.41 in all.
        neto = importe;
        iva = Centavos(importe.ToDouble() * it.TasaIVA / 100.0);
    } else {
        // VAT included: the same 121.00 at 21% is a net of 121.00 / 1.21 = 100.00 and VAT of
        // 21.00.
        neto = Centavos(importe.ToDouble() / (1.0 + it.TasaIVA / 100.0));
        // Taken by difference and not computed from the rate, so net plus VAT gives back the line
        // exactly, with no stray cent.
        iva = importe - neto;
    }
    // Adds to a total inside the copy `a`; nothing reaches the state until the copy is inserted
    // again below.
    const auto suma = [&a](const char* clave, const vb::Currency& v) {
        a.insert(QLatin1String(clave), Json(Dinero(a.value(QLatin1String(clave))) + v));
    };
    suma("neto", neto);
    suma("iva", iva);
    suma("exento", exento);
    // The internal taxes are added as given for the line, not multiplied by the quantity.
    suma("impuestos", it.ImpuestosInternos);
    suma("total", neto + iva + exento + it.ImpuestosInternos);
    d->estado.insert(QStringLiteral("abierto"), a);
    d->Graba();
    d->Imprime({QStringLiteral("%1 x %2  %3  (%4%)  %5")
                    .arg(QString::number(it.Cantidad, 'f', 3), Monto(it.PrecioUnitario), it.Descripcion,
                         QString::number(it.TasaIVA, 'f', 2), Monto(importe))});
    return true;
}

bool ImpresoraFiscalSimulada::Descuento(const QString& Descripcion, const vb::Currency& Importe, QString& Mensaje) {
    if (!d->Impresion(QString(), Mensaje)) return false;
    QJsonObject a = d->Abierto();
    // The discount carries the voucher's VAT in proportion.
    const vb::Currency total = Dinero(a.value(QStringLiteral("total")));
    const vb::Currency neto = Dinero(a.value(QStringLiteral("neto")));
    // For letter A the discount is a net amount and is taken whole. Otherwise it includes VAT and
    // its net share follows the voucher's: 12.10 off a total of 121.00 with a net of 100.00 gives
    // 10.00. The test of the total avoids dividing by zero.
    vb::Currency dtoNeto = Importe;
    if (!a.value(QStringLiteral("letraA")).toBool() && total != vb::Currency())
        dtoNeto = Centavos(Importe.ToDouble() * neto.ToDouble() / total.ToDouble());
    // For letter A the VAT comes down on top of the discount: 10.00 off a net of 100.00 with VAT
    // of 21.00 takes another 2.10, so the total falls by 12.10. Otherwise it is the rest of the
    // discount, 12.10 - 10.00 = 2.10, and the total falls by exactly the discount.
    const vb::Currency dtoIva = a.value(QStringLiteral("letraA")).toBool() && neto != vb::Currency()
                                    ? Centavos(Importe.ToDouble() * Dinero(a.value(QStringLiteral("iva"))).ToDouble() /
                                               neto.ToDouble())
                                    : Importe - dtoNeto;
    a.insert(QStringLiteral("neto"), Json(neto - dtoNeto));
    a.insert(QStringLiteral("iva"), Json(Dinero(a.value(QStringLiteral("iva"))) - dtoIva));
    a.insert(QStringLiteral("total"), Json(total - dtoNeto - dtoIva));
    d->estado.insert(QStringLiteral("abierto"), a);
    d->Graba();
    d->Imprime({Descripcion + QStringLiteral("  -") + Monto(Importe)});
    return true;
}

// The payment goes to the tape and not into the open voucher, so the amounts Cierra answers do not
// depend on it.
bool ImpresoraFiscalSimulada::Pago(const QString& Descripcion, const vb::Currency& Importe, QString& Mensaje) {
    if (!d->Impresion(QStringLiteral("pago"), Mensaje)) return false;
    d->Graba();
    d->Imprime({QStringLiteral("Pago: ") + Descripcion.trimmed() + QStringLiteral("  ") + Monto(Importe)});
    return true;
}

// Only the tape changes, so there is nothing to save.
bool ImpresoraFiscalSimulada::Texto(const QString& Linea, QString& Mensaje) {
    if (!d->Impresion(QString(), Mensaje)) return false;
    d->Imprime({Linea});
    return true;
}

// Turns the open voucher into the printer's answer, its kind's last number and its share of the
// day. The three changes go to disk in a single Graba, so the file does not show a number advanced
// with its voucher still open.
bool ImpresoraFiscalSimulada::Cierra(ResultadoFiscal& r, QString& Mensaje) {
    if (!d->Impresion(QStringLiteral("cerrar"), Mensaje)) return false;
    if (!d->HayAbierto()) {
        Mensaje = QStringLiteral("El controlador fiscal no tiene un comprobante abierto");
        return false;
    }
    const QJsonObject a = d->Abierto();
    const QString clase = a.value(QStringLiteral("clase")).toString();
    const int numero = a.value(QStringLiteral("numero")).toInt();
    // The simulated disagreement enters total and net but not VAT: with 0.01 set, a voucher of
    // 121.00 is answered as 121.01. The altered amounts are also the ones added to the day.
    const vb::Currency diferencia = Dinero(d->estado.value(QStringLiteral("diferenciaImportes")));
    r.Numero = QString::number(numero).rightJustified(8, QLatin1Char('0'));
    r.Neto = Dinero(a.value(QStringLiteral("neto"))) + diferencia;
    r.IVA = Dinero(a.value(QStringLiteral("iva")));
    r.Exento = Dinero(a.value(QStringLiteral("exento")));
    r.Impuestos = Dinero(a.value(QStringLiteral("impuestos")));
    r.Total = Dinero(a.value(QStringLiteral("total"))) + diferencia;
    QJsonObject ultimos = d->estado.value(QStringLiteral("ultimos")).toObject();
    ultimos.insert(clase, numero);
    d->estado.insert(QStringLiteral("ultimos"), ultimos);
    QJsonObject dia = d->estado.value(QStringLiteral("dia")).toObject();
    QJsonObject t = dia.value(clase).toObject();
    t.insert(QStringLiteral("cantidad"), t.value(QStringLiteral("cantidad")).toInt() + 1);
    t.insert(QStringLiteral("total"), Json(Dinero(t.value(QStringLiteral("total"))) + r.Total));
    t.insert(QStringLiteral("neto"), Json(Dinero(t.value(QStringLiteral("neto"))) + r.Neto));
    t.insert(QStringLiteral("iva"), Json(Dinero(t.value(QStringLiteral("iva"))) + r.IVA));
    // Set by the first voucher of its kind and kept until CierreZ removes the day; "ultimo" is
    // replaced at each closing.
    if (!t.contains(QStringLiteral("primero"))) t.insert(QStringLiteral("primero"), r.Numero);
    t.insert(QStringLiteral("ultimo"), r.Numero);
    dia.insert(clase, t);
    d->estado.insert(QStringLiteral("dia"), dia);
    d->estado.remove(QStringLiteral("abierto"));
    d->Graba();
    d->Imprime({QStringLiteral("Neto %1  Exento %2  IVA %3  Imp. internos %4")
                    .arg(Monto(r.Neto), Monto(r.Exento), Monto(r.IVA), Monto(r.Impuestos)),
                QStringLiteral("TOTAL ") + Monto(r.Total), QStringLiteral("-------- fin del comprobante --------"),
                QString()});
    return true;
}

// Carries the number of the last Z and resets nothing, so it can be repeated. A voucher still open
// does not prevent it and is not in its totals.
bool ImpresoraFiscalSimulada::InformeX(InformeFiscal& Informe, QString& Mensaje) {
    if (!d->Impresion(QString(), Mensaje)) return false;
    Informe = d->Informe(QStringLiteral("INFORME X"), d->estado.value(QStringLiteral("numeroZ")).toInt());
    d->Imprime(Informe.Lineas + QStringList{QString()});
    return true;
}

bool ImpresoraFiscalSimulada::CierreZ(InformeFiscal& Informe, QString& Mensaje) {
    if (!d->Impresion(QString(), Mensaje)) return false;
    // Refused because the voucher, closed later, would count in the day after this Z.
    if (d->HayAbierto()) {
        Mensaje = QStringLiteral("El controlador fiscal tiene un comprobante abierto");
        return false;
    }
    const int z = d->estado.value(QStringLiteral("numeroZ")).toInt() + 1;
    // Has to be built before "dia" is removed below, as its totals come from there.
    Informe = d->Informe(QStringLiteral("CIERRE Z Nº ") + QString::number(z), z);
    d->estado.insert(QStringLiteral("numeroZ"), z);
    // Only the day's totals start again; "ultimos" stays, so the numbering goes on across Z
    // closings.
    d->estado.remove(QStringLiteral("dia"));
    d->Graba();
    d->Imprime(Informe.Lineas + QStringList{QString()});
    return true;
}

bool ImpresoraFiscalSimulada::Estado(EstadoFiscal& e, QString& Mensaje) {
    // Cleared before anything can fail, so a failed call leaves the defaults, with Conectado
    // false, and not an earlier answer.
    e = EstadoFiscal();
    // Comando and not Impresion: lack of paper has to be reported in ConPapel, not turn into a
    // failure.
    if (!d->Comando(Mensaje)) return false;
    e.Conectado = d->conectado;
    e.ConPapel = !d->estado.value(QStringLiteral("sinPapel")).toBool();
    e.CpteAbierto = d->HayAbierto();
    e.Fecha = d->Fecha();
    e.PuntoVenta = d->PuntoVenta();
    // Only the kinds this printer issues are listed, with 0 for one that has no number yet.
    for (const QString& clase : Clases())
        if (d->Emite(clase)) e.UltimosNumeros.insert(clase, d->Ultimo(clase));
    return true;
}

}  // namespace fiscal
