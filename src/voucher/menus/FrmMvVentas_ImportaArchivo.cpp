// Article lines from a text file: the layout of the setting ImportaMov, the file chosen by the
// operator, every line read and checked (fields, quantity, the article found) before the grid is
// touched, then the lines appended through the shared walk, all or nothing.
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "stock/Stock.h"
#include "voucher/menus/ImportacionLineas.h"
#include "voucher/menus/InstantaneaGrillaArticulos.h"
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {

// A quantity written plainly ("." as decimal mark) in the regional form the validator reads.
QString CantidadRegional(double cantidad) { return vb::CStr(vb::Variant(cantidad)); }

}  // namespace

// Turns the bytes of the file into lines ready for EntraLineasTodoONada. Good lines are appended
// to lineas and the faulty ones returned, so lineas may be partly filled and is only of use when
// the returned list is empty.
std::vector<voucher::LineaConError> FrmMvVentas::PreparaLineasArchivo(const QByteArray& Contenido,
                                                                    const QString& CodigoFormato,
                                                                    const QString& Separador,
                                                                    std::vector<voucher::LineaAEntrar>& lineas) {
    const voucher::LecturaImportacion lectura =
        voucher::LeeLineasImportacion(voucher::TextoDeArchivo(Contenido), CodigoFormato, Separador);
    std::vector<voucher::LineaConError> errores = lectura.errores;
    const QString tc = FNTC();
    for (const voucher::LineaImportada& l : lectura.lineas) {
        // The search gets a copy it can change, while l.codigo keeps what the file said for the
        // error message.
        QString codigo = l.codigo;
        ado::RecordsetPtr rs;
        bool porCodigoBarra = false;
        QString descripcion, udBase, lote;
        double embebida = 0;
        vb::Currency importe;
        int controlUNegocio = 0;
        if (!ModGlobal::BuscaArticulo(codigo, rs, true, porCodigoBarra, descripcion, QString(), udBase, QString(),
                                      embebida, importe, lote, tc, controlUNegocio) ||
            !rs) {
            // One bad line does not stop the reading, so the operator gets the faults of the whole
            // file in one message.
            errores.push_back({l.numero, voucher::MotivoArticuloInexistente(l.codigo)});
            continue;
        }
        const QString idArticulo = UtilTexto().TextoCampo(rs->Fields(QStringLiteral("IdArticulo")).Value).trimmed();
        double cantidad = 0;
        // A quantity carried in the code itself wins over the quantity field. Only when there is
        // none does an empty field count as an error.
        if (embebida != 0) {
            cantidad = embebida;
        } else if (l.cantidad.isEmpty()) {
            errores.push_back({l.numero, voucher::MotivoSinCantidadEnCodigo()});
            continue;
        } else {
            cantidad = l.cantidad.toDouble();
        }
        // A quantity of 0 enters as 1.
        const QString texto = cantidad == 0 ? QStringLiteral("1") : CantidadRegional(cantidad);
        // The text is captured by value because the function is called later, when this turn's
        // variables are gone. If the record has a blank IdArticulo, the code left by the search is
        // used.
        lineas.push_back({l.numero, idArticulo.isEmpty() ? codigo.trimmed() : idArticulo, [texto](int) { return texto; }});
    }
    return errores;
}

void FrmMvVentas::MnuImportar_Click() { importar(); }

// Asks, chooses, reads and checks before the first change to the grid, so each return before the
// snapshot leaves the voucher as it was.
void FrmMvVentas::importar() {
    QString formato, codigoFormato, separador;
    Stock::FormatoImportacionMovimientos(formato, codigoFormato, separador);
    if (ui::MsgBox(QStringLiteral("Este proceso toma el contenido del archivo de texto seleccionado para ingresarlo a "
                                  "la grilla\r\n") +
                       formato,
                   ui::vbYesNo, QStringLiteral("Atención")) != ui::vbYes)
        return;
    const QString ruta =
        ui::Op().ElegirArchivo(QStringLiteral("Archivos de Texto (*.txt *.TXT)"), QStringLiteral("Buscar Archivos"));
    if (ruta.isEmpty()) return;

    // First every line is read and checked without touching the grid.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors are stacked in Qt, so the guard takes off all of them and not just the one
    // set here.
    auto cursor = qScopeGuard([] {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    });
    QByteArray contenido;
    // Each retry opens the file anew. The QFile belongs to the turn, so it is closed before the
    // loop is left or the error is shown.
    for (;;) {
        try {
            QFile archivo(ruta);
            if (!archivo.open(QIODevice::ReadOnly))
                throw vb::VbError(53, QStringLiteral("No se puede abrir el archivo ") + ruta + QStringLiteral(": ") +
                                          archivo.errorString());
            contenido = archivo.readAll();
            break;
        } catch (const vb::VbError& e) {
            // The pointer is restored by hand because the dialog comes up while the function is
            // still running, with the wait pointer on.
            cursor.dismiss();
            while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
            // Ignore ends the import just as Abort does, since without the content there is
            // nothing to go on with.
            if (UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("Especial")) != ui::vbRetry) return;
            // The guard stays dismissed after a retry. From here the pointer is restored by the
            // error branch below or by EntraLineasTodoONada on its way out.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    std::vector<voucher::LineaAEntrar> lineas;
    const std::vector<voucher::LineaConError> errores = PreparaLineasArchivo(contenido, codigoFormato, separador, lineas);
    // A single faulty line rejects the whole file, and the good lines already prepared are
    // dropped.
    if (!errores.empty()) {
        cursor.dismiss();
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        ui::MsgBox(voucher::MensajeLineasConError(errores), ui::vbExclamation, QStringLiteral("Importación de artículos"));
        return;
    }
    // Then the lines go in, after those already on the voucher.
    const voucher::InstantaneaGrillaArticulos antes(*MSFlexGrid2, {});
    // On failure the walk has already restored the snapshot and told the operator, so nothing more
    // is said here. An empty list counts as success and reports 0 lines.
    if (!EntraLineasTodoONada(lineas, QStringLiteral("Importando artículos"), antes)) return;
    ui::MsgBox(QStringLiteral("Proceso Completado!\nSe importaron %1 líneas.").arg(lineas.size()), ui::vbOKOnly);
}
