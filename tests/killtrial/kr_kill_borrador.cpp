// The article query window's cart under a kill: the window is driven offscreen, putting the demo
// articles found by a search into the cart in a loop with quantities 1, 2, 3… and printing
// "BORRADOR n" once the insertion of quantity n has returned (its handler has kept the cart on
// disk), so that a driver that kills this process at any moment knows what the cart must hold.
// With "recupera" it opens the window as a new run answering Sí to the recovery question, prints
// each restored row ("FILA <code> <quantity>") and closes the window.
//   KR_TRIAL_CONNECTION=<connection text> kr_kill_borrador [recupera]
#include "articles/FrmConsArticulos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/Regional.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("KR_HOME")) {
        std::fprintf(stderr, "KR_HOME no está definido\n");
        return 2;
    }
    QApplication app(argc, argv);
    vb::SetRegional(vb::RegionalSettings::Argentina());
    const QString conexion = qEnvironmentVariable("KR_TRIAL_CONNECTION");
    if (conexion.isEmpty()) {
        std::fprintf(stderr, "uso: KR_TRIAL_CONNECTION=<conexion> kr_kill_borrador [recupera]\n");
        return 2;
    }
    const bool recupera = argc > 1 && QString(argv[1]) == QLatin1String("recupera");
    ui::ScriptedOperator op;
    op.SetFailureHandler([](const QString& m) { std::fprintf(stderr, "PROMPT %s\n", qPrintable(m)); });
    if (recupera) op.ExpectMsgBox(ui::vbYes, QStringLiteral("Quedó un borrador de carga sin terminar"));
    ui::SetOperator(&op);
    DB_Dll& db = ModGlobal::gDB.Get();
    db.gCnn.CheckLogin = false;
    db.gCnn.CommandTimeout = 10;
    try {
        db.gCnn.Open(conexion);
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "open: %s\n", qPrintable(e.Description));
        return 3;
    }
    db.gOpenFlag = true;
    db.gEsAdmin = true;
    db.gUsuario = QStringLiteral("cajero");
    ModGlobal::gUsuarioLogeado = "cajero";
    ModGlobal::gUNegocio = "   1";
    auto* f = new FrmConsArticulos;
    f->DesdeForm = true;
    f->EsVentas = true;
    f->Form_Load();
    f->txtFields[7]->SetText(QString());
    f->OfreceBorradorGuardado();
    if (recupera) {
        for (const auto& [codigo, cantidad] : f->FilasBorrador())
            std::printf("FILA %s %s\n", qPrintable(codigo), qPrintable(cantidad));
        std::fflush(stdout);
        f->CmdCancelar_Click();
        QCoreApplication::processEvents();
        return 0;
    }
    f->TxtBusqueda->SetText(QStringLiteral("l"));
    f->CmdAceptarBusqueda_Click();
    const int articulos = f->ListView1->Count();
    if (articulos == 0) {
        std::fprintf(stderr, "la búsqueda no listó artículos\n");
        return 4;
    }
    for (int n = 1;; ++n) {
        f->ListView1->SetSelected(1 + (n - 1) % articulos);
        f->MuestraCantidad(false);
        f->TxtCantidad->SetText(QString::number(n));
        f->CmdAceptarCantidad_Click();
        std::printf("BORRADOR %d %s\n", n, qPrintable(f->ListView1->Cell(1 + (n - 1) % articulos, 1)));
        std::fflush(stdout);
    }
}
