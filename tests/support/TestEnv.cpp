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

}  // namespace testenv
