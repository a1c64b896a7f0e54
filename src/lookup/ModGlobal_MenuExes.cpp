// Building the suite's command line and starting a sibling program detached; a program that is
// missing goes to the error routine and then gets the "not implemented" answer.
#include "lookup/ModGlobal_MenuExes.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Launcher.h"
#include "platform/vb/VbError.h"
#include <QFileInfo>

namespace ModGlobal {

// Only the first blank counts: "VT 12 3" becomes "12 3". Cutting the result again would leave "3",
// so apply it once per parameter.
QString ParametroRecortado(const QString& ParametroAdicional) {
    const int blanco = ParametroAdicional.indexOf(u' ');
    return blanco < 0 ? ParametroAdicional : ParametroAdicional.mid(blanco + 1);
}

QString ClaveLineaComando(const QString& Password) {
    // The password never travels in clear: the started program unprotects it with the same
    // per-user key.
    return Password.isEmpty() ? QString() : secrets::ProtectToBase64(Password);
}

void AvisoOpcionNoImplementada() {
    ui::MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"), ui::vbCritical,
               QStringLiteral("Atención"));
}

// The blanks around the separators are uneven, as in the layout given in the header; keep them
// when adding or moving a field.
QString LineaComandoSuite(const DatosLineaComando& datos, const QString& ParametroAdicional) {
    const QString clave = ClaveLineaComando(datos.Password);
    return QStringLiteral(" ; @server=") + datos.Servidor + QStringLiteral("; @dbname=") + datos.DbName +
           QStringLiteral("; @usuario=") + datos.Usuario + QStringLiteral("; @Password=") + clave +
           QStringLiteral("; @ParametroAdicional=") + ParametroAdicional + QStringLiteral("; ") + MarcaLineaComando() +
           QStringLiteral(" ; @UsuarioLogeado = ") + datos.UsuarioLogeado + QStringLiteral("; @Caja=") + datos.Caja +
           QStringLiteral(";");
}

QString ProgramaDeEntrada(const QString& Programa, const QString& carpetaPrograma) {
    QString programa;
    // The separator test comes first so that a full path does not get the program folder put in
    // front. mid(6) drops the six characters of "SHELL:", so "SHELL:C:\Apps\Caja.exe" ends as
    // "C:/Apps/Caja.exe" and "SHELL:Caja.exe" as Caja.exe inside carpetaPrograma. An entry with a
    // separator must therefore carry the prefix.
    if (Programa.contains(u'\\') || Programa.contains(u'/'))
        programa = Programa.mid(6);
    else if (Programa.contains(QStringLiteral("SHELL"), Qt::CaseInsensitive))
        programa = UtilTexto().TerminaCarpeta(carpetaPrograma) + Programa.mid(6);
    else
        programa = UtilTexto().TerminaCarpeta(carpetaPrograma) + Programa;
    // Qt takes forward slashes on every platform, while outside Windows a backslash is an ordinary
    // file name character.
    programa.replace(u'\\', u'/');
    return programa;
}

QString ProgramaInstalado(const QString& programa) {
    if (QFileInfo(programa).isFile()) return programa;
    if (programa.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        // The four characters of ".exe" go, in either letter case: "/opt/suite/Caja.EXE" is looked
        // for as "/opt/suite/Caja".
        const QString sinExtension = programa.left(programa.size() - 4);
        if (QFileInfo(sinExtension).isFile()) return sinExtension;
    }
    // With neither file present the name goes back as written, so the start fails on it and the
    // error can name it.
    return programa;
}

void MenuExes(const QString& Programa, QString& ParametroAdicional, qint64& Pid) {
    QString linea;
    QString programa;
    // The steps run in order and share linea and programa, which live outside them. The parameter
    // must be cut before the command line is built, and the caller sees the cut text because it is
    // changed in place.
    vb::RunTrapped(
        {
            [&] { ParametroAdicional = ParametroRecortado(ParametroAdicional); },
            [&] {
                const DB_Dll& db = ModGlobal::gDB.Get();
                DatosLineaComando datos{db.gServidor, db.gDbName, db.gUsuario, db.gCnn.Password().Lend().ToQString(),
                                        gUsuarioLogeado, gCaja};
                linea = LineaComandoSuite(datos, ParametroAdicional);
                // From here on only the protected form inside linea is needed, so the clear copy
                // is wiped before the program is started.
                secrets::Wipe(datos.Password);
            },
            [&] { programa = ProgramaInstalado(ProgramaDeEntrada(Programa, errorlog::CarpetaPrograma())); },
            [&] {
                // The whole command line travels as one argument, blanks and semicolons included.
                const vb::LaunchResult r = vb::StartProgram(programa, {linea});
                // 53 is Visual Basic's "File not found"; raising it hands a failed start to the
                // trap handler below.
                if (!r.Started)
                    throw vb::VbError(53, r.Error.isEmpty() ? QStringLiteral("No se encontró el archivo ") + programa : r.Error,
                                      QStringLiteral("MenuExes"));
                Pid = r.Pid;
            },
            [&] {
                // Pid is not reset on entry, so the caller must pass 0 for a failed start to be
                // recognised here.
                if (Pid == 0) AvisoOpcionNoImplementada();
            },
        },
        [](const vb::VbError& e) {
            const int respuesta = ProcesaError(e, std::nullopt, QStringLiteral("MenuExes"));
            if (respuesta == ui::vbRetry) return static_cast<int>(vb::TrapRetry);
            if (respuesta == ui::vbIgnore) return static_cast<int>(vb::TrapIgnore);
            return static_cast<int>(vb::TrapAbort);
        });
}

}  // namespace ModGlobal
