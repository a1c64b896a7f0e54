// The provincial agency's rate lists: text files of one taxpayer a line, fields separated by ";"
// (regime, publication date, valid from, valid to, CUIT, kind, two marks, rate, group). Each file
// is mapped and searched for ";<CUIT>;" in place: nothing is loaded whole and no index is kept.
#include "einvoice/ModIIBBRetPercOnLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace ModIIBBRetPercOnLine {

namespace {

constexpr int kCampos = 10;

struct Linea {
    QByteArray regimen, cuit;
    QDate desde, hasta;
    std::optional<double> tasa;
};

// A line of the layout, or nullopt when it is of another one.
std::optional<Linea> LeeLinea(QByteArrayView texto) {
    if (texto.endsWith('\r')) texto.chop(1);
    const QList<QByteArray> campos = texto.toByteArray().split(';');
    if (campos.size() < kCampos - 1) return std::nullopt;
    Linea l;
    l.regimen = campos[0].trimmed();
    l.desde = QDate::fromString(QString::fromLatin1(campos[2].trimmed()), QStringLiteral("ddMMyyyy"));
    l.hasta = QDate::fromString(QString::fromLatin1(campos[3].trimmed()), QStringLiteral("ddMMyyyy"));
    l.cuit = campos[4].trimmed();
    if ((l.regimen != "P" && l.regimen != "R") || !l.desde.isValid() || !l.hasta.isValid()) return std::nullopt;
    bool ok = false;
    const double tasa = QByteArray(campos[8].trimmed()).replace(',', '.').toDouble(&ok);
    if (ok && tasa >= 0) l.tasa = tasa;
    return l;
}

struct Hallada {
    QDate desde;
    double tasa = 0;
};

// The file's "P" line of the CUIT covering the date with the latest valid-from date, into
// `mejor` when later than what it holds; false with why when the file is passed over.
bool BuscaEnArchivo(const QString& ruta, const QByteArray& cuit, const QDate& fecha, std::optional<Hallada>& mejor,
                    QString& error) {
    const QString nombre = QFileInfo(ruta).fileName();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se pudo leer el padrón %1: %2").arg(nombre, f.errorString());
        return false;
    }
    const qint64 largo = f.size();
    if (largo == 0) {
        error = QStringLiteral("El padrón %1 está vacío").arg(nombre);
        return false;
    }
    const char* datos = reinterpret_cast<const char*>(f.map(0, largo));
    if (!datos) {
        error = QStringLiteral("No se pudo leer el padrón %1: %2").arg(nombre, f.errorString());
        return false;
    }
    const char* fin = datos + largo;
    const auto finDeLinea = [&](const char* desde) {
        const void* nl = std::memchr(desde, '\n', size_t(fin - desde));
        return nl ? static_cast<const char*>(nl) : fin;
    };
    // The first line tells a file of another layout.
    if (!LeeLinea(QByteArrayView(datos, finDeLinea(datos) - datos))) {
        f.unmap(reinterpret_cast<uchar*>(const_cast<char*>(datos)));
        error = QStringLiteral("El padrón %1 no tiene el formato de los padrones de Rentas").arg(nombre);
        return false;
    }
    const QByteArray aguja = ';' + cuit + ';';
    for (const char* p = datos; p < fin;) {
        const void* hit = memmem(p, size_t(fin - p), aguja.constData(), size_t(aguja.size()));
        if (!hit) break;
        const char* h = static_cast<const char*>(hit);
        const void* nl = memrchr(datos, '\n', size_t(h - datos));
        const char* inicio = nl ? static_cast<const char*>(nl) + 1 : datos;
        const char* finLinea = finDeLinea(h);
        const std::optional<Linea> l = LeeLinea(QByteArrayView(inicio, finLinea - inicio));
        if (l && l->regimen == "P" && l->cuit == cuit && l->tasa && l->desde <= fecha && fecha <= l->hasta &&
            (!mejor || l->desde > mejor->desde))
            mejor = Hallada{l->desde, *l->tasa};
        p = finLinea;
    }
    f.unmap(reinterpret_cast<uchar*>(const_cast<char*>(datos)));
    return true;
}

}  // namespace

Resultado BuscaEnPadrones(const QString& carpeta, const QString& cuit, const QDate& fecha) {
    Resultado r;
    const QDir dir(carpeta);
    if (!dir.exists()) {
        r.errores << QStringLiteral("No existe la carpeta de padrones ") + carpeta;
        return r;
    }
    const QFileInfoList archivos =
        dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (archivos.isEmpty()) r.errores << QStringLiteral("No hay padrones (*.txt) en ") + carpeta;
    std::optional<Hallada> mejor;
    for (const QFileInfo& a : archivos) {
        QString error;
        if (!BuscaEnArchivo(a.filePath(), cuit.toLatin1(), fecha, mejor, error)) r.errores << error;
    }
    if (mejor) r.tasa = mejor->tasa;
    return r;
}

}  // namespace ModIIBBRetPercOnLine
