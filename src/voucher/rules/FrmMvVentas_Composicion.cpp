// What the voucher on screen is made of: the family rules of an article line (no family mix on an
// order to the distribution centre, the family's mark-up base inherited by code prefix), whether a
// voucher type takes stock out, and the article lines of quantity zero emptied before the save.
#include "voucher/FrmMvVentas.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include <QCoreApplication>

namespace {

namespace A = ColArticulos;

// The family's row in idfamilia order; false when there is none. Its mark-up base (Null 0) in MkBase.
bool LeeFamilia(const QString& familia, double& MkBase) {
    DB_Dll& db = ModGlobal::gDB.Get();
    QString sql = QStringLiteral("SELECT idfamilia, MkBase FROM V_TA_FAMILIAS WHERE idfamilia = ") +
                  db.SQLValue(vb::Variant(familia), QStringLiteral("'")) + QStringLiteral(" ORDER BY idfamilia");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    const bool hay = rs.State() != ado::adStateClosed && !rs.EOF_();
    if (hay) {
        const vb::Variant v = rs.Fields(QStringLiteral("MkBase")).Value;
        MkBase = vb::IsNull(v) ? 0 : vb::CDbl(v);
    }
    db.CierraRecordset(rs);
    return hay;
}

}  // namespace

void FrmMvVentas::ValidaFamilia() {
    ui::GridModel& g = *MSFlexGrid2;
    const QString tipo = FNTC();
    const QString familia = g.TextMatrix(g.Row(), A::IdFamilia).trimmed();

    // Two families agree when their codes are equal, or both have six characters or more and
    // share the first six.
    if (MismoTexto(TextoEncabezado(QStringLiteral("CUENTA")).trimmed(), mCuentaCtroDist) && MismoTexto(tipo, QStringLiteral("NP")) &&
        mNPReposicionFiltro) {
        for (int r = 1; r < g.Rows(); ++r) {
            const QString otra = g.TextMatrix(r, A::IdFamilia).trimmed();
            if (otra.isEmpty() || MismoTexto(otra, familia)) continue;
            bool rechaza = familia.size() < 6 || otra.size() < 6;
            if (!rechaza && !MismoTexto(familia.left(6), otra.left(6))) {
                if (mCargaAutomatica) ModGlobal::gCartel().CartelCerrar();
                rechaza = true;
            }
            if (!rechaza) continue;
            mCargaCancelada = true;
            ui::MsgBox(QStringLiteral("La configuracion del sistema le impide mezclar Familias en la misma Nota de Pedido "
                                      "al Centro de Distribucion"),
                       ui::vbOKOnly, QCoreApplication::applicationName());
            mCampoConError = true;
            break;
        }
    }

    // The mark-up base: the family's own, else the first positive one of its shorter prefixes.
    if (!MismoTexto(tipo, QStringLiteral("NC")) && mMarkUpBase && !mSoloNotasPedidoCD && !mDebitosProveedores) {
        QString f = familia;
        double valor = 0;
        double leido = 0;
        if (LeeFamilia(f, leido)) {
            if (leido != 0) {
                valor = leido;
            } else {
                while (true) {
                    f.chop(1);
                    if (f.isEmpty()) break;
                    if (!LeeFamilia(f, leido)) continue;
                    valor = leido;
                    if (valor > 0) break;
                }
            }
        }
        g.SetTextMatrix(g.Row(), A::MKBaseFamilia, vb::CStr(vb::Variant(valor)));
    }
}

bool FrmMvVentas::EsEgresoStock(QString& TC) {
    const QString tipo = FNTC();
    const QString aplicado = (TextoEncabezado(QStringLiteral("AP_SUCURSAL")) + TextoEncabezado(QStringLiteral("AP_NUMERO")) +
                              TextoEncabezado(QStringLiteral("AP_LETRA")))
                                 .trimmed();
    const bool conAplicado = !aplicado.isEmpty() && (MismoTexto(tipo, QStringLiteral("FC")) || MismoTexto(tipo, QStringLiteral("TK")) ||
                                                     MismoTexto(tipo, QStringLiteral("TKFC")) || MismoTexto(tipo, QStringLiteral("FP")));
    const QString tcAplicado = lblTC->Caption().trimmed();
    const bool aplicaRemito = conAplicado && MismoTexto(tcAplicado, QStringLiteral("RM"));
    const bool aplicaOT = conAplicado && MismoTexto(tcAplicado, QStringLiteral("OT"));

    const QString codigo = TC.trimmed();
    const auto es = [&codigo](const char* c) { return MismoTexto(codigo, QString::fromLatin1(c)); };
    if (es("RM")) return true;
    if (es("FC") || es("TK") || es("TKFC")) {
        if (aplicaOT && mOTSinDescargaStock) return false;
        if (aplicaRemito && ModGlobal::Cfg(QStringLiteral("DescargaStockRemitos")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0)
            return false;
        return true;
    }
    if (es("NCFP") || es("NC") || es("NP")) return false;
    return true;   // ND, FP and any other type
}

void FrmMvVentas::LimpiarGrid() {
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    const int ultima = g.Rows() - 1;
    // A line without quantity loses its article, description and amounts.
    const auto limpia = [&](int r) {
        const QString articulo = g.TextMatrix(r, A::IdArticulo).trimmed();
        if (articulo.isEmpty() || articulo == QLatin1String("*")) return;
        if (util.TextoACurrency(g.TextMatrix(r, A::Cantidad)) != vb::Currency()) return;
        for (int c : {A::IdArticulo, A::Descripcion, A::Importe, A::Total}) g.SetTextMatrix(r, c, QString());
    };
    // Entering a line's quantity shows the window's details of that line, each over the last;
    // only a line sold in packages and kilos leaves something of its own (its box, PideBLKG).
    const auto conBultos = [&](int r) {
        const QString umc = g.TextMatrix(r, A::UMCB4).trimmed();
        return !umc.isEmpty() && g.TextMatrix(r, A::IdUnidad).trimmed().compare(umc, Qt::CaseInsensitive) != 0;
    };
    bool porFila = false;
    for (int r = 1; r < ultima && !porFila; ++r) porFila = conBultos(r);
    // Already on the last line's quantity, a move there alone enters no cell: the walk goes
    // through the first line, which scrolls the grid as walking down every line does.
    const bool yaEnLaUltima = ultima >= 1 && g.Row() == ultima && g.Col() == A::Cantidad;
    if (yaEnLaUltima && ultima == 1) porFila = true;
    if (!porFila) {
        // The lines before the last are cleared unvisited and the last one entered once: the
        // window shows what entering every line in turn left, without building it per line.
        mActualizandoGrilla = true;
        for (int r = 1; r < ultima; ++r) limpia(r);
        if (ultima >= 1) {
            if (yaEnLaUltima) g.SetCurrentCell(1, A::Cantidad);
            g.SetCurrentCell(ultima, A::Cantidad);
            limpia(ultima);
        }
        mActualizandoGrilla = false;
        return;
    }
    for (int r = 1; r < g.Rows(); ++r) {
        mActualizandoGrilla = true;
        g.SetCurrentCell(r, A::Cantidad);
        limpia(r);
    }
    mActualizandoGrilla = false;
}
