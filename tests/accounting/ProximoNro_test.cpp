// The next number of a voucher type: the booklet's candidate moved past what the type's own table
// already holds, and the demo shop numbering an invoice from 1.
#include "NumeracionFixture.h"
#include "common/ModGlobal_Globales.h"

namespace {

using numeraciontest::NumeracionTest;

class ProximoNroTest : public NumeracionTest {
protected:
    void SetUp() override {
        NumeracionTest::SetUp();
        // The trips table comes with the delivery-trip rows; the check only needs its key.
        if (!ModGlobal::gDB->ExisteTablaDB("MV_VIAJES"))
            Sql("CREATE TABLE MV_VIAJES (TC char(4) NOT NULL, IDCOMPROBANTE char(13) NOT NULL)");
    }
    // The number the type's booklet and tables give for branch 0001.
    QString Proximo(const QString& tc, const QString& letra, bool verificar = true) {
        QString tipo = tc, sucursal = "0001", numero, l = letra;
        bool modifica = false;
        ast::Obtener_Nro_Comprobante(tipo, sucursal, numero, l, modifica, verificar, "", "", false);
        EXPECT_EQ(tipo, tc);
        return numero;
    }
    void Booklet(const QString& tc, const QString& letra, int contador) {
        // A_SUC_DEFAULT once: the server refuses a column named twice.
        const QString a = letra == "A" ? QString() : "A_SUC_DEFAULT=1, ";
        Talonario(tc, 1, QString("LETRAS='%1', %3%1_SUC_DEFAULT=1, %1_ULTIMO_NRO=%2, %1_NRO_DESDE=1, "
                                 "%1_NRO_HASTA=99999999").arg(letra).arg(contador).arg(a));
    }
};

TEST_F(ProximoNroTest, ControlPorTipo) {
    testenv::GtestOperator op;
    Booklet("FC", "A", 100);
    EXPECT_EQ(Proximo("FC", "A"), "00000100");   // no entry: the candidate stands
    Asiento("FC", "0001", "00000100", "A", 3, 1);
    Asiento("FC", "0001", "00000200", "A", 3, 2);
    EXPECT_EQ(Proximo("FC", "A"), "00000201");
    EXPECT_EQ(Proximo("FC", "A", false), "00000100");

    Booklet("CBFP", "X", 5);
    Asiento("CBFP", "0001", "00000005", "X", 3, 3);
    Asiento("CBFP", "0001", "00000010", "X", 3, 4);
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('CBFP', '000100000011X', 0)");
    EXPECT_EQ(Proximo("CBFP", "X"), "00000011");
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('CBFP', '000100000015X', 0)");
    EXPECT_EQ(Proximo("CBFP", "X"), "00000016");

    Booklet("VJ", "X", 7);
    EXPECT_EQ(Proximo("VJ", "X"), "00000007");
    Sql("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000007X')\r\n"
        "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000009X')");
    EXPECT_EQ(Proximo("VJ", "X"), "00000010");

    Booklet("AJP", "X", 3);
    Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo) VALUES "
        "('AJP ', '000100000003X', 0, 1, '                     1001')");
    EXPECT_EQ(Proximo("AJP", "X"), "00000004");

    Booklet("OC", "X", 3);
    Asiento("OC", "0001", "00000003", "X", 3, 5);   // purchase orders never count as booked
    EXPECT_EQ(Proximo("OC", "X"), "00000003");
    Sql("INSERT INTO C_MV_CPTE (TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA) VALUES "
        "('OC  ', '000100000003X', 0, '0001', '99999999', 'X')");
    EXPECT_EQ(Proximo("OC", "X"), "00000001");
    Sql("INSERT INTO C_MV_CPTE (TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA) VALUES "
        "('OC  ', '000100000050X', 0, '0001', '00000050', 'X')");
    EXPECT_EQ(Proximo("OC", "X"), "00000051");

    // A type in no list: the candidate's control row goes at once.
    Booklet("CMV", "X", 4);
    Sql("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CMV ', '0001', '00000004', 'X')\r\n"
        "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CMV ', '0001', '00000003', 'X')");
    EXPECT_EQ(Proximo("CMV", "X"), "00000004");
    EXPECT_EQ(Valor("SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE TC = 'CMV'"), "00000003");
}

TEST_F(ProximoNroTest, SinTipoSinTalonarioYAlias) {
    testenv::GtestOperator op;
    QString tc, sucursal = "s", numero = "n", letra = "l";
    bool modifica = true;
    ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, "", "", false);
    EXPECT_EQ(sucursal + numero + letra, "snl");

    tc = "ZZ";
    ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, "", "", false);
    EXPECT_EQ(sucursal + "|" + numero + "|" + letra, "1|1|X");

    Config("NUM_TKFC", "FC");
    Booklet("FC", "A", 42);
    tc = "TKFC";
    sucursal.clear();
    letra = "A";
    ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, "", "", false);
    EXPECT_EQ(tc, "TKFC");
    EXPECT_EQ(numero, "00000042");
    // Without the alias the type's own booklets count (the demo's, from 1).
    ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, "", "", true);
    EXPECT_EQ(numero, "00000001");
}

TEST_F(ProximoNroTest, FacturaDelDemoDeUnoEnUno) {
    testenv::GtestOperator op;   // no message
    const auto proximo = [](QString& sucursal, QString& numero, QString& letra) {
        QString tc = "FC";
        bool modifica = true;
        sucursal.clear();
        letra = "A";
        ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, "", ModGlobal::gUNegocio, false);
    };
    ModGlobal::gUNegocio = "   1";
    QString sucursal, numero, letra;
    proximo(sucursal, numero, letra);
    EXPECT_EQ(sucursal + "|" + numero + "|" + letra, "0001|00000001|A");

    // The save's statements: the voucher row and the booklet moved on, in one transaction.
    QString tc = "FC", sentencia;
    const QString siguiente = "00000002";
    ast::ActualizaUltimoNroCpte(tc, "VENTAS", sucursal, siguiente, letra, true, sentencia);
    Sql("BEGIN TRANSACTION\r\nINSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('FC  ', '" + sucursal +
        numero + letra + "', 0)\r\n" + sentencia + "\r\nCOMMIT TRANSACTION");
    proximo(sucursal, numero, letra);
    EXPECT_EQ(numero, "00000002");
}

}  // namespace
