// Test fixture: a fresh SQLite database made through the data layer, with a few tables written
// in SQL Server syntax and some rows.
#pragma once
#include "support/TestEnv.h"
#include "platform/db/Ado.h"
#include <gtest/gtest.h>
#include <memory>

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testenv::TempFolder("db");
        path = folder + "/test.db";
        cn = std::make_unique<ado::Connection>();
        cn->CreateDatabase = true;
        cn->Open(ConnText());
        cn->Execute(
            "CREATE TABLE [dbo].[ART] ([id] int IDENTITY(1,1) NOT NULL, CODIGO varchar(10) NOT NULL, "
            "NOMBRE varchar(30) NULL, PRECIO money NOT NULL CONSTRAINT DF_ART_PRECIO DEFAULT (0), "
            "FECHA datetime NULL, TIPO char(4) NULL, CONSTRAINT PK_ART PRIMARY KEY CLUSTERED (CODIGO)) ON [PRIMARY]\r\n"
            "CREATE TABLE MOV (CODIGO varchar(10) NOT NULL REFERENCES ART (CODIGO), CANT int NULL, "
            "IMPORTE numeric(18,4) NULL)\r\n"
            "CREATE INDEX IX_NOMBRE ON ART (NOMBRE)");
        cn->Execute(
            "INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA, TIPO) VALUES ('A1', 'Pera', 10.5, '05/03/2021', 'FC')\r\n"
            "INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA) VALUES ('  B2', 'Manzana', 2, '20210304')\r\n"
            "INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA) VALUES ('c3', N'Ñandú', 3, '2021-03-06 10:00')\r\n"
            "INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA) VALUES ('D4', 'Naranja', 4, '01/03/21')\r\n"
            "INSERT INTO ART (CODIGO, NOMBRE, PRECIO) VALUES ('E5', 'Oca', 5)");
    }
    QString ConnText(const QString& user = "sa", const QString& pwd = "x") const {
        return QString("PROVIDER=SQLOLEDB;Server=(local);Database =%1;UId=%2;Pwd=%3;").arg(path, user, pwd);
    }
    // First column of the first row.
    QVariant Value(const QString& sql) {
        ado::RecordsetPtr rs = cn->Execute(sql);
        EXPECT_FALSE(rs->EOF_()) << sql.toStdString();
        return rs->EOF_() ? QVariant() : rs->Fields(0).Value;
    }
    QStringList Column(const QString& sql) {
        QStringList out;
        ado::RecordsetPtr rs = cn->Execute(sql);
        for (; !rs->EOF_(); rs->MoveNext()) out << rs->Fields(0).Value.toString();
        return out;
    }
    // Runs a batch expected to fail; the first native error of the list.
    long FirstNative(const QString& sql) {
        try {
            cn->Execute(sql);
        } catch (const vb::VbError&) {
            return cn->ErrorsList().Count() ? cn->ErrorsList().Item(0).NativeError : -1;
        }
        return 0;
    }

    QString folder, path;
    std::unique_ptr<ado::Connection> cn;
};
