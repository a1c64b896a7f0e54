// The desktop's opener for a test: an xdg-open first on PATH (the launcher runs xdg-open, and so
// does Qt's opening of links) that notes each path or link it is given; PATH is put back when it
// goes.
#pragma once
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace testenv {

class EscritorioQueAnota {
public:
    EscritorioQueAnota() : path_(qgetenv("PATH")) {
        anota_ = bin_.path() + "/abiertos.txt";
        QFile guion(bin_.path() + "/xdg-open");
        guion.open(QIODevice::WriteOnly);
        guion.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> " + anota_ + "\n").toUtf8());
        guion.close();
        guion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin_.path().toUtf8() + ":" + path_);
    }
    ~EscritorioQueAnota() { qputenv("PATH", path_); }
    EscritorioQueAnota(const EscritorioQueAnota&) = delete;
    EscritorioQueAnota& operator=(const EscritorioQueAnota&) = delete;

    // What was opened so far, in order, once there are `esperados` (the script runs detached),
    // or what there is after two seconds.
    QStringList Abiertos(int esperados = 1) const {
        QStringList l;
        for (int i = 0; i < 100; ++i) {
            QFile f(anota_);
            if (f.open(QIODevice::ReadOnly)) l = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
            if (l.size() >= esperados && (esperados > 0 || i >= 10)) break;
            QThread::msleep(20);
        }
        return l;
    }
    // Forgets what was opened.
    void Olvida() const { QFile::remove(anota_); }

private:
    QTemporaryDir bin_;
    QByteArray path_;
    QString anota_;
};

}  // namespace testenv
