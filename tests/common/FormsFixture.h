// A small sales database for the window-service tests: the real schema built through the data
// layer plus a few users, business units, cash boxes and voucher types; each test gets its own
// copy and the main connection opened on it.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/vb/VbError.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace formstest {

constexpr const char* kClaveCajero = "Mostrador1";

inline const char* FilasDePrueba() {
    return R"sql(
INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, PDV) VALUES ('   1', 'Casa central', '0005')
INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, PDV) VALUES ('   2', 'Sucursal Norte', '0006')
INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, PDV) VALUES ('   3', 'Depósito Sur', NULL)
INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   1', 'Caja mostrador', '   1')
INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   2', 'Caja rápida', '   1')
INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   3', 'Caja norte', '   2')
INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   4', 'Caja norte 2', '   2')
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, A_SUC_DEFAULT) VALUES ('FC  ', 1, 'Factura', '   1', 3)
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, A_SUC_DEFAULT) VALUES ('FC  ', 2, 'Factura', NULL, 5)
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, A_SUC_DEFAULT) VALUES ('FC  ', 3, 'Factura', '   2', 6)
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, A_SUC_DEFAULT) VALUES ('FC  ', 4, 'Factura', '   1', 7)
)sql";
}

struct UsuarioPrueba {
    const char* nombre;
    const char* sistema;
    int esGrupo;
    int adminCentral;
    const char* unegocio;   // SQL literal
    const char* caja;       // SQL literal
};

constexpr UsuarioPrueba kUsuarios[] = {
    {"cajero", "ZM000PR", 0, 0, "'   2'", "'   3'"},
    {"O'Neill", "ZM000PR", 0, 0, "'   1'", "NULL"},
    {"jefa", "ZM000PR", 0, 1, "'   1'", "'   2'"},
    {"Vendedores", "ZM000PR", 1, 0, "NULL", "NULL"},
    {"contador", "CONTABLE", 0, 0, "'   1'", "'   1'"},
};

class FormsDbTest : public ::testing::Test {
protected:
    static QString& Plantilla() {
        static QString path;
        return path;
    }

    static void SetUpTestSuite() {
        if (!Plantilla().isEmpty()) return;
        const QString path = testenv::TempFolder("forms-db") + "/ventas.db";
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
        ado::Connection c;
        c.Open("PROVIDER=SQLOLEDB;Server=(local);Database =" + path + ";");
        QDir dir(testenv::SourceDir() + "/db/schema");
        QString sql;
        for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            sql += QString::fromUtf8(f.readAll()) + "\n";
        }
        sql += QString::fromUtf8(FilasDePrueba());
        for (const UsuarioPrueba& u : kUsuarios)
            sql += QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, SISTEMA, Password, ADMINCENTRAL, "
                           "UNEGOCIO, IDCAJA) VALUES ('%1', 'G', %2, '%3', '%4', %5, %6, %7)\n")
                       .arg(QString(u.nombre).replace("'", "''"))
                       .arg(u.esGrupo)
                       .arg(u.sistema, secrets::HashPassword(kClaveCajero))
                       .arg(u.adminCentral)
                       .arg(u.unegocio, u.caja);
        try {
            c.Execute(sql);
        } catch (const vb::VbError& e) {
            FAIL() << e.what();
        }
        QString errores;
        for (const ado::Error& e : c.ErrorsList()) errores += e.Description + "\n";
        ASSERT_EQ(c.ErrorsList().Count(), 0) << errores.toStdString();
        c.Close();
        Plantilla() = path;
    }

    void SetUp() override {
        ASSERT_FALSE(Plantilla().isEmpty());
        base = testenv::TempFolder("forms-base") + "/ventas.db";
        ASSERT_TRUE(QFile::copy(Plantilla(), base));
        DB_Dll& db = ModGlobal::gDB.Get();
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        db.gServidor = "(local)";
        db.gDbName = base;
        db.gUsuario = "cajero";
        db.gUserPassWord = kClaveCajero;
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
        ASSERT_TRUE(db.gOpenFlag);
    }

    void TearDown() override {
        DB_Dll& db = ModGlobal::gDB.Get();
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        db.gOpenFlag = false;
    }

    // Runs a query on the main connection and answers its rows as tab-separated texts.
    static QStringList Filas(const QString& query) {
        DB_Dll& db = ModGlobal::gDB.Get();
        QString sql = query;
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        QStringList filas;
        while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i) campos << rs.Fields(i).Value.toString();
            filas << campos.join('\t');
            rs.MoveNext();
        }
        db.CierraRecordset(rs);
        return filas;
    }

    QString base;
};

}  // namespace formstest
