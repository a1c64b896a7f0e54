// A receipt's print data on the demo shop of each engine: fixture receipts of account 6901 and
// the station's rows of AUX_MV_CPTE they give (row by row) with the report's parameters; two
// stations printing the same receipt; a statement the database refuses, answered in the error
// dialog; and the retention-account tests.
#include "documents/IMP_Recibos.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_SQL.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QRegularExpression>
#include <map>
#include <optional>

namespace {

// Loads vouchers, applications and entry lines with SQL, runs the receipt procedure, and compares
// the AUX_MV_CPTE rows and report parameters it leaves. The free helpers only build INSERT texts;
// nothing reaches the database until a test passes them to Sql. SetUp creates the origin vouchers
// that the tests share, and each test adds the receipt that settles them. This key is branch 0001,
// number 00000500 and letter X run together, so it has to agree with the separate arguments given
// to the procedure and with the literals in Linea and Encabezado.
const QString kClave = "000100000500X";

class ReciboTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would run with no engine ready.
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCantidadDecimales = "2";
        // The procedure keys its rows in AUX_MV_CPTE by this value, which Impresas takes as its
        // default station.
        ModGlobal::gPcUsuario = "PC1|CAJERO";
        registro_.emplace("recibos");
        // The origin vouchers the fixture receipts settle: three sales, a purchase (kept in its
        // table and in its entry), a sale known only by its entry, and the accounts of kinds the
        // demo lacks.
        Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, DEBEHABER) VALUES ('FCC ', 1, "
            "'Factura de compra', 'COMPRAS', 'H')");
        Sql(Venta("V_MV_CPTE", "FC  ", "000100000501A", "20250310", "1000"));
        Sql(Venta("V_MV_CPTE", "FC  ", "000100000502A", "20250311", "2000"));
        Sql(Venta("V_MV_CPTE", "ND  ", "000100000503A", "20250312", "500"));
        Sql(Venta("C_MV_CPTE", "FCC ", "000100000504A", "20250313", "800"));
        // The entry carries two dates so that a printed row tells where the purchase was looked
        // up: 13/03/2025 comes from C_MV_CPTE, 15/03/2025 from the FechaSubDiario of this entry.
        Sql("INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, "
            "[Debe-Haber], CabImporte, Importe, TC, Sucursal, Numero, Letra) VALUES ('20250313', '20250315', 3, 6990, "
            "'6901', 1, 'H', 800, 800, 'FCC ', '0001', '00000504', 'A')");
        // CabImporte and Importe differ on purpose of the check: the row expected for this voucher
        // shows 700,00 as its original amount, so Importe is the column that counts. With no
        // FechaSubDiario, the date printed is Fecha.
        Sql("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], "
            "CabImporte, Importe, TC, Sucursal, Numero, Letra) VALUES ('20250314', 3, 6991, '6901', 1, 'D', 750, 700, "
            "'FC  ', '0001', '00000505', 'A')");
        Sql("INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, MEDIODEPAGO) "
            "VALUES ('6901.RO', 0, 'Retención SUSS sufrida', 0, 0, '', 0, 'RO')");
        Sql("INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, MEDIODEPAGO) "
            "VALUES ('6901.DC', 0, 'Débito en cuenta', 0, 0, '', 0, 'DC')");
    }
    void TearDown() override {
        // The folder goes before the base teardown, the reverse of the order in SetUp.
        registro_.reset();
        DemoEngineTest::TearDown();
    }
    // Cuts the 13 characters of id into branch, number and letter: 000100000501A gives 0001,
    // 00000501 and A. An id of another length would leave the three columns out of step with
    // IdComprobante.
    static QString Venta(const char* tabla, const char* tc, const QString& id, const char* fecha, const char* importe) {
        return QString("INSERT INTO %1 (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Importe, Moneda, SUCURSAL, "
                       "NUMERO, LETRA, ANULADA) VALUES ('%2', '%3', 0, '%4', '6901', %5, '   1', '%6', '%7', '%8', 0)")
            .arg(tabla, tc, id, fecha, importe, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1));
    }
    // The station's rows, "TIPO|COLUMNA1|…|COLUMNA11", in the order they were written.
    static QStringList Impresas(const QString& usuario = "PC1|CAJERO") {
        QStringList r;
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(
            "SELECT TIPO, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, COLUMNA8, COLUMNA9, "
            "COLUMNA10, COLUMNA11 FROM AUX_MV_CPTE WHERE USUARIO = '" + usuario + "' ORDER BY ID");
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList c;
            // A NULL column comes out as empty text here, so these strings cannot tell NULL from
            // an empty value; Caso::nulas covers the place where that matters.
            for (int i = 0; i < rs->FieldCount(); ++i) c << rs->Fields(i).Value.toString();
            r << c.join('|');
        }
        return r;
    }
    // Optional so that the folder can be created after the base SetUp and released before the base
    // TearDown, instead of living as long as the fixture object.
    std::optional<testenv::CarpetaTemporalPropia> registro_;
};

// An application printed with the fixture receipt of type `recibo`: the applying voucher
// (`tc` + `id`) settles `importe` of the origin (`tco` + `origen`).
QString Aplicacion(const QString& recibo, const QString& tc, const QString& id, const QString& tco,
                   const QString& origen, const QString& importe, const QString& cuenta = "6901") {
    // The first arg call fills %1 to %9, which leaves %10 to %14 as the lowest markers for the
    // second. Adding a column means renumbering both groups. The amount goes in unquoted, as an
    // SQL number.
    return QString("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                   "NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, TC_PRINT, "
                   "IDCOMPROBANTE_PRINT) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8', '%9', %10, '%11', '%12', "
                   "'%13', '%14')")
        .arg(cuenta, tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), tco, origen.mid(0, 4), origen.mid(4, 8),
             origen.mid(12, 1))
        .arg(importe, id, origen, recibo, kClave);
}
// The plain case, in which the CBCT receipt is itself the voucher that applies the amount.
QString Aplica(const QString& tco, const QString& origen, const QString& importe) {
    return Aplicacion("CBCT", "CBCT", kClave, tco, origen, importe);
}
// A line of the fixture receipt's entry; `columnas`/`valores` add further columns.
QString Linea(const QString& recibo, int secuencia, const QString& cuenta, const QString& importe,
              const QString& detalle = "", const QString& columnas = "", const QString& valores = "") {
    // The extra columns and values are spliced in as raw SQL, so they must match in number and the
    // caller quotes the texts. The detail has no quotes around %6 because LiteralSQL supplies
    // them. Every line has number 00000500, which is what the cleanup between cases deletes by;
    // the origin entries from SetUp have other numbers and survive.
    return QString("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], "
                   "Importe, TC, Sucursal, Numero, Letra, Detalle%1) VALUES ('20250320', 3, 6999, '%2', %3, 'D', %4, "
                   "'%5', '0001', '00000500', 'X', %6%7)")
        .arg(columnas.isEmpty() ? "" : ", " + columnas, cuenta, QString::number(secuencia), importe, recibo, ModGlobal::LiteralSQL(detalle),
             valores.isEmpty() ? "" : ", " + valores);
}
QString Linea(int secuencia, const QString& cuenta, const QString& importe, const QString& detalle = "",
              const QString& columnas = "", const QString& valores = "") {
    return Linea("CBCT", secuencia, cuenta, importe, detalle, columnas, valores);
}
// Takes five values in the order of the columns: the fourth is the discount and the fifth the SUSS
// retention. The parameters list them the other way round, so "10, 20, 30, 40, 50" is expected as
// 50,00 in parameter 9 and 40,00 in parameter 10.
QString Encabezado(const QString& retenciones) {
    return "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Importe, SUCURSAL, NUMERO, LETRA, "
           "RetGan_Importe, RetIVA_importe, RETIBR_Importe, ImpDescuento1, RETSUSS_Importe) VALUES ('CBCT', '" +
           kClave + "', 0, '20250320', '6901', 0, '0001', '00000500', 'X', " + retenciones + ")";
}

// Listed in the order the procedure adds them after the caller's element 0, so parametros[i] pairs
// with kParametros[i - 1]: parametros[5] is Prm_ImporteMP.
const char* const kParametros[] = {"Prm_ImporteCpte",   "Prm_ImporteAplicado", "Prm_ImporteSaldo",
                                   "Prm_ImporteEnLetras", "Prm_ImporteMP",       "Prm_RetGanancias",
                                   "Prm_RetIVA",        "Prm_RetIBrtos",       "Prm_RetSUSS",
                                   "Prm_DescuentosOtorgados", "Prm_Concepto"};

// The rows three applied vouchers and a cash line give.
const QStringList kTresAplicados{"1|10/03/2025|FC  -000100000501A|1000,00|Caja||||1900,00|1000,00|   1|0",
                                 "1|11/03/2025|FC  -000100000502A|400,00||||||2000,00||1600,00",
                                 "1|12/03/2025|ND  -000100000503A|500,00||||||500,00||0"};
// The 1000, 400 and 500 applied add up to the 1900 in cash. Only the second voucher is settled in
// part, and its 2000 less 400 gives the 1600,00 in the last column. The single payment line shares
// the first row; the other two rows leave the payment columns empty.
const QStringList kDatosTresAplicados{Aplica("FC  ", "000100000501A", "1000"), Aplica("FC  ", "000100000502A", "400"),
                                      Aplica("ND  ", "000100000503A", "500"), Linea(1, "1.1.01", "1900", "Cobranza")};
// A receipt "CB" with two credit notes printed with it, of two accounts.
const QStringList kDatosConNotas{
    Aplicacion("CB  ", "CB  ", kClave, "FC  ", "000100000501A", "1000"),
    Aplicacion("CB  ", "NC  ", "000100000510A", "FC  ", "000100000501A", "300"),
    Aplicacion("CB  ", "NC  ", "000100000511A", "ND  ", "000100000503A", "50", "6902"),
    Linea("CB  ", 1, "1.1.01", "700")};
// Voucher 501 adds up both of its applications, 1000 by the receipt and 300 by the credit note,
// into one row of 1300,00. Its balance of 700,00 is the 1000 less the note's 300; voucher 503 goes
// from 500 to 450 through the other note.
const QStringList kFilasConNotas{"1|10/03/2025|FC  -000100000501A|1300,00|Caja||||700,00|1000,00|   1|700,00",
                                 "1|12/03/2025|ND  -000100000503A|50,00||||||500,00||450,00"};
// A credit note printed with the receipt gets a row of its own after the others, filling the
// payment columns, and its amount counts as a means of payment in Prm_ImporteMP.
const QString kNota510 = "1||||NC  ||NC   000100000510A||300,00||   1|";
const QString kNota511 = "1||||NC  ||NC   000100000511A||50,00||   1|";
// The two spaces in COLUMNA4 set a filler row apart from the wholly empty row that a retention
// line can leave, so the two must not be swapped in the expected lists.
const QString kRelleno = "1||||  |||||||";

}  // namespace

// Each case rebuilds the same receipt from its own data, prints it and compares all its rows, but
// only the parameters it names. The cases share one database, so whatever a case inserts or
// configures has to be undone at the top of the loop.
TEST_P(ReciboTest, FilasYParametrosDeCadaRecibo) {
    // An aggregate filled by position: a case may leave out trailing fields, but one that needs a
    // later field must spell out those before it, as the case using nulas does with "CBCT", "", 1,
    // -1.
    struct Caso {
        const char* nombre;
        // Header retentions count in full only when the entry has no lines. With lines, the
        // amounts come from them: 5 on 1.1.21 and 7 on 6901.RO make the 12,00 of Prm_RetIVA, and
        // the header's 99 is ignored. Only its SUSS of 50 is still used, and that gives way too
        // once the "Su" setting turns the 7 of 6901.RO into SUSS.
        QStringList datos;
        // Applied vouchers and payment lines are printed side by side, and the longer list sets
        // the number of rows. Two against two follows the vouchers and finds the purchase in its
        // table; one against four follows the lines and finds it by its entry. A line on the
        // requested account takes no row, while a retention line uses one up: the 100 on 1.1.22
        // leaves an empty row and goes to parameter 8.
        QStringList filas;
        // Parameter 5 adds up the payment lines and printed credit notes, without retentions: the
        // case with four lines gives 500 + 200 = 700,00, leaving the 100 of 1.1.22 to parameter 8.
        std::map<int, QString> parametros{};   // by index; the others are not looked at
        // An empty account filters nothing. A given one drops the credit notes of other accounts,
        // so 700 + 300 + 50 = 1050,00 becomes 1000,00 for 6901, and it also passes over the entry
        // lines on that account. An origin that belongs to another account then prints with no
        // date and 0,00, as with 4.2.01.
        QString tc = "CBCT", cuenta{};
        // items is the number of rows each copy is filled up to, and -1 asks for no filler. It
        // never cuts: four rows with 10 items get six fillers, and with 3 items all four stay.
        int copias = 1, items = -1;
        // Needed because Impresas shows NULL and empty text alike.
        QString nulas{};                      // a condition on the rows that one row meets
    } casos[] = {
        {"tres aplicados y una línea de efectivo", kDatosTresAplicados, kTresAplicados,
         {{1, "3500,00"}, {2, "1900.00"}, {3, "1600,00"}, {4, "Un Mil Novecientos Pesos Con 00/100"}, {5, "1900,00"},
          {6, "0,00"}, {7, "0,00"}, {8, "0,00"}, {9, "0,00"}, {10, "0,00"}, {11, "Cobranza"}}},
        {"empate: mandan los aplicados, la compra en su tabla",
         {Aplica("FC  ", "000100000501A", "200"), Aplica("FCC ", "000100000504A", "800"), Linea(1, "1.1.01", "600"),
          Linea(2, "1.1.03", "400", "", "IdBanco, NroComprobanteBancario, ChPropio, Vencimiento",
                "'   1', 'ab-1', 1, '20250401'")},
         {"1|10/03/2025|FC  -000100000501A|200,00|Caja||||600,00|1000,00|   1|800,00",
          "1|13/03/2025|FCC -000100000504A|800,00|Cheques de terceros en cartera(Propio)|AB-1|   1-Banco de la "
          "Nación|01/04/2025|400,00|800,00|   1|800,00"},
         {{1, "1800,00"}, {5, "1000,00"}}},
        {"una aplicada y cuatro líneas: mandan las líneas, la compra por su asiento",
         {Aplica("FCC ", "000100000504A", "800"), Linea(1, "21", "800", "Pago"), Linea(2, "1.1.01", "500"),
          Linea(3, "1.1.07", "200", "", "TJ_NroCupon, TJ_Cuotas", "'c-77', 3"), Linea(4, "1.1.22", "100")},
         {"1|15/03/2025|FCC -000100000504A|800,00|Caja||||500,00|800,00|   1|800,00",
          "1||||Tarjeta Visa(Propio)|C-77|| Nº Cuotas 3|200,00||   1|", "1|||||||||||"},
         {{1, "800,00"}, {5, "700,00"}, {8, "100,00"}, {11, "Pago"}}, "CBCT", "", 1, -1,
         "COLUMNA5 = 'C-77' AND COLUMNA6 IS NULL"},
        {"un origen que no está en ninguna parte, otro solo en su asiento",
         {Aplica("FC  ", "000100000505A", "700"), Aplica("FC  ", "000100000509A", "10")},
         {"1|14/03/2025|FC  -000100000505A|700,00||||||700,00||0", "1||FC  -000100000509A|10,00||||||0,00||0"}},
        {"CB con notas de crédito, sin cuenta", kDatosConNotas, kFilasConNotas + QStringList{kNota510, kNota511},
         {{5, "1050,00"}, {4, "Un Mil Cincuenta Pesos Con 00/100"}}, "CB"},
        {"CB con notas de crédito, de la cuenta 6901", kDatosConNotas, kFilasConNotas + QStringList{kNota510},
         {{5, "1000,00"}}, "CB", "6901"},
        {"IBR: sin otros comprobantes",
         {Aplicacion("IBR ", "IBR ", kClave, "FC  ", "000100000501A", "100"),
          Aplicacion("IBR ", "NC  ", "000100000510A", "ND  ", "000100000503A", "30")},
         {"1|10/03/2025|FC  -000100000501A|100,00||||||1000,00||1000,00",
          "1|12/03/2025|ND  -000100000503A|30,00||||||500,00||470,00"},
         {{5, "0,00"}}, "IBR"},
        {"10 ítems con cuatro filas: seis de relleno", kDatosConNotas,
         kFilasConNotas + QStringList{kNota510, kNota511} + QStringList(6, kRelleno), {}, "CB", "", 1, 10},
        {"3 ítems con cuatro filas: ninguna de relleno", kDatosConNotas, kFilasConNotas + QStringList{kNota510, kNota511},
         {}, "CB", "", 1, 3},
        {"3 copias por página, 5 ítems", kDatosTresAplicados,
         [] {
             QStringList filas;
             // Each copy is the three rows plus two fillers, making five items, so fifteen rows in
             // all. The copy number replaces the leading 1 of each expected row. The payment total
             // stays at 1900,00, since copies do not multiply it.
             for (const char* copia : {"1", "2", "3"})
                 for (const QString& f : kTresAplicados + QStringList(2, kRelleno))
                     filas << copia + f.mid(1);
             return filas;
         }(),
         {{5, "1900,00"}}, "CBCT", "", 3, 5},
        {"sin líneas: retenciones y descuentos del encabezado",
         {Aplica("FC  ", "000100000501A", "1000"), Encabezado("10, 20, 30, 40, 50")},
         {"1|10/03/2025|FC  -000100000501A|1000,00||||||1000,00||0"},
         {{5, "0,00"}, {6, "10,00"}, {7, "20,00"}, {8, "30,00"}, {9, "50,00"}, {10, "40,00"},
          {4, "Cero Pesos Con 00/100"}}},
        {"con líneas sin SUSS: solo la SUSS del encabezado; RI y RO sin ajuste",
         {Aplica("FC  ", "000100000501A", "1000"), Encabezado("10, 99, 30, 40, 50"), Linea(1, "1.1.21", "5"),
          Linea(2, "6901.RO", "7"), Linea(3, "1.1.01", "988")},
         {"1|10/03/2025|FC  -000100000501A|1000,00||||||1000,00||0", "1|||||||||||", "1||||Caja||||988,00||   1|"},
         {{6, "0,00"}, {7, "12,00"}, {8, "0,00"}, {9, "50,00"}, {10, "0,00"}}},
        {"RO con ajuste \"Su\": retención SUSS",
         {Aplica("FC  ", "000100000501A", "1000"), Encabezado("0, 0, 0, 0, 50"),
          testdb::Configuracion("CTA_RET_OTRA_6901.RO", "Su"), Linea(1, "6901.RO", "7"), Linea(2, "1.1.01", "993")},
         {"1|10/03/2025|FC  -000100000501A|1000,00||||||1000,00||0", "1||||Caja||||993,00||   1|"},
         {{7, "0,00"}, {9, "7,00"}}},
        {"descuento, cuenta de otra clase y cuenta que no existe pasadas",
         {Aplica("FC  ", "000100000501A", "1000"), Linea(1, "4.2.01", "25"), Linea(2, "6901.DC", "5"),
          Linea(3, "9.9.99", "5"), Linea(4, "1.1.01", "965")},
         {"1|10/03/2025|FC  -000100000501A|1000,00||||||1000,00||0", "1||||Caja||||965,00||   1|"},
         {{10, "25,00"}, {5, "965,00"}}},
        {"la cuenta de descuentos es la cuenta pedida: deja de contar",
         {Aplica("FC  ", "000100000501A", "1000"), Linea(1, "4.2.01", "25"), Linea(2, "1.1.01", "975")},
         {"1||FC  -000100000501A|1000,00|Caja||||975,00|0,00|   1|0"}, {{10, "0,00"}}, "CBCT", "4.2.01"},
        {"efectivo de la cuenta pedida pasado, su cheque impreso",
         {Aplica("FC  ", "000100000501A", "1000"), Linea(1, "1.1.01", "500"), Linea(2, "1.1.03", "500")},
         {"1||FC  -000100000501A|1000,00|Cheques de terceros en cartera||-||500,00|0,00|   1|0"},
         {{5, "500,00"}}, "CBCT", "1.1.01"},
        {"cheques propio y de terceros con el CUIT del librador",
         {Aplica("FC  ", "000100000501A", "10"),
          Linea(1, "1.1.03", "300", "", "IdBanco, NroComprobanteBancario, ChPropio, TJ_Observaciones",
                "'   2', 'x-9', 1, ' 20-12345678/9 '"),
          Linea(2, "1.1.03", "200", "", "IdBanco, NroComprobanteBancario, ChPropio, TJ_Observaciones",
                "'  77', 'y-1', NULL, ''")},
         {"1|10/03/2025|FC  -000100000501A|10,00|Cheques de terceros en cartera(Propio)|X-9 (20123456789)|   2-Banco "
          "de la Provincia||300,00|1000,00|   1|990,00",
          "1||||Cheques de terceros en cartera|Y-1|  77-||200,00||   1|"}},
        {"sin CUIT del librador",
         {testdb::Configuracion("IncluirCuitLibrador", "NO"), Aplica("FC  ", "000100000501A", "10"),
          Linea(1, "1.1.03", "300", "", "NroComprobanteBancario, TJ_Observaciones", "'x-9', '20-12345678-9'")},
         {"1|10/03/2025|FC  -000100000501A|10,00|Cheques de terceros en cartera|X-9|-||300,00|1000,00|   1|990,00"}},
        {"1234,5678 impreso con dos decimales; el total guarda los cuatro",
         {Aplica("FC  ", "000100000501A", "10"), Linea(1, "1.1.01", "1234.5678", "Pago 'a cuenta'")},
         {"1|10/03/2025|FC  -000100000501A|10,00|Caja||||1234,57|1000,00|   1|990,00"},
         {{5, "1234,57"}, {4, "Un Mil Doscientos Treinta Y Cuatro Pesos Con 56/100"}, {11, "Pago ''a cuenta''"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removes the receipt but not the origins, and the retention setting so that "Su" does not
        // reach later cases. AUX_MV_CPTE is left as it is: the row comparison then also shows that
        // the procedure clears what the previous case printed.
        Sql("DELETE FROM MV_APLICACION WHERE IDCOMPROBANTE_PRINT = '" + kClave +
            "' DELETE FROM MV_ASIENTOS WHERE Numero = '00000500' DELETE FROM V_MV_CPTE WHERE IdComprobante = '" +
            kClave + "' DELETE FROM TA_CONFIGURACION WHERE Clave = 'CTA_RET_OTRA_6901.RO'");
        // Has to come before the case's own data, because one case sets this to NO there.
        Config("IncluirCuitLibrador", "SI");
        for (const QString& s : c.datos) Sql(s);
        testenv::GtestOperator op;
        // Starts with one element to keep and one too many: the procedure must preserve element 0
        // and replace the rest with its eleven parameters.
        QStringList parametros{"previo", "de más"};
        ASSERT_TRUE(IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza(c.tc, "0001", "00000500", "X", c.cuenta, parametros,
                                                                   c.copias, c.items));
        EXPECT_EQ(Impresas().join('\n').toStdString(), c.filas.join('\n').toStdString());
        // Fatal on purpose of the indexing below, which reads up to element 11.
        ASSERT_EQ(parametros.size(), 12);
        EXPECT_EQ(parametros[0], "previo");
        // The whole text is compared, quotes included, which is why the apostrophes of the detail
        // "Pago 'a cuenta'" are expected doubled. In the same case 1234.5678 is rounded to 1234,57
        // as a figure, while the amount in words keeps 56/100.
        for (const auto& [i, valor] : c.parametros)
            EXPECT_EQ(parametros[i].toStdString(), (QString(kParametros[i - 1]) + " = '" + valor + "'").toStdString());
        if (!c.nulas.isEmpty()) {
            EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM AUX_MV_CPTE WHERE " + c.nulas), 1);
        }
    }
}

// Nothing to print: the station's rows go, another station's stay, the array is left alone.
TEST_P(ReciboTest, SinAplicacionesNiLineas) {
    // Both rows belong to another receipt, number 499, so the one that disappears does so because
    // of its station and not its voucher.
    Sql("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE) VALUES ('CBCT', 'PC1|CAJERO', '1', '000100000499X')");
    Sql("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE) VALUES ('CBCT', 'PC2|CAJERO', '1', '000100000499X')");
    QStringList parametros{"previo"};
    // Two copies of ten items are asked for, yet no filler is written when there is nothing to
    // print. The result is still true: it says that nothing failed, not that there are rows.
    EXPECT_TRUE(IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza("CBCT", "0001", "00000500", "X", "", parametros, 2, 10));
    EXPECT_EQ(testdb::Filas(ModGlobal::gDB.Get(), "SELECT USUARIO FROM AUX_MV_CPTE"), QStringList{"PC2|CAJERO"});
    EXPECT_EQ(parametros, QStringList{"previo"});
}

// Two stations print the same receipt one after the other: each keeps its own complete set.
TEST_P(ReciboTest, DosEstacionesElMismoRecibo) {
    for (const QString& s : kDatosTresAplicados) Sql(s);
    for (const char* estacion : {"PC1|CAJERO", "PC2|CAJERO"}) {
        ModGlobal::gPcUsuario = estacion;
        QStringList parametros{QString()};
        ASSERT_TRUE(IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza("CBCT", "0001", "00000500", "X", "", parametros, 2, 4));
    }
    // Checked only after both stations have printed; inside the first loop, the second print
    // wiping the rows of the first would go unnoticed.
    for (const char* estacion : {"PC1|CAJERO", "PC2|CAJERO"}) {
        SCOPED_TRACE(estacion);
        const QStringList filas = Impresas(estacion);
        // Two copies of four items: three rows and one filler each, so four of the eight begin
        // with 2.
        EXPECT_EQ(filas.size(), 8);
        EXPECT_EQ(filas.mid(0, 3), kTresAplicados);
        EXPECT_EQ(filas.filter(QRegularExpression("^2\\|")).size(), 4);
    }
}

// A statement the database refuses reaches the operator under the procedure's name: ignore goes
// on (the balance left "0"), abort ends with false.
TEST_P(ReciboTest, SentenciaRechazadaVaAlOperador) {
    for (const QString& s : kDatosTresAplicados) Sql(s);
    Sql("DROP VIEW VE_SALDOAPLICACION");
    {
        testenv::GtestOperator op;
        // One refusal for each of the three applied vouchers, as each looks up its own balance.
        for (int i = 0; i < 3; ++i) op.ExpectMsgBox(ui::vbIgnore, "VE_SALDOAPLICACION");
        QStringList parametros{QString()};
        EXPECT_TRUE(IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza("CBCT", "0001", "00000500", "X", "", parametros, 1, -1));
        EXPECT_TRUE(op.LastSeen().title.contains("GeneraAuxiliarRecibo_PagoCobranza"));
        QStringList filas = kTresAplicados;
        // Only the second voucher had a balance other than 0, so it is the only row that changes
        // when the lookup is ignored.
        filas[1].replace("||1600,00", "||0");
        EXPECT_EQ(Impresas().join('\n').toStdString(), filas.join('\n').toStdString());
        EXPECT_EQ(parametros.size(), 12);
    }
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbAbort, "VE_SALDOAPLICACION");
    QStringList parametros{QString()};
    EXPECT_FALSE(IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza("CBCT", "0001", "00000500", "X", "", parametros, 1, -1));
    // The three rows left by the ignored run are gone as well, so an aborted print leaves the
    // station with none, and the parameter list stays as the caller passed it.
    EXPECT_EQ(Impresas().size(), 0);
    EXPECT_EQ(parametros, QStringList{QString()});
}

TEST_P(ReciboTest, CuentasDeRetencion) {
    // Each function gives the account back when it is of its own kind of retention and an empty
    // text otherwise, so 1.1.22 is empty for IVA and itself for IIBB. The 6901.RO used below
    // exists only because SetUp inserts it.
    EXPECT_EQ(IMP_Recibos::CuentaRetencionIVA("1.1.21"), "1.1.21");
    EXPECT_EQ(IMP_Recibos::CuentaRetencionIVA("1.1.22"), "");
    EXPECT_EQ(IMP_Recibos::CuentaRetencionIIBB("1.1.22"), "1.1.22");
    EXPECT_EQ(IMP_Recibos::CuentaRetencionGanancias("2.1.09"), "2.1.09");
    EXPECT_EQ(IMP_Recibos::CuentaRetencionOtras("6901.RO"), "6901.RO");
    EXPECT_EQ(IMP_Recibos::CuentaRetencionOtras(" "), "");
}

// Runs every ReciboTest once per engine, with NombreMotor supplying the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ReciboTest, ::testing::Bool(), testdb::NombreMotor);
