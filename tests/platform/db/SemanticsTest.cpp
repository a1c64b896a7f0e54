// Comparison, ordering, date and rewrite semantics the application relies on.
#include "DbFixture.h"
#include "platform/vb/Currency.h"
#include "platform/db/Backend.h"
#include "platform/db/Catalog.h"
#include "platform/db/TextCompare.h"
#include "platform/db/Translator.h"
#include <QDateTime>
#include <QRegularExpression>

INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, ::testing::Bool(), testdb::NombreMotor);

TEST_P(EngineTest, TextComparisonsFollowTheServer) {
    struct Case { const char* where; int count; } cases[] = {
        {"CODIGO = 'a1   '", 1},                        // case and trailing blanks ignored
        {"CODIGO = 'B2'", 0},                           // leading blanks count
        {"CODIGO = '  b2'", 1},
        {"CODIGO <> 'A1'", 4},
        {"RTRIM(NOMBRE) = 'PERA'", 1},                  // an expression compares the same way
        {"LTRIM(RTRIM(CODIGO)) = 'b2'", 1},
        {"UPPER(NOMBRE) = 'pera'", 1},
        {"NOMBRE LIKE 'man%'", 1},                      // LIKE ignores case
        {"NOMBRE LIKE 'ÑAN%'", 1},
        {"NOMBRE LIKE '[m-o]%'", 4},                    // Manzana, Naranja, Ñandú, Oca
        {"NOMBRE = 'nandu'", 0},                        // accents count
        {"NOMBRE COLLATE Latin1_General_CI_AI = 'nandu'", 1},
        {"NOMBRE < 'O'", 3},                            // Manzana, Naranja, Ñandú (Ñ before O)
        {"SUBSTRING(CODIGO,1,1) = ' '", 1},
        {"CHARINDEX('a',NOMBRE,1) = 2", 3},              // Pera? no: Manzana, Naranja, Ñandú
        {"LEN(CODIGO + '   ') = 4", 1},                 // LEN ignores trailing blanks
        {"ISNULL(FECHA, '') = ''", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(QString("SELECT COUNT(*) FROM ART with(nolock) WHERE ") + c.where).toInt(), c.count) << c.where;
}

TEST_P(EngineTest, LikePatternsAsTheServerReadsThem) {
    // Names: Pera, Manzana, Ñandú, Naranja, Oca; codes A1, "  B2", c3, D4, E5.
    struct Case { const char* where; int count; } cases[] = {
        {"NOMBRE LIKE 'PERA'", 1},
        {"NOMBRE LIKE '_ERA'", 1},
        {"NOMBRE LIKE '%an%'", 3},                       // Manzana, Ñandú, Naranja
        {"NOMBRE NOT LIKE '%an%'", 2},
        {"NOMBRE LIKE '[^m-o]%'", 1},                    // Pera
        {"NOMBRE LIKE '[a-n]%'", 2},                     // Manzana, Naranja: Ñ comes after N
        {"NOMBRE LIKE '[ñ]%'", 1},
        {"NOMBRE LIKE '[pq]era'", 1},
        {"NOMBRE LIKE '[z-a]%'", 0},                     // a reversed range holds nothing
        {"NOMBRE LIKE '[p-m]era'", 0},
        {"NOMBRE LIKE 'P[e'", 0},                        // an unclosed "[" is a character
        {"CODIGO LIKE '  B%'", 1},                       // leading blanks count
        {"CODIGO LIKE '[a-c][0-9]'", 2},                 // A1, c3
        {"NOMBRE LIKE 'Pe' + '%'", 1},
        {"RTRIM(NOMBRE) + '!' LIKE '%a!'", 4},           // all but Ñandú
        {"'x' + NOMBRE LIKE 'xO%'", 1},
        {"NOMBRE LIKE 'Pe.a'", 0},                       // regular-expression characters are plain
        {"NOMBRE LIKE 'P%(a'", 0},
        {"NOMBRE LIKE '%!%%' ESCAPE '!'", 0},
        {"NOMBRE + '%' LIKE '%!%' ESCAPE '!'", 5},
        {"NOMBRE LIKE NULL", 0},
        // Runs of three plain characters or more, which a trigram index looks up.
        {"NOMBRE LIKE '%ANZ%'", 1},
        {"NOMBRE LIKE '%and%'", 1},                      // Ñandú
        {"NOMBRE LIKE '%ÁND%'", 0},                      // accents count
        {"NOMBRE LIKE '%NDÚ'", 1},
        {"NOMBRE LIKE '%ara_ja%'", 1},
        {"NOMBRE LIKE '%ran[j]a'", 1},
        {"NOMBRE LIKE '%ran[^j]a'", 0},
        {"NOMBRE LIKE '%zan%a'", 1},
        {"NOMBRE LIKE '%!%an%' ESCAPE '!'", 0},
        {"CODIGO LIKE '%  B%'", 1},                      // blanks are characters of the run
        {"NOMBRE LIKE '%era '", 0},                      // so is a trailing blank of the pattern
        {"NOMBRE LIKE 'Pera '", 0},
        {"NOMBRE LIKE 'pe_a'", 1},
        {"NOMBRE LIKE 'ñ%'", 1},
        {"NOMBRE LIKE 'N%'", 1},                         // Ñ is not an N
        // Fixed starts, which an index looks up as a range.
        {"NOMBRE LIKE 'ÑANDÚ%'", 1},
        {"NOMBRE LIKE 'ñandu%'", 0},
        {"NOMBRE LIKE 'Oca%'", 1},
        {"NOMBRE LIKE 'z%'", 0},
        {"CODIGO LIKE 'C3'", 1},
        {"CODIGO LIKE 'e5%'", 1},
        {"CODIGO LIKE '  b%'", 1},
    };
    auto check = [&](const char* when) {
        for (const auto& c : cases)
            EXPECT_EQ(Value(QString("SELECT COUNT(*) FROM ART WHERE ") + c.where).toInt(), c.count) << c.where << when;
    };
    check("");
    // The same answers where a trigram index serves the runs.
    cn->Execute("CREATE FULLTEXT INDEX ON ART (NOMBRE, CODIGO) KEY INDEX PK_ART");
    check(" (trigram index)");
    cn->Execute("INSERT INTO ART (CODIGO, NOMBRE) VALUES ('G7', 'BANANA')\r\nUPDATE ART SET NOMBRE = 'Oca grande' WHERE CODIGO = 'E5'\r\n"
                "DELETE FROM ART WHERE CODIGO = 'G7'");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE NOMBRE LIKE '%NAN%'").toInt(), 0);
    EXPECT_EQ(Value("SELECT CODIGO FROM ART WHERE NOMBRE LIKE '%GRAND%'").toString(), "E5");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE NOMBRE LIKE '%oca%'").toInt(), 1);
    cn->Execute("INSERT INTO ART (CODIGO, NOMBRE) VALUES ('F6', 'a[b]\\c.*')");
    EXPECT_EQ(Value("SELECT CODIGO FROM ART WHERE NOMBRE LIKE 'a[[]b]\\c.*'").toString(), "F6");
    EXPECT_EQ(Value("SELECT CODIGO FROM ART WHERE NOMBRE LIKE 'A[[]B[]]%' ").toString(), "F6");
}

// A search by parts of a description, as the lookup's F5 writes it (each blank a "%"): the same
// rows in the same Spanish order on both engines, for words of one, two, three and more letters,
// with accents and upper case mixed, read row by row and through the trigram index.
TEST_P(EngineTest, ContainsSearchesAnswerAlike) {
    cn->Execute("CREATE TABLE ARTS (CODIGO varchar(4) NOT NULL PRIMARY KEY, DESCRIPCION varchar(150) NULL)");
    const char* rows[][2] = {
        {"1", "Tornillo galvanizado 8 mm x 50"}, {"2", "TORNILLO fresado 3 mm"}, {"3", "Tuerca galvanizada 5 mm"},
        {"4", "Cañuelas light x 6"}, {"5", "CAÑUELAS LIGHT"}, {"6", "Canuelas light"}, {"7", "Yerba mate suave 1 kg"},
        {"8", "Suavizante ropa"}, {"9", "Té en saquitos x 25"}, {"10", "Te de hierbas"},
        {"11", "Arandela 8 MM galvanizada 5"}, {"12", "ácido cítrico"}, {"13", "Acido bórico"}, {"14", "Leña x 5 kg"},
        {"15", "Caño 1\\2 pulgada"},
    };
    for (const auto& r : rows)
        cn->Execute(QString("INSERT INTO ARTS (CODIGO, DESCRIPCION) VALUES ('%1', '%2')").arg(r[0], QString::fromUtf8(r[1])));
    struct Case { const char* typed; int top; QStringList codes; } cases[] = {
        {"ñ", 1000, {"15", "5", "4", "14"}},     // Ñ is a letter of its own: not Canuelas
        {"Á", 1000, {"12"}},                      // case ignored, accents kept
        {"a", 3, {"13", "11", "6"}},
        {"mm", 1000, {"11", "2", "1", "3"}},
        {"te", 1000, {"8", "10", "7"}},           // not Té
        {"TÉ", 1000, {"9"}},
        {"su ve", 1000, {"7"}},
        {"x 6", 1000, {"4"}},
        {"ga", 2, {"11", "15"}},
        {"ido", 1000, {"13", "12"}},
        {"LIG", 1000, {"6", "5", "4"}},
        {"suave", 1000, {"7"}},
        {"SUAVE", 1000, {"7"}},
        {"tornillo 8 mm", 1000, {"1"}},
        {"caÑuelas light", 1000, {"5", "4"}},
        {"galvanizado 5", 1000, {"1"}},
        {"galvaniza", 1000, {"11", "1", "3"}},
        // Short words beside a longer one: looked up by their characters too on the server.
        {"8 mm", 1000, {"11", "1"}},
        {"galvaniza 8", 1000, {"1"}},
        {"ARANDELA 8 mm", 1000, {"11"}},
        {"Tornillo 8 MM", 1000, {"1"}},
        {"LEÑA x", 1000, {"14"}},
        {"caño 1", 1000, {"15"}},
        {"á cítrico", 1000, {"12"}},
        {"a cítrico", 1000, {}},                // á is no a
        {"x 5 kg", 1000, {"14"}},
        {"zz", 1000, {}},
        {"1\\2", 1000, {"15"}},                 // a backslash is a character like any other
        {"pul_ada", 1000, {"15"}},
    };
    auto check = [&](const char* when) {
        for (const auto& c : cases) {
            const QString pattern = "%" + QString::fromUtf8(c.typed).replace(' ', '%') + "%";
            EXPECT_EQ(Column(QString("SELECT TOP %1 CODIGO FROM ARTS WHERE DESCRIPCION LIKE '%2' ORDER BY DESCRIPCION, CODIGO")
                                 .arg(c.top).arg(pattern)),
                      c.codes) << c.typed << when;
        }
    };
    check("");
    cn->Execute("CREATE FULLTEXT INDEX ON ARTS (DESCRIPCION) KEY INDEX PK_ARTS");
    check(" (trigram index)");
}

// A word found all along the first rows in the description's order is read by walking that
// order, a rarer one through the trigram index and then sorted: the same rows either way.
TEST_P(EngineTest, ContainsSearchesWalkOrSortAlike) {
    cn->Execute("CREATE TABLE ARTS (CODIGO varchar(6) NOT NULL PRIMARY KEY, DESCRIPCION varchar(150) NULL)\r\n"
                "CREATE INDEX IX_ARTS_DESCRIPCION ON ARTS (DESCRIPCION)");
    QStringList batch;
    for (int k = 0; k < 1200; ++k) {
        const QString n = QString::number(k).rightJustified(4, '0');
        const QString d = k % 4 == 0 ? "Aceite SUAVE " + n : k < 1150 ? "Jabón blanco " + n : "Zapallo suave " + n;
        batch << QString("INSERT INTO ARTS (CODIGO, DESCRIPCION) VALUES ('%1', '%2')").arg(k).arg(d);
    }
    cn->Execute(batch.join("\r\n"));
    cn->Execute("CREATE FULLTEXT INDEX ON ARTS (DESCRIPCION) KEY INDEX PK_ARTS");
    const QString top = "SELECT TOP %1 CODIGO FROM ARTS WHERE DESCRIPCION LIKE '%2' ORDER BY DESCRIPCION";
    EXPECT_EQ(Column(top.arg(3).arg("%suave%")), QStringList({"0", "4", "8"}));
    EXPECT_EQ(Column(top.arg(2).arg("%uave%08%")), QStringList({"8", "80"}));
    EXPECT_EQ(Column(top.arg(1000).arg("%zapallo%1199%")), QStringList({"1199"}));
    EXPECT_EQ(Column(top.arg(2).arg("%SUAVE 119%")), QStringList({"1192", "1196"}));
    EXPECT_EQ(Column(top.arg(5).arg("%!%ave%' ESCAPE '!")), QStringList());
}

// A list ordered by another column than the one searched (a voucher list by number, searched by
// part of the name or of the number): a part most rows hold is read by walking the list's order,
// a rare one through the trigram index and then sorted; the same rows either way, and the same as
// without the trigram index.
TEST_P(EngineTest, ContainsSearchesWalkTheListsOrder) {
    cn->Execute("CREATE TABLE CPTES (NUMERO varchar(13) NOT NULL, TC char(4) NOT NULL, COMP int NOT NULL, "
                "NOMBRE varchar(50) NULL, CONSTRAINT PK_CPTES PRIMARY KEY (TC, NUMERO, COMP))\r\n"
                "CREATE INDEX IX_CPTES_ORDEN ON CPTES (TC, NUMERO DESC, COMP)\r\n"
                "CREATE TABLE DIGITOS (N int NOT NULL)");
    for (int d = 0; d < 10; ++d) cn->Execute(QString("INSERT INTO DIGITOS (N) VALUES (%1)").arg(d));
    // 20 000 vouchers of two types at four points of sale, every name "Cliente n" but one in 997.
    cn->Execute("INSERT INTO CPTES (TC, NUMERO, COMP, NOMBRE) SELECT CASE WHEN e.N < 5 THEN 'FC' ELSE 'RM' END, "
                "'000' + CONVERT(varchar(1), a.N % 4 + 1) + '-' + RIGHT('00000000' + CONVERT(varchar(8), "
                "e.N * 10000 + d.N * 1000 + c.N * 100 + b.N * 10 + a.N), 8), 1, "
                "CASE WHEN (e.N * 10000 + d.N * 1000 + c.N * 100 + b.N * 10 + a.N) % 997 = 3 THEN 'Zapateria Quiroga' "
                "ELSE 'Cliente ' + CONVERT(varchar(8), (d.N * 1000 + c.N * 100 + b.N * 10 + a.N) % 700) END "
                "FROM DIGITOS a CROSS JOIN DIGITOS b CROSS JOIN DIGITOS c CROSS JOIN DIGITOS d CROSS JOIN DIGITOS e "
                "WHERE e.N < 2 OR e.N = 5 OR e.N = 6\r\nEXEC sp_updatestats");
    // The whole voucher, as the voucher list reads it (on the server a walk then reads the keys first).
    const QString list = "SELECT TOP 101 * FROM CPTES WHERE TC = 'FC' AND %1 LIKE '%2' ORDER BY NUMERO DESC, COMP";
    struct Case { const char* column; const char* pattern; bool walks; } cases[] = {
        {"NOMBRE", "%cliente%", true},
        {"NOMBRE", "%quiroga%", false},
        {"NOMBRE", "%cliente 69%", false},
        {"NUMERO", "%-000%", true},
        {"NUMERO", "%1234%", false},
        {"NUMERO", "%0001-00001234%", false},
    };
    std::vector<QStringList> plain;
    for (const auto& c : cases) {
        plain.push_back(Column(list.arg(c.column, c.pattern)));
        EXPECT_FALSE(plain.back().isEmpty()) << c.pattern;
    }
    cn->Execute("CREATE FULLTEXT INDEX ON CPTES (NUMERO, NOMBRE) KEY INDEX PK_CPTES\r\nEXEC sp_updatestats");
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        EXPECT_EQ(Column(list.arg(c.column, c.pattern)), plain[k]) << c.pattern;
        // A walk reads an index in the list's order, no sort (the walk's condition is hidden
        // from the planner; on the server the walk reads the first rows' keys, and only those
        // rows are read by key and put in order again); otherwise SQLite reads the trigram
        // index's rows and sorts them, and the server's planner chooses by its estimate.
        const QString plan = EnginePlan(list.arg(c.column, c.pattern));
        if (Pg()) {
            EXPECT_EQ(plan.contains("Filter: CASE WHEN"), c.walks) << c.pattern << "\n" << plan.toStdString();
            if (c.walks) {
                static const QRegularExpression walk("Index (Only )?Scan[^\n]*\n[^\n]*Index Cond[^\n]*\n\\s*Filter: CASE WHEN");
                EXPECT_TRUE(plan.contains(walk)) << c.pattern << "\n" << plan.toStdString();
                EXPECT_TRUE(plan.contains(QRegularExpression("Scan using \\S+ on cptes  .*\\n\\s*Index Cond: \\(\\(tc = cptes_1\\.tc\\)")))
                    << c.pattern << "\n" << plan.toStdString();
            }
        } else {
            EXPECT_EQ(!plan.contains("TEMP B-TREE"), c.walks) << c.pattern << "\n" << plan.toStdString();
            EXPECT_EQ(plan.contains("kr_trgm"), !c.walks) << c.pattern << "\n" << plan.toStdString();
        }
    }
    // The order index with an INCLUDE list holds the number's folded copy: on the server the walk
    // then reads the index's entries alone. The same rows.
    cn->Execute("DROP INDEX IX_CPTES_ORDEN ON CPTES\r\n"
                "CREATE INDEX IX_CPTES_ORDEN ON CPTES (TC, NUMERO DESC, COMP) INCLUDE (NOMBRE)\r\nEXEC sp_updatestats");
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(Column(list.arg(cases[k].column, cases[k].pattern)), plain[k]) << cases[k].pattern << " (covering index)";
    // A few columns that the index holds are walked on its entries as they are, without the keys
    // first; the same rows.
    const QString few = "SELECT TOP 101 NUMERO, COMP FROM CPTES WHERE TC = 'FC' AND NUMERO LIKE '%-000%' ORDER BY NUMERO DESC, COMP";
    EXPECT_EQ(Column(few), plain[3]);
    if (Pg()) {
        const QString plan = EnginePlan(list.arg("NUMERO", "%-000%"));
        EXPECT_TRUE(plan.contains("Index Only Scan using cptes_ix_cptes_orden")) << plan.toStdString();
        const QString entries = EnginePlan(few);
        EXPECT_TRUE(entries.contains("Index Only Scan using cptes_ix_cptes_orden")) << entries.toStdString();
        EXPECT_FALSE(entries.contains("Nested Loop")) << entries.toStdString();
    }
    // A walk whose order goes on by a name of the select list or by a position: the same rows.
    const QStringList walked = Column(list.arg("NOMBRE", "%cliente%"));
    for (const char* order : {"SELECT TOP 101 *, COMP AS C FROM CPTES WHERE TC = 'FC' AND NOMBRE LIKE '%cliente%' "
                              "ORDER BY NUMERO DESC, C",
                              "SELECT TOP 101 * FROM CPTES WHERE TC = 'FC' AND NOMBRE LIKE '%cliente%' "
                              "ORDER BY NUMERO DESC, 3"})
        EXPECT_EQ(Column(order), walked) << order;
}

// An index on the description that includes the other columns a search reads: the same rows
// whichever was made first, the trigram index or it, and after the trigram index is dropped; on
// PostgreSQL a common word is then walked on the index entries alone.
TEST_P(EngineTest, ContainsSearchesThroughCoveringIndex) {
    cn->Execute("CREATE TABLE ARTS (CODIGO varchar(6) NOT NULL PRIMARY KEY, DESCRIPCION varchar(150) NULL, "
                "SUSPENDIDO bit NULL DEFAULT 0)\r\n"
                "CREATE INDEX IX_ARTS_DESCRIPCION ON ARTS (DESCRIPCION) INCLUDE (CODIGO, SUSPENDIDO)");
    QStringList batch;
    for (int k = 0; k < 1200; ++k) {
        const QString n = QString::number(k).rightJustified(4, '0');
        const QString d = k % 4 == 0 ? "Aceite SUAVE " + n : k < 1150 ? "Jabón blanco " + n : "Zapallo suave " + n;
        batch << QString("INSERT INTO ARTS (CODIGO, DESCRIPCION, SUSPENDIDO) VALUES ('%1', '%2', %3)").arg(k).arg(d).arg(k % 8 == 4 ? 1 : 0);
    }
    cn->Execute(batch.join("\r\n"));
    struct Case { int top; const char* pattern; QStringList codes; } cases[] = {
        {3, "%suave%", {"0", "8", "16"}},            // 4 and 12 suspended
        {2, "%uave%08%", {"8", "80"}},
        {1000, "%zapallo%1199%", {"1199"}},
        {2, "%SUAVE 119%", {"1192", "1190"}},     // 1196 suspended
        {4, "%ón%", {"1", "2", "3", "5"}},
        {3, "%zapallo%9%", {"1159", "1169", "1179"}},
        {2, "%9%ZAPALLO%", {}},
    };
    const QString top = "SELECT TOP %1 CODIGO FROM ARTS WHERE SUSPENDIDO = 0 AND DESCRIPCION LIKE '%2' ORDER BY DESCRIPCION";
    auto check = [&](const char* when) {
        for (const auto& c : cases) EXPECT_EQ(Column(top.arg(c.top).arg(c.pattern)), c.codes) << c.pattern << when;
    };
    auto walksEntries = [&](const char* when) {   // and a rare word still goes through the trigram index
        if (!Pg()) return;
        const QString plan = EnginePlan(top.arg(3).arg("%suave%"));
        EXPECT_TRUE(plan.contains("Index Only Scan using arts_ix_arts_descripcion")) << when << "\n" << plan.toStdString();
        const QString rare = EnginePlan(top.arg(1000).arg("%zapallo%1199%"));
        EXPECT_TRUE(rare.contains("Bitmap Index Scan on arts_kr_fold_descripcion")) << when << "\n" << rare.toStdString();
        // a digit beside it by the characters the same index holds
        const QString digit = EnginePlan(top.arg(3).arg("%zapallo%9%"));
        EXPECT_TRUE(digit.contains(QRegularExpression("Index Cond: .*string_to_array"))) << when << "\n" << digit.toStdString();
    };
    check("");
    cn->Execute("CREATE FULLTEXT INDEX ON ARTS (DESCRIPCION) KEY INDEX PK_ARTS\r\nEXEC sp_updatestats");
    check(" (trigram index made after)");
    walksEntries(" (trigram index made after)");
    cn->Execute("DROP FULLTEXT INDEX ON ARTS");
    check(" (trigram index dropped)");
    if (Pg()) {   // the index is still there
        EXPECT_TRUE(EnginePlan("SELECT CODIGO FROM ARTS WHERE DESCRIPCION = 'x'").contains("arts_ix_arts_descripcion"));
    }
    cn->Execute("CREATE FULLTEXT INDEX ON ARTS (DESCRIPCION) KEY INDEX PK_ARTS\r\nDROP INDEX IX_ARTS_DESCRIPCION ON ARTS\r\n"
                "CREATE INDEX IX_ARTS_DESCRIPCION ON ARTS (DESCRIPCION) INCLUDE (CODIGO, SUSPENDIDO)\r\nEXEC sp_updatestats");
    check(" (index made after)");
    walksEntries(" (index made after)");
    EXPECT_EQ(FirstNative("CREATE INDEX IX_ARTS_OTRO ON ARTS (DESCRIPCION) INCLUDE (CODIGO, NADA)"), 1911);
}

// A full-text index populated again, as an upgrade does, is kept in the form the layer makes
// now: on PostgreSQL one made before it held the characters gets them, so that a search with a
// short word is looked up by them; populating it twice changes nothing.
TEST_P(EngineTest, FulltextPopulationBringsTheIndexUpToDate) {
    cn->Execute("CREATE TABLE ARTS (CODIGO varchar(6) NOT NULL PRIMARY KEY, DESCRIPCION varchar(150) NULL)\r\n"
                "INSERT INTO ARTS (CODIGO, DESCRIPCION) VALUES ('1', 'Tornillo 8 mm')\r\n"
                "INSERT INTO ARTS (CODIGO, DESCRIPCION) VALUES ('2', 'Tornillo 6 mm')\r\n"
                "CREATE FULLTEXT INDEX ON ARTS (DESCRIPCION) KEY INDEX PK_ARTS");
    const QString search = "SELECT TOP 10 CODIGO FROM ARTS WHERE DESCRIPCION LIKE '%tornillo%8%' ORDER BY DESCRIPCION";
    if (Pg()) {   // the index as an earlier version made it
        std::unique_ptr<ado::sql::Backend> backend = EngineBackend();
        ado::sql::EngineError error;
        ASSERT_TRUE(backend->Open(path, false, error));
        ASSERT_TRUE(backend->Run("DROP INDEX arts_kr_fold_descripcion", {}, false).ok);
        ASSERT_TRUE(backend->Run("CREATE INDEX arts_kr_fold_descripcion ON arts USING gin (kr_fold_descripcion gin_trgm_ops)", {}, false).ok);
        EXPECT_FALSE(EnginePlan(search).contains(QRegularExpression("Index Cond: .*string_to_array")));
    }
    for (int k = 0; k < 2; ++k) {
        cn->Execute("ALTER FULLTEXT INDEX ON ARTS START FULL POPULATION");
        EXPECT_EQ(cn->ErrorsList().Count(), 0);
        EXPECT_EQ(Column(search), QStringList({"1"}));
        if (Pg()) {
            EXPECT_TRUE(EnginePlan(search).contains(QRegularExpression("Index Cond: .*string_to_array"))) << k;
        }
    }
}

// A trigger's body runs after each change of the kinds it names, on the table it names: a counter
// of changes moves with every INSERT, UPDATE and DELETE of the table that changes a row, and not
// with a change of another table; its body may be a BEGIN … END block.
TEST_P(EngineTest, TriggerRunsItsBodyAfterEachChange) {
    cn->Execute("CREATE TABLE CAMBIOS (TABLA varchar(20) NOT NULL PRIMARY KEY, N int NOT NULL DEFAULT (0))\r\n"
                "INSERT INTO CAMBIOS (TABLA) VALUES ('ART')\r\nINSERT INTO CAMBIOS (TABLA) VALUES ('OTRA')\r\n"
                "GO\r\nCREATE TRIGGER TR_ART_CAMBIOS ON dbo.ART AFTER INSERT, UPDATE, DELETE AS\r\n"
                "UPDATE CAMBIOS SET N = N + 1 WHERE TABLA = 'ART'\r\nGO\r\n"
                "CREATE TRIGGER TR_MOV_CAMBIOS ON MOV FOR INSERT AS BEGIN\r\n"
                "UPDATE CAMBIOS SET N = N + 1 WHERE TABLA = 'OTRA'\r\nUPDATE CAMBIOS SET N = N + 10 WHERE TABLA = 'OTRA' END");
    ASSERT_EQ(cn->ErrorsList().Count(), 0) << cn->ErrorsList().Item(0).Description.toStdString();
    const auto cambios = [&](const char* tabla) {
        return Value(QString("SELECT N FROM CAMBIOS WHERE TABLA = '%1'").arg(tabla)).toInt();
    };
    const struct { const char* batch; bool art; } casos[] = {
        {"INSERT INTO ART (CODIGO, NOMBRE) VALUES ('F6', 'Uva')", true},
        {"UPDATE ART SET NOMBRE = 'Higo' WHERE CODIGO = 'F6'", true},
        {"DELETE FROM ART WHERE CODIGO = 'F6'", true},
        {"SELECT * FROM ART", false},
        {"UPDATE MOV SET CANT = 2", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.batch);
        const int antes = cambios("ART");
        cn->Execute(c.batch);
        EXPECT_EQ(cn->ErrorsList().Count(), 0);
        EXPECT_EQ(cambios("ART") > antes, c.art);
    }
    cn->Execute("INSERT INTO MOV (CODIGO, CANT) VALUES ('A1', 1)");
    EXPECT_EQ(cambios("OTRA"), 11);

    // Only table changes go in a body, only on a table.
    for (const char* mal : {"CREATE TRIGGER TR_X ON ART AFTER INSERT AS SELECT 1",
                            "CREATE TRIGGER TR_X ON NO_HAY AFTER INSERT AS DELETE FROM MOV",
                            "CREATE TRIGGER TR_X ON ART AFTER TRUNCATE AS DELETE FROM MOV"}) {
        cn->ErrorsList().Clear();
        try { cn->Execute(mal); } catch (const vb::VbError&) {}
        EXPECT_EQ(cn->ErrorsList().Count(), 1) << mal;
    }
}

// Whatever the engine keeps for a trigram index is no column of the table: "*" reads, copies
// and views see the declared columns only, and a changed description is found by its new text.
TEST_P(EngineTest, TrigramIndexAddsNoColumn) {
    cn->Execute("CREATE TABLE ARTS (CODIGO varchar(4) NOT NULL PRIMARY KEY, DESCRIPCION varchar(150) NULL)\r\n"
                "CREATE TABLE COPIA (CODIGO varchar(4) NOT NULL, DESCRIPCION varchar(150) NULL)\r\n"
                "INSERT INTO ARTS (CODIGO, DESCRIPCION) VALUES ('1', 'Tornillo galvanizado')\r\n"
                "CREATE VIEW VT_ARTS AS SELECT * FROM ARTS\r\n"
                "CREATE FULLTEXT INDEX ON ARTS (DESCRIPCION) KEY INDEX PK_ARTS\r\n"
                "CREATE VIEW V_ARTS AS SELECT a.*, 1 AS UNO FROM ARTS a");
    auto names = [&](const QString& sql) {
        QStringList out;
        ado::RecordsetPtr rs = cn->Execute(sql);
        for (int i = 0; i < rs->FieldCount(); ++i) out << rs->Fields(i).Name.toUpper();
        return out;
    };
    const QStringList both = {"CODIGO", "DESCRIPCION"};
    EXPECT_EQ(names("SELECT * FROM ARTS"), both);
    EXPECT_EQ(names("SELECT TOP 1 * FROM ARTS a WHERE a.DESCRIPCION LIKE '%galv%'"), both);
    EXPECT_EQ(names("SELECT x.*, CODIGO AS C FROM ARTS x"), QStringList({"CODIGO", "DESCRIPCION", "C"}));
    EXPECT_EQ(names("SELECT * FROM V_ARTS"), QStringList({"CODIGO", "DESCRIPCION", "UNO"}));
    EXPECT_EQ(names("SELECT * FROM (SELECT * FROM ARTS) d"), both);
    EXPECT_EQ(names("SELECT * FROM VT_ARTS WHERE VT_ARTS.CODIGO = '1'"), both);
    EXPECT_EQ(names("SELECT v.* FROM VT_ARTS v, ARTS a WHERE v.CODIGO = a.CODIGO"), both);
    cn->Execute("INSERT INTO COPIA SELECT * FROM ARTS\r\nUPDATE ARTS SET DESCRIPCION = 'Tuerca Ñandú' WHERE CODIGO = '1'");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM COPIA").toInt(), 1);
    EXPECT_EQ(Column("SELECT CODIGO FROM ARTS WHERE DESCRIPCION LIKE '%ÑANDÚ%'"), QStringList({"1"}));
    EXPECT_EQ(Column("SELECT CODIGO FROM ARTS WHERE DESCRIPCION LIKE '%galv%'"), QStringList());
    EXPECT_EQ(Column("SELECT CODIGO FROM V_ARTS WHERE DESCRIPCION LIKE '%ñan%'"), QStringList({"1"}));
    EXPECT_EQ(Column("SELECT CODIGO FROM VT_ARTS WHERE DESCRIPCION LIKE '%ñan%'"), QStringList({"1"}));
    if (Pg())   // the row's stored folded text is what the search reads, through the whole-table view too
        for (const char* from : {"ARTS", "VT_ARTS"}) {
            const QString plan =
                EnginePlan(QString("SELECT TOP 5 CODIGO FROM %1 WHERE DESCRIPCION LIKE '%tuerca%' ORDER BY DESCRIPCION").arg(from));
            EXPECT_TRUE(plan.contains("kr_fold_descripcion") && !plan.contains("lower(")) << from << "\n" << plan.toStdString();
        }
    cn->Execute("DROP VIEW V_ARTS\r\nDROP VIEW VT_ARTS\r\nDROP FULLTEXT INDEX ON ARTS\r\nALTER TABLE ARTS DROP COLUMN DESCRIPCION");
    EXPECT_EQ(names("SELECT * FROM ARTS"), QStringList({"CODIGO"}));
}

// The lookups of the counter are served by indexes: the key by its own, a description by the
// one its LIKE reads.
TEST_P(EngineTest, LookupsStayIndexed) {
    struct Case { const char* sql; const char* sqlite; const char* pg; } cases[] = {
        {"SELECT TOP 1 * FROM ART with(nolock) WHERE CODIGO = 'a1   '", "sqlite_autoindex_ART_1", "art_codigo_key"},
        {"SELECT NOMBRE FROM ART WHERE NOMBRE = 'pera'", "ART.IX_NOMBRE", "art_ix_nombre"},
        // A fixed start: a range of the column in its own order, or of the form LIKE reads.
        {"SELECT NOMBRE FROM ART WHERE NOMBRE LIKE 'pe%' ORDER BY NOMBRE", "ART.IX_NOMBRE (NOMBRE>? AND NOMBRE<?)", "art_ix_nombre"},
        {"SELECT NOMBRE FROM ART WHERE NOMBRE LIKE 'ÑAN%'", "ART.IX_NOMBRE (NOMBRE>? AND NOMBRE<?)", "art_ix_nombre"},
        {"SELECT NOMBRE FROM ART a WHERE a.NOMBRE LIKE 'n[a-c]%'", "ART.IX_NOMBRE (NOMBRE>? AND NOMBRE<?)", "art_ix_nombre"},
        {"SELECT NOMBRE FROM ART WHERE NOMBRE LIKE 'pera %'", "ART.IX_NOMBRE (NOMBRE>? AND NOMBRE<?)", "art_ix_nombre_like"},
        // The order the translation writes, NULL first, is the index's.
        {"SELECT TOP 3 NOMBRE FROM ART ORDER BY NOMBRE", "ART.IX_NOMBRE", "art_ix_nombre"},
        {"SELECT TOP 3 CODIGO FROM ART ORDER BY CODIGO DESC", "sqlite_autoindex_ART_1", "art_codigo_key"},
    };
    for (const auto& c : cases) {
        const QString plan = EnginePlan(c.sql);
        EXPECT_TRUE(plan.contains(Pg() ? c.pg : c.sqlite)) << c.sql << "\n" << plan.toStdString();
    }
}

TEST_P(EngineTest, SpanishOrderGroupingAndDistinct) {
    EXPECT_EQ(Column("SELECT NOMBRE FROM ART ORDER BY NOMBRE"),
              QStringList({"Manzana", "Naranja", "Ñandú", "Oca", "Pera"}));
    cn->Execute("INSERT INTO ART (CODIGO, NOMBRE) VALUES ('F6', 'PERA  ')");
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT NOMBRE) FROM ART").toInt(), 5);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM (SELECT NOMBRE FROM ART GROUP BY NOMBRE) AS G").toInt(), 5);
    EXPECT_EQ(Value("SELECT MAX(NOMBRE) FROM ART").toString().trimmed().toUpper(), "PERA");
    EXPECT_EQ(Value("SELECT MIN(LTRIM(NOMBRE)) FROM ART").toString(), "Manzana");
}

TEST_P(EngineTest, DateLiteralsInEveryFormCompareAsDates) {
    // Stored: 05/03/2021, 04/03/2021, 06/03/2021 10:00, 01/03/2021 and one NULL.
    struct Case { const char* where; int count; } cases[] = {
        {"FECHA = '05/03/2021'", 1},
        {"FECHA = '5/3/21'", 1},
        {"FECHA = '20210305'", 1},
        {"FECHA = '2021-03-05'", 1},
        {"FECHA >= '04/03/2021'", 3},
        {"FECHA > '05/03/21 23:59'", 1},
        {"FECHA BETWEEN '01/03/2021' AND '04/03/2021'", 2},
        {"FECHA IN ('01/03/2021', '20210304')", 2},
        {"'05/03/2021' <= FECHA", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(QString("SELECT COUNT(*) FROM ART WHERE ") + c.where).toInt(), c.count) << c.where;
    QVariant max = Value("SELECT MAX(FECHA) AS F FROM ART");
    ASSERT_EQ(max.typeId(), QMetaType::QDateTime);
    EXPECT_EQ(max.toDateTime(), QDateTime(QDate(2021, 3, 6), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(Column("SELECT CODIGO FROM ART ORDER BY FECHA"), QStringList({"E5", "D4", "  B2", "A1", "c3"}));
    EXPECT_EQ(Column("SELECT CODIGO FROM ART ORDER BY FECHA DESC"), QStringList({"c3", "A1", "  B2", "D4", "E5"}));
    EXPECT_EQ(Column("SELECT TOP 2 CODIGO FROM ART ORDER BY TIPO DESC, FECHA"), QStringList({"A1", "E5"}));
    cn->Execute("UPDATE ART SET FECHA = '31/12/49' WHERE CODIGO = 'E5'");
    EXPECT_EQ(Value("SELECT FECHA FROM ART WHERE CODIGO = 'E5'").toDateTime().date(), QDate(2049, 12, 31));
    EXPECT_EQ(FirstNative("UPDATE ART SET FECHA = '31/02/2021' WHERE CODIGO = 'E5'"), 241);
}

TEST_P(EngineTest, TopInSubqueriesPercentAndZero) {
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO IN (SELECT TOP 2 CODIGO FROM ART ORDER BY CODIGO)").toInt(), 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM (SELECT TOP 3 * FROM ART WHERE CODIGO NOT IN (SELECT TOP 1 CODIGO FROM ART "
                    "ORDER BY CODIGO) ORDER BY CODIGO) AS Paginacion").toInt(), 3);
    EXPECT_EQ(Column("SELECT TOP 100 PERCENT CODIGO FROM ART ORDER BY CODIGO").size(), 5);
    EXPECT_EQ(Column("SELECT TOP 40 PERCENT CODIGO FROM ART ORDER BY CODIGO").size(), 2);
    ado::RecordsetPtr none = cn->Execute("SELECT TOP 0 * FROM ART");
    EXPECT_TRUE(none->EOF_());
    EXPECT_EQ(none->FieldCount(), 6);
}

TEST_P(EngineTest, InsertWithoutColumnListSkipsTheIdentity) {
    cn->Execute("INSERT INTO ART VALUES ('F6', 'Kiwi', 3, NULL, NULL)");
    int id = Value("SELECT id FROM ART WHERE CODIGO = 'F6'").toInt();
    EXPECT_EQ(id, 6);
    EXPECT_EQ(Value("SELECT @@IDENTITY AS ID FROM ART").toInt(), 6);
    cn->Execute("INSERT INTO MOV VALUES ('F6', 1, 2.5)");   // no identity: @@IDENTITY keeps its value
    EXPECT_EQ(Value("SELECT @@IDENTITY").toInt(), 6);
    cn->Execute("INSERT INTO ART SELECT 'G7', NOMBRE, PRECIO, FECHA, TIPO FROM ART WHERE CODIGO = 'F6'");
    EXPECT_EQ(Value("SELECT id FROM ART WHERE CODIGO = 'G7'").toInt(), 7);
}

TEST_P(EngineTest, IfExistsElseTakesEitherBranch) {
    const QString upsert = "if exists (select * from ART where CODIGO = '%1') UPDATE ART SET PRECIO = PRECIO + 1 "
                           " WHERE CODIGO = '%1' else insert into  ART (CODIGO, PRECIO) values ('%1', 1)";
    cn->Execute(upsert.arg("A1"));
    EXPECT_EQ(Value("SELECT PRECIO FROM ART WHERE CODIGO = 'A1'").value<vb::Currency>(), vb::Currency::FromDouble(11.5));
    cn->Execute(upsert.arg("Z9"));
    EXPECT_EQ(Value("SELECT PRECIO FROM ART WHERE CODIGO = 'Z9'").value<vb::Currency>(), vb::Currency::FromInt(1));
    cn->Execute("IF NOT EXISTS (SELECT * FROM ART WHERE CODIGO = 'A1') DELETE ART WHERE CODIGO = 'E5'");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'E5'").toInt(), 1);
}

TEST_P(EngineTest, LiteralsAreLeftAlone) {
    EXPECT_EQ(Value("SELECT 'TOP 1 [x] with(nolock) -- ISNULL(dbo.a) N''b'' /*' AS T").toString(),
              "TOP 1 [x] with(nolock) -- ISNULL(dbo.a) N'b' /*");
    cn->Execute("UPDATE ART SET NOMBRE = 'Don''t DELETE ART WHERE 1=1' WHERE CODIGO = 'A1'");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART").toInt(), 5);
    EXPECT_EQ(Value("SELECT NOMBRE FROM ART WHERE CODIGO = 'A1'").toString(), "Don't DELETE ART WHERE 1=1");
    EXPECT_EQ(Value("SELECT 'a' + NOMBRE + ' ' + CODIGO FROM ART WHERE CODIGO = 'D4'").toString(), "aNaranja D4");
    EXPECT_EQ(Value("SELECT PRECIO + 1 FROM ART WHERE CODIGO = 'D4'").toDouble(), 5.0);
}

TEST_P(EngineTest, FieldsCarryAdoTypesAndPadding) {
    ado::RecordsetPtr rs = cn->Execute("SELECT *, CODIGO AS id FROM ART WHERE CODIGO = 'A1'");
    EXPECT_EQ(rs->Fields("id").Type, ado::adInteger);                  // first of duplicate names
    EXPECT_EQ(rs->Fields("id").Value.toInt(), 1);
    EXPECT_EQ(rs->Fields("CODIGO").Type, ado::adVarChar);
    EXPECT_EQ(rs->Fields("codigo").DefinedSize, 10);
    EXPECT_EQ(rs->Fields("PRECIO").Type, ado::adCurrency);
    EXPECT_EQ(rs->Fields("PRECIO").Value.value<vb::Currency>(), vb::Currency::FromDouble(10.5));
    EXPECT_EQ(rs->Fields("FECHA").Type, ado::adDBTimeStamp);
    EXPECT_EQ(rs->Fields("TIPO").Type, ado::adChar);
    EXPECT_EQ(rs->Fields("TIPO").Value.toString(), "FC  ");
    EXPECT_EQ(rs->Fields(6).Value.toString(), "A1");
    EXPECT_THROW(rs->Fields("NOPE"), vb::VbError);
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    EXPECT_THROW((*rs)["CODIGO"], vb::VbError);
    EXPECT_TRUE(vb::IsNull(Value("SELECT FECHA FROM ART WHERE CODIGO = 'E5'")));
    QVector<ado::Connection::ColumnInfo> cols = cn->Columns("art");
    ASSERT_EQ(cols.size(), 6);
    EXPECT_TRUE(cols[0].Identity);
    EXPECT_EQ(cols[2].Name.toUpper(), "NOMBRE");   // PostgreSQL keeps names in lower case
    EXPECT_TRUE(cols[2].Nullable);
    EXPECT_EQ(cols[3].Type, ado::adCurrency);
    EXPECT_TRUE(cn->Tables().contains("MOV", Qt::CaseInsensitive));
}

TEST_P(EngineTest, MaxWidthColumnsTakeLongValues) {
    cn->Execute("CREATE TABLE LARGO (A varchar(max) NULL, B nvarchar(max) NULL, C varbinary(max) NULL)\n"
                "ALTER TABLE LARGO ADD D varchar(MAX) NULL");
    ASSERT_EQ(cn->ErrorsList().Count(), 0);
    const QString largo(10000, QChar('x'));
    cn->Execute("INSERT INTO LARGO (A, B, D) VALUES ('" + largo + "', N'ñandú', 'd')");
    ado::RecordsetPtr rs = cn->Execute("SELECT A, B, C, D FROM LARGO");
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("A").Value.toString(), largo);
    EXPECT_EQ(rs->Fields("B").Value.toString(), QString::fromUtf8("ñandú"));
    EXPECT_EQ(rs->Fields("D").Value.toString(), "d");
    EXPECT_EQ(rs->Fields("A").Type, ado::adLongVarChar);
    EXPECT_EQ(rs->Fields("C").Type, ado::adLongVarBinary);
}

TEST_P(EngineTest, AlterStatementsOneAfterAnotherInOneBatch) {
    cn->Execute("CREATE TABLE ALT1 (A int NULL, B int NULL)\nCREATE TABLE ALT2 (A int NULL)\nCREATE TABLE ALT3 (A int NULL)");
    cn->Execute("ALTER TABLE ALT1 ADD C int NULL\nALTER TABLE ALT2 ADD C int NULL, D int NULL\n"
                "ALTER TABLE ALT1 DROP COLUMN B\nDROP TABLE ALT3\nINSERT INTO ALT2 (A, C, D) VALUES (1, 2, 3)");
    EXPECT_EQ(cn->ErrorsList().Count(), 0);
    EXPECT_EQ(Value("SELECT D FROM ALT2").toInt(), 3);
    EXPECT_EQ(cn->Columns("ALT1").size(), 2);
    EXPECT_FALSE(cn->Tables().contains("ALT3", Qt::CaseInsensitive));
}

TEST_P(EngineTest, ColumnsAfterADroppedOneKeepTheirTypesAndNames) {
    // A column dropped and added again with another type, then columns added after it: each
    // column of SELECT * reads with its own type and declared name.
    cn->Execute("CREATE TABLE ALTD (Codigo varchar(15) NOT NULL PRIMARY KEY, MedioDePago bit NULL, CC_Dist bit NULL, "
                "UsaCCostos bit NULL)");
    cn->Execute("ALTER TABLE ALTD DROP COLUMN MedioDePago\nALTER TABLE ALTD ADD MedioDePago varchar(4) NULL");
    cn->Execute("ALTER TABLE ALTD ADD NoPide bit NULL\nALTER TABLE ALTD ADD Moneda smallint NULL");
    cn->Execute("INSERT INTO ALTD (Codigo, MedioDePago, CC_Dist, UsaCCostos, NoPide, Moneda) VALUES ('1.1', 'CH', 1, 0, 1, 2)");
    ASSERT_EQ(cn->ErrorsList().Count(), 0);
    ado::Recordset rs;
    rs.Open("SELECT * FROM ALTD", *cn);
    ASSERT_FALSE(rs.EOF_());
    const struct {
        const char* nombre;
        int tipo;
        QVariant valor;
    } casos[] = {
        {"CC_Dist", ado::adBoolean, true},   {"UsaCCostos", ado::adBoolean, false}, {"MedioDePago", ado::adVarChar, "CH"},
        {"NoPide", ado::adBoolean, true},    {"Moneda", ado::adSmallInt, 2},
    };
    for (int i = 0; i < 5; ++i) {
        const ado::Field& f = rs.Fields(i + 1);
        EXPECT_EQ(f.Name, casos[i].nombre) << i;
        EXPECT_EQ(f.Type, casos[i].tipo) << casos[i].nombre;
        EXPECT_EQ(f.Value.toString(), casos[i].valor.toString()) << casos[i].nombre;
    }
}

TEST_P(EngineTest, NamesKeepTheirDeclaredCaseWhateverTheStatementWrites) {
    cn->Execute("CREATE TABLE [Cpte Aux] (IdComprobante varchar(13) NOT NULL PRIMARY KEY, [Nro-Interno] int NULL, "
                "[Fecha Alta] datetime NULL)");
    cn->Execute("ALTER TABLE [cpte aux] ADD ImporteNeto money NULL");
    cn->Execute("INSERT INTO [CPTE AUX] (IDCOMPROBANTE, [NRO-INTERNO], importeneto) VALUES ('A', 7, 1.5)");
    EXPECT_EQ(Value("SELECT [nro-interno] FROM dbo.[cpte aux] WHERE idcomprobante = 'a'").toInt(), 7);
    auto names = [](const ado::RecordsetPtr& rs) {
        QStringList out;
        for (int i = 0; i < rs->FieldCount(); ++i) out << rs->Fields(i).Name;
        return out;
    };
    EXPECT_EQ(names(cn->Execute("SELECT * FROM [Cpte Aux]")),
              QStringList({"IdComprobante", "Nro-Interno", "Fecha Alta", "ImporteNeto"}));
    EXPECT_EQ(names(cn->Execute("SELECT COUNT(*) AS Cuantos, MAX(ImporteNeto) AS [Mayor Neto] FROM [Cpte Aux]")),
              QStringList({"Cuantos", "Mayor Neto"}));
    // A column named in the select list comes back as written there, as the server gives it.
    EXPECT_EQ(names(cn->Execute("SELECT IDCOMPROBANTE, [nro-interno] FROM [Cpte Aux] WHERE importeneto > 0")),
              QStringList({"IDCOMPROBANTE", "nro-interno"}));
    EXPECT_TRUE(cn->Tables().contains("Cpte Aux"));
    QStringList columns;
    for (const auto& c : cn->Columns("CPTE AUX")) columns << c.Name;
    EXPECT_EQ(columns, QStringList({"IdComprobante", "Nro-Interno", "Fecha Alta", "ImporteNeto"}));
}

// The embedded engine's collations on texts that share a start: ASCII, then a letter that
// differs by case, accent or Ñ, one text a prefix of the other, trailing blanks.
TEST(TextCollation, TextsWithACommonStart) {
    using ado::sql::TextCompare;
    constexpr TextCompare CI = TextCompare::CaseInsensitive, AI = TextCompare::CaseAccentInsensitive,
                          CS = TextCompare::CaseSensitive;
    struct Case { const char* a; const char* b; TextCompare how; int sign; } cases[] = {
        {"  1234", "  1235", CI, -1}, {"ABC", "abc", CI, 0},    {"ABC", "ABD", CS, -1},
        {"Abc", "Abd", CI, -1},       {"Ab", "Ab   ", CI, 0},   {"Ab", "Abc", CI, -1},
        {"Codo", "Codó", CI, -1},     {"Codo", "Codó", AI, 0},  {"Cañ", "Can", CI, 1},
        {"Cañ", "Can", AI, 0},        {"Cañ", "Cao", CI, -1},   {"xé1", "xé2", CI, -1},
        {"xéb", "xEa", CI, 1},        {"Ab ", "Ab", CS, 0},     {"", "  ", CI, 0},
    };
    for (const Case& c : cases) {
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        const QByteArray a = QByteArray(c.a), b = QByteArray(c.b);
        EXPECT_EQ(sign(ado::sql::CompareUtf8(a.constData(), int(a.size()), b.constData(), int(b.size()), c.how)), c.sign)
            << c.a << " / " << c.b;
        EXPECT_EQ(sign(ado::sql::CompareUtf8(b.constData(), int(b.size()), a.constData(), int(a.size()), c.how)), -c.sign)
            << c.b << " / " << c.a;
    }
}
