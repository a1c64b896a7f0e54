// Start-up of the program: the command text the suite's launchers build, the station text, the
// main connection and its tuning, the lookup masks, the settings and the run's entry record.
// Opening connections is the data-access object's job; this module only drives it.
#pragma once
#include <QString>
#include <functional>

namespace ModGlobal {

// What a command text carries. Values are trimmed with every "=" removed; the password is in
// clear (memory only).
struct ParametrosConexion {
    QString ParametroAdicional;
    QString Menu;
    QString Servidor;
    QString DbName;
    QString Usuario;
    QString Password;
    QString UsuarioLogeado;
    QString Caja = QStringLiteral("1");
    // "@Password" had a value that is not a protected text of this user (it reads as empty).
    bool ClaveIlegible = false;
};

// The value of one key: the first occurrence of the key text (letter case ignored) anywhere in
// the text, up to the first ";" after it (to the end of the text when none follows), every "="
// removed and trimmed. `encontrado` tells whether the key occurs at all.
QString ValorParametro(const QString& texto, const QString& clave, bool* encontrado = nullptr);
// Every key of the command text, in the order the start-up reads them; "@Password" unprotected.
ParametrosConexion LeeParametros(const QString& texto);

// The bare server name: the part after the first "/", then of that the part before the first ":".
QString NombreServidor(const QString& Servidor);

// "COMPUTER|USER" in upper case, cut to 50 characters when, trimmed, it is longer.
QString TextoEstacion(const QString& equipo, const QString& usuario);
// Name of the INI section that holds the connection (upper case, never shortened).
QString SeccionConexionIni(const QString& equipo, const QString& usuario);
// Name of the INI file of the station.
inline QString ArchivoIni() { return QStringLiteral("ZM000pr.INI"); }

// Prepares the run: progress window, station text, main connection (the connection dialog opens
// when the server or the user is blank; without a connection the program ends), statistics
// connection, time-out and isolation level, masks, settings and the entry record.
// `TextoParametros` empty means the process command line. `CadenaConexion` may come back filled
// (Oracle). `UbicacionCursor` is the ADO cursor location of the main connection.
void InicializaAplicacion(bool UsaIni, const QString& TextoParametros, QString& CadenaConexion,
                          long UbicacionCursor);

// The process command line without the program's own name, as the start-up reads it.
QString LineaDeComandos();
// Sets the process command line the start-up reads (the executable passes its arguments).
void SetLineaDeComandos(const QString& texto);

// Ending the program at once when no main connection is made. By default the process exits with
// code 1; with another function installed the start-up returns at once after calling it.
using FinPrograma = std::function<void()>;
void SetFinPrograma(FinPrograma fin);
void TerminaPrograma();

}  // namespace ModGlobal
