// The row helper of the save: the column table becomes one INSERT whose values keep to their
// literals, run on both engines and read back.
#include "data/ModGlobal_SQL.h"
#include "platform/db/DbFixture.h"
#include "platform/vb/Variant.h"
#include "voucherdata/FilasSQL.h"

namespace {

// A source row whose one text feeds two columns of different classes, so a single value shows both
// ways of treating an apostrophe. The quantity is text with a decimal comma, as typed.
struct LineaSQL {
    QString descripcion;
    QString cantidad;
    // Steers two columns in opposite ways: false leaves LOTE out and puts 'x' in OPCIONAL, true
    // writes L'1 in LOTE and NULL in OPCIONAL.
    bool conLote;
};

// The column table shared by the two engine tests. A getter that returns nullopt takes its column
// out of the INSERT, so the database default applies; one that returns Valor::Null() keeps the
// column and writes NULL. NADA is of class Nulo and needs no getter.
const filas::TablaFila<LineaSQL>& Tabla() {
    using filas::Clase;
    using filas::Valor;
    static const filas::TablaFila<LineaSQL> tabla{
        {1, "SIN_APOS", Clase::TextoSinApostrofos, [](const LineaSQL& l) { return std::optional<Valor>(l.descripcion); }},
        {2, "CON_APOS", Clase::TextoConservado, [](const LineaSQL& l) { return std::optional<Valor>(l.descripcion); }},
        {3, "CANT", Clase::Numero, [](const LineaSQL& l) { return std::optional<Valor>(l.cantidad); }},
        {4, "LOTE", Clase::TextoConservado,
         [](const LineaSQL& l) { return l.conLote ? std::optional<Valor>("L'1") : std::nullopt; }},
        {5, "NADA", Clase::Nulo, nullptr},
        {6, "OPCIONAL", Clase::TextoConservado,
         [](const LineaSQL& l) { return l.conLote ? std::optional<Valor>(Valor::Null()) : std::optional<Valor>("x"); }},
    };
    return tabla;
}

// Each TEST_P of this fixture runs once per engine through the Bool parameter. The UneInserts
// tests are plain TESTs because they compare texts and need no connection.
class FilasSQLTest : public EngineTest {};
INSTANTIATE_TEST_SUITE_P(Engines, FilasSQLTest, ::testing::Bool(), testdb::NombreMotor);

TEST_P(FilasSQLTest, CadaClaseEnSuLiteralYLasColumnasQueFaltan) {
    // The default of LOTE is what tells a missing column from a NULL one: left out it reads back
    // as '-', written as NULL it would read back as <null>.
    cn->Execute("CREATE TABLE FILA (ID int IDENTITY(1,1) NOT NULL, SIN_APOS varchar(40) NULL, CON_APOS varchar(40) NULL, "
                "CANT numeric(18,4) NULL, LOTE varchar(10) NULL CONSTRAINT DF_FILA_LOTE DEFAULT ('-'), NADA varchar(5) NULL, "
                "OPCIONAL varchar(5) NULL)");
    // The list starts with one empty text and must end with another. Two rows therefore make four
    // elements, with the INSERTs at 1 and 2.
    QStringList lista{QString()};
    // AppendRow takes the bare table name, while AppendRowValores below takes the whole heading;
    // both must arrive at the same form of statement. The quantity 2,5 must come out as 2.5.
    filas::AppendRow(lista, "FILA", Tabla(), LineaSQL{"Pala 'ancha'", "2,5", false});
    // The text would close its literal if its apostrophe went through unchanged. SIN_APOS drops it
    // and CON_APOS doubles it, so the rest stays inside the quotes. The empty quantity becomes 0,
    // not NULL.
    filas::AppendRowValores(lista, "INSERT INTO FILA ", Tabla(), LineaSQL{"x'); DELETE FROM FILA; --", "", true});
    ASSERT_EQ(lista.size(), 4);
    EXPECT_EQ(lista.at(1), "INSERT INTO FILA (SIN_APOS,CON_APOS,CANT,NADA,OPCIONAL) VALUES "
                           "('Pala ancha','Pala ''ancha''',2.5,NULL,'x')");
    EXPECT_EQ(lista.at(2), "INSERT INTO FILA (SIN_APOS,CON_APOS,CANT,LOTE,NADA,OPCIONAL) VALUES "
                           "('x); DELETE FROM FILA; --','x''); DELETE FROM FILA; --',0,'L''1',NULL,NULL)");
    EXPECT_TRUE(lista.last().isEmpty());

    cn->Execute(lista.join("\r\n"));
    // An assertion that stops the test, since the rows read below mean nothing if the batch
    // failed.
    ASSERT_EQ(cn->ErrorsList().Count(), 0);
    ado::RecordsetPtr rs = cn->Execute("SELECT SIN_APOS, CON_APOS, CANT, LOTE, NADA, OPCIONAL FROM FILA ORDER BY ID");
    QStringList filas;
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList c;
        // NULL is spelled out so that it can't be taken for an empty text in the joined line.
        for (int i = 0; i < 6; ++i) c << (vb::IsNull(rs->Fields(i).Value) ? "<null>" : rs->Fields(i).Value.toString());
        filas << c.join('|');
    }
    EXPECT_EQ(filas.join("\n").toStdString(), "Pala ancha|Pala 'ancha'|2.5|-|<null>|x\n"
                                               "x); DELETE FROM FILA; --|x'); DELETE FROM FILA; --|0|L'1|<null>|<null>");
}

// Consecutive single-row INSERTs of one table and column list become INSERTs of several rows;
// anything else stays as it is and where it is.
TEST(UneInserts, UneLasFilasDeUnaMismaTablaYDejaLoDemas) {
    const QString a = "INSERT INTO T (A,B) VALUES ";
    // Each case compares whole lists, so the order of the statements counts as well as their text.
    // Two rules behind the cases: a multi-row VALUES gives each column a single type in T-SQL, so
    // '3' can't join a run of numbers in column A; and a row joined to the INSERT right after ELSE
    // would become conditional too, so (5,'v') stays alone while (6,'u') and (7,'t') join.
    struct Caso {
        const char* nombre;
        QStringList entrada, salida;
    } casos[] = {
        {"a run across elements and lines, the empty ones left out",
         {"", a + "(1,'x')", "", a + "(2,'y')\r" + a + "(-3,NULL)\r\n", ""},
         {a + "(1,'x'), (2,'y'), (-3,NULL)"}},
        {"another column list, another statement between",
         {a + "(1,'x')", "INSERT INTO T (A) VALUES (2)", "UPDATE T SET A = 1", a + "(3,'z')", a + "(4,'w')"},
         {a + "(1,'x')", "INSERT INTO T (A) VALUES (2)", "UPDATE T SET A = 1", a + "(3,'z'), (4,'w')"}},
        {"a row followed by another statement, several rows already, a SELECT",
         {a + "(1,'x') UPDATE T SET A = 2", a + "(2,'y')", a + "(3,'z'), (4,'w')", "INSERT INTO T (A,B) SELECT 1, 'x'"},
         {a + "(1,'x') UPDATE T SET A = 2", a + "(2,'y')", a + "(3,'z'), (4,'w')", "INSERT INTO T (A,B) SELECT 1, 'x'"}},
        {"texts holding parentheses, commas, line ends and doubled apostrophes; expressions",
         {a + "(CONVERT(datetime, '1/2/2024', 103),'a''), (''b')", a + "(CONVERT(datetime, '2/2/2024', 103),N'(c\r\nd')"},
         {a + "(CONVERT(datetime, '1/2/2024', 103),'a''), (''b'), (CONVERT(datetime, '2/2/2024', 103),N'(c\r\nd')"}},
        {"a column's values of one kind, NULL with any",
         {a + "(1,NULL)", a + "(NULL,'y')", a + "(2,'z')", a + "('3','w')", a + "(4,5)"},
         {a + "(1,NULL), (NULL,'y'), (2,'z')", a + "('3','w')", a + "(4,5)"}},
        {"a subquery or a variable, which would not see the rows before it",
         {a + "(1,'x')", a + "((SELECT MAX(A) FROM T) + 1,'y')", a + "(@@IDENTITY,'z')", a + "(2,'w')", a + "(3,'select')"},
         {a + "(1,'x')", a + "((SELECT MAX(A) FROM T) + 1,'y')", a + "(@@IDENTITY,'z')", a + "(2,'w'), (3,'select')"}},
        {"a comment",
         {a + "(1,'x') -- nota", a + "(2,'y')", a + "(3,'a--b')"},
         {a + "(1,'x') -- nota", a + "(2,'y'), (3,'a--b')"}},
        {"a condition's element stays whole, and the statement after it may be its body",
         {"IF EXISTS (SELECT * FROM T)\r" + a + "(1,'x')\r" + a + "(2,'y')", a + "(3,'z')", a + "(4,'w')", "ELSE",
          a + "(5,'v')", a + "(6,'u')", a + "(7,'t')"},
         {"IF EXISTS (SELECT * FROM T)\r" + a + "(1,'x')\r" + a + "(2,'y')", a + "(3,'z')", a + "(4,'w')", "ELSE",
          a + "(5,'v')", a + "(6,'u'), (7,'t')"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(filas::UneInserts(c.entrada), c.salida) << c.nombre;

    // About a thousand literals a statement, so that the data layer still binds them.
    QStringList muchas;
    QStringList valores;
    // Forty numbers that serve both as column names and as values, giving 40 literals a row. None
    // holds a parenthesis, so the text counted below can stand only between two rows.
    for (int k = 0; k < 40; ++k) valores << QString::number(k);
    for (int k = 0; k < 30; ++k) muchas << "INSERT INTO T (" + valores.join(',') + ") VALUES (" + valores.join(',') + ")";
    const QStringList unidas = filas::UneInserts(muchas);
    ASSERT_EQ(unidas.size(), 2);
    // 25 rows of 40 literals make 1000 and have 24 separators; the 5 rows left of the 30 have 4.
    EXPECT_EQ(unidas[0].count("), ("), 24);
    EXPECT_EQ(unidas[1].count("), ("), 4);
}

// The rows the writer describes to UneInserts join exactly as the same texts read afresh: odd
// names and values, kinds that part a run, the literal limit of a statement.
TEST(UneInserts, FilasDelEscritorComoLeidas) {
    // A row with an optional fourth value. Where literal is nullopt the EXPR column drops out, so
    // neighbouring rows can differ in their column list as well as in their values.
    struct Fila {
        QString texto, numero;
        std::optional<filas::Valor> literal;
    };
    using filas::Clase;
    using L = const Fila&;
    static const filas::TablaFila<Fila> tabla{
        {1, "TEXTO", Clase::TextoSinApostrofos, [](L f) { return std::optional<filas::Valor>(f.texto); }},
        {2, "[DEBE-HABER]", Clase::TextoConservado, [](L f) { return std::optional<filas::Valor>(f.texto); }},
        {3, "CANT", Clase::Numero, [](L f) { return std::optional<filas::Valor>(f.numero); }},
        {4, "EXPR", Clase::Literal, [](L f) { return f.literal; }},
    };
    // Values that resemble SQL syntax: a line end followed by dashes, a lone apostrophe, the word
    // null as text, and in EXPR numbers, calls, a variable, a subquery and a text without its
    // closing apostrophe.
    const Fila casos[] = {
        {"a", "1", std::nullopt},           {"O'Brien", "-2,5", std::nullopt}, {"null", "", std::nullopt},
        {"x\r\n-- y", "1.234,5", std::nullopt}, {"'", "abc", std::nullopt},     {"b", "3", filas::Valor("5")},
        {"c", "4", filas::Valor("'t''u'")}, {"d", "5", filas::Valor("NULL")},  {"e", "6", filas::Valor("GETDATE()")},
        {"f", "7", filas::Valor("@@IDENTITY")}, {"g", "8", filas::Valor("1e5")}, {"h", "9", filas::Valor("'a'+'b'")},
        {"i", "10", filas::Valor("(SELECT 1)")}, {"j", "11", filas::Valor("-0.5")}, {"k", "12", filas::Valor("'x")},
    };
    QStringList lista{QString()};
    // The headings vary what a reader of the text must recognise: a bracketed name with a space in
    // it and no blank after it, and a table named like the keyword ELSE.
    for (const char* encabezado : {"INSERT INTO FILA ", "INSERT INTO [UNA FILA]", "INSERT INTO ELSE "})
        for (const Fila& f : casos) filas::AppendRowValores(lista, encabezado, tabla, f);
    // Enough plain rows for the limit of literals, one of them of another kind in a column.
    for (int k = 0; k < 600; ++k)
        filas::AppendRowValores(lista, "INSERT INTO FILA ", tabla, Fila{"z", k == 300 ? "" : QString::number(k), std::nullopt});
    // Each pair goes in twice running, so that the two equal statements are neighbours and could
    // join. The names and literals are near misses of the plain forms, such as a keyword as column
    // or a blank after the closing apostrophe.
    for (const ModGlobal::CampoSQL& par : {ModGlobal::CampoSQL{"A", "'x'"}, {"IF", "1"}, {"[ELSE]", "1"}, {"B C", "1"},
                                           {"A", "1E5"}, {"A", "-.5"}, {"A", "'a' "}, {"A", "N'a'"}, {"A", "Null"}})
        for (int k = 0; k < 2; ++k) ModGlobal::AgregaSentencia(lista, filas::Insert("INSERT INTO FILA ", {par}));

    const QStringList unidas = filas::UneInserts(lista);
    QStringList copias;
    // This constructor copies the characters into new storage, whereas a plain QString copy would
    // share the writer's. The second call thus gets equal texts that are no longer the writer's
    // own objects.
    for (const QString& s : lista) copias << QString(s.constData(), s.size());
    EXPECT_EQ(unidas, filas::UneInserts(copias));
    // 45 odd rows, 600 plain ones and 18 single-column ones make 663 statements. Without this
    // bound the equality above would also hold if neither call joined anything.
    EXPECT_LT(unidas.size(), 70) << "the 600 plain rows go in a few statements";

    // The same rows appended one after another to one text, as the stock posting collects them,
    // with other statements and blank lines between them.
    QString junta;
    for (const char* encabezado : {"INSERT INTO FILA ", "INSERT INTO ELSE "})
        for (const Fila& f : casos) {
            junta += QStringLiteral("\r") + filas::InsertDe(encabezado, tabla, f);
            // Once under each heading another statement cuts the run. Its two trailing carriage
            // returns and the one before the next row leave blank lines in the text.
            if (f.texto == QLatin1String("c")) junta += QStringLiteral("\r\nUPDATE FILA SET CANT = 1\r\r");
        }
    for (int k = 0; k < 50; ++k) junta += QStringLiteral("\r") + filas::InsertDe("INSERT INTO FILA ", tabla, Fila{"z", QString::number(k), std::nullopt});
    const QString copia(junta.constData(), junta.size());
    const QStringList juntas = filas::UneInserts({QString(), junta, QString()});
    EXPECT_EQ(juntas, filas::UneInserts({QString(), copia, QString()}));
    // The text holds 30 odd rows, 2 UPDATEs and 50 plain rows, 82 statements before joining.
    EXPECT_LT(juntas.size(), 30) << "the 50 plain rows of the text go in one statement";
}

// The rows joined answer on both engines as the statements one by one.
TEST_P(FilasSQLTest, LasFilasUnidasGrabanLoMismo) {
    cn->Execute("CREATE TABLE FILA (ID int IDENTITY(1,1) NOT NULL, SIN_APOS varchar(40) NULL, CON_APOS varchar(40) NULL, "
                "CANT numeric(18,4) NULL, LOTE varchar(10) NULL CONSTRAINT DF_FILA_LOTE DEFAULT ('-'), NADA varchar(5) NULL, "
                "OPCIONAL varchar(5) NULL)");
    QStringList lista{QString()};
    // The second text holds the very separator that stands between joined rows, and the others an
    // apostrophe, an open parenthesis and a comment mark. With conLote true in all four, the
    // column lists are equal and the rows can join.
    for (const char* d : {"Pala 'ancha'", "a'), ('b", "(x", "-- y"})
        filas::AppendRowValores(lista, "INSERT INTO FILA ", Tabla(), LineaSQL{d, "2,5", true});
    const QStringList unidas = filas::UneInserts(lista);
    // If the rows stayed apart, the comparison at the end would set the list against itself and
    // prove nothing.
    ASSERT_EQ(unidas.size(), 1) << unidas.join("\n").toStdString();
    // Writes one form of the statements into an emptied table and returns what was stored. Because
    // it clears the table first, the two calls don't depend on their order.
    const auto graba = [&](const QStringList& sentencias) {
        cn->Execute("DELETE FROM FILA");
        long filas = 0;
        // The affected rows are counted over the whole batch, so four single INSERTs and one
        // INSERT of four rows must both report 4.
        cn->Execute("BEGIN TRANSACTION\r\n" + sentencias.join("\r\n") + "\r\nCOMMIT TRANSACTION", &filas);
        EXPECT_EQ(filas, 4);
        QStringList leidas;
        // ID only sets the order and is not compared: DELETE doesn't restart an identity, so the
        // second run gets higher numbers.
        for (ado::RecordsetPtr rs = cn->Execute("SELECT SIN_APOS, CON_APOS, CANT, LOTE FROM FILA ORDER BY ID"); !rs->EOF_();
             rs->MoveNext())
            leidas << rs->Fields(0).Value.toString() + "|" + rs->Fields(1).Value.toString() + "|" +
                          rs->Fields(2).Value.toString() + "|" + rs->Fields(3).Value.toString();
        return leidas;
    };
    EXPECT_EQ(graba(unidas), graba(lista));
}

}  // namespace
