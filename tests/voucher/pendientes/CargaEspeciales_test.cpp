// The loads that build a voucher from something other than a stored voucher, on each engine of
// the demo shop: the customer's pending bond books, a pending supplier-difference entry (also from
// the start-up batch) and a transport delivery from its stock movement; the saves that follow mark
// the books and the movement.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "../VentanaFixture.h"
#include "common/ModGlobal_Globales.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Configuracion.h"
#include "documents/FrmConsComprobantes.h"
#include "documents/frmConsultaBONOS.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "voucherdata/ClsCmnCptes.h"
#include "platform/vb/QtPrint.h"
#include <QAction>
#include <QTabWidget>

namespace {

namespace A = ColArticulos;
namespace O = ColOtrosConceptos;

// The window with the account box taken as typed (its validation is recorded instead).
class Ventana : public FrmMvVentas {
public:
    QStringList cuentasValidadas;
    void CampoValida(ui::TextBox* Texto) override {
        if (Texto && Texto->DataField().compare("CUENTA", Qt::CaseInsensitive) == 0) {
            cuentasValidadas << Texto->Text().trimmed();
            return;
        }
        FrmMvVentas::CampoValida(Texto);
    }
};

void PreparaEspeciales(FrmMvVentas& w, const QString& tipo, const QString& cuenta) {
    voucher::LeeOpcionesVentana(w);
    w.CmbTC->Clear();
    w.CmbTC->AddItem("Comprobante de prueba " + tipo.leftJustified(4));
    w.CmbTC->SetListIndex(0, false);
    w.mCmnCptes->InicializaGrids(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, w.txtEdit, w.txtEdit2, w.txtEdit3, &w,
                                 tipo, nullptr);
    w.Campo("CUENTA")->SetText(cuenta);
    w.Campo("LETRA")->SetText("A");
}

// The rows of a grid below its header, one text per row: the cells asked, "|" between; rows
// joined by " / ".
QString FilasEspeciales(const ui::GridModel& g, std::initializer_list<int> columnas) {
    QStringList l;
    for (int f = 1; f < g.Rows(); ++f) {
        QStringList c;
        for (int col : columnas) c << g.TextMatrix(f, col);
        l << c.join('|');
    }
    return l.join(" / ");
}

// The bond dialog as the cashier uses it: the listed books come back in `listados`; the books of
// `tildados` ticked (none: the first row stays selected) and accepted, or cancelled when `acepta`
// is false. `devuelve` replaces what the dialog hands back, when given.
void EligeBonos(testenv::GtestOperator& op, QStringList tildados, bool acepta = true, QStringList* listados = nullptr,
                QString devuelve = QString()) {
    op.ExpectShowModalWith("frmConsultaBONOS", [=](QWidget* f) {
        auto& d = *qobject_cast<frmConsultaBONOS*>(f);
        EXPECT_EQ(d.IN_idTipoBONO, "   1");
        EXPECT_TRUE(d.IN_SoloChequerasPendientes);
        d.show();
        QStringList vistos;
        for (int i = 1; i <= d.ListView1().Count(); ++i) {
            vistos << d.ListView1().Cell(i, 2);
            if (tildados.contains(d.ListView1().Cell(i, 2))) d.ListView1().SetChecked(i, true);
        }
        if (listados) *listados = vistos;
        d.hide();
        if (!acepta) return 0;
        d.CmdAceptar_Click();
        if (!devuelve.isNull()) d.OUT_NroComprobante = devuelve;
        return 1;
    });
}

class CargaEspecialesTest : public DemoEngineTest {
protected:
    // Two more pending books of customer 21 (numbers 2 and 3), one of customer 22 and one invoiced.
    static void MasBonos() {
        Sql("INSERT INTO V_MV_BONOS (IDTIPOBONO, CUENTA, FECHACARGA, CUENTACREDITO, DESDE, HASTA, UNITARIO, TOTAL) VALUES "
            "('   1', '21', '20250116', '4.1.01', 51, 60, 12.1, 121)\n"
            "INSERT INTO V_MV_BONOS (IDTIPOBONO, CUENTA, FECHACARGA, CUENTACREDITO, DESDE, HASTA, UNITARIO, TOTAL) VALUES "
            "('   1', '21', '20250117', NULL, 61, 70, 24.2, 242)\n"
            "INSERT INTO V_MV_BONOS (IDTIPOBONO, CUENTA, FECHACARGA, CUENTACREDITO, DESDE, HASTA, UNITARIO, TOTAL) VALUES "
            "('   1', '22', '20250117', NULL, 1, 10, 1, 10)\n"
            "INSERT INTO V_MV_BONOS (IDTIPOBONO, CUENTA, FECHACARGA, TC, IDCOMPROBANTE, DESDE, HASTA, UNITARIO, TOTAL) VALUES "
            "('   1', '21', '20250101', 'FC  ', '000100000001A', 1, 10, 1, 10)");
    }
};

// Net of VAT by the customer's condition: PIVA for most, PIVA and PIVAREC for 2 and 6; a company
// that charges no VAT (both rates 0) invoices the total.
TEST_P(CargaEspecialesTest, ElBonoSeFacturaNetoDeIva) {
    struct Caso {
        const char* condicion;
        double piva, pivarec;
        const char* neto;
    } casos[] = {{"   1", 21, 10.5, "1000,00"}, {"   2", 21, 10.5, "920,15"}, {"   6", 21, 10.5, "920,15"},
                 {"   1", 0, 0, "1210,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.condicion) + " " + std::to_string(c.piva));
        testenv::GtestOperator op;
        Ventana w;
        PreparaEspeciales(w, "FC", "21");
        w.mPIVA = c.piva;
        w.mPIVAREC = c.pivarec;
        w.Campo("condicioniva")->SetText(c.condicion);
        QStringList listados;
        EligeBonos(op, {}, true, &listados);
        w.TbrCargaCpte_ButtonClick(5);
        EXPECT_EQ(listados, QStringList{"1"}) << "the demo's pending book of customer 21";
        const ui::GridModel& g = *w.MSFlexGrid3;
        EXPECT_EQ(FilasEspeciales(g, {O::Detalle, O::ImporteSinIva, O::Cuenta, O::TipoBono, O::IdBono}),
                  QString("Por emision Bonos Nro 1 Hasta 50 Fecha: 15/01/2025 $ 24,2 c/u|") + c.neto + "|4.1.01|   1|1 / ||||");
        EXPECT_FALSE(g.TextMatrix(1, O::Importe).isEmpty()) << "the line validated as typed";
        EXPECT_EQ(w.SSTab1->currentIndex(), 2) << "the other concepts shown";
        // The total, VAT included, where the rates are the shop's (the totals take their own).
        if (c.piva > 0) {
            EXPECT_EQ(w.LblTotal->Caption(), "1.210,00") << "the total is the book's, VAT included";
        }
        EXPECT_EQ(w.mCampoActual, nullptr);
        EXPECT_TRUE(w.UtilVq1->Libre());
    }
}

// Several books give a line each and replace what the voucher held; a cancelled choice, or one
// that is not a list of numbers, changes nothing; books meanwhile invoiced leave the grids empty.
TEST_P(CargaEspecialesTest, LaEleccionDeBonos) {
    MasBonos();
    struct Caso {
        const char* nombre;
        QStringList tildados;
        bool acepta;
        QString devuelve;
        QStringList bonos;   // the books on screen afterwards ("" the earlier line kept)
    } casos[] = {
        {"tres chequeras", {"1", "2", "3"}, true, QString(), {"3", "2", "1", ""}},
        {"cancelada", {}, false, QString(), {}},
        {"lista que no es de numeros", {}, true, "1) OR (1=1", {}},
        {"lista vacia de a trozos", {}, true, "1,,2", {}},
        {"facturada mientras tanto", {}, true, "99", {""}},
    };
    // The pending books of customer 21 by their order of creation ("1" the demo's), whatever
    // numbers the demo's other books took before them.
    const QStringList ids = testdb::Filas(
        ModGlobal::gDB.Get(), "SELECT IDBONO FROM V_MV_BONOS WHERE IDTIPOBONO = '   1' AND CUENTA = '21' AND TC IS NULL ORDER BY IDBONO");
    ASSERT_EQ(ids.size(), 3);
    const auto real = [&ids](QStringList l) {
        for (QString& n : l)
            if (!n.isEmpty()) n = ids.value(n.toInt() - 1, n);
        return l;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        Ventana w;
        PreparaEspeciales(w, "FC", "21");
        w.mPIVA = 21;
        ui::GridModel& a = *w.MSFlexGrid2;
        a.SetTextMatrix(1, A::IdArticulo, "1001");
        a.SetRows(3);
        QStringList listados;
        EligeBonos(op, real(c.tildados), c.acepta, &listados, c.devuelve);
        w.TbrCargaCpte_ButtonClick(5);
        EXPECT_EQ(listados, real({"3", "2", "1"}));
        if (c.bonos.isEmpty()) {
            EXPECT_EQ(a.TextMatrix(1, A::IdArticulo), "1001") << "nothing changed";
            EXPECT_EQ(w.SSTab1->currentIndex(), 0);
        } else {
            EXPECT_EQ(a.TextMatrix(1, A::IdArticulo), "") << "earlier lines discarded";
            QStringList bonos = FilasEspeciales(*w.MSFlexGrid3, {O::IdBono}).split(" / ");
            // The database's order of the chosen books.
            std::sort(bonos.begin(), bonos.end() - (bonos.size() > 1 ? 1 : 0), std::greater<QString>());
            EXPECT_EQ(bonos, real(c.bonos));
            EXPECT_EQ(w.SSTab1->currentIndex(), c.bonos.size() > 1 ? 2 : 0);
        }
        EXPECT_TRUE(w.UtilVq1->Libre());
    }
}

// The demo's supplier-difference entry: two lines of differences, the VAT one left out when the
// setting names its account or when the entry marks it as its VAT row (the entry window always
// does), the detail of 100 characters in pieces of 45. Only an unmarked VAT row with the setting
// blank is loaded as a difference.
TEST_P(CargaEspecialesTest, LaDiferenciaDeProveedorSeHaceNotaDeDebito) {
    const QString detalle = "Diferencia de precio en la factura 0001-00004521: yerba mate facturada a 2.200 contra 2.100 pactados";
    const QString d1 = detalle.left(45), d2 = detalle.mid(45, 45), d3 = detalle.mid(90);
    struct Caso {
        const char* nombre;
        const char* cuentaDifIva;
        bool marcaIva;
        QStringList lineas;
    } casos[] = {
        {"sin cuenta ni marca de IVA", "", false,
         {"5.1.07 Diferencias con proveedores|1000,00|5.1.07|0", "1.1.12 IVA diferencias de mercadería|210,00|1.1.12|0",
          d1 + "|||", d2 + "|||", d3 + "|||", "|||"}},
        {"sin cuenta de IVA, la fila marcada", "", true,
         {"5.1.07 Diferencias con proveedores|1000,00|5.1.07|0", d1 + "|||", d2 + "|||", d3 + "|||", "|||"}},
        {"con cuenta de IVA", "1.1.12", false,
         {"5.1.07 Diferencias con proveedores|1000,00|5.1.07|0", d1 + "|||", d2 + "|||", d3 + "|||", "|||"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Config("CUENTADIFMERCADERIAIVA", c.cuentaDifIva);
        Sql(QString("UPDATE MV_ASIENTOS SET NroCAI = %1 WHERE TC = 'NCPE' AND Numero = '00000011' AND Secuencia = 3")
                .arg(c.marcaIva ? "'ESIVA'" : "NULL"));
        testenv::GtestOperator op;
        Ventana w;
        PreparaEspeciales(w, "ND", "");
        w.mDebitosProveedores = true;
        w.mPIVA = 21;
        op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* f) {
            auto& d = *qobject_cast<FrmConsComprobantes*>(f);
            EXPECT_EQ(d.TC, "NCPE");
            EXPECT_EQ(d.filtro, " (CONCILIADO = 0 OR CONCILIADO IS NULL) AND SECUENCIA = 1");
            d.show();
            EXPECT_EQ(d.ListView1().Count(), 1);
            QStringList fila;
            for (int c = 1; c <= d.ListView1().ColumnCount(); ++c) fila << d.ListView1().Cell(1, c);
            EXPECT_EQ(fila.mid(1, 3), (QStringList{"009900000011A", "5", "Mayorista Norte S.R.L."}));
            EXPECT_EQ(d.ListView1().Header(3), "PROVEEDOR");
            d.ListView1().SetSelected(1);
            d.CmdAceptar_Click();
            EXPECT_EQ(d.Proveedor, "5");
            return 1;
        });
        w.TbrCargaCpte_ButtonClick(5);
        EXPECT_EQ(FilasEspeciales(*w.MSFlexGrid3, {O::Detalle, O::ImporteSinIva, O::Cuenta, O::IdBono}).toStdString(),
                  c.lineas.join(" / ").toStdString());
        EXPECT_EQ(w.cuentasValidadas, QStringList{"5"});
        EXPECT_EQ(w.Campo("AP_SUCURSAL")->Text() + w.Campo("AP_NUMERO")->Text() + w.Campo("AP_LETRA")->Text(), "009900000011A");
        EXPECT_EQ(w.lblTC->Caption(), "NCPE");
        EXPECT_EQ(w.mAlicIVANCPE, 21) << "no origin voucher: the rate of PIVA";
        EXPECT_FALSE(w.MSFlexGrid3->TextMatrix(1, O::Importe).isEmpty()) << "the line validated as typed";
        EXPECT_TRUE(w.UtilVq1->Libre());
    }
}

// The rate of the debit note from the supplier voucher's entry, the empty detail, an entry without
// rows, and the start-up batch, which names the entry itself.
TEST_P(CargaEspecialesTest, LaTasaYElLoteDeDebitos) {
    // Entry 12 refers to a supplier invoice whose entry has a line on the supplier's account at
    // 10,5; entry 13 to one without such a line; entry 14 has a 12-character origin.
    QString sql;
    const auto asiento = [&sql](const char* tc, const char* numero, const char* cuenta, int secuencia, const char* importe,
                                const char* tcOrigen, const char* origen, const char* alicuota) {
        sql += QString("INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, Importe, TC, Sucursal, "
                       "Numero, Letra, Detalle, Tc_Origen, CPTE_ORIGEN, LIVA_ALICIVA) VALUES (1, 5702, '%3', %4, %5, '%1', "
                       "'0099', '%2', 'A', '', '%6', '%7', %8)\n")
                   .arg(tc, numero, cuenta, QString::number(secuencia), importe, tcOrigen, origen, alicuota);
    };
    asiento("FCC", "00000090", "5", 1, "1105", "", "", "10.5");
    asiento("NCPE", "00000012", "5", 1, "100", "FCC", "009900000090A", "0");
    asiento("NCPE", "00000012", "5.1.07", 2, "100", "", "", "0");
    asiento("NCPE", "00000013", "5", 1, "100", "FCC", "009900000091A", "0");
    asiento("NCPE", "00000013", "5.1.07", 2, "100", "", "", "0");
    asiento("NCPE", "00000014", "5", 1, "100", "FCC", "00990000009A", "0");
    asiento("NCPE", "00000014", "5.1.07", 2, "100", "", "", "0");
    Sql(sql);
    const QStringList cargado = {"5.1.07 Diferencias con proveedores|100,00", "|", "|"};   // the empty detail: one line
    struct Caso {
        const char* tc;
        const char* numero;
        double alicuota;
        QStringList lineas;
    } casos[] = {{"NCPE", "00000012", 10.5, cargado},
                 {"NCPE", "00000013", 0, cargado},
                 {"ncpe", "00000014", 21, cargado},
                 {"NCPE", "00000019", 0, {"|"}}};   // no such entry: nothing loaded
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        testenv::GtestOperator op;
        Ventana w;
        PreparaEspeciales(w, "ND", "5");
        w.mDebitosProveedores = true;
        w.mPIVA = 21;
        ModGlobal::gNDAuto = true;
        w.mTCOrigenND = c.tc;
        w.mIdCpteOrigenND = QString("0099") + c.numero + "A";
        w.TbrCargaCpte_ButtonClick(5);
        ModGlobal::gNDAuto = false;
        EXPECT_EQ(w.mAlicIVANCPE, c.alicuota);
        EXPECT_EQ(FilasEspeciales(*w.MSFlexGrid3, {O::Detalle, O::ImporteSinIva}).toStdString(), c.lineas.join(" / ").toStdString());
        EXPECT_EQ(w.Campo("AP_NUMERO")->Text(), c.numero);
        EXPECT_EQ(w.lblTC->Caption(), c.tc);
        EXPECT_TRUE(w.UtilVq1->Libre());
    }
}

// A transport delivery: its movement of the trip, invoiced and not yet reviewed, loaded with its
// lines fixed; an annulled one refused with the window as it was.
class EntregaTransporteTest : public CargaEspecialesTest {
protected:
    // The delivery note 0099-00000012-R and its movement 3 of `n` lines (the first of -3,5), on
    // the trip, invoiced; the invoice's form prints 20 lines.
    static void Movimiento(int n, bool anulado) {
        QString sql = "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, IdReparto, ANULADA) "
                      "VALUES ('RM  ', '009900000012R', 3, '20250120', '21', 'Kiosco El Puente', 7, 0)\n"
                      "INSERT INTO MV_APLICACION (CUENTA, TC, TCO_ORIGEN, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN) VALUES "
                      "('21', 'FC  ', 'RM  ', '000100000070A', '009900000012R')\n"
                      "UPDATE TA_CONFIG_IMP_CPTE SET CANTLINEAS = 20 WHERE TC = 'FC'\n";
        for (int i = 1; i <= n; ++i)
            sql += QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdArticulo, "
                           "Descripcion, IdUnidad, Cantidad, CUENTAPROVEEDOR, IDVIAJE, REVISADO, ANULADO) VALUES ('RM  ', "
                           "'009900000012R', 3, %1, '20250120', '                     1001', 'Yerba mate 1 kg', 'UN  ', "
                           "%2, '21', 'TTE', 0, %3)\n")
                       .arg(QString::number(i), i == 1 ? "-3.5" : "-1", anulado ? "1" : "NULL");
        Sql(sql);
    }
    static void EligeEntrega(testenv::GtestOperator& op) {
        op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* f) {
            auto& d = *qobject_cast<FrmConsComprobantes*>(f);
            EXPECT_EQ(d.filtro, " CUENTAPROVEEDOR = '21'");
            d.show();
            EXPECT_EQ(d.ListView1().Count(), 1);
            EXPECT_EQ(d.ListView1().Header(3), "COMPLEMENTO");
            EXPECT_EQ(d.TC, "RM");
            d.ListView1().SetSelected(1);
            d.CmdAceptar_Click();
            EXPECT_EQ(d.NroComprobante, "009900000012R");
            EXPECT_EQ(d.IdComplemento, "3");
            return 1;
        });
    }
};

TEST_P(EntregaTransporteTest, LaEntregaSeCargaConSusLineasFijas) {
    Movimiento(25, false);
    testenv::GtestOperator op;
    Ventana w;
    PreparaEspeciales(w, "FC", "21");
    w.mRemitoTR = true;
    EligeEntrega(op);
    op.ExpectMsgBox(ui::vbOK, "El comprobante admite 20 líneas: se cargaron 20 de los 25 movimientos de la entrega.");
    w.TbrCargaCpte_ButtonClick(8);
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
    const ui::GridModel& g = *w.MSFlexGrid2;
    EXPECT_EQ(g.Rows(), 1 + 20 + 2) << "twenty lines and two empty rows";
    EXPECT_TRUE(FilasEspeciales(g, {A::IdArticulo, A::Descripcion, A::IdUnidad, A::Cantidad, A::SecuenciaOrigen})
                    .startsWith("1001|Yerba mate 1 kg|UN|3,5|1 / 1001|Yerba mate 1 kg|UN|1|2 / "));
    EXPECT_EQ(g.TextMatrix(20, A::SecuenciaOrigen), "20");
    EXPECT_EQ(w.mIdComplementoOrigen, " 3");
    EXPECT_EQ(w.mIdRepartoRM, 7);
    EXPECT_TRUE(w.mCodigosFijos && w.mCantidadesFijas && w.mDetalleBloqueado && w.mCargadoDesdePendientes);
    EXPECT_EQ(w.Campo("AP_SUCURSAL")->Text() + w.Campo("AP_NUMERO")->Text() + w.Campo("AP_LETRA")->Text(), "009900000012R");
    EXPECT_EQ(w.lblTC->Caption(), "RM");
    EXPECT_FALSE(w.MnuImportar->isEnabled());
    EXPECT_FALSE(w.MnuInsertar->isEnabled());
    // The editor opens no cell of the code or the quantity.
    for (int col : {A::IdArticulo, A::Cantidad}) {
        w.MSFlexGrid2->SetCurrentCell(1, col);
        int tecla = '5';
        w.MsflexGridEdt(w.MSFlexGrid2, w.txtEdit2, tecla);
        EXPECT_FALSE(w.txtEdit2->Visible()) << col;
    }
    EXPECT_TRUE(w.UtilVq1->Libre());
}

TEST_P(EntregaTransporteTest, LaEntregaAnuladaSeRechaza) {
    Movimiento(2, true);
    testenv::GtestOperator op;
    Ventana w;
    PreparaEspeciales(w, "FC", "21");
    w.mRemitoTR = true;
    w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "1002");
    EligeEntrega(op);
    op.ExpectMsgBox(ui::vbOK, "El Comprobante seleccionado fue anulado previamente!!!!");
    w.TbrCargaCpte_ButtonClick(8);
    EXPECT_EQ(op.LastSeen().title, "Aviso al Operador!!!");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo), "1002");
    EXPECT_FALSE(w.mCodigosFijos || w.mCantidadesFijas || w.mDetalleBloqueado);
    EXPECT_EQ(w.mIdComplementoOrigen, "");
    EXPECT_EQ(w.Campo("AP_NUMERO")->Text(), "");
    EXPECT_TRUE(w.MnuImportar->isEnabled());
    EXPECT_TRUE(w.UtilVq1->Libre());
}

// The save that follows, in the real window: the invoice marks the books it was made from.
class GrabacionEspecialesTest : public vouchertest::VentanaAbiertaTest {
protected:
    void DatosDePrueba() override {
        Sql("INSERT INTO V_MV_BONOS (IDTIPOBONO, CUENTA, FECHACARGA, CUENTACREDITO, DESDE, HASTA, UNITARIO, TOTAL) VALUES "
            "('   1', '1', '20250116', '4.1.01', 1, 10, 12.1, 121)\n"
            "INSERT INTO V_MV_BONOS (IDTIPOBONO, CUENTA, FECHACARGA, CUENTACREDITO, DESDE, HASTA, UNITARIO, TOTAL) VALUES "
            "('   1', '1', '20250117', '4.1.01', 11, 20, 12.1, 121)\n"
            "INSERT INTO V_MV_BONOS (IDTIPOBONO, CUENTA, FECHACARGA, CUENTACREDITO, DESDE, HASTA, UNITARIO, TOTAL) VALUES "
            "('   1', '1', '20250118', '4.1.01', 21, 30, 12.1, 121)\n" +
            testdb::Configuracion("UsaFacturaYRemito", "NO"));
    }
    // The invoice of the final consumer, its account validated.
    void Factura(FrmMvVentas& w) {
        AbreFactura(w);
        ui::TextBox* cuenta = w.Campo(QStringLiteral("CUENTA"));
        cuenta->SetText("1");
        w.CampoValida(cuenta);
        ASSERT_FALSE(w.mCampoConError);
    }
    static QString Marcas(const QString& condicion) {
        QStringList l;
        for (const QString& f : testdb::Filas(ModGlobal::gDB.Get(), "SELECT RTRIM(TC), IDCOMPROBANTE FROM V_MV_BONOS WHERE " + condicion))
            l << f;
        return l.join(" / ");
    }
};

TEST_F(GrabacionEspecialesTest, LaFacturaMarcaLasChequerasQueFactura) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Factura(w);
    EligeBonos(op, testdb::Filas(ModGlobal::gDB.Get(), "SELECT IDBONO FROM V_MV_BONOS WHERE CUENTA = '1' ORDER BY IDBONO"));
    w.TbrCargaCpte_ButtonClick(5);
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 5);
    vouchertest::AceptaTotales(op, true);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    const QString factura = testdb::Filas(ModGlobal::gDB.Get(),
                                          "SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND Cuenta = '1' ORDER BY ID DESC")
                                .value(0);
    ASSERT_FALSE(factura.isEmpty());
    EXPECT_EQ(Marcas("CUENTA = '1' ORDER BY IDBONO").toStdString(),
              QString("FC\t%1 / FC\t%1 / FC\t%1").arg(factura).toStdString());
    EXPECT_EQ(Marcas("CUENTA = '21' AND IDTIPOBONO = '   1'").toStdString(), "\t") << "the demo's book of another customer stays pending";
}


INSTANTIATE_TEST_SUITE_P(Engines, CargaEspecialesTest, ::testing::Bool(), testdb::NombreMotor);
INSTANTIATE_TEST_SUITE_P(Engines, EntregaTransporteTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
