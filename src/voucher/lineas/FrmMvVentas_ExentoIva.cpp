// VAT exemption of a freshly filled article line: the pro-forma marks of the abbreviated
// description and the exemption by law for the customer's VAT condition. Both only write cells;
// the callers work the amounts out afterwards. Neither shows a message.
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Strings.h"
#include "cpte/ColumnasGrillas.h"

void FrmMvVentas::AsignaIvaProformaEspecial(int32_t Linea, const QString& DescrAbrev) {
    // The split by customer class sets the rates and exemptions of its lines itself.
    if (mAnalizandoPresentacion) return;
    const QString tc = FNTC();
    if (!MismoTexto(tc, QStringLiteral("FP")) && !MismoTexto(tc, QStringLiteral("NCFP"))) return;
    const QString d = vb::Trim(DescrAbrev);
    const QString marca = QStringLiteral("PROFORMA");
    if (MismoTexto(d, marca)) {
        MSFlexGrid2->SetTextMatrix(Linea, ColArticulos::Exento, QStringLiteral("-1"));
    } else if (d.size() > marca.size() && MismoTexto(d.left(marca.size()), marca)) {
        // "PROFORMA10.5": the rate follows the mark as it is written.
        MSFlexGrid2->SetTextMatrix(Linea, ColArticulos::AlicIva, d.mid(marca.size()));
    } else if (MismoTexto(tc, QStringLiteral("FP")) && !mRobaIvaProforma) {
        MSFlexGrid2->SetTextMatrix(Linea, ColArticulos::AlicIva, QStringLiteral("0"));
    }
}

void FrmMvVentas::ExentoPorLey(int32_t Linea, const QString& Leyenda, const QString& CF) {
    if (mAnalizandoPresentacion) return;
    const QString c = vb::Trim(CF);
    const bool exentoLey = MismoTexto(vb::Trim(Leyenda), QStringLiteral("EXENTO LEY"));
    if (c == QLatin1String("3") || c == QLatin1String("5")) {
        if (exentoLey) MSFlexGrid2->SetTextMatrix(Linea, ColArticulos::Exento, QStringLiteral("-1"));
        return;
    }
    if (c != QLatin1String("1") || !exentoLey) return;
    // Condition 1 is exempt only for the accounts the settings list under "IVACERO_" + account.
    ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
    const QString clave = QStringLiteral("IVACERO_") + vb::Trim(cuenta ? cuenta->Text() : QString());
    if (ModGlobal::FilaCfg(clave)) MSFlexGrid2->SetTextMatrix(Linea, ColArticulos::Exento, QStringLiteral("-1"));
}
