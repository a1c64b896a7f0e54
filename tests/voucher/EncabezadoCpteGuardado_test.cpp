// The header of a stored voucher on the demo shop: the stored row copied into the header after
// the account's validation filled it from the master (stored address over the master's, VAT
// condition and document only where the master gave none, null columns keeping the master's
// value, a warehouse of another business unit, currency and rate), and the error routine's
// retry and ignore per assignment.
#include "ValidadorFixture.h"
#include "data/ModGlobal_Periodos.h"
#include "platform/vb/Conversions.h"
#include <functional>
#include <vector>

using vouchertest::ValidadorTest;

namespace {

// The account's validation stood in for: it records the boxes it saw and fills the header as the
// customer's master would.
class VentanaGuardado : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        validado = Texto->DataField();
        cuentaVista = Campo("CUENTA")->Text();
        sucursalVista = Campo("SucursalCuenta")->Text();
        Campo("DOMICILIO")->SetText("Domicilio actual 1");
        Campo("Nombre")->SetText("Nombre del maestro");
        Campo("CONDICIONIVA")->SetText(condicionMaestro);
        Campo("DOCUMENTOTIPO")->SetText("");
        Campo("IdVendedor")->SetText("2");
        Campo("IDLISTA")->SetText("7");
        Campo("IDCOND_CPRA_VTA")->SetText("3");
    }
    QString condicionMaestro = "1";
    QString validado, cuentaVista, sucursalVista;
};

class EncabezadoGuardadoTest : public ValidadorTest {
protected:
    // One stored invoice of customer 3; `cambios` sets further columns.
    static void Guarda(const QString& cambios) {
        Sql("DELETE FROM V_MV_CPTE WHERE TC = 'FC  ' AND IdComprobante = '000100000777A'\n"
            "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, SucursalCuenta, Nombre, DOMICILIO, "
            "Localidad, CodigoPostal, IDPROVINCIA, TELEFONO, DOCUMENTOTIPO, DOCUMENTONUMERO, CondicionIva, "
            "NroComprobanteAsociado, ClasePrecio, IdDeposito, idmotivocpravta, IDCOND_CPRA_VTA, IdVendedor, IdLista, "
            "Moneda, Cotizacion, PorcDescuento1, PorcDescuento2, PorcDescuento3, PorcDescuento4) VALUES ('FC  ', "
            "'000100000777A', 0, ' 3 ', 0, ' Ferretería Los Andes ', ' San Juan 45 ', ' Mendoza ', ' 5500 ', '  13', "
            "'261-444', '  80', ' 30-1 ', '   5', ' 0001-00000012 ', 2, '   1', '   4', '   1', '   1', '   2', '   2', "
            "350.25, 5, 2.5, 0, 1)\n" +
            (cambios.isEmpty() ? QString()
                               : "UPDATE V_MV_CPTE SET " + cambios + " WHERE IdComprobante = '000100000777A'\n"));
    }
    static void Lee(ado::Recordset& rs) {
        QString sql = "SELECT * FROM V_MV_CPTE WHERE IdComprobante = '000100000777A'";
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        ASSERT_FALSE(rs.EOF_());
    }
    static void Monedas(FrmMvVentas& w) {
        w.CmbMoneda->addItem("Pesos");
        w.CmbMoneda->addItem("Dólares");
        w.CmbMoneda->SetListIndex(0, false);
    }
};

struct CasoGuardado {
    const char* nombre;
    const char* cambios;   // columns of the stored row
    std::function<void(VentanaGuardado&)> prepara;
    std::vector<std::pair<const char*, const char*>> esperado;   // header box, text
};

}  // namespace

TEST_F(EncabezadoGuardadoTest, FilaGuardadaAlEncabezado) {
    QString motivo;
    bool bloquea = false;
    const QString propio =
        ModGlobal::ObtieneDepositoDefault(ModGlobal::gUsuarioLogeado, false, motivo, bloquea).trimmed();
    ASSERT_FALSE(propio.isEmpty());
    ASSERT_NE(propio, "9");
    const QByteArray propioUtf8 = propio.toUtf8();
    const CasoGuardado casos[] = {
        {"lo guardado con el comprobante sobre el maestro", "", nullptr,
         {{"CUENTA", "3"}, {"SucursalCuenta", "0"}, {"Nombre", "Ferretería Los Andes"}, {"DOMICILIO", "San Juan 45"},
          {"LOCALIDAD", "Mendoza"}, {"CODIGOPOSTAL", "5500"}, {"IDPROVINCIA", "13"}, {"TELEFONO", "261-444"},
          {"CONDICIONIVA", "1"}, {"DOCUMENTOTIPO", "80"}, {"NroComprobanteAsociado", "0001-00000012"},
          {"CLASEPR", "2"}, {"IDDEPOSITO", "1"}, {"IdMotivoVta", "4"}, {"IDCOND_CPRA_VTA", "1"}, {"IdVendedor", "1"},
          {"IDLISTA", "2"}}},
        {"sin condición en el maestro: la guardada", "", [](VentanaGuardado& w) { w.condicionMaestro = "  "; },
         {{"CONDICIONIVA", "5"}}},
        {"columnas nulas: queda lo del maestro", "IdVendedor = NULL, IdLista = NULL, IDCOND_CPRA_VTA = NULL, "
                                                 "ClasePrecio = NULL, NOMBRE = NULL, IdDeposito = NULL",
         [](VentanaGuardado& w) {
             w.Campo("CLASEPR")->SetText("1");
             w.Campo("IDDEPOSITO")->SetText("5");
         },
         {{"IdVendedor", "2"}, {"IDLISTA", "7"}, {"IDCOND_CPRA_VTA", "3"}, {"Nombre", ""}, {"CLASEPR", "1"},
          {"IDDEPOSITO", "5"}}},
        {"depósito de otra unidad de negocio: el del usuario", "IdDeposito = '   9'", nullptr,
         {{"IDDEPOSITO", propioUtf8.constData()}}},
    };
    Sql("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   9', 'Depósito Sur', '   2')");
    for (const CasoGuardado& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guarda(QString::fromUtf8(c.cambios));
        testenv::GtestOperator op;
        VentanaGuardado w;
        Prepara(w);
        w.mUNegocio = "   1";
        if (c.prepara) c.prepara(w);
        ado::Recordset rs;
        Lee(rs);
        w.AsignaDatosEncabezadoCpte(rs);
        // The account was validated from the branch box, with both boxes already written.
        EXPECT_EQ(w.validado.toUpper(), "SUCURSALCUENTA");
        EXPECT_EQ(w.cuentaVista, "3");
        EXPECT_EQ(w.sucursalVista, "0");
        for (const auto& [campo, texto] : c.esperado)
            EXPECT_EQ(w.Campo(campo)->Text(), QString::fromUtf8(texto)) << campo;
        EXPECT_DOUBLE_EQ(w.mPorcDescuento1, 5);
        EXPECT_DOUBLE_EQ(w.mPorcDescuento2, 2.5);
        EXPECT_DOUBLE_EQ(w.mPorcDescuento3, 0);
        EXPECT_DOUBLE_EQ(w.mPorcDescuento4, 1);
        EXPECT_FALSE(rs.EOF_());   // left open and positioned
    }
}

TEST_F(EncabezadoGuardadoTest, MonedaYCotizacionGuardadas) {
    struct Caso {
        const char* nombre;
        const char* cambios;
        bool multiples, habilitada;
        int indice;
        const char* moneda;
        const char* cargada;
        double cotizacion;
    };
    const Caso casos[] = {
        {"moneda 2 con su cotización", "", true, true, 1, "   2", "   2", 350.25},
        {"moneda vacía: la local", "Moneda = NULL", true, true, 0, "1", "1", 350.25},
        {"lista de monedas deshabilitada: nada cambia", "", true, false, 0, "9", "", 1.5},
        {"sin múltiples monedas: nada cambia", "", false, true, 0, "9", "", 1.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guarda(QString::fromUtf8(c.cambios));
        testenv::GtestOperator op;
        VentanaGuardado w;
        Prepara(w);
        Monedas(w);
        w.mMonedaCpte = "9";
        w.mMonedaAnterior = "9";
        w.mCotizacionCpte = vb::CCur(vb::Variant(1.5));
        ModGlobal::gUsaMultiplesMonedas = c.multiples;
        w.CmbMoneda->SetEnabled(c.habilitada);
        ado::Recordset rs;
        Lee(rs);
        w.AsignaDatosEncabezadoCpte(rs);
        EXPECT_EQ(w.CmbMoneda->ListIndex(), c.indice);
        EXPECT_EQ(w.mMonedaCpte, c.moneda);
        EXPECT_EQ(w.mMonedaAnterior, c.cargada[0] ? c.moneda : "9");
        EXPECT_EQ(w.mMonedaCpteCargado, c.cargada);
        EXPECT_EQ(w.mCotizacionCpte, vb::CCur(vb::Variant(c.cotizacion)));
        // Selecting the stored currency does not run the list's change, which would take today's rate.
        EXPECT_TRUE(w.CmbMoneda->toolTip().isEmpty());
    }
}

TEST_F(EncabezadoGuardadoTest, CadaAsignacionEsUnPasoDelErrorRoutine) {
    // A header row without the seller's column: that assignment fails and the routine asks.
    const QString columnas = "SELECT Cuenta, SucursalCuenta, Nombre, Telefono, Domicilio, Localidad, CODIGOPOSTAL, "
                             "idProvincia, CondicionIva, documentotipo, documentonumero, NROCOMPROBANTEASOCIADO, ClasePrecio, "
                             "IdDeposito, IdMotivoCpraVta, IDCOND_CPRA_VTA, IdLista, Moneda, Cotizacion, PORCDESCUENTO1, "
                             "PORCDESCUENTO2, PORCDESCUENTO3, PORCDESCUENTO4 FROM V_MV_CPTE WHERE IdComprobante = "
                             "'000100000777A'";
    Guarda("");
    struct Caso {
        const char* nombre;
        std::vector<int> respuestas;   // the operator's answers, one per prompt
        const char* lista;             // the list box after the call
        double descuento4;
    };
    const Caso casos[] = {
        // Ignore goes on with the next assignment: the list and the discounts still come.
        {"ignorar", {ui::vbIgnore}, "2", 1},
        // Retry runs the same assignment again (it fails again and is asked again).
        {"reintentar, luego ignorar", {ui::vbRetry, ui::vbIgnore}, "2", 1},
        // Anything else leaves the header filled up to the failing assignment.
        {"anular", {ui::vbAbort}, "7", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        VentanaGuardado w;
        Prepara(w);
        for (int r : c.respuestas) op.ExpectMsgBox(r, "");
        ado::Recordset rs;
        QString sql = columnas;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        w.AsignaDatosEncabezadoCpte(rs);
        EXPECT_EQ(op.Seen().size(), c.respuestas.size());
        EXPECT_TRUE(op.LastSeen().title.contains("AsignaDatosEncabezadoCpte")) << op.LastSeen().title.toStdString();
        EXPECT_EQ(w.Campo("IDCOND_CPRA_VTA")->Text(), "1");   // before the seller
        EXPECT_EQ(w.Campo("IdVendedor")->Text(), "2");        // the validator's
        EXPECT_EQ(w.Campo("IDLISTA")->Text(), c.lista);
        EXPECT_DOUBLE_EQ(w.mPorcDescuento4, c.descuento4);
    }
}
