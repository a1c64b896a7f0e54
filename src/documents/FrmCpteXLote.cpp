// The supplier-debit batch progress window (see FrmCpteXLote.h).
#include "documents/FrmCpteXLote.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "documents/LoteDebitos.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

// Builds the progress window and keeps its two grids in step. Muestra loads the records once and
// shows the window without blocking; Form_Load gives each record a row on the left and an empty
// one with the same number on the right. The batch then calls EscribeGenerado with that row number
// to fill the right side, so loading has to come first.
FrmCpteXLote::FrmCpteXLote(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCpteXLote"));
    setWindowTitle(QStringLiteral("Procesando . . ."));
    // A fixed dialog outside the task bar.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(QStringLiteral("Generando Comprobantes"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("background: #000080; color: white; padding: 4px"));
    auto* grillas = new QHBoxLayout;
    // The tuples hold the addresses of the members, so the loop sets the class's own pointers.
    for (auto [grilla, vista, nombre] : {std::tuple{&MSFlexGrid1, &VistaGrid1, "MSFlexGrid1"},
                                         std::tuple{&MSFlexGrid2, &VistaGrid2, "MSFlexGrid2"}}) {
        *grilla = new ui::GridModel(this);
        (*grilla)->setObjectName(QLatin1String(nombre));
        *vista = new ui::GridView(*grilla, this);
        grillas->addWidget(*vista);
    }
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addLayout(grillas, 1);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(cmdCancelar);
    fila->addStretch();
    v->addLayout(fila);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    PreparaGrillas();
    resize(480, 320);
    setFixedSize(size());
}

// Row 0 is the heading, which is why the first record is row 1. Calling it again clears earlier
// rows, so Form_Load starts from empty grids.
void FrmCpteXLote::PreparaGrillas() {
    for (ui::GridModel* g : {MSFlexGrid1, MSFlexGrid2}) {
        g->Clear();
        g->SetCols(2);
        g->SetRows(1);
        g->SetFixedRows(1);
        g->SetFixedCols(0);
        g->SetTextMatrix(0, 0, QStringLiteral("TC"));
        g->SetTextMatrix(0, 1, QStringLiteral("Nro. Cpte."));
        g->SetColWidth(0, 500);
        g->SetColWidth(1, 1500);
    }
}

void FrmCpteXLote::Form_Load() {
    PreparaGrillas();
    for (const LoteDebitos::Registro& r : LoteDebitos::Lee(ModGlobal::gParametroAdicional)) {
        // The row count before growing is the new row's index: with only the heading it is 1.
        const int fila = MSFlexGrid1->Rows();
        MSFlexGrid1->SetRows(fila + 1);
        MSFlexGrid1->SetTextMatrix(fila, 0, r.TC);
        MSFlexGrid1->SetTextMatrix(fila, 1, r.Comprobante());
        MSFlexGrid2->SetRows(fila + 1);
    }
    mCargada = true;
}

void FrmCpteXLote::Muestra() {
    // Later calls keep the rows of the first load.
    if (!mCargada) Form_Load();
    UtilTexto().CentraFormulario(this);
    show();
}

void FrmCpteXLote::EscribeGenerado(int Fila, const QString& TC, const QString& Comprobante) {
    if (Fila < 1 || Fila >= MSFlexGrid2->Rows()) return;   // a row of no record of the list
    MSFlexGrid2->SetTextMatrix(Fila, 0, TC);
    MSFlexGrid2->SetTextMatrix(Fila, 1, Comprobante);
    // Paints at once instead of waiting for the event loop, which a running batch may not return
    // to between vouchers.
    repaint();
}

void FrmCpteXLote::cmdCancelar_Click() {
    // A batch cannot be stopped from here.
}
