// The journal of the CAE requests: each entry a small JSON file, written through a temporary file
// renamed in place and flushed (the file and then its folder), so that after a crash an entry is
// either whole or absent, never half written.
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/ServicioCAE.h"
#include "platform/db/ConnectionString.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

namespace ModFacturacionElectronica {

const QString kPendienteSolicitado = QStringLiteral("SOLICITADO");
const QString kPendienteOtorgado = QStringLiteral("OTORGADO");

namespace {

// One file per point of sale, agency type and number: a request made again for the same number
// replaces its entry.
QString Archivo(const PendienteCAE& e) {
    return CarpetaPendientes() + QStringLiteral("/%1-%2-%3.json")
                                     .arg(e.PtoVta, 5, 10, QLatin1Char('0'))
                                     .arg(e.CbteTipo, 3, 10, QLatin1Char('0'))
                                     .arg(e.CbteNro, 8, 10, QLatin1Char('0'));
}

bool SincronizaCarpeta(const QString& carpeta) {
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QJsonObject AJson(const PendienteCAE& e) {
    return QJsonObject{
        {QStringLiteral("TC"), e.TC},
        {QStringLiteral("IdComprobante"), e.IdComprobante},
        {QStringLiteral("PtoVta"), e.PtoVta},
        {QStringLiteral("CbteTipo"), e.CbteTipo},
        {QStringLiteral("CbteNro"), QString::number(e.CbteNro)},
        {QStringLiteral("CbteFch"), e.CbteFch},
        {QStringLiteral("ImpTotal"), e.ImpTotal.ToString()},
        {QStringLiteral("DocTipo"), e.DocTipo},
        {QStringLiteral("DocNro"), QString::number(e.DocNro)},
        {QStringLiteral("Estado"), e.Estado},
        {QStringLiteral("CAE"), e.CAE},
        {QStringLiteral("CAEFchVto"), e.CAEFchVto},
        {QStringLiteral("Observaciones"), e.Observaciones},
    };
}

// The entry of a file's text; false with the reason when it is not a whole one.
bool DeJson(const QByteArray& texto, PendienteCAE& e, QString& motivo) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &error);
    if (!doc.isObject()) {
        motivo = error.error == QJsonParseError::NoError ? QStringLiteral("no es un objeto") : error.errorString();
        return false;
    }
    const QJsonObject o = doc.object();
    for (const char* campo : {"TC", "IdComprobante", "PtoVta", "CbteTipo", "CbteNro", "CbteFch", "ImpTotal", "Estado"}) {
        if (!o.contains(QLatin1String(campo))) {
            motivo = QStringLiteral("falta ") + QLatin1String(campo);
            return false;
        }
    }
    bool nroOk = false, docOk = true;
    e.TC = o.value(QStringLiteral("TC")).toString();
    e.IdComprobante = o.value(QStringLiteral("IdComprobante")).toString();
    e.PtoVta = o.value(QStringLiteral("PtoVta")).toInt();
    e.CbteTipo = static_cast<int16_t>(o.value(QStringLiteral("CbteTipo")).toInt());
    e.CbteNro = o.value(QStringLiteral("CbteNro")).toString().toLongLong(&nroOk);
    e.CbteFch = o.value(QStringLiteral("CbteFch")).toString();
    e.DocTipo = static_cast<int16_t>(o.value(QStringLiteral("DocTipo")).toInt());
    const QString documento = o.value(QStringLiteral("DocNro")).toString();
    e.DocNro = documento.isEmpty() ? 0 : documento.toLongLong(&docOk);
    e.Estado = o.value(QStringLiteral("Estado")).toString();
    e.CAE = o.value(QStringLiteral("CAE")).toString();
    e.CAEFchVto = o.value(QStringLiteral("CAEFchVto")).toString();
    e.Observaciones = o.value(QStringLiteral("Observaciones")).toString();
    try {
        e.ImpTotal = vb::Currency::Parse(o.value(QStringLiteral("ImpTotal")).toString());
    } catch (...) {
        motivo = QStringLiteral("importe no válido");
        return false;
    }
    if (!nroOk || !docOk || e.PtoVta <= 0 || e.CbteTipo <= 0) {
        motivo = QStringLiteral("número, punto de venta o tipo no válidos");
        return false;
    }
    if (e.Estado != kPendienteSolicitado && e.Estado != kPendienteOtorgado) {
        motivo = QStringLiteral("estado desconocido ") + e.Estado;
        return false;
    }
    if (e.Estado == kPendienteOtorgado && e.CAE.trimmed().isEmpty()) {
        motivo = QStringLiteral("otorgado sin CAE");
        return false;
    }
    return true;
}

}  // namespace

QString CarpetaPendientes() { return ado::DataFolder() + QStringLiteral("/FacturaElectronica/pendientes"); }

PendienteCAE PendienteDe(const einvoice::SolicitudCAE& s) {
    PendienteCAE e;
    e.TC = s.TC;
    e.IdComprobante = s.IdComprobante;
    e.PtoVta = s.PtoVta;
    e.CbteTipo = s.CbteTipo;
    e.CbteNro = s.CbteDesde;
    e.CbteFch = s.CbteFch;
    e.ImpTotal = s.ImpTotal;
    e.DocTipo = s.DocTipo;
    e.DocNro = s.DocNro;
    e.Estado = kPendienteSolicitado;
    return e;
}

bool GrabaPendiente(const PendienteCAE& entrada, QString* error) {
    const QString carpeta = CarpetaPendientes();
    const QString ruta = Archivo(entrada);
    const auto falla = [&](const QString& por) {
        if (error) *error = QStringLiteral("No se pudo registrar la solicitud del CAE en %1: %2").arg(ruta, por);
        return false;
    };
    if (!QDir().mkpath(carpeta)) return falla(QStringLiteral("no se puede crear la carpeta"));
    QSaveFile f(ruta);
    const QByteArray texto = QJsonDocument(AJson(entrada)).toJson(QJsonDocument::Indented);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.flush()) return falla(f.errorString());
    if (::fsync(f.handle()) != 0) {
        f.cancelWriting();
        return falla(QStringLiteral("no se pudo asentar en el disco"));
    }
    if (!f.commit()) return falla(f.errorString());
    // The rename is on disk only once the folder is.
    if (!SincronizaCarpeta(carpeta)) return falla(QStringLiteral("no se pudo asentar la carpeta en el disco"));
    return true;
}

bool MarcaOtorgado(PendienteCAE& entrada, const QString& CAE, const QString& Vencimiento,
                   const QString& Observaciones, QString* error) {
    entrada.Estado = kPendienteOtorgado;
    entrada.CAE = CAE;
    entrada.CAEFchVto = Vencimiento;
    entrada.Observaciones = Observaciones;
    return GrabaPendiente(entrada, error);
}

bool BorraPendiente(const PendienteCAE& entrada, QString* error) {
    const QString ruta = Archivo(entrada);
    QFile f(ruta);
    if (f.exists() && !f.remove()) {
        if (error) *error = QStringLiteral("No se pudo borrar %1: %2").arg(ruta, f.errorString());
        return false;
    }
    SincronizaCarpeta(CarpetaPendientes());
    return true;
}

Pendientes LeePendientes() {
    Pendientes p;
    const QDir dir(CarpetaPendientes());
    for (const QString& nombre : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        PendienteCAE e;
        QString motivo;
        if (!f.open(QIODevice::ReadOnly)) motivo = f.errorString();
        else if (DeJson(f.readAll(), e, motivo)) {
            p.entradas.push_back(e);
            continue;
        }
        p.danadas << ruta + QStringLiteral(": ") + motivo;
    }
    return p;
}

}  // namespace ModFacturacionElectronica
