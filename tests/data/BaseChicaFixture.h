// The small database the data-access suites share: settings, logins with the administrator flag,
// accounts with their confidential view and articles; built once per suite, copied for each test,
// with a scripted operator in place for every test.
#pragma once
#include "data/DB_Dll.h"
#include "platform/ui/ScriptedOperator.h"
#include "support/SchemaFixture.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace basechica {

// The common tables and their rows. `columnasConfiguracion` adds columns to the settings table
// (each ending in ",\n"); `largoDescripcion` is the width of an article's description.
inline QString Tablas(const QString& columnasConfiguracion, int largoDescripcion) {
    return QStringLiteral(R"sql(
CREATE TABLE TA_CONFIGURACION (
    ID int IDENTITY(1,1) NOT NULL,
    Clave varchar(100) NOT NULL,
    Valor varchar(1000) NULL,
    ValorAux varchar(1000) NULL,
%1    CONSTRAINT PK_TA_CONFIGURACION PRIMARY KEY (ID)
)
CREATE TABLE TA_USUARIOS (
    ID int IDENTITY(1,1) NOT NULL,
    NOMBRE varchar(50) NOT NULL,
    GRUPO varchar(50) NOT NULL,
    Password varchar(200) NULL,
    ADMINISTRADOR bit NULL,
    CONSTRAINT PK_TA_USUARIOS PRIMARY KEY (ID)
)
CREATE TABLE V_MA_ARTICULOS (
    Codigo varchar(25) NOT NULL,
    Descripcion varchar(%2) NULL,
    Precio numeric(18,4) NULL,
    CONSTRAINT PK_V_MA_ARTICULOS PRIMARY KEY (Codigo)
)
CREATE TABLE MA_CUENTAS (
    CUENTA varchar(20) NOT NULL,
    NOMBRE varchar(50) NULL,
    CONSTRAINT PK_MA_CUENTAS PRIMARY KEY (CUENTA)
)
CREATE VIEW SS_MA_CUENTAS AS
SELECT * FROM MA_CUENTAS WHERE CUENTA <> '2'
INSERT INTO MA_CUENTAS (CUENTA, NOMBRE) VALUES ('1', 'Caja')
INSERT INTO MA_CUENTAS (CUENTA, NOMBRE) VALUES ('2', 'Sueldos')
)sql")
        .arg(columnasConfiguracion)
        .arg(largoDescripcion);
}

// Logins with one password, each with its ADMINISTRADOR value as an SQL literal.
inline QString Usuarios(const QString& clave, std::initializer_list<std::pair<const char*, const char*>> usuarios) {
    QString sql;
    for (const auto& [nombre, administrador] : usuarios)
        sql += testdb::Usuario(nombre, clave, "G", ", ADMINISTRADOR", QString(", ") + administrador);
    return sql;
}

// A copy of the suite's template for each test, and the operator every test scripts.
class BaseChicaTest : public ::testing::Test {
protected:
    // The suite's template, and the name of the folder each copy goes to.
    virtual QString PlantillaDeLaSuite() const = 0;
    virtual QString Etiqueta() const { return QStringLiteral("base"); }

    void SetUp() override {
        op.SetFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        base = testdb::Copia(PlantillaDeLaSuite(), Etiqueta());
        ASSERT_FALSE(base.isEmpty());
    }
    void TearDown() override { op.CheckAllConsumed(); }

    // One column of every row of a query, as text: `campo` by name, or the first when empty.
    static QStringList Columna(DB_Dll& db, QString sql, const QString& campo = QString()) {
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        QStringList out;
        while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
            out << (campo.isEmpty() ? rs.Fields(0) : rs.Fields(campo)).Value.toString();
            rs.MoveNext();
        }
        db.CierraRecordset(rs);
        return out;
    }

    ui::ScriptedOperator op;
    ui::ScopedOperator scope{op};
    QString base;
};

}  // namespace basechica
