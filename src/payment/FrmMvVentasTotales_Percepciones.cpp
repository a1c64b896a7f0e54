// The perceptions of a sale computed again after a global discount: the VAT perception and the
// gross-income one from their rows of V_Ta_Percepcion over the discounted taxed net, and the
// voucher total summed again from the boxes.
#include "FrmMvVentasTotales.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "platform/db/Ado.h"
#include "platform/vb/Conversions.h"
#include <cmath>

using vb::Currency;

namespace {

// hay stays false when the code has no row, and both amounts then stay at zero, so a caller can
// tell a missing row from a row with a zero rate.
struct FilaPercepcion {
    bool hay = false;
    Currency tasa;
    Currency minimo;
};

// The row of the perception code (trimmed and filled to four characters, as the codes are stored).
FilaPercepcion LeePercepcion(const QString& id) {
    QString sql = QStringLiteral("Select * from V_Ta_Percepcion  with(nolock)  where IdPercepcion = ") +
                  ModGlobal::LiteralSQL(kTexto.Rellena(id.trimmed(), 4));
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    FilaPercepcion f;
    if (!rs.EOF_()) {
        f.hay = true;
        f.tasa = kTexto.TextoACurrency(kTexto.TextoCampo(rs.Fields(QStringLiteral("Percepcion")).Value));
        f.minimo = kTexto.TextoACurrency(kTexto.TextoCampo(rs.Fields(QStringLiteral("MinimoNoImponible")).Value));
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return f;
}

}  // namespace

// CampoValida calls this after CalcularTotales, once the NetoGravado box already holds the
// discounted net. A zero discount normally ends it here. Forcing covers a discount taken away:
// going from 10 to 0 has to bring the perceptions back up.
void FrmMvVentasTotales::RecalculaPercepcion(bool ForzarRecalcular) {
    const auto monto = [this](const char* campo) {
        ui::TextBox* c = Campo(QString::fromLatin1(campo));
        return c ? kTexto.TextoACurrency(c->Text()) : Currency();
    };
    if ((monto("PorcentDescuento") == Currency() && !ForzarRecalcular) || pEsProveedores) return;
    // With both perceptions at zero there is nothing to adjust, so a sale that carried none does
    // not gain one through a discount.
    if (pPercepcionIBrutos == Currency() && pPercepcionIVA == Currency()) return;

    const Currency neto = monto("NetoGravado");
    // The rate applies to the net plus internal taxes and ITC, while the minimum is tested against
    // the net alone. With a net of 1000, internal taxes of 50 and a rate of 3, the perception is
    // 1050 * 3 / 100 = 31.50, and 1000 is what must exceed the minimum.
    const Currency base = neto + monto("ImpuestoInt") + monto("ITC");
    // Absolute values let a negative net pass the same test. The comparison is strict: a net equal
    // to the minimum gives no perception.
    const auto sobreMinimo = [&neto](Currency minimo) {
        return std::fabs(neto.ToDouble()) > std::fabs(minimo.ToDouble());
    };

    if (!pIdPercepIVA.trimmed().isEmpty()) {
        const FilaPercepcion f = LeePercepcion(pIdPercepIVA);
        Currency percepcion;
        Currency minimo;
        if (f.hay && f.tasa > Currency()) {
            minimo = f.minimo;
            percepcion = Currency::FromDouble(base.ToDouble() * f.tasa.ToDouble() / 100);
        }
        if (!sobreMinimo(minimo)) percepcion = Currency();
        pPercepcionIVA = percepcion;
        Campo(QStringLiteral("PercepIVA"))->SetText(vb::CStr(pPercepcionIVA));
    }

    if (!pIdPercepIB.trimmed().isEmpty()) {
        const FilaPercepcion f = LeePercepcion(pIdPercepIB);
        Currency percepcion;
        if (f.hay) {
            // An online rate replaces the one in the row, but the row must still exist because the
            // minimum comes from it.
            const QString enLinea = ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine;
            const Currency tasa = enLinea.isEmpty() ? f.tasa : kTexto.TextoACurrency(enLinea);
            if (tasa > Currency()) {
                percepcion = Currency::FromDouble((base * tasa).ToDouble() / 100);
                if (!sobreMinimo(f.minimo)) percepcion = Currency();
            }
        }
        pPercepcionIBrutos =
            kTexto.TextoACurrency(ModGlobal::FmtMoneda(vb::CStr(percepcion), vb::Variant(-1), false));
        Campo(QStringLiteral("PercepIB"))->SetText(vb::CStr(pPercepcionIBrutos));
    }

    // Summed from the boxes, so both perception boxes must have been written before this point. A
    // box the window lacks counts as zero.
    Currency total;
    for (const char* c : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                          "ImpuestoInt", "ITC", "PercepIVA", "PercepIB"})
        total += monto(c);
    pTotal = total;
    Campo(QStringLiteral("Total"))->SetText(ModGlobal::FmtMoneda(vb::CStr(pTotal), vb::Variant(-1), false));
}
