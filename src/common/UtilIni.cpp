// Reading and writing Windows INI files in the configuration folder. A small parser of our own
// keeps the file as Windows writes it (no escaping, CR LF lines, Windows-1252).
#include "common/UtilIni.h"
#include "platform/db/Secrets.h"
#include "platform/vb/Cp1252.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <optional>

namespace {

struct IniLine {
    enum Kind { Other, Section, Key } kind = Other;
    QString name;   // section or key name, trimmed
    QString value;  // key value, trimmed, quotes removed
};

IniLine ParseLine(const QString& line) {
    IniLine parsed;
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(u';')) return parsed;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close > 0) {
            parsed.kind = IniLine::Section;
            parsed.name = text.mid(1, close - 1).trimmed();
        }
        return parsed;
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq <= 0) return parsed;
    parsed.kind = IniLine::Key;
    parsed.name = text.left(eq).trimmed();
    QString value = text.mid(eq + 1).trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    parsed.value = value;
    return parsed;
}

bool SameName(const QString& a, const QString& b) {
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The file's lines, or nothing when it does not exist or cannot be read.
std::optional<QStringList> ReadLines(const QString& path) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QString text = vb::FromCp1252(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

QString UtilIni::RutaArchivo(const QString& archivo) const {
    QString name = archivo.trimmed();
    name.replace(u'\\', u'/');
    name = QFileInfo(name).fileName();
    if (name.isEmpty()) return QString();
    return secrets::ConfigFolder() + u'/' + name;
}

QString UtilIni::Lee(const QString& archivo, const QString& seccion, const QString& clave,
                     const QString& defecto) const {
    const QString path = RutaArchivo(archivo);
    if (path.isEmpty()) return defecto;
    const auto lines = ReadLines(path);
    if (!lines) return defecto;
    bool inSection = false;
    for (const QString& line : *lines) {
        const IniLine parsed = ParseLine(line);
        if (parsed.kind == IniLine::Section)
            inSection = SameName(parsed.name, seccion);
        else if (inSection && parsed.kind == IniLine::Key && SameName(parsed.name, clave))
            return parsed.value;
    }
    return defecto;
}

bool UtilIni::Escribe(const QString& archivo, const QString& seccion, const QString& clave,
                      const QString& valor) const {
    const QString section = seccion.trimmed();
    const QString key = clave.trimmed();
    if (section.isEmpty() || section.contains(u']') || key.isEmpty() || key.contains(u'=') ||
        key.startsWith(u'[') || key.startsWith(u';'))
        return false;
    const QString path = RutaArchivo(archivo);
    if (path.isEmpty()) return false;

    QString value = valor;
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');

    QStringList lines;
    if (QFile::exists(path)) {
        const auto existing = ReadLines(path);
        if (!existing) return false;  // never replace a file we could not read
        lines = *existing;
    }

    // Find the section and, inside it, the key or the place after its last key.
    qsizetype sectionAt = -1, keyAt = -1, insertAt = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IniLine parsed = ParseLine(lines[i]);
        if (parsed.kind == IniLine::Section) {
            inSection = sectionAt < 0 && SameName(parsed.name, section);
            if (inSection) { sectionAt = i; insertAt = i + 1; }
        } else if (inSection && parsed.kind == IniLine::Key) {
            if (SameName(parsed.name, key)) { keyAt = i; break; }
            insertAt = i + 1;
        }
    }
    if (keyAt >= 0) {
        const QString existingKey = ParseLine(lines[keyAt]).name;
        lines[keyAt] = existingKey + u'=' + value;
    } else if (sectionAt >= 0) {
        lines.insert(insertAt, key + u'=' + value);
    } else {
        lines << u'[' + section + u']' << key + u'=' + value;
    }

    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray bytes;
    for (const QString& line : lines) bytes += vb::ToCp1252(line) + "\r\n";
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

// The store's file: its name with anything that could leave the folder replaced.
QString ArchivoAjustes(const QString& almacen) {
    QString nombre = almacen;
    nombre.replace(u'/', u'_').replace(u'\\', u'_');
    if (nombre.startsWith(u'.')) nombre.prepend(u'_');
    return secrets::ConfigFolder() + QStringLiteral("/") + nombre + QStringLiteral(".conf");
}

}  // namespace

QString UtilIni::LeeAjuste(const QString& almacen, const QString& seccion, const QString& clave,
                           const QString& defecto) const {
    QSettings ajustes(ArchivoAjustes(almacen), QSettings::IniFormat);
    return ajustes.value(seccion + QStringLiteral("/") + clave, defecto).toString();
}

void UtilIni::GrabaAjuste(const QString& almacen, const QString& seccion, const QString& clave,
                          const QString& valor) const {
    QDir().mkpath(secrets::ConfigFolder());
    QSettings ajustes(ArchivoAjustes(almacen), QSettings::IniFormat);
    ajustes.setValue(seccion + QStringLiteral("/") + clave, valor);
}
