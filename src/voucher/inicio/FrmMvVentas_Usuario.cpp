// The logged user's seller, cash box, deposit and rights as the voucher window holds them, and
// the rights and price-list checks read from the user's row.
#include "voucher/FrmMvVentas.h"
#include "voucher/lineas/LineStatements.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/ui/Controls.h"
#include <QAction>
#include <functional>

namespace {

using ModGlobal::LiteralSQL;

// Runs a statement; a failing one is skipped.
void Intenta(const std::function<void()>& sentencia) {
    // Only VbError is swallowed; another kind of exception still reaches the caller. Whatever the
    // statement had to assign keeps its earlier value.
    try {
        sentencia();
    } catch (const vb::VbError&) {
    }
}

// A right column: its truth value, or `siNulo` for a database NULL.
bool Derecho(ado::Recordset& rs, const char* columna, bool siNulo) {
    // An Empty value is treated like NULL. The caller picks the answer for both, and the rights in
    // this file do not all pick the same one.
    const vb::Variant v = rs.Fields(QLatin1String(columna)).Value;
    if (vb::IsNull(v) || vb::IsEmpty(v)) return siNulo;
    return vb::CBool(v);
}

}  // namespace

// Each column is read in its own Intenta, so one that fails leaves its own member unchanged and
// does not stop the others. Rights are granted on NULL for a known user but denied for an unknown
// one.
void FrmMvVentas::DatosUsuario() {
    using namespace ModGlobal;
    ado::Recordset rs;
    bool existe = false;
    Intenta([&] {
        // If the query itself fails, existe stays false and the user is handled as one that does
        // not exist.
        existe = gDB->FilaUsuario(gUsuarioLogeado,
                                  QStringLiteral("IdVendedor, V_ModificaPrecio, V_CantidadNegativa, V_Descuentos, V_Recargos, "
                                                 "IdCaja, V_ModificaArtLuegoDeCargado, IdDeposito, V_Abrircajon"),
                                  rs);
    });
    // The index starts at 0, so 3 is the fourth button.
    QAction* boton4 = BotonesImp[3];
    if (!existe) {
        Intenta([&] {
            boton4->setEnabled(false);
            boton4->setToolTip(QStringLiteral("Usuario: ") + gUsuarioLogeado + QStringLiteral("(Inexistente)"));
        });
        mPermiteModificarPrecio = false;
        mPermiteCantidadNegativa = false;
        mPermiteDescuentos = false;
        mPermiteRecargos = false;
    } else {
        const UtilTexto util;
        Intenta([&] { boton4->setToolTip(QStringLiteral("Usuario: ") + gUsuarioLogeado); });
        Intenta([&] { mVendedorUsuario = util.TextoCampo(rs.Fields(QStringLiteral("IdVendedor")).Value); });
        // NULL grants the right, so a user whose rights were never filled in can work; only a
        // stored false takes it away.
        Intenta([&] { mPermiteModificarPrecio = Derecho(rs, "V_ModificaPrecio", true); });
        Intenta([&] { mPermiteCantidadNegativa = Derecho(rs, "V_CantidadNegativa", true); });
        Intenta([&] { mPermiteDescuentos = Derecho(rs, "V_Descuentos", true); });
        Intenta([&] { mPermiteRecargos = Derecho(rs, "V_Recargos", true); });
        // gCaja is global and may hold an earlier cash box, so a failed read cannot be told from
        // its content. This flag records that the column was really read.
        bool cajaLeida = false;
        Intenta([&] {
            gCaja = util.TextoCampo(rs.Fields(QStringLiteral("IdCaja")).Value);
            cajaLeida = true;
        });
        Intenta([&] { mHabilitaGridTPV = Derecho(rs, "V_ModificaArtLuegoDeCargado", true); });
        Intenta([&] {
            const QString deposito = util.TextoCampo(rs.Fields(QStringLiteral("IdDeposito")).Value);
            // A user without a deposit leaves the box as it is.
            if (!deposito.isEmpty()) Campo(QStringLiteral("IDDEPOSITO"))->SetText(deposito.trimmed());
        });
        Intenta([&] {
            const vb::Variant cajon = rs.Fields(QStringLiteral("V_Abrircajon")).Value;
            // NULL leaves the menu entry in its present state, where the rights above would take
            // it as granted.
            if (!vb::IsNull(cajon) && !vb::IsEmpty(cajon)) MnuComprobante6->setEnabled(vb::CBool(cajon));
        });
        // A failed read or a blank cash box falls back to box 1, filled to the four-character
        // width.
        if (!cajaLeida || gCaja.trimmed().isEmpty()) gCaja = util.Rellena(QStringLiteral("1"), 4);
        Intenta([&] {
            if (PanelBarra* p = sbStatusBar->Panels(QStringLiteral("SERVER"))) p->SetText(QString());
            // The connection takes the user's name before the status bar is loaded again.
            gDB->gUsuario = gUsuarioLogeado;
            CargaBarraEstado(sbStatusBar, QString());
        });
    }
    Intenta([&] { gDB->CierraRecordset(rs); });
    // Runs for known and unknown users alike, so the surcharge box follows the right just settled.
    Campo(QStringLiteral("PorcRecargo"))->SetEnabled(mPermiteRecargos);
}

// Strict check: a missing user or a NULL column denies. Errors are not caught here and go up to
// the caller.
bool FrmMvVentas::PermisoModificaListaPrecios(QString& Usuario) {
    QString sql =
        QStringLiteral("SELECT ModificaListaPrecios FROM TA_USUARIOS WHERE NOMBRE = ") + LiteralSQL(Usuario);
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    bool permiso = false;
    if (rs.State() != ado::adStateClosed && !rs.EOF_()) permiso = Derecho(rs, "ModificaListaPrecios", false);
    ModGlobal::gDB->CierraRecordset(rs);
    return permiso;
}

// A NULL column grants, unlike PermisoModificaListaPrecios, while a missing user or a failed
// statement denies, because permiso starts false and errors are skipped.
bool FrmMvVentas::PermisoCondicionVenta(QString& Usuario) {
    bool permiso = false;
    ado::Recordset rs;
    Intenta([&] {
        QString sql = QStringLiteral("SELECT CondicionVenta FROM TA_USUARIOS WHERE NOMBRE = ") + LiteralSQL(Usuario);
        ModGlobal::gDB->AbrirRecordset(sql, rs);
    });
    Intenta([&] {
        // After a failed open the recordset is still closed, so its state is tested before EOF is
        // asked.
        if (rs.State() != ado::adStateClosed && !rs.EOF_()) permiso = Derecho(rs, "CondicionVenta", true);
    });
    Intenta([&] { ModGlobal::gDB->CierraRecordset(rs); });
    return permiso;
}

QString voucher::CondicionArticuloEnLista(const QString& IdArticulo, const QString& IdLista) {
    // With a condition the lookup takes the condition alone, so it names the article too.
    const UtilTexto util;
    // Both codes are filled to their column widths, 25 for the article and 4 for the list, so that
    // they compare equal to the stored keys.
    return QStringLiteral("IDARTICULO = ") + ModGlobal::LiteralSQL(util.Rellena(IdArticulo, 25)) +
           QStringLiteral(" AND IDLISTA = ") + ModGlobal::LiteralSQL(util.Rellena(IdLista, 4)) +
           QStringLiteral(" AND TIPOLISTA = 'V'");
}

bool FrmMvVentas::ValidaArticuloEnLista(const QString& IdArticulo, bool /*Error*/, QString& Mensaje) {
    const QString tc = FNTC();
    const bool facturaNotas = tc == QLatin1String("FC") || tc == QLatin1String("NC") || tc == QLatin1String("ND");
    // In price-list changes and supplier returns an article need not be on the list, except on an
    // FC, NC or ND, which are still checked.
    if ((mModificaListaPrecios || mDevolucionProveedores) && !facturaNotas) return true;
    const QString lista = Campo(QStringLiteral("IDLISTA"))->Text().trimmed();
    // With no list chosen there is nothing to check against, so the article is accepted.
    if (lista.isEmpty()) return true;
    const UtilTexto util;
    const QString condicion = voucher::CondicionArticuloEnLista(IdArticulo, lista);
    if (ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_MA_PRECIOS"), util.Rellena(IdArticulo, 25),
                                      QStringLiteral("IDARTICULO"), nullptr, ado::adBSTR, condicion, true))
        return true;
    // On refusal the editor is emptied, the caller gets the text through Mensaje, and
    // mCampoConError marks the field as wrong.
    txtEdit2->SetText(QString());
    Mensaje = QStringLiteral("El Artículo (") + IdArticulo.trimmed() +
              QStringLiteral(") informado no existe en la lista de precios (") + lista +
              QStringLiteral(") especificada");
    mCampoConError = true;
    return false;
}
