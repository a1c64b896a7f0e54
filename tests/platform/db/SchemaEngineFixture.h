// A database on each engine loaded from db/<folder> through the data layer.
#pragma once
#include "DbFixture.h"
#include <QDir>
#include <QFile>

class SchemaEngineTest : public EngineTest {
protected:
    QString ErrorText() {
        QString text;
        for (const ado::Error& e : cn->ErrorsList()) text += QString("[%1] %2\n").arg(e.NativeError).arg(e.Description);
        return text;
    }
    QList<long> RunBatch(const QString& batch) { return Natives(*cn, batch); }
    void RunFolder(const QString& folder) {
        QDir dir(testenv::SourceDir() + "/db/" + folder);
        QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
        ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QList<long> errors = RunBatch(QString::fromUtf8(f.readAll()));
            EXPECT_TRUE(errors.isEmpty()) << name.toStdString() << "\n" << ErrorText().toStdString();
        }
    }
};
