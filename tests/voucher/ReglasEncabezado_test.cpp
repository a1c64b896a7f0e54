// The header rules of the validator's second stage on the demo shop: price class and price list,
// electronic point of sale and letter, imputation account, document number, VAT condition and
// seller, the seller's discount maxima, and an error in the stage answered with abort.
#include "LineasFixture.h"
#include "MarcasVentana.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/db/Ado.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QDate>

using vouchertest::LineasTest;
using vouchertest::MarcaNumero;
using vouchertest::MarcaTotal;
using vouchertest::Numerado;
using vouchertest::Repreciado;
using vouchertest::Totalizado;

namespace {

// Each test sets up a sale window, puts a text in a header box and checks whether the box was
// refused, along with whichever captions, marks and limits the rule touches. The marks are set
// just before the call and read just after it, so an earlier totalling or numbering cannot be
// mistaken for the stage's own.
class ReglasEncabezadoTest : public LineasTest {
protected:
    // Also called from inside the tests, between cases, to undo what a case changed in the tables
    // and in the two globals below.
    void SetUp() override {
        LineasTest::SetUp();
        // Both are globals that outlive a window; set here, they do not carry over from an earlier
        // test. CuentaDeImputacion turns this one on for a single case.
        ModGlobal::gBloqueoActivo = false;
        ModFacturacionElectronica::gEsElectronica = false;
    }
    // The header box of `campo` holding `texto` through the second stage; true when it passed.
    static bool Segunda(FrmMvVentas& w, const char* campo, const QString& texto) {
        // EXPECT_NE does not stop the function, so the null check after it is what prevents the
        // dereference. A box that is missing therefore fails the test and also returns false, as a
        // refusal would.
        ui::TextBox* caja = w.Campo(campo);
        EXPECT_NE(caja, nullptr) << campo;
        if (!caja) return false;
        caja->SetText(texto);
        // The VAT condition is read after the text was set, so when `campo` is CONDICIONIVA itself
        // the stage receives the new value in both arguments.
        w.CampoValida2(caja, w.Campo("CONDICIONIVA")->Text().trimmed());
        return !w.mCampoConError;
    }
};

// The validity dates of the demo's list 7 move with the current day, so the expected text is
// computed too: Dia(-1) is yesterday.
QString Dia(int dias) { return QDate::currentDate().addDays(dias).toString("dd/MM/yyyy"); }

}  // namespace

TEST_F(ReglasEncabezadoTest, ClaseDePrecio) {
    struct Caso {
        const char* nombre;
        const char* sql;
        // Typed as an operator might: " 1 " with blanks around it is accepted as class 1, while
        // letters, an empty box and an apostrophe get the message of a class that does not exist.
        const char* clase;
        const char* mensaje;   // the refusal; empty: accepted
        // The caption after the call. A class refused for lack of permission still shows its name,
        // as "Revendedor" does, so the name is set before the permission is checked; the other
        // refusals leave it empty.
        const char* nombreClase;
    } casos[] = {
        {"costo", "", "0", "", "Costo"},
        {"con nombre", "", " 1 ", "", "Precio de lista"},
        {"nueve", "", "9", "La Clase de Precio Informada es Incorrecta Debe ser de 1 a 8 o 0 para el costo", ""},
        {"negativa", "", "-1", "La Clase de Precio Informada es Incorrecta Debe ser de 1 a 8 o 0 para el costo", ""},
        {"sin nombre", "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NOM_PCLASE3'", "3", "La clase informada no existe!!!", ""},
        {"letras", "", "abc", "La clase informada no existe!!!", ""},
        {"vacía", "", "", "La clase informada no existe!!!", ""},
        {"apóstrofo", "", "1'", "La clase informada no existe!!!", ""},
        {"usuario 1,2 usa la 2", "UPDATE TA_USUARIOS SET CLASEPUSA = '1,2' WHERE NOMBRE = 'cajero'", "2", "", "Mayorista"},
        {"usuario 1,2 sin la 3", "UPDATE TA_USUARIOS SET CLASEPUSA = '1,2' WHERE NOMBRE = 'cajero'", "3",
         "Usted no esta autorizado para utilizar esta clase de precio", "Revendedor"},
        {"usuario 1, 2 sin la 2", "UPDATE TA_USUARIOS SET CLASEPUSA = '1, 2' WHERE NOMBRE = 'cajero'", "2",
         "Usted no esta autorizado para utilizar esta clase de precio", "Mayorista"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        if (*k.sql) Sql(k.sql);
        // Declared before the window, so it is destroyed after it and can still answer a box
        // raised while the window closes.
        testenv::GtestOperator op;
        if (*k.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.mensaje));
        FrmMvVentas w;
        PreparaVenta(w);
        MarcaTotal(w);
        // An empty `mensaje` has the terminator as its first character, so !*k.mensaje is true and
        // the case must pass; with any text it must be refused.
        EXPECT_EQ(Segunda(w, "CLASEPR", k.clase), !*k.mensaje);
        EXPECT_EQ(w.LblClase->Caption(), k.nombreClase);
        EXPECT_FALSE(Totalizado(w));
        // Without this the deleted NOM_PCLASE3 row would still be gone in the later case of class
        // 3, which expects the name "Revendedor".
        SetUp();
    }
}

TEST_F(ReglasEncabezadoTest, ClaseAlFacturarUnRemito) {
    // The invoice of a delivery note is totalled again whatever the class; a line keeps its price.
    // A class out of range stays refused after the lines were validated again (which accept the
    // yerba), and one past any whole-number range is refused the same way, with no overflow.
    struct Caso {
        // 99999 is past a 16-bit integer (32767) and 99999999999 past a 32-bit one (2147483647),
        // so a narrow conversion would overflow before the 1 to 8 check gave its message.
        const char* clase;
        bool conLinea;   // the yerba line; else no line yet
    } casos[] = {{"2", false}, {"9", false}, {"2", true}, {"9", true}, {"99999", true}, {"99999999999", true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.clase) + (k.conLinea ? " con línea" : ""));
        testenv::GtestOperator op;
        const bool fuera = QString(k.clase) != "2";
        if (fuera) op.ExpectMsgBox(ui::vbOK, "La Clase de Precio Informada es Incorrecta");
        FrmMvVentas w;
        if (k.conLinea) {
            VentaConYerba(w);
        } else {
            PreparaVenta(w);
            // Leaves just the heading row 0, so there is no article line to validate or total.
            w.MSFlexGrid2->SetRows(1);
        }
        PoneTipo(w, "FC");
        // The blanks are part of the case: the delivery note type must be recognised with padding
        // around it. The last part of the test uses the bare "RM".
        w.lblTC->SetCaption(" RM ");
        MarcaTotal(w);
        EXPECT_EQ(Segunda(w, "CLASEPR", k.clase), !fuera);
        // Holds for the refused classes as well: the refusal does not prevent the totalling.
        EXPECT_TRUE(Totalizado(w));
        EXPECT_FALSE(Repreciado(w));
    }
    // Another type, or no delivery note applied: the lines stay as they are.
    FrmMvVentas w;
    PreparaVenta(w);
    PoneTipo(w, "NP");
    w.lblTC->SetCaption("RM");
    MarcaTotal(w);
    Segunda(w, "CLASEPR", "2");
    EXPECT_FALSE(Totalizado(w));
}

TEST_F(ReglasEncabezadoTest, VigenciaDeLaLista) {
    struct Caso {
        const char* nombre;
        // DATEDIFF counts the days since 1900-01-01 and DATEADD adds them back, which drops the
        // time from GETDATE() and leaves today at midnight. A list ending today at midnight must
        // still be accepted later in the day, so both ends count as whole days; a NULL end leaves
        // the list open.
        const char* sql;
        // Typed without padding, although the row it has to find is stored as '   7'.
        const char* lista;
        bool rechaza;
    } casos[] = {
        {"sin fechas", "", "1", false},
        {"vencida ayer", "", "7", true},
        {"desde hoy", "UPDATE V_MA_PRECIOSCAB SET VIGENCIADESDE = DATEADD(dd, DATEDIFF(dd, '1900-01-01', GETDATE()), "
                      "'1900-01-01'), VIGENCIAHASTA = NULL WHERE IDLISTA = '   7'",
         "7", false},
        {"hasta hoy", "UPDATE V_MA_PRECIOSCAB SET VIGENCIAHASTA = DATEADD(dd, DATEDIFF(dd, '1900-01-01', GETDATE()), "
                      "'1900-01-01') WHERE IDLISTA = '   7'",
         "7", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        if (*k.sql) Sql(k.sql);
        testenv::GtestOperator op;
        // List 7 of the demo ran from 30 days ago until yesterday, and the refusal quotes both
        // dates.
        if (k.rechaza)
            op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("La lista de precios ingresada no está bajo los períodos de "
                                                        "vigencia.\r\nVigencia Desde: ") +
                                          Dia(-30) + "\r\n VigenciaHasta: " + Dia(-1));
        FrmMvVentas w;
        PreparaVenta(w);
        EXPECT_EQ(ValidaCaja(w, "IDLISTA", k.lista), !k.rechaza);
        // "hasta hoy" changes the end date alone; without this it would inherit the start date
        // written by "desde hoy".
        SetUp();
    }
}

TEST_F(ReglasEncabezadoTest, PuntoDeVentaYLetraElectronicos) {
    Config("PV_EFACTURA2", "0003");
    // The refusal box begins with the same sentence but lacks "LAS FACTURAS", which is what tells
    // the two boxes apart further down.
    const QString pregunta = "La sucursal 0003 Esta configurado para factura electronica \r\nLAS FACTURAS";
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* sucursal;
        bool electronica;
        std::vector<int> respuestas;   // the question, then the refusal box
        bool rechaza;
    } casos[] = {
        {"factura, sí", "FC", "0003", false, {ui::vbYes}, false},
        {"factura, no", "FC", "0003", false, {ui::vbNo, ui::vbOK}, true},
        {"nota de crédito", "NC", "0003", false, {ui::vbYes}, false},
        {"remito", "RM", "0003", false, {}, false},
        {"otro punto", "FC", "0001", false, {}, false},
        {"modo electrónico", "FC", "0003", true, {}, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        // No answers means no box may be expected: that is so for a delivery note, for another
        // point of sale and for a window already in electronic mode. Yes accepts the point of
        // sale, No leads to the refusal box.
        if (!k.respuestas.empty()) op.ExpectMsgBox(k.respuestas[0], pregunta);
        if (k.respuestas.size() > 1) op.ExpectMsgBox(k.respuestas[1], "La sucursal 0003 Esta configurado para factura electronica ");
        FrmMvVentas w;
        PreparaVenta(w);
        PoneTipo(w, k.tipo);
        // The window's own flag, separate from the global gEsElectronica that SetUp clears.
        w.mFacturaElectronica = k.electronica;
        EXPECT_EQ(Segunda(w, "SUCURSAL", k.sucursal), !k.rechaza);
        if (k.respuestas.size() > 1) {
            // The shorter text expected for the refusal is also contained in the question, so the
            // question asked twice would satisfy it; this proves the last box was the refusal.
            EXPECT_FALSE(op.Seen().back().prompt.contains("LAS FACTURAS"));
        }
    }
    // The letter of a stored electronic voucher, in the invoice-modification mode only.
    Sql("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE) VALUES ('FC  ', '000100000100A', '1234')");
    for (bool modificacion : {false, true}) {
        SCOPED_TRACE(modificacion ? "modificación" : "alta");
        testenv::GtestOperator op;
        if (modificacion) {
            // Answering No brings the second box. The line break at the end belongs to the
            // question, which goes on after it.
            op.ExpectMsgBox(ui::vbNo, "Los comprobantes electronicos no se pueden modificar!\r\n");
            op.ExpectMsgBox(ui::vbOK, "Los comprobantes electronicos no se pueden modificar!");
        }
        FrmMvVentas w;
        PreparaVenta(w);
        PoneTipo(w, "FC");
        w.mModificacionFacturas = modificacion;
        // Point of sale, number and letter together give 0001 + 00000100 + A, the key of the row
        // inserted above. The first two are set directly, so the letter is the one box validated
        // here.
        w.Campo("SUCURSAL")->SetText("0001");
        w.Campo("NUMERO")->SetText("00000100");
        EXPECT_EQ(Segunda(w, "LETRA", "A"), !modificacion);
    }
}

TEST_F(ReglasEncabezadoTest, CuentaDeImputacion) {
    // Account 5.2 is a title that also gets a bank view and a means of payment, and 5.2.09 has the
    // last two. Each could be refused for several reasons, so the message received shows the order
    // of the checks: title, then bank, then means of payment.
    Sql("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = 'PUB' WHERE CODIGO = '5.2.01'\n"
        "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'EF', TIPOVISTA = 'BC' WHERE CODIGO = '5.2'\n"
        "INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, MEDIODEPAGO) "
        "VALUES ('5.2.09', 0, 'Banco y medio', 0, 0, 'BC', 0, 'EF')");
    struct Caso {
        const char* nombre;
        const char* codigo;
        bool bloqueo;
        const char* mensaje;
        // An account found by its optional code is replaced by its real code: "pub", in any case,
        // becomes "5.2.01", and that happens even when the account is then refused as reserved.
        // Other refusals leave what was typed.
        const char* queda;   // the box afterwards
    } casos[] = {
        {"vacía", "", false, "", ""},
        {"imputable", "5.2.01", false, "", "5.2.01"},
        {"por código opcional", "pub", false, "", "5.2.01"},
        {"inexistente", "9.9.9'", false, "Codigo de Cuenta Inexistente ", "9.9.9'"},
        {"título antes que banco y medio de pago", "5.2", false, "Codigo de Cuenta no Imputable", "5.2"},
        {"de un cliente", "2", false,
         "Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser de un Cliente, Proveedor o de Bancos", "2"},
        {"banco antes que medio de pago", "5.2.09", false,
         "Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser de un Cliente, Proveedor o de Bancos",
         "5.2.09"},
        {"medio de pago", "2.1.09", false,
         "Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser utilizada como medios de pago",
         "2.1.09"},
        {"reservada por código opcional", "PUB", true, "La Cuenta: 5.2.01 está reservada.", "5.2.01"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ModGlobal::gBloqueoActivo = k.bloqueo;
        // Reserves the account for a group other than the operator's; it takes effect together
        // with gBloqueoActivo.
        if (k.bloqueo) Sql("INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('5.2.01', 'OTRO GRUPO')");
        testenv::GtestOperator op;
        if (*k.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.mensaje));
        FrmMvVentas w;
        PreparaVenta(w);
        EXPECT_EQ(Segunda(w, "CodigoImputacion", k.codigo), !*k.mensaje);
        EXPECT_EQ(w.Campo("CodigoImputacion")->Text(), k.queda);
        // The account's name appears only once it is accepted. An empty box or a refusal shows the
        // plain label, even for the reserved 5.2.01, which does exist.
        EXPECT_EQ(w.LblImputacion->Caption(), QString::fromUtf8(*k.mensaje || !*k.codigo ? "Imputación" : "Publicidad"));
        // The reserved case stands last because SetUp also undoes the account changes made at the
        // top, on which the other cases depend.
        if (k.bloqueo) SetUp();
    }
}

TEST_F(ReglasEncabezadoTest, DocumentoCondicionYVendedor) {
    {
        SCOPED_TRACE("CUIT incorrecto");
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "Numero de CUIT/CUIL incorrecto!");
        FrmMvVentas w;
        PreparaVenta(w);
        w.Campo("DOCUMENTOTIPO")->SetText("80");
        // The check digit is wrong. Weights 5, 4, 3, 2, 7, 6, 5, 4, 3, 2 over the first ten digits
        // add up to 152; 152 mod 11 is 9 and 11 - 9 = 2, so the number must end in 2, not 3.
        EXPECT_FALSE(Segunda(w, "DOCUMENTONUMERO", "30685432193"));
        // Same window as the refusal before it: the stage has to clear mCampoConError itself,
        // since Segunda does not.
        EXPECT_TRUE(Segunda(w, "DOCUMENTONUMERO", "30685432192"));
    }
    {
        SCOPED_TRACE("condición de IVA");
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("El Código informado para el Campo: CONDICIONIVA no existe"));
        FrmMvVentas w;
        VentaConYerba(w);
        PoneTipo(w, "FC");
        MarcaNumero(w);
        MarcaTotal(w);
        EXPECT_FALSE(Segunda(w, "CONDICIONIVA", "99"));
        // The refused condition triggers neither action, so the marks set above are still valid
        // for the accepted one that follows.
        EXPECT_FALSE(Numerado(w));
        EXPECT_FALSE(Totalizado(w));
        EXPECT_TRUE(Segunda(w, "CONDICIONIVA", "1"));
        // Numbered for the new letter; the lines totalled again at the prices they hold.
        EXPECT_TRUE(Numerado(w));
        EXPECT_TRUE(Totalizado(w));
        EXPECT_FALSE(Repreciado(w));
        // Validating again: totalled, not numbered.
        w.mRevalidando = true;
        // The accepted pass used up both marks, so they are set again before the next check.
        MarcaNumero(w);
        MarcaTotal(w);
        EXPECT_TRUE(Segunda(w, "CONDICIONIVA", "1"));
        EXPECT_FALSE(Numerado(w));
        EXPECT_TRUE(Totalizado(w));
    }
    struct Caso {
        const char* nombre;
        const char* vendedor;
        // Among the empty cases, the one refused has both flags true and `modo` 0: leaving the box
        // empty while moving through the header is tolerated, saving is not, and the three special
        // modes lift the requirement.
        bool obligatorio, revalidando;
        int modo;   // 0 none, 1 supplier returns, 2 orders to another unit, 3 supplier debits
        const char* mensaje;
    } casos[] = {
        {"inexistente", "99", false, false, 0, "El Vendedor Informado no existe"},
        {"apóstrofo", "1'", false, false, 0, "El Vendedor Informado no existe"},
        {"existente", "1", true, true, 0, ""},
        {"vacío obligatorio al pasar", "", true, false, 0, ""},
        {"vacío obligatorio al grabar", "", true, true, 0, "El campo Vendedor es obligatorio."},
        {"vacío en devoluciones", "", true, true, 1, ""},
        {"vacío en pedidos a otra unidad", "", true, true, 2, ""},
        {"vacío en débitos a proveedores", "", true, true, 3, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        if (*k.mensaje) op.ExpectMsgBox(ui::vbOK, k.mensaje);
        FrmMvVentas w;
        PreparaVenta(w);
        PoneTipo(w, "NC");
        w.mVendedorObligatorio = k.obligatorio;
        w.mRevalidando = k.revalidando;
        w.mDevolucionProveedores = k.modo == 1;
        w.mSoloNotasPedidoCD = k.modo == 2;
        w.mDebitosProveedores = k.modo == 3;
        EXPECT_EQ(Segunda(w, "IdVendedor", k.vendedor), !*k.mensaje);
    }
}

TEST_F(ReglasEncabezadoTest, DescuentosDelVendedor) {
    Config("MaxDto", "15");
    Config("MaxDtoProforma", "8");
    // A value no case would produce, so 99 in an expected column means that maximum was left
    // untouched.
    const vb::Currency nada = vb::Currency::FromDouble(99);   // the maxima before the call
    struct Caso {
        const char* nombre;
        vb::Variant maximo;
        // The customer's maximum, with 0 meaning none. A seller's 10 under a customer's 20 lowers
        // both maxima to 10; against 0 it changes neither, and 30 over 20 changes neither.
        int cliente;
        const char* tipo;
        bool revalidando;
        // The seller's own maximum is stored whenever it is not null. When both are zero, or on
        // saving with a null one, gMaxDto drops to the configured 15. For a pro-forma the
        // configured 8 caps just its own maximum: 12 gives 12 and 8, while 5 stays 5 in both.
        double maxDto, maxProforma, vendedor;
    } casos[] = {
        {"nulo", vb::Null(), 20, "FC", false, 99, 99, 99},
        {"nulo al grabar lo limita la configuración", vb::Null(), 20, "FC", true, 15, 99, 99},
        {"menor que el del cliente", 10, 20, "FC", false, 10, 10, 10},
        {"cliente sin máximo", 10, 0, "FC", false, 99, 99, 10},
        {"ambos cero", 0, 0, "FC", false, 15, 99, 0},
        {"mayor que el del cliente", 30, 20, "FC", false, 99, 99, 30},
        {"proforma por encima de su tope", 12, 20, "FP", true, 12, 8, 12},
        {"proforma por debajo de su tope", 5, 20, "FP", true, 5, 5, 5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        FrmMvVentas w;
        PreparaVenta(w);
        PoneTipo(w, k.tipo);
        w.mRevalidando = k.revalidando;
        // Set again for each case because these globals keep what the previous case left in them.
        ModGlobal::gMaxDto = nada;
        ModGlobal::gMaxDtoProforma = nada;
        ModGlobal::gDtoMaximoVendedor = nada;
        ModGlobal::gDtoMaximoCondicion = vb::Currency::FromDouble(k.cliente);
        // A one-row recordset built in memory in place of the seller query, which lets a case pass
        // a null maximum directly.
        ado::RecordsetPtr rs = ado::Recordset::FromRows({"dto_maximo"}, {ado::adCurrency}, {{k.maximo}});
        w.validaDescVendedor(*rs);
        EXPECT_EQ(ModGlobal::gMaxDto, vb::CCur(vb::Variant(k.maxDto)));
        EXPECT_EQ(ModGlobal::gMaxDtoProforma, vb::CCur(vb::Variant(k.maxProforma)));
        EXPECT_EQ(ModGlobal::gDtoMaximoVendedor, vb::CCur(vb::Variant(k.vendedor)));
    }
    // The last case leaves 20 and 5 in these globals; zeroed so that they do not limit discounts
    // in later tests.
    ModGlobal::gDtoMaximoCondicion = vb::Currency();
    ModGlobal::gDtoMaximoVendedor = vb::Currency();
}

TEST_F(ReglasEncabezadoTest, ErrorAbandonadoRechazaLaCaja) {
    // A condition table without descriptions: the stage fails reading the one it found.
    Sql("ALTER TABLE TA_CONDIVA DROP COLUMN DESCRIPCION");
    const QString falla = QString::fromUtf8("No se encontró el elemento en la colección");
    for (int respuesta : {ui::vbAbort, ui::vbIgnore}) {
        SCOPED_TRACE(respuesta);
        testenv::GtestOperator op;
        op.ExpectMsgBox(respuesta, falla);
        FrmMvVentas w;
        PreparaVenta(w);
        // Ignore carries on past the failed read and the box passes; Abort leaves it refused.
        EXPECT_EQ(Segunda(w, "CONDICIONIVA", "1"), respuesta == ui::vbIgnore);
    }
    // Loading by program: no dialog, the box refused.
    testenv::GtestOperator op;
    FrmMvVentas w;
    PreparaVenta(w);
    w.mCargaAutomatica = true;
    // The column is still missing, so the same failure occurs, but no answer is queued: the
    // refusal must come without a dialog.
    EXPECT_FALSE(Segunda(w, "CONDICIONIVA", "1"));
}
