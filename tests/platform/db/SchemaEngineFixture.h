// A database on each engine loaded from db/<folder> through the data layer. A fixture whose tests
// all start from the schema (and the demo) sets `precarga`: its tests then copy a template of it
// built once per test run.
#pragma once
#include "DbFixture.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <tuple>
#include <vector>

class SchemaEngineTest : public EngineTest {
protected:
    // What a fixture's tests start from beside ART and MOV, set by its constructor: built once per
    // test run (DbTest::PlantillaReceta) as RunFolder("schema") or RunSchemaAndDemo() builds it.
    enum class Precarga { Tablas, Esquema, EsquemaYDemo };
    Precarga precarga = Precarga::Tablas;
    QByteArray PlantillaReceta() const override {
        switch (precarga) {
        case Precarga::Esquema: return "RunFolder(schema)";
        case Precarga::EsquemaYDemo: return "RunSchemaAndDemo()";
        case Precarga::Tablas: break;
        }
        return {};
    }
    void PlantillaArma() override {
        if (precarga == Precarga::Esquema) RunFolder("schema");
        if (precarga == Precarga::EsquemaYDemo) RunSchemaAndDemo();
    }
    // For a test of this suite that needs the schema's objects loaded but is not about loading
    // them: its database made again from the template of `d`.
    void CargaDesdePlantilla(Precarga d) {
        precarga = d;
        RehaceDesdePlantilla();
    }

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
        for (const QString& name : files) RunFile(dir.filePath(name));
    }
    // The schema and the demo shop in the order kr-db init runs them: version 1 (schema/, then
    // demo/), then each later version's schema step and its demo step.
    void RunSchemaAndDemo() {
        std::vector<std::tuple<int, int, QString>> steps;
        const char* folders[] = {"schema", "demo"};
        for (int i = 0; i < 2; ++i) {
            QDir dir(testenv::SourceDir() + "/db/" + folders[i]);
            for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name))
                steps.emplace_back(name.startsWith('v') ? name.mid(1, 3).toInt() : 1, i, dir.filePath(name));
        }
        std::sort(steps.begin(), steps.end());
        ASSERT_FALSE(steps.empty());
        for (const auto& [version, folder, path] : steps) RunFile(path);
    }
    void RunFile(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        QList<long> errors = RunBatch(QString::fromUtf8(f.readAll()));
        EXPECT_TRUE(errors.isEmpty()) << path.toStdString() << "\n" << ErrorText().toStdString();
    }
};
