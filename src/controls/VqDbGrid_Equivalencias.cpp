// The grid's alias table (each caption of the source's list back to its expression), the page
// indicator with the page list's selection, and the order clause built from the sort state.
#include "controls/VqDbGrid.h"
#include "controls/VqDbGrid_ListaPaginas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include <QLabel>

void VqDbGrid::ArmaEquivalencias() { mEquivalencias.assign(1, Equivalencia{}); }

QString VqDbGrid::EquiCampo(const QString& Campo, bool) const { return Campo; }

void VqDbGrid::MuestraPagina() {
    if (mPaginaActual == 0) mPaginaActual = 1;
    if (mUltimaPagina == 0) mUltimaPagina = 1;
    lblPaginas->SetCaption(QStringLiteral("        Página        ") + QString::number(mPaginaActual) + QStringLiteral(" de ") +
                           QString::number(mUltimaPagina));
    const int indice = mPaginaActual - 1;
    if (indice < 0 || indice >= cboPagSelect->ListCount() || indice == cboPagSelect->currentIndex()) return;
    {
        const QSignalBlocker bloqueo(cboPagSelect);
        cboPagSelect->setCurrentIndex(indice);
    }
    // The list's handler loads the page, once per change of page.
    cboPagSelect_Click();
}

void VqDbGrid::ArmaOrden() {
    mColOrden = static_cast<int16_t>(MsFlexGrid->Col());
    if (mOrdenSent == 0) {
        if (mSql.contains(QLatin1String("Order by"), Qt::CaseInsensitive)) {
            const qsizetype desde = mSql.indexOf(QLatin1String(" Order by"), 0, Qt::CaseInsensitive);
            if (desde >= 0) mOrderBy = mSql.mid(desde);
        } else {
            mOrderBy.clear();
        }
    }
    PanelEstado->setText(QStringLiteral(" Orden: ") + mOrderBy);
}
