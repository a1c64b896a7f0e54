// The program's screen, printer and e-mail destinations with a fake queue: each way a printer
// fails gives its message and keeps the print; retry sends it once more and once only; ignore and
// abort show it in the preview with the printer and the reason; a run without failures opens no
// window; the screen opens one window per run; e-mail shows the print with its line.
#include "platform/vb/VbError.h"
#include "printing/DestinosImpresionPrograma.h"
#include "printing/FrmVistaPrevia.h"
#include "support/ColaDePrueba.h"
#include "support/GtestOperator.h"
#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

namespace {

using printing::DestinosImpresionPrograma;
using printing::Documento;
using printing::FrmVistaPrevia;

Documento Impreso(const QString& titulo, int paginas = 1) {
    Documento d;
    d.titulo = titulo;
    for (int i = 1; i <= paginas; ++i) {
        printing::Pagina p;
        p.tamanoMm = QSizeF(210, 297);
        printing::ElementoPagina e;
        e.rectMm = QRectF(10, 10, 150, 10);
        e.texto = titulo + QString(" página %1").arg(i);
        p.elementos.push_back(e);
        d.paginas.push_back(p);
    }
    return d;
}

std::vector<FrmVistaPrevia*> Ventanas() {
    std::vector<FrmVistaPrevia*> v;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FrmVistaPrevia*>(w)) v.push_back(f);
    return v;
}

class DestinosImpresionTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (FrmVistaPrevia* f : Ventanas()) delete f;
    }
    // Prints on the printer as the print driver does: each print a trapped step whose failure
    // goes to the error dialog, and the run ended with MuestraNoImpresos and the finishing call.
    void ImprimeComoElControlador(const std::vector<Documento>& impresos, const QString& impresora) {
        std::vector<vb::TrappedStep> pasos;
        for (const Documento& d : impresos)
            pasos.push_back({"Imprimir", [this, d, impresora] { destinos_.Entrega(1, d, impresora, QString()); }});
        vb::RunTrapped(pasos, {}, [](const vb::VbError& e, const vb::TrappedStep&) {
            return ui::Op().ErrorDialog(e, ui::kErrorDialogButtons, "ImprimirComprobante", QString());
        });
        destinos_.MuestraNoImpresos();
        destinos_.FinDeTanda();
    }
    testenv::GtestOperator op_;
    testenv::ColaDePrueba cola_;
    DestinosImpresionPrograma destinos_;
};

TEST(DestinosImpresion, CadaFallaDeLaImpresoraDaSuMotivo) {
    struct Caso {
        const char* nombre;
        QString impresora;
        std::function<void(testenv::ColaDePrueba&)> prepara;
        QString motivo;
    } casos[] = {
        {"no existe", "Caja9", {}, "no existe en este equipo"},
        {"rechaza", "Caja1", [](auto& c) { c.Busca("Caja1").aceptaTrabajos = false; }, "no acepta trabajos"},
        {"detenida", "Caja1", [](auto& c) { c.Busca("Caja1").detenida = true; }, "está detenida"},
        {"sin predeterminada", "", [](auto& c) { c.Busca("Caja1").predeterminada = false; },
         "no hay una impresora predeterminada"},
        {"sin servicio", "Caja1", [](auto& c) { c.responde = false; }, "el servicio de impresión no responde"},
        {"el servidor", "Caja1", [](auto& c) { c.rechazoDelServidor = "Unauthorized"; }, "Unauthorized"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        testenv::ColaDePrueba cola;
        if (caso.prepara) caso.prepara(cola);
        DestinosImpresionPrograma destinos;
        try {
            destinos.Entrega(1, Impreso("FC-B.rpt — ORIGINAL"), caso.impresora, QString());
            ADD_FAILURE() << "no error";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number, printing::kErrorImpresoraNoImprimio);
            EXPECT_EQ(e.Description, "No se pudo imprimir FC-B.rpt (ORIGINAL) en la impresora '" + caso.impresora +
                                         "': " + caso.motivo +
                                         ". El comprobante está grabado. Reintentar lo envía otra vez; Ignorar u "
                                         "Omitir lo muestra en pantalla para imprimirlo en otra impresora o guardarlo "
                                         "en PDF.");
        }
        EXPECT_TRUE(cola.enviados.empty());
        EXPECT_EQ(destinos.CantidadNoImpresos(), 1);
        EXPECT_EQ(destinos.VentanaDeTanda(), nullptr);
    }
}

// The queue found by its description and the default one; each print its own job.
TEST_F(DestinosImpresionTest, SinFallasCadaImpresoEsUnTrabajoYNoHayVentana) {
    ImprimeComoElControlador({Impreso("FC-B.rpt — ORIGINAL"), Impreso("FC-B.rpt — DUPLICADO")}, " impresora caja 1 ");
    ImprimeComoElControlador({Impreso("RM-R.rpt — ORIGINAL")}, "");
    ASSERT_EQ(cola_.enviados.size(), 3u);
    EXPECT_EQ(cola_.enviados[0].cola, "Caja1");
    EXPECT_EQ(cola_.enviados[1].titulo, "FC-B.rpt — DUPLICADO");
    EXPECT_TRUE(cola_.enviados[2].pdf.startsWith("%PDF"));
    EXPECT_TRUE(Ventanas().empty());
}

TEST_F(DestinosImpresionTest, ReintentarEnviaUnaVezMasYSoloUna) {
    // The printer stops taking jobs; the operator mends it and retries.
    cola_.rechazoDelServidor = "Printer busy";
    op_.ExpectErrorDialog(ui::vbRetry, "Printer busy");
    std::vector<vb::TrappedStep> pasos{{"Imprimir", [this] {
                                            if (cola_.envios == 1) cola_.rechazoDelServidor.clear();
                                            destinos_.Entrega(1, Impreso("FC-B.rpt — ORIGINAL"), "Caja1", QString());
                                        }}};
    EXPECT_EQ(vb::RunTrapped(pasos, {},
                             [](const vb::VbError& e, const vb::TrappedStep&) {
                                 return ui::Op().ErrorDialog(e, ui::kErrorDialogButtons, "ImprimirComprobante", "");
                             }),
              vb::TrapResult::Completed);
    destinos_.FinDeTanda();
    EXPECT_EQ(cola_.envios, 2);
    EXPECT_EQ(cola_.enviados.size(), 1u);
    EXPECT_EQ(destinos_.CantidadNoImpresos(), 0);
    EXPECT_TRUE(Ventanas().empty());
}

// Ignore goes on with the next copy, abort ends the print: either way the refused copies open in
// one preview window with the printer and the reason, and what did print is not shown.
TEST_F(DestinosImpresionTest, IgnorarYAnularLoMuestranEnPantalla) {
    for (const int respuesta : {ui::vbIgnore, ui::vbAbort}) {
        SCOPED_TRACE(respuesta == ui::vbIgnore ? "ignorar" : "anular");
        cola_.Busca("Caja1").detenida = true;
        op_.ExpectErrorDialog(respuesta, "está detenida");
        if (respuesta == ui::vbIgnore) op_.ExpectErrorDialog(respuesta, "DUPLICADO");
        ImprimeComoElControlador({Impreso("FC-B.rpt — ORIGINAL", 2), Impreso("FC-B.rpt — DUPLICADO")}, "Caja1");
        const auto ventanas = Ventanas();
        ASSERT_EQ(ventanas.size(), 1u);
        FrmVistaPrevia& v = *ventanas[0];
        const int paginas = respuesta == ui::vbIgnore ? 3 : 2;
        EXPECT_EQ(v.TextoPagina(), QString("Página 1 de %1").arg(paginas));
        EXPECT_EQ(v.TituloActual(), "FC-B.rpt — ORIGINAL");
        EXPECT_EQ(v.AvisoActual(), "No se pudo imprimir en la impresora 'Caja1': está detenida.");
        EXPECT_TRUE(cola_.enviados.empty());
        EXPECT_EQ(destinos_.CantidadNoImpresos(), 0);
        delete ventanas[0];
    }
}

TEST_F(DestinosImpresionTest, PantallaUnaVentanaPorTandaYCorreoConSuAviso) {
    destinos_.Entrega(0, Impreso("FC-B.rpt — ORIGINAL"), QString(), QString());
    destinos_.Entrega(0, Impreso("FC-B.rpt — DUPLICADO", 2), QString(), QString());
    FrmVistaPrevia* primera = destinos_.VentanaDeTanda();
    ASSERT_NE(primera, nullptr);
    EXPECT_FALSE(primera->isModal());
    EXPECT_TRUE(primera->isVisible());
    destinos_.FinDeTanda();
    EXPECT_EQ(destinos_.VentanaDeTanda(), nullptr);
    destinos_.Entrega(2, Impreso("FC-B.rpt — ORIGINAL"), QString(), QString());
    FrmVistaPrevia* segunda = destinos_.VentanaDeTanda();
    ASSERT_NE(segunda, nullptr);
    EXPECT_NE(segunda, primera);
    EXPECT_EQ(primera->CantidadPaginas(), 3);
    EXPECT_EQ(segunda->CantidadPaginas(), 1);
    EXPECT_EQ(segunda->AvisoActual(),
              "El envío por correo electrónico todavía no está disponible: el comprobante se muestra en pantalla.");
    EXPECT_TRUE(cola_.enviados.empty());
}

}  // namespace
