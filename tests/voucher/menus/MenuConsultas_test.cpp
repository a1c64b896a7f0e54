// The queries menu on the demo shop: the customer lookup on the emptied account, the last prices
// taken as the line's price only when allowed, the debt item's balance, the master-base item, and
// the program of the last vouchers issued with its command line (the password protected).
#include "../ValidadorFixture.h"
#include "articles/FrmArtAlta.h"
#include "data/ModGlobal_Errores.h"
#include "documents/FrmDetalleSaldoAnterior.h"
#include "documents/FrmMuestraUltimosPrecios.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "lookup/ModGlobal_SaldoCuenta.h"
#include "platform/db/Secrets.h"
#include "platform/vb/Conversions.h"
#include "support/ProgramaQueAnota.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "../VentanaFixture.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

using vouchertest::ValidadorTest;

namespace {

namespace A = ColArticulos;

// Each test builds its own window and drives one entry of the queries menu through its click
// handler, with the expected dialog or notice registered beforehand. Only the point-of-sale flag
// needs undoing here, because it is a global and outlives the window.
class MenuConsultasTest : public ValidadorTest {
protected:
    void TearDown() override {
        // Cleared before the base class tears down, and also when a test stops halfway through its
        // loop with the flag still on.
        ModGlobal::gEsServidorTpv = false;
        ValidadorTest::TearDown();
    }
    // An invoice of customer 21 with the flour on its line.
    static void FacturaConYerba(FrmMvVentas& w) {
        PreparaVenta(w);
        // The list is cut down to a single entry, so index 0 is certain to be the plain invoice.
        w.CmbTC->Clear();
        w.CmbTC->AddItem(voucher::EntradaTC("Factura", "FC"));
        w.CmbTC->SetListIndex(0, false);
        w.Campo("CUENTA")->SetText("21");
        // The cells are written straight into the grid and nothing validates the line. The
        // description therefore stays empty, which the last-prices test relies on, and 890 is the
        // price a refused change must leave in place.
        w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "1003");
        w.MSFlexGrid2->SetTextMatrix(1, A::Importe, "890");
    }
};

}  // namespace

TEST_F(MenuConsultasTest, ElMenuEnSuOrden) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    QStringList items;
    // A separator is written as "-". An item is its text, a space and its shortcut, so one without
    // a shortcut ends in a blank, as in "Verificar numeracion eFC ".
    for (QAction* a : w.MnuConsultas->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + " " + a->shortcut().toString());
    EXPECT_EQ(items, QStringList({"Cambiar / Buscar Clientes Ctrl+D", "Buscar Cliente por CUIT en AFIP Ctrl+F", "-",
                                  "Detalle Deuda Cliente Ctrl+L", "Ultimos 10 precios del Articulo Ctrl+O",
                                  "Consultar Ficha de Movimientos del Articulo Ctrl+H",
                                  "Consultar Articulos en Base Maestra ", "-",
                                  "Consulta Ultimos Comprobantes Emitidos Ctrl+T", "Verificar numeracion eFC ", "-",
                                  "Correos no enviados… "}));
}

TEST_F(MenuConsultasTest, BuscarClientesVaciaLaCuentaYAbreLaConsulta) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    PreparaVenta(w);
    w.Campo("CUENTA")->SetText("21");
    // The callback runs while the lookup is open, in the middle of the click below, so it sees the
    // window between the emptying of the account and the return. It has to be registered before
    // the click.
    op.ExpectShowModalWith("Lib_FrmCons3", [&w](QWidget* f) {
        // The lookup opens on an empty box, which is not validated on leaving.
        EXPECT_EQ(w.Campo("CUENTA")->Text(), "");
        EXPECT_FALSE(w.Campo("CUENTA")->CausesValidation());
        auto& d = *qobject_cast<Lib_FrmCons3*>(f);
        d.CmdCancelar_Click();
        return d.result();
    });
    w.MnuBuscarClientes_Click();
    // Cancelling the lookup still leaves the account box as the current field.
    EXPECT_EQ(w.mCampoActual, w.Campo("CUENTA"));
}

TEST_F(MenuConsultasTest, UltimosPreciosSoloEscribeElPrecioPermitido) {
    // Each row after the first breaks one condition. A voucher loaded from a pending one opens no
    // dialog at all; without the price permission the dialog opens but its price is not taken; a
    // price of 0 never replaces the 890.
    struct Caso {
        const char* nombre;
        bool cargadoDesdePendientes, permiso;
        bool cero;             // the dialog hands back 0
        bool abre;             // the dialog opens
        const char* importe;   // column 14 afterwards
    } casos[] = {
        {"aceptado", false, true, false, true, "677,69"},
        {"después de una carga", true, true, false, false, "890"},
        {"sin permiso de precios", false, false, false, true, "890"},
        {"importe cero", false, true, true, true, "890"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        FacturaConYerba(w);
        // Both flags are set after the invoice is prepared, so the values of the case are the ones
        // in force at the click.
        w.mCargadoDesdePendientes = k.cargadoDesdePendientes;
        w.mPermiteModificarPrecio = k.permiso;
        if (k.abre)
            op.ExpectShowModalWith("FrmMuestraUltimosPrecios", [&k](QWidget* f) {
                auto& d = *qobject_cast<FrmMuestraUltimosPrecios*>(f);
                EXPECT_EQ(d.pIdArticulo, "1003");
                EXPECT_EQ(d.pCuenta, "21");
                EXPECT_EQ(d.pTC, "FC");
                // The demo's five invoices, newest first.
                EXPECT_EQ(d.ListView1->rowCount(), 5);
                // A failed EXPECT does not stop the callback, and an ASSERT cannot be used in a
                // lambda that returns a value. Without this check a shorter list would give a null
                // item and crash the run.
                if (d.ListView1->rowCount() == 5) {
                    const int c = d.Columna("COMPROBANTE");
                    EXPECT_EQ(d.ListView1->item(0, c)->text(), "FC   - 009900000142A");
                    EXPECT_EQ(d.ListView1->item(4, c)->text(), "FC   - 009900000051A");
                }
                // Row 3 is the fourth of the five invoices, and its price is the 677,69 that the
                // accepted case expects in the grid.
                d.ListView1->selectRow(3);
                d.CmdAceptar_Click();
                // Zeroed after the accept, so the voucher window receives an accepted dialog whose
                // price is 0. The old 890 then stays because of the amount and not because of a
                // cancel.
                if (k.cero) d.pImporte = vb::Currency();
                return d.result();
            });
        w.MnuUltimosPrecios_Click();
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Importe), k.importe);
        // Only the price cell: the line is the operator's to validate.
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Descripcion), "");
    }
}

// The list is asked for the type the vouchers are stored with, whatever entry of the type list
// names it: an electronic invoice and a cash invoice are stored as "FC".
TEST_F(MenuConsultasTest, UltimosPreciosConElTipoComoSeGuarda) {
    const struct {
        const char* descripcion;
        const char* codigo;
    } entradas[] = {{"Factura", "FC"}, {"E-Factura", "eFC"}, {"Factura Contado", "FC-C"}};
    for (const auto& e : entradas) {
        SCOPED_TRACE(e.codigo);
        testenv::GtestOperator op;
        FrmMvVentas w;
        FacturaConYerba(w);
        // Replaces the plain invoice entry that the preparation left in the list.
        w.CmbTC->Clear();
        w.CmbTC->AddItem(voucher::EntradaTC(e.descripcion, e.codigo));
        w.CmbTC->SetListIndex(0, false);
        QString tc;
        // A list cannot have -1 rows, so a dialog that never opened fails the check instead of
        // passing for an empty one.
        int filas = -1;
        op.ExpectShowModalWith("FrmMuestraUltimosPrecios", [&](QWidget* f) {
            auto& d = *qobject_cast<FrmMuestraUltimosPrecios*>(f);
            tc = d.pTC;
            filas = d.ListView1->rowCount();
            // Closed without a choice: only what the dialog was asked for matters here.
            return 0;
        });
        w.MnuUltimosPrecios_Click();
        EXPECT_EQ(tc, "FC");
        EXPECT_EQ(filas, 5);
        // These two globals outlive the window, so they are put back to false before the next
        // entry and the next test.
        ModFacturacionElectronica::gEsElectronica = false;
        ModFacturacionElectronica::gEsCreditoElectronico = false;
    }
}

TEST_F(MenuConsultasTest, DetalleDeudaElSaldoEnPuntoDeVentaYLaVentanaFuera) {
    for (bool tpv : {true, false}) {
        SCOPED_TRACE(tpv ? "punto de venta" : "completo");
        ModGlobal::gEsServidorTpv = tpv;
        // The balance as the station reads it (the point-of-sale server's, none here).
        const QString saldo = vb::CStr(ModGlobal::ObtieneSaldoCuenta("21", QString()));
        // Checks the ground of the test: the balance reads 0 in point-of-sale mode and something
        // else in the complete one. The notice expected below thus ends in 0.
        EXPECT_EQ(saldo == "0", tpv);
        testenv::GtestOperator op;
        FrmMvVentas w;
        PreparaVenta(w);
        w.Campo("CUENTA")->SetText("21");
        // Starts as true so that a change shows: the notice leaves it alone, while the detail
        // window's path turns it to false.
        w.pAceptar = true;
        QString cuenta;
        if (tpv)
            op.ExpectMsgBox(ui::vbOK, "Se encuentra trabajando en modo Punto de Venta, no se puede mostrar el detalle."
                                      "\n\nEl saldo Actual del cliente es: " + saldo);
        else
            op.ExpectShowModalWith("FrmDetalleSaldoAnterior", [&cuenta](QWidget* f) {
                cuenta = static_cast<FrmDetalleSaldoAnterior*>(f)->pCuenta;
                return 1;
            });
        w.MnuDetalleDeuda_Click();
        if (tpv) {
            EXPECT_EQ(op.LastSeen().title, " AVISO AL OPERADOR ");
        }
        // The account is only filled in by the detail window's callback, so an empty text also
        // tells that the window did not open in point-of-sale mode.
        EXPECT_EQ(cuenta, tpv ? "" : "21");
        EXPECT_EQ(w.pAceptar, tpv);
    }
}

TEST_F(MenuConsultasTest, BaseMaestraSegunLaConfiguracion) {
    for (bool alta : {false, true}) {
        SCOPED_TRACE(alta ? "alta automática" : "sin alta automática");
        Config("ArticulosPermitealtaAutomatica", alta ? "SI" : "NO");
        testenv::GtestOperator op;
        FrmMvVentas w;
        FacturaConYerba(w);
        // The item works on the current field. It is pointed by hand at the grid's edit box, whose
        // text must turn up in the article window's field 8.
        w.mCampoActual = w.txtEdit2;
        w.txtEdit2->SetText("7790000000035");
        if (alta) {
            op.ExpectShowModalWith("FrmArtAlta", [](QWidget* f) {
                auto& d = *qobject_cast<FrmArtAlta*>(f);
                EXPECT_TRUE(d.DesdeConsulta);
                EXPECT_EQ(d.pIdLista, "1");
                EXPECT_EQ(d.TxtFields[8]->Text(), "7790000000035");
                return 0;
            });
        } else {
            op.ExpectMsgBox(ui::vbOK, "Para utilizar esta opcion, debe configurar Alta Automatica de Articulos");
        }
        w.mnumaestroart_Click();
        // The line keeps its article and price in both passes, whether the notice was given or the
        // article window was closed with 0.
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo), "1003");
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Importe), "890");
    }
}

TEST_F(MenuConsultasTest, UltimosEmitidosConLaClaveProtegida) {
    // A stand-in for the sibling program that writes down its command line.
    const QString carpeta = errorlog::CarpetaPrograma();
    QDir().mkpath(carpeta);
    const QString programa = carpeta + "/VU_VAZEZADO.EXE";
    const QString salida = carpeta + "/ultimos.txt";
    // An ASSERT, since without the recording program there is no command line to examine.
    ASSERT_TRUE(testenv::ProgramaQueAnota(programa, salida));
    testenv::GtestOperator op;
    FrmMvVentas w;
    PreparaVenta(w);
    w.Mnu_UltimosEmitidos_Click();
    const QString linea = testenv::LoQueAnoto(salida);
    const DB_Dll& db = ModGlobal::gDB.Get();
    const QString antes = "; @server=" + db.gServidor + "; @dbname=" + db.gDbName + "; @usuario=" + db.gUsuario +
                          "; @Password=";
    const QString fijo = "; @ParametroAdicional=ULTIMOS;@VIAJE=|@CPTE_AP:|@Cliente=|;";
    ASSERT_TRUE(linea.startsWith(antes)) << linea.toStdString();
    ASSERT_TRUE(linea.endsWith(fijo)) << linea.toStdString();
    // The protected password is what remains between the fixed head and tail, both asserted above.
    // With a head of 80 characters, a tail of 60 and a line of 200, it is the 60 characters from
    // position 80.
    const QString protegida = linea.mid(antes.size(), linea.size() - antes.size() - fijo.size());
    EXPECT_EQ(secrets::UnprotectFromBase64(protegida).value_or(QString()), vouchertest::kClave);
    // Searches the whole line, so the plain password may not appear in another field either.
    EXPECT_FALSE(linea.contains(vouchertest::kClave));

    // A connection value with ";" starts nothing.
    QFile::remove(salida);
    // A copy and not a reference, because the next statement overwrites the field it comes from.
    const QString servidor = db.gServidor;
    ModGlobal::gDB->gServidor = "srv;@usuario=otro";
    op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("No se puede iniciar la consulta: un dato de la conexión contiene «;» o «=»."));
    w.Mnu_UltimosEmitidos_Click();
    // Restored before the last click, which must get past the check of the connection values to
    // reach the missing program.
    ModGlobal::gDB->gServidor = servidor;
    // A started program writes its file in its own time, so looking at once could miss it.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(salida));

    // Not installed: the launcher's answer.
    QFile::remove(programa);
    op.ExpectMsgBox(ui::vbOK, "Opcion no Implementada!\rComuniquese con su proveedor de sistemas");
    w.Mnu_UltimosEmitidos_Click();
}
