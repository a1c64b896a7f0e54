// The command text of the start-up and the station names: reading keys out of the text,
// unprotecting the password, the bare server name and the station text. No database here.
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <optional>

namespace ModGlobal {

namespace {

// Reads the launchers' command text into connection parameters and shapes server and station
// names. LeeParametros asks ValorParametro for one key at a time, while LineaDeComandos gives the
// text set beforehand or, failing that, the process arguments. Two function-local statics keep
// that text and the ending function for the whole run, so the setters must be called before the
// code that relies on them.
std::optional<QString>& LineaFijada() {
    static std::optional<QString> linea;
    return linea;
}

FinPrograma& Fin() {
    static FinPrograma fin;
    return fin;
}

}  // namespace

// Keys match as plain text, so "@Usuario" also matches the start of "@UsuarioLogeado" and must
// come first in the text. From "@Server = srv;@Caja=2" the key "@Server" gives "srv".
QString ValorParametro(const QString& texto, const QString& clave, bool* encontrado) {
    const int at = clave.isEmpty() ? -1 : texto.indexOf(clave, 0, Qt::CaseInsensitive);
    if (encontrado) *encontrado = at >= 0;
    if (at < 0) return QString();
    const int desde = at + clave.size();
    // A value that no ";" closes runs to the end of the text.
    const int hasta = texto.indexOf(QLatin1Char(';'), at);
    QString valor = hasta < 0 ? texto.mid(desde) : texto.mid(desde, hasta - desde);
    valor.remove(QLatin1Char('='));
    return valor.trimmed();
}

ParametrosConexion LeeParametros(const QString& texto) {
    ParametrosConexion p;
    p.ParametroAdicional = ValorParametro(texto, QStringLiteral("@ParametroAdicional"));
    p.Menu = ValorParametro(texto, QStringLiteral("@Menu"));
    p.Servidor = ValorParametro(texto, QStringLiteral("@Server"));
    p.DbName = ValorParametro(texto, QStringLiteral("@DbName"));
    p.Usuario = ValorParametro(texto, QStringLiteral("@Usuario"));
    // The launchers write the protected form as base64; its "=" padding is gone by now.
    const QString protegida = ValorParametro(texto, QStringLiteral("@Password"));
    // A missing or blank password is not an unreadable one: the flag stays false.
    if (!protegida.isEmpty()) {
        const std::optional<QString> clave = secrets::UnprotectFromBase64(protegida);
        if (clave) {
            p.Password = *clave;
        } else {
            p.ClaveIlegible = true;
        }
    }
    p.UsuarioLogeado = ValorParametro(texto, QStringLiteral("@UsuarioLogeado"));
    bool hayCaja = false;
    const QString caja = ValorParametro(texto, QStringLiteral("@Caja"), &hayCaja);
    // A key present without a value gives an empty text; only a missing key gives "1".
    p.Caja = hayCaja ? caja : QStringLiteral("1");
    return p;
}

// The slash is cut first, so a colon in the prefix does no harm: "tcp:a/srv:1433" becomes
// "srv:1433" and then "srv".
QString NombreServidor(const QString& Servidor) {
    QString nombre = Servidor;
    const int barra = nombre.indexOf(QLatin1Char('/'));
    if (barra >= 0) nombre = nombre.mid(barra + 1);
    const int puerto = nombre.indexOf(QLatin1Char(':'));
    if (puerto >= 0) nombre = nombre.left(puerto);
    return nombre;
}

QString TextoEstacion(const QString& equipo, const QString& usuario) {
    QString texto = equipo.toUpper() + QLatin1Char('|') + usuario.toUpper();
    if (texto.trimmed().size() > 50) texto = texto.left(50);
    return texto;
}

QString SeccionConexionIni(const QString& equipo, const QString& usuario) {
    return equipo.toUpper() + QLatin1Char('|') + usuario.toUpper() + QStringLiteral("BaseDeDatos");
}

QString LineaDeComandos() {
    // A text that was set wins even when empty, which the optional tells apart from none set.
    if (LineaFijada()) return *LineaFijada();
    if (!QCoreApplication::instance()) return QString();
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

void SetLineaDeComandos(const QString& texto) { LineaFijada() = texto; }

void SetFinPrograma(FinPrograma fin) { Fin() = std::move(fin); }

void TerminaPrograma() {
    // With a function installed control comes back here, so the caller must stop by itself.
    if (Fin()) {
        Fin()();
        return;
    }
    std::exit(1);
}

}  // namespace ModGlobal
