// The article query window's picture runs: "Descargar Imagenes" fetches every active article's
// picture by its barcode, "Avanzado" (hidden) assigns the bitmaps left in the pictures folder
// behind a password; a progress window with a cancel button, both buttons off meanwhile, and the
// counts at the end. The runs themselves are DescargaImagenes'.
#include "articles/DescargaImagenes.h"
#include "articles/FrmConsArticulos.h"
#include "common/Dll_Display.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"
#include <QApplication>
#include <QPushButton>

namespace {

// The run's progress on the notice window; false once Cancel was pressed.
DescargaImagenes::Progreso ProgresoEn(Dll_Display& cartel, const QString& accion, FrmConsArticulos& f) {
    DescargaImagenes::Progreso p;
    p.Avanza = [&cartel, accion](int i, int n, const QString& codigo) {
        bool cancelado = false;
        cartel.CartelMostrar(cancelado, vb::Variant(accion), vb::Variant(QStringLiteral("%1 de %2").arg(i).arg(n)),
                             vb::Variant(codigo));
        return !cancelado;
    };
    p.Espera = [] { QApplication::processEvents(QEventLoop::AllEvents, 20); };
    p.Muestra = [&f](const QImage& img) { f.Escalar_Imagen(QPixmap::fromImage(img), f.PctImagen); };
    return p;
}

}  // namespace

void FrmConsArticulos::cmdDescargar_Click() {
    EjecutaImagenes(QStringLiteral("Descargando"), [](const DescargaImagenes::Progreso& p) {
        return DescargaImagenes::Descarga(DescargaImagenes::Limites(), p);
    });
}

void FrmConsArticulos::cmdAsignarImagenes_Click() {
    const QString clave = ui::Op().InputBox(QStringLiteral("Ingrese la clave"), QStringLiteral("Clave"));
    if (!DescargaImagenes::ClaveCorrecta(clave)) return;
    EjecutaImagenes(QStringLiteral("Cargando"), [](const DescargaImagenes::Progreso& p) {
        DescargaImagenes::Cuentas c = DescargaImagenes::AsignaDesdeBmp(p);
        c.error = QStringLiteral("Finalizado");
        return c;
    });
}

void FrmConsArticulos::EjecutaImagenes(const QString& Accion,
                                       const std::function<DescargaImagenes::Cuentas(const DescargaImagenes::Progreso&)>& Run) {
    // A second start waits for the end of the run under way.
    cmdDescargar->setEnabled(false);
    cmdAsignarImagenes->setEnabled(false);
    Dll_Display cartel;
    cartel.CartelInicio(QStringLiteral("Cargando"), true);
    const DescargaImagenes::Cuentas c = Run(ProgresoEn(cartel, Accion, *this));
    cartel.CartelCerrar();
    // The run's last picture was drawn over the detail panel's box: it goes with the run.
    PctImagen->Cls();
    PctImagen->SetPicture(QPixmap());
    cmdDescargar->setEnabled(true);
    cmdAsignarImagenes->setEnabled(true);
    ui::MsgBox(DescargaImagenes::Mensaje(c), ui::vbOKOnly);
}
