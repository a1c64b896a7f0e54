// Loads a new demo database (db/schema and db/demo in kr-db order) and db/estadisticas through the
// data layer on each engine and checks the keys the program relies on (the voucher key rejects a
// duplicate with 2627).
#include "SchemaEngineFixture.h"

namespace {

TEST_P(SchemaEngineTest, SchemaAndDemoLoadAndVoucherKeyHolds) {
    RunSchemaAndDemo();
    EXPECT_EQ(Value("SELECT COUNT(*) AS N FROM V_MA_ARTICULOS").toInt(), 31);
    EXPECT_EQ(Value("SELECT CODIGO FROM V_TA_CPTE WHERE CODIGO = 'FC'").toString(), "FC  ");
    EXPECT_EQ(Value("SELECT COUNT(*) AS N FROM SS_MA_CUENTAS").toInt(), Value("SELECT COUNT(*) AS N FROM MA_CUENTAS").toInt());
    const QString cpte = "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe) "
                         "VALUES ('XX  ', '999900000001A', 0, 10)";
    EXPECT_TRUE(RunBatch(cpte).isEmpty()) << ErrorText().toStdString();
    EXPECT_EQ(RunBatch(cpte), QList<long>{2627});
}

// The demo's balances read through the movement views on each engine: the milk's 80 units and its
// lots, the yerba's position A-01 and the kettle's five serials.
TEST_P(SchemaEngineTest, DemoBalancesAreViewsOverTheMovements) {
    RunSchemaAndDemo();
    const QString leche = "IDARTICULO = '                     1007' AND IDDEPOSITO = '   1'";
    EXPECT_DOUBLE_EQ(Value("SELECT SUM(STOCK) AS N FROM STK_SALDOS_UNIDADES WHERE " + leche).toDouble(), 80);
    EXPECT_DOUBLE_EQ(Value("SELECT CANTIDAD AS N FROM STK_SERIES_Y_LOTES WHERE " + leche + " AND NROLOTE = 'L-2502'").toDouble(), 50);
    EXPECT_DOUBLE_EQ(Value("SELECT SALDO AS N FROM AC_SALDOSLAYOUT WHERE IDARTICULO = '                     1001' "
                           "AND IDDEPOSITO = '   1' AND IDPOSICION = 'A-01'").toDouble(), 50);
    EXPECT_EQ(Value("SELECT COUNT(*) AS N FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '                     4004' "
                    "AND CANTIDAD = 1 AND NROSERIE IS NOT NULL").toInt(), 5);
}

// The balance by lot, serial and position: a lot written in another case or with blanks after it
// is the same lot, a blank position is none, a cancelled movement and one without a deposit count
// for nothing, and each lot's sum is sought through the movements' index by its lot and serial
// (not by reading every movement of the article once per lot).
TEST_P(SchemaEngineTest, LotBalancesGroupAsTheEngineComparesAndSeekTheirLot) {
    CargaDesdePlantilla(Precarga::EsquemaYDemo);
    ASSERT_FALSE(HasFatalFailure());
    const QString art = "'                      ZZ1'";
    struct Mov { const char* lote; const char* serie; const char* posicion; int cantidad; int anulado; const char* deposito; };
    const Mov movs[] = {
        {"'L-1'", "NULL", "NULL", 5, 0, "'   1'"},   {"'l-1 '", "NULL", "''", 3, 0, "'   1'"},
        {"'L-1'", "NULL", "' A-01 '", 2, 0, "'   1'"}, {"'L-1'", "NULL", "NULL", 100, 1, "'   1'"},
        {"NULL", "'S-9'", "NULL", 1, 0, "'   1'"},    {"NULL", "NULL", "NULL", 7, 0, "'   1'"},
        {"'L-2'", "'S-1'", "NULL", 4, 0, "'   1'"},   {"'L-2'", "'S-1'", "NULL", -4, 0, "'   1'"},
        {"'L-1'", "NULL", "NULL", 50, 0, "NULL"},
    };
    QString batch;
    int secuencia = 0;
    for (const Mov& m : movs)
        batch += QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, NroLote, "
                         "NroSerie, IdPosicion, Cantidad, ANULADO) VALUES ('PE  ', '000100000099X', 0, %1, %2, %3, %4, %5, %6, %7, %8)\n")
                     .arg(++secuencia).arg(m.deposito, art, m.lote, m.serie, m.posicion).arg(m.cantidad).arg(m.anulado);
    ASSERT_TRUE(RunBatch(batch).isEmpty()) << ErrorText().toStdString();
    QStringList filas;
    ado::RecordsetPtr rs = cn->Execute("SELECT UPPER(RTRIM(NROLOTE)) AS L, NROSERIE, IDPOSICION, CANTIDAD FROM STK_SERIES_Y_LOTES "
                                       "WHERE IDARTICULO = " + art + " AND IDDEPOSITO = '   1' ORDER BY 1, 2, 3");
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList f;
        for (int i = 0; i < 3; ++i) f << (rs->Fields(i).Value.toString().isEmpty() ? "-" : rs->Fields(i).Value.toString());
        f << QString::number(rs->Fields(3).Value.toDouble());
        filas << f.join('/');
    }
    EXPECT_EQ(filas, (QStringList{"-/-/-/7", "-/S-9/-/1", "L-1/-/-/8", "L-1/-/A-01/2", "L-2/S-1/-/0"}));
    const QString plan = EnginePlan("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo IN (" + art + ") AND CANTIDAD > 0 "
                                    "AND IDDEPOSITO = '   1' and not nrolote is null ORDER BY IDARTICULO, NROLOTE");
    EXPECT_TRUE(plan.contains(Pg() ? "nrolote = k.nrolote" : "NroLote=?", Qt::CaseInsensitive)) << plan.toStdString();
}

// What the counter asks on each scan and search is planned by the engine with an index.
TEST_P(SchemaEngineTest, TheCountersQuestionsUseIndexes) {
    // The schema alone: the plans are asked of tables whose statistics say nothing yet, so that
    // a score of demo rows counted before or after an index was built does not decide them.
    RunFolder("schema");
    const QString code = "'            7790000000011'";
    struct Case { QString sql; QString index; } cases[] = {
        {"SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  " + code, "IX_V_MA_ARTICULOS_CODIGOBARRA"},
        {"SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = " + code,
         "IX_V_MA_ARTICULOS_CODIGOBARRADUN"},
        {"SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB3,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA3 = " + code,
         "IX_V_MA_ARTICULOS_CODIGOBARRA3"},
        {"SELECT TOP 1000 DESCRIPCION, IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 and "
         "DESCRIPCION like 'Yerba m%' ORDER BY DESCRIPCION", "IX_V_MA_ARTICULOS_DESCRIPCION"},
        {"SELECT TOP 1000 DESCRIPCION, IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION",
         "IX_V_MA_ARTICULOS_DESCRIPCION"},
        {"SELECT TOP 1000 DESCRIPCION, IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 and "
         "DESCRIPCION like '%erba%m%' ORDER BY DESCRIPCION", Pg() ? "kr_fold_DESCRIPCION" : QString()},
        // A code the search did not find, tried as a barcode stored with blanks around it.
        {"SELECT TOP 1  * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(CODIGOBARRA)) ='7790000000011'",
         "IX_V_MA_ARTICULOS_CODIGOBARRA_RECORTADO"},
        {"SELECT ID FROM V_MV_CPTEACCIONES WHERE TC = 'FC  ' AND IdComprobante = '000100000001A' AND Tipo_accion = 'IN' "
         "AND FECHAHORA = '01/02/2026 10:00:00'", "IX_V_MV_CPTEACCIONES_CPTE"},
        // The size variants of a family, sought as a line's quantity is entered.
        {"select * from v_ma_articulos where ltrim(idarticulo) like '1001|%' and TalleDefault<>''",
         "IX_V_MA_ARTICULOS_IDARTICULO_LTRIM"},
        // A customer's earlier discount on an article, sought as the article is placed.
        {"SELECT  TOP 1 dbo.V_MV_Cpte.TC, dbo.V_MV_Cpte.IDCOMPROBANTE, dbo.V_MV_Cpte.FECHA, "
         "dbo.V_MV_CpteInsumos.IDARTICULO, dbo.V_MV_CpteInsumos.PorcDto,   dbo.V_MV_Cpte.Cuenta FROM dbo.V_MV_Cpte LEFT "
         "OUTER JOIN dbo.V_MV_CpteInsumos ON dbo.V_MV_Cpte.TC = dbo.V_MV_CpteInsumos.TC AND   dbo.V_MV_Cpte.IDCOMPROBANTE = "
         "dbo.V_MV_CpteInsumos.IDCOMPROBANTE AND dbo.V_MV_Cpte.IDCOMPLEMENTO = dbo.V_MV_CpteInsumos.IDCOMPLEMENTO WHERE "
         "CUENTA='2' AND IDARTICULO='                     1001' AND PORCDTO<>0 ORDER BY FECHA,dbo.V_MV_CpteInsumos.id DESC",
         "IX_V_MV_CPTEINSUMOS_IDARTICULO"},
    };
    for (const auto& c : cases) {
        const QString plan = EnginePlan(c.sql);
        const char* tabla = c.sql.contains("ACCIONES") ? "V_MV_CPTEACCIONES"
                            : c.index.contains("CPTEINSUMOS")  ? "V_MV_CPTEINSUMOS"
                                                               : "V_MA_ARTICULOS";
        const QString index = c.index.isEmpty() ? QString() : PlanIndexName(tabla, c.index);
        // Knowing no rows, the server may as well read the description's index whole, which
        // holds the folded copy too (the trigram index is its choice once it has statistics:
        // ContainsSearchesThroughCoveringIndex); either way the copy is what is checked.
        if (Pg() && c.index.startsWith("kr_fold_"))
            EXPECT_TRUE((plan.contains(index) || plan.contains(PlanIndexName(tabla, "IX_V_MA_ARTICULOS_DESCRIPCION"))) &&
                        plan.contains("kr_fold_descripcion ~~") && !plan.contains("lower("))
                << c.sql.toStdString() << "\n" << plan.toStdString();
        else if (!index.isEmpty()) EXPECT_TRUE(plan.contains(index)) << c.sql.toStdString() << "\n" << plan.toStdString();
        else EXPECT_TRUE(plan.contains("kr_trgm:V_MA_ARTICULOS:DESCRIPCION")) << c.sql.toStdString() << "\n" << plan.toStdString();
    }
}

// The last ten sales of an article to a customer, asked as each line is entered, start from the
// article's few lines rather than from the customer's vouchers (the final consumer has nearly
// all of them), once the engine has statistics (kr-db gathers them, then a closing connection
// on SQLite and autovacuum on PostgreSQL keep them).
TEST_P(SchemaEngineTest, LastSalesStartFromTheArticle) {
    RunFolder("schema");
    QString lote;
    for (int v = 1; v <= 200; ++v) {
        const QString cpte = QString("0001%1B").arg(v, 8, 10, QChar('0'));
        lote += QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta) VALUES "
                        "('FC  ', '%1', 0, '2025-03-01', '1')\n").arg(cpte);
        for (int l = 1; l <= 2; ++l)
            lote += QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, "
                            "Cantidad) VALUES ('FC  ', '%1', 0, '%2', %3, 1)\n")
                        .arg(cpte, QString::number(1000 + (v * 2 + l) % 150).rightJustified(25), QString::number(l));
    }
    ASSERT_TRUE(RunBatch(lote + "EXEC sp_updatestats").isEmpty()) << ErrorText().toStdString();
    const QString plan = EnginePlan(
        "SELECT TOP 10 a.TC, a.IDCOMPROBANTE, a.FECHA, a.CUENTA, a.NOMBRE AS RAZON_SOCIAL, b.IDUNIDAD, b.CANTIDAD, "
        "b.IMPORTE_S_IVA, b.AlicIVA FROM dbo.V_MV_Cpte a INNER JOIN dbo.V_MV_CpteInsumos b ON a.TC = b.TC AND "
        "a.IDCOMPROBANTE = b.IDCOMPROBANTE WHERE a.TC = 'FC' AND b.IDARTICULO = '                     1001' AND "
        "a.CUENTA = '1' ORDER BY a.FECHA DESC");
    QString outer;   // the plan's first read of a table
    for (const QString& line : plan.split('\n'))
        if (line.contains("SCAN") || line.contains("SEARCH") || line.contains("Scan")) { outer = line; break; }
    EXPECT_TRUE(outer.contains("v_mv_cpteinsumos b", Qt::CaseInsensitive) || outer.contains("SEARCH b ")) << plan.toStdString();
    EXPECT_TRUE(plan.contains(PlanIndexName("V_MV_CPTEINSUMOS", "IX_V_MV_CPTEINSUMOS_IDARTICULO"))) << plan.toStdString();
}

TEST_P(SchemaEngineTest, LikeOnATrimmedCodeAnswersAsTheRowByRowMatch) {
    RunFolder("schema");
    for (const char* codigo : {"FAM|S", "fam|m", "FAMILIA", "FA|X", "ZFAM|S"})
        ASSERT_TRUE(RunBatch(QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'x')")
                                 .arg(QString(codigo).rightJustified(25))).isEmpty())
            << ErrorText().toStdString();
    struct Case { const char* pattern; int count; } cases[] = {
        {"fam|%", 2}, {"FAM%", 3}, {"fa%", 4}, {"f_m|%", 2}, {"%fam|%", 3}, {"fam|s", 1}, {"zz%", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Value(QString("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE LTRIM(IDARTICULO) LIKE '%1'").arg(c.pattern)).toInt(),
                  c.count);
        EXPECT_EQ(Value(QString("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE RTRIM(LTRIM(IDARTICULO)) LIKE '%1'").arg(c.pattern))
                      .toInt(),
                  c.count);
        // The code of a view, qualified, in a join.
        EXPECT_EQ(Value(QString("SELECT COUNT(*) FROM VT_RUBROTIPOARTDESC v INNER JOIN V_MA_ARTICULOS a ON a.IDARTICULO = "
                                "v.IDARTICULO WHERE LTRIM(v.IDARTICULO) LIKE '%1'").arg(c.pattern)).toInt(),
                  c.count);
    }
}

TEST_P(SchemaEngineTest, StatisticsSchemaLoads) {
    RunFolder("estadisticas");
    EXPECT_EQ(Value("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'").toString(), "90");
}

TEST_P(SchemaEngineTest, KeysRejectDuplicates) {
    RunFolder("schema");
    const QString cpte = "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe) VALUES ('FC  ', '000100000001A', 0, 10)";
    EXPECT_TRUE(RunBatch(cpte).isEmpty()) << ErrorText().toStdString();
    EXPECT_EQ(RunBatch(cpte), QList<long>{2627});
    // Another complement of the same number is a different voucher.
    EXPECT_TRUE(RunBatch(QString(cpte).replace("', 0, 10)", "', 1, 10)")).isEmpty());
    const QString linea = "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad) "
                          "VALUES ('FC  ', '000100000001A', 0, '                     1001', 1, 2)";
    EXPECT_TRUE(RunBatch(linea).isEmpty());
    EXPECT_EQ(RunBatch(linea), QList<long>{2627});
    const QString tipo = "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES ('FC  ', 1, 'VENTAS')";
    EXPECT_TRUE(RunBatch(tipo).isEmpty());
    EXPECT_EQ(RunBatch(tipo), QList<long>{2627});
    // Identity columns number the rows in insertion order.
    auto rs = cn->Execute("SELECT Id FROM V_MV_CPTE ORDER BY IdComplemento");
    long first = rs->Fields("Id").Value.toLongLong();
    rs->MoveNext();
    ASSERT_FALSE(rs->EOF_());
    EXPECT_GT(rs->Fields("Id").Value.toLongLong(), first);
    // A required column left out is refused.
    EXPECT_EQ(RunBatch("INSERT INTO V_MA_ARTICULOS (DESCRIPCION) VALUES ('x')"), QList<long>{515});
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaEngineTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
