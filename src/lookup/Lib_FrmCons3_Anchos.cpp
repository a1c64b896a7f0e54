// The lookup window's column widths: applied from the width file at every load and saved at the
// unload when the caller asked for it.
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModGlobal_Archivos.h"
#include "lookup/ModGlobal_ConsultasLen.h"
#include "platform/ui/Controls.h"
#include "platform/vb/VbError.h"

void Lib_FrmCons3::LeeAnchoColumnas() {
    const QString carpeta = ModGlobal::CarpetaAnchos();
    if (!ModGlobal::ExisteArchivo(carpeta + ModGlobal::NombreArchivoAnchos())) return;
    // The stock lookup of articles shares the article lookup's widths.
    if (mTablaConsulta.compare(QStringLiteral("Stk_ma_articulos"), Qt::CaseInsensitive) == 0)
        mTablaConsulta = QStringLiteral("VT_MA_ARTICULOS");
    try {
        ModGlobal::LeeAnchos(carpeta, mTablaConsulta, mLista->ColumnCount(), [this](int columna, double ancho) {
            mLista->SetColumnWidth(columna, ancho);
        });
    } catch (const vb::VbError&) {
        // A damaged line ends the reading; widths applied so far stay.
    }
}

void Lib_FrmCons3::GrabaAnchoColumnas() {
    if (!GrabarCfg) return;
    QString anchos;
    for (int i = 1; i <= mLista->ColumnCount(); ++i)
        anchos += ModGlobal::TextoAncho(mLista->ColumnWidth(i)) + QStringLiteral("|");
    ModGlobal::ReescribeAnchos(ModGlobal::CarpetaAnchos(), mTablaConsulta, anchos);
}
