// The accounts of a voucher's tax components on both sides, the accounting equivalent of a
// voucher type, the retention and discount accounts of receipts and payments, and whether an
// entry has a customer line.
#include "NumeracionFixture.h"

namespace {

using numeraciontest::NumeracionTest;

// Runs the account lookups against rows that each case writes itself. Account names carry their
// source as a prefix: S- for a configuration setting, T- for the settings row, I- for the input
// row. A wrong result therefore shows at once which source won.
class CuentasIvaTest : public NumeracionTest {
protected:
    // The base SetUp comes first, so these settings are written on top of what it prepares. The
    // discount settings serve different routines: CuentaIVADF and receipts fall back to S-DO,
    // CuentaIVACF to S-DR, and payments to S-DB.
    void SetUp() override {
        NumeracionTest::SetUp();
        Config("CuentaImpuestoInterno", "S-II");
        Config("CuentaDesCuentosOtorgados", "S-DO");
        Config("CuentaDesCuentosRecibidos", "S-DR");
        Config("CuentaDesCuentosObtenidos", "S-DB");
    }

    // The settings row: nullptr leaves the table without a row; otherwise "COLUMN=value" pairs.
    static void Tabla(const char* pares) {
        // The delete also runs for nullptr, otherwise the row of the previous case would survive
        // into a case that needs an empty table.
        Sql("DELETE FROM TA_CUENTASIVA");
        // An empty string still inserts a row holding just CODIGO. That differs from nullptr,
        // because the configuration fallbacks of CuentaIVADF and CuentaIVACF apply when a settings
        // row exists.
        if (pares) Inserta("TA_CUENTASIVA", "CODIGO='   1'" + QString(*pares ? ", " : "") + pares);
    }
    // Stores one input row keyed by motive and condition. With nullptr it returns without touching
    // the table, so callers must delete earlier rows themselves.
    static void Input(const QString& vista, const QString& motivo, int cond, const char* pares) {
        if (!pares) return;
        const QString clave = vista == "V_TA_INPUT_VENTAS" ? "IDMOTIVOVTA" : "IDMOTIVOCPRA";
        // Both key values arrive already quoted, so Inserta passes them through as they are and
        // their padding is kept.
        Inserta(vista, clave + "='" + UtilTexto().Rellena(motivo) + "', CONDIVA='" +
                           UtilTexto().Rellena(QString::number(cond)) + "'" + QString(*pares ? ", " : "") + pares);
    }
    // "COLUMN=value" pairs separated by ", ", values without quotes (NULL stays the keyword).
    static void Inserta(const QString& tabla, const QString& pares) {
        QStringList columnas, valores;
        // The pairs are cut at comma plus space, so a value must not contain that sequence. The
        // first equals sign ends the column name.
        for (const QString& par : pares.split(", ", Qt::SkipEmptyParts)) {
            const auto igual = par.indexOf('=');
            columnas << par.left(igual);
            const QString v = par.mid(igual + 1);
            // NULL and values that begin with a quote go in unchanged; the rest are wrapped in
            // quotes. DFI_IVARI=T-IVA becomes 'T-IVA', while DFI_IVARI='   ' stays a blank string,
            // which the tests need to tell blank from filled. Inner quotes are not escaped.
            valores << (v == "NULL" || v.startsWith('\'') ? v : "'" + v + "'");
        }
        Sql("INSERT INTO " + tabla + " (" + columnas.join(", ") + ") VALUES (" + valores.join(", ") + ")");
    }

    // Supplies the answers to message boxes that the accounting routines raise; ErroresAlOperador
    // queues them.
    testenv::GtestOperator op;
};

// Checks the order of sources on the sales side: the input row for the motive and condition wins,
// then the settings row, then the configuration for internal tax and discount. Blank or NULL
// columns count as unfilled and let the next source through.
TEST_F(CuentasIvaTest, LadoVentas) {
    // DFI_IVARI is filled here, so it is taken whatever the condition: condition 2 still gives
    // T-IVA, not T-NI. The V_ columns are left out, which makes the perceptions come from
    // DFI_RETPERC and DFI_RETIBTOS.
    const char* const kTabla = "DFI_IVARI=T-IVA, DFI_IVARNI=T-NI, DFI_IVACF=T-CF, DFI_IVARM=T-RM, DFI_IVAREC=T-REC, "
                               "DFI_RETPERC=T-RP, DFI_RETIBTOS=T-RIB";
    // The blank DFI_IVARI hands the choice to the condition: 2 and 6 give T-NI, 3 and 4 give T-CF,
    // 5 gives T-RM, and 1, 7 and 8 give nothing.
    const char* const kPorCondicion = "DFI_IVARI='   ', DFI_IVARNI=T-NI, DFI_IVACF=T-CF, DFI_IVARM=T-RM";
    // V_DFI_PERCIVA and DFI_RETPERC are both filled to prove the precedence: the result is T-PIVA,
    // not T-RP. The internal-tax account T-II also serves as the ITC account.
    const char* const kVColumnas = "V_DFI_PERCIVA=T-PIVA, DFI_RETPERC=T-RP, V_DFI_PERCIB=T-PIB, V_DFI_IMPINT=T-II, "
                                   "V_DFI_DESCUENTO=T-D";
    // Holds both tax accounts, so the condition has to choose: 1 takes I-IVA and 6 takes I-NI. It
    // has no surcharge column, which is why rec still comes from the settings row as T-REC.
    const char* const kInput = "DFI_IVARI=I-IVA, DFI_IVARNI=I-NI, V_DFI_PERCIVA=I-PIVA, V_DFI_PERCIB=I-PIB, "
                               "V_DFI_IMPINT=I-II, V_DFI_IMPITC=I-ITC, V_DFI_DESCUENTO=I-D";
    const struct {
        const char* caso;
        const char* tabla;   // nullptr: no settings row
        const char* input;   // nullptr: no input row for motive 7 and the condition
        const char* motivo;
        int cond;
        // Expected accounts in the order of the list compared below. Without a settings row the
        // configuration is not consulted: an input row with I-II gives that internal-tax account
        // but leaves ITC and discount empty, although S-II and S-DO are set.
        const char *iva, *rec, *percIva, *percIB, *impInt, *descuento, *itc;
    } casos[] = {
        {"sin motivo", kTabla, kInput, "", 1, "T-IVA", "T-REC", "T-RP", "T-RIB", "S-II", "S-DO", "S-II"},
        {"DFI_IVARI antes que la condición", kTabla, nullptr, "7", 2, "T-IVA", "T-REC", "T-RP", "T-RIB", "S-II", "S-DO",
         "S-II"},
        {"cond 1 sin DFI_IVARI", kPorCondicion, nullptr, "", 1, "", "", "", "", "S-II", "S-DO", "S-II"},
        {"cond 2", kPorCondicion, nullptr, "", 2, "T-NI", "", "", "", "S-II", "S-DO", "S-II"},
        {"cond 3", kPorCondicion, nullptr, "", 3, "T-CF", "", "", "", "S-II", "S-DO", "S-II"},
        {"cond 4", kPorCondicion, nullptr, "", 4, "T-CF", "", "", "", "S-II", "S-DO", "S-II"},
        {"cond 5", kPorCondicion, nullptr, "", 5, "T-RM", "", "", "", "S-II", "S-DO", "S-II"},
        {"cond 6", kPorCondicion, nullptr, "", 6, "T-NI", "", "", "", "S-II", "S-DO", "S-II"},
        {"cond 7", kPorCondicion, nullptr, "", 7, "", "", "", "", "S-II", "S-DO", "S-II"},
        {"cond 8", kPorCondicion, nullptr, "", 8, "", "", "", "", "S-II", "S-DO", "S-II"},
        {"columnas V_ antes que las de respaldo", kVColumnas, nullptr, "", 1, "", "", "T-PIVA", "T-PIB", "T-II", "T-D",
         "T-II"},
        {"fila de input", kTabla, kInput, "7", 1, "I-IVA", "T-REC", "I-PIVA", "I-PIB", "I-II", "I-D", "I-ITC"},
        {"fila de input, cond 6", kTabla, kInput, "7", 6, "I-NI", "T-REC", "I-PIVA", "I-PIB", "I-II", "I-D", "I-ITC"},
        {"input en blanco", kTabla, "DFI_IVARI='  ', V_DFI_IMPITC=NULL", "7", 1, "T-IVA", "T-REC", "T-RP", "T-RIB",
         "S-II", "S-DO", "S-II"},
        {"motivo sin fila para la condición", kTabla, nullptr, "7", 4, "T-IVA", "T-REC", "T-RP", "T-RIB", "S-II",
         "S-DO", "S-II"},
        {"sin fila de ajustes: solo el input", nullptr, "DFI_IVARI=I-IVA, V_DFI_IMPINT=I-II", "7", 1, "I-IVA", "", "",
         "", "I-II", "", ""},
        {"sin fila de ajustes ni input", nullptr, nullptr, "7", 1, "", "", "", "", "", "", ""},
        {"apóstrofo en el motivo", kTabla, nullptr, "7'", 1, "T-IVA", "T-REC", "T-RP", "T-RIB", "S-II", "S-DO", "S-II"},
    };
    for (const auto& c : casos) {
        Tabla(c.tabla);
        Sql("DELETE FROM V_TA_INPUT_VENTAS");
        // The row is stored under motive 7 even when the case calls with another motive. The case
        // with an empty motive thus has a row available and must still answer from the settings
        // row.
        Input("V_TA_INPUT_VENTAS", "7", c.cond, c.input);
        // Non-empty starting values prove that the routine overwrites its outputs; with neither
        // row present, all seven must come back empty.
        QString iva = "previa", rec = "previa", percIva = "previa", percIB = "previa", impInt = "previa",
                descuento = "previa", itc = "previa";
        ast::CuentaIVADF(static_cast<int16_t>(c.cond), iva, rec, percIva, percIB, impInt, descuento, c.motivo, itc);
        // Comparing whole lists shows all seven accounts in a single failure, next to the case
        // name.
        EXPECT_EQ(QStringList({iva, rec, percIva, percIB, impInt, descuento, itc}),
                  QStringList({c.iva, c.rec, c.percIva, c.percIB, c.impInt, c.descuento, c.itc}))
            << c.caso;
    }
    // Without the setting and any internal-tax column both internal-tax and ITC stay empty.
    Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'CuentaImpuestoInterno'");
    // The row must exist but be empty of accounts, so that the configuration step is reached and
    // the missing setting is what leaves the result blank.
    Tabla("");
    QString iva, rec, percIva, percIB, impInt = "x", descuento, itc = "x";
    ast::CuentaIVADF(1, iva, rec, percIva, percIB, impInt, descuento, "", itc);
    EXPECT_EQ(impInt, "");
    EXPECT_EQ(itc, "");
    // The discount has its own setting, so removing the internal-tax one does not affect it.
    EXPECT_EQ(descuento, "S-DO");
}

// On the purchase side the condition picks the column of the settings row: 1, 4 and 7 use
// CFI_IVARI, 3 and 6 use CFI_IVARI2, and 5 uses CFI_IVARI3 with CFI_IVARI as fallback. Condition 8
// also ends at CFI_IVARI. Condition 2 adds CFI_IVARI1 as the surcharge.
TEST_F(CuentasIvaTest, LadoCompras) {
    // C_CFI_IMPINT is absent on purpose for these expectations: internal tax and ITC both fall
    // back to S-II.
    const char* const kTabla = "CFI_IVARI=T-I, CFI_IVARI1=T-I1, CFI_IVARI2=T-I2, CFI_IVARI3=T-I3, "
                               "C_CFI_PERCIVA=T-PIVA, C_CFI_PERCIB=T-PIB, C_CFI_PERCGAN=T-PG, C_CFI_DESCUENTO=T-D";
    // From the input row CFI_IVARI is used under conditions 2, 3 and 5 alike, unlike in the
    // settings row. CFI_IVARNI appears just as the surcharge of condition 2, so conditions 3 and 5
    // leave rec empty.
    const char* const kInput = "CFI_IVARI=I-I, CFI_IVARNI=I-NI, C_CFI_PERCIVA=I-PIVA, C_CFI_PERCIB=I-PIB, "
                               "C_CFI_PERCGAN=I-PG, C_CFI_IMPINT=I-II, C_CFI_IMPITC=I-ITC, C_CFI_DESCUENTO=I-D";
    const struct {
        const char* caso;
        const char* tabla;
        const char* input;
        const char* motivo;
        int cond;
        // The order differs from the sales test: internal tax and discount come before the
        // perceptions, as in the parameters of CuentaIVACF. A mix-up would still compile, since
        // all of them are strings.
        const char *iva, *rec, *impInt, *descuento, *percIva, *percIB, *percGan, *itc;
    } casos[] = {
        {"cond 1", kTabla, nullptr, "", 1, "T-I", "", "S-II", "T-D", "T-PIVA", "T-PIB", "T-PG", "S-II"},
        {"cond 2: recargo", kTabla, nullptr, "", 2, "T-I", "T-I1", "S-II", "T-D", "T-PIVA", "T-PIB", "T-PG", "S-II"},
        {"cond 3", kTabla, nullptr, "", 3, "T-I2", "", "S-II", "T-D", "T-PIVA", "T-PIB", "T-PG", "S-II"},
        {"cond 4", kTabla, nullptr, "", 4, "T-I", "", "S-II", "T-D", "T-PIVA", "T-PIB", "T-PG", "S-II"},
        {"cond 5", kTabla, nullptr, "", 5, "T-I3", "", "S-II", "T-D", "T-PIVA", "T-PIB", "T-PG", "S-II"},
        {"cond 5 sin CFI_IVARI3", "CFI_IVARI=T-I, CFI_IVARI3=NULL", nullptr, "", 5, "T-I", "", "S-II", "S-DR", "", "", "",
         "S-II"},
        {"cond 6", kTabla, nullptr, "", 6, "T-I2", "", "S-II", "T-D", "T-PIVA", "T-PIB", "T-PG", "S-II"},
        {"cond 7", kTabla, nullptr, "", 7, "T-I", "", "S-II", "T-D", "T-PIVA", "T-PIB", "T-PG", "S-II"},
        {"cond 8: CFI_IVARI al final", kTabla, nullptr, "", 8, "T-I", "", "S-II", "T-D", "T-PIVA", "T-PIB", "T-PG",
         "S-II"},
        {"input cond 3", kTabla, kInput, "7", 3, "I-I", "", "I-II", "I-D", "I-PIVA", "I-PIB", "I-PG", "I-ITC"},
        {"input cond 5", kTabla, kInput, "7", 5, "I-I", "", "I-II", "I-D", "I-PIVA", "I-PIB", "I-PG", "I-ITC"},
        {"input cond 2", kTabla, kInput, "7", 2, "I-I", "I-NI", "I-II", "I-D", "I-PIVA", "I-PIB", "I-PG", "I-ITC"},
        {"impuesto interno de la tabla para el ITC", "C_CFI_IMPINT=T-II", nullptr, "", 1, "", "", "T-II", "S-DR", "",
         "", "", "T-II"},
        {"sin fila de ajustes", nullptr, "CFI_IVARI=I-I", "7", 5, "I-I", "", "", "", "", "", "", ""},
        {"sin motivo no se lee el input", kTabla, kInput, "", 5, "T-I3", "", "S-II", "T-D", "T-PIVA", "T-PIB", "T-PG",
         "S-II"},
    };
    for (const auto& c : casos) {
        Tabla(c.tabla);
        Sql("DELETE FROM V_TA_INPUT_COMPRAS");
        // In the last case this stores a row for motive 7 and condition 5, but the call passes no
        // motive, so T-I3 from the settings row is expected instead of I-I.
        Input("V_TA_INPUT_COMPRAS", "7", c.cond, c.input);
        QString iva = "previa", rec = "previa", impInt = "previa", descuento = "previa", percIva = "previa",
                percIB = "previa", percGan = "previa", itc = "previa";
        ast::CuentaIVACF(static_cast<int16_t>(c.cond), iva, rec, impInt, descuento, percIva, percIB, percGan, c.motivo,
                         itc);
        EXPECT_EQ(QStringList({iva, rec, impInt, descuento, percIva, percIB, percGan, itc}),
                  QStringList({c.iva, c.rec, c.impInt, c.descuento, c.percIva, c.percIB, c.percGan, c.itc}))
            << c.caso;
    }
}

// Uses the rows the fixture already holds instead of writing its own. The discount 4.2.01 and the
// internal tax 2.1.11 differ from S-DO and S-II, so the stored accounts must win over the settings
// made in SetUp.
TEST_F(CuentasIvaTest, DemoConsumidorFinal) {
    QString iva, rec, percIva, percIB, impInt, descuento, itc;
    ast::CuentaIVADF(5, iva, rec, percIva, percIB, impInt, descuento, "   1", itc);
    EXPECT_EQ(iva, "2.1.05");
    EXPECT_EQ(rec, "2.1.06");
    EXPECT_EQ(percIva, "2.1.07");
    EXPECT_EQ(percIB, "2.1.08");
    EXPECT_EQ(impInt, "2.1.11");
    EXPECT_EQ(itc, "2.1.11");
    EXPECT_EQ(descuento, "4.2.01");
    EXPECT_EQ(ast::ObtieneTCEquivalente("FC"), "FC");
}

// The type is trimmed and matched without regard to case, then looked up in its EQU_ setting. LNCC
// shares the setting of NCC, and LNDC that of NDC.
TEST_F(CuentasIvaTest, TipoEquivalente) {
    // The blanks around the value check that the setting is trimmed as well: the result is FCX.
    Config("EQU_FC", " FCX ");
    Config("EQU_NCC", "NCCX");
    Config("EQU_NDC", "NDCX");
    // TK without its setting must give an empty string, not the type itself.
    Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'EQU_TK'");
    // NCFP, CBFP and F'C come back as themselves, trimmed but with their case kept, so " cbfp "
    // gives "cbfp". FPC and an empty type give an empty string.
    const struct {
        const char *tipo, *equivalente;
    } casos[] = {{" fc ", "FCX"},  {"LNCC", "NCCX"}, {"ncc", "NCCX"}, {"LNDC", "NDCX"}, {"NCFP", "NCFP"},
                 {" cbfp ", "cbfp"}, {"TK", ""},       {"FPC", ""},     {"F'C", "F'C"},   {"", ""}};
    for (const auto& c : casos) EXPECT_EQ(ast::ObtieneTCEquivalente(c.tipo), c.equivalente) << c.tipo;
}

// Receipts read the CB_ columns and payments the PG_ ones; both fall back to the same CFI_
// retention columns. The discount falls back to the side's setting, and here that works even
// without a settings row, unlike in CuentaIVADF.
TEST_F(CuentasIvaTest, Retenciones) {
    const struct {
        const char* caso;
        const char* tabla;
        // Chooses the side. In the payment fallback case CB_RETIVA is filled but must be ignored,
        // so the result is F-I from CFI_RETPERC.
        bool recibo;
        bool sinAjuste;   // the side's discount setting removed
        const char *iva, *ib, *gan, *descuento;
    } casos[] = {
        {"sin fila, recibo", nullptr, true, false, "", "", "", "S-DO"},
        {"sin fila, pago", nullptr, false, false, "", "", "", "S-DB"},
        {"recibo con sus columnas", "CB_RETIVA=CB-I, CB_RETIB=CB-B, CB_RETGAN=CB-G, CB_DESCUENTO=CB-D", true, false,
         "CB-I", "CB-B", "CB-G", "CB-D"},
        {"respaldo del recibo", "CFI_RETPERC=F-I, CFI_RETIBTOS=F-B, CFI_RETIGAN=F-G", true, false, "F-I", "F-B", "F-G",
         "S-DO"},
        {"respaldo del pago", "CB_RETIVA=CB-I, CFI_RETPERC=F-I, PG_RETIB=PG-B", false, false, "F-I", "PG-B", "", "S-DB"},
        {"las columnas no se mezclan", "PG_RETGAN=PG-G, CFI_RETIGAN=F-G, PG_DESCUENTO=PG-D", true, false, "", "", "F-G",
         "S-DO"},
        {"sin descuento ni ajuste", "CB_RETIVA='  '", true, true, "", "", "", ""},
        {"pago con su descuento", "PG_DESCUENTO=PG-D", false, true, "", "", "", "PG-D"},
    };
    for (const auto& c : casos) {
        Tabla(c.tabla);
        // Both settings are written again for each case, because an earlier case may have deleted
        // one of them.
        Config("CuentaDesCuentosOtorgados", "S-DO");
        Config("CuentaDesCuentosObtenidos", "S-DB");
        if (c.sinAjuste)
            Sql(QString("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'")
                    .arg(c.recibo ? "CuentaDesCuentosOtorgados" : "CuentaDesCuentosObtenidos"));
        QString iva = "previa", ib = "previa", gan = "previa", descuento = "previa";
        ast::CuentaRetenciones(iva, ib, gan, descuento, c.recibo);
        EXPECT_EQ(QStringList({iva, ib, gan, descuento}), QStringList({c.iva, c.ib, c.gan, c.descuento})) << c.caso;
    }
}

// A failed column read raises a message box. Ignore carries on with the remaining steps, while
// Abort ends the routine and keeps what was assigned before.
TEST_F(CuentasIvaTest, ErroresAlOperador) {
    // A column missing from the settings row: the operator's answer decides, under the routine.
    Tabla("DFI_IVARI=T-IVA, CB_RETIVA=CB-I, CB_DESCUENTO=CB-D");
    Sql("ALTER TABLE TA_CUENTASIVA DROP COLUMN V_DFI_DESCUENTO");
    Sql("ALTER TABLE TA_CUENTASIVA DROP COLUMN CB_RETGAN");
    const struct {
        int respuesta;
        // After Ignore the discount still reaches its fallback S-DO. After Abort it is empty
        // rather than "previa", because the output was already cleared when the read failed.
        const char* descuento;
    } casos[] = {{ui::vbIgnore, "S-DO"}, {ui::vbAbort, ""}};
    for (const auto& c : casos) {
        QString iva, rec, percIva, percIB, impInt, descuento = "previa", itc;
        // The answer must be queued before the call, since the box appears while the routine is
        // running.
        op.ExpectMsgBox(c.respuesta);
        ast::CuentaIVADF(1, iva, rec, percIva, percIB, impInt, descuento, "", itc);
        EXPECT_TRUE(op.LastSeen().title.contains("CuentaIVADF")) << op.LastSeen().title.toStdString();
        EXPECT_EQ(iva, "T-IVA");
        EXPECT_EQ(descuento, c.descuento);
    }
    // With CB_RETGAN gone, the third value must end up empty, while CB_DESCUENTO is still read
    // after Ignore.
    QString ret[4] = {"a", "b", "c", "d"};
    op.ExpectMsgBox(ui::vbIgnore);
    ast::CuentaRetenciones(ret[0], ret[1], ret[2], ret[3], true);
    EXPECT_TRUE(op.LastSeen().title.contains("CuentaIVADF")) << op.LastSeen().title.toStdString();
    EXPECT_EQ(QStringList({ret[0], ret[1], ret[2], ret[3]}), QStringList({"CB-I", "", "", "CB-D"}));

    QString iva, rec, impInt, descuento, percIva, percIB, percGan, itc;
    Sql("ALTER TABLE TA_CUENTASIVA DROP COLUMN C_CFI_PERCGAN");
    op.ExpectMsgBox(ui::vbIgnore);
    ast::CuentaIVACF(1, iva, rec, impInt, descuento, percIva, percIB, percGan, "", itc);
    EXPECT_TRUE(op.LastSeen().title.contains("CuentaIVACF")) << op.LastSeen().title.toStdString();
    // The row has no purchase columns, so S-II shows that the configuration fallback still works
    // despite the failed read.
    EXPECT_EQ(impInt, "S-II");
}

// Voucher 7 has a line on customer account 2; voucher 8 exists but has none, and voucher 9 has no
// entry. All but the first must answer false.
TEST_F(CuentasIvaTest, AsientoConCuentaDeCliente) {
    Asiento("FC", "0001", "00000007", "A", 3, 10, "VTAS", 2024, "1.1.01");
    Asiento("FC", "0001", "00000007", "A", 3, 10, "VTAS", 2024, "2");   // customer account
    Asiento("FC", "0001", "00000008", "A", 3, 11, "VTAS", 2024, "1.1.01");
    Asiento("FC", "0001", "00000008", "A", 3, 11, "VTAS", 2024, "4.1.01");
    // Type and branch are accepted with surrounding blanks, and the type in lower case. Number and
    // letter are taken literally, so " A" does not match "A". Apostrophes must lead to false, not
    // to a failing query.
    const struct {
        const char *tc, *suc, *numero, *letra;
        bool tiene;
    } casos[] = {
        {"FC", "0001", "00000007", "A", true},   {" fc ", " 0001 ", "00000007", "A", true},
        {"FC", "0001", "00000008", "A", false},  {"FC", "0001", "00000009", "A", false},
        {"FC", "0001", " 0000007", "A", false},  {"FC", "0001", "00000007", " A", false},
        {"F'C", "0001", "0000'007", "A", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ast::AsientoTieneCuentaCliente(c.tc, c.suc, c.numero, c.letra), c.tiene)
            << c.tc << "|" << c.suc << "|" << c.numero << "|" << c.letra;
}

}  // namespace
