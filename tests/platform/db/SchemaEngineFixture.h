// A database on each engine loaded from db/<folder> through the data layer.
#pragma once
#include "DbFixture.h"
#include "app/KrDbPasos.h"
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
    // A new demo database's files in kr-db init's order: version 1, then each later step (its
    // schema file, then its demo file), so a demo row meets the tables of its own version.
    void RunDemoDatabase() {
        const QString db = testenv::SourceDir() + "/db";
        QString error;
        const std::optional<krdb::Pasos> pasos = krdb::LeePasos(db, &error);
        ASSERT_TRUE(pasos.has_value()) << error.toStdString();
        for (const QString& archivo : krdb::ArchivosBaseNueva(db, *pasos, true)) {
            const std::optional<QString> texto = krdb::LeeArchivo(archivo, &error);
            ASSERT_TRUE(texto.has_value()) << error.toStdString();
            QList<long> errors = RunBatch(*texto);
            EXPECT_TRUE(errors.isEmpty()) << archivo.toStdString() << "\n" << ErrorText().toStdString();
        }
    }
};
