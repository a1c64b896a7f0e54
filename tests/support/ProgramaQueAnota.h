// A stand-in for a sibling program of the suite: a shell script that writes the command line it
// was given (its first argument) into a file, and the wait for what it wrote.
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

namespace testenv {

// The script at `programa`, writing into `salida`; false when it could not be written.
inline bool ProgramaQueAnota(const QString& programa, const QString& salida) {
    QFile::remove(salida);
    QFile f(programa);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + salida + ".tmp' && mv '" + salida + ".tmp' '" + salida + "'\n")
                .toUtf8());
    f.close();
    return QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What the script wrote, waited for up to ten seconds; empty when nothing came.
inline QString LoQueAnoto(const QString& salida) {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(salida) && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    QFile f(salida);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace testenv
