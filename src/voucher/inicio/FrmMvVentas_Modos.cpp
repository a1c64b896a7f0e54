// Reading the launch words, the command-line voucher keys and the station work-mode rule.
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Formulario.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

namespace voucher {

namespace {
// A text shorter than the word cannot match, since left() then returns the whole shorter text. The
// bare word and the word followed by more text both match.
bool Empieza(const QString& texto, const char* palabra) {
    const QLatin1String p(palabra);
    return texto.left(p.size()).compare(p, Qt::CaseInsensitive) == 0;
}
// These three values move the window to the supplier side together; changing one alone would mix
// supplier and customer data.
void LadoProveedores(ModoTrabajo& m) {
    m.mTipoLista = QStringLiteral("C");
    m.mTablaMotivos = QStringLiteral("V_TA_MotivoCpra");
    m.mVistaCuentas = QStringLiteral("VT_Proveedores");
}

// The key's value; a key present without a closing "|" cannot be read.
QString ClaveModo(const QString& linea, const QString& clave) {
    // An absent key is not an error: it returns an empty string, which LeeClavesCpte takes as not
    // given.
    const int at = linea.indexOf(clave, 0, Qt::CaseInsensitive);
    if (at < 0) return QString();
    if (linea.indexOf(QLatin1Char('|'), at + clave.size()) < 0)
        throw vb::VbError(5, QStringLiteral("Falta el cierre \"|\" del parámetro %1 en la línea de comandos").arg(clave),
                          QStringLiteral("Form_Load"));
    return ModGlobal::ObtieneParametro(linea, clave);
}
}  // namespace

ModoTrabajo LeeModoTrabajo(const QString& p) {
    ModoTrabajo m;
    m.mSoloRemitos = MismoTexto(p, "SoloRemitos");
    m.mRemitosReparto = MismoTexto(p, "RemitosReparto");
    m.mRemitoTR = MismoTexto(p, "RemitoTR");
    // Narrower modes switch on the general flag they belong to, so other code can test
    // mSoloRemitos alone. "RemitoTR" ends with mRemitoTR, MuestraEntregas and mSoloRemitos set.
    if (m.mRemitosReparto || m.mRemitoTR) m.mSoloRemitos = true;
    m.MuestraEntregas = m.mRemitoTR;
    m.mSoloNotasPedido = MismoTexto(p, "SoloNotasPedido");
    m.mModificacionRemitos = MismoTexto(p, "ModificacionRemitos");
    if (m.mModificacionRemitos) m.mSoloRemitos = true;
    m.mModificacionPedidos = MismoTexto(p, "ModificacionPedidos");
    if (m.mModificacionPedidos) m.mSoloNotasPedido = true;
    m.mModificacionRecepcion = MismoTexto(p, "ModificacionRecepcion");
    m.mModificacionFacturas = MismoTexto(p, "ModificacionFacturas");
    m.mSoloNotasPedidoCD = MismoTexto(p, "SoloNotasPedidoCD");
    m.mRemitoTransferencia = MismoTexto(p, "RemitoTransferencia");
    m.mDevolucionProveedores = MismoTexto(p, "DevolucionProveedores");
    m.mDebitosProveedores = Empieza(p, "DebitosProveedores");
    m.mEDebitosProveedores = Empieza(p, "EDebitosProveedores");
    // "EDebitosProveedores" does not begin with "DebitosProveedores", so the previous test leaves
    // the flag off and it is set here. DebitosAutomaticos tests the launch text itself and
    // therefore does not run for this word.
    if (m.mEDebitosProveedores) m.mDebitosProveedores = true;
    if (m.mDevolucionProveedores) {
        m.mSoloRemitos = true;
        LadoProveedores(m);
    }
    if (m.mDebitosProveedores) {
        m.mSoloRemitos = false;
        LadoProveedores(m);
        m.TooltipBoton5 = QStringLiteral("Notas de Credito Pendiente");
    }
    return m;
}

ClavesCpte LeeClavesCpte(const QString& linea, QString& ParametroAdicional, bool& CpteLineaComando) {
    ClavesCpte c;
    c.TC = ClaveModo(linea, QStringLiteral("@TC"));
    // The mark is removed from TC and remembered as the type to select: "*NP" gives TC "NP" with
    // TCForzado "FP", and "#NP" gives "NP" with "TKFC". If both marks come in the order "*#", the
    // second test wins.
    if (c.TC.startsWith(QLatin1Char('*'))) {
        c.TC = c.TC.mid(1);
        c.TCForzado = QStringLiteral("FP");
    }
    if (c.TC.startsWith(QLatin1Char('#'))) {
        c.TC = c.TC.mid(1);
        c.TCForzado = QStringLiteral("TKFC");
    }
    c.Sucursal = ClaveModo(linea, QStringLiteral("@Sucursal"));
    c.Numero = ClaveModo(linea, QStringLiteral("@Numero"));
    c.Letra = ClaveModo(linea, QStringLiteral("@Letra"));
    c.Cliente = ClaveModo(linea, QStringLiteral("@Cliente"));
    const QString tc = c.TC.trimmed();
    bool tipoNombrado = false;
    for (const char* t : {"PR", "NP", "OT", "RM", "FP"})
        if (tc.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) tipoNombrado = true;
    // One missing part is enough for false: type NP with branch, number and letter but no customer
    // names no voucher. The result is assigned either way, so the caller's earlier value does not
    // survive.
    CpteLineaComando = !tc.isEmpty() && tipoNombrado && !c.Sucursal.isEmpty() && !c.Numero.isEmpty() &&
                          !c.Letra.isEmpty() && !c.Cliente.isEmpty();
    // Only "1", blanks aside, turns the discount on. The amount is converted inside the branch, so
    // a bad amount raises no error when the flag is off.
    c.EsDescuentoFinanciero = ClaveModo(linea, QStringLiteral("@EsDescuentoFinanciero")).trimmed() == QLatin1String("1");
    if (c.EsDescuentoFinanciero) {
        c.ImporteAplicarNCDF = vb::CCur(vb::Variant(ClaveModo(linea, QStringLiteral("@ImporteAplicarNCDF"))));
        ParametroAdicional = c.TC;
    }
    return c;
}

// Blanks and letter case are ignored, so " n " means no even when the general setting says yes. An
// empty or different station value leaves the decision to that setting.
bool ModoTPV(const QString& ValorEstacion, const QString& ModoTPVConsFinal) {
    const QString v = ValorEstacion.trimmed();
    if (v.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) return true;
    if (v.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) return false;
    return ModGlobal::EsSI(ModoTPVConsFinal);
}

QString ClaveModoTpv(const QString& NombreEquipo) {
    return QStringLiteral("ModoTpv_") + NombreEquipo.trimmed().toUpper();
}

// The name is not trimmed here, unlike in ClaveModoTpv. A computer named caja1 gives
// "CAJA1_TAVE_CPTE_PC".
QString ClaveCpteEstacion(const QString& NombreEquipo) {
    return NombreEquipo.toUpper() + QStringLiteral("_TAVE_CPTE_PC");
}

}  // namespace voucher
