// Column widths per lookup key: the line form of the width file, the reader, and the rewrite
// through the work file (the new file replaces the old one in a single rename).
#include "lookup/ModGlobal_ConsultasLen.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

struct LineaAnchos {
    QString clave;
    QString anchos;
};

// One field of a line written as "text","text": quoted text up to the next quote, or bare text
// up to the next comma. `pos` moves past the field and its comma.
QString LeeCampoLinea(const QString& linea, int& pos) {
    while (pos < linea.size() && linea.at(pos) == u' ') ++pos;
    QString campo;
    if (pos < linea.size() && linea.at(pos) == u'"') {
        const int cierre = linea.indexOf(u'"', pos + 1);
        const int fin = cierre < 0 ? linea.size() : cierre;
        campo = linea.mid(pos + 1, fin - pos - 1);
        pos = fin + 1;
        const int coma = linea.indexOf(u',', pos);
        pos = coma < 0 ? linea.size() : coma + 1;
    } else {
        const int coma = linea.indexOf(u',', pos);
        const int fin = coma < 0 ? linea.size() : coma;
        campo = linea.mid(pos, fin - pos).trimmed();
        pos = coma < 0 ? linea.size() : coma + 1;
    }
    return campo;
}

// The lines of the file; nothing when it cannot be read.
QList<LineaAnchos> LeeLineas(const QString& ruta) {
    QList<LineaAnchos> lineas;
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly)) return lineas;
    const QString texto = vb::FromCp1252(file.readAll());
    for (QString linea : texto.split(u'\n')) {
        if (linea.endsWith(u'\r')) linea.chop(1);
        if (linea.isEmpty()) continue;
        int pos = 0;
        LineaAnchos l;
        l.clave = LeeCampoLinea(linea, pos);
        l.anchos = LeeCampoLinea(linea, pos);
        lineas.append(l);
    }
    return lineas;
}

QByteArray LineaEscrita(const QString& clave, const QString& anchos) {
    return vb::ToCp1252(QStringLiteral("\"") + clave + QStringLiteral("\",\"") + anchos + QStringLiteral("\"\r\n"));
}

[[noreturn]] void FallaArchivo(long numero, const QString& texto, const QString& ruta) {
    throw vb::VbError(numero, texto + ruta, QStringLiteral("CONSULTASLEN"));
}

}  // namespace

namespace ModGlobal {

QString CarpetaAnchos() { return errorlog::CarpetaPrograma(); }

bool LeeAnchos(const QString& carpeta, const QString& clave, int columnas,
               const std::function<void(int, double)>& aplica) {
    const QString ruta = UtilTexto().TerminaCarpeta(carpeta) + NombreArchivoAnchos();
    if (!ExisteArchivo(ruta)) return false;
    for (const LineaAnchos& linea : LeeLineas(ruta)) {
        if (linea.clave.compare(clave, Qt::CaseInsensitive) != 0) continue;
        QString resto = linea.anchos;
        for (int i = 1; i <= columnas; ++i) {
            const int barra = resto.indexOf(u'|');
            if (barra < 0) return true;   // an entry is missing: the reading ends here
            aplica(i, ValorAncho(resto.left(barra)));
            resto = resto.mid(barra + 1);
        }
    }
    return true;
}

QString TextoAncho(double twips) {
    QString texto = QString::number(static_cast<double>(static_cast<float>(twips)), 'g', 7);
    texto.replace(u'.', vb::Regional().DecimalSeparator);
    return texto;
}

double ValorAncho(const QString& texto) {
    QString t = texto;
    t.replace(vb::Regional().DecimalSeparator, u'.');
    t.replace(u',', u'.');
    return vb::Val(t);
}

void ReescribeAnchos(const QString& carpeta, const QString& clave, const QString& anchos) {
    const QString base = UtilTexto().TerminaCarpeta(carpeta);
    const QString ruta = base + NombreArchivoAnchos();
    const QString trabajo = base + NombreArchivoAnchosAux();
    QFile aux(trabajo);
    if (!aux.open(QIODevice::WriteOnly | QIODevice::Truncate))
        FallaArchivo(75, QStringLiteral("Error de acceso a la ruta o el archivo: "), trabajo);
    QByteArray contenido;
    for (const LineaAnchos& linea : LeeLineas(ruta))
        if (linea.clave.compare(clave, Qt::CaseInsensitive) != 0) contenido += LineaEscrita(linea.clave, linea.anchos);
    contenido += LineaEscrita(clave, anchos);
    if (aux.write(contenido) != contenido.size() || !aux.flush())
        FallaArchivo(57, QStringLiteral("Error de E/S en el archivo "), trabajo);
    aux.close();
    // The work file takes the width file's place in one step, so no moment leaves it missing.
    if (std::rename(QFile::encodeName(trabajo).constData(), QFile::encodeName(ruta).constData()) != 0)
        FallaArchivo(58, QStringLiteral("No se pudo reemplazar el archivo "), ruta);
}

void ActualizaConsultasLen(const QString& Clave, const QString& Anchos) {
    try {
        ReescribeAnchos(CarpetaAnchos(), Clave, Anchos);
    } catch (const vb::VbError&) {
        // Every step is passed over; a failed rename leaves the work file beside the width file.
    }
}

}  // namespace ModGlobal
