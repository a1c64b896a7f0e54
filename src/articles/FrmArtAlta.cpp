#include "FrmArtAlta.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"

FrmArtAlta::FrmArtAlta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmArtAlta"));
    for (int i = 0; i <= 8; ++i) {
        auto* box = new ui::TextBox(this);
        box->setObjectName(QStringLiteral("txtFields_%1").arg(i));
        box->setProperty("Index", i);
        box->hide();
        txtFields.push_back(box);
    }
}

bool FrmArtAlta::Mostrar() {
    pAceptar = false;
    ui::Op().ShowModal(QStringLiteral("FrmArtAlta"), this, [this] {
        // No article form yet: the operator is told so, and no article is created.
        pAceptar = false;
        ui::MsgBox(QString::fromUtf8("El alta de artículos todavía no está disponible en esta versión."),
                   ui::vbInformation, QStringLiteral("Aviso al operador"));
        return static_cast<int>(QDialog::Rejected);
    });
    return pAceptar;
}
