// The statements of an article line made ready while the voucher window is idle, so that the
// first line after the window opens or resets finds them translated and prepared. Each step is
// one statement on the main connection, queued behind whatever the event loop holds.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/DB_Dll_Comun.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/Controls.h"
#include "stock/Stock.h"
#include "voucher/lineas/LineStatements.h"
#include "voucherdata/ClsCmnCptes.h"
#include "voucherdata/clsTotales.h"
#include <QTimer>

QStringList FrmMvVentas::LineStatements() const {
    const UtilTexto util;
    // Only the statements' shapes matter: any code gives the same one.
    const QString articulo;
    const QString tc = CmbTC->Text().right(5).trimmed();
    const QString lista = util.Rellena(TextoEncabezado(QStringLiteral("IdLista")), 4);
    const QString deposito = TextoEncabezado(QStringLiteral("IdDeposito"));
    QStringList s;
    for (const QString& tipo : ModGlobal::TiposBusquedaArticulo()) s << ModGlobal::SentenciaArticulo(tipo, articulo);
    // The header's price list, checked for the article and named again (VerRelacion) as a line
    // is accepted; a list given after the reset reads with the same statements.
    s << dbdll::SentenciaExisteEnTabla(QStringLiteral("V_MA_PRECIOS"), util.Rellena(articulo, 25),
                                       QStringLiteral("IDARTICULO"), ado::adBSTR,
                                       voucher::CondicionArticuloEnLista(articulo, lista))
      << dbdll::SentenciaDatosTabla(Campo(QStringLiteral("IDLISTA"))->Tag().trimmed(), lista, QStringLiteral("IDLISTA"),
                                    ado::adBSTR, QStringLiteral("TipoLista = ") + ModGlobal::LiteralSQL(mTipoLista), true)
      << dbdll::SentenciaDatosTabla(QStringLiteral("V_TA_TipoArticulo"), QString(), QStringLiteral("IdTipo"), ado::adBSTR,
                                    QString(), true)
      << clsTotales::SentenciaPrecioLista(articulo, lista, mTipoLista)
      << Stock::SentenciaControlStock(deposito, articulo, QStringLiteral("UN"))
      << ClsCmnCptes::SentenciaLimiteLineas(tc, TextoEncabezado(QStringLiteral("LETRA")).trimmed())
      << ModGlobal::SentenciasAccionAbierta(tc)
      << voucher::SentenciaUltimasVentas(tc, articulo, TextoEncabezado(QStringLiteral("CUENTA")).trimmed())
      << voucher::SentenciaTalles(QStringLiteral("0"));
    return s;
}

void FrmMvVentas::PrepareLineStatements() {
    const bool running = !mLineStatementsPending.isEmpty();
    mLineStatementsPending = LineStatements();   // a round still going on takes the new list
    if (!running) QTimer::singleShot(0, this, [this] { PrepareNextLineStatement(); });
}

void FrmMvVentas::PrepareNextLineStatement() {
    if (mLineStatementsPending.isEmpty()) return;
    ModGlobal::gDB->PrepareStatement(mLineStatementsPending.takeFirst());
    if (!mLineStatementsPending.isEmpty()) QTimer::singleShot(0, this, [this] { PrepareNextLineStatement(); });
}
