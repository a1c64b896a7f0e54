// One walk for an article line entered by program: the code and then the quantity go through the
// article grid's own editor and Enter, so the field validator prices and checks the line exactly
// as if the operator had typed it. The bulk line sources and the multiple article search use it.
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include <QCoreApplication>
#include <QScopeGuard>

namespace A = ColArticulos;

bool FrmMvVentas::EntraLineaArticulo(const QString& codigo, const QString& cantidadTexto) {
    ui::GridModel& g = *MSFlexGrid2;
    if (g.Rows() <= g.FixedRows()) g.SetRows(g.FixedRows() + 1);
    // The line goes into the last row; one that holds an accepted line gets a new row after it,
    // a refused one is written over.
    if (!g.TextMatrix(g.Rows() - 1, A::IdArticulo).trimmed().isEmpty() && !mCampoConError) g.SetRows(g.Rows() + 1);
    const int fila = g.Rows() - 1;
    const bool automaticaAntes = mCargaAutomatica;
    mCargaAutomatica = true;
    const auto restaura = qScopeGuard([&] { mCargaAutomatica = automaticaAntes; });
    ui::TextBox* editor = txtEdit2;
    mCampoActual = editor;
    // The cell editor opened over (fila, columna) with the text, then committed with Enter; an
    // empty text keeps what the cell proposes.
    const auto entra = [&](int columna, const QString& texto) {
        g.SetCurrentCell(fila, columna);
        mCmnCptes->TextPropiedades(*editor, columna);
        int apertura = ui::vbKeyReturn;
        MsflexGridEdt(MSFlexGrid2, editor, apertura);
        if (!texto.isEmpty()) editor->SetText(texto);
        mCampoConError = false;
        int enter = ui::vbKeyReturn;
        txtEdit2_KeyDown(enter, 0);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    entra(A::IdArticulo, codigo.trimmed());
    if (mCampoConError) return false;
    entra(A::Cantidad, cantidadTexto.trimmed());
    return !mCampoConError;
}
