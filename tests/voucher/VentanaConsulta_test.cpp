// The whole voucher window on the demo shop, shown offscreen and active, with the operator's F5:
// in the customer box the chosen customer is written, validated once as a typed code and the
// focus moves on; in the article code cell the chosen article enters the line; and a customer's
// record fills the header with its descriptions.
#include "VoucherFixture.h"
#include "data/ModGlobal_Inicio.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupList.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "support/Shots.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/FrmMvVentas_TiposCpte.h"
#include "voucherdata/ColumnasGrillas.h"
#include <QApplication>
#include <QTest>

using vouchertest::VoucherDbTest;
namespace A = ColArticulos;

namespace {

class VentanaContada : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        validados << Texto->DataField();
        FrmMvVentas::CampoValida(Texto);
    }
    QStringList validados;
};

int FilaCon(const Lib_FrmCons3& d, const QString& texto) {
    for (int i = 1; i <= d.ListView1().Count(); ++i)
        for (int c = 1; c <= d.ListView1().ColumnCount(); ++c)
            if (d.ListView1().Cell(i, c).trimmed() == texto) return i;
    return 0;
}

void Elige(testenv::GtestOperator& op, const QString& texto) {
    op.ExpectShowModalWith("Lib_FrmCons3", [texto](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        const int i = FilaCon(d, texto);
        EXPECT_GT(i, 0) << texto.toStdString() << " not in " << d.sql.toStdString();
        if (i > 0) {
            d.ListView1().SetSelected(i);
            d.CmdAceptar_Click();
        } else {
            d.CmdCancelar_Click();
        }
        return d.result();
    });
}

class VentanaConsultaTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        ModGlobal::gDB->gCnn.Close();
        ModGlobal::gDB->gOpenFlag = false;
        ModGlobal::SetFinPrograma([this] { terminado = true; });
        QString clave = secrets::ProtectToBase64(vouchertest::kClave);
        clave.remove('=');
        ModGlobal::SetLineaDeComandos("@Server=(local);@DbName=" + base + ";@Usuario=cajero;@Password=" + clave + ";");
    }
    void TearDown() override {
        ModGlobal::SetFinPrograma(nullptr);
        ModGlobal::SetLineaDeComandos(QString());
        VoucherDbTest::TearDown();
    }
    void Abre(FrmMvVentas& w) {
        w.Form_Load();
        ASSERT_FALSE(terminado);
        w.SeleccionaTC(w.ObtieneIndexTC("FC"));
        w.resize(1024, 768);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void Tecla(Qt::Key k) { QTest::keyClick(static_cast<QWidget*>(nullptr), k); }
    bool terminado = false;
};

}  // namespace

TEST_F(VentanaConsultaTest, F5EnElClienteYEnElCodigoDeArticulo) {
    testenv::GtestOperator op;
    VentanaContada w;
    Abre(w);
    ui::TextBox* cuenta = w.Campo("CUENTA");
    cuenta->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), cuenta);
    EXPECT_EQ(w.mCampoActual, cuenta);
    w.validados.clear();
    Elige(op, "Martínez, Jorge Alberto");
    Tecla(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(cuenta->Text(), "3");
    // Validated once, as a typed code (the account's own section may validate the boxes it fills).
    ASSERT_FALSE(w.validados.isEmpty());
    EXPECT_EQ(w.validados.first(), "CUENTA");
    EXPECT_EQ(w.validados.count("CUENTA"), 1);
    EXPECT_NE(QApplication::focusWidget(), cuenta);
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas-F5-cliente", false));

    // The article code cell: the article chosen enters the line.
    w.Campo("IDLISTA")->SetText("1");
    w.Campo("CLASEPR")->SetText("1");
    w.DetalleOn(true);
    w.SSTab1->setCurrentIndex(1);
    w.MSFlexGrid2->SetCurrentCell(1, 0);
    w.VistaGrid2->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.VistaGrid2);
    EXPECT_EQ(w.mCampoActual, w.txtEdit2);
    Elige(op, "Yerba mate 1 kg");
    Tecla(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    EXPECT_EQ(w.MSFlexGrid2->Col(), A::Cantidad);
    EXPECT_FALSE(w.mCampoConError);
}

TEST_F(VentanaConsultaTest, ElClienteLlenaElEncabezado) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    w.Campo("CUENTA")->SetText("3");
    QString sql = "SELECT * FROM VT_CLIENTESVS WHERE CODIGO = '3'";
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    ASSERT_FALSE(rs.EOF_());
    w.AsignaDatosclienteTXT(rs);
    w.VerRelacion();
    EXPECT_EQ(w.Campo("Nombre")->Text(), "Martínez, Jorge Alberto");
    EXPECT_EQ(w.Campo("DOMICILIO")->Text(), "Colón 789  ");
    EXPECT_EQ(w.Campo("LOCALIDAD")->Text(), "Villa Allende");
    EXPECT_EQ(w.Campo("CONDICIONIVA")->Text(), "6");
    EXPECT_EQ(w.Campo("IDCOND_CPRA_VTA")->Text(), "1");
    auto desc = [&](const char* campo) {
        for (ui::Label* l : w.lblDesc)
            if (l->DataField().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return l->Caption();
        return QString("?");
    };
    EXPECT_EQ(desc("CONDICIONIVA"), "Responsable Monotributo");
    EXPECT_EQ(desc("IDCOND_CPRA_VTA"), "Contado");
    EXPECT_EQ(desc("IdMotivoVta"), "Venta General");
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas-cliente-en-encabezado", false));
}
