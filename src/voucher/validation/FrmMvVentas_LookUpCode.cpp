// The validator's code lookup: the coded field named by the context's Campo against the table of
// its box; the row found stays in RsTabla and its description becomes the box's tool tip. A code
// that is not there fails the field with the lookup's message.
#include "FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "common/FormWalk.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"

void FrmMvVentas::LookUpCode(ValidacionContexto& c) {
    ui::TextBox* caja = c.Texto;
    const QString nombre = formwalk::VbName(c.Texto);
    if (nombre.compare(QLatin1String("txtEdit2"), Qt::CaseInsensitive) == 0) {
        mTag = txtEdit2->Tag();
        c.Valor = txtEdit2->Text();
    } else if (nombre.compare(QLatin1String("txtfields"), Qt::CaseInsensitive) == 0) {
        // The box looked up may be another header box than the one being left.
        if (ui::TextBox* otra = Campo(c.Campo)) {
            caja = otra;
            mTag = otra->Tag();
            c.Valor = otra->Text();
        }
    }
    // A row of its own: the account's record the caller may hold stays as it was.
    c.RsTabla = std::make_shared<ado::Recordset>();
    vb::Variant hayError(false);
    QString tabla = mTag;
    ValidaCodigoTabla(c.Campo, c.Valor, tabla, hayError, c.Mensaje, caja, *c.RsTabla);
    if (vb::CBool(hayError)) {
        mCampoConError = true;
        IrASalir();
    }
}
