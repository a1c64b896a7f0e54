// The save's settling statements on the demo shop: a debit note reconciling a pending supplier
// credit note (amounts compared, the question, the statements run on the database), and the
// account balances the point-of-sale server keeps (signed total, amount collected, salesman row,
// several saves, a rolled-back save, another station).
#include "ValidadorFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/vb/Conversions.h"
#include "voucher/grabacion/CpteAGrabar.h"

using vouchertest::ValidadorTest;
using namespace grabaciontest;
using vb::Currency;

namespace {

class CobranzaTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        ModFacturacionElectronica::gEsElectronica = false;
        ModGlobal::gUNegocio = "   1";
        ModGlobal::gNDAuto = false;
        ModGlobal::gEsServidorTpv = false;
    }
    void TearDown() override {
        ModGlobal::gNDAuto = false;
        ModGlobal::gEsServidorTpv = false;
        ValidadorTest::TearDown();
    }
    // The statements the list holds, empty elements left out.
    static QStringList Sentencias(const QStringList& lista) {
        QStringList out;
        for (const QString& s : lista)
            if (!s.isEmpty()) out << s;
        return out;
    }
    // Runs the statements in one transaction, committed or rolled back.
    static void Corre(const QStringList& lista, bool confirma = true) {
        Sql("BEGIN TRANSACTION\r" + Sentencias(lista).join("\r"));
        Sql(confirma ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION");
    }
};

// ---- supplier credit-note reconciliation ----

class ConciliaNCPETest : public CobranzaTest {
protected:
    void SetUp() override {
        CobranzaTest::SetUp();
        // The pending credit note 0001-00000041 A: 850 of goods and 150 on the goods-difference
        // account on the credit side, its 1000 on the debit side, applied to an invoice.
        Sql("DELETE FROM V_TA_CPTE WHERE CODIGO = 'NCPE'");
        Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, DebeHaber) VALUES "
            "('NCPE', 1, 'Nota de credito pendiente', '   1', 'A', 'COMPRAS', 'H')");
        int secuencia = 0;
        for (auto [cuenta, dh, importe] : {std::tuple{"2.1.01", "D", "1000"}, std::tuple{"5.1.01", "H", "850"},
                                           std::tuple{"5.1.09", "H", "150"}})
            Sql(QString("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, "
                        "[Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg) VALUES ('10/03/2024', 3, "
                        "40, '%1', %2, '%3', %4, 2024, 'NCPE', '0001', '00000041', 'A', 'COMP')")
                    .arg(cuenta).arg(++secuencia).arg(dh, importe));
        Sql("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
            "LETRA_ORIGEN, IMPORTE) VALUES ('5', 'NCPE', '0001', '00000041', 'A', 'FC  ', '0001', '00000003', 'A', 1000)");
        Config("CuentaDifMercaderiaIVA", "5.1.09");
    }
    static void Nota(FrmMvVentas& w, const QString& importe) {
        Cpte(w, "ND");
        w.lblTC->SetCaption("NCPE");
        w.Campo("AP_SUCURSAL")->SetText("0001");
        w.Campo("AP_NUMERO")->SetText("00000041");
        w.Campo("AP_LETRA")->SetText("A");
        w.mTotales->mOtrosSinIVA = Currency::Parse(importe);
    }
};

TEST_F(ConciliaNCPETest, AmountsComparedAndStatementsAppended) {
    struct Caso {
        const char* nombre;
        QString notaDebito;
        bool sinCuentaDiferencia, lote;
        int pregunta;   // 0: none
        bool agrega;
        bool filaIvaMarcada = false;   // the 150 row marked as the note's VAT, as its entry window writes it
    } casos[] = {
        {"iguales", "850", false, false, 0, true},
        {"distintos, si", "849.99", false, false, ui::vbYes, true},
        {"distintos, no", "849.99", false, false, ui::vbNo, false},
        {"sin cuenta de diferencia", "1000", true, false, 0, true},
        {"sin cuenta de diferencia, la fila de IVA marcada", "850", true, false, 0, true, true},
        {"lote de debitos", "1", false, true, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.sinCuentaDiferencia) Sql("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CuentaDifMercaderiaIVA'");
        Sql(QString("UPDATE MV_ASIENTOS SET NroCAI = %1 WHERE TC = 'NCPE' AND Cuenta = '5.1.09'")
                .arg(c.filaIvaMarcada ? "'ESIVA'" : "NULL"));
        ModGlobal::gNDAuto = c.lote;
        testenv::GtestOperator op;
        FrmMvVentas w;
        Nota(w, c.notaDebito);
        if (c.pregunta)
            op.ExpectMsgBox(c.pregunta, "Los Importes de la Conciliación no coinciden!!!\r\nNota de Debito = 849,99\r\n"
                                        "Nota de Credito = 850\r\n\r\n¿Desea continuar?");
        QStringList lista{QString()};
        w.ConciliaNCPE(lista);
        EXPECT_EQ(w.mCampoConError, !c.agrega);
        const QStringList s = Sentencias(lista);
        if (!c.agrega) {
            EXPECT_TRUE(s.isEmpty());
            continue;
        }
        ASSERT_EQ(s.size(), 2);
        EXPECT_EQ(s[0], "DELETE MV_APLICACION WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND NUMERO = '00000041' AND LETRA = 'A'");
        EXPECT_TRUE(s[1].endsWith("\r\nUPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND "
                                  "NUMERO = '00000041' AND LETRA = 'A'"))
            << s[1].toStdString();
        EXPECT_TRUE(s[1].contains("INSERT INTO MV_ASIENTOS")) << s[1].toStdString();
        if (c.sinCuentaDiferencia) Config("CuentaDifMercaderiaIVA", "5.1.09");
    }
}

// The statements run: the applications go, the reversal cancels the note's entry, its rows are
// reconciled; rolled back, the note stays pending.
TEST_F(ConciliaNCPETest, StatementsRunOnTheDatabase) {
    const auto saldo = [] {
        return Filas("SELECT SUM(CASE WHEN [Debe-Haber] = 'D' THEN Importe ELSE -Importe END) FROM MV_ASIENTOS "
                     "WHERE Sucursal = '0001' AND Numero = '00000041'");
    };
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "confirmado" : "deshecho");
        testenv::GtestOperator op;
        FrmMvVentas w;
        Nota(w, "850");
        QStringList lista{QString()};
        w.ConciliaNCPE(lista);
        Corre(lista, confirma);
        // The invoice's application gives way to the reversal's.
        EXPECT_EQ(Cuenta("MV_APLICACION WHERE TC = 'NCPE' AND TCO_ORIGEN = 'FC'"), confirma ? 0 : 1);
        EXPECT_EQ(Cuenta("MV_APLICACION WHERE TC = 'NCPE' AND TCO_ORIGEN = 'NCPE' AND LETRA_ORIGEN = 'C'"), confirma ? 1 : 0);
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND CONCILIADO = '1'"),
                  QStringList{confirma ? "6" : "0"});
        EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE [NUMERO ASIENTO] NOT IN (5701, 6901) AND Sucursal <> '0099'"), confirma ? 6 : 3);   // but the demo's entries
        EXPECT_EQ(vb::CCur(saldo().value(0)), Currency());
    }
}

// In the save of a debit note: the refusal sends nothing; the confirmed one stores the note and
// reconciles the credit note in the same batch.
TEST_F(ConciliaNCPETest, InTheSave) {
    NombrePrograma n("KR_V_MV_VENTAS");
    const int cabeceras = Cuenta("V_MV_CPTE");
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Nota(w, "849.99");
        op.ExpectMsgBox(ui::vbNo, "Los Importes de la Conciliación no coinciden!!!");
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(Cuenta("V_MV_CPTE"), cabeceras);
        EXPECT_EQ(Cuenta("MV_APLICACION WHERE TC = 'NCPE' AND TCO_ORIGEN = 'FC'"), 1);
        EXPECT_EQ(TranCount(), 0);
    }
    testenv::GtestOperator op;
    FrmMvVentas w;
    Nota(w, "850");
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(Cuenta("V_MV_CPTE"), cabeceras + 1);
    EXPECT_EQ(Cuenta("MV_APLICACION WHERE TC = 'NCPE' AND TCO_ORIGEN = 'FC'"), 0);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND CONCILIADO = '1'"), QStringList{"6"});
}

// ---- account balances ----

class AcumuladorTest : public CobranzaTest {
protected:
    static QStringList Saldos() {
        return Filas("SELECT '[' + RTRIM(CUENTA) + ']', '[' + RTRIM(IDVENDEDOR) + ']', SALDO FROM MA_CUENTAS_SALDOS ORDER BY CUENTA, IDVENDEDOR");
    }
    // One voucher's statements for account `cuenta` (as typed) and salesman `vendedor`.
    static QStringList Lista(FrmMvVentas& w, const QString& tc, const QString& cuenta, const QString& vendedor,
                             const QString& total, const QString& cobrado) {
        w.Campo("CUENTA")->SetText(cuenta);
        w.Campo("IDVENDEDOR")->SetText(vendedor);
        w.mTotales->mTotal = Currency::Parse(total);
        w.mTotales->mTotalCobrado = Currency::Parse(cobrado);
        QStringList lista{QString()};
        w.ActualizaAcumulador(w.LeeCpteAGrabar(), lista, tc);
        return lista;
    }
};

TEST_F(AcumuladorTest, StatementsByCase) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "FC");
    // Another station writes nothing.
    EXPECT_EQ(Lista(w, "FC  ", "1", "5", "100", "100"), QStringList{QString()});
    ModGlobal::gEsServidorTpv = true;
    struct Caso {
        const char* nombre;
        QString tc, cuenta, vendedor, total, cobrado;
        int sentencias;
        QStringList saldos;   // after this case, added to the earlier ones
    } casos[] = {
        {"sin vendedor ni cobro", "FC  ", "1", "", "100", "0", 1, {"[1]|[]|100"}},
        {"sin vendedor, cobrado", "FC  ", "1", " ", "250.5", "50.5", 2, {"[1]|[]|300"}},
        {"con vendedor, primera vez", "FC  ", "2", "5", "80", "0", 2, {"[1]|[]|300", "[2]|[]|80", "[2]|[   5]|80"}},
        {"nota de credito", "NC  ", "2", "5", "30", "0", 2, {"[1]|[]|300", "[2]|[]|50", "[2]|[   5]|50"}},
        {"cobrado igual al total", "FC  ", "2", "5", "70", "70", 4, {"[1]|[]|300", "[2]|[]|50", "[2]|[   5]|50"}},
        {"cuenta con blancos y apostrofo", "FC  ", " O'K ", "", "10", "0", 1,
         {"[ O'K]|[]|10", "[1]|[]|300", "[2]|[]|50", "[2]|[   5]|50"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList lista = Lista(w, c.tc, c.cuenta, c.vendedor, c.total, c.cobrado);
        EXPECT_EQ(Sentencias(lista).size(), c.sentencias);
        EXPECT_TRUE(lista.last().isEmpty());
        Corre(lista);
        QStringList saldos = Saldos();
        for (QString& s : saldos) s = s.section('|', 0, 1) + "|" + vb::CStr(Currency::Parse(s.section('|', 2)));
        EXPECT_EQ(saldos, c.saldos);
    }
    // The statement as the balances' reader expects it, the account as typed.
    const QStringList s = Sentencias(Lista(w, "FC  ", " 7 ", "", "12.5", "0"));
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0], "if exists (select * from ma_cuentas_saldos where cuenta = ' 7 ' and idvendedor = '') UPDATE "
                    "MA_CUENTAS_SALDOS SET SALDO = SALDO + 12.5  WHERE CUENTA = ' 7 ' AND IDVENDEDOR = '' else insert "
                    "into  MA_CUENTAS_SALDOS (cuenta,SALDO,idvendedor) values (' 7 ',12.5 ,'')");
    // A rolled-back save changes nothing.
    const QStringList antes = Saldos();
    Corre(Lista(w, "FC  ", "1", "5", "999", "0"), false);
    EXPECT_EQ(Saldos(), antes);
}

// In the save: two invoices of the point-of-sale server add up; the balances take the voucher's
// own sign.
TEST_F(AcumuladorTest, TwoSavesAddUp) {
    NombrePrograma n("KR_V_MV_VENTAS");
    ModGlobal::gEsServidorTpv = true;
    for (const char* numero : {"00000077", "00000078"}) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "FC", numero);
        w.Campo("IdVendedor")->SetText("1");
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError) << numero;
    }
    QStringList saldos = Saldos();
    for (QString& s : saldos) s = s.section('|', 0, 1) + "|" + vb::CStr(Currency::Parse(s.section('|', 2)));
    EXPECT_EQ(saldos, QStringList({"[1]|[]|2001", "[1]|[   1]|2001"}));
}

}  // namespace
