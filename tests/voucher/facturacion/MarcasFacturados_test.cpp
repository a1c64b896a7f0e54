// The save's builders of the marks on what a voucher bills, checked for their exact texts: the
// bonus days credited, the mutual-aid stamp and its entry (on each engine of the demo shop), the
// tasks stamped and the work orders applied; and the consumption filter of an invoice on behalf of
// a supplier.
#include "../GrabacionFixture.h"
#include "support/DemoEngineFixture.h"
#include "common/ModGlobal_Globales.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"
#include "data/ModGlobal_Configuracion.h"
#include "voucher/facturacion/CuentaYOrden.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/MarcasFacturados.h"

namespace {

namespace O = ColOtrosConceptos;
using CeldasMarcas = std::vector<std::pair<int, QString>>;

// Other-concept rows below the heading row.
grillas::Grilla Otros(std::vector<CeldasMarcas> filas) {
    // The heading row is a full row of empty cells. The parentheses matter: `O::Columnas` is a
    // count here, and the row gets that many cells.
    std::vector<grillas::FilaGrilla> g{grillas::FilaGrilla(std::vector<QString>(O::Columnas))};
    for (const CeldasMarcas& f : filas) {
        // Each row starts with every cell empty, so a case names only the cells it depends on and
        // the builders read the rest as blank text.
        std::vector<QString> celdas(O::Columnas);
        for (const auto& [c, t] : f) celdas[static_cast<size_t>(c)] = t;
        g.emplace_back(std::move(celdas));
    }
    return grillas::Grilla(std::move(g));
}

// The statement carries the day and not the bonus code, so two accounts on 10/03/2025 give the
// same text twice. A row needs a detail and a day after the bar: "9|", a missing key and a detail
// of spaces all add nothing. The day's own apostrophe is doubled inside the literal.
TEST(MarcaBonosFacturados, OneStampPerLineWithADay) {
    const grillas::Grilla g = Otros({
        {{O::Detalle, "Bonos 4.2.03"}, {O::TipoBono, "BC  "}, {O::IdBono, "7|10/03/2025"}},
        {{O::Detalle, "Bonos 4.2.04"}, {O::TipoBono, "BC  "}, {O::IdBono, "8|10/03/2025"}},
        {{O::Detalle, "Sin dia"}, {O::IdBono, "9|"}},
        {{O::Detalle, "Sin clave"}},
        {{O::Detalle, "  "}, {O::IdBono, "9|11/03/2025"}},
        {{O::Detalle, "O'Brien"}, {O::IdBono, "9|11/03/2025'x"}},
    });
    // The condition on IDNC leaves days that already carry a note untouched, which also makes the
    // second, identical statement harmless. The leading line break lets the text be appended to a
    // batch.
    const QString uno = "\r\nUPDATE V_MV_BONOS_DETALLE SET IDNC ='000100000009B' WHERE FECHARECEPCION = '10/03/2025' AND "
                        "(IDNC IS NULL OR IDNC = '')";
    EXPECT_EQ(voucher::TextoMarcaBonos(g, "000100000009B").toStdString(),
              (uno + uno +
               "\r\nUPDATE V_MV_BONOS_DETALLE SET IDNC ='000100000009B' WHERE FECHARECEPCION = '11/03/2025''x' AND "
               "(IDNC IS NULL OR IDNC = '')")
                  .toStdString());
    EXPECT_EQ(voucher::TextoMarcaBonos(Otros({{{O::Detalle, "Flete"}}}), "X"), "");
}

// A row counts when its type reads "mutual" in whatever case and its id is a whole number once
// trimmed: " 7 " gives 7, "7 OR 1=1" gives nothing, and the freight's 6 is left out for lack of
// the type.
TEST(MarcaMutualesFacturadas, TheMutualLinesWholeNumbersOnlyAndOnlyWherePending) {
    const grillas::Grilla g = Otros({
        {{O::Detalle, "(4.1.04) OS01 Orden"}, {O::TipoBono, "Mutual"}, {O::IdBono, "5"}},
        {{O::Detalle, "Flete"}, {O::IdBono, "6"}},
        {{O::Detalle, "(4.1.04) OS01"}, {O::TipoBono, "MUTUAL"}, {O::IdBono, " 7 "}},
        {{O::Detalle, "(4.1.04) x"}, {O::TipoBono, "mutual"}, {O::IdBono, "7 OR 1=1"}},
    });
    const std::vector<qlonglong> ids = voucher::IdsMutuales(g);
    EXPECT_EQ(ids, (std::vector<qlonglong>{5, 7}));
    // The parentheses around the ids are needed because AND binds tighter than OR in SQL: without
    // them the pending condition would guard only ID 7, and voucher 5 would be stamped even if
    // already invoiced.
    EXPECT_EQ(voucher::TextoMarcaMutuales(ids, "000100000009A").toStdString(),
              "UPDATE V_MV_MUTUALES SET FACTURA = '000100000009A' WHERE (ID = 5 OR ID = 7) AND (FACTURA IS NULL OR "
              "FACTURA = '')");
    EXPECT_EQ(voucher::TextoMarcaMutuales({}, "000100000009A"), "");
}

// A key is four characters of task code followed by the thirteen of the work order: "2   " and
// "009900000023X". "2   0099000000X" has only fifteen and is skipped, as is the row with an empty
// detail. The code is realigned to the right for IDTAREA, so "2   " is sought as "   2".
TEST(MarcaTareasFacturadas, KeysOfSeventeenCharactersOnly) {
    const grillas::Grilla g = Otros({
        {{O::Detalle, "Puesta en marcha"}, {O::IdBono, "2   009900000023X"}},
        {{O::Detalle, "OT"}, {O::IdBono, "OT  009900000023X"}, {O::Importe, "1210"}},
        {{O::Detalle, "Corta"}, {O::IdBono, "2   0099000000X"}},
        {{O::Detalle, ""}, {O::IdBono, "3   009900000023X"}},
    });
    EXPECT_EQ(voucher::TextoMarcaTareas(g, "000100000009A").toStdString(),
              "\r\nUPDATE V_MV_CPTETAREAS SET NROFACTURA ='000100000009A' WHERE TC= 'OT' AND IDCOMPROBANTE = "
              "'009900000023X' AND IDTAREA = '   2'"
              "\r\nUPDATE V_MV_CPTETAREAS SET NROFACTURA ='000100000009A' WHERE TC= 'OT' AND IDCOMPROBANTE = "
              "'009900000023X' AND IDTAREA = '  OT'");
    // Here the first four characters are used as the origin's voucher type and keep their padding
    // on the right. Both voucher keys are split 4-8-1 into point of sale, number and letter, and
    // the amount applied is the row's `Importe`, 1210.
    const QString ot = voucher::TextoAplicaOrdenes(
        Otros({{{O::Detalle, "OT"}, {O::IdBono, "OT  009900000023X"}, {O::Importe, "1210"}}}), "21", "FC",
        "000100000009A");
    EXPECT_EQ(ot.toStdString(),
              "\r\nINSERT INTO MV_APLICACION (CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,"
              "LETRA_ORIGEN,IMPORTE,IDCOMPROBANTE,IDCOMPROBANTE_ORIGEN) VALUES ('21','FC','0001','00000009','A','OT  ',"
              "'0099','00000023','X',1210,'000100000009A','009900000023X')"
              "\r\nUPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'OT  ' AND IDCOMPROBANTE = '009900000023X'"
              "\r\nUPDATE V_MV_CPTETAREAS SET NROFACTURA = '000100000009A' WHERE TC = 'OT  ' AND IDCOMPROBANTE = "
              "'009900000023X'");
}

TEST(FiltroCuentaYOrden, TheListsThatAreGivenEveryCodeALiteral) {
    // The dates and the two suspension conditions are present in every case. Both "3/3/2025" and
    // "09/03/25" must come out as two-digit day and month with a four-digit year.
    const std::string base =
        " AND FECHA >= '03/03/2025' AND FECHA <= '09/03/2025' AND SUSPENDIDO=0 AND SUSPENDIDOV=0";
    // After the two dates the fields are the IDRUBRO list, the supplier, the unit and the
    // IDFAMILIA list. A single space still filters by IDRUBRO, while a blank unit or family adds
    // no condition.
    struct Caso {
        const char* nombre;
        voucher::FiltrosCuentaYOrden f;
        std::string resto;
    } casos[] = {
        {"sin filtros", {"3/3/2025", "09/03/25", "", "", "", ""}, ""},
        {"rubros en blanco", {"03/03/2025", "09/03/2025", " ", "", " ", "  "}, " AND LTRIM(IDRUBRO) IN (' ') "},
        {"todos y el proveedor", {"03/03/2025", "09/03/2025", "1,2", "5", "1", "0101,O'B"},
         " AND LTRIM(IDRUBRO) IN ('1','2')  AND LTRIM(UNEGOCIO) IN ('1')  AND LTRIM(IDFAMILIA) IN ('0101','O''B')  AND "
         "CUENTAPROVEEDOR = '5'"},
    };
    for (const Caso& c : casos) EXPECT_EQ(voucher::FiltroCuentaYOrden(c.f).toStdString(), base + c.resto) << c.nombre;
}

// A voucher type whose code makes the entry's detail longer than 200 characters, with an apostrophe.
class TipoLargo : public FrmMvVentas {
public:
    // With "Por " before it, this code makes 201 characters before the number is added. Cutting to
    // 200 and then dropping the apostrophe leaves 199, with 194 x's; the reverse order would leave
    // 200, so the length shows which step came first.
    QString FNTC() override { return "O'" + QString(195, 'x'); }
};

// The mutual-aid entry on the demo shop: the settings, the numbers and the values of its rows.
class AsientoMutualesTest : public DemoEngineTest {
protected:
    void Prepara(FrmMvVentas& w, voucher::GrabacionCpte& g) {
        grabaciontest::Cpte(w, "FC");
        ModGlobal::gPeriodo = 2024;
        ModGlobal::gCaja = "   1";
        w.mTotales->mTotal = vb::Currency::Parse("18150");
        w.mMonedaCpte = "1";
        g.SucNroLetra = "000100000077B";
    }
    // The list begins with one empty text, so an unchanged list means no entry was generated. The
    // snapshot is taken at the call, so the window must be prepared before it.
    QStringList Genera(FrmMvVentas& w, voucher::GrabacionCpte& g) {
        QStringList lista{QString()};
        voucher::GeneraAsientoMutuales(grabaciontest::Instantanea(w), g, lista);
        return lista;
    }
};

TEST_P(AsientoMutualesTest, MissingSettingsGiveNoEntry) {
    for (const char* clave : {"TCMUTUALES", "CuentaMutualesAImputar", "CuentaMutualesAFacturar"}) {
        SCOPED_TRACE(clave);
        Config(clave, "");
        FrmMvVentas w;
        voucher::GrabacionCpte g(w);
        Prepara(w, g);
        EXPECT_EQ(Genera(w, g), QStringList{QString()});
        // The type is set even when only an account is missing, so a filled `mTCMutual` doesn't
        // prove that an entry was made.
        EXPECT_EQ(w.mTCMutual, QString(clave) == "TCMUTUALES" ? "" : "MUT");
        // The setting is put back so that the next round lacks just one.
        Config(clave, QString(clave) == "TCMUTUALES" ? "MUT" : clave == QString("CuentaMutualesAImputar") ? "1.1.30" : "2.1.30");
    }
}

TEST_P(AsientoMutualesTest, TwoLinesTwoAboveTheNextEntryAndTheBookletAfterTheNumber) {
    // The next free entry of March 2024 in the sales sub-journal is 40; the booklet's last is 123.
    Sql("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, "
        "Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg) VALUES ('20240301', 3, 39, '1', 1, 'D', 1, 2024, 'FC  ', "
        "'0001', '00000001', 'A', 'VTAS')\n"
        "UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 124 WHERE CODIGO = 'MUT '");
    TipoLargo w;
    voucher::GrabacionCpte g(w);
    Prepara(w, g);
    // The empty seller and the unit "Null" must both reach the row as an unquoted NULL, while the
    // reason "1" is padded to four characters.
    w.Campo("IdVendedor")->SetText("");
    w.Campo("IDMOTIVOVTA")->SetText("1");
    ModGlobal::gUNegocio = "Null";
    const QStringList lista = Genera(w, g);
    // Restored before the assertions, since a failed ASSERT leaves the test and the global would
    // stay changed for the following ones.
    ModGlobal::gUNegocio = "   1";
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0], "");
    EXPECT_EQ(lista[2], "");
    EXPECT_EQ(w.mTCMutual, "MUT");
    // The voucher takes the stored 124 itself, and the booklet is then moved to 125.
    EXPECT_EQ(w.mSucursalMutual + w.mNumeroMutual + w.mLetraMutual, "000100000124X");
    const QStringList partes = lista[1].split("\r\n");
    ASSERT_GE(partes.size(), 3);
    // Cut to 200 characters, then its apostrophes removed.
    const QString detalle = ("Por O" + QString(194, 'x') + "x  0001-00000077-B").left(199);
    // Both rows carry the voucher's total, 18150, on opposite sides, so the entry balances.
    for (int i = 0; i < 2; ++i) {
        const bool debe = i == 0;
        const QString fila = partes[i];
        SCOPED_TRACE(fila.toStdString());
        EXPECT_TRUE(fila.startsWith(
            "INSERT INTO MV_ASIENTOS (Fecha,FechaSubDiario,Mes_Operativo,[NUMERO ASIENTO],Cuenta,Secuencia,CabImporte,"
            "[Debe-Haber],Importe,Periodo,TC,Sucursal,Numero,Letra,Tipo_Reg,Detalle,Moneda,cotizacion,IdVendedor,IdMotivo,"
            "USUARIO_LOGEADO,IdCajas,Unegocio,FechaHora_Grabacion,Tc_Origen) VALUES ('15/03/2024','15/03/2024','3',42,"));
        EXPECT_TRUE(fila.contains(QString(debe ? "'1.1.30',1,18150,'D'" : "'2.1.30',2,18150,'H'") +
                                  ",18150,'2024','MUT','0001','00000124','X','VTAS','" + detalle +
                                  "','   1',1,NULL,'   1','cajero" + QString(44, ' ') + "','   1',NULL,'"));
        // The recording time between the last two checks changes with each run, so it is not
        // compared.
        EXPECT_TRUE(fila.endsWith("','MUTL')"));
    }
    // The booklet is only ever raised: if it already stands at 125 or above, the condition leaves
    // it alone.
    EXPECT_EQ(partes.mid(2).join("|").toStdString(),
              "| UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 125 WHERE CODIGO = 'MUT ' AND TALONARIO=1 AND (X_ULTIMO_NRO IS NULL "
              "OR X_ULTIMO_NRO < 125)| INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('MUT ','0001',"
              "'00000124','X')|");
}

// `Bool()` runs each test twice, once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, AsientoMutualesTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
