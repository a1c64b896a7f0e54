// Fixture of the start-up tests: a main database built through the data layer from db/schema and
// the statistics database VQ_ESTADISTICAS beside it in the data folder, each with one login, and
// the main module's globals back at their start values.
#pragma once
#include "support/TestEnv.h"
#include "platform/db/Ado.h"
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

class InicioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a batch on the fixture's own connection to the main database (or the statistics one).
    void Sql(const QString& batch, bool estadisticas = false);
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant Valor(const QString& sql, bool estadisticas = false);
    int Cuenta(const QString& sql, bool estadisticas = false);
    // A settings row of the main database.
    void Config(const QString& clave, const QString& valor);

    // Opens gDB as the start-up leaves it, without prompts.
    void AbreGDB(const QString& usuario = "ana");
    // The command text a launcher builds for this fixture.
    QString Comando(const QString& usuario = "ana", const QString& extra = QString()) const;

    static void ReponeGlobales();

    QString carpeta;
    QString base;          // main database file
    QString estadisticas;  // statistics database file (in the data folder)
    QString nombreAnterior;
};
