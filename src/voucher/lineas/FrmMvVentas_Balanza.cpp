// The scale at the counter: "Pesar" and "Leer Balanza" open the weighing window when the scale
// is in use (else its settings), "Configurar Balanza" the settings; the weighing window enters
// each weighed line through the article grid's own editor.
#include "voucher/FrmMvVentas.h"
#include "articles/AjustesBalanza.h"
#include "articles/FrmPesaje.h"
#include "articles/frmProps.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Cfg.h"
#include "voucherdata/ClsCmnCptes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include <QPushButton>

void FrmMvVentas::CmdPesar_Click() {
    vb::RunIgnoringErrors({[this] {
        if (AjustesBalanza::EsSi(AjustesBalanza::Lee(AjustesBalanza::kUsaBalanza, QStringLiteral("NO")))) {
            FrmPesaje::Muestra(*this, this);
            return;
        }
        ui::MsgBox(QStringLiteral("Debe configurar la balanza"), ui::vbInformation, QStringLiteral("Atencion"));
        frmProps::Muestra(this);
    }});
}

void FrmMvVentas::Mnu_LeerBalanza_Click() { CmdPesar_Click(); }

void FrmMvVentas::Mnu_ConfigBalanza_Click() {
    vb::RunIgnoringErrors({
        [this] { frmProps::Muestra(this); },
        [this] { CmdPesar->setEnabled(ModGlobal::CfgEsSI(QStringLiteral("UsaBalanzaVentas"))); },
    });
}

void FrmMvVentas::AgregaFilaArticulos() {
    // The grid keeps an empty last row for typing: the weighed line takes it rather than leave
    // an empty line above itself.
    ui::GridModel& g = *MSFlexGrid2;
    if (g.Rows() <= g.FixedRows() || !g.TextMatrix(g.Rows() - 1, ColArticulos::IdArticulo).trimmed().isEmpty())
        g.SetRows(g.Rows() + 1);
    g.SetCurrentCell(g.Rows() - 1, ColArticulos::IdArticulo);
}

void FrmMvVentas::ConfirmaCelda(int Columna, const QString& DataField, const QString& Texto) {
    ui::GridModel& g = *MSFlexGrid2;
    g.SetCurrentCell(g.Row(), Columna);
    mCampoActual = txtEdit2;
    mCmnCptes->TextPropiedades(*txtEdit2, Columna);
    int apertura = ui::vbKeyReturn;
    MsflexGridEdt(MSFlexGrid2, txtEdit2, apertura);
    txtEdit2->SetDataField(DataField);
    txtEdit2->SetText(Texto);
    mCampoConError = false;
    int enter = ui::vbKeyReturn;
    txtEdit2_KeyDown(enter, 0);
}
