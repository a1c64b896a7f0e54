// Writing and reading BASES.TXT. Lines are only ever appended; each field is trimmed and quoted
// when it holds a comma; the file is Windows-1252 with CR LF line ends.
#include "common/LBM_Common.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace LBM_Common {

namespace {

// Keeps a list of database connections in a comma-separated text file. AgregaBaseLista passes each
// value through CampoEscrito and appends one line, while LeeBases splits the file into lines and
// hands each to CamposLinea. Writer and reader must agree on the field order (name, database,
// user, password, server), because the file has no header and fields are known by position alone.
QString CampoEscrito(const QString& valor) {
    const QString v = vb::Trim(valor);
    return v.contains(QLatin1Char(',')) ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

}  // namespace

QString RutaBases() { return errorlog::CarpetaPrograma() + QStringLiteral("BASES.TXT"); }

void AgregaBaseLista(QString NombreBase, QString DbName, QString Usuario, QString Password, QString Servidor,
                     bool& EsOracle) {
    if (EsOracle) Servidor = QLatin1Char('#') + Servidor;
    // A password of blanks only counts as empty and is stored as an empty field, not encrypted.
    const QString clave = vb::Trim(Password).isEmpty() ? QString() : UtilTexto().EncriptaClave(vb::Trim(Password));
    const QString linea = CampoEscrito(NombreBase) + QLatin1Char(',') + CampoEscrito(DbName) + QLatin1Char(',') +
                          CampoEscrito(Usuario) + QLatin1Char(',') + CampoEscrito(clave) + QLatin1Char(',') +
                          CampoEscrito(Servidor) + QStringLiteral("\r\n");
    QFile archivo(RutaBases());
    // The result is not tested here: if the folder cannot be made, the open below fails and throws
    // error 75.
    QDir().mkpath(QFileInfo(archivo.fileName()).absolutePath());
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Append))
        throw vb::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + archivo.fileName());
    const QByteArray bytes = vb::ToCp1252(linea);
    if (archivo.write(bytes) != bytes.size())
        throw vb::VbError(57, QStringLiteral("Error de E/S del dispositivo: ") + archivo.fileName());
}

QStringList CamposLinea(const QString& linea) {
    QStringList campos;
    int i = 0;
    const int n = linea.size();
    // The test is <= so that a comma at the end still yields a last empty field: "a," (n = 2)
    // leaves i at 2 and gives "a" and "". Without a further comma i becomes n + 1, which ends the
    // loop.
    while (i <= n) {
        while (i < n && linea[i] == QLatin1Char(' ')) ++i;
        QString campo;
        if (i < n && linea[i] == QLatin1Char('"')) {
            const int cierre = linea.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the field takes the rest of the line.
            const int fin = cierre < 0 ? n : cierre;
            campo = linea.mid(i + 1, fin - i - 1);
            i = cierre < 0 ? n : cierre + 1;
            // Text between the closing quote and the next comma is dropped: "A,B" x,C gives A,B
            // and then C.
            const int coma = linea.indexOf(QLatin1Char(','), i);
            i = coma < 0 ? n + 1 : coma + 1;
        } else {
            const int coma = linea.indexOf(QLatin1Char(','), i);
            const int fin = coma < 0 ? n : coma;
            campo = vb::Trim(linea.mid(i, fin - i));
            i = coma < 0 ? n + 1 : coma + 1;
        }
        campos << campo;
    }
    return campos;
}

QList<BaseRegistrada> LeeBases(const QString& ruta) {
    QList<BaseRegistrada> bases;
    QFile archivo(ruta);
    // A file that exists but cannot be opened also gives an empty list, with no error.
    if (!archivo.open(QIODevice::ReadOnly)) return bases;
    const QString texto = vb::FromCp1252(archivo.readAll());
    for (QString linea : texto.split(QLatin1Char('\n'))) {
        // Splitting at LF leaves the CR of each CR LF on its line; it must go, or it would end up
        // in the last field.
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
        if (vb::Trim(linea).isEmpty()) continue;
        QStringList c = CamposLinea(linea);
        while (c.size() < 5) c << QString();
        // The padding above makes c[4] valid on short lines; fields beyond the fifth are ignored.
        bases.append({c[0], c[1], c[2], c[3], c[4]});
    }
    return bases;
}

}  // namespace LBM_Common
