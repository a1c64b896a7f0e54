// One walk for an article line entered by program: the code and then the quantity go through the
// article grid's own editor and Enter, so the field validator prices and checks the line exactly
// as if the operator had typed it. The bulk line sources and the multiple article search use it.
#include "voucher/FrmMvVentas.h"
#include "common/BarraEstado.h"
#include "common/Dll_Display.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "voucher/menus/ImportacionLineas.h"
#include "voucher/menus/InstantaneaGrillaArticulos.h"
#include "voucherdata/ClsCmnCptes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/vb/Conversions.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScopeGuard>

namespace A = ColArticulos;

bool FrmMvVentas::EntraLineaArticulo(const QString& codigo, const QString& cantidadTexto) {
    return EntraLineaArticuloCon(codigo, [&cantidadTexto](int) { return cantidadTexto; });
}

bool FrmMvVentas::EntraLineaArticuloCon(const QString& codigo, const std::function<QString(int fila)>& cantidad) {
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
    entra(A::Cantidad, cantidad(fila).trimmed());
    return !mCampoConError;
}

namespace {

// The wait pointer, switched on again for every line (the validator takes it away at its end).
void CursorEspera() {
    if (!QGuiApplication::overrideCursor()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
void RestauraCursor() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

bool FrmMvVentas::EntraLineasTodoONada(const std::vector<voucher::LineaAEntrar>& Lineas, const QString& Titulo,
                                       const voucher::InstantaneaGrillaArticulos& antes) {
    Dll_Display& cartel = ModGlobal::gCartel();
    // The progress window is modal for the run: only its Cancel acts on input meanwhile.
    cartel.Ventana().setWindowModality(Qt::ApplicationModal);
    cartel.CartelInicio(Titulo, true);
    const auto cierra = qScopeGuard([&] {
        cartel.CartelCerrar();
        RestauraCursor();
    });
    const int total = static_cast<int>(Lineas.size());
    QString falla;
    const voucher::LineaAEntrar* actual = nullptr;
    for (int i = 0; i < total && falla.isEmpty(); ++i) {
        actual = &Lineas[static_cast<size_t>(i)];
        CursorEspera();
        bool cancelado = false;
        if (!cartel.VentanaCargada()) cartel.CartelInicio(Titulo, true);
        cartel.CartelMostrar(cancelado, vb::Variant(QStringLiteral("Línea %1 de %2").arg(i + 1).arg(total)),
                             vb::Variant(actual->codigo));
        if (cancelado) {
            falla = QStringLiteral("la importación fue cancelada");
            break;
        }
        for (;;) {
            try {
                if (!EntraLineaArticuloCon(actual->codigo, actual->cantidad)) falla = QStringLiteral("el artículo fue rechazado");
                break;
            } catch (const vb::VbError& e) {
                mCargaAutomatica = false;
                RestauraCursor();
                if (UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("Especial")) == ui::vbRetry)
                    continue;
                falla = e.Description;
                break;
            }
        }
    }
    if (falla.isEmpty()) {
        MuestraTotalCpte();
        MuestraCuentaLineas();
        return true;
    }
    cartel.CartelCerrar();
    RestauraCursor();
    // An editor left open would write its text back into a restored cell.
    txtEdit2->hide();
    antes.Restaura();
    MuestraTotalCpte();
    MuestraCuentaLineas();
    ui::MsgBox(QStringLiteral("Línea %1 (código %2): %3. No se importó ninguna línea.")
                   .arg(actual->numero)
                   .arg(actual->codigo, falla),
               ui::vbExclamation, QStringLiteral("Importación de artículos"));
    return false;
}

void FrmMvVentas::MuestraCuentaLineas() {
    int32_t tareas = 0, articulos = 0, otros = 0;
    const int32_t items =
        mCmnCptes->CuentaItems(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, tareas, articulos, otros, mTotalUnidades);
    StatB->Panel(2)->SetText(QStringLiteral("Items: ") + QString::number(items));
    StatB->Panel(3)->SetText(QStringLiteral("Uds: ") + vb::CStr(vb::Variant(mTotalUnidades)));
}
