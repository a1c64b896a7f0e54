// The column-width file: the line form, a rewrite that keeps the other keys, and the reader with
// short and long widths texts.
#include "lookup/ModGlobal_ConsultasLen.h"
#include "support/TestEnv.h"
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ConsultasLen, ReescrituraConservaLasOtrasClavesYPoneLaNuevaAlFinal) {
    const QString carpeta = testenv::TempFolder("anchos-reescritura") + "/";
    {
        QFile f(carpeta + "CONSULTASLEN.VQD");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"v_ta_rubros\",\"100|200|\"\r\n\"VT_CLIENTES\",\"1|2|3|\"\r\n\"MA_CUENTAS\",\"5.5|\"\r\n");
    }
    ModGlobal::ReescribeAnchos(carpeta, "V_TA_RUBROS", ModGlobal::TextoAncho(1440) + "|" +
                                                           ModGlobal::TextoAncho(2099.906) + "|" +
                                                           ModGlobal::TextoAncho(720) + "|");
    EXPECT_EQ(Leer(carpeta + "CONSULTASLEN.VQD"),
              "\"VT_CLIENTES\",\"1|2|3|\"\r\n\"MA_CUENTAS\",\"5.5|\"\r\n\"V_TA_RUBROS\",\"1440|2099,906|720|\"\r\n");
    EXPECT_FALSE(QFile::exists(carpeta + "CONSULTASLEN.AUX"));

    // Both decimal forms read back; a short widths text stops at its last entry.
    std::map<int, double> anchos;
    auto aplica = [&](int c, double w) { anchos[c] = w; };
    EXPECT_TRUE(ModGlobal::LeeAnchos(carpeta, "v_ta_rubros", 4, aplica));
    EXPECT_EQ(anchos.size(), 3u);
    EXPECT_NEAR(anchos[2], 2099.906, 1e-9);
    anchos.clear();
    ModGlobal::LeeAnchos(carpeta, "MA_CUENTAS", 3, aplica);
    ASSERT_EQ(anchos.size(), 1u);
    EXPECT_DOUBLE_EQ(anchos[1], 5.5);
    anchos.clear();
    ModGlobal::LeeAnchos(carpeta, "VT_CLIENTES", 2, aplica);
    EXPECT_EQ(anchos.size(), 2u);
}

TEST(ConsultasLen, SinArchivoLaPrimeraGrabacionLoCrea) {
    const QString carpeta = testenv::TempFolder("anchos-nuevo") + "/";
    EXPECT_FALSE(ModGlobal::LeeAnchos(carpeta, "X", 1, [](int, double) { FAIL(); }));
    ModGlobal::ReescribeAnchos(carpeta, "Stk_ma_articulos", "10|");
    EXPECT_EQ(Leer(carpeta + "CONSULTASLEN.VQD"), "\"Stk_ma_articulos\",\"10|\"\r\n");
    // A file of junk lines is kept line by line and never crashes the reader.
    {
        QFile f(carpeta + "CONSULTASLEN.VQD");
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("sin comillas\r\n\"abierta,\r\n\r\n");
    }
    EXPECT_TRUE(ModGlobal::LeeAnchos(carpeta, "abierta,", 2, [](int, double) {}));
    ModGlobal::ReescribeAnchos(carpeta, "Stk_ma_articulos", "20|");
    EXPECT_TRUE(Leer(carpeta + "CONSULTASLEN.VQD").endsWith("\"Stk_ma_articulos\",\"20|\"\r\n"));
}

}  // namespace
