// The preview window under the offscreen platform: its pages across prints, page n of m,
// previous and next, zoom, the page painted; "Guardar PDF…" writes every print and proposes the
// voucher's name; "Imprimir…" sends every print to the printer chosen.
#include "data/DB_Dll.h"
#include "common/ModGlobal_Objetos.h"
#include "printing/DestinosImpresionPrograma.h"
#include "printing/FrmVistaPrevia.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"
#include "data/ModGlobal_SQL.h"
#include "support/ColaDePrueba.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include <QComboBox>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using printing::Documento;
using printing::FrmVistaPrevia;

// Builds a print without the report engine. Each page carries the part of the title after " — "
// and its own number, so "FC-B.rpt — ORIGINAL" gives "ORIGINAL hoja 1", and a PDF's text tells
// which print and page it came from. The default size is A4 in millimetres.
Documento ImpresoVista(const QString& titulo, int paginas, QSizeF tamano = QSizeF(210, 297)) {
    Documento d;
    d.titulo = titulo;
    for (int i = 1; i <= paginas; ++i) {
        printing::Pagina p;
        p.tamanoMm = tamano;
        printing::ElementoPagina texto;
        texto.rectMm = QRectF(10, 10, 60, 10);
        texto.puntos = 12;
        texto.texto = titulo.section(" — ", 1) + QString(" hoja %1").arg(i);
        printing::ElementoPagina caja;
        caja.tipo = printing::ElementoPagina::Tipo::Caja;
        // The box spans 5 to 75 mm across and 5 to 35 mm down, around the text at 10 to 70 and 10
        // to 20, so a painted page has dark pixels even apart from the text.
        caja.rectMm = QRectF(5, 5, 70, 30);
        caja.grosorMm = 1;
        p.elementos = {texto, caja};
        d.paginas.push_back(p);
    }
    return d;
}

// How many pixels of the page on screen are not white (the page itself is).
int PuntosPintados(FrmVistaPrevia& v) {
    // The page widget is found by object name. If it is missing, -1 makes the callers' "greater
    // than 0" fail instead of crashing.
    QWidget* hoja = v.findChild<QWidget*>("hoja");
    if (!hoja) return -1;
    // Grabbing renders the widget into an image, which works on the offscreen platform too.
    const QImage imagen = hoja->grab().toImage();
    int pintados = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (qGray(imagen.pixel(x, y)) < 200) ++pintados;
    return pintados;
}

// Opens a window with two prints, three pages in all; the second has a smaller page and carries a
// printer's notice. The operator and the queue are members, so they are in place before SetUp and
// outlive the window.
class FrmVistaPreviaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ventana_ = new FrmVistaPrevia;
        ventana_->Agrega(ImpresoVista("FC-B.rpt — ORIGINAL", 2));
        ventana_->Agrega(ImpresoVista("FC-B.rpt — DUPLICADO", 1, QSizeF(80, 120)), "No se pudo imprimir en la impresora 'Caja1': está detenida.");
        ventana_->show();
    }
    // The window may already have deleted itself, as after Esc. The QPointer is then null and
    // deleting null does nothing.
    void TearDown() override { delete ventana_.data(); }
    // Looks the button up by object name, so the names must equal the captions passed here,
    // ellipsis included.
    QPushButton* Boton(const QString& texto) { return ventana_->findChild<QPushButton*>(texto); }
    testenv::GtestOperator op_;
    testenv::ColaDePrueba cola_;
    QPointer<FrmVistaPrevia> ventana_;
};

TEST_F(FrmVistaPreviaTest, PaginasDeCadaImpresoConSuTituloYAviso) {
    EXPECT_EQ(ventana_->TextoPagina(), "Página 1 de 3");
    EXPECT_FALSE(Boton("Anterior")->isEnabled());
    EXPECT_GT(PuntosPintados(*ventana_), 0);
    // Two steps from page 1 cross from the first print, of two pages, into the second. Title and
    // notice belong to the print on screen, so the notice must go away again on stepping back.
    QTest::mouseClick(Boton("Siguiente"), Qt::LeftButton);
    QTest::mouseClick(Boton("Siguiente"), Qt::LeftButton);
    EXPECT_EQ(ventana_->TextoPagina(), "Página 3 de 3");
    EXPECT_FALSE(Boton("Siguiente")->isEnabled());
    EXPECT_EQ(ventana_->TituloActual(), "FC-B.rpt — DUPLICADO");
    EXPECT_EQ(ventana_->AvisoActual(), "No se pudo imprimir en la impresora 'Caja1': está detenida.");
    ventana_->Anterior_Click();
    EXPECT_EQ(ventana_->TextoPagina(), "Página 2 de 3");
    EXPECT_EQ(ventana_->AvisoActual(), "");
}

TEST_F(FrmVistaPreviaTest, EscCierraLaVentana) {
    EXPECT_FALSE(ventana_->isModal());
    QTest::keyClick(ventana_, Qt::Key_Escape);
    // Closing leaves the window to a deferred delete, which waits for an event loop. The test runs
    // none, so it delivers that event by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana_.isNull());
}

TEST_F(FrmVistaPreviaTest, ZoomPaginaEnteraAnchoAmpliarYReducir) {
    // A fixed size first, because both fitted scales depend on the window's.
    ventana_->resize(800, 900);
    ventana_->PaginaEntera_Click();
    const double entera = ventana_->Escala();
    ventana_->AnchoPagina_Click();
    const double ancho = ventana_->Escala();
    // An A4 page in a window wider than tall-by-ratio: the whole page is smaller than its width.
    EXPECT_LT(entera, ancho);
    // Each zoom step multiplies or divides by 1.25. One step up and two down end one step below
    // the start: from 1 to 1.25, back to 1, then 0.8.
    ventana_->Agrandar_Click();
    EXPECT_DOUBLE_EQ(ventana_->Escala(), ancho * 1.25);
    ventana_->Achicar_Click();
    ventana_->Achicar_Click();
    EXPECT_DOUBLE_EQ(ventana_->Escala(), ancho / 1.25);
    EXPECT_GT(PuntosPintados(*ventana_), 0);
}

TEST_F(FrmVistaPreviaTest, GuardarPdfEscribeTodosLosImpresos) {
    const QString ruta = testenv::TempFolder("vista") + "/guardado.pdf";
    // The answer is registered before the click because the click opens the modal dialog. The
    // function plays the operator: it checks the proposed name, picks the path and returns the
    // dialog's result; 0 stands for cancelling.
    op_.ExpectShowModalWith("GuardarPdf", [&](QWidget* f) {
        auto* dialogo = qobject_cast<QFileDialog*>(f);
        EXPECT_NE(dialogo, nullptr);
        if (!dialogo) return 0;
        // Only the last part of the path is compared, as the folder depends on the machine. The
        // name is the title up to " — ", with .pdf in place of .rpt.
        EXPECT_EQ(dialogo->selectedFiles().value(0).section('/', -1), "FC-B.pdf");
        dialogo->selectFile(ruta);
        return static_cast<int>(QDialog::Accepted);
    });
    QTest::mouseClick(Boton("Guardar PDF…"), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(ruta));
    EXPECT_TRUE(testenv::TextoDePdf(ruta, 1).contains("ORIGINAL hoja 1"));
    // Pages run on across prints within the single file: the first print takes pages 1 and 2, so
    // the copy begins on page 3.
    EXPECT_TRUE(testenv::TextoDePdf(ruta, 3).contains("DUPLICADO hoja 1"));
}

TEST_F(FrmVistaPreviaTest, ImprimirEnviaCadaImpresoALaImpresoraElegida) {
    cola_.impresoras.push_back({"Caja2", "", true, false, false});
    op_.ExpectShowModalWith("FrmElegirImpresora", [](QWidget* f) {
        // Typed in lower case on purpose: the job must still go to the queue under its own
        // spelling, "Caja2".
        f->findChild<QComboBox*>()->setEditText("caja2");
        return static_cast<int>(QDialog::Accepted);
    });
    ventana_->Imprimir_Click();
    ASSERT_EQ(cola_.enviados.size(), 2u);
    EXPECT_EQ(cola_.enviados[0].cola, "Caja2");
    EXPECT_EQ(cola_.enviados[0].titulo, "FC-B.rpt — ORIGINAL");
    EXPECT_EQ(cola_.enviados[1].titulo, "FC-B.rpt — DUPLICADO");
    // A printer that fails is told, and nothing more is sent.
    cola_.Busca("Caja2").detenida = true;
    op_.ExpectShowModalWith("FrmElegirImpresora", [](QWidget* f) {
        f->findChild<QComboBox*>()->setEditText("Caja2");
        return static_cast<int>(QDialog::Accepted);
    });
    op_.ExpectMsgBox(ui::vbOK, "en la impresora 'Caja2': está detenida.");
    ventana_->Imprimir_Click();
    // Still the two jobs of the first run; the stopped printer added none.
    EXPECT_EQ(cola_.enviados.size(), 2u);
}

// The voucher whose rows the station wrote names the proposed file and the printer's jobs.
TEST(VistaPreviaComprobante, NombreDelComprobanteEnImpresion) {
    DB_Dll& db = ModGlobal::gDB.Get();
    // The connection is shared by the whole program, so whatever an earlier test left open is
    // closed before this one opens its own copy of the template.
    testdb::Cierra(db);
    const QString archivo = testdb::Copia(testdb::Plantilla("esquema", testdb::Esquema));
    ASSERT_FALSE(archivo.isEmpty());
    db.gCnn.CheckLogin = false;
    db.gCnn.Open(testdb::Conexion(archivo));
    db.gOpenFlag = true;
    // With no row for this station there is no voucher, and the name is empty instead of an error.
    EXPECT_EQ(printing::ComprobanteEnImpresion(), "");
    // Already a quoted SQL literal, so it is joined into the INSERT without apostrophes of its
    // own.
    const QString usuario = ModGlobal::LiteralSQL(datosimpresion::UsuarioImpresion());
    db.gCnn.Execute("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('FC  ', " +
                    usuario + ", 'EN', '000100000012B', 0)");
    // A row of another station, which must not be taken for the one being printed.
    db.gCnn.Execute("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('RM  ', "
                    "'OTRA|ESTACION', 'EN', '000200000001R', 0)");
    // Failed statements are looked for in the connection's error list, so a bad INSERT stops the
    // test here and not as a wrong name below.
    ASSERT_EQ(db.gCnn.ErrorsList().Count(), 0);
    // The padded type loses its blanks and the number splits as 4 digits, 8 digits and letter:
    // 0001, 00000012, B.
    EXPECT_EQ(printing::ComprobanteEnImpresion(), "FC 0001-00000012 B");

    testenv::GtestOperator op;
    testenv::ColaDePrueba cola;
    printing::DestinosImpresionPrograma destinos;
    // Destination 1 goes to the named printer and 0 to the preview. The voucher's name replaces
    // the report's in the job title, and the copy's caption is kept.
    destinos.Entrega(1, ImpresoVista("FC-B.rpt — ORIGINAL", 1), "Caja1", QString());
    ASSERT_EQ(cola.enviados.size(), 1u);
    EXPECT_EQ(cola.enviados[0].titulo, "FC 0001-00000012 B — ORIGINAL");
    destinos.Entrega(0, ImpresoVista("FC-B.rpt — ORIGINAL", 1), QString(), QString());
    ASSERT_NE(destinos.VentanaDeTanda(), nullptr);
    EXPECT_EQ(destinos.VentanaDeTanda()->NombrePdfPropuesto(), "FC 0001-00000012 B.pdf");
    EXPECT_FALSE(destinos.VentanaDeTanda()->isModal());
    // Ending the run does not close the preview, so the test deletes it. The next delivery must
    // then open a new window and not use the old pointer.
    delete destinos.VentanaDeTanda();
    destinos.FinDeTanda();

    // Printed from a modal window, the preview is modal above it and takes the operator's keys.
    QDialog resumen;
    // Set before show, since Qt applies a change of modality only when the window is next shown.
    resumen.setModal(true);
    resumen.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &resumen);
    destinos.Entrega(0, ImpresoVista("CZ80MM.rpt", 1), QString(), QString());
    ASSERT_NE(destinos.VentanaDeTanda(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), destinos.VentanaDeTanda());
    delete destinos.VentanaDeTanda();
    // Leaves the shared connection closed, so that later tests do not work on this copy.
    testdb::Cierra(db);
}

}  // namespace
