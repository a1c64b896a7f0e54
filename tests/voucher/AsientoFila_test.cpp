// The entry row of MV_ASIENTOS as the save writes it: which column groups a line carries, the
// values each column takes, the totals it keeps, and the statement read back the way the
// cost-centre and reconciliation readers read it (by column position after "VALUES" and "('").
#include "ValidadorFixture.h"
#include "GrabacionFixture.h"
#include "accounting/ClsCCosto.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_SQL.h"
#include "voucher/grabacion/GrabacionCpte.h"

using vouchertest::ValidadorTest;

namespace {

// Checks the MV_ASIENTOS row that AgregaLineaAsiento builds, through the statements it leaves in
// the save's ListaDeSentencias; the tests look at the statement text and do not run it. Linea
// fills one save object with a ready ticket line, a test changes what it is about, the window's
// method appends the INSERT, and Fila turns that INSERT back into a column-to-value map. SetUp
// puts known values in the user, cash, business-unit and batch globals, because the row takes
// values from them as well as from the window and the save object.
class AsientoFilaTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        ModGlobal::gUsuarioLogeado = "cajero";
        ModGlobal::gCaja = "1";
        ModGlobal::gUNegocio = "   1";
        ModGlobal::gNDAuto = false;
    }
    // A ticket line of entry 57 of register VTAS on account 4.1.01, credit 826.86.
    static void Linea(voucher::GrabacionCpte& g) {
        g.TC = "FC  ";
        g.NumeroAsiento = 57;
        g.PeriodoAsiento = "2024";
        g.TipoRegAsiento = "VTAS";
        g.TCContable = "FC";
        g.SucursalCpte = "0001";
        g.NumeroCpte = "00000077";
        g.LetraCpte = "B";
        g.MonedaCpte = "   1";
        g.IdMotivoVta = "1";
        g.CuentaCliente = "1";
        g.AP_TC = "... ";
        // With the summary marked as already written, the default line is a later row of the
        // entry, without the CabCuenta group. A test that wants the summary has to set this back
        // to false before writing.
        g.CabeceraGrabada = true;
        g.CuentaLinea = "4.1.01";
        g.DebeHaberLinea = "H";
        g.ImporteLinea = vb::Currency::Parse("826.86");
    }
    // The last statement of the list, column by column (quoted values split outside quotes).
    static QMap<QString, QString> Fila(const voucher::GrabacionCpte& g) {
        // Only the newest row can be read: the list ends in an empty string, so the last statement
        // is the one before it. A list with fewer than two items gives an empty map, in which each
        // column counts as absent.
        QMap<QString, QString> out;
        if (g.ListaDeSentencias.size() < 2) return out;
        const QString s = g.ListaDeSentencias[g.ListaDeSentencias.size() - 2];
        // The first closing parenthesis ends the column list, which holds as long as no column
        // name contains one.
        const int abre = static_cast<int>(s.indexOf('(')), cierra = static_cast<int>(s.indexOf(')'));
        const QStringList columnas = s.mid(abre + 1, cierra - abre - 1).split(',');
        const int valores = static_cast<int>(s.indexOf(" VALUES (")) + 9;
        // The 9 added above is the length of " VALUES (", so the list starts at the first value;
        // the -1 here drops the closing parenthesis of the statement.
        const QString lista = s.mid(valores, s.size() - valores - 1);
        // ElementoValores counts from 1, hence i + 1: Cuenta is at index 4 and takes the fifth
        // item. The quotes stay on the value, so a test can tell '3' from 3 and Null from a text.
        for (int i = 0; i < columnas.size(); ++i) out[columnas[i]] = ccosto::ElementoValores(lista, i + 1);
        return out;
    }
};

TEST_F(AsientoFilaTest, RowTable) {
    struct Caso {
        const char* nombre;
        std::function<void(FrmMvVentas&, voucher::GrabacionCpte&)> prepara;
        std::map<QString, QString> esperado;   // "<ausente>": the column is left out
        int columnas = 0;                      // 0: not checked
    };
    const QString ausente = "<ausente>";
    const std::vector<Caso> casos = {
        {"a line of the sale", [](FrmMvVentas&, voucher::GrabacionCpte&) {},
         {{"Fecha", "'15/03/2024'"}, {"FechaSubDiario", "'15/03/2024'"}, {"Mes_Operativo", "'3'"},
          {"[NUMERO ASIENTO]", "57"}, {"Cuenta", "'4.1.01'"}, {"SucursalCuenta", "0"}, {"Secuencia", "1"},
          {"CabImporte", "1000.5"}, {"[Debe-Haber]", "'H'"}, {"Importe", "826.86"}, {"Periodo", "'2024'"},
          {"TC", "'FC'"}, {"Tipo_Reg", "'VTAS'"}, {"Moneda", "'   1'"}, {"cotizacion", "1"}, {"IdVendedor", "Null"},
          {"IdMotivo", "'   1'"}, {"CabCuenta", ausente}, {"IdBanco", ausente}, {"Vencimiento", "Null"},
          {"TJ_NroSocio", ausente}, {"USUARIO_LOGEADO", "'" + QString("cajero").leftJustified(50) + "'"},
          {"IdCajas", "'   1'"}, {"Unegocio", "'   1'"}, {"Tc_Origen", ausente}},
         26},
        {"the summary on the first row", [](FrmMvVentas& w, voucher::GrabacionCpte& g) {
             // The summary adds 21 columns to the 26 of a plain line, which gives the 47 expected
             // below.
             g.CabeceraGrabada = false;
             w.Campo("DOCUMENTONUMERO")->SetText("20-12345678-9");
             w.mTotales->mImporteIVA = vb::Currency::Parse("173.64");
             w.mTotales->mAlicIVA = "21";
         },
         {{"CabCuenta", "'1'"}, {"CabNombre", "'O''Brien Juan'"}, {"CabCuit", "'20-12345678-9'"}, {"CabCondIVA", "'   3'"},
          {"LIVA_TIPO", "'Zureri'"}, {"LIVA_TOTAL", "1000.5"}, {"LIVA_IMPNETOGRAV", "826.86"}, {"LIVA_IMPIVA", "173.64"},
          {"LIVA_RET_GANANCIAS", "0"}, {"LIVA_ALICIVA", "21"}, {"LIVA_ALICIVA3", "0"}},
         47},
        {"a credit note's summary carries the book's sign", [](FrmMvVentas& w, voucher::GrabacionCpte& g) {
             // Only the LIVA_ amounts turn negative; CabImporte and Importe stay positive, since
             // the side of the line is held in [Debe-Haber]. The supplier flag set below is what
             // makes LIVA_TIPO "Compras".
             g.CabeceraGrabada = false;
             g.TC = "NC  ";
             w.mTotales->mPercepcionIBrutos = vb::Currency::Parse("30");
             w.mCuentaEsProveedor = true;
         },
         {{"LIVA_TOTAL", "-1000.5"}, {"LIVA_IMPNETOGRAV", "-826.86"}, {"LIVA_RET_IBTOS", "-30"}, {"CabImporte", "1000.5"},
          {"Importe", "826.86"}, {"LIVA_TIPO", "'Compras'"}}},
        {"untaxed articles moved to exempt", [](FrmMvVentas& w, voucher::GrabacionCpte& g) {
             g.CabeceraGrabada = false;
             // With this flag the untaxed articles leave the untaxed net and join the internal tax
             // in the exempt column: 100 - 30 = 70 and 30 + 5 = 35. Without it, as in the next
             // case, they stay at 100 and 5.
             g.ArtExentoaNoGrav = true;
             w.mTotales->mNetoNoGravado = vb::Currency::FromInt(100);
             w.mTotales->mNetoNOGravadoInsumos = vb::Currency::FromInt(30);
             w.mTotales->mImpuestoInterno = vb::Currency::FromInt(5);
         },
         {{"LIVA_IMPNETONGRAV", "70"}, {"LIVA_EXENTO", "35"}}},
        {"untaxed articles kept", [](FrmMvVentas& w, voucher::GrabacionCpte& g) {
             g.CabeceraGrabada = false;
             w.mTotales->mNetoNoGravado = vb::Currency::FromInt(100);
             w.mTotales->mNetoNOGravadoInsumos = vb::Currency::FromInt(30);
             w.mTotales->mImpuestoInterno = vb::Currency::FromInt(5);
         },
         {{"LIVA_IMPNETONGRAV", "100"}, {"LIVA_EXENTO", "5"}}},
        {"concept trimmed, kept whole with its apostrophes, blank user and cash", [](FrmMvVentas& w, voucher::GrabacionCpte&) {
             // The text is 250 characters once the two leading blanks are trimmed, with its
             // apostrophes at positions 197 and 199. Doubling them for SQL must neither cut the
             // text nor split a pair.
             w.Campo("CONCEPTO")->SetText("  " + QString(195, 'a') + "b'c'd" + QString(50, 'z'));
             ModGlobal::gUsuarioLogeado = " ";
             ModGlobal::gCaja.clear();
             // The word null is written bare, not as a quoted text, while the blank user and the
             // empty cash above become NULL.
             ModGlobal::gUNegocio = "null";
             w.Campo("IdVendedor")->SetText("3");
         },
         {{"Detalle", "'" + QString(195, 'a') + "b''c''d" + QString(50, 'z') + "'"}, {"USUARIO_LOGEADO", "NULL"}, {"IdCajas", "NULL"},
          {"Unegocio", "null"}, {"IdVendedor", "'   3'"}}},
        {"a cheque line", [](FrmMvVentas&, voucher::GrabacionCpte& g) {
             // A bank on the line brings in five columns: IdBanco, NroComprobanteBancario,
             // Clearing, ChPropio and CuentaOrigen, so 26 becomes 31. Vencimiento and
             // SucursalCuenta are in a plain row too and only change value.
             g.BancoLinea = "7";
             g.ComprobanteBancario = "12345678";
             g.ClearingCheque = 48;
             g.ChequePropio = true;
             g.VencimientoCheque = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
             // Only the leading number reaches the row: "2 Centro" gives 2, just as "3 cuotas"
             // gives 3 in the card case.
             g.SucursalCuentaLinea = "2 Centro";
             g.DebeHaberLinea = "D";
         },
         {{"IdBanco", "'   7'"}, {"NroComprobanteBancario", "'12345678'"}, {"Clearing", "48"}, {"ChPropio", "1"},
          {"Vencimiento", "'05/03/2024'"}, {"CuentaOrigen", "'1'"}, {"SucursalCuenta", "2"}},
         31},
        {"a cash line takes the due date of the label", [](FrmMvVentas& w, voucher::GrabacionCpte&) {
             w.lblDescVencimiento->SetCaption("14/04/2024");
         },
         {{"Vencimiento", "'14/04/2024'"}, {"IdBanco", ausente}}},
        {"a card line", [](FrmMvVentas&, voucher::GrabacionCpte& g) {
             g.ConTarjeta = true;
             g.TarjetaNroSocio = " 4509 ";
             g.TarjetaNroCupon = " 77 ";
             g.TarjetaCuotas = "3 cuotas";
             g.TarjetaAutorizo = "A1";
             g.TarjetaObservaciones = "sin firma";
         },
         {{"TJ_NroSocio", "'4509'"}, {"TJ_NroCupon", "'77'"}, {"TJ_Cuotas", "3"}, {"TJ_Autorizo", "'A1'"},
          {"TJ_Observaciones", "'sin firma'"}},
         31},
        {"mutual-aid invoicing without an applied voucher", [](FrmMvVentas& w, voucher::GrabacionCpte&) {
             // The origin is the branch, number and letter joined without separators: 0009,
             // 00000012 and X give 000900000012X.
             w.mMutualesFacturadas = true;
             w.mTCMutual = "FCMU";
             w.mSucursalMutual = "0009";
             w.mNumeroMutual = "00000012";
             w.mLetraMutual = "X";
         },
         {{"Tc_Origen", "'FCMU'"}, {"CPTE_ORIGEN", "'000900000012X'"}}},
        {"an applied voucher", [](FrmMvVentas&, voucher::GrabacionCpte& g) {
             g.AP_TC = "RM  ";
             g.AP_SucNroLetra = "000100000005R";
         },
         {{"Tc_Origen", "'RM  '"}, {"CPTE_ORIGEN", "'000100000005R'"}}},
        {"the supplier-debit batch", [](FrmMvVentas&, voucher::GrabacionCpte&) { ModGlobal::gNDAuto = true; },
         {{"Tc_Origen", "'... '"}, {"CPTE_ORIGEN", "''"}}},
    };
    for (const Caso& c : casos) {
        // The globals are set again for each case because some cases change them, and the window
        // and save object are new so that no totals or rows carry over.
        ModGlobal::gUsuarioLogeado = "cajero";
        ModGlobal::gCaja = "1";
        ModGlobal::gUNegocio = "   1";
        ModGlobal::gNDAuto = false;
        FrmMvVentas w;
        grabaciontest::Cpte(w, "FC");
        voucher::GrabacionCpte g(w);
        Linea(g);
        // Runs after Linea so that the case's values replace the defaults.
        c.prepara(w, g);
        w.AgregaLineaAsiento(w.LeeCpteAGrabar(), g);
        const QMap<QString, QString> fila = Fila(g);
        for (const auto& [columna, valor] : c.esperado)
            EXPECT_EQ(fila.value(columna, ausente), valor) << c.nombre << ": " << columna.toStdString();
        if (c.columnas) {
            EXPECT_EQ(fila.size(), c.columnas) << c.nombre;
        }
        // True in both kinds of case: it stays true for a later row and becomes true once the
        // summary has been written.
        EXPECT_TRUE(g.CabeceraGrabada) << c.nombre;
        // The field list is global, so anything left in it would outlive this row.
        EXPECT_TRUE(ModGlobal::gCamposSQL.empty()) << c.nombre;
    }
    // The last case leaves the batch mode on, and it would otherwise reach later tests in the same
    // process.
    ModGlobal::gNDAuto = false;
}

// Lines that write nothing, the sequence and the totals.
TEST_F(AsientoFilaTest, SequenceAndTotals) {
    FrmMvVentas w;
    grabaciontest::Cpte(w, "FC");
    voucher::GrabacionCpte g(w);
    Linea(g);
    g.CabeceraGrabada = false;
    const auto escribe = [&](const QString& cuenta, const char* lado, const char* importe) {
        g.CuentaLinea = cuenta;
        g.DebeHaberLinea = lado;
        g.ImporteLinea = vb::Currency::Parse(importe);
        w.AgregaLineaAsiento(w.LeeCpteAGrabar(), g);
    };
    // A blank account or a zero amount is skipped whole: no statement, no sequence number used,
    // and the summary still waiting for the first real row.
    escribe("   ", "D", "10");
    escribe("1", "D", "0");
    EXPECT_EQ(g.ListaDeSentencias, QStringList{QString()});
    EXPECT_EQ(g.SecuenciaAsiento, 0);
    EXPECT_FALSE(g.CabeceraGrabada);
    // The lower-case side still counts as a debit in TotalDebe.
    escribe("1", "d", "1000.5");
    const QMap<QString, QString> primera = Fila(g);
    escribe("4.1.01", "H", "826.86");
    const QMap<QString, QString> segunda = Fila(g);
    // The row is written and takes sequence 3, but its amount enters neither total, which stay at
    // 1000.5 and 826.86.
    escribe("2.1.05", "x", "1");   // neither side
    EXPECT_EQ(primera.value("Secuencia"), "1");
    EXPECT_EQ(segunda.value("Secuencia"), "2");
    EXPECT_EQ(primera.value("[NUMERO ASIENTO]"), segunda.value("[NUMERO ASIENTO]"));
    EXPECT_TRUE(primera.contains("CabCuenta"));
    EXPECT_FALSE(segunda.contains("CabCuenta"));
    EXPECT_EQ(g.SecuenciaAsiento, 3);
    // Three statements plus the empty string that closes the list.
    EXPECT_EQ(g.ListaDeSentencias.size(), 4);
    EXPECT_TRUE(g.ListaDeSentencias.last().isEmpty());
    EXPECT_EQ(g.TotalDebe, vb::Currency::Parse("1000.5"));
    EXPECT_EQ(g.TotalHaber, vb::Currency::Parse("826.86"));
}

// The readers find a column by name and take the item at its position after "VALUES" and "('",
// split at every comma, apostrophes removed; the statement keeps the form they rely on.
TEST_F(AsientoFilaTest, ReadBackLikeTheReaders) {
    FrmMvVentas w;
    grabaciontest::Cpte(w, "FC");
    w.Campo("CONCEPTO")->SetText("Venta, contado");   // a comma after the columns the readers need
    voucher::GrabacionCpte g(w);
    Linea(g);
    g.CabeceraGrabada = false;
    w.AgregaLineaAsiento(w.LeeCpteAGrabar(), g);
    const QString s = g.ListaDeSentencias[0];
    ASSERT_TRUE(s.startsWith("INSERT INTO MV_ASIENTOS (Fecha,FechaSubDiario,Mes_Operativo,[NUMERO ASIENTO],Cuenta,"));
    // The reader matches names exactly after splitting at commas, so a blank after a comma would
    // leave " Cuenta", which a search for "Cuenta" does not find.
    EXPECT_FALSE(s.left(s.indexOf("Venta")).contains(", "));
    const int inicio = static_cast<int>(s.indexOf("VALUES"));
    // Finding this pair depends on the first value, Fecha, being a quoted text; an unquoted first
    // column would break the search.
    const int comilla = static_cast<int>(s.indexOf("('", inicio));
    ASSERT_GT(comilla, inicio);
    // Unlike Fila, this split ignores quotes, so the comma in "Venta, contado" shifts every item
    // after it by one. Columns looked up here must therefore come before the concept.
    const QStringList valores = s.mid(comilla + 1).split(',');
    const QStringList columnas = s.mid(s.indexOf('(') + 1, s.indexOf(')') - s.indexOf('(') - 1).split(',');
    const auto lee = [&](const QString& nombre) {
        const int i = static_cast<int>(columnas.indexOf(nombre));
        return i < 0 ? QString("<ausente>") : QString(valores.value(i)).remove('\'');
    };
    EXPECT_EQ(lee("Cuenta"), "4.1.01");
    EXPECT_EQ(lee("Importe"), "826.86");
    EXPECT_EQ(lee("Fecha"), "15/03/2024");
    EXPECT_EQ(lee("[NUMERO ASIENTO]"), "57");
    EXPECT_EQ(lee("[Debe-Haber]"), "H");
    EXPECT_EQ(lee("Tipo_Reg"), "VTAS");
    EXPECT_EQ(lee("Periodo"), "2024");
    EXPECT_EQ(lee("Secuencia"), "1");
}

}  // namespace
