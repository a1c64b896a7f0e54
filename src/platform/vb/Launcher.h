// Starting sibling programs and opening files or links with the desktop's program.
// Programs start detached, with an argument list, never through a shell.
#pragma once
#include <QString>
#include <QStringList>

namespace vb {

struct LaunchResult {
    bool Started = false;
    bool NotInstalled = false;   // the program does not exist or is not executable
    qint64 Pid = 0;
    QString Error;               // Spanish text for the operator when not started
};

LaunchResult StartProgram(const QString& program, const QStringList& arguments,
                          const QString& workingFolder = QString());
// Opens a file or link with the desktop's associated program (xdg-open).
LaunchResult OpenWithDesktop(const QString& pathOrUrl);

}  // namespace vb
