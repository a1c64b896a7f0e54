// The tax agency's code tables: every voucher key in any case and with blanks, and the document
// codes, fixed and read from TA_TIPODOCUMENTO, on both engines.
#include "einvoice/ModFacturacionElectronica.h"
#include "support/DemoEngineFixture.h"
#include <gtest/gtest.h>

using ModFacturacionElectronica::ObtieneTipoCpteAFIP;
using ModFacturacionElectronica::ObtieneTipoDocAFIP;

TEST(CodigosAfip, TipoDeComprobante) {
    struct Caso {
        const char *tc, *letra;
        int comun, miPyme;
    } casos[] = {
        {"FC", "A", 1, 201},   {"nd", "a", 2, 202},   {"NC  ", " A", 3, 203}, {"fc", "b", 6, 206},
        {" ND", "B", 7, 207},  {"NC", "b ", 8, 208},  {"FC", "c", 11, 211},   {"Nd", "C", 12, 212},
        {"NC", "C", 13, 213},  {"FC", "M", 51, 51},   {"nd  ", "m", 52, 52},  {"NC", "M", 53, 53},
        {"FC", "E", 0, 0},     {"TK", "B", 0, 0},     {"FC", "", 0, 0},       {"", "A", 0, 0},
        {"RM", "R", 0, 0},     {"F C", "A", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + "|" + c.letra);
        EXPECT_EQ(ObtieneTipoCpteAFIP(c.tc, c.letra, false), c.comun);
        EXPECT_EQ(ObtieneTipoCpteAFIP(c.tc, c.letra, true), c.miPyme);
    }
}

class CodigosAfipDb : public DemoEngineTest {};

TEST_P(CodigosAfipDb, TipoDeDocumento) {
    Sql("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  11', 'C.U.I.T.')\n"
        "INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  12', 'Pasa_porte')\n"
        "INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  13', 'ci extranjera')\n"
        "INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  14', ' c.u.i.l ')\n"
        "INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  15', 'L.E.')\n"
        "INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  16', 'Libreta cívica')\n"
        "INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  17', NULL)\n"
        "INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('O''1', 'CDI')\n"
        "INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('   1', 'Pasaporte')");
    struct Caso {
        const char* codigo;
        int afip;
    } casos[] = {
        // The fixed codes win over the table's row ("   1" is a passport there).
        {"1", 80}, {" 2", 86}, {"3 ", 96}, {"   4", 89}, {"80", 80},
        // Read from the table, trimmed on both sides.
        {"11", 80}, {"  12", 94}, {"13 ", 91}, {"14", 86}, {"15", 89}, {"96", 96}, {"  86", 86}, {"O'1", 87},
        // Not a listed name, no description, no row, an empty code.
        {"16", 99}, {"17", 99}, {"  99", 99}, {"55", 99}, {"", 99},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(ObtieneTipoDocAFIP(c.codigo), c.afip);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CodigosAfipDb, ::testing::Bool(), testdb::NombreMotor);
