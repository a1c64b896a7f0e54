// The article query window's field check: the header boxes (price list, class, sale condition
// with its surcharge), the draft name that loads a stored draft, the cart editor's article code
// that fills the cart row as the voucher does, and the focus and key events of the boxes.
#include "articles/FrmConsArticulos.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "stock/Stock.h"
#include <QLabel>
#include <QPushButton>

namespace A = ColArticulos;

namespace {

// Shared by the price list, the class and the sale condition.
const QString kInexistente = QStringLiteral("Codigo de Lista inexistente!!!");

// A field that the recordset does not have reads as empty text, so callers can ask for optional
// fields without checking first.
QString TextoDe(ado::Recordset& rs, const char* campo) {
    return rs.HasField(QLatin1String(campo)) ? UtilTexto().TextoCampo(rs[QLatin1String(campo)]) : QString();
}

// "-1" for a true flag, "0" for a false, empty or missing one.
QString BanderaValidacion(ado::Recordset& rs, const char* campo) {
    // Blank is settled before the conversion, because CBool in VB does not accept null or empty
    // text.
    if (TextoDe(rs, campo).trimmed().isEmpty()) return QStringLiteral("0");
    return vb::CBool(rs[QLatin1String(campo)]) ? QStringLiteral("-1") : QStringLiteral("0");
}

// The function returns formatted text; A::Importe, used beside it, is a grid column.
QString Importe(double valor) {
    return ModGlobal::FmtMoneda(vb::CStr(vb::Variant(valor)), vb::Variant(ModGlobal::kDecimalesConfigurados), false);
}

}  // namespace

// Marks the box as refused for whoever called CampoValida. The flag is set before the message and
// the focus, and an error while moving the focus is ignored, so the refusal stands either way. The
// parameter hides the form's own Caja(name) inside this method.
void FrmConsArticulos::Rechaza(ui::TextBox* Caja, const QString& Mensaje) {
    HayError = true;
    ui::MsgBox(Mensaje, ui::vbInformation, QStringLiteral("Aviso al operador..."));
    vb::RunIgnoringErrors({[&] {
        if (Caja->isVisible()) Caja->setFocus();
    }});
}

// The box's DataField chooses the check, and the outcome is left in HayError, which callers read
// afterwards. A null box or a field without a check here passes. Labels are cleared before the
// lookup, so a refused value does not leave the previous description on show.
void FrmConsArticulos::CampoValida(ui::TextBox* Texto) {
    HayError = false;
    if (!Texto) return;
    const QString texto = Texto->Text().trimmed();
    const QString campo = Texto->DataField().trimmed().toUpper();
    DB_Dll& db = ModGlobal::gDB.Get();
    const UtilTexto util;
    // An unexpected failure (a read that fails) is offered again; ignored or abandoned, the box
    // counts as refused, so no caller moves on from a box that was not checked.
    vb::RunTrapped(
        {[&] {
            if (campo == QLatin1String("NOMBRE")) {
                if (texto.isEmpty()) return;
                // A name with no stored draft is accepted as it is and nothing is loaded.
                if (!db.ExisteEnTabla(QStringLiteral("V_CPTES_MODELO_CAB"), texto, QStringLiteral("nombre"))) return;
                Texto->SetText(texto);
                AsignarDatos2();
            } else if (campo == QLatin1String("LISTA")) {
                LblDescLPrecios->clear();
                if (texto.isEmpty()) return;
                ado::Recordset rs;
                // The box's Tag holds the name of the table to search; txtFields_GotFocus uses the
                // same Tag to enable the lookup button.
                if (!db.ExisteEnTabla(Texto->Tag(), texto, QStringLiteral("idlista"), &rs)) {
                    db.CierraRecordset(rs);
                    Rechaza(Texto, kInexistente);
                    return;
                }
                LblDescLPrecios->setText(util.TextoCampo(rs[QStringLiteral("Nombre")]));
                db.CierraRecordset(rs);
            } else if (campo == QLatin1String("CLASE")) {
                LblDescClasePrecio->setText(ModGlobal::Cfg(QStringLiteral("NOM_PCLASE") + texto));
                if (texto.isEmpty()) return;
                const vb::Currency clase = util.TextoACurrency(texto);
                // Classes 0 to 8 are accepted, both ends included.
                if (clase < vb::Currency() || clase > vb::Currency::FromInt(8)) Rechaza(Texto, kInexistente);
            } else if (campo == QLatin1String("CVENTA")) {
                LblDescCondicionVenta->clear();
                // The surcharge goes back to zero before any exit, so an empty or refused
                // condition leaves list prices without one. ItemDeFila and the similar articles
                // both read it.
                mPorcRecargo = vb::Currency();
                if (texto.isEmpty()) return;
                ado::Recordset rs;
                if (!db.ExisteEnTabla(Texto->Tag(), texto, QStringLiteral("IDCOND_CPRA_VTA"), &rs)) {
                    db.CierraRecordset(rs);
                    Rechaza(Texto, kInexistente);
                    return;
                }
                const QString recargo = util.TextoCampo(rs[QStringLiteral("porcrecargo")]);
                LblDescCondicionVenta->setText(util.TextoCampo(rs[QStringLiteral("Descripcion")]).trimmed() +
                                               QStringLiteral(" (Recargo: ") + recargo + QLatin1Char(')'));
                // Rows already in the list keep their price text; the new surcharge applies to
                // rows built from now on.
                mPorcRecargo = util.TextoACurrency(recargo);
                db.CierraRecordset(rs);
            } else if (campo == QLatin1String("IDARTICULO")) {
                AsignaArticulo(Texto, texto);
            }
        }},
        [&](const vb::VbError& e) {
            const int respuesta = util.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("CampoValida"));
            if (respuesta == vb::TrapRetry) return respuesta;
            HayError = true;
            return static_cast<int>(vb::TrapAbort);
        });
}

// Fills the cart's current row from the article found. The steps depend on each other: quantity,
// deposit and unit must be in the row before the base quantity, the assigned deposit and the
// available stock are worked out from its cells.
void FrmConsArticulos::AsignaArticulo(ui::TextBox* Texto, const QString& Codigo) {
    ui::GridModel& g = *MSFlexGrid2;
    const int r = g.Row();
    if (Codigo.isEmpty()) {
        // An emptied code clears the row and is not an error, so HayError stays false.
        ModGlobal::LimpiaFilaGrilla(g, r, 1);
        return;
    }
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    // A working copy is handed to the search, and from there on this copy, not the parameter, goes
    // to the box and to the stock query.
    QString codigo = Codigo, descripcion, udBase, lote;
    ado::RecordsetPtr rsp;
    bool porCodigoBarra = false;
    double cantidad = 0;
    vb::Currency precio;
    int controlUNegocio = 0;
    // The pointer is tested before the recordset behind it, so a search that returns no recordset
    // ends in the refusal too.
    if (!ModGlobal::BuscaArticulo(codigo, rsp, true, porCodigoBarra, descripcion, QString(), udBase, QString(), cantidad,
                                  precio, lote, QString(), controlUNegocio) ||
        !rsp || rsp->EOF_()) {
        ModGlobal::LimpiaFilaGrilla(g, r, 1);
        Rechaza(Texto, QStringLiteral("El Código Informado no es Correcto"));
        return;
    }
    ado::Recordset& rs = *rsp;
    // Columns beyond the grid's width are skipped, so a grid with fewer columns than the voucher's
    // can use the same assignments.
    const auto pon = [&](int col, const QString& valor) {
        if (col < g.Cols()) g.SetTextMatrix(r, col, valor);
    };
    pon(A::IdArticulo, TextoDe(rs, "IdArticulo").trimmed());
    Texto->SetText(codigo.trimmed());
    // A withdrawn article is refused before quantity, price and units are written.
    if (!TextoDe(rs, "suspendido").trimmed().isEmpty() && vb::CBool(rs[QStringLiteral("suspendido")])) {
        Rechaza(Texto, QStringLiteral("El Artículo fue dado de baja!!!"));
        return;
    }
    // A quantity that comes with the search replaces the one in the row, and it has to be written
    // before the default of 1 is considered further down.
    if (cantidad != 0) EspecialPDV(cantidad);
    // A zero price means the search gave none, and the cell keeps what it had.
    if (precio != vb::Currency()) pon(A::Importe, Importe(precio.ToDouble()));
    pon(A::Descripcion, TextoDe(rs, "Descripcion").trimmed());
    pon(A::Presentacion, TextoDe(rs, "Presentacion").trimmed());
    QString marca;
    const QString tipo = TextoDe(rs, "idTipo").trimmed();
    if (!tipo.isEmpty())
        marca = db.DatosTabla(QStringLiteral("V_TA_TipoArticulo"), tipo, QStringLiteral("Descripcion"),
                              QStringLiteral("IdTipo"));
    pon(A::DescTipoArticulo, marca);
    // The unit reported by the search goes to both the base and the previous unit; without one,
    // only the base is set, from the article's own unit.
    if (!udBase.trimmed().isEmpty()) {
        pon(A::IdUnidadBase, udBase);
        pon(A::IdUnidadAnt, udBase);
    } else {
        pon(A::IdUnidadBase, TextoDe(rs, "IdUnidad"));
    }
    pon(A::Costo, TextoDe(rs, "Costo").trimmed());
    const QString udStock = TextoDe(rs, "UD_STOCK").trimmed();
    // The stock unit wins over the article's general unit when it is filled in.
    pon(A::IdUnidad, udStock.isEmpty() ? TextoDe(rs, "IdUnidad").trimmed() : udStock);
    pon(A::Impuestos, TextoDe(rs, "Impuestos"));
    pon(A::Exento, BanderaValidacion(rs, "Exento"));
    pon(A::PideSerie, BanderaValidacion(rs, "UsaSerie"));
    pon(A::PideLote, BanderaValidacion(rs, "UsaLote"));
    if (ModGlobal::gAsignacionAutomaticaDeLoteING && A::PideLote < g.Cols())
        g.SetTextMatrix(g.Rows() - 1, A::PideLote, QStringLiteral("-1"));
    pon(A::Perecedero, BanderaValidacion(rs, "Perecedero"));
    pon(A::PideTalle, BanderaValidacion(rs, "UsaTalle"));
    pon(A::InsumosPorPorcentaje, BanderaValidacion(rs, "InsumosPorPorcentaje"));
    pon(A::CodArtProveedorLeido, TextoDe(rs, "codigoArtProveedor"));
    // A quantity of 2.5 from the search gives 2.5 in both cells, a row that already held 4 keeps 4
    // in both, and a blank row gets 1 in both.
    if (g.TextMatrix(r, A::Cantidad).trimmed().isEmpty()) pon(A::Cantidad, QStringLiteral("1"));
    pon(A::CantidadBase, g.TextMatrix(r, A::Cantidad));
    // The configured default is used only when the row has no deposit yet, so one chosen earlier
    // survives a change of article.
    if (g.TextMatrix(r, A::IdDeposito).trimmed().isEmpty())
        pon(A::IdDeposito, util.Rellena(ModGlobal::Cfg(QStringLiteral("DepositoDefault")), 4));
    // Passing the text through Currency leaves the cell with a plain number instead of the field's
    // raw text.
    const auto numero = [&](const char* campo) { return vb::CStr(vb::Variant(util.TextoACurrency(TextoDe(rs, campo)).ToDouble())); };
    pon(A::PuntoMaximo, numero("PuntoMaximo"));
    pon(A::PuntoPedido, numero("PuntoPedido"));
    pon(A::IdDepositoAsignado, g.TextMatrix(r, A::IdDeposito));
    // Deposit and unit are read back from the row, so the stock shown matches what the cells say,
    // whether kept or just defaulted.
    pon(A::StockDisponible, Importe(Stock::ControlStock(g.TextMatrix(r, A::IdDeposito), codigo,
                                                        g.TextMatrix(r, A::IdUnidad).trimmed())));
}

// Writes to the grid's current row, the same one AsignaArticulo is filling; zero means no quantity
// and leaves the cell alone.
void FrmConsArticulos::EspecialPDV(double& CantidadEsp) {
    if (CantidadEsp == 0) return;
    MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), A::Cantidad, vb::CStr(vb::Variant(CantidadEsp)));
}

// Checks three boxes in a fixed order, the same three whose leaving calls cargarArticulos in
// txtFields_LostFocus. mCampoActual ends on box 8.
void FrmConsArticulos::Validar() {
    for (int i : {7, 3, 8}) {
        mCampoActual = txtFields[static_cast<size_t>(i)];
        CampoValida(mCampoActual);
    }
}

void FrmConsArticulos::txtFields_GotFocus(ui::TextBox* Caja) {
    // A box left while a lookup had the focus saw no leaving of its own: its colours go back now.
    if (mCajaResaltada && mCajaResaltada != Caja) {
        mCajaResaltada->SetBackColor(0xFFFFFF);
        mCajaResaltada->SetForeColor(0);
    }
    mCajaResaltada = Caja;
    // The lookup button is available only for boxes that name a table in their Tag.
    CmdConsultar->setEnabled(!Caja->Tag().trimmed().isEmpty());
    mCampoActual = Caja;
    Caja->SetBackColor(ModGlobal::gColorFondo);
    Caja->SetForeColor(ModGlobal::gColorLetra);
}

void FrmConsArticulos::txtFields_LostFocus(ui::TextBox* Caja) {
    Caja->SetBackColor(0xFFFFFF);
    Caja->SetForeColor(0);
    // The pointer is cleared only if it still refers to this box; if another box took the focus
    // first, its highlight must stay recorded.
    if (mCajaResaltada == Caja) mCajaResaltada = nullptr;
    // The call is made each time one of these boxes is left, whether or not its text changed.
    if (Caja == txtFields[7] || Caja == txtFields[3] || Caja == txtFields[8])
        cargarArticulos(QString(), QString(), QString(), QString(), QString(), true, true);
}

// The accept key without Shift checks the box first and moves on only if it passed. A refused box
// keeps the focus that Rechaza gave it.
void FrmConsArticulos::txtFields_KeyDown(ui::TextBox* Caja, int KeyCode, int Shift) {
    if (!UtilControles::EsTeclaAceptar(KeyCode) || Shift != 0) return;
    CampoValida(Caja);
    if (HayError) return;
    int tecla = KeyCode;
    UtilControles::SiguienteCampo(tecla, Caja);
}
