/*
 * Starts other programs detached from this one and reports the outcome in a LaunchResult instead
 * of raising an error. OpenWithDesktop hands a path or address to xdg-open through StartProgram.
 */
#include "Launcher.h"
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vb {

// The program as a path to an executable file: a name without "/" is looked up in PATH.
static QString Resolve(const QString& program) {
    if (program.isEmpty()) return QString();
    if (program.contains('/')) {
        QFileInfo fi(program);
        // The path is made absolute so that a different working folder for the new program cannot
        // change which file it names.
        return fi.exists() && fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

LaunchResult StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    LaunchResult result;
    QString path = Resolve(program);
    // An empty name also ends here, reported as not installed.
    if (path.isEmpty()) {
        result.NotInstalled = true;
        result.Error = QStringLiteral("El programa %1 no está instalado").arg(program);
        return result;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    // The program reads end of file at once instead of sharing this process's input.
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (process.startDetached(&pid)) {
        result.Started = true;
        result.Pid = pid;
    } else {
        result.Error = QStringLiteral("No se pudo iniciar el programa %1: %2").arg(program, process.errorString());
    }
    return result;
}

LaunchResult OpenWithDesktop(const QString& pathOrUrl) {
    LaunchResult result;
    // Checked beforehand so that the message names what was to be opened, not xdg-open.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        result.NotInstalled = true;
        result.Error = QStringLiteral("No hay un programa del escritorio para abrir %1").arg(pathOrUrl);
        return result;
    }
    return StartProgram(QStringLiteral("xdg-open"), {pathOrUrl});
}

}  // namespace vb
