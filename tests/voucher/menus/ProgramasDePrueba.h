// Sibling programs of the suite stood in by small scripts in the program folder: each records the
// arguments it was started with, one per line, in a file beside it.
#pragma once
#include "data/ModGlobal_Errores.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

namespace vouchertest {

class ProgramaDePrueba {
public:
    explicit ProgramaDePrueba(const QString& nombre)
        : ruta_(errorlog::CarpetaPrograma() + nombre), registro_(ruta_ + QStringLiteral(".args")) {
        QFile::remove(registro_);
        QFile f(ruta_);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ~ProgramaDePrueba() {
        QFile::remove(ruta_);
        QFile::remove(registro_);
    }
    // The arguments of the run, waited for up to five seconds; empty when it did not run.
    QStringList Argumentos() const {
        QDeadlineTimer plazo(5000);
        while (!QFile::exists(registro_) && !plazo.hasExpired()) QThread::msleep(20);
        QFile f(registro_);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // True when no run has recorded its arguments (after a short wait).
    bool SinEjecutar() const {
        QThread::msleep(300);
        return !QFile::exists(registro_);
    }
    void Borra() const { QFile::remove(registro_); }

private:
    QString ruta_, registro_;
};

}  // namespace vouchertest
