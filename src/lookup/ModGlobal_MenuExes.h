// The sibling-program launcher: starts another program of the suite with the suite's command
// line (connection, user, cash station, a caller's parameter), the password only in its
// protected form, through an argument list and never a shell.
#pragma once
#include <QString>

namespace ModGlobal {

// The fixed word the suite's command lines carry between the parameter and the logged user.
inline QString MarcaLineaComando() { return QStringLiteral("KRSTE"); }

// What the started program needs to reach the same database and session.
struct DatosLineaComando {
    QString Servidor;
    QString DbName;
    QString Usuario;
    QString Password;         // in clear here; it goes out protected
    QString UsuarioLogeado;
    QString Caja;
};

// A password as the suite's command lines carry it: protected for this user, base64; empty stays
// empty.
QString ClaveLineaComando(const QString& Password);

// What the operator is told when a sibling program cannot be started: "Opcion no Implementada!",
// a line break and "Comuniquese con su proveedor de sistemas" (error icon, "Atención").
void AvisoOpcionNoImplementada();

// The command-line text: " ; @server=…; @dbname=…; @usuario=…; @Password=<protected>;
// @ParametroAdicional=…; <mark> ; @UsuarioLogeado = …; @Caja=…;".
QString LineaComandoSuite(const DatosLineaComando& datos, const QString& ParametroAdicional);

// The program a launcher entry names: "SHELL:" + a path (with a separator) as it stands, "SHELL:"
// + a name or a bare name in the program folder.
QString ProgramaDeEntrada(const QString& Programa, const QString& carpetaPrograma);

// The installed file for a program name: as written, or without a Windows ".EXE" ending.
QString ProgramaInstalado(const QString& programa);

// A parameter holding a blank is cut to what follows its first blank.
QString ParametroRecortado(const QString& ParametroAdicional);

// Starts the program with the main connection's values. Pid gets the started task's number;
// when nothing started the operator is told "Opcion no Implementada!".
void MenuExes(const QString& Programa, QString& ParametroAdicional, qint64& Pid);

}  // namespace ModGlobal
