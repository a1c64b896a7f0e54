// The new-article window, opened when a typed article code is not found: until the article
// maintenance lands it is a shell with the values its callers set and read: it says that the
// article window is not available yet and closes as cancelled without creating an article.
#pragma once
#include <QDialog>
#include <QString>
#include <vector>

namespace ui {
class TextBox;
}

class FrmArtAlta : public QDialog {
    Q_OBJECT
public:
    explicit FrmArtAlta(QWidget* parent = nullptr);

    bool DesdeConsulta = false;   // opened from a lookup, not from the maintenance menu
    QString pIdLista;             // price list the new article gets a price in
    bool pAceptar = false;        // the operator accepted: an article was created
    QString CodArtNuevo;          // code of the article created
    std::vector<ui::TextBox*> txtFields;   // element 8: the article code

    // Shows the window modally through the operator; true when it was accepted.
    bool Mostrar();
};
