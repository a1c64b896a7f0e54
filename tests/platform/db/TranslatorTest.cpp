// The SQL Server to SQLite and to PostgreSQL rewrites, text in and text out.
#include "DbFixture.h"
#include "platform/db/Translator.h"

TEST_F(DbTest, TranslatorRewritesTable) {
    cn->Close();
    auto backend = ado::sql::MakeSqliteBackend();
    ado::sql::EngineError err;
    ASSERT_TRUE(backend->Open(path, false, err));
    ado::sql::Catalog catalog(*backend);
    ado::sql::Translator tr(backend->Dialecto(), catalog, backend->DatabaseName());
    struct Case { const char* in; const char* out; } cases[] = {
        {"SELECT TOP 1 * FROM ART with(nolock)  WHERE CODIGO ='x'", "SELECT * FROM ART WHERE CODIGO ='x' LIMIT 1"},
        {"SELECT * FROM dbo.ART WITH (NOLOCK, INDEX(IX)) a WHERE a.CODIGO = N'x'", "SELECT * FROM ART a WHERE a.CODIGO = 'x'"},
        {"DELETE MOV WHERE CODIGO = 'x'", "DELETE FROM MOV WHERE CODIGO = 'x'"},
        {"SELECT ISNULL(NOMBRE,'') AS N, LEN(CODIGO) FROM [ART]",
         "SELECT IFNULL(NOMBRE,'') AS N, kr_len(CODIGO) FROM \"ART\""},
        {"SELECT [NOMBRE] FROM ART WHERE [FECHA] <= '05/03/2021'",
         "SELECT \"NOMBRE\" FROM ART WHERE \"FECHA\" <= '2021-03-05 00:00:00.000'"},
        {"SELECT COUNT(*) FROM ART WHERE CHARINDEX('e',CODIGO,1) = 0",
         "SELECT COUNT(*) FROM ART WHERE kr_charindex('e',CODIGO,1) = 0"},
        {"SELECT 'it''s TOP 5 [x]' FROM ART", "SELECT 'it''s TOP 5 [x]' FROM ART"},
        {"SELECT CONVERT(NVARCHAR,[FECHA],103) AS [FECHA] FROM ART",
         "SELECT kr_totext(\"FECHA\", 103, 30) COLLATE KR_CI AS \"FECHA\" FROM ART"},
        {"SELECT CONVERT(decimal(10,2),PRECIO) FROM ART", "SELECT kr_cast(PRECIO, 8, 10, 2, 7) FROM ART"},
        {"select  getDate() as fecha", "select kr_getdate() as fecha"},
        {"SELECT NOMBRE FROM ART WHERE NOMBRE COLLATE Latin1_General_CI_AI = 'x'",
         "SELECT NOMBRE FROM ART WHERE NOMBRE COLLATE KR_CI_AI = 'x'"},
        {"INSERT INTO MOV VALUES ('A1', 1, 2)", "INSERT INTO MOV (\"CODIGO\",\"CANT\",\"IMPORTE\") VALUES ('A1', 1, 2)"},
        {"SELECT TOP 2 CODIGO FROM ART UNION SELECT CODIGO FROM MOV",
         "SELECT * FROM (SELECT CODIGO FROM ART LIMIT 2) AS kr_compound UNION SELECT CODIGO FROM MOV"},
        {"SELECT @@IDENTITY AS ID FROM ART", "SELECT kr_identity() AS ID FROM ART"},
        {"SELECT NOMBRE + ' ' + CODIGO FROM ART",
         "SELECT kr_concat(NOMBRE, ' ', CODIGO) COLLATE KR_CI FROM ART"},
        {"UPDATE MOV SET CANT = CANT + 1", "UPDATE MOV SET CANT = kr_arith(CANT, 1, 43, 4, 0, 0)"},
        {"SELECT DATEADD(day, 1, FECHA) FROM ART", "SELECT kr_dateadd('d', 1, FECHA) FROM ART"},
        {"SELECT COUNT(*) FROM ART WHERE CODIGO = 5", "SELECT COUNT(*) FROM ART WHERE kr_tonum(CODIGO, 0) = 5"},
        {"SELECT COUNT(*) FROM ART WHERE NOMBRE LIKE 'a%' COLLATE Latin1_General_CI_AI", 
         "SELECT COUNT(*) FROM ART WHERE kr_unaccent(NOMBRE) COLLATE KR_CI LIKE kr_unaccent('a%' COLLATE KR_CI_AI) COLLATE KR_CI"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(tr.TranslateText(c.in, &error).toStdString(), std::string(c.out)) << c.in;
        EXPECT_TRUE(error.isEmpty()) << c.in << ": " << error.toStdString();
    }
    EXPECT_EQ(tr.TranslateText("SELECT CODIGO FROM ART ORDER BY CODIGO OFFSET 0 ROWS FETCH FIRST 1 ROW ONLY").toStdString(),
              "SELECT CODIGO FROM ART ORDER BY CODIGO LIMIT 1 OFFSET 0");
    QString error;
    tr.TranslateText("SELECT * FROM ART WHERE FECHA = #05/03/2021#", &error);
    EXPECT_TRUE(error.startsWith("102 ")) << error.toStdString();
    error.clear();
    tr.TranslateText("SELECT OBJECT_ID('ART')", &error);
    EXPECT_TRUE(error.startsWith("195 ")) << error.toStdString();
    backend->Close();
}

TEST_P(EngineTest, CreateTableKeepsDeclaredTypes) {
    cn->Execute("CREATE TABLE T2 (A varchar(5) NOT NULL PRIMARY KEY, B numeric(18,4) NOT NULL DEFAULT (0), "
                "C smalldatetime NULL, D bit NULL, E text NULL, F image NULL, G tinyint NULL, H float NULL)");
    cn->Execute("ALTER TABLE dbo.T2 ADD StockOferta numeric(18,4) Not Null  CONSTRAINT DF_T2_StockOferta DEFAULT (0)");
    cn->Execute("INSERT INTO T2 (A, C, D) VALUES ('x', '01/02/2020', 1)");
    ado::RecordsetPtr rs = cn->Execute("SELECT * FROM T2");
    int types[] = {ado::adVarChar, ado::adNumeric, ado::adDBTimeStamp, ado::adBoolean, ado::adLongVarChar,
                   ado::adLongVarBinary, ado::adUnsignedTinyInt, ado::adDouble, ado::adNumeric};
    ASSERT_EQ(rs->FieldCount(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rs->Fields(i).Type, types[i]) << i;
    EXPECT_EQ(rs->Fields("B").Value.toDouble(), 0.0);
    EXPECT_EQ(rs->Fields("D").Value.toBool(), true);
    EXPECT_EQ(rs->Fields("StockOferta").Value.toDouble(), 0.0);
    EXPECT_EQ(FirstNative("INSERT INTO T2 (A) VALUES ('X   ')"), 2627);   // the key ignores case and trailing blanks
}

TEST(PostgresDialect, TranslatorRewritesTable) {
    // No server needed: without a catalogue only the dialect shows.
    ado::sql::Catalog catalog;
    ado::sql::Translator tr(ado::Dialect::Postgres(), catalog);
    struct Case { const char* in; const char* out; } cases[] = {
        // Plain names fold to lower case on the server; bracketed ones are quoted in lower case.
        {"SELECT TOP 1 * FROM ART with(nolock) WHERE CODIGO ='x'", "SELECT * FROM ART WHERE CODIGO ='x' LIMIT 1"},
        {"SELECT ISNULL([Nombre Largo],'') FROM dbo.[ART]", "SELECT COALESCE(\"nombre largo\",'') FROM \"art\""},
        {"SELECT COUNT(*) FROM ART WHERE NOMBRE NOT LIKE 'p%'",
         "SELECT COUNT(*) FROM ART WHERE lower((NOMBRE)::text COLLATE kr_ci) COLLATE \"C\" !~ "
         "kr_likere(lower(('p%')::text COLLATE kr_ci) COLLATE \"C\",NULL)"},
        {"SELECT TOP 5 NOMBRE FROM ART WHERE NOMBRE LIKE 'p%' ESCAPE '!'",
         "SELECT NOMBRE FROM ART WHERE lower((NOMBRE)::text COLLATE kr_ci) COLLATE \"C\" ~ "
         "kr_likere(lower(('p%')::text COLLATE kr_ci) COLLATE \"C\",'!') LIMIT 5"},
        {"SELECT CODIGO FROM ART ORDER BY FECHA DESC, CODIGO", 
         "SELECT CODIGO FROM ART ORDER BY FECHA DESC NULLS LAST, CODIGO NULLS FIRST"},
        {"SELECT TOP 2 CODIGO FROM ART ORDER BY CODIGO", "SELECT CODIGO FROM ART ORDER BY CODIGO NULLS FIRST LIMIT 2"},
        {"UPDATE ART SET FECHA = getdate()", "UPDATE ART SET FECHA = kr_getdate()"},
        {"SELECT CODIGO FROM ART ORDER BY NOMBRE, ID OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY",
         "SELECT CODIGO FROM ART ORDER BY NOMBRE NULLS FIRST, ID NULLS FIRST LIMIT 10 OFFSET 20"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(tr.TranslateText(c.in, &error).toStdString(), std::string(c.out)) << c.in;
        EXPECT_TRUE(error.isEmpty()) << c.in << ": " << error.toStdString();
    }
}

// A page of a result in SQL Server's form, on each engine: the counts are written into the text,
// so every page is read as its own statement; the order holds inside a derived table too.
TEST_P(EngineTest, OffsetFetchReadsOnePage) {
    struct Case { const char* sql; QStringList codigos; } cases[] = {
        {"SELECT CODIGO FROM ART ORDER BY NOMBRE, CODIGO OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY", {"D4", "c3"}},
        {"SELECT CODIGO FROM ART ORDER BY NOMBRE, CODIGO OFFSET 3 ROWS FETCH NEXT 2 ROWS ONLY", {"E5", "A1"}},
        {"SELECT CODIGO FROM ART ORDER BY NOMBRE DESC OFFSET 4 ROWS FETCH NEXT 10 ROWS ONLY", {"  B2"}},
        {"SELECT CODIGO FROM ART WHERE PRECIO > 2 ORDER BY PRECIO OFFSET 0 ROWS FETCH FIRST 1 ROW ONLY", {"c3"}},
        {"SELECT * FROM (SELECT CODIGO, NOMBRE FROM ART WHERE PRECIO < 5 ) AS Paginacion ORDER BY NOMBRE "
         "OFFSET 1 ROWS FETCH NEXT 5 ROWS ONLY", {"D4", "c3"}},
        {"SELECT CODIGO FROM ART ORDER BY FECHA DESC, CODIGO OFFSET 3 ROWS FETCH NEXT 5 ROWS ONLY", {"D4", "E5"}},
        {"SELECT CODIGO FROM ART ORDER BY CODIGO OFFSET 9 ROWS FETCH NEXT 5 ROWS ONLY", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Column(c.sql), c.codigos) << c.sql;
}

// A text column converted to text is its own text, cut to the width (30 without one).
TEST_P(EngineTest, TextColumnConvertedToTextIsItsTextCut) {
    struct Case { const char* sql; QStringList codigos; } cases[] = {
        {"SELECT CODIGO FROM ART WHERE CONVERT(NVARCHAR,[NOMBRE]) LIKE '%an%' ORDER BY CODIGO", {"  B2", "c3", "D4"}},
        {"SELECT CODIGO FROM ART WHERE CONVERT(VARCHAR(3), CODIGO) = '  B'", {"  B2"}},
        {"SELECT CONVERT(VARCHAR(2), a.NOMBRE) FROM ART a WHERE a.CODIGO = 'c3'", {"Ña"}},
        {"SELECT CONVERT(NVARCHAR, NOMBRE) + '|' FROM ART WHERE CODIGO = 'A1'", {"Pera|"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Column(c.sql), c.codigos) << c.sql;
    // A wider column is cut in the statement itself, not by a call for each row.
    cn->Execute("CREATE TABLE ANCHA (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, A varchar(60) NULL)\r\n"
                "INSERT INTO ANCHA (A) VALUES ('" + QString(35, 'x') + "ez')\r\nINSERT INTO ANCHA (A) VALUES ('Perez')");
    EXPECT_EQ(Column("SELECT A FROM ANCHA WHERE CONVERT(NVARCHAR, A) LIKE '%ez%'"), QStringList({"Perez"}));
    if (Pg()) {
        const QString plan = EnginePlan("SELECT COUNT(*) FROM ANCHA WHERE CONVERT(NVARCHAR, A) LIKE '%ez%'");
        EXPECT_FALSE(plan.contains("kr_cut")) << plan.toStdString();
    }
}

TEST(QuickReading, NumbersAndLiteralsReadAsTheTokenizerReadsThem) {
    // A number read on the quick way is the double the general reading gives.
    for (const char* n : {"0.1", "0.3", "60.00", "1234567.89", "999999999999.999", ".5", "5.", "123456789012345",
                          "0.000000000000001", "1.7976931348623157", "42"}) {
        const QVariant quick = ado::sql::NumberValue(n);
        const QString text(n);
        if (text.contains('.')) {
            ASSERT_EQ(quick.typeId(), QMetaType::Double) << n;
            EXPECT_EQ(quick.toDouble(), text.toDouble()) << n;
        } else {
            ASSERT_EQ(quick.typeId(), QMetaType::LongLong) << n;
            EXPECT_EQ(quick.toLongLong(), text.toLongLong()) << n;
        }
    }
    // The quick reading of a batch finds the literals the tokenizer finds, names and comments aside.
    const QString batch = "SELECT [a 1], x2, @v3, N'it''s', 'ñ 4' /* 5 '6' */ -- 7\n"
                          "FROM t#8 WHERE c = 9.5 AND d LIKE '%10%' AND e = .25 AND f$11 = 0x1F";
    const auto quick = ado::sql::ScanLiterals(batch);
    ASSERT_TRUE(quick.ok);
    std::vector<QString> values(quick.values.begin(), quick.values.end());
    EXPECT_EQ(values, (std::vector<QString>{"it's", "ñ 4", "9.5", "%10%", ".25"}));
    EXPECT_EQ(quick.isString, (std::vector<bool>{true, true, false, true, false}));
}

// An index on columns that hold no NULL serves the order of those columns, in both directions,
// as the translated ORDER BY writes it (with no place for NULLs).
TEST_P(EngineTest, IndexOnNotNullColumnsServesTheirOrder) {
    cn->Execute("CREATE TABLE PAG (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, N varchar(30) NOT NULL, X int NULL)\r\n"
                "CREATE INDEX IX_PAG_N ON PAG (N, ID)");
    const QString indice = PlanIndexName("PAG", "IX_PAG_N");
    for (const char* sql : {"SELECT ID FROM PAG ORDER BY N, ID OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY",
                            "SELECT ID FROM PAG WHERE N >= 'b' AND (N > 'b' OR ID > 4) ORDER BY N DESC, ID DESC OFFSET 0 ROWS FETCH NEXT 5 ROWS ONLY"}) {
        const QString plan = EnginePlan(sql);
        EXPECT_TRUE(plan.contains(indice, Qt::CaseInsensitive)) << sql << "\n" << plan.toStdString();
        EXPECT_FALSE(plan.contains("Sort", Qt::CaseSensitive) || plan.contains("TEMP B-TREE")) << sql << "\n" << plan.toStdString();
    }
}
