// F5 in the voucher window on the demo shop: for every kind of box the lookup that its Tag names
// is opened (its query checked), a row is picked in the scripted list, and the value written back
// and the box's own Enter handling are observed; the locks, the applied-voucher split, the route
// box, the date chooser, the marked account of an other-concept line; and the article searches.
#include "ValidadorFixture.h"
#include "VentanaFixture.h"
#include "common/FrmCalendario.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "documents/FrmConsComprobantes.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupList.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "voucher/encabezado/FrmMvVentas_Consulta.h"
#include <QCalendarWidget>
#include <functional>

using vouchertest::EligeEnLista;
using vouchertest::FilaCon;
using vouchertest::ValidadorTest;
namespace A = ColArticulos;

namespace {

// The window with the validator watched: every box handed to it is counted; with `valida` the
// real validator runs as well.
class VentanaF5 : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        validados << (Texto->DataField().isEmpty() ? Texto->objectName() : Texto->DataField());
        if (valida)
            FrmMvVentas::CampoValida(Texto);
        else
            mCampoConError = false;
    }
    QStringList validados;
    bool valida = false;
};

class ConsultaF5Test : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        mascaras = testenv::TempFolder("f5-mascaras") + "/consultas.vqd";
        ModGlobal::CargaMascarasDefault(mascaras);
        gConsulta().gUsarMascarasConsultas = true;
        gConsulta().gRutaMascaraConsultas = mascaras;
        ModGlobal::gUsaConsultaLike = false;
        ModGlobal::gMostrarStockEnConsultas = true;
        // A chart account that may be charged, a task offered on sales, a trip and a purchase motive.
        Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, DADA_DE_BAJA, MEDIODEPAGO) VALUES ('5.1.05', 'Gastos varios', 0, 0, NULL)\n"
            "INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, EXENTO, VALORHORA, ALICIVA, MODIFICAVALOR, HABILITARPARA) "
            "VALUES ('   9', 'Instalación', 0, 9000, 21, 1, 'VC')\n"
            "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, CHOFER) VALUES ('RM  ', '000100000077R', 'Pérez')\n"
            "INSERT INTO V_TA_MOTIVOCPRA (IDMOTIVOCPRA, DESCRIPCION) VALUES ('   3', 'Compras varias')\n");
    }
    void TearDown() override {
        ModGlobal::gUsaConsultaLike = false;
        gConsulta().gUsarMascarasConsultas = false;
        gConsulta().gRutaMascaraConsultas.clear();
        ValidadorTest::TearDown();
    }
    // F5 with the header box of `campo` in use.
    static void F5EnCaja(VentanaF5& w, const QString& campo) {
        w.mCampoActual = w.Campo(campo);
        w.UtilVq1_click(QStringLiteral("CONSULTAR"));
    }
    // F5 with the editor of a grid bound to the current cell.
    static void F5EnCelda(VentanaF5& w, ui::GridModel* g, ui::TextBox* editor, int fila, int columna) {
        g->SetRow(fila);
        g->SetCol(columna);
        w.mCmnCptes->TextPropiedades(*editor, columna);
        w.mCampoActual = editor;
        w.UtilVq1_click(QStringLiteral("CONSULTAR"));
    }
    QString mascaras;
};

struct CasoCaja {
    const char* nombre;
    const char* campo;                            // the header box in use
    std::function<void(VentanaF5&)> prepara;
    QStringList consulta;                         // what the lookup's query holds
    const char* fila;                             // row chosen
    const char* valor;                            // the box afterwards
};

}  // namespace

TEST_F(ConsultaF5Test, CajasDelEncabezado) {
    const CasoCaja casos[] = {
        {"clase de precio", "CLASEPR", nullptr, {"NOM_PCLASE"}, "Mayorista", "2"},
        {"condición de venta", "IDCOND_CPRA_VTA", nullptr, {"CHARINDEX('V', HABILITADOPARA) > 0", "ORDER BY DESCRIPCION"},
         "Cuenta corriente 30 días", "2"},
        {"sucursal del cliente", "SucursalCuenta", [](VentanaF5& w) { w.Campo("CUENTA")->SetText("3"); },
         {"FROM MA_CUENTASSUC", "CODIGO = '3'", "DADA_DE_BAJA = 0"}, "Córdoba", "2"},
        {"cuenta de imputación", "CodigoImputacion", nullptr,
         {"FROM MA_CUENTAS", "TIPOVISTA IS NULL", "TITULO = 0", "ORDER BY DESCRIPCION"}, "Gastos varios", "5.1.05"},
        {"vendedor", "IdVendedor", nullptr, {"FROM V_TA_VENDEDORES"}, "Laura Gómez", "2"},
        {"lista de precios", "IDLISTA", nullptr, {"FROM V_MA_PRECIOSCAB", "TIPOLISTA = 'V'"}, "Lista general", "1"},
        {"depósito", "IDDEPOSITO", nullptr, {"V_TA_DEPOSITO"}, "Depósito Central", "1"},
        {"provincia, por la tabla conocida", "IDPROVINCIA", nullptr, {"TA_ESTADOS"}, "Córdoba", "4"},
        {"motivo de venta", "IdMotivoVta", nullptr, {"V_TA_MotivoVta"}, "Venta general", "1"},
        {"motivo de compra del lado del proveedor", "IdMotivoVta",
         [](VentanaF5& w) { w.mTablaMotivos = "V_TA_MotivoCpra"; }, {"V_TA_MotivoCpra"}, "Compras varias", "3"},
        {"cliente, con el filtro del vendedor", "CUENTA", [](VentanaF5& w) { w.mVendedorUsuario = "1"; },
         {"VT_ClientesVs", "IDVENDEDOR = '   1'"}, "Martínez, Jorge Alberto", "3"},
        {"cliente por parte del nombre, con el filtro del vendedor", "CUENTA",
         [](VentanaF5& w) {
             ModGlobal::gUsaConsultaLike = true;
             w.mVendedorUsuario = "1";
             w.Campo("CUENTA")->SetText("mart");
         },
         {"LIKE '%mart%'", "IDVENDEDOR = '   1'"}, "Martínez, Jorge Alberto", "3"},
    };
    for (const CasoCaja& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModGlobal::gUsaConsultaLike = false;
        testenv::GtestOperator op;
        VentanaF5 w;
        Prepara(w);
        if (c.prepara) c.prepara(w);
        EligeEnLista(op, c.consulta, QString::fromUtf8(c.fila));
        F5EnCaja(w, c.campo);
        EXPECT_EQ(w.Campo(c.campo)->Text(), QString::fromUtf8(c.valor));
        EXPECT_EQ(w.validados, QStringList{w.Campo(c.campo)->DataField()});
        if (QLatin1String(c.campo) == QLatin1String("CodigoImputacion")) {
            EXPECT_EQ(w.lblDescImputacion->Caption(), "Gastos varios");
        }
    }
}

TEST_F(ConsultaF5Test, SinEleccionSinTagYTextosConApostrofos) {
    testenv::GtestOperator op;
    VentanaF5 w;
    Prepara(w);
    // No box in use yet, and a box without a lookup: nothing opens.
    w.mCampoActual = nullptr;
    w.UtilVq1_click(QStringLiteral("CONSULTAR"));
    w.Campo("DOMICILIO")->SetText("Colón 789");
    F5EnCaja(w, "DOMICILIO");
    EXPECT_EQ(w.Campo("DOMICILIO")->Text(), "Colón 789");
    // Closed without a choice: the box keeps its text and is not validated.
    w.Campo("IdVendedor")->SetText("1");
    EligeEnLista(op, {"V_TA_VENDEDORES"}, QString());
    F5EnCaja(w, "IdVendedor");
    EXPECT_EQ(w.Campo("IdVendedor")->Text(), "1");
    // Apostrophes and wildcards typed into the boxes: the quotes doubled, the wildcards kept.
    w.Campo("CUENTA")->SetText("o'c_%");
    EligeEnLista(op, {"FROM MA_CUENTASSUC", "CODIGO = 'o''c_%'"}, QString());
    F5EnCaja(w, "SucursalCuenta");
    ModGlobal::gUsaConsultaLike = true;
    EligeEnLista(op, {"LIKE '%o''c_%%'"}, QString());
    F5EnCaja(w, "CUENTA");
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "o'c_%");
    EXPECT_TRUE(w.validados.isEmpty());
}

TEST_F(ConsultaF5Test, FechaComprobanteAplicadoYOrdenDeTrabajo) {
    testenv::GtestOperator op;
    VentanaF5 w;
    Prepara(w);
    w.Campo("CUENTA")->SetText("3");
    // The date chooser: the date written as chosen and validated.
    op.ExpectShowModalWith("FrmCalendario", [](QWidget* f) {
        auto& d = *qobject_cast<FrmCalendario*>(f);
        d.Calendario->setSelectedDate(QDate(2024, 3, 5));
        d.CmdAceptar_Click();
        return d.result();
    });
    F5EnCaja(w, "Fecha");
    EXPECT_EQ(w.Campo("Fecha")->Text(), "05/03/2024");
    EXPECT_EQ(w.validados, QStringList{"Fecha"});

    // The applied voucher: one choice fills the three boxes, only the box in use is validated.
    w.validados.clear();
    op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* f) {
        auto& d = *qobject_cast<FrmConsComprobantes*>(f);
        EXPECT_EQ(d.TC, "FC");
        EXPECT_EQ(d.filtro, "CUENTA = '3'");
        d.NroComprobante = "000100001234A";
        return 1;
    });
    F5EnCaja(w, "AP_NUMERO");
    EXPECT_EQ(w.Campo("AP_SUCURSAL")->Text(), "0001");
    EXPECT_EQ(w.Campo("AP_NUMERO")->Text(), "00001234");
    EXPECT_EQ(w.Campo("AP_LETRA")->Text(), "A");
    EXPECT_EQ(w.validados, QStringList{"AP_NUMERO"});

    // The related work order: its key into the box, no Enter.
    w.validados.clear();
    op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* f) {
        auto& d = *qobject_cast<FrmConsComprobantes*>(f);
        EXPECT_EQ(d.TC, "OT");
        d.NroComprobante = "000100000009X";
        return 1;
    });
    F5EnCaja(w, "ADICIONALDMD");
    EXPECT_EQ(w.Campo("ADICIONALDMD")->Text(), "000100000009X");
    EXPECT_TRUE(w.validados.isEmpty());

    // The delivery route: the trip chosen into the route box, and its Enter.
    EligeEnLista(op, {"MV_VIAJES"}, "000100000077R");
    w.mCampoActual = w.txtReparto;
    w.UtilVq1_click(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(w.txtReparto->Text(), "000100000077R");
    EXPECT_EQ(w.validados, QStringList{"IDREPARTO"});
}

TEST_F(ConsultaF5Test, ListaBloqueadaPorLaOrdenDeTrabajo) {
    testenv::GtestOperator op;
    VentanaF5 w;
    Prepara(w);
    w.mDetalleBloqueado = true;
    Config("ModificaFaturaDeOT", "NO");
    F5EnCaja(w, "IDLISTA");   // no list opens
    EXPECT_TRUE(w.mDetalleBloqueado);
    // Deposit and article lookups are locked too.
    F5EnCaja(w, "IDDEPOSITO");
    Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'ModificaFaturaDeOT'");
    EligeEnLista(op, {"V_MA_PRECIOSCAB"}, "Lista general");
    F5EnCaja(w, "IDLISTA");
    EXPECT_FALSE(w.mDetalleBloqueado);   // a missing setting frees the lock for the voucher
    EXPECT_EQ(w.Campo("IDLISTA")->Text(), "1");
    EligeEnLista(op, {"V_TA_DEPOSITO"}, "Depósito Central");
    F5EnCaja(w, "IDDEPOSITO");
    EXPECT_EQ(w.validados, (QStringList{"IDLISTA", "IDDEPOSITO"}));
}

TEST_F(ConsultaF5Test, CeldasDeLasGrillas) {
    testenv::GtestOperator op;
    VentanaF5 w;
    Prepara(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    // Units of the row's article only; the choice committed into the cell.
    g.SetTextMatrix(1, A::IdArticulo, "1004");
    EligeEnLista(op, {"S_TA_EQUIV.IDARTICULO = '                     1004'", "GROUP BY"}, "Caja");
    F5EnCelda(w, w.MSFlexGrid2, w.txtEdit2, 1, A::IdUnidad);
    EXPECT_EQ(g.TextMatrix(1, A::IdUnidad).trimmed(), "CAJ");
    EXPECT_TRUE(w.txtEdit2->isHidden());
    // A row without an article lists every unit.
    g.SetTextMatrix(1, A::IdArticulo, "");
    op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* f) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(f);
        EXPECT_GT(FilaCon(d, "Litro"), 0);
        d.CmdCancelar_Click();
        return d.result();
    });
    F5EnCelda(w, w.MSFlexGrid2, w.txtEdit2, 1, A::IdUnidad);

    // The task grid: tasks offered on sales.
    EligeEnLista(op, {"V_TA_TAREAS", "CHARINDEX('V', HABILITARPARA) > 0"}, "Instalación");
    F5EnCelda(w, w.MSFlexGrid1, w.txtEdit, 1, ColTareas::IdTarea);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, ColTareas::IdTarea).trimmed(), "9");

    // The other concepts: the chart account marked in the description cell and committed.
    EligeEnLista(op, {"MA_CUENTAS", "TITULO = 0"}, "Gastos varios");
    F5EnCelda(w, w.MSFlexGrid3, w.txtEdit3, 1, ColOtrosConceptos::Detalle);
    const QString marca(2, QChar(0xFF));
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, ColOtrosConceptos::Detalle), marca + "5.1.05" + marca + "Gastos varios");
    // Cancelling leaves the cell as it was.
    EligeEnLista(op, {"MA_CUENTAS"}, QString());
    F5EnCelda(w, w.MSFlexGrid3, w.txtEdit3, 1, ColOtrosConceptos::Detalle);
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, ColOtrosConceptos::Detalle), marca + "5.1.05" + marca + "Gastos varios");
    EXPECT_EQ(w.validados.size(), 3);

    // A grid whose current row is no line (the heading): no lookup, nothing written.
    g.SetRows(1);
    w.mCampoActual = w.txtEdit2;
    w.mCmnCptes->TextPropiedades(*w.txtEdit2, A::IdArticulo);
    w.UtilVq1_click(QStringLiteral("CONSULTAR"));
}

TEST_F(ConsultaF5Test, BusquedaDeArticulosEstandar) {
    testenv::GtestOperator op;
    VentanaF5 w;
    Prepara(w);
    // "NA" searches as the standard mode; the typed text is gone afterwards.
    w.TagTipoConsulta = "NA";
    w.txtEdit2->SetText("yerba");
    EligeEnLista(op, {"STK_MA_ARTICULOS", "yerba"}, "Yerba mate 1 kg");
    F5EnCelda(w, w.MSFlexGrid2, w.txtEdit2, 1, A::IdArticulo);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    EXPECT_EQ(w.validados, QStringList{"IdArticulo"});
    // An empty mode becomes the standard one; without stock shown the deposit box is cleared.
    ModGlobal::gMostrarStockEnConsultas = false;
    w.TagTipoConsulta.clear();
    w.ChkStockDeposito->SetValue(1);
    EligeEnLista(op, {"VT_MA_ARTICULOS"}, QString());
    F5EnCelda(w, w.MSFlexGrid2, w.txtEdit2, 2 - 1, A::IdArticulo);
    EXPECT_EQ(w.TagTipoConsulta, "NM");
    EXPECT_EQ(w.ChkStockDeposito->Value(), 0);
    EXPECT_EQ(w.txtEdit2->Text(), "");
    // A locked detail opens no article search.
    w.mDetalleBloqueado = true;
    F5EnCelda(w, w.MSFlexGrid2, w.txtEdit2, 1, A::IdArticulo);
}

// The standard search on the articles with their stock per deposit: the deposit box keeps the
// header deposit's rows and the articles without stock rows, the loan mode only loan articles,
// the header list only the articles priced in it.
TEST_F(ConsultaF5Test, BusquedaEstandarSobreElStockPorDeposito) {
    Sql("DELETE FROM STK_SALDOS_DEPOSITO WHERE IDARTICULO IN ('                     1002', '                     1003')\n"
        "INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO) VALUES ('                     1002', '   2', 5)\n"
        "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, Cantidad, "
        "CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 9, 1, '   2', '                     1002', 'UN  ', "
        "40, 40, 'UN  ', 0)\n"
        "UPDATE V_MA_ARTICULOS SET ENCOMODATO = 1 WHERE IDARTICULO = '                     1001'\n"
        "DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = '                     1004'");
    struct Caso {
        const char* nombre;
        bool comodato;
        const char* lista;
        QStringList listados, ausentes;
    };
    const Caso casos[] = {
        {"depósito 1, sin filas de stock, no el del depósito 2", false, "",
         {"Yerba mate 1 kg", "Harina 000 1 kg", "Fideos spaghetti 500 g"}, {"Azúcar 1 kg"}},
        {"en comodato: solo los artículos en comodato", true, "", {"Yerba mate 1 kg"}, {"Harina 000 1 kg"}},
        {"lista de la cabecera: solo los que tienen precio en ella", false, "1", {"Yerba mate 1 kg"},
         {"Fideos spaghetti 500 g"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        VentanaF5 w;
        Prepara(w);
        w.TagTipoConsulta = "NM";
        w.ChkStockDeposito->SetValue(1);
        w.Campo("IDDEPOSITO")->SetText("1");
        w.Campo("IDLISTA")->SetText(c.lista);
        w.mModoComodato = c.comodato;
        op.ExpectShowModalWith("Lib_FrmCons3", [&c](QWidget* f) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(f);
            EXPECT_TRUE(d.sql.contains("STK_MA_ARTICULOS", Qt::CaseInsensitive)) << d.sql.toStdString();
            for (const QString& a : c.listados) EXPECT_GT(FilaCon(d, a), 0) << a.toStdString();
            for (const QString& a : c.ausentes) EXPECT_EQ(FilaCon(d, a), 0) << a.toStdString();
            d.CmdCancelar_Click();
            return d.result();
        });
        F5EnCelda(w, w.MSFlexGrid2, w.txtEdit2, 1, A::IdArticulo);
    }
    // The view shows the brand, the deposit and the stock of each row, and every article column.
    ado::Recordset rs;
    QString sql = "SELECT IDARTICULO, Deposito, Stock, PUNTOPEDIDO, DescMarca, ENCOMODATO, RUTAIMAGEN FROM "
                  "STK_MA_ARTICULOS WHERE IDARTICULO = '                     1002'";
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    ASSERT_FALSE(rs.EOF_());
    const UtilTexto util;
    EXPECT_EQ(util.TextoCampo(rs.Fields("Deposito").Value), "   2");
    EXPECT_EQ(vb::CDbl(rs.Fields("Stock").Value), 40);
    EXPECT_EQ(util.TextoCampo(rs.Fields("DescMarca").Value), "Mercadería de reventa");
}

TEST(CondicionesConsultaArticulos, TablaDeCasos) {
    const QString lista = voucher::CondicionListaArticulos("1", false);
    EXPECT_EQ(lista, "v_ma_precios.Idlista = '   1' and v_ma_precios.TipoLista = 'V'");
    EXPECT_EQ(voucher::CondicionListaArticulos(" 2 ", true), "v_ma_precios.Idlista = '   2' and v_ma_precios.TipoLista = 'C'");
    EXPECT_EQ(voucher::CondicionListaArticulos("  ", false), "");
    struct Caso {
        bool deposito;
        const char* idDeposito;
        bool comodato;
        QString lista;
        const char* esperada;
    } casos[] = {
        {true, "1", false, QString(), "(Deposito = '   1' OR Deposito = '' OR Deposito IS NULL)"},
        {true, "1", true, lista,
         "(Deposito = '   1' OR Deposito = '' OR Deposito IS NULL) and ENCOMODATO = 1 and v_ma_precios.Idlista = '   1' "
         "and v_ma_precios.TipoLista = 'V'"},
        {false, "1", true, QString(), "ENCOMODATO = 1"},
        {false, "1", false, lista, "v_ma_precios.Idlista = '   1' and v_ma_precios.TipoLista = 'V'"},
        {false, "1", false, QString(), ""},
        {true, "o'k", false, QString(), "(Deposito = 'o''k ' OR Deposito = '' OR Deposito IS NULL)"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(voucher::CondicionConsultaArticulos(c.deposito, c.idDeposito, c.comodato, c.lista), c.esperada);
    EXPECT_EQ(voucher::SentenciaArticulosPorTexto(" o'río "),
              "SELECT V_MA_ARTICULOS.IDARTICULO, V_MA_ARTICULOS.DESCRIPCION + ' - ' + "
              "ISNULL(V_TA_TipoArticulo.Descripcion, '') AS DESCRIPCION, V_MA_ARTICULOS.COSTO, V_MA_ARTICULOS.PRECIO1, "
              "V_MA_ARTICULOS.PRECIO2, V_MA_ARTICULOS.PRECIO3 FROM V_MA_ARTICULOS LEFT JOIN V_TA_TipoArticulo ON "
              "V_MA_ARTICULOS.IdTipo = V_TA_TipoArticulo.IdTipo WHERE V_MA_ARTICULOS.DESCRIPCION LIKE '%o''río%' AND "
              "V_MA_ARTICULOS.SUSPENDIDO = 0");
    EXPECT_TRUE(voucher::SentenciaArticulosPorTexto("").endsWith("WHERE V_MA_ARTICULOS.SUSPENDIDO = 0"));
    EXPECT_EQ(voucher::TextoCuentaMarcada(" 5.1 ", " Gastos "), QString(2, QChar(0xFF)) + "5.1" + QString(2, QChar(0xFF)) + "Gastos");
}

TEST_F(ConsultaF5Test, SeleccionMultipleYBusquedaPorTexto) {
    testenv::GtestOperator op;
    VentanaF5 w;
    PreparaVenta(w);
    w.valida = true;
    w.TagTipoConsulta = "MP";
    w.txtEdit2->SetText("1");
    op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* f) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(f);
        EXPECT_TRUE(d.CheckBoxes);
        for (const char* a : {"Yerba mate 1 kg", "Azúcar 1 kg", "Harina 000 1 kg"}) {
            const int i = FilaCon(d, QString::fromUtf8(a));
            EXPECT_GT(i, 0) << a;
            if (i > 0) d.ListView1().SetChecked(i, true);
        }
        d.CmdAceptar_Click();
        return d.result();
    });
    F5EnCelda(w, w.MSFlexGrid2, w.txtEdit2, 1, A::IdArticulo);
    ui::GridModel& g = *w.MSFlexGrid2;
    QStringList codigos;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, A::IdArticulo).trimmed().isEmpty()) codigos << g.TextMatrix(r, A::IdArticulo).trimmed();
    EXPECT_EQ(codigos.size(), 3) << codigos.join(',').toStdString();
    EXPECT_FALSE(w.mCargaMultiple);
    EXPECT_EQ(w.txtEdit2->Text(), "");
    EXPECT_FALSE(gConsulta().Checks);

    // The text search: type and prices shown, the code chosen comes back trimmed.
    w.valida = false;
    w.TagTipoConsulta = "CT";
    const int fila = g.Rows() - 1;
    w.txtEdit2->SetText("leche");
    EligeEnLista(op, {"LIKE '%leche%'", "SUSPENDIDO = 0", "V_TA_TipoArticulo"}, "1007");
    F5EnCelda(w, w.MSFlexGrid2, w.txtEdit2, fila, A::IdArticulo);
    EXPECT_EQ(g.TextMatrix(fila, A::IdArticulo), "1007");
}
