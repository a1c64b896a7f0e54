// The supplier-debit run of the start-up: for each record of the launch text's list the
// supplier account is entered, the listed voucher loaded through the loading toolbar, the new
// debit note's number shown in the progress window and the note saved. A record whose account is
// refused or whose note is not stored is marked "ERROR", logged, and the next record starts on a
// clean window; when every note was stored the save of the last one ends the program.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "documents/FrmCpteXLote.h"
#include "documents/LoteDebitos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"

void FrmMvVentas::DebitosAutomaticos() {
    using ModGlobal::gNDAuto;
    gNDAuto = false;
    const QString& p = ModGlobal::gParametroAdicional;
    if (p.size() <= 18 || p.left(18).compare(QLatin1String("DebitosProveedores"), Qt::CaseInsensitive) != 0) return;

    const std::vector<LoteDebitos::Registro> registros = LoteDebitos::Lee(p);
    if (!mProgresoND) mProgresoND = new FrmCpteXLote(this);
    mProgresoND->Muestra();
    mListaNDAuto = p;
    mListaNDAuto.remove(QStringLiteral("DebitosProveedores"), Qt::CaseInsensitive);
    mNDAutoFallidos = 0;
    int16_t contador = 0;
    const int indiceCuenta = IndiceCampo(QStringLiteral("CUENTA"));

    // The record's row says ERROR, the error log gets the record and the reason, and the next
    // record starts on an empty window.
    const auto falla = [this](int fila, const LoteDebitos::Registro& r, const QString& motivo) {
        ++mNDAutoFallidos;
        mProgresoND->MSFlexGrid2->SetTextMatrix(fila, 1, QStringLiteral("ERROR"));
        mProgresoND->repaint();
        errorlog::AgregaLinea(errorlog::CarpetaPrograma() + QStringLiteral("VQERR.LOG"),
                              errorlog::Linea(QStringLiteral(" - Débito automático ") + r.TC + QLatin1Char(' ') +
                                                  r.Comprobante() + QStringLiteral(" cuenta ") + r.Cuenta,
                                              motivo, 0));
        inicializa();
    };

    while (!mListaNDAuto.isEmpty()) {
        ++contador;
        const LoteDebitos::Registro r =
            contador <= static_cast<int>(registros.size()) ? registros[contador - 1] : LoteDebitos::Registro{};
        Campo(QStringLiteral("CUENTA"))->SetText(r.Cuenta);
        mCampoConError = false;
        int tecla = ui::vbKeyReturn;
        TxtFields_KeyDown(indiceCuenta, tecla, 0);
        gNDAuto = true;
        mTCOrigenND = r.TC;
        mIdCpteOrigenND = r.Comprobante();
        mListaNDAuto = mListaNDAuto.mid(32).trimmed();
        if (mCampoConError) {
            falla(contador, r, QStringLiteral("La cuenta fue rechazada"));
            continue;
        }
        TbrCargaCpte_ButtonClick(5);
        mProgresoND->EscribeGenerado(contador, FNTC(),
                                     TextoEncabezado(QStringLiteral("SUCURSAL")) + TextoEncabezado(QStringLiteral("NUMERO")) +
                                         TextoEncabezado(QStringLiteral("LETRA")));
        UtilVq1_click(QStringLiteral("GRABAR"));
        // The save of the last note ended the program: nothing of the window is left to touch.
        if (mCodigoSalida) return;
        if (mCampoConError || mRenumerar) falla(contador, r, QStringLiteral("La nota de débito no se grabó"));
        if (CancelNDAuto) {
            int cancel = 0;
            Form_Unload(cancel);
            return;
        }
    }
}
