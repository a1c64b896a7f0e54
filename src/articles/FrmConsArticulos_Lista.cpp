// The article query window's result list events: a selection shows the article's detail (also
// when the keyboard moves it), a double click or Enter opens the quantity entry, a heading click
// sorts, and a letter or digit starts the quick search.
#include "articles/FrmConsArticulos.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/vb/VbError.h"
#include <QLabel>

QString FrmConsArticulos::CodigoSeleccionado() const {
    const int i = ListView1->Selected();
    return i > 0 ? ListView1->Cell(i, 1) : QString();
}

void FrmConsArticulos::ListView1_ItemClick() {
    const int i = ListView1->Selected();
    if (i <= 0) return;
    const QString codigo = ListView1->Cell(i, 1);
    MuestraDatosArticulo(codigo);
    CargaArticulosSimilares(codigo);
    LblSimilares->setText(QStringLiteral("Articulos Similares a ") + codigo + QStringLiteral(" | ") +
                          ListView1->Cell(i, 2));
}

void FrmConsArticulos::ListView1_DblClick() {
    // A double click on the headings is a column click, not an article.
    if (ListView1Grid->MouseRow() == 0) return;
    vb::RunIgnoringErrors({[&] {
                               if (ListView1->Selected() > 0) MuestraDatosArticulo(CodigoSeleccionado());
                           },
                           [&] { MuestraCantidad(false); }});
}

void FrmConsArticulos::ListView1_ColumnClick(int Columna) {
    LookupList& l = *ListView1;
    l.SetSortKey(Columna - 1);
    l.SetSortDescending(!l.SortDescending());
    l.SetSorted(true);
}

bool FrmConsArticulos::TeclaLista(int KeyCode, int Shift) {
    if (Shift != 0 || UtilControles::EsTeclaAceptar(KeyCode)) return false;
    const bool letra = KeyCode >= ui::vbKeyA && KeyCode <= ui::vbKeyZ;
    const bool digito = KeyCode >= ui::vbKey1 && KeyCode <= ui::vbKey9;
    if (!letra && !digito) return false;
    TxtBusqueda->SetText(QString(QChar(KeyCode)));
    TxtBusqueda->setFocus();
    TxtBusqueda->setSelection(1, 0);
    TxtBusqueda->setCursorPosition(1);
    return true;
}
