// The business-policy exceptions of the voucher put before the supervisor: the line reasons of
// the article grid and the header reason, listed in the authorisation dialog, which answers
// whether the voucher may be saved.
#include "voucher/rules/frmClaveAutorizacion.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Servidor.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Format.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "cpte/ColumnasGrillas.h"
#include <QDateTime>
#include <memory>

namespace {

// The match is exact, so callers trim first. "02" and "03" as header reasons bring their own texts
// and do not pass through here.
QString TextoMotivo(const QString& motivo) {
    if (motivo == QLatin1String("00")) return QStringLiteral("STOCK BAJO EL MINIMO");
    if (motivo == QLatin1String("01")) return QStringLiteral("MARKUP INFERIOR AL BASE");
    return QStringLiteral("OTROS");
}

}  // namespace

bool FrmMvVentas::ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) {
    return Servicios().ClaveAutorizacion(*this, TC, SucNroLetra);
}

// True lets the voucher go on. It is returned without asking when the type is not one of the four
// listed, or when neither a line nor the header carries a reason; otherwise the dialog decides.
bool FrmMvVentas::PideClaveAutorizacion(const QString& TC, const QString& SucNroLetra) {
    namespace A = ColArticulos;
    const QString tc = TC.trimmed();
    bool aplica = false;
    for (const char* t : {"FC", "ND", "RM", "FP"}) aplica = aplica || tc.compare(QLatin1String(t), Qt::CaseInsensitive) == 0;
    if (!aplica) return true;
    ui::GridModel& g = *MSFlexGrid2;
    bool hayLineas = false;
    // Row 0 is skipped, and the search stops at the first line with a reason, since one is enough
    // to ask.
    for (int i = 1; i < g.Rows() && !hayLineas; ++i) hayLineas = !g.TextMatrix(i, A::CodError).trimmed().isEmpty();
    if (!hayLineas && mMotivoAutorizacion.trimmed().isEmpty()) return true;

    auto dialogo = std::make_unique<frmClaveAutorizacion>(this);
    // The date comes from the server and the time from this machine's clock. It is built once, so
    // all the items listed carry the same stamp.
    const QString fechaHora =
        vb::Format(ModGlobal::FechaHoraServidor(), ModGlobal::FmtFecha()) + QStringLiteral(" ") +
                              vb::Format(QDateTime::currentDateTime(), ModGlobal::FmtHora());
    const QString tipo = FNTC();
    // A header reason of exactly "03" takes the place of the whole list: only the grid's current
    // row is shown, so that row must still be the one concerned.
    if (mMotivoAutorizacion.compare(QLatin1String("03"), Qt::CaseInsensitive) == 0) {
        const int fila = g.Row();
        dialogo->AgregaItem(fechaHora, QStringLiteral("03"),
                            QStringLiteral("Facturación por encima del descuento máximo permitido"), tipo, SucNroLetra,
                            g.TextMatrix(fila, A::IdArticulo).trimmed(), g.TextMatrix(fila, A::Descripcion).trimmed());
    } else {
        // Searched inside the text, so "02" counts even beside other codes. Credit concerns the
        // whole voucher, hence the empty article and description.
        if (mMotivoAutorizacion.contains(QLatin1String("02")))
            dialogo->AgregaItem(fechaHora, QStringLiteral("02"), QStringLiteral("CREDITO EXCEDIDO"), tipo, SucNroLetra,
                                QString(), QString());
        // One item for each line with a reason: a cell holding " 01 " is listed as "01", MARKUP
        // INFERIOR AL BASE.
        for (int i = 1; i < g.Rows(); ++i) {
            const QString motivo = g.TextMatrix(i, A::CodError).trimmed();
            if (motivo.isEmpty()) continue;
            dialogo->AgregaItem(fechaHora, motivo, TextoMotivo(motivo), tipo, SucNroLetra,
                                g.TextMatrix(i, A::IdArticulo).trimmed(), g.TextMatrix(i, A::Descripcion).trimmed());
        }
    }
    dialogo->TC = TC;
    dialogo->IdComprobante = SucNroLetra;
    frmClaveAutorizacion* d = dialogo.get();
    ui::Op().ShowModal(QStringLiteral("frmClaveAutorizacion"), d, [d] { return d->exec(); });
    // Read once the modal call has returned, while the dialog is still alive.
    return dialogo->OK;
}
