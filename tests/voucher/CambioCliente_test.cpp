// What follows a customer account or a price list on the demo shop: the applied voucher dropped
// and the lines priced again on a change of customer (the previous one back on No), the fiscal
// address of an order, the header defaults and classification colour, the applied-voucher boxes
// and the fiscal date; orders to another business unit; and the boxes filled from a recordset.
#include "LineasFixture.h"
#include "MarcasVentana.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilObjetos.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupList.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/db/Ado.h"
#include "platform/ui/VbColor.h"
#include <QDate>

using vouchertest::LineasTest;
using vouchertest::MarcaTotal;
using vouchertest::Repreciado;
using vouchertest::Totalizado;
namespace A = ColArticulos;

namespace {

// The window with the line validation recorded.
class VentanaCambio : public FrmMvVentas {
public:
    // Stands in for the line validation during the pricing tests: while soloRegistra is on, a
    // value arriving through txtEdit2 is noted in validados and reported as accepted, so the order
    // and number of lines validated can be compared. Boxes other than txtEdit2 go through the real
    // validation in either mode.
    void CampoValida(ui::TextBox* Texto) override {
        if (soloRegistra && Texto == txtEdit2) {
            validados << Texto->Text();
            // Clearing the error mark makes the recorded value count as valid; a mark left from an
            // earlier validation would otherwise remain set, since the base method is not run
            // here.
            mCampoConError = false;
            return;
        }
        FrmMvVentas::CampoValida(Texto);
    }
    // Must be turned off, as CambioRechazadoEnLaCajaDeCuenta does, when the price editor's own
    // validation should run for real.
    bool soloRegistra = true;
    QStringList validados;
};

// Kept as UTF-8 bytes because of the accented letter, so its users convert it with
// QString::fromUtf8 before comparing it with the box's text.
const char* const kPreguntaCliente =
    "Al cambiar el codigo de cuenta, el sistema revisará y ajustara los precios con la condicion del cliente\r\nSi "
    "elige no, se restaura el cliente anterior";

class CambioClienteTest : public LineasTest {
protected:
    // A sale of customer 2 (responsible, VAT condition 1) whose lines hold `articulos`, now with
    // customer 3 typed and VAT condition `condicion`.
    static void Venta(VentanaCambio& w, QStringList articulos, const char* condicion) {
        PreparaVenta(w);
        w.mVistaCuentas = "VT_CLIENTES";
        // The account to go back to if the change is refused; it has to differ from the 3 typed in
        // CUENTA for the change to be seen.
        w.mCuentaAnterior = "2";
        w.Campo("CUENTA")->SetText("3");
        // Set by hand, independently of customer 3's own record, so each case chooses whether the
        // VAT condition differs from customer 2's.
        w.Campo("CONDICIONIVA")->SetText(condicion);
        w.Campo("CLASEPR")->SetText("2");
        ui::GridModel& g = *w.MSFlexGrid2;
        // Row 0 holds the headings and one empty line follows the articles: two articles give four
        // rows, with the articles in rows 1 and 2 and row 3 blank. The blank line matters to the
        // counts in CambioDeCliente.
        g.SetRows(articulos.size() + 2);
        for (int i = 0; i < articulos.size(); ++i) g.SetTextMatrix(i + 1, A::IdArticulo, articulos[i]);
    }
};

}  // namespace

// The question needs three things at once: a VAT condition other than the previous customer's,
// article 1007 among the lines, and no save in progress. Each case without a question takes one of
// them away. The condition " 1 " shows that padding is no difference.
TEST_F(CambioClienteTest, CambioDeCliente) {
    struct Caso {
        const char* nombre;
        QStringList articulos;
        const char* condicion;
        bool revalidando;
        int respuesta;    // to the re-pricing question; 0: not asked
        bool rechaza;
        int validados;    // lines validated again
        bool retotal;
    } casos[] = {
        {"sin líneas", {}, "5", false, 0, false, 0, false},
        {"misma condición", {"1007"}, " 1 ", false, 0, false, 0, false},
        {"otra condición sin exento por ley", {"1001", "1002"}, "5", false, 0, false, 0, false},
        {"otra condición con exento por ley, sí", {"1001", "1007"}, "5", false, ui::vbYes, false, 2, true},
        {"otra condición con exento por ley, no", {"1007"}, "5", false, ui::vbNo, true, 0, false},
        {"al grabar no pregunta", {"1007"}, "5", true, 0, false, 0, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        // With respuesta at 0 no box is scripted, which stands for a change that goes through
        // without asking.
        if (k.respuesta) op.ExpectMsgBox(k.respuesta, QString::fromUtf8(kPreguntaCliente));
        VentanaCambio w;
        Venta(w, k.articulos, k.condicion);
        // Sets up the marks that Totalizado and Repreciado read afterwards, so it has to come
        // before CampoValida5.
        MarcaTotal(w);
        w.mRevalidando = k.revalidando;
        // The boxes and the caption get contents first; on a new window their being empty
        // afterwards would prove nothing.
        for (const char* c : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"}) w.Campo(c)->SetText("1");
        w.lblTC->SetCaption("FC");
        // A typed name and address that belong to no customer record tell a header left alone from
        // one filled again from customer 2.
        w.Campo("Nombre")->SetText("Tecleado");
        w.Campo("DOMICILIO")->SetText("Tecleado");
        QString aplicado = "00010000001A", mensaje;
        // The first argument is the previous account. A false result means the change was refused;
        // aplicado is emptied and mensaje filled in place, which the checks below read back.
        EXPECT_EQ(w.CampoValida5("2", aplicado, mensaje), !k.rechaza);
        // The applied voucher is dropped whatever follows.
        EXPECT_EQ(w.Campo("AP_NUMERO")->Text(), "");
        EXPECT_EQ(w.lblTC->Caption(), "");
        EXPECT_EQ(aplicado, "");
        EXPECT_EQ(mensaje, k.rechaza ? "No puede cambiar el codigo de cliente, intentelo nuevamente" : "");
        EXPECT_EQ(w.Campo("CUENTA")->Text(), k.rechaza ? "2" : "3");
        // Refused, the previous customer's record fills the header again; else the header stays.
        EXPECT_EQ(w.Campo("Nombre")->Text(), k.rechaza ? "Distribuidora del Centro S.A." : "Tecleado");
        EXPECT_EQ(w.Campo("DOMICILIO")->Text(), k.rechaza ? "Bv. Illia 456  " : "Tecleado");
        // The re-total prices the lines anew and validates every line of the grid after the change did.
        EXPECT_EQ(Totalizado(w), k.retotal);
        EXPECT_EQ(Repreciado(w), k.retotal);
        // Worked out for the Yes case with 1001 and 1007: the change validates 2 lines, then the
        // re-total validates those 2 plus the blank last line, 2 + 3 = 5 in all. Where nothing is
        // re-totalled the second term is 0.
        EXPECT_EQ(w.validados.size(), k.validados + (k.retotal ? k.articulos.size() + 1 : 0));
        if (k.retotal) {
            // The order counts too: 1001, 1007, then 1001, 1007 and the empty text of the blank
            // line.
            EXPECT_EQ(w.validados, k.articulos + k.articulos + QStringList{""});
        }
    }
    // The same customer (letter case aside) keeps the applied voucher.
    VentanaCambio w;
    // Article 1007 with condition 5 is the combination that raises the question above, so here it
    // is the unchanged account that keeps everything as it was.
    Venta(w, {"1007"}, "5");
    w.Campo("CUENTA")->SetText("ab");
    w.Campo("AP_NUMERO")->SetText("1");
    QString aplicado = "x", mensaje;
    // The box holds ab and the previous account is AB. As they count as equal, the applied number
    // and the caller's aplicado both survive.
    EXPECT_TRUE(w.CampoValida5("AB", aplicado, mensaje));
    EXPECT_EQ(w.Campo("AP_NUMERO")->Text(), "1");
    EXPECT_EQ(aplicado, "x");
}

// Here the answer alone decides: Yes both prices the lines again and re-totals, No does neither.
TEST_F(CambioClienteTest, RepreciarPorLista) {
    for (int respuesta : {ui::vbYes, ui::vbNo}) {
        testenv::GtestOperator op;
        op.ExpectMsgBox(respuesta, "Desea que el sistema recalcule los precios en base a la lista seleccionada?");
        VentanaCambio w;
        Venta(w, {"1001"}, "1");
        MarcaTotal(w);
        w.ValidoSiRecalculaArticulos(true);
        EXPECT_EQ(Repreciado(w), respuesta == ui::vbYes);
        EXPECT_EQ(Totalizado(w), respuesta == ui::vbYes);
    }
}

TEST_F(CambioClienteTest, CambioRechazadoEnLaCajaDeCuenta) {
    // Through the validator: the previous customer's data back in the header and the box refused.
    testenv::GtestOperator op;
    // The boxes come in this order: first the question, then, after No, the text that CampoValida5
    // hands back in mensaje.
    op.ExpectMsgBox(ui::vbNo, QString::fromUtf8(kPreguntaCliente));
    op.ExpectMsgBox(ui::vbOK, "No puede cambiar el codigo de cliente, intentelo nuevamente");
    VentanaCambio w;
    // The real line validation is wanted here, unlike in the tests that count recorded lines.
    w.soloRegistra = false;
    Venta(w, {"1007"}, "1");
    // Venta leaves 3 in the box, so it goes back to 2 before 3 is entered through the validator;
    // otherwise there would be no change to refuse.
    w.Campo("CUENTA")->SetText("2");
    EXPECT_FALSE(ValidaCaja(w, "CUENTA", "3"));
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "2");
    EXPECT_EQ(w.Campo("DOMICILIO")->Text().trimmed(), "Bv. Illia 456");
}

// The question appears for an order whose customer has a second address. Customer 2 has one and
// customer 3 does not, and an invoice for customer 2 does not ask either. In every case without a
// Yes the header keeps what it had.
TEST_F(CambioClienteTest, DomicilioFiscalDelPedido) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* cuenta;
        int respuesta;   // 0: not asked
        const char* domicilio;
        const char* localidad;
    } casos[] = {
        {"pedido, sí", "NP", "2", ui::vbYes, "Av. Colón", "Córdoba"},
        {"pedido, no", "NP", "2", ui::vbNo, "antes", "antes"},
        {"factura", "FC", "2", 0, "antes", "antes"},
        {"pedido sin alternativo", "NP", "3", 0, "antes", "antes"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        if (k.respuesta)
            op.ExpectMsgBox(k.respuesta, QString::fromUtf8("El cliente seleccionado tiene informado más de un domicilio.\r\n- "
                                                           "Original: Bv. Illia 456  - Córdoba\r\n- Alternativo: Av. "
                                                           "Colón 1250 - Córdoba\r\nPresione SI"));
        VentanaCambio w;
        PreparaVenta(w);
        PoneTipo(w, k.tipo);
        // The same word goes in every address box, so a box that was written to cannot be mistaken
        // for one left alone.
        for (const char* c : {"DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "IDPROVINCIA", "TELEFONO"}) w.Campo(c)->SetText("antes");
        QString cuenta = k.cuenta;
        int32_t sucursal = 0;
        ado::RecordsetPtr rs;
        // Reads the customer's record that UsarDomicilioFiscal takes its addresses from. The
        // assertion stops the test before rs is dereferenced if the account is not found.
        ASSERT_TRUE(ModGlobal::BuscaCuentaSuc("VT_CLIENTES", cuenta, rs, true, sucursal));
        w.UsarDomicilioFiscal(*rs);
        // The question shows street and number, Av. Colón 1250, while this box receives just the
        // street, Av. Colón.
        EXPECT_EQ(w.Campo("DOMICILIO")->Text(), QString::fromUtf8(k.domicilio));
        EXPECT_EQ(w.Campo("LOCALIDAD")->Text(), QString::fromUtf8(k.localidad));
        // Accepting the alternative address replaces postal code, province and telephone along
        // with it, so the header does not mix two addresses.
        if (k.respuesta == ui::vbYes) {
            EXPECT_EQ(w.Campo("CODIGOPOSTAL")->Text(), "5000");
            EXPECT_EQ(w.Campo("IDPROVINCIA")->Text(), "4");
            EXPECT_EQ(w.Campo("TELEFONO")->Text(), "0351-4223344");
        }
    }
}

TEST_F(CambioClienteTest, DefectosYClasificacion) {
    {
        SCOPED_TRACE("defectos");
        // The padding is deliberate: the setting " 2 " must reach the box as "2".
        Config("ClaseDePrecioDefault", " 2 ");
        VentanaCambio w;
        PreparaVenta(w);
        // A box holding just a space counts as blank and takes the default.
        w.Campo("CLASEPR")->SetText(" ");
        w.Campo("IDCOND_CPRA_VTA")->SetText("");
        w.Campo("IdDeposito")->SetText("9");
        w.OtrosDatos();
        EXPECT_EQ(w.Campo("CLASEPR")->Text(), "2");
        EXPECT_EQ(w.Campo("IDCOND_CPRA_VTA")->Text(), "");   // no setting: stays blank
        EXPECT_EQ(w.Campo("IdDeposito")->Text(), "9");
        // A price class already filled in wins over the setting, so 3 must not turn into 2.
        w.Campo("CLASEPR")->SetText("3");
        // With the supplier mark set, the same call replaces the warehouse typed earlier: 9
        // becomes 1. Without it, 9 was kept.
        w.mCuentaEsProveedor = true;
        w.OtrosDatos();
        EXPECT_EQ(w.Campo("CLASEPR")->Text(), "3");
        EXPECT_EQ(w.Campo("IdDeposito")->Text(), "1");
    }
    // The colour depends on both the setting and the customer: customer 2 is painted with the
    // setting on and shows the button face with it off, and customer 3, without a classification,
    // shows the button face even with it on.
    struct Caso {
        const char* nombre;
        const char* pinta;
        const char* cuenta;
        long color;
    } casos[] = {
        {"clasificado", "SI", "2", 0x0080FF80},
        {"sin clasificación", "SI", "3", ui::vbButtonFace},
        {"pintado apagado", "NO", "2", ui::vbButtonFace},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Config("PintaPorClasificacion", k.pinta);
        VentanaCambio w;
        PreparaVenta(w);
        QString color;
        w.Clasifica(k.cuenta, color);
        EXPECT_EQ(w.LblClasificacion->BackColor(), k.color);
    }
    // A blank account paints nothing.
    VentanaCambio w;
    PreparaVenta(w);
    // Red is neither the classification colour nor the button face, so finding it afterwards shows
    // that a blank account leaves the label untouched instead of resetting it.
    w.LblClasificacion->SetBackColor(ui::vbRed);
    QString color;
    w.Clasifica(" ", color);
    EXPECT_EQ(w.LblClasificacion->BackColor(), ui::vbRed);
}

TEST_F(CambioClienteTest, AplicadoYFechaFiscal) {
    VentanaCambio w;
    PreparaVenta(w);
    for (const char* c : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"}) w.Campo(c)->SetText("1");
    w.BlanqueaAP();
    for (const char* c : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"}) EXPECT_EQ(w.Campo(c)->Text(), "") << c;
    // Puts today's date in the box with a two-digit year and disables it, so the operator cannot
    // type another.
    w.PoneFechaFiscal();
    EXPECT_EQ(w.Campo("FECHA")->Text(), QDate::currentDate().toString("dd/MM/yy"));
    EXPECT_FALSE(w.Campo("FECHA")->isEnabled());
}

TEST_F(CambioClienteTest, PedidoAOtraUnidad) {
    Sql("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, SUCURSALCUENTA) VALUES ('   2', 'Sucursal Norte', 2)");
    // The unit placing the order, different from the 2 just inserted. Unit codes are padded on the
    // left to four characters, which is why the comparisons below either trim them or spell out
    // the spaces.
    ModGlobal::gUNegocio = "   1";
    const auto prepara = [](VentanaCambio& w, const char* tipo) {
        PreparaVenta(w);
        PoneTipo(w, tipo);
        w.setWindowTitle("antes");
        w.mSoloNotasPedidoCD = true;
        // The distribution centre's account, padded on purpose; it must replace the typed customer
        // as "90".
        w.mCuentaCtroDist = " 90 ";
        w.Campo("CUENTA")->SetText("3");
    };
    // Scripts the unit chooser. The acceptance goes through the dialog's own buttons, so its real
    // selection code runs and its result is what the caller receives.
    const auto elige = [](testenv::GtestOperator& op, bool acepta) {
        op.ExpectShowModalWith("Lib_FrmCons3", [acepta](QWidget* f) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(f);
            EXPECT_TRUE(d.sql.contains("v_ta_unidadnegocio", Qt::CaseInsensitive)) << d.sql.toStdString();
            // Rows and columns count from 1, so 0 means the unit was not found. The name is looked
            // for in every cell, which keeps the test independent of the list's order and column
            // layout.
            int fila = 0;
            for (int i = 1; i <= d.ListView1().Count(); ++i)
                for (int c = 1; c <= d.ListView1().ColumnCount(); ++c)
                    if (d.ListView1().Cell(i, c).trimmed() == "Sucursal Norte") fila = i;
            // If the unit is missing from the list the dialog is cancelled, so it still ends and
            // the failure shows in the checks that follow.
            if (acepta && fila > 0) {
                d.ListView1().SetSelected(fila);
                d.CmdAceptar_Click();
            } else {
                d.CmdCancelar_Click();
            }
            return d.result();
        });
    };
    {
        SCOPED_TRACE("elegida");
        testenv::GtestOperator op;
        elige(op, true);
        VentanaCambio w;
        prepara(w, "NP");
        w.ValidaPedidoCD();
        EXPECT_EQ(w.Campo("CUENTA")->Text(), "90");
        EXPECT_EQ(w.Campo("SucursalCuenta")->Text(), "0");
        EXPECT_EQ(w.gUnegocioDestino.trimmed(), "2");
        // The title carries the code with its padding, hence the untrimmed gUnegocioDestino here.
        EXPECT_EQ(w.windowTitle(), "Nota de Pedido a: " + w.gUnegocioDestino + " Sucursal Norte");
        // Chosen once: leaving the box again asks nothing.
        w.Campo("CUENTA")->SetText("3");
        // A single chooser was scripted, and the destination is already set, so this call just
        // puts account 90 back over the 3.
        w.ValidaPedidoCD();
        EXPECT_EQ(w.Campo("CUENTA")->Text(), "90");
    }
    {
        SCOPED_TRACE("cancelada, luego al grabar");
        testenv::GtestOperator op;
        elige(op, false);
        VentanaCambio w;
        prepara(w, "NP");
        w.ValidaPedidoCD();
        // Cancelling is tolerated while the order is being typed: the destination stays empty and
        // the title names no unit.
        EXPECT_EQ(w.gUnegocioDestino, "");
        EXPECT_EQ(w.windowTitle().trimmed(), "Nota de Pedido a:");
        op.ExpectMsgBox(ui::vbOK, "Debe seleccionar a que unidad le realiza el pedido!!!");
        op.ExpectMsgBox(ui::vbOK, "Debe seleccionar la Unidad de Negocio a quien le realiza el Pedido/transferencia");
        // While saving, the missing destination is no longer tolerated: both messages appear, no
        // chooser is scripted, and the account box is refused.
        w.mRevalidando = true;
        EXPECT_FALSE(ValidaCaja(w, "CUENTA", "3"));
    }
    {
        SCOPED_TRACE("transferencia y otro tipo");
        testenv::GtestOperator op;
        VentanaCambio w;
        prepara(w, "RM");
        // A destination set beforehand makes the chooser unnecessary; the unit's name in the title
        // is then found from its code.
        w.gUnegocioDestino = "   2";
        w.ValidaPedidoCD();
        EXPECT_EQ(w.windowTitle(), "Transferencia a:    2 Sucursal Norte");
        VentanaCambio otra;
        prepara(otra, "FC");
        otra.gUnegocioDestino = "   2";
        otra.ValidaPedidoCD();
        // Another voucher type keeps its title, yet its account is still replaced by the
        // distribution centre's.
        EXPECT_EQ(otra.windowTitle(), "antes");
        EXPECT_EQ(otra.Campo("CUENTA")->Text(), "90");
    }
    {
        SCOPED_TRACE("fuera del modo");
        testenv::GtestOperator op;
        VentanaCambio w;
        prepara(w, "NP");
        // With the mode off, even an order with a distribution account at hand keeps its customer
        // and title.
        w.mSoloNotasPedidoCD = false;
        w.ValidaPedidoCD();
        EXPECT_EQ(w.Campo("CUENTA")->Text(), "3");
        EXPECT_EQ(w.windowTitle(), "antes");
    }
}

// Each box is matched to a column by its data field, ignoring padding and letter case: " nombre "
// finds NOMBRE and "Valor" finds VALOR.
TEST_F(CambioClienteTest, LlenaCamposPorSuCampo) {
    ui::TextBox a, b, c;
    a.SetDataField(" nombre ");
    b.SetDataField("OTRO");
    c.SetDataField("Valor");
    b.SetText("queda");
    // Starts with text so that the Null in VALOR can be seen to empty the box, unlike b, whose
    // field has no column and which keeps its text.
    c.SetText("antes");
    ado::RecordsetPtr rs = ado::Recordset::FromRows({"NOMBRE", "VALOR"}, {ado::adVarChar, ado::adVarChar},
                                                    {{QString("Yerba"), vb::Null()}});
    // The null entry checks that a gap in the list of boxes is skipped.
    UtilControles::LlenaCampos({&a, &b, &c, nullptr}, *rs);
    EXPECT_EQ(a.Text(), "Yerba");
    EXPECT_EQ(b.Text(), "queda");
    EXPECT_EQ(c.Text(), "");
    // Preparing a box that is already filled must not lose its text.
    UtilControles::PreparaCampo(&a, true);
    EXPECT_EQ(a.Text(), "Yerba");
}
