// The side buttons and check boxes of the voucher window shown offscreen: the stock card's
// launch, the scale by its settings store, the side panels opened and closed, the price list in
// the query viewer, and the windows of other programs of the suite asked for by name.
#include "ValidadorFixture.h"
#include "support/ProgramaQueAnota.h"
#include "common/UtilIni.h"
#include "documents/FrmDetalleSaldoAnterior.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/ui/Twips.h"
#include "cpte/ColumnasGrillas.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using vouchertest::ValidadorTest;

namespace {

namespace A = ColArticulos;

class BotonesTest : public ValidadorTest {
protected:
    static void Muestra(FrmMvVentas& w) {
        Prepara(w);
        OtrasGrillasSinLineas(w);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

class CmdFicha_Click : public BotonesTest {};

TEST_F(CmdFicha_Click, SinArticuloSoloElMensaje) {
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "Debe seleccionar un articulo");
    FrmMvVentas w;
    Prepara(w);
    w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "   ");
    w.CmdFicha->click();
    EXPECT_EQ(op.LastSeen().style, ui::vbOKOnly);
    EXPECT_EQ(op.Seen().size(), 1u);
}

TEST_F(CmdFicha_Click, LaFichaRecibeArticuloYDeposito) {
    // A stand-in for the stock-card program that writes down what it was given.
    const QString carpeta = errorlog::CarpetaPrograma();
    QDir().mkpath(carpeta);
    const QString programa = carpeta + "/V_CONS_FICHA_STOCK";
    const QString salida = carpeta + "/ficha.txt";
    ASSERT_TRUE(testenv::ProgramaQueAnota(programa, salida));
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "                     1001");
    w.Campo("IDDEPOSITO")->SetText("7");
    w.CmdFicha_Click();
    EXPECT_TRUE(testenv::LoQueAnoto(salida).contains("; @ParametroAdicional=@IDARTICULO=1001;@IdDeposito=7; "));
    QFile::remove(programa);

    // Not installed: the launcher's error, then "not implemented".
    op.ExpectMsgBox(ui::vbIgnore, "V_CONS_FICHA_STOCK");
    op.ExpectMsgBox(ui::vbOK, "Opcion no Implementada!");
    w.CmdFicha_Click();
}

class CmdPesar_Click : public BotonesTest {};

TEST_F(CmdPesar_Click, SegunElAlmacenDeLaBalanza) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    op.ExpectMsgBox(ui::vbOK, "Debe configurar la balanza");
    op.ExpectMsgBox(ui::vbOK, "Estos cambios solo puede ser realizado por un usuario Administrador");
    op.ExpectShowModal(0, "frmProps");
    w.CmdPesar->click();
    EXPECT_EQ(op.Seen().at(0).title, "Atencion");
    EXPECT_EQ(op.Seen().at(0).style, ui::vbInformation);

    UtilIni().GrabaAjuste("V_MV_PESAJE_VENTAS", "PROPIEDADES", "USABALANZA", "NO");
    op.ExpectMsgBox(ui::vbOK, "Debe configurar la balanza");
    op.ExpectMsgBox(ui::vbOK, "Estos cambios solo puede ser realizado por un usuario Administrador");
    op.ExpectShowModal(0, "frmProps");
    w.CmdPesar_Click();

    // In use ("si" counts): the weighing window, whose port leads nowhere on this station.
    UtilIni().GrabaAjuste("V_MV_PESAJE_VENTAS", "PROPIEDADES", "USABALANZA", "si");
    UtilIni().GrabaAjuste("V_MV_PESAJE_VENTAS", "PROPIEDADES", "CommPort", "1");
    UtilIni().Escribe(ModGlobal::ArchivoIni(), "Puertos", "COM1", QDir::tempPath() + "/kr-sin-balanza/com1");
    op.ExpectMsgBox(ui::vbOK, "No se pudo preparar el puerto COM1");
    op.ExpectMsgBox(ui::vbOK, "Estos cambios solo puede ser realizado por un usuario Administrador");
    op.ExpectShowModal(0, "frmProps");
    op.ExpectShowModal(0, "FrmPesaje");
    w.CmdPesar_Click();
    EXPECT_EQ(op.PendingCount(), 0);
    UtilIni().GrabaAjuste("V_MV_PESAJE_VENTAS", "PROPIEDADES", "USABALANZA", "NO");
}

class Paneles : public BotonesTest {};

TEST_F(Paneles, SeAbrenYSeCierran) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Muestra(w);
    w.ChkMarca->SetValue(ui::vbChecked, true);
    EXPECT_TRUE(w.FrmMarca->isVisible());
    w.ChkMarca->SetValue(ui::vbGrayed, true);
    EXPECT_TRUE(w.FrmMarca->isVisible());
    w.ChkMarca->SetValue(ui::vbUnchecked, true);
    EXPECT_FALSE(w.FrmMarca->isVisible());

    w.SSTab1->setCurrentIndex(1);
    w.ChkCodigoBarra->SetValue(ui::vbChecked, true);
    EXPECT_TRUE(w.FrmCB->isVisible());
    w.CmdCerrarAux->click();
    EXPECT_FALSE(w.FrmCB->isVisible());

    w.cmdAbrirInfoRep->show();
    w.cmdAbrirInfoRep->click();
    EXPECT_FALSE(w.cmdAbrirInfoRep->isVisible());
    EXPECT_TRUE(w.frmInfoRep->isVisible());
    EXPECT_EQ(w.frmInfoRep->geometry(), QRect(ui::TwipsToPixelsX(690, &w), ui::TwipsToPixelsY(1200, &w),
                                              ui::TwipsToPixelsX(8580, &w), ui::TwipsToPixelsY(1605, &w)));
    w.cmdCerrarInfo->click();
    EXPECT_FALSE(w.frmInfoRep->isVisible());
    EXPECT_TRUE(w.cmdAbrirInfoRep->isVisible());

    w.chkDatosImg->SetValue(ui::vbChecked, true);
    ASSERT_TRUE(w.mFrmDatosImagen);
    EXPECT_TRUE(w.mFrmDatosImagen->Visible());
    // The window narrows so that the sheet, of its own width, stands at its right.
    EXPECT_GT(w.mFrmDatosImagen->Width(), 0);
    EXPECT_GE(w.mFrmDatosImagen->Lugar().left(), w.geometry().right());
    EXPECT_FALSE(w.isMaximized());
    w.chkDatosImg->SetValue(ui::vbUnchecked, true);
    EXPECT_FALSE(w.mFrmDatosImagen->Visible());
    // Closed by its close box, the sheet is unloaded; the next use makes a new one.
    w.chkDatosImg->SetValue(ui::vbChecked, true);
    w.mFrmDatosImagen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.mFrmDatosImagen);
    w.chkDatosImg->SetValue(ui::vbUnchecked, true);
    w.chkDatosImg->SetValue(ui::vbChecked, true);
    ASSERT_TRUE(w.mFrmDatosImagen);
    EXPECT_TRUE(w.mFrmDatosImagen->Visible());
    w.chkDatosImg->SetValue(ui::vbUnchecked, true);
    EXPECT_FALSE(w.isMaximized());

    w.Campo("CUENTA")->SetText("3");
    // The balance detail of the header's account.
    QString cuenta;
    op.ExpectShowModalWith("FrmDetalleSaldoAnterior", [&cuenta](QWidget* f) {
        cuenta = static_cast<FrmDetalleSaldoAnterior*>(f)->pCuenta;
        return 1;
    });
    w.CmdSaldo->click();
    EXPECT_EQ(cuenta, "3");
    w.cmdRecalComision_Click();   // nothing to recompute yet, and no prompt
}

class CmdLista_Click : public BotonesTest {};

TEST_F(CmdLista_Click, ElVisorConElNombreDeLaLista) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    int filas = -1;
    op.ExpectShowModalWith("VisorConsulta", [&filas](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), "Lista de Precios Lista general");
        auto* grilla = f->findChild<QTableWidget*>("Grilla");
        EXPECT_NE(grilla, nullptr);
        if (!grilla) return 0;
        filas = grilla->rowCount();
        EXPECT_EQ(grilla->columnCount(), 9);
        EXPECT_EQ(grilla->editTriggers(), QAbstractItemView::NoEditTriggers);
        return 0;
    });
    w.Campo("IdLista")->SetText(" 1 ");
    w.CmdLista->click();
    EXPECT_EQ(filas, testdb::Filas(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM VT_MA_PRECIOS_ARTICULOS "
                                                          "WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'")
                         .value(0)
                         .toInt());
    EXPECT_GT(filas, 0);

    // A code with an apostrophe is only a code; an empty list shows nothing.
    op.ExpectShowModalWith("VisorConsulta", [](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), "Lista de Precios ");
        EXPECT_EQ(f->findChild<QTableWidget*>("Grilla")->rowCount(), 0);
        return 0;
    });
    w.Campo("IdLista")->SetText("O'K");
    w.CmdLista_Click();
    w.Campo("IdLista")->SetText("  ");
    w.CmdLista_Click();
}

}  // namespace
