// The row helper of the save: the column table becomes one INSERT whose values keep to their
// literals, run on both engines and read back.
#include "data/ModGlobal_SQL.h"
#include "platform/db/DbFixture.h"
#include "platform/vb/Variant.h"
#include "voucherdata/FilasSQL.h"

namespace {

struct Linea {
    QString descripcion;
    QString cantidad;
    bool conLote;
};

const filas::TablaFila<Linea>& Tabla() {
    using filas::Clase;
    using filas::Valor;
    static const filas::TablaFila<Linea> tabla{
        {1, "SIN_APOS", Clase::TextoSinApostrofos, [](const Linea& l) { return std::optional<Valor>(l.descripcion); }},
        {2, "CON_APOS", Clase::TextoConservado, [](const Linea& l) { return std::optional<Valor>(l.descripcion); }},
        {3, "CANT", Clase::Numero, [](const Linea& l) { return std::optional<Valor>(l.cantidad); }},
        {4, "LOTE", Clase::TextoConservado,
         [](const Linea& l) { return l.conLote ? std::optional<Valor>("L'1") : std::nullopt; }},
        {5, "NADA", Clase::Nulo, nullptr},
        {6, "OPCIONAL", Clase::TextoConservado,
         [](const Linea& l) { return l.conLote ? std::optional<Valor>(Valor::Null()) : std::optional<Valor>("x"); }},
    };
    return tabla;
}

class FilasSQLTest : public EngineTest {};
INSTANTIATE_TEST_SUITE_P(Engines, FilasSQLTest, ::testing::Bool(), testdb::NombreMotor);

TEST_P(FilasSQLTest, CadaClaseEnSuLiteralYLasColumnasQueFaltan) {
    cn->Execute("CREATE TABLE FILA (ID int IDENTITY(1,1) NOT NULL, SIN_APOS varchar(40) NULL, CON_APOS varchar(40) NULL, "
                "CANT numeric(18,4) NULL, LOTE varchar(10) NULL CONSTRAINT DF_FILA_LOTE DEFAULT ('-'), NADA varchar(5) NULL, "
                "OPCIONAL varchar(5) NULL)");
    QStringList lista{QString()};
    filas::AppendRow(lista, "FILA", Tabla(), Linea{"Pala 'ancha'", "2,5", false});
    filas::AppendRowValores(lista, "INSERT INTO FILA ", Tabla(), Linea{"x'); DELETE FROM FILA; --", "", true});
    ASSERT_EQ(lista.size(), 4);
    EXPECT_EQ(lista.at(1), "INSERT INTO FILA (SIN_APOS,CON_APOS,CANT,NADA,OPCIONAL) VALUES "
                           "('Pala ancha','Pala ''ancha''',2.5,NULL,'x')");
    EXPECT_EQ(lista.at(2), "INSERT INTO FILA (SIN_APOS,CON_APOS,CANT,LOTE,NADA,OPCIONAL) VALUES "
                           "('x); DELETE FROM FILA; --','x''); DELETE FROM FILA; --',0,'L''1',NULL,NULL)");
    EXPECT_TRUE(lista.last().isEmpty());

    cn->Execute(lista.join("\r\n"));
    ASSERT_EQ(cn->ErrorsList().Count(), 0);
    ado::RecordsetPtr rs = cn->Execute("SELECT SIN_APOS, CON_APOS, CANT, LOTE, NADA, OPCIONAL FROM FILA ORDER BY ID");
    QStringList filas;
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList c;
        for (int i = 0; i < 6; ++i) c << (vb::IsNull(rs->Fields(i).Value) ? "<null>" : rs->Fields(i).Value.toString());
        filas << c.join('|');
    }
    EXPECT_EQ(filas.join("\n").toStdString(), "Pala ancha|Pala 'ancha'|2.5|-|<null>|x\n"
                                               "x); DELETE FROM FILA; --|x'); DELETE FROM FILA; --|0|L'1|<null>|<null>");
}

}  // namespace
