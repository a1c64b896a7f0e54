// Two ways of filling the payment grid without editing its cells: the instalments of a card
// account with a surcharge (the instalments window), and the quick-entry bar above the grid (a
// payment account code, then its amount; the payment buttons type the code for the operator).
#include "accounting/ast.h"
#include "cash/FrmCuotas.h"
#include "FrmMvVentasTotales.h"
#include "ModMediosDePago.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

using vb::Currency;
namespace C = ColMediosPago;

namespace {

// An amount rounded to the configured decimals.
Currency Redondea(Currency c) {
    // The rounding goes through text: FmtMoneda writes the amount and TextoACurrency reads it
    // back, so the two must agree on the number format.
    return kTexto.TextoACurrency(ModGlobal::FmtMoneda(vb::CStr(c), vb::Variant(-1), false));
}

}  // namespace

// Reads the shortfall back from the caption that MuestraVuelto or MediosPagoDefault last put on
// lblVuelto. "Faltante: 150" splits at the colon and gives 150; a "Su vuelto" caption, or one
// without a colon, gives zero. Rewording those captions would change this result.
Currency FrmMvVentasTotales::ImporteFaltante() const {
    const QString texto = lblVuelto->text();
    const int dos = static_cast<int>(texto.indexOf(QLatin1Char(':')));
    if (dos < 0) return Currency();
    if (texto.left(dos).trimmed().compare(QLatin1String("Faltante"), Qt::CaseInsensitive) != 0) return Currency();
    return kTexto.TextoACurrency(texto.mid(dos + 1).trimmed());
}

// The steps run in order and share seguir: once it is cleared, the later ones do nothing. Cuotas,
// the two card amounts and the three texts are written only in the last step, so a cancelled
// window leaves them as passed; SaldoPagar can already have been lowered by then.
void FrmMvVentasTotales::VerCuotas(const QString& pCuenta, int16_t& Cuotas, Currency& ImporteTJT,
                                   Currency& ImporteRecargoTJT, Currency& SaldoPagar, QString& lSocio, QString& lCupon,
                                   QString& lAutorizo) {
    bool recargo = false;
    bool seguir = true;
    FrmCuotas f(this);
    const auto caja = [&f](int i) { return f.TxtFields[static_cast<size_t>(i)]; };
    const std::vector<vb::TrappedStep> pasos{
        {"planes",
         [&] {
             QString sql = QStringLiteral("SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = ") +
                           ModGlobal::LiteralSQL(pCuenta) + QStringLiteral(" ORDER BY DENOMINACION");
             ado::Recordset rs;
             ModGlobal::gDB->AbrirRecordset(sql, rs);
             // One plan with a surcharge above zero is enough. With surcharges 0, 0 and 5 the
             // third row ends the loop; with none above zero, or no rows, the window is not shown.
             while (rs.State() == ado::adStateOpen && !rs.EOF_() && !recargo) {
                 recargo = kTexto.TextoACurrency(kTexto.TextoCampo(rs.Fields(QStringLiteral("Recargo")).Value)) >
                           Currency();
                 rs.MoveNext();
             }
             ModGlobal::gDB->CierraRecordset(rs);
             seguir = recargo;
         }},
        {"entradas",
         [&] {
             if (!seguir) return;
             const Currency faltante = ImporteFaltante();
             // Capped at pTotal: 1200 against 1000 becomes 1000, and the caller sees it because
             // SaldoPagar is a reference.
             if (SaldoPagar > pTotal) SaldoPagar = pTotal;
             f.pCuenta = pCuenta;
             f.pTotalTjt = Redondea(faltante);
             f.pTotalPer = Redondea(kTexto.TextoACurrency(Campo(QStringLiteral("PercepIb"))->Text()) +
                                    kTexto.TextoACurrency(Campo(QStringLiteral("PercepIVA"))->Text()));
             // A balance other than zero replaces the shortfall set above; with zero the shortfall
             // stays.
             if (SaldoPagar != Currency()) f.pTotalTjt = Redondea(SaldoPagar);
             caja(4)->SetText(lSocio);
             caja(5)->SetText(lCupon);
             caja(6)->SetText(lAutorizo);
         }},
        {"muestra",
         [&] {
             if (!seguir) return;
             ui::Op().ShowModal(QStringLiteral("FrmCuotas"), &f, [&f] { return f.exec(); });
             seguir = f.pAceptar;
         }},
        {"salidas",
         [&] {
             if (!seguir) return;
             ImporteRecargoTJT = Redondea(f.pRecargoTjt);
             ImporteTJT = Redondea(kTexto.TextoACurrency(caja(1)->Text()));
             Cuotas = vb::CInt(vb::Variant(kTexto.TextoADouble(caja(0)->Text())));
             // The text goes through MaskCardNumbersIn before it leaves the window, so the caller
             // gets that result and not what was typed.
             lSocio = ModMediosDePago::MaskCardNumbersIn(caja(4)->Text());
             lCupon = caja(5)->Text();
             lAutorizo = caja(6)->Text();
             if (esSolicitudCredito) {
                 scCuotas = Cuotas;
                 scImporte = ImporteTJT;
             }
         }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        return kTexto.DialogoError(e);
    });
}

// ---------------------------------------------------------------------------------------------
// Quick entry

void FrmMvVentasTotales::TxtAux1_KeyPress(int& KeyAscii) {
    const QString codigo = TxtAux1->Text().trimmed();
    if (KeyAscii == ui::vbKeyReturn && codigo.size() > 10) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii != ui::vbKeyReturn || codigo.isEmpty()) return;
    // The focus this entry moves to the amount box validates the code box on its way out: that
    // is not a second Enter.
    if (mEntrandoCodigo) return;
    mEntrandoCodigo = true;
    // The destructor lowers the flag on every way out, including the return for a rejected code
    // and an exception; left up, it would make the bar ignore later codes.
    struct Fin {
        bool& f;
        ~Fin() { f = false; }
    } fin{mEntrandoCodigo};
    ui::GridModel& g = *MSFlexGrid2;
    g.SetCurrentCell(g.Rows() - 1, C::Cpte);
    // The last line already started with this code and still without amount (the code was
    // committed by leaving its box): the same entry confirmed again, not a second payment.
    const bool mismaEntrada = g.TextMatrix(g.Row(), C::Cpte).trimmed() == kTexto.Rellena(codigo, 4).trimmed() &&
                              g.TextMatrix(g.Row(), C::Importe).trimmed().isEmpty();
    // A last line that holds another payment is kept and a row is added for this one; a last line
    // with a blank code is reused.
    if (!g.TextMatrix(g.Row(), C::Cpte).trimmed().isEmpty() && !mismaEntrada) {
        g.SetRows(g.Rows() + 1);
        g.SetCurrentCell(g.Rows() - 1, C::Cpte);
    }
    TextPropiedades(TxtAux1, C::Cpte);
    mControlActivo = TxtAux1;
    CampoValida(TxtAux1);
    const int r = g.Row();
    // A rejected code leaves the row in place with a blank code cell, so the next entry takes the
    // same row.
    if (mCampoInvalido) {
        g.SetTextMatrix(r, C::Cpte, QString());
        return;
    }
    g.SetTextMatrix(r, C::Cpte, kTexto.Rellena(codigo, 4));
    TxtAux2->setFocus();
    LblDescAux->SetCaption(g.TextMatrix(r, C::Descripcion));
    const QString obs = g.TextMatrix(r, C::Observaciones);
    // When the remarks start with @ there is no stop at the amount: Enter is simulated at once,
    // with whatever the amount box holds.
    if (!obs.isEmpty() && obs.startsWith(QLatin1Char('@'))) {
        int k = ui::vbKeyReturn;
        TxtAux2_KeyPress(k);
    }
}

void FrmMvVentasTotales::TxtAux1_KeyDown(int& /*KeyCode*/, int /*Shift*/) {
    // White on white hides the text past the same limit at which TxtAux1_KeyPress swallows Enter;
    // TxtAux1_LostFocus restores black on white.
    if (TxtAux1->Text().trimmed().size() > 10) {
        TxtAux1->SetForeColor(ui::vbWhite);
        TxtAux1->SetBackColor(ui::vbWhite);
    }
}

void FrmMvVentasTotales::TxtAux1_LostFocus() {
    TxtAux1->SetBackColor(ui::vbWhite);
    TxtAux1->SetForeColor(ui::vbBlack);
}

void FrmMvVentasTotales::TxtAux1_Validate(bool& /*Cancel*/) {
    // Leaving the box counts as Enter, so a code is committed without the key. Cancel is left
    // alone, so this handler does not hold the focus.
    if (!TxtAux1->CausesValidation()) return;
    int k = ui::vbKeyReturn;
    TxtAux1_KeyPress(k);
}

void FrmMvVentasTotales::TxtAux2_GotFocus() {
    vb::RunIgnoringErrors({
        [this] { TxtAux2->SetBackColor(ModGlobal::gColorFondo); },
        [this] { TxtAux2->SetForeColor(ModGlobal::gColorLetra); },
        [this] {
            TxtAux2->SetSelStart(0);
            TxtAux2->SetSelLength(static_cast<int>(TxtAux2->Text().trimmed().size()));
        },
        [this] { TxtAux1->SetBackColor(ui::vbWhite); },
        [this] {
            if (TxtAux1->Text().trimmed().isEmpty()) TxtAux1->setFocus();
        },
    });
}

void FrmMvVentasTotales::TxtAux2_KeyPress(int& KeyAscii) {
    if (KeyAscii != ui::vbKeyReturn) return;
    ui::GridModel& g = *MSFlexGrid2;
    g.SetCurrentCell(g.Rows() - 1, C::Importe);
    TextPropiedades(TxtAux2, C::Importe);
    mControlActivo = TxtAux2;
    // Only an amount above zero is copied; otherwise the cell keeps what it had, and CampoValida
    // still decides whether the line stands.
    if (kTexto.TextoACurrency(TxtAux2->Text()) > Currency()) g.SetTextMatrix(g.Row(), C::Importe, TxtAux2->Text());
    CampoValida(TxtAux2);
    if (mCampoInvalido) return;
    // Saved first because MediosPagoDefault may move the current row, and the cheque check below
    // needs the line just entered.
    const int linea = g.Row();
    MediosPagoDefault();
    g.SetRows(g.Rows() + 1);
    g.SetRow(g.Rows() - 1);
    // Scrolls one row when the new cell ends below the grid: in a height of 200, a cell at 190
    // that is 20 high ends at 210.
    if (g.Height() > 0 && g.Height() < g.CellTop() + g.CellHeight()) g.SetTopRow(g.TopRow() + 1);
    TxtAux1->SetText(QString());
    TxtAux2->SetText(QString());
    // A cheque still needs its bank and number, which only the grid takes: the keyboard goes on
    // in the line's first empty one of them.
    QString descripcion;
    if (ast::EsCuentaCheques(g.TextMatrix(linea, C::Cpte).trimmed(), descripcion, QString())) {
        for (int columna : {C::CodBco, C::Numero}) {
            if (!g.TextMatrix(linea, columna).trimmed().isEmpty()) continue;
            g.SetCurrentCell(linea, columna);
            VistaMSFlexGrid2->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    TxtAux1->setFocus();
}

void FrmMvVentasTotales::TxtAux2_LostFocus() {
    TxtAux2->SetBackColor(ui::vbWhite);
    TxtAux2->SetForeColor(ui::vbBlack);
}

// Unlike the code box, leaving the amount commits nothing: Enter in TxtAux2_KeyPress completes the
// line.
void FrmMvVentasTotales::TxtAux2_Validate(bool& /*Cancel*/) {}
