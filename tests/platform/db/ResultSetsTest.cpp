// Result sets of a batch in order, number literals taken as values (cached statements with other
// numbers), text compared with numbers as the server converts them, accent-insensitive LIKE, and
// the progress a batch reports.
#include "DbFixture.h"
#include "platform/db/Procedures.h"
#include <algorithm>

namespace {
QStringList Names(const ado::RecordsetPtr& rs) {
    QStringList out;
    for (int i = 0; i < rs->FieldCount(); ++i) out << rs->Fields(i).Name;
    return out;
}
}  // namespace

TEST_P(EngineTest, ExecuteGivesTheFirstResultSetAndNextRecordsetTheOthers) {
    ado::RecordsetPtr rs = cn->Execute(
        "SELECT CODIGO FROM ART WHERE CODIGO = 'A1'\r\n"
        "UPDATE ART SET NOMBRE = 'Pera' WHERE CODIGO = 'A1'\r\n"
        "SELECT COUNT(*) AS N FROM ART\r\n"
        "SELECT NOMBRE, PRECIO FROM ART WHERE PRECIO > 3 ORDER BY PRECIO");
    ASSERT_EQ(rs->State(), ado::adStateOpen);
    EXPECT_EQ(Names(rs), QStringList({"CODIGO"}));
    EXPECT_EQ(rs->Fields(0).Value.toString(), "A1");
    rs = rs->NextRecordset();
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("N").Value.toInt(), 5);
    rs = rs->NextRecordset();
    ASSERT_TRUE(rs);
    EXPECT_EQ(Names(rs), QStringList({"NOMBRE", "PRECIO"}));
    EXPECT_EQ(rs->Fields("NOMBRE").Value.toString(), "Naranja");
    EXPECT_FALSE(rs->NextRecordset());

    // A recordset opened on a batch is its first result set.
    ado::Recordset opened;
    opened.Open("SELECT 'uno' AS X SELECT 'dos' AS Y", *cn);
    EXPECT_EQ(opened.Fields(0).Value.toString(), "uno");
    EXPECT_EQ(opened.NextRecordset()->Fields(0).Value.toString(), "dos");

    // No statement returns rows: a closed recordset with nothing after it.
    rs = cn->Execute("UPDATE ART SET NOMBRE = NOMBRE WHERE CODIGO = 'A1'");
    EXPECT_EQ(rs->State(), ado::adStateClosed);
    EXPECT_FALSE(rs->NextRecordset());
}

TEST_P(EngineTest, ExecuteAllKeepsResultSetsAroundErrors) {
    ado::Connection::BatchOutput out;
    EXPECT_FALSE(cn->ExecuteAll("SELECT COUNT(*) AS N FROM ART\r\n"
                                "INSERT INTO ART (CODIGO) VALUES ('A1')\r\n"
                                "SELECT CODIGO FROM ART WHERE CODIGO = 'E5'\r\n"
                                "SELECT * FROM NOEXISTE\r\n"
                                "SELECT 1 AS NUNCA",
                                out));
    ASSERT_EQ(out.recordsets.size(), 2u);
    EXPECT_EQ(out.errorsBefore, std::vector<int>({0, 1}));
    EXPECT_EQ(out.recordsets[1]->Fields(0).Value.toString(), "E5");
    ASSERT_EQ(cn->ErrorsList().Count(), 2);
    EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 2627);
    EXPECT_EQ(cn->ErrorsList().Item(1).NativeError, 208);
    // Execute still raises the first error of such a batch.
    EXPECT_EQ(FirstNative("SELECT 1 AS A INSERT INTO ART (CODIGO) VALUES ('A1') SELECT 2 AS B"), 2627);
}

// A tool showing a long batch's progress is told after each statement, inside a transaction too
// (where the server takes several table changes in one exchange), up to the whole batch; a batch
// stopped by an error never reports it done.
TEST_P(EngineTest, ExecuteAllReportsProgressUpToTheWholeBatch) {
    std::vector<size_t> seen;
    ado::Connection::BatchOutput out;
    out.progress = [&](size_t done, size_t total) {
        EXPECT_EQ(total, 5u);
        seen.push_back(done);
    };
    ASSERT_TRUE(cn->ExecuteAll("BEGIN TRANSACTION\r\n"
                               "CREATE TABLE AVANCE (N int NULL)\r\n"
                               "CREATE INDEX IX_AVANCE ON AVANCE (N)\r\n"
                               "INSERT INTO AVANCE (N) VALUES (1)\r\n"
                               "COMMIT TRANSACTION",
                               out));
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 5u);

    seen.clear();
    EXPECT_FALSE(cn->ExecuteAll("INSERT INTO AVANCE (N) VALUES (2)\r\n"
                                "SELECT * FROM NOEXISTE\r\n"
                                "INSERT INTO AVANCE (N) VALUES (3)\r\n"
                                "INSERT INTO AVANCE (N) VALUES (4)\r\n"
                                "INSERT INTO AVANCE (N) VALUES (5)",
                                out));
    EXPECT_EQ(seen, std::vector<size_t>({1}));
}

TEST_P(EngineTest, NumberLiteralsAreValuesOfCachedStatements) {
    // The same statement text with other numbers: each run sees its own.
    struct Case { const char* sql; const char* first; } cases[] = {
        {"SELECT CODIGO FROM ART WHERE PRECIO > 4 ORDER BY PRECIO", "E5"},
        {"SELECT CODIGO FROM ART WHERE PRECIO > 3 ORDER BY PRECIO", "D4"},
        {"SELECT CODIGO FROM ART WHERE PRECIO > -1.5 ORDER BY PRECIO", "  B2"},
        {"SELECT CODIGO FROM ART WHERE PRECIO > 10.25 ORDER BY PRECIO", "A1"},
        {"SELECT CODIGO FROM ART WHERE PRECIO IN (3, 4) ORDER BY PRECIO", "c3"},
        {"SELECT CODIGO FROM ART WHERE PRECIO IN (5, 4) ORDER BY PRECIO", "D4"},
        {"SELECT CODIGO, PRECIO FROM ART ORDER BY 2 DESC", "A1"},     // positions keep their text
        {"SELECT CODIGO, PRECIO FROM ART ORDER BY 1 DESC", "E5"},
        {"SELECT TOP 1 CODIGO FROM ART ORDER BY CODIGO DESC", "E5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Value(c.sql).toString(), c.first) << c.sql;
    EXPECT_EQ(Column("SELECT TOP 2 CODIGO FROM ART ORDER BY CODIGO").size(), 2);
    EXPECT_EQ(Column("SELECT TOP 3 CODIGO FROM ART ORDER BY CODIGO").size(), 3);

    // Equal statements in one batch bind their own values; a later batch of the same shape too.
    for (int round = 0; round < 2; ++round) {
        QString batch;
        for (int i = 1; i <= 3; ++i)
            batch += QString("INSERT INTO MOV (CODIGO, CANT, IMPORTE) VALUES ('A1', %1, %2.5)\r\n").arg(i + round * 10).arg(i);
        cn->Execute(batch);
    }
    EXPECT_EQ(Column("SELECT CANT FROM MOV ORDER BY CANT"), QStringList({"1", "2", "3", "11", "12", "13"}));
    EXPECT_DOUBLE_EQ(Value("SELECT SUM(IMPORTE) FROM MOV WHERE CANT >= 11").toDouble(), 1.5 + 2.5 + 3.5);
    cn->Execute("UPDATE MOV SET CANT = -7 WHERE CANT = 13");
    cn->Execute("UPDATE MOV SET CANT = 8 WHERE CANT = 12");
    EXPECT_EQ(Column("SELECT CANT FROM MOV WHERE CANT < 10 ORDER BY CANT"), QStringList({"-7", "1", "2", "3", "8"}));

    // Sizes and checks of table definitions keep their numbers.
    cn->Execute("CREATE TABLE N1 (A varchar(2) NULL, B int NULL CHECK (B > 1))");
    cn->Execute("CREATE TABLE N2 (A varchar(3) NULL, B int NULL CHECK (B > 2))");
    EXPECT_EQ(FirstNative("INSERT INTO N1 (A) VALUES ('abc')"), 8152);
    EXPECT_EQ(FirstNative("INSERT INTO N2 (A) VALUES ('abc')"), 0);
    EXPECT_EQ(FirstNative("INSERT INTO N1 (B) VALUES (2)"), 0);
    EXPECT_EQ(FirstNative("INSERT INTO N2 (B) VALUES (2)"), 547);

    // Named procedure arguments are values too.
    ado::RegisterProcedure("VQ_Numero", [](ado::Connection&, const ado::ProcedureArgs& a) {
        return ado::Recordset::FromRows({"V"}, {ado::adInteger}, {{a.values.value(0)}});
    });
    EXPECT_EQ(Value("EXEC VQ_Numero @n = 4").toInt(), 4);
    EXPECT_EQ(Value("EXEC VQ_Numero @n = -6").toInt(), -6);
    ado::UnregisterProcedure("VQ_Numero");
}

TEST_P(EngineTest, TextComparedWithANumberIsConvertedToIt) {
    cn->Execute("CREATE TABLE TN (C varchar(10) NULL, N int NULL, D numeric(18,4) NULL)\r\n"
                "INSERT INTO TN (C, N, D) VALUES ('05', 5, 5.5)\r\n"
                "INSERT INTO TN (C, N, D) VALUES ('  7 ', 7, 1)\r\n"
                "INSERT INTO TN (C, N, D) VALUES ('', 0, 0)");
    struct Case { const char* where; int count; } cases[] = {
        {"C = 5", 1},
        {"C > 6", 1},
        {"C = 0", 1},                 // an empty text is 0 as an int
        {"5 = C", 1},
        {"C IN (5, 7)", 2},
        {"C NOT IN (5, 7)", 1},
        {"'05' = 5", 3},
        {"N = '05'", 1},
        {"D = '5.5'", 1},
        {"C = N", 3},
        {"C = '5'", 0},               // text with text stays a text comparison
        {"C LIKE '0%'", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(QString("SELECT COUNT(*) FROM TN WHERE ") + c.where).toInt(), c.count) << c.where;
    // An assignment is no comparison: the number is stored as text.
    cn->Execute("UPDATE TN SET C = 9 WHERE N = 5");
    EXPECT_EQ(Value("SELECT C FROM TN WHERE N = 5").toString(), "9");

    cn->Execute("INSERT INTO TN (C, N) VALUES ('abc', 1)");
    try {
        cn->Execute("SELECT COUNT(*) FROM TN WHERE C = 5");
        ADD_FAILURE() << "no conversion error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, ado::DB_E_CANTCONVERTVALUE);
        EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 245);
        EXPECT_EQ(cn->ErrorsList().Item(0).Description.toStdString(),
                  "Conversion failed when converting the varchar value 'abc' to data type int.");
    }
    EXPECT_EQ(FirstNative("SELECT COUNT(*) FROM TN WHERE C = 5.5"), 8114);
    EXPECT_EQ(FirstNative("SELECT COUNT(*) FROM TN WHERE N = 'x'"), 245);
}

TEST_P(EngineTest, LikeUnderAnAccentInsensitiveCollationIgnoresAccents) {
    struct Case { const char* where; int count; } cases[] = {
        {"NOMBRE LIKE 'nandu'", 0},
        {"NOMBRE LIKE 'nandu' COLLATE Latin1_General_CI_AI", 1},
        {"NOMBRE COLLATE Latin1_General_CI_AI LIKE '%DU'", 1},
        {"RTRIM(NOMBRE) COLLATE Latin1_General_CI_AI LIKE 'N%'", 2},   // Naranja, Ñandú
        {"NOMBRE LIKE 'N%' + 'du' COLLATE Latin1_General_CI_AI", 1},
        {"NOMBRE NOT LIKE '%dú' COLLATE Latin1_General_CI_AI", 4},
        {"NOMBRE LIKE 'ñ%' COLLATE Latin1_General_CI_AS", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(QString("SELECT COUNT(*) FROM ART WHERE ") + c.where).toInt(), c.count) << c.where;
}

TEST_P(EngineTest, TranslationsFollowTableChangesMadeByAnotherConnection) {
    cn->Execute("INSERT INTO MOV VALUES ('A1', 1, 2)");
    EXPECT_EQ(cn->Execute("SELECT * FROM MOV")->FieldCount(), 3);
    ado::Connection other;
    other.Open(ConnText());
    other.Execute("ALTER TABLE MOV ADD EXTRA int NULL");
    // A server announces the change to the other stations; it arrives with this station's next
    // exchange with the server at the latest.
    if (Pg()) cn->Execute("SELECT 1");
    // The list-less insert now needs the new column too, as the server would say.
    EXPECT_EQ(FirstNative("INSERT INTO MOV VALUES ('A1', 1, 2)"), 213);
    cn->Execute("INSERT INTO MOV VALUES ('A1', 1, 2, 3)");
    EXPECT_EQ(Value("SELECT SUM(EXTRA) FROM MOV").toInt(), 3);
    EXPECT_EQ(cn->Execute("SELECT * FROM MOV")->FieldCount(), 4);   // the same text, the table as it is now
    other.Close();
}

// A statement the server refuses as unsupported (SQLSTATE 0A000, also the state of a prepared
// statement whose result changed) on every try: tried again once as a stale one, then its error.
TEST_P(EngineTest, AStatementRefusedAsUnsupportedFailsEveryTimeWithItsError) {
    if (!Pg()) GTEST_SKIP() << "the server's own refusal";
    ASSERT_TRUE(Admin("CREATE FUNCTION no_soportado(a int) RETURNS int LANGUAGE plpgsql AS "
                      "$$ BEGIN RAISE EXCEPTION 'no soportado' USING ERRCODE = '0A000'; END $$; "
                      "CREATE VIEW nosoportado AS SELECT no_soportado(1) AS x",
                      pgDatabase.toUtf8()));
    for (int i = 0; i < 3; ++i) {
        EXPECT_THROW(cn->Execute("SELECT X FROM NOSOPORTADO"), vb::VbError) << i;
        cn->BeginTrans();
        EXPECT_THROW(cn->Execute("INSERT INTO MOV VALUES ('A1', 1, 2)\nSELECT X FROM NOSOPORTADO"), vb::VbError) << i;
        cn->RollbackTrans();
    }
    EXPECT_EQ(Value("SELECT 7").toInt(), 7);
}

TEST_P(EngineTest, ALongQueryEndsWithTheTimeOutError) {
    cn->CommandTimeout = 1;
    QString from = "ART a0";
    for (int i = 1; i < 14; ++i) from += QString(" CROSS JOIN ART a%1").arg(i);
    try {
        cn->Execute("SELECT COUNT(*) FROM " + from);
        ADD_FAILURE() << "no time-out";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, ado::DB_E_TIMEOUT);
        EXPECT_EQ(cn->ErrorsList().Item(0).SQLState.toStdString(), "HYT00");
    }
    // The connection goes on working.
    cn->CommandTimeout = 30;
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART").toInt(), 5);
}

// Rows visited again give the values read the first time, whether the recordset lent them to its
// fields (read-only) or keeps them beside fields that may change (updatable); a result tested
// only for rows is not read into fields at all, and a field asked for later still has its value.
TEST_P(EngineTest, RowsVisitedAgainKeepTheirValues) {
    cn->CursorLocation = ado::adUseClient;
    auto read = [](ado::Recordset& rs) {
        QStringList out;
        for (int i = 0; i < rs.FieldCount(); ++i) out << rs.Fields(i).Value.toString();
        return out.join('|');
    };
    for (int lock : {ado::adLockReadOnly, ado::adLockOptimistic}) {
        SCOPED_TRACE(lock);
        ado::Recordset rs;
        rs.Open("SELECT CODIGO, NOMBRE, PRECIO, FECHA FROM ART ORDER BY CODIGO", *cn, ado::adOpenStatic, lock);
        ASSERT_FALSE(rs.BOF());
        QStringList forward;
        for (; !rs.EOF_(); rs.MoveNext()) forward << read(rs);
        ASSERT_EQ(forward.size(), 5);
        EXPECT_EQ(forward[0], "  B2|Manzana|2|2021-03-04T00:00:00.000Z");
        rs.MoveFirst();
        QStringList again;
        for (; !rs.EOF_(); rs.MoveNext()) again << read(rs);
        EXPECT_EQ(again, forward);
        rs.MoveLast();
        rs.MovePrevious();
        EXPECT_EQ(read(rs), forward[3]);
    }
    ado::Recordset rs;
    rs.Open("SELECT id, CODIGO, NOMBRE FROM ART WHERE CODIGO = 'A1'", *cn, ado::adOpenStatic, ado::adLockOptimistic);
    rs.Fields("NOMBRE").Value = QString("Pera nueva");
    rs.Update();   // a field changed directly counts as a change
    EXPECT_EQ(cn->Execute("SELECT NOMBRE FROM ART WHERE CODIGO = 'A1'")->Fields(0).Value.toString(), "Pera nueva");
    {
        // A read-only recordset refuses the same change, as ADO does, and the row is left alone.
        ado::Recordset lectura;
        lectura.Open("SELECT id, CODIGO, NOMBRE FROM ART WHERE CODIGO = 'A1'", *cn, ado::adOpenForwardOnly,
                     ado::adLockReadOnly);
        lectura.Fields("NOMBRE").Value = QString("Pera perdida");
        try {
            lectura.Update();
            ADD_FAILURE() << "Update on a read-only recordset returned";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number, ado::adErrIllegalOperation);
        }
        EXPECT_EQ(cn->Execute("SELECT NOMBRE FROM ART WHERE CODIGO = 'A1'")->Fields(0).Value.toString(), "Pera nueva");
    }
    EXPECT_EQ(cn->Execute("IF EXISTS (SELECT 1 FROM ART WHERE CODIGO = 'E5') SELECT 'si' AS R")->Fields(0).Value.toString(), "si");
    EXPECT_EQ(cn->Execute("IF EXISTS (SELECT 1 FROM ART WHERE CODIGO = 'Z9') SELECT 'si' AS R")->State(), ado::adStateClosed);
}

// A recordset's fields are its own however often its statement is asked: named as its text
// spells them while another spelling of the same columns is open beside it, with this run's
// values, and none left from a recordset closed before (no row: empty fields).
TEST_P(EngineTest, FieldsOfAStatementAskedAgainAreItsOwn) {
    const QString upper = "SELECT CODIGO, NOMBRE FROM ART WHERE CODIGO = 'A1'";
    const QString spelled = "SELECT codigo AS Cod, Nombre FROM ART WHERE CODIGO = 'A1'";
    auto fields = [](ado::Recordset& rs) {
        QStringList out;
        for (int i = 0; i < rs.FieldCount(); ++i) out << rs.Fields(i).Name + "=" + rs.Fields(i).Value.toString();
        return out.join('|');
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ado::RecordsetPtr a = cn->Execute(upper), b = cn->Execute(spelled);
        EXPECT_EQ(fields(*a), "CODIGO=A1|NOMBRE=Pera");
        EXPECT_EQ(fields(*b), "Cod=A1|Nombre=Pera");
    }
    cn->Execute("UPDATE ART SET NOMBRE = 'Otra' WHERE CODIGO = 'A1'");
    EXPECT_EQ(fields(*cn->Execute(upper)), "CODIGO=A1|NOMBRE=Otra");
    ado::RecordsetPtr none = cn->Execute("SELECT CODIGO, NOMBRE FROM ART WHERE CODIGO = 'Z9'");
    ASSERT_TRUE(none->EOF_());
    EXPECT_FALSE(none->Fields(1).Value.isValid());
    EXPECT_EQ(none->Fields(1).Name, "NOMBRE");
}

// A 0x… literal is bytes on both engines, into an image column as through the recordset, an odd
// number of digits read with its leading zero as the server reads it; 0x alone is no byte.
TEST_P(EngineTest, HexLiteralsAreBytes) {
    cn->Execute("CREATE TABLE FOTOS (N int NOT NULL, IM image NULL)\r\n"
                "INSERT INTO FOTOS (N, IM) VALUES (1, 0x00FF10)\r\n"
                "INSERT INTO FOTOS (N, IM) VALUES (2, 0x1ab)\r\n"
                "INSERT INTO FOTOS VALUES (3, 0x)\r\n"
                "INSERT INTO FOTOS (N) VALUES (4)\r\n"
                "UPDATE FOTOS SET IM = 0x4B52 WHERE N = 4");
    EXPECT_EQ(cn->ErrorsList().Count(), 0) << (cn->ErrorsList().Count() ? cn->ErrorsList().Item(0).Description.toStdString() : "");
    QStringList filas;
    for (ado::RecordsetPtr rs = cn->Execute("SELECT N, IM, DATALENGTH(IM) FROM FOTOS ORDER BY N"); !rs->EOF_(); rs->MoveNext())
        filas << rs->Fields(0).Value.toString() + ":" + rs->Fields(1).Value.toByteArray().toHex() + ":" +
                     rs->Fields(2).Value.toString();
    EXPECT_EQ(filas.join(',').toStdString(), "1:00ff10:3,2:01ab:2,3::0,4:4b52:2");
}

// A statement asked again gives the same values as the first time: on the server its answer then
// comes in the binary form, which must read as the text did (numbers of every kind and size,
// negative and small fractions, dates with milliseconds, padded texts, bytes, NULLs, and
// expression columns).
TEST_P(EngineTest, AQueryAskedAgainReadsTheSameValues) {
    cn->Execute("CREATE TABLE TIPOS (N int NOT NULL, M money NULL, D numeric(18,4) NULL, G numeric(30,6) NULL, F float NULL, "
                "I int NULL, B bigint NULL, S smallint NULL, T tinyint NULL, X bit NULL, C char(6) NULL, V varchar(20) NULL, "
                "FE datetime NULL, IM image NULL)");
    cn->Execute("INSERT INTO TIPOS VALUES (1, 1234.5678, -0.0001, 123456789012345678.123456, 0.1, -7, 9000000000, -3, 250, 1, "
                "'ab', 'ñandú', '2024-03-01 10:30:15.123', NULL)\r\n"
                "INSERT INTO TIPOS VALUES (2, -230584300921369.3952, 99999999999.9999, -0.000001, -1e300, 2147483647, "
                "-9223372036854775807, 32767, 0, 0, '', '', '1753-01-01', NULL)\r\n"
                "INSERT INTO TIPOS VALUES (3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'xxxxxx', 'x', '9999-12-31 23:59:59.997', NULL)\r\n"
                "INSERT INTO TIPOS (N) VALUES (4)");
    {
        ado::Recordset bytes;
        bytes.Open("SELECT N, IM FROM TIPOS WHERE N = 1", *cn, ado::adOpenStatic, ado::adLockOptimistic);
        bytes.SetValue("IM", QByteArray("\x00\xff\x10", 3));
        bytes.Update();
    }
    const QString query = "SELECT *, M * 2 AS M2, D + 1 AS D1, CAST(F AS float) / 3 AS F3, ISNULL(C, 'zz') AS C2 "
                          "FROM TIPOS ORDER BY N\r\n"
                          "SELECT SUM(D) AS SD, SUM(M) AS SM, COUNT(*) AS K, MAX(FE) AS MF, AVG(F) AS AF, 0 AS N FROM TIPOS";
    auto read = [&] {
        std::vector<std::vector<std::pair<int, QString>>> rows;
        ado::RecordsetPtr first = cn->Execute(query);
        for (ado::RecordsetPtr rs : {first, first->NextRecordset()})
        for (; !rs->EOF_(); rs->MoveNext()) {
            rows.emplace_back();
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant& v = rs->Fields(i).Value;
                rows.back().emplace_back(v.userType(), v.typeId() == QMetaType::QByteArray ? QString(v.toByteArray().toHex())
                                                                                           : v.toString());
            }
        }
        return rows;
    };
    const auto first = read();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0][1].second, "1234.5678");
    EXPECT_EQ(first[0][13].second, "00ff10");
    for (int k = 0; k < 2; ++k) {
        const auto again = read();
        ASSERT_EQ(again.size(), first.size());
        for (size_t r = 0; r < first.size(); ++r)
            for (size_t c = 0; c < first[r].size(); ++c)
                EXPECT_EQ(again[r][c], first[r][c]) << "row " << r << ", column " << c;
    }
}
