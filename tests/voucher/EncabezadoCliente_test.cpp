// The header on the demo shop: an account's record copied into the header boxes (observation
// mark, street and number, gross-income perception by point of sale, currency, supplier side, no
// additional data), a header box entered, the descriptions beside the coded boxes, and the small
// questions on the applied delivery note, the electronic record and advance invoices.
#include "ValidadorFixture.h"
#include "accounting/ast.h"
#include "documents/FrmConsComprobantes.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "voucher/encabezado/FrmMvVentas_Consulta.h"
#include <QFrame>
#include <functional>

using vouchertest::ValidadorTest;

namespace {

// Fixture for the header tests. Cuenta stores an account and its additional data, Lee opens that
// account's row through the customer or supplier view, and a test hands the row to
// AsignaDatosclienteTXT and reads the header boxes.
class DatosEncabezadoTest : public ValidadorTest {
protected:
    // An account of the customer view with its additional data; `extra` sets more columns.
    static void Cuenta(const QString& codigo, const QString& tipovista, const QString& extra) {
        // The values carry stray blanks and codes right-aligned to four characters, so the
        // expected texts show which ones get trimmed. `extra` runs as an UPDATE after both inserts
        // and so wins over the base values: "MONEDA = 2" replaces the 1 inserted here. It is raw
        // SQL, so text values bring their own quotes.
        Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA) VALUES ('" + codigo +
            "', '  Cuenta " + codigo + "  ', 0, 0, '" + tipovista + "')\n"
            "INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, LOCALIDAD, CPOSTAL, PROVINCIA, TELEFONO, DOCUMENTO_TIPO, "
            "NUMERO_DOCUMENTO, IVA, IDMOTIVOVTA, IDMOTIVOCPRA, IDLISTA, CLASE, IDCOND_CPRA_VTA, CODIGOIMPUTACION, "
            "RETIBR_IDRETENCION, RETIBR_IDRETENCIONONLINE, RETIVA_IDRETENCION, ZONA, MONEDA, CLASIFICACION) VALUES ('" +
            codigo +
            "', ' Colón ', ' 789 ', 'Villa Allende', '5105', '   3', '351-555', '  80', '20234567897', '   6', '   1', "
            "'   3', '   9', 2, '   2', ' 5.1.01 ', '   7', '   8', '   1', 'Z1 ', 1, 'ORO')\n" +
            (extra.isEmpty() ? QString() : "UPDATE MA_CUENTASADIC SET " + extra + " WHERE CODIGO = '" + codigo + "'\n"));
    }
    static void Lee(ado::Recordset& rs, const QString& vista, const QString& codigo) {
        // The row comes back open in `rs`. A failed ASSERT returns from this helper only, and the
        // test that called it goes on.
        QString sql = "SELECT * FROM " + vista + " WHERE CODIGO = '" + codigo + "'";
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        ASSERT_FALSE(rs.EOF_()) << sql.toStdString();
    }
};

// `esperado` names just the boxes a case cares about; a box left out is not checked. `prepara` may
// be null.
struct CasoCliente {
    const char* nombre;
    const char* vista;
    const char* tipovista;
    const char* extra;                 // further columns of the account
    std::function<void(FrmMvVentas&)> prepara;
    std::vector<std::pair<const char*, const char*>> esperado;   // header box, text
};

}  // namespace

// Each case gets its own account and window. The address is built as street, blank, number, blank,
// with both parts trimmed: ' Colón ' and ' 789 ' give "Colón 789 ", and two empty parts give the
// two blanks of the third case. For a customer the price list box still reads the 1 written before
// the call although the account stores 9; the supplier case does take the 9, and motive 3 instead
// of 1.
TEST_F(DatosEncabezadoTest, DatosDelClienteAlEncabezado) {
    const CasoCliente casos[] = {
        {"observación marcada, domicilio con su blanco final", "VT_CLIENTESVS", "CL",
         "OBSERVACIONES = '  *Entregar por la tarde '", nullptr,
         {{"Nombre", "Cuenta X1"}, {"DOMICILIO", "Colón 789 "}, {"LOCALIDAD", "Villa Allende"}, {"CODIGOPOSTAL", "5105"},
          {"IDPROVINCIA", "3"}, {"TELEFONO", "351-555"}, {"DOCUMENTOTIPO", "80"}, {"DOCUMENTONUMERO", "20234567897"},
          {"CONDICIONIVA", "6"}, {"IdMotivoVta", "1"}, {"IDLISTA", "1"}, {"CodigoImputacion", " 5.1.01 "},
          {"CLASEPR", "2"}, {"IDCOND_CPRA_VTA", "2"}, {"CONCEPTO", "Entregar por la tarde"},
          {"RETIBR_IdRetencion", "7"}, {"RETIVA_IdRetencion", "1"}}},
        {"observación sin marca: el concepto queda", "VT_CLIENTESVS", "CL", "OBSERVACIONES = 'Sin marca'", nullptr,
         {{"CONCEPTO", "previo"}}},
        {"observación en blanco: el concepto se vacía, calle y número vacíos", "VT_CLIENTESVS", "CL",
         "OBSERVACIONES = '   ', CALLE = NULL, NUMERO = ''", nullptr, {{"CONCEPTO", ""}, {"DOMICILIO", "  "}}},
        {"punto de venta de rentas 0003", "VT_CLIENTESVS", "CL", "",
         [](FrmMvVentas& w) {
             // "3" and "0003" must count as the same point of sale although the texts differ. The
             // match picks RETIBR_IDRETENCIONONLINE, 8, in place of RETIBR_IDRETENCION, 7.
             Config("PuntoVentaRentas", "3");
             w.Campo("SUCURSAL")->SetText("0003");
         },
         {{"RETIBR_IdRetencion", "8"}}},
        {"punto de venta 0004, otro que el de rentas", "VT_CLIENTESVS", "CL", "",
         [](FrmMvVentas& w) {
             Config("PuntoVentaRentas", "3");
             w.Campo("SUCURSAL")->SetText("0004");
         },
         {{"RETIBR_IdRetencion", "7"}}},
        {"proveedor: motivo de compra y su lista", "VT_PROVEEDORES", "PR", "",
         [](FrmMvVentas& w) { w.mCuentaEsProveedor = true; },
         {{"IdMotivoVta", "3"}, {"IDLISTA", "9"}, {"CLASEPR", "2"}}},
        {"cuenta sin datos adicionales: imputación vacía", "VT_CLIENTESVS", "CL", "",
         [](FrmMvVentas& w) {
             // The points of sale match here, yet no perception is set: the additional data is
             // looked up by the code in the CUENTA box, not by the row passed in, which still
             // belongs to a real account.
             Config("PuntoVentaRentas", "1");
             w.Campo("SUCURSAL")->SetText("1");
             w.Campo("CUENTA")->SetText("no-existe");
         },
         {{"CodigoImputacion", ""}, {"RETIBR_IdRetencion", ""}}},
    };
    int n = 0;
    for (const CasoCliente& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The accounts of earlier cases stay in the tables, so each case needs a new code. The
        // first case expects the name "Cuenta X1" and therefore has to remain first.
        const QString codigo = QStringLiteral("X%1").arg(++n);
        Cuenta(codigo, c.tipovista, QString::fromUtf8(c.extra));
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w);
        w.Campo("CUENTA")->SetText(codigo);
        w.Campo("IDLISTA")->SetText("1");
        // A marker text: it tells a concept left alone ("previo") from one that was emptied or
        // replaced.
        w.Campo("CONCEPTO")->SetText("previo");
        // A blank PuntoVentaRentas never matches a filled point of sale (the demo's is 0001).
        Config("PuntoVentaRentas", "");
        w.Campo("SUCURSAL")->SetText("0001");
        // Runs after the defaults above so that a case can override the account, the point of sale
        // or the configuration.
        if (c.prepara) c.prepara(w);
        ado::Recordset rs;
        Lee(rs, c.vista, codigo);
        w.AsignaDatosclienteTXT(rs);
        for (const auto& [campo, texto] : c.esperado)
            EXPECT_EQ(w.Campo(campo)->Text(), QString::fromUtf8(texto)) << campo;
        // Cuenta writes the zone with one trailing blank and it is read back with two, four
        // characters in all.
        EXPECT_EQ(vb::CStr(w.mZonaCliente), "Z1  ");   // as stored, not trimmed
        EXPECT_FALSE(rs.EOF_());   // the caller's row is left where it was
    }
}

// The tooltip is the sign that the currency change ran. The account with a null currency goes
// first because both share one window, and a tooltip set by M2 would spoil the empty check.
TEST_F(DatosEncabezadoTest, MonedaDelCliente) {
    Cuenta("M2", "CL", "MONEDA = 2");
    Cuenta("M1", "CL", "MONEDA = NULL");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    w.CmbMoneda->addItem("Pesos");
    w.CmbMoneda->addItem("Dólares");
    w.CmbMoneda->SetListIndex(0, false);
    ado::Recordset rs;
    Lee(rs, "VT_CLIENTESVS", "M1");
    w.AsignaDatosclienteTXT(rs);
    EXPECT_EQ(w.CmbMoneda->ListIndex(), 0);
    EXPECT_TRUE(w.CmbMoneda->toolTip().isEmpty());
    ado::Recordset rs2;
    Lee(rs2, "VT_CLIENTESVS", "M2");
    w.AsignaDatosclienteTXT(rs2);
    // The list counts from 0 and currencies from 1, so currency 2 is the entry at index 1.
    EXPECT_EQ(w.CmbMoneda->ListIndex(), 1);
    // The currency change ran: it shows the rate it took.
    EXPECT_TRUE(w.CmbMoneda->toolTip().startsWith("Imprime equivalencia en la moneda seleccionada"))
        << w.CmbMoneda->toolTip().toStdString();
}

// The steps share one window, and the help switch, the box texts and the supplier flag carry over
// from one to the next.
TEST_F(DatosEncabezadoTest, FocoAyudaYDescripciones) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    // The account box of an empty voucher: nothing selected, the lookup offered; the name box: not.
    const int cuenta = w.IndiceCampo("CUENTA");
    w.TxtFields_GotFocus(cuenta);
    EXPECT_EQ(w.mCampoActual, w.Campo("CUENTA"));
    EXPECT_TRUE(w.UtilVq1->ConsultaHabilitada());
    EXPECT_EQ(w.Campo("CUENTA")->SelLength(), 0);
    w.Campo("Nombre")->SetText("  Juan  ");
    w.TxtFields_GotFocus(w.IndiceCampo("Nombre"));
    EXPECT_FALSE(w.UtilVq1->ConsultaHabilitada());
    // The box was given eight characters; the selection covers the four of "Juan" without the
    // blanks around it.
    EXPECT_EQ(w.Campo("Nombre")->SelLength(), 4);
    EXPECT_TRUE(w.PicHelp->isHidden());   // the help switch is off
    // With the help switch on: the price list's help under it; the deposit hides the frame.
    w.mMostrarAyuda = true;
    w.TxtFields_GotFocus(w.IndiceCampo("IDLISTA"));
    EXPECT_TRUE(w.LblHelp->Caption().startsWith("En caso de utilizarse, ingrese la Lista de Precios."));
    EXPECT_FALSE(w.PicHelp->isHidden());
    w.TxtFields_GotFocus(w.IndiceCampo("IDDEPOSITO"));
    EXPECT_TRUE(w.PicHelp->isHidden());
    // The key is found whatever its case: "cuenta" gets the text of the CUENTA box. A name with no
    // text of its own falls back to "Ingrese aquí" and the name.
    EXPECT_EQ(voucher::TextoAyuda("cuenta"), "Ingrese el codigo de cuenta o el CUIT.\r\nPresione F5 para consultar.");
    EXPECT_EQ(voucher::TextoAyuda("PorcRecargo"), "Ingrese aquí PorcRecargo");

    // Descriptions: proper case, "..." for an empty box, a list of the other type refused.
    Sql("UPDATE V_TA_VENDEDORES SET NOMBRE = 'LAURA GÓMEZ' WHERE IDVENDEDOR = '   2'\n"
        "INSERT INTO V_MA_PRECIOSCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('   5', 'C', 'Compras')");
    w.Campo("IdVendedor")->SetText("2");
    w.Campo("IDLISTA")->SetText("");
    w.Campo("IDCOND_CPRA_VTA")->SetText("1");
    w.Campo("IdMotivoVta")->SetText("1");
    w.Campo("CONDICIONIVA")->SetText("3");
    w.VerRelacion();
    // Finds the label tied to a box by its data field, ignoring case. "?" means that no such label
    // exists, which keeps it apart from the "..." of an empty box.
    auto desc = [&](const char* campo) {
        for (ui::Label* l : w.lblDesc)
            if (l->DataField().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return l->Caption();
        return QString("?");
    };
    EXPECT_EQ(desc("IdVendedor"), "Laura Gómez");
    EXPECT_EQ(desc("IDLISTA"), "...");
    EXPECT_EQ(desc("IDCOND_CPRA_VTA"), "Contado");
    EXPECT_EQ(desc("CONDICIONIVA"), "Consumidor Final");
    EXPECT_FALSE(w.mCampoConError);
    // List 5 does exist, but with type 'C', so a sales voucher reports it as missing, flags the
    // error and selects the box's single character for retyping.
    w.Campo("IDLISTA")->SetText("5");
    op.ExpectMsgBox(ui::vbOK, "Codigo Inexistente, Tabla V_MA_PRECIOSCAB");
    w.VerRelacion();
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(w.Campo("IDLISTA")->SelLength(), 1);
    // On the purchase side the motive is a purchase motive.
    Sql("INSERT INTO V_TA_MOTIVOCPRA (IDMOTIVOCPRA, DESCRIPCION) VALUES ('   3', 'COMPRAS VARIAS')");
    // Emptied so that the refused list plays no part in this pass, which is about the motive
    // alone.
    w.Campo("IDLISTA")->SetText("");
    w.mCuentaEsProveedor = true;
    w.Campo("IdMotivoVta")->SetText("3");
    w.VerRelacion();
    EXPECT_EQ(desc("IdMotivoVta"), "Compras Varias");
}

// The date label is written for a quotation only: an invoice leaves the marker text, while PR
// gives the voucher date plus the days of validity, 1 March + 15 = 16 March. LlenaTiposCpte comes
// first because the type indexes are looked up in the list it fills.
TEST_F(DatosEncabezadoTest, VencimientoDelPresupuesto) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    w.LlenaTiposCpte();
    w.Campo("FECHA")->SetText("01/03/2024");
    w.lblDescVencimiento->SetCaption("sin tocar");
    w.SeleccionaTC(w.ObtieneIndexTC("FC"));
    w.VerRelacion();
    EXPECT_EQ(w.lblDescVencimiento->Caption(), "sin tocar");
    const int pr = w.ObtieneIndexTC("PR");
    ASSERT_GE(pr, 0);
    w.CmbTC->SetListIndex(pr, false);
    w.mVigenciaPresupuestos = 15;
    w.VerRelacion();
    EXPECT_EQ(w.lblDescVencimiento->Caption(), "16/03/2024");
}

TEST_F(DatosEncabezadoTest, RepartoRegistroElectronicoYAnticipos) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    // No applied delivery note: false.
    EXPECT_FALSE(w.RepartoPorRemito());
    // Two delivery notes that differ in IdReparto: -2 makes RepartoPorRemito true, 14 does not.
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, IdReparto, Cuenta) VALUES ('RM  ', '000100000001R', 0, -2, '3')\n"
        "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, IdReparto, Cuenta) VALUES ('RM  ', '000100000002R', 0, 14, '3')\n"
        "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE) VALUES ('EFC ', '000200000010B', '7123')");
    // The three boxes together form the stored number: 0001 + 00000001 + R is '000100000001R'.
    w.Campo("AP_SUCURSAL")->SetText("0001");
    w.Campo("AP_NUMERO")->SetText("00000001");
    w.Campo("AP_LETRA")->SetText("R");
    EXPECT_TRUE(w.RepartoPorRemito());
    w.Campo("AP_NUMERO")->SetText("00000002");
    EXPECT_FALSE(w.RepartoPorRemito());
    ado::Recordset rs;
    EXPECT_TRUE(ast::ExisteComprobante("RM  ", "000100000002R", &rs));
    EXPECT_NE(rs.State(), 0);
    // A quote inside the number must simply find nothing. The recordset is passed again while
    // still open from the call before.
    EXPECT_FALSE(ast::ExisteComprobante("RM  ", "0001'00002R", &rs));

    // The type is given without the padding blank that the stored 'EFC ' has, and must still
    // match.
    EXPECT_TRUE(w.FEExisteCpte("EFC", "000200000010B"));
    EXPECT_FALSE(w.FEExisteCpte("EFC", "000200000011B"));

    // Advance invoices: none on a credit note, a message and the picker on an invoice.
    w.LlenaTiposCpte();
    QString cuenta = "3";
    w.SeleccionaTC(w.ObtieneIndexTC("NC"));
    w.ConsultaFCAnticipos(cuenta);   // nothing asked
    w.SeleccionaTC(w.ObtieneIndexTC("FC"));
    w.ConsultaFCAnticipos(cuenta);   // no pending advance: no message
    EXPECT_TRUE(w.mFacturaAnticipo.isEmpty());
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Anticipo, Importe_S_IVA) VALUES "
        "('FC  ', '000100000050A', 0, '3', 1, 1500)");
    op.ExpectMsgBox(ui::vbOK, "El cliente tiene Facturas de Anticipos sin Aplicar");
    // Stands in for the operator at the picker, after the message is answered. The filter is
    // compared character by character, its blanks included; the choice travels back through
    // NroComprobante and ends up in mFacturaAnticipo.
    op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* f) {
        auto& d = *qobject_cast<FrmConsComprobantes*>(f);
        EXPECT_EQ(d.TC, "FC/ANTICIPOS");
        EXPECT_EQ(d.filtro, " (Anticipo = 1)  AND CUENTA = '3'");
        d.NroComprobante = "000100000050A";
        return 1;
    });
    w.ConsultaFCAnticipos(cuenta);
    EXPECT_EQ(w.mFacturaAnticipo, "000100000050A");
    // Val reads only a point as decimal separator, hence the replacement, which changes the
    // window's own field in place.
    EXPECT_EQ(vb::Val(w.mImporteAnticipo.replace(',', '.')), 1500);
    // Once an invoice applied it (the save marks it 2), the advance is no longer pending.
    Sql("UPDATE V_MV_CPTE SET Anticipo = 2 WHERE TC = 'FC' AND IdComprobante = '000100000050A'");
    // Cleared because the number chosen before would otherwise still be there and hide whether
    // this call picked one.
    w.mFacturaAnticipo.clear();
    w.ConsultaFCAnticipos(cuenta);   // no message, no picker
    EXPECT_TRUE(w.mFacturaAnticipo.isEmpty());
}
