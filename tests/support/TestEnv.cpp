#include "TestEnv.h"
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

namespace testenv {

static QTemporaryDir& Root() {
    static QTemporaryDir dir(QDir::tempPath() + "/kr-test-XXXXXX");
    return dir;
}

QString TempFolder(const QString& name) {
    QString path = Root().path() + "/" + name + "-" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QDir().mkpath(path);
    return path;
}

QString SourceDir() {
    QByteArray dir = qgetenv("KR_SOURCE_DIR");
    return dir.isEmpty() ? QString(KR_SOURCE_DIR_DEFAULT) : QString::fromLocal8Bit(dir);
}

CarpetaTemporalPropia::CarpetaTemporalPropia(const QString& name) : temp_(qgetenv("TEMP")), tmp_(qgetenv("TMP")) {
    const QByteArray carpeta = TempFolder(name).toLocal8Bit();
    qputenv("TEMP", carpeta);
    qputenv("TMP", carpeta);
}

CarpetaTemporalPropia::~CarpetaTemporalPropia() {
    qputenv("TEMP", temp_);
    qputenv("TMP", tmp_);
}

}  // namespace testenv
