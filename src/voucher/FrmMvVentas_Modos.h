// The launch text and the command-line voucher keys of the voucher window read into plain
// values (work-mode flags, the side of the window, the voucher named or forced), and the
// station work-mode rule. No window and no database here.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>

namespace voucher {

// Work-mode flags and side that the launch words set at start-up.
struct ModoTrabajo {
    bool mSoloRemitos = false;
    bool mRemitosReparto = false;
    bool mRemitoTR = false;
    bool mSoloNotasPedido = false;
    bool mModificacionRemitos = false;
    bool mModificacionPedidos = false;
    bool mModificacionRecepcion = false;
    bool mModificacionFacturas = false;
    bool mSoloNotasPedidoCD = false;
    bool mRemitoTransferencia = false;
    bool mDevolucionProveedores = false;
    bool mDebitosProveedores = false;
    bool mEDebitosProveedores = false;
    QString mTipoLista = QStringLiteral("V");
    QString mTablaMotivos = QStringLiteral("V_TA_MotivoVta");
    QString mVistaCuentas = QStringLiteral("VT_ClientesVs");
    // Menu entry "Entregas" and loading button 8 shown.
    bool MuestraEntregas = false;
    // Tooltip for loading button 5 (empty: leave it).
    QString TooltipBoton5;
};

// The work-mode words of a launch text (whole-text comparisons, letter case ignored).
ModoTrabajo LeeModoTrabajo(const QString& ParametroAdicional);

// Voucher keys of the command line.
struct ClavesCpte {
    QString TC;             // "@TC" without its "*" / "#" prefixes
    QString TCForzado;      // "", "FP" or "TKFC"
    QString Sucursal;
    QString Numero;
    QString Letra;
    QString Cliente;
    bool mCpteLineaComando = false;
    bool EsDescuentoFinanciero = false;
    vb::Currency ImporteAplicarNCDF;
};

// Reads the voucher keys. With the financial-discount flag the launch text becomes the voucher
// type. A key present without its closing "|", or an amount that is not a number when it is
// needed, raises a VbError (the start-up's error routine reports it).
ClavesCpte LeeClavesCpte(const QString& LineaDeComando, QString& ParametroAdicional);

// The station's work mode: its own key "P" / "N" wins, otherwise the general setting.
bool ModoTPV(const QString& ValorEstacion, const QString& ModoTPVConsFinal);

// "ModoTpv_" + the trimmed computer name in upper case.
QString ClaveModoTpv(const QString& NombreEquipo);

}  // namespace voucher
