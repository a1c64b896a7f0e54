// Batches and errors as the server gives them: constraint errors undo their statement alone,
// syntax and name errors stop the batch, transactions span calls and nest by count.
#include "DbFixture.h"
#include <QDateTime>
#include <QThread>

TEST_P(EngineTest, DuplicateKeyInsideABatchIsListedAndTheRestRuns) {
    try {
        cn->Execute("BEGIN TRANSACTION \r\n\r\nINSERT INTO ART (CODIGO) VALUES ('a1 ')\r\n"
                    "INSERT INTO ART (CODIGO) VALUES ('F6')\r\nINSERT INTO ART (CODIGO, NOMBRE) VALUES ('G7', "
                    "'demasiado largo para treinta letras')\r\n");
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, ado::DB_E_INTEGRITYVIOLATION);
    }
    ASSERT_EQ(cn->ErrorsList().Count(), 2);
    EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 2627);
    EXPECT_EQ(cn->ErrorsList().Item(1).NativeError, 8152);
    EXPECT_EQ(cn->ErrorsList().Item(1).Number, ado::DB_E_DATAOVERFLOW);
    EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'F6'").toInt(), 1);
    cn->Execute("ROLLBACK TRANSACTION");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'F6'").toInt(), 0);
    EXPECT_EQ(cn->ErrorsList().Count(), 0);
}

TEST_P(EngineTest, TransactionsSpanCallsAndNestByCount) {
    cn->Execute("BEGIN TRANSACTION");
    cn->Execute("BEGIN TRAN");
    cn->Execute("INSERT INTO ART (CODIGO) VALUES ('F6')");
    EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 2);
    cn->Execute("COMMIT TRANSACTION");
    EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 1);
    cn->Execute("ROLLBACK TRAN");   // everything, as the server does
    EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'F6'").toInt(), 0);

    cn->Execute("SET NOCOUNT ON BEGIN TRANSACTION INSERT INTO ART (CODIGO) VALUES ('G7')");
    cn->Execute("COMMIT TRANSACTION");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'G7'").toInt(), 1);
    EXPECT_EQ(FirstNative("COMMIT TRANSACTION"), 3902);

    EXPECT_EQ(cn->BeginTrans(), 1);
    cn->Execute("DELETE ART WHERE CODIGO = 'G7'");
    cn->RollbackTrans();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'G7'").toInt(), 1);
}

TEST_P(EngineTest, ErrorsMapToTheServersNumbers) {
    struct Case { const char* sql; long native; long number; } cases[] = {
        {"INSERT INTO ART (CODIGO, NOMBRE) VALUES (NULL, 'x')", 515, ado::DB_E_INTEGRITYVIOLATION},
        {"INSERT INTO MOV (CODIGO, CANT) VALUES ('ZZ', 1)", 547, ado::DB_E_INTEGRITYVIOLATION},
        {"INSERT INTO ART (CODIGO) VALUES ('12345678901')", 8152, ado::DB_E_DATAOVERFLOW},
        {"UPDATE ART SET TIPO = 'ABCDE' WHERE CODIGO = 'A1'", 8152, ado::DB_E_DATAOVERFLOW},
        {"SELECT * FROM NOEXISTE", 208, ado::DB_E_NOTABLE},
        {"INSERT INTO NOEXISTE VALUES (1)", 208, ado::DB_E_NOTABLE},
        {"SELECT NOCOL FROM ART", 207, ado::DB_E_ERRORSINCOMMAND},
        {"INSERT INTO ART (CODIGO, NOCOL) VALUES ('Q1', 1)", 207, ado::DB_E_ERRORSINCOMMAND},
        {"DROP VIEW V_NOEXISTE", 3701, ado::DB_E_ERRORSINCOMMAND},
        {"SELECT * FROM ART WHERE FECHA = #01/02/2020#", 102, ado::DB_E_ERRORSINCOMMAND},
        {"SELECT * FROM ART WHERE", 102, ado::DB_E_ERRORSINCOMMAND},
        {"FROBNICATE ART", 102, ado::DB_E_ERRORSINCOMMAND},
        {"SELECT FOO(1)", 195, ado::DB_E_ERRORSINCOMMAND},
        {"SELECT 'abc", 105, ado::DB_E_ERRORSINCOMMAND},
        {"INSERT INTO ART (id, CODIGO) VALUES (9, 'Q1')", 544, ado::DB_E_ERRORSINCOMMAND},
        {"EXEC dbo.NoSuchProcedure 'a', 1", 2812, ado::DB_E_ERRORSINCOMMAND},
    };
    for (const auto& c : cases) {
        try {
            cn->Execute(c.sql);
            ADD_FAILURE() << "no error: " << c.sql;
        } catch (const vb::VbError& e) {
            ASSERT_GE(cn->ErrorsList().Count(), 1) << c.sql;
            EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, c.native) << c.sql;
            EXPECT_EQ(e.Number, c.number) << c.sql;
        }
    }
    // A rejected statement changed nothing.
    EXPECT_EQ(Value("SELECT TIPO FROM ART WHERE CODIGO = 'A1'").toString(), "FC  ");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART").toInt(), 5);
}

TEST_P(EngineTest, SyntaxAndNameErrorsStopTheBatchAtTheirStatement) {
    EXPECT_EQ(FirstNative("INSERT INTO ART (CODIGO) VALUES ('F6') SELECT * FROM NOEXISTE "
                          "INSERT INTO ART (CODIGO) VALUES ('G7')"), 208);
    EXPECT_EQ(FirstNative("INSERT INTO ART (CODIGO) VALUES ('H8') SELECT NOCOL FROM ART "
                          "INSERT INTO ART (CODIGO) VALUES ('I9')"), 207);
    EXPECT_EQ(Column("SELECT CODIGO FROM ART WHERE CODIGO > 'E5' ORDER BY CODIGO"), QStringList({"F6", "H8"}));
}

TEST_P(EngineTest, UpdatableRecordsetWritesByKey) {
    ado::Recordset rs;
    rs.Open("SELECT * FROM ART WHERE CODIGO = 'a1'", *cn, ado::adOpenDynamic, ado::adLockOptimistic);
    ASSERT_FALSE(rs.EOF_());
    rs.SetValue("NOMBRE", "Pera nueva");
    rs.SetValue("FECHA", "07/03/2021");
    rs.Update();
    EXPECT_EQ(Value("SELECT NOMBRE FROM ART WHERE CODIGO = 'A1'").toString(), "Pera nueva");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE FECHA = '07/03/2021'").toInt(), 1);
    rs.Close();

    ado::Recordset add;
    add.Open("SELECT TOP 0 * FROM ART", *cn, ado::adOpenDynamic, ado::adLockOptimistic);
    add.AddNew();
    add.SetValue("CODIGO", "F6");
    add.SetValue("NOMBRE", "Uva");
    add.Update();
    EXPECT_EQ(add.Fields("id").Value.toInt(), 6);
    EXPECT_EQ(Value("SELECT @@IDENTITY").toInt(), 6);
    add.AddNew();
    add.SetValue("CODIGO", "F6");
    EXPECT_THROW(add.Update(), vb::VbError);
    EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 2627);
    add.CancelUpdate();
    add.Close();

    ado::Recordset del;
    del.Open("ART", *cn, ado::adOpenKeyset, ado::adLockOptimistic);
    for (; !del.EOF_(); del.MoveNext())
        if (del.Fields("CODIGO").Value.toString() == "F6") { del.Delete(); break; }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'F6'").toInt(), 0);

    ado::RecordsetPtr ro = cn->Execute("SELECT * FROM ART");
    EXPECT_THROW(ro->SetValue("NOMBRE", "x"), vb::VbError);
}

// A batch that differs from an earlier one only in its literals reuses that one's reading; the
// numbers the text keeps (TOP, a style) still count, and what looks like a literal inside a
// comment or a name is none.
TEST_P(EngineTest, RepeatedBatchesReadTheirOwnLiterals) {
    struct Case { QString sql; QStringList rows; } cases[] = {
        {"SELECT TOP 2 CODIGO FROM ART WHERE PRECIO > 2 AND NOMBRE <> 'x' ORDER BY CODIGO", {"A1", "c3"}},
        {"SELECT TOP 2 CODIGO FROM ART WHERE PRECIO > 4 AND NOMBRE <> 'Pera' ORDER BY CODIGO", {"E5"}},
        {"SELECT TOP 1 CODIGO FROM ART WHERE PRECIO > 2 AND NOMBRE <> 'x' ORDER BY CODIGO", {"A1"}},
        {"SELECT TOP 1 CODIGO FROM ART WHERE PRECIO > 2.5 AND NOMBRE <> 'x''y' ORDER BY CODIGO", {"A1"}},
        {"-- it's\r\nSELECT CODIGO FROM [ART] WHERE NOMBRE = N'Oca' /* 'x' */", {"E5"}},
        {"-- it's\r\nSELECT CODIGO FROM [ART] WHERE NOMBRE = N'Pera' /* 'x' */", {"A1"}},
        {"SELECT CONVERT(varchar(10), FECHA, 103) FROM ART WHERE CODIGO = 'A1'", {"05/03/2021"}},
        {"SELECT CONVERT(varchar(10), FECHA, 112) FROM ART WHERE CODIGO = 'A1'", {"20210305"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Column(c.sql), c.rows) << c.sql.toStdString();
}

// A statement with more values than an engine binds has them written into its text: seen again
// with other values it answers with those, dates, signs and doubled apostrophes read as bound ones.
TEST_P(EngineTest, AStatementWithMoreValuesThanBoundAnswersWithItsOwn) {
    cn->Execute("INSERT INTO ART (CODIGO, NOMBRE, PRECIO) VALUES ('O''k', 'x', 1)");
    const auto many = [](const QString& code, const QString& date, const QString& sign) {
        QStringList codes{code};
        for (int i = 0; i < 1500; ++i) codes << QString("'Z%1'").arg(i);
        return "SELECT COUNT(*) FROM ART WHERE CODIGO IN (" + codes.join(", ") + ") AND (FECHA >= '" + date +
               "' OR FECHA IS NULL) AND PRECIO > " + sign + "1";
    };
    struct Case { QString code, date, sign; int count; } cases[] = {
        {"'A1'", "01/03/2021", "-", 1}, {"'A1'", "01/03/2021", "", 1},  {"'c3'", "06/03/2021", "", 1},
        {"'c3'", "07/03/2021", "", 0},  {"'O''k'", "07/03/2021", "", 0}, {"'O''k'", "07/03/2021", "-", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Value(many(c.code, c.date, c.sign)).toInt(), c.count) << c.code.toStdString() << c.date.toStdString();
    EXPECT_EQ(FirstNative(many("'A1'", "32/03/2021", "")), 241);
}

// Inside a transaction the statements of a batch may reach the engine together (a server gets
// them in one exchange); each still has its own answer.
TEST_P(EngineTest, StatementsOfATransactionKeepTheirOwnAnswers) {
    cn->Execute("BEGIN TRANSACTION");
    const QList<long> errors =
        Natives(*cn, "INSERT INTO ART (CODIGO) VALUES ('F6')\r\nINSERT INTO ART (CODIGO) VALUES ('A1')\r\n"
                     "UPDATE ART SET PRECIO = 7 WHERE CODIGO = 'F6'\r\nINSERT INTO MOV (CODIGO, CANT, NOCOL) VALUES ('F6', 1, 2)\r\n"
                     "INSERT INTO ART (CODIGO) VALUES ('H8')");
    EXPECT_EQ(errors, (QList<long>{2627, 207}));   // the duplicate undoes itself, the unknown column stops the batch
    EXPECT_EQ(Column("SELECT CODIGO FROM ART WHERE CODIGO > 'E5' ORDER BY CODIGO"), QStringList{"F6"});
    EXPECT_EQ(Value("SELECT PRECIO FROM ART WHERE CODIGO = 'F6'").toString(), "7");
    long affected = 0;
    cn->Execute("INSERT INTO ART (CODIGO) VALUES ('J1')\r\nINSERT INTO ART (CODIGO) VALUES ('J2')\r\n"
                "DELETE FROM ART WHERE CODIGO = 'F6'", &affected);
    EXPECT_EQ(affected, 3);
    EXPECT_EQ(Value("SELECT @@IDENTITY").toInt(), Value("SELECT id FROM ART WHERE CODIGO = 'J2'").toInt());
    cn->Execute("ROLLBACK TRANSACTION");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART").toInt(), 5);
    // A whole save: the transaction, its statements and its end in one batch.
    EXPECT_EQ(Natives(*cn, "BEGIN TRANSACTION\r\nINSERT INTO ART (CODIGO) VALUES ('K1')\r\nINSERT INTO ART (CODIGO) VALUES ('A1')\r\n"
                           "INSERT INTO ART (CODIGO) VALUES ('K2')\r\nCOMMIT TRANSACTION"),
              QList<long>{2627});
    EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 0);
    ado::Connection other;
    other.Open(ConnText());
    EXPECT_EQ(other.Execute("SELECT COUNT(*) FROM ART WHERE CODIGO IN ('K1', 'K2')")->Fields(0).Value.toInt(), 2);
    cn->Execute("BEGIN TRANSACTION\r\nUPDATE ART SET PRECIO = 1 WHERE CODIGO = 'K1'\r\nDELETE FROM ART WHERE CODIGO = 'K2'\r\n"
                "COMMIT TRANSACTION");
    EXPECT_EQ(other.Execute("SELECT COUNT(*) FROM ART WHERE CODIGO IN ('K1', 'K2') AND PRECIO = 1")->Fields(0).Value.toInt(), 1);
}

// Several rows in one INSERT, as SQL Server takes them: each row's values converted to its
// column's type, the identity of the last row, the count of all; a duplicate among them refuses
// the statement whole.
TEST_P(EngineTest, AnInsertOfSeveralRowsWritesThemAllOrNone) {
    long affected = 0;
    cn->Execute("BEGIN TRANSACTION\r\nINSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA) VALUES ('F6', 'Uno', '1.5', '05/03/2021'), "
                "('G7', NULL, 2, NULL), ('H8', 'Tres', 3.25, '20210307')\r\nCOMMIT TRANSACTION", &affected);
    EXPECT_EQ(affected, 3);
    EXPECT_EQ(Value("SELECT @@IDENTITY").toInt(), Value("SELECT id FROM ART WHERE CODIGO = 'H8'").toInt());
    EXPECT_EQ(Column("SELECT CODIGO + '|' + ISNULL(NOMBRE, '-') + '|' + CONVERT(varchar(20), PRECIO) + '|' + "
                     "ISNULL(CONVERT(varchar(10), FECHA, 103), '-') FROM ART WHERE CODIGO > 'E5' ORDER BY id"),
              (QStringList{"F6|Uno|1.50|05/03/2021", "G7|-|2.00|-", "H8|Tres|3.25|07/03/2021"}));
    cn->Execute("BEGIN TRANSACTION");
    EXPECT_EQ(Natives(*cn, "INSERT INTO ART (CODIGO) VALUES ('J1'), ('a1'), ('J2')\r\nINSERT INTO ART (CODIGO) VALUES ('J3')"),
              QList<long>{2627});
    EXPECT_EQ(Column("SELECT CODIGO FROM ART WHERE CODIGO > 'H8' ORDER BY CODIGO"), QStringList{"J3"});
    cn->Execute("ROLLBACK TRANSACTION");
}

// A statement that fails on its last row, inside a transaction whose earlier statements changed
// the same rows, undoes only itself however many rows it reached (far more than SQLite keeps of
// a statement's undo in memory by default): the transaction's own changes stay, and commit.
TEST_P(EngineTest, AFailingStatementOfManyRowsUndoesOnlyItselfInsideATransaction) {
    constexpr int kFilas = 900;
    QStringList filas;
    for (int i = 0; i < kFilas; ++i) filas << QString("('N%1', 'nombre largo de la fila %1')").arg(i, 4, 10, QChar('0'));
    cn->Execute("BEGIN TRANSACTION\r\nINSERT INTO ART (CODIGO, NOMBRE) VALUES " + filas.join(", ") +
                "\r\nUPDATE ART SET PRECIO = 7, NOMBRE = 'renombrada ' + CODIGO WHERE CODIGO LIKE 'N%'");
    struct Caso { const char* nombre; QString sql; long nativo; };
    const Caso casos[] = {
        {"a row too wide for its column, the last one reached",
         "UPDATE ART SET TIPO = CASE WHEN CODIGO = 'N0899' THEN 'DEMASIADO' ELSE 'X' END, PRECIO = 9 WHERE CODIGO LIKE 'N%'",
         8152},
        {"an insert of many rows ending in a duplicate",
         "INSERT INTO ART (CODIGO, NOMBRE) VALUES " + QString(filas.join(", ")).replace("('N", "('M") + ", ('A1', 'x')",
         2627},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Natives(*cn, c.sql), QList<long>{c.nativo});
        EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 1);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM ART").toInt(), kFilas + 5);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO LIKE 'N%' AND PRECIO = 7 AND TIPO IS NULL AND "
                        "NOMBRE = 'renombrada ' + CODIGO").toInt(),
                  kFilas);
    }
    cn->Execute("COMMIT TRANSACTION");
    ado::Connection other;
    other.Open(ConnText());
    EXPECT_EQ(other.Execute("SELECT COUNT(*) FROM ART WHERE PRECIO = 7 AND NOMBRE = 'renombrada N0899'")->Fields(0).Value.toInt(), 1);
}

// GETDATE alone inside a transaction answers what the server says at that point: on
// PostgreSQL the transaction's time, which the layer reads with its BEGIN and then answers
// without asking again. Whether the transaction's first statement ran or failed, each answer
// is the one a longer query of the same clock gets, and the next transaction has a time of its own.
TEST_P(EngineTest, GetdateInsideATransactionAnswersAsTheServer) {
    const QString alone = "select getDate() as fecha";
    const auto fecha = [&](const QString& sql, long long* trips = nullptr) {
        const long long before = cn->RoundTrips();
        ado::RecordsetPtr rs = cn->Execute(sql);
        if (trips) *trips = cn->RoundTrips() - before;
        EXPECT_EQ(rs->Fields(0).Name, "fecha");
        EXPECT_EQ(rs->Fields(0).Value.typeId(), QMetaType::QDateTime);
        return rs->Fields(0).Value.toDateTime();
    };
    fecha(alone);   // outside a transaction: the server's columns for the text
    QDateTime last;
    for (const char* first : {"UPDATE ART SET PRECIO = PRECIO WHERE CODIGO = 'A1'", "INSERT INTO ART (CODIGO) VALUES ('A1')"}) {
        SCOPED_TRACE(first);
        cn->Execute("BEGIN TRANSACTION");
        Natives(*cn, first);
        long long trips = -1;
        const QDateTime a = fecha(alone, &trips), b = fecha(alone);
        const QDateTime server = fecha("SELECT GETDATE() AS fecha, 1 AS uno");
        cn->Execute("COMMIT TRANSACTION");
        EXPECT_LE(a, b);
        EXPECT_LE(b, server);
        EXPECT_LE(last, a);
        if (Pg()) {
            EXPECT_EQ(a, server);
            EXPECT_EQ(b, server);
            EXPECT_LT(last, a);
            if (first[0] == 'U') {
                EXPECT_EQ(trips, 0);
            }
        }
        last = server;
        QThread::msleep(5);
    }
}

// A batch asked to end its transaction commits it only when it ran clean at the outermost level,
// and with a server in the exchange of its last statements (no exchange of its own); any other
// batch, and the one after it, runs as always.
TEST_P(EngineTest, ABatchAskedToCommitEndsItsTransactionOnlyWhenItRunsClean) {
    using C = ado::Connection::BatchCommit;
    const QString rows = "INSERT INTO ART (CODIGO) VALUES ('%1')\r\nUPDATE ART SET PRECIO = 2 WHERE CODIGO = '%1'\r\n"
                         "INSERT INTO MOV (CODIGO, CANT) VALUES ('%1', 1)\r\n";
    struct Case {
        const char* name;
        QString batch;
        C commit;
        int tranCount;     // after the batch
        QStringList seen;  // what another connection reads of F*, G* and H*
    } cases[] = {
        {"clean", "BEGIN TRANSACTION\r\n" + rows.arg("F6"), C::Done, 0, {"F6"}},
        {"a duplicate", "BEGIN TRANSACTION\r\n" + rows.arg("F6") + rows.arg("G7"), C::NotSent, 1, {"F6"}},
        {"nested", "BEGIN TRANSACTION\r\nBEGIN TRANSACTION\r\n" + rows.arg("H8"), C::NotSent, 2, {"F6"}},
        {"no transaction", rows.arg("G7"), C::NotSent, 0, {"F6", "G7"}},
    };
    ado::Connection other;
    other.Open(ConnText());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cn->CommitWithNextBatch();
        Natives(*cn, c.batch);
        EXPECT_EQ(cn->LastBatchCommit(), c.commit);
        EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), c.tranCount);
        if (c.tranCount > 0) cn->Execute("ROLLBACK TRANSACTION");
        QStringList seen;
        for (ado::RecordsetPtr rs = other.Execute("SELECT CODIGO FROM ART WHERE CODIGO > 'E5' ORDER BY CODIGO"); !rs->EOF_();
             rs->MoveNext())
            seen << rs->Fields(0).Value.toString();
        EXPECT_EQ(seen, c.seen);
    }
    // Asked once: the batch after it leaves its transaction open.
    cn->CommitWithNextBatch();
    cn->Execute("SELECT 1");
    cn->Execute("BEGIN TRANSACTION\r\n" + rows.arg("J1"));
    EXPECT_EQ(cn->LastBatchCommit(), C::NotSent);
    EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 1);
    cn->Execute("ROLLBACK TRANSACTION");
    // With a server the COMMIT costs no exchange: as many as the same batch left open.
    const auto trips = [&](bool commit) {
        const long long before = cn->RoundTrips();
        if (commit) cn->CommitWithNextBatch();
        cn->Execute("BEGIN TRANSACTION\r\n" + rows.arg(commit ? "K1" : "K2"));
        return cn->RoundTrips() - before;
    };
    const long long open = trips(false);
    cn->Execute("ROLLBACK TRANSACTION");
    const long long committed = trips(true);
    EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 0);
    if (Pg()) {
        EXPECT_EQ(committed, open);
    }
}
