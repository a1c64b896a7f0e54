// The article query window's layout: the result list's columns share the tab's width, the
// catalog frame shows in catalog mode, and the similar-articles grid only when there are some.
#include "articles/FrmConsArticulos.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Twips.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QResizeEvent>

namespace {

// Each column's share of the list's width, in hundredths; the third column stays hidden.
constexpr int kPartes[] = {9, 26, 0, 9, 9, 9, 9, 9, 7, 7, 6};

}  // namespace

void FrmConsArticulos::ReparteAnchoColumnas() {
    LookupList& l = *ListView1;
    const double ancho = ui::PixelsToTwipsX(std::max(ListView1View->viewport()->width() - 4, 600));
    for (int c = 1; c <= l.ColumnCount() && c <= static_cast<int>(std::size(kPartes)); ++c)
        l.SetColumnWidth(c, ancho * kPartes[c - 1] / 100.0);
}

void FrmConsArticulos::AjustaAnchoColumnas() {
    ReparteAnchoColumnas();
    const bool catalogo = chkImagenes->isChecked();
    frmImgCatalogo->setVisible(catalogo);
    if (TieneSimilares) InicializaGridSimilares();
    LblSimilares->setVisible(TieneSimilares);
    VistaSimilares->setVisible(TieneSimilares);
}

void FrmConsArticulos::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (mCargado) AjustaAnchoColumnas();
}
