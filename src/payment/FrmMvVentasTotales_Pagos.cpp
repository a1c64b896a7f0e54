// The payment tab's quick help: the cash payment proposed for what is still open, the change
// line, the change or shortfall label, the negative amounts painted, the repeated-cheque check
// and the quick payment buttons.
#include "FrmMvVentasTotales.h"
#include "ModMediosDePago.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "common/UtilTexto.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/db/Ado.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

using vb::Currency;

namespace {

Currency Abs(Currency c) { return c < Currency() ? -c : c; }

}  // namespace

// Debits plus surcharge, less what was collected and discounted: 1000 + 50 - (800 + 100) leaves
// 150 to pay, and a negative result is change to give back. It reads the boxes as they stand, so
// both callers run ObtieneTotales first.
Currency FrmMvVentasTotales::ImportePendiente() const {
    return (kTexto.TextoACurrency(TxtTot_Debitos->Text()) + kTexto.TextoACurrency(TxtImporteRecargo->Text())) -
           (kTexto.TextoACurrency(TxtTot_Cobrado->Text()) + kTexto.TextoACurrency(TxtTot_Descuentos->Text()));
}

// The steps pass on abierto, fila and hallada, and an error in one does not stop the next, so they
// check these values again. A shortfall is only suggested in the quick-entry bar, while change is
// written to the grid as a negative line.
void FrmMvVentasTotales::MediosPagoDefault() {
    AseguraCarga();
    if (mAceptando) return;
    Currency abierto;
    bool fila = false;
    bool cortar = false;
    bool hallada = false;
    QString descripcion, tipoVista, codigo;
    const auto busca = [&] {
        QString tabla = QStringLiteral("ma_cuentas");
        QString valor = mMedioPagoContado.trimmed();
        QString campo = QStringLiteral("CodigoOpcional");
        ado::Recordset rs;
        hallada = ModGlobal::BuscaRegistro(tabla, valor, campo, &rs);
        if (!hallada) return;
        descripcion = kTexto.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value);
        tipoVista = kTexto.TextoCampo(rs.Fields(QStringLiteral("TipoVista")).Value);
        codigo = kTexto.TextoCampo(rs.Fields(QStringLiteral("Codigo")).Value);
    };
    ui::GridModel& g = *MSFlexGrid2;
    vb::RunIgnoringErrors({
        [&] {
            bool error = false;
            ObtieneTotales(error);
            abierto = ImportePendiente();
        },
        [&] {
            // While YaPaso is not set, a positive pTotalCobrarComanda replaces the computed amount
            // and is shown as the debits.
            if (pTotalCobrarComanda > Currency() && !YaPaso) {
                abierto = pTotalCobrarComanda;
                TxtTot_Debitos->SetText(vb::CStr(pTotalCobrarComanda));
            }
        },
        // The row of the proposed line: the current one or the next when free, a new one for change.
        [&] {
            if (abierto == Currency() || pEsProveedores || mMedioPagoContado.trimmed().isEmpty()) return;
            if (g.TextMatrix(g.Row(), ColMediosPago::Cpte).isEmpty()) {
                fila = true;
            } else if (g.Row() + 1 < g.Rows() && g.TextMatrix(g.Row() + 1, ColMediosPago::Cpte).isEmpty()) {
                g.SetRow(g.Row() + 1);
                fila = true;
            } else if (abierto < Currency()) {
                // Only change adds a row. For a shortfall with neither row free, fila stays false
                // and only the label is updated.
                g.SetRows(g.Rows() + 1);
                g.SetRow(g.Rows() - 1);
                fila = true;
            }
        },
        [&] {
            // Two rows are the header and a single line, so the bar is not filled once there are
            // more. With 150 open it shows the default code and 150, for the operator to confirm.
            if (!fila || g.Rows() != 2) return;
            TxtAux1->SetText(mMedioPagoContado);
            busca();
            if (hallada) {
                LblDescAux->SetCaption(descripcion);
                TxtAux2->SetText(vb::CStr(abierto).trimmed());
            }
        },
        [&] {
            if (!fila || abierto >= Currency()) return;
            const int r = g.Row();
            g.SetTextMatrix(r, ColMediosPago::Cpte, mMedioPagoContado);
            busca();
            if (!hallada) return;
            g.SetTextMatrix(r, ColMediosPago::Descripcion, descripcion);
            // For an account whose TipoVista is BC the bank is looked up by its Codigo, not by the
            // CodigoOpcional used to find it.
            if (tipoVista.trimmed().compare(QLatin1String("BC"), Qt::CaseInsensitive) == 0)
                g.SetTextMatrix(r, ColMediosPago::CodBco, ast::ObtieneIdBancoDeCuenta(codigo, QStringLiteral("NOENVIADA"), false));
            g.SetTextMatrix(r, ColMediosPago::Importe, vb::CStr(abierto));
            mFilaVuelto = r;
            mImporteVuelto = abierto;
            PintarImportes();
        },
        [&] {
            if (!fila || abierto >= Currency() || !hallada) return;
            bool error = false;
            // The totals are worked out again with the change line in, while abierto keeps its
            // earlier value: with -20 the label below still announces 20 of change.
            ObtieneTotales(error);
            // A failure here marks the field invalid and sets cortar, so the label keeps its
            // previous text.
            if (error) {
                mCampoInvalido = true;
                cortar = true;
                return;
            }
            g.SetCol(0);
        },
        [&] {
            if (!fila || abierto <= Currency()) return;
            PintarImportes();
        },
        [&] {
            // Kept apart from the painting, which raises an error on a non-numeric amount; the
            // totals are still refreshed then.
            if (!fila || abierto <= Currency()) return;
            bool error = false;
            ObtieneTotales(error);
        },
        [&] {
            if (cortar) return;
            if (abierto > Currency()) {
                lblVuelto->SetCaption(QStringLiteral("Faltante: ") + ModGlobal::FmtImporte(Abs(abierto)));
                lblVuelto->SetBackColor(ui::vbBlack);
            } else {
                lblVuelto->SetCaption(QStringLiteral("Su vuelto: ") + ModGlobal::FmtImporte(Abs(abierto)));
                lblVuelto->SetBackColor(ui::vbRed);
            }
            lblVuelto->SetForeColor(ui::vbWhite);
        },
    });
}

// Refreshes the totals and the label without proposing a line. ImporteFaltante reads the caption
// back, so "Faltante" and its colon must stay the same here and in MediosPagoDefault.
void FrmMvVentasTotales::MuestraVuelto() {
    bool error = false;
    ObtieneTotales(error);
    const Currency abierto = ImportePendiente();
    if (abierto > Currency()) {
        lblVuelto->SetCaption(QStringLiteral("Faltante: ") + ModGlobal::FmtImporte(abierto));
        lblVuelto->SetBackColor(ui::vbBlack);
    } else if (abierto == Currency()) {
        lblVuelto->SetCaption(QStringLiteral("Su vuelto: 0"));
        lblVuelto->SetBackColor(ui::vbBlack);
    } else {
        lblVuelto->SetCaption(QStringLiteral("Su vuelto: ") + ModGlobal::FmtImporte(Abs(abierto)));
        lblVuelto->SetBackColor(ui::vbRed);
    }
    lblVuelto->SetForeColor(ui::vbWhite);
}

void FrmMvVentasTotales::PintarImportes() {
    ui::GridModel& g = *MSFlexGrid2;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString texto = g.TextMatrix(r, ColMediosPago::Importe).trimmed();
        // The empty row at the end has no amount yet: the pass ends there without an error.
        if (texto.isEmpty()) return;
        // Text that is not a number raises a type mismatch; the rows above it are already painted
        // by then.
        if (!vb::IsNumeric(vb::Variant(texto))) vb::Raise(vb::ErrTypeMismatch, QStringLiteral("PintarImportes"));
        const Currency importe = vb::CCur(vb::Variant(texto));
        // Painted in place: the operator's current cell stays where the last key left it.
        const bool negativo = importe < Currency();
        // Both colours are set in either case, so a line corrected from -20 to 20 loses its red.
        g.SetCellBackColorAt(r, ColMediosPago::Importe, negativo ? ui::vbRed : ui::vbWhite);
        g.SetCellForeColorAt(r, ColMediosPago::Importe, negativo ? ui::vbWhite : ui::vbBlack);
    }
}

// Compares bank, series and number joined as one text, ignoring case: bank 7, series A and number
// 123 give 7A123. Cheque must therefore arrive as series plus number. Enfila is written only when
// the result is true.
bool FrmMvVentasTotales::PagoCpteMPDuplicado(const QString& /*Tco*/, const QString& Banco, const QString& Cheque,
                                              int& Enfila) const {
    const ui::GridModel& g = *MSFlexGrid2;
    const QString buscado = Banco.trimmed() + Cheque.trimmed();
    for (int i = 1; i < g.Rows(); ++i) {
        // The current row is the line being checked and could match itself.
        if (i == g.Row()) continue;
        const QString clave = g.TextMatrix(i, ColMediosPago::CodBco).trimmed() +
                              g.TextMatrix(i, ColMediosPago::Serie).trimmed() +
                              g.TextMatrix(i, ColMediosPago::Numero).trimmed();
        if (clave.compare(buscado, Qt::CaseInsensitive) == 0) {
            Enfila = i;
            return true;
        }
    }
    return false;
}

// The ten quick buttons: from the settings MpMasUtilizados0 to 9, or else from the payment
// accounts by description.
void FrmMvVentasTotales::CargaBotonesPago() {
    // One setting with text is enough to skip the account list: if only number 3 is filled, button
    // 3 is set, the other code captions are blanked and no accounts are loaded.
    bool algunAjuste = false;
    for (int i = 0; i < 10; ++i) {
        const auto s = static_cast<size_t>(i);
        const QString v = ModGlobal::Cfg(QStringLiteral("MpMasUtilizados") + QString::number(i));
        if (!v.trimmed().isEmpty()) {
            algunAjuste = true;
            // The tag keeps the whole setting for ImgMP_Click, while the caption gets the version
            // fitted to 4.
            ImgMP[s]->SetTag(v);
            LblCod[s]->SetCaption(kTexto.AjustaTexto(v, 4));
            LblMPDesc[s]->SetCaption(
                QStringLiteral(" ") + ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), kTexto.Rellena(v.trimmed(), 4),
                                                                 QStringLiteral("DESCRIPCION"),
                                                                 QStringLiteral("codigoopcional"))
                                          .trimmed());
        } else {
            LblCod[s]->SetCaption(QString());
        }
    }
    if (algunAjuste) return;
    QString sql = QStringLiteral(
        "SELECT * FROM MA_CUENTAS WHERE NOT MEDIODEPAGO IS NULL AND MEDIODEPAGO <> '' ORDER BY DESCRIPCION ");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    size_t libre = 0;
    // Stops after ten buttons or at the last account. libre moves on only for accounts with a
    // code, so skipped ones leave no gap: if the second account has none, the third goes to button
    // 1.
    while (rs.State() == ado::adStateOpen && !rs.EOF_() && libre < 10) {
        const QString cod = kTexto.TextoCampo(rs.Fields(QStringLiteral("CodigoOpcional")).Value).trimmed();
        if (!cod.isEmpty()) {
            ImgMP[libre]->SetTag(cod);
            LblCod[libre]->SetCaption(kTexto.AjustaTexto(cod, 4));
            LblMPDesc[libre]->SetCaption(QStringLiteral("  ") +
                                         kTexto.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value).trimmed());
            ++libre;
        }
        rs.MoveNext();
    }
    ModGlobal::gDB->CierraRecordset(rs);
}

// Simulates Enter after filling the code box, so a button's code passes the same checks as a typed
// one. Index must be 0 to 9; a blank tag adds no line.
void FrmMvVentasTotales::ImgMP_Click(int Index) {
    TxtAux1->SetText(ImgMP[static_cast<size_t>(Index)]->Tag());
    int k = ui::vbKeyReturn;
    TxtAux1_KeyPress(k);
}

// The code and description labels share their button's index, so a click on either acts as one on
// the image.
void FrmMvVentasTotales::LblCod_Click(int Index) { ImgMP_Click(Index); }

void FrmMvVentasTotales::LblMPDesc_Click(int Index) { ImgMP_Click(Index); }
