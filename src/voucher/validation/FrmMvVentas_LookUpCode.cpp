// The validator's code lookup: a coded field checked against the table its box names, the row
// left in the context for the caller, the row's description as the box's tooltip. A code that
// does not exist ends the call at the failure exit, unless the caller keeps going after it.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "common/FormWalk.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Variant.h"

void FrmMvVentas::LookUpCode(ValidacionContexto& c, bool SalirAlFallar) {
    // The grid editor and the header boxes give the table and the untrimmed text of the field
    // looked up; any other box keeps what the preamble took from it.
    const QString nombre = formwalk::VbName(c.Texto);
    if (nombre.compare(QLatin1String("txtEdit2"), Qt::CaseInsensitive) == 0) {
        mTag = txtEdit2->Tag();
        c.Valor = txtEdit2->Text();
    } else if (nombre.compare(QLatin1String("txtfields"), Qt::CaseInsensitive) == 0) {
        if (ui::TextBox* caja = Campo(c.Campo)) {
            mTag = caja->Tag();
            c.Valor = caja->Text();
        }
    }
    vb::Variant hayError;
    c.RsTabla = std::make_shared<ado::Recordset>();
    ValidaCodigoTabla(c.Campo, c.Valor, mTag, hayError, c.Mensaje, c.Texto, *c.RsTabla);
    if (hayError.isValid() && hayError.toBool()) {
        mCampoConError = true;
        if (SalirAlFallar) IrASalir();
    }
}
