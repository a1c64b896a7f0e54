// The article lookup's loading list brought into the voucher: the lookup opened beside the window
// with the voucher's deposit, list, class and condition, and its list entered as lines through the
// shared walk of a line entered by program, each code and quantity validated and priced. All or
// nothing: the rows are checked first, and a line the validator refuses takes the grid back to
// how it was.
#include "voucher/FrmMvVentas.h"
#include "articles/FrmConsArticulos.h"
#include "articles/StuffBorrador.h"
#include "common/ModGlobal_Grillas.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QGuiApplication>

namespace A = ColArticulos;

namespace {

// One row of the loading list as it will be entered.
struct FilaBorrador {
    int fila = 0;            // its row in the loading list
    QString codigo;
    vb::Currency cantidad;
};

}  // namespace

void FrmMvVentas::MnuInsertarBorrador_Click() {
    // Chosen again while the query is open: its header follows the voucher and its cart stays.
    const bool abierta = !mFrmConsArticulos.isNull();
    FrmConsArticulos* f = abierta ? mFrmConsArticulos.data() : new FrmConsArticulos(this);
    f->DesdeForm = true;
    f->EsCompras = false;
    f->EsVentas = true;
    const QString deposito = TextoEncabezado(QStringLiteral("IDDEPOSITO"));
    f->jDeposito = deposito.isEmpty() ? QStringLiteral("1") : deposito;
    if (!abierta) f->Form_Load();
    f->txtFields[7]->SetText(TextoEncabezado(QStringLiteral("IDLISTA")));
    f->txtFields[3]->SetText(TextoEncabezado(QStringLiteral("CLASEPR")));
    f->txtFields[8]->SetText(TextoEncabezado(QStringLiteral("IDCOND_CPRA_VTA")));
    f->Destino = this;
    mFrmConsArticulos = f;
    f->Validar();
    f->show();
    f->raise();
    f->activateWindow();
    if (abierta) return;
    StuffBorrador::InicializaGridsBorrador(*f);
    // A cart a run that did not end left on disk is offered back.
    f->OfreceBorradorGuardado();
}

void FrmMvVentas::ObtieneBorrador(const ui::GridModel& Borrador) {
    const UtilTexto util;
    // Every row read and checked before any line is entered.
    std::vector<FilaBorrador> filas;
    QStringList malas;
    for (int r = Borrador.FixedRows(); r < Borrador.Rows(); ++r) {
        const QString codigo = Borrador.TextMatrix(r, A::IdArticulo).trimmed();
        if (codigo.isEmpty()) continue;
        const QString texto = Borrador.TextMatrix(r, A::Cantidad).trimmed();
        const QString fila = QStringLiteral("Fila %1 (%2): ").arg(r).arg(codigo);
        if (!texto.isEmpty() && !vb::IsNumeric(vb::Variant(texto))) {
            malas << fila + QStringLiteral("la cantidad \"") + texto + QStringLiteral("\" no es un número");
            continue;
        }
        QString buscado = codigo, descripcion, udBase, lote;
        ado::RecordsetPtr rs;
        bool porCodigoBarra = false;
        double embebida = 0;
        vb::Currency importe;
        int controlUNegocio = 0;
        if (!ModGlobal::BuscaArticulo(buscado, rs, true, porCodigoBarra, descripcion, QString(), udBase, QString(),
                                      embebida, importe, lote, FNTC(), controlUNegocio)) {
            malas << fila + QStringLiteral("el artículo no existe");
            continue;
        }
        filas.push_back({r, codigo, texto.isEmpty() ? vb::Currency() : vb::CCur(vb::Variant(texto))});
    }
    const auto rechaza = [this](const QString& mensaje) {
        if (mFrmConsArticulos) mFrmConsArticulos->BorradorRechazado = true;
        ui::MsgBox(QStringLiteral("No se cargó el borrador.\n") + mensaje, ui::vbExclamation,
                   QStringLiteral("Aviso al operador"));
    };
    if (!malas.isEmpty()) {
        rechaza(malas.join(QLatin1Char('\n')));
        return;
    }
    if (filas.empty()) return;

    ui::GridModel& g = *MSFlexGrid2;
    // The grid as it was: its rows, the empty last one where the first line goes.
    const int filasAntes = g.Rows();
    const bool ultimaVacia = g.Rows() > g.FixedRows() && g.TextMatrix(g.Rows() - 1, A::IdArticulo).trimmed().isEmpty();
    const auto deshace = [&] {
        g.SetRows(filasAntes);
        if (ultimaVacia) ModGlobal::LimpiaFilaGrilla(g, filasAntes - 1, A::IdArticulo);
        mCampoConError = false;
        txtEdit2->hide();
        g.SetCurrentCell(filasAntes - 1, A::IdArticulo);
        MuestraTotalCpte();
    };

    const bool espera = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (espera) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString rechazo;
    for (const FilaBorrador& f : filas) {
        const QString nombre = QStringLiteral("Fila %1 (%2)").arg(f.fila).arg(f.codigo);
        bool entrada = false;
        const bool completo = vb::RunTrapped(
            {[&] {
                // The quantity in the regional form ("2,5"); none is one. Each line on its own row,
                // in the barcode mode too.
                const QString cantidad = f.cantidad == vb::Currency() ? QStringLiteral("1") : vb::CStr(f.cantidad);
                entrada = EntraLineaArticulo(f.codigo, cantidad);
            }},
            [&](const vb::VbError& e) {
                const int respuesta = util.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("Especial"));
                return respuesta == ui::vbRetry ? static_cast<int>(vb::TrapRetry) : static_cast<int>(vb::TrapAbort);
            });
        if (!completo || !entrada) {
            // A line entered by program gets the validator's reason in its description cell.
            const QString motivo = g.TextMatrix(g.Rows() - 1, A::Descripcion).trimmed();
            rechazo = nombre + QStringLiteral(": ") +
                      (!completo ? QStringLiteral("error") : motivo.isEmpty() ? QStringLiteral("rechazada") : motivo);
            break;
        }
    }
    txtEdit2->hide();
    if (espera) QGuiApplication::restoreOverrideCursor();
    if (!rechazo.isEmpty()) {
        deshace();
        rechaza(rechazo);
        return;
    }
    // The grid ends with an empty row for the next line.
    if (!g.TextMatrix(g.Rows() - 1, A::IdArticulo).trimmed().isEmpty()) g.SetRows(g.Rows() + 1);
    g.SetCurrentCell(g.Rows() - 1, A::IdArticulo);
    MuestraTotalCpte();
}
