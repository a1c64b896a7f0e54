// The payment grid's cell editor: which cells of a payment line open for each kind of line
// (cash, retention, card, cheque), the editor laid over the cell with its start text and the
// column's field properties, the moves after Enter, Up and Down, Delete and Insert on the grid,
// and the commit of the editor when the grid takes the focus back.
#include "accounting/ast.h"
#include "FrmMvVentasTotales.h"
#include "ModMediosDePago.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Configuracion.h"
#include "common/UtilObjetos.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>

namespace C = ColMediosPago;

namespace {

// Surrounding spaces and case in valor do not matter, so " nc " matches "NC"; the list entries are
// compared as written.
bool EsUnoDe(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (valor.trimmed().compare(QLatin1String(x), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Cash, retention or card: the line has neither bank nor cheque data.
bool EsEfectivoOTarjeta(const QString& codigo) {
    QString d1, d2;
    return ast::EsCuentaEfectivoORetencion(codigo, d1, QString()) || ast::EsCuentaTarjeta(codigo, d2, QString());
}

// The error answer of the editor's routines: error 5 is ignored, the others go to the dialog.
std::function<int(const vb::VbError&)> Trampa(const char* rutina) {
    // Only the pointer is captured, so rutina must outlive the returned function; the callers here
    // pass string literals.
    return [rutina](const vb::VbError& e) {
        if (e.Number == vb::ErrInvalidCall) return static_cast<int>(vb::TrapIgnore);
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QString::fromLatin1(rutina));
    };
}

struct Propiedad {
    const char* campo;
    const char* tag;
    int largo;
};

// By column; the others get none.
Propiedad PropiedadDe(int columna) {
    switch (columna) {
    case C::Cpte: return {"MP_Cuenta", "", 4};
    case C::Descripcion: return {"MP_Descripcion", "", 0};
    case C::CodBco: return {"MP_Banco", "V_TA_BANCOS", 4};
    case C::Serie: return {"MP_Serie", "Serie", 8};
    case C::Numero: return {"MP_Comprobante", "", 0};
    case C::Vencimiento: return {"MP_Vencimiento", "FECHA", 10};
    case C::Importe: return {"MP_Importe", "", 0};
    case C::Clearing: return {"MP_CLEARING", "", 0};
    default: return {"", "", 0};
    }
}

}  // namespace

void FrmMvVentasTotales::TextPropiedades(ui::TextBox* Texto, int Columna) {
    // Only the cell editor and the two quick-entry boxes are changed; a null pointer or a box with
    // another object name is left as it is.
    if (!Texto || !EsUnoDe(Texto->objectName(), {"TxtEdit2", "TXTAUX1", "TXTAUX2"})) return;
    Texto->SetDataField(QString());
    Texto->SetTag(QString());
    Texto->SetMaxLength(0);
    const Propiedad p = PropiedadDe(Columna);
    Texto->SetDataField(QString::fromLatin1(p.campo));
    Texto->SetTag(QString::fromLatin1(p.tag));
    Texto->SetMaxLength(p.largo);
}

// Goes to column 0 of the next row and adds a row when the current one is the last: with 5 rows
// and row 4 current, the grid grows to 6 and row 5 is selected.
void FrmMvVentasTotales::SiguienteLineaPago(ui::GridModel& MsFlexGrid) {
    if (MsFlexGrid.Row() < MsFlexGrid.Rows() - 1) {
        MsFlexGrid.SetCurrentCell(MsFlexGrid.Row() + 1, 0);
    } else {
        MsFlexGrid.SetRows(MsFlexGrid.Rows() + 1);
        MsFlexGrid.SetCurrentCell(MsFlexGrid.Rows() - 1, 0);
    }
}

// Answers whether the current cell may open, but it is more than a query: for an amount in foreign
// currency it moves the grid to the next line before returning false. Call it once per attempt,
// since a second call would then judge another cell.
bool FrmMvVentasTotales::CeldaPagoEditable(ui::GridModel& g) {
    const int col = g.Col();
    const QString codigo = g.TextMatrix(g.Row(), C::Cpte).trimmed();
    const bool monedaExtranjera = vb::Val(g.TextMatrix(g.Row(), C::Moneda)) > 1;
    if (!pEsProveedores) {
        if (col == C::Descripcion || col == C::Banco) return false;
        if (EsEfectivoOTarjeta(codigo) &&
            (col == C::Clearing || col == C::Numero || col == C::Serie || col == C::Vencimiento || col == C::CodBco))
            return false;
        if (EsUnoDe(codigo, {"CB", "NC"}) && (col == C::Clearing || col == C::Serie)) return false;
        if (col == C::Importe && monedaExtranjera) {
            // The step to the next line comes before MediosPagoDefault, which looks for a free row
            // starting from the current one.
            SiguienteLineaPago(g);
            if (pEsFacturaContado) MediosPagoDefault();
            return false;
        }
        return true;
    }
    if (col == C::Descripcion || col == C::Banco || col == C::AuxMedioDePago) return false;
    if (EsEfectivoOTarjeta(codigo) &&
        (col == C::Clearing || col == C::Numero || col == C::Serie || col == C::Vencimiento || col == C::CodBco))
        return false;
    QString d, cod;
    // d goes through the first call before the second receives it, so the order of the two
    // matters. A cheque account that fails the second test has its amount, due date and clearing
    // closed; without pEsProveedores there is no such rule.
    if (ast::EsCuentaCheques(codigo, d, QString()) && !ast::EsCuentaBancoCheques(codigo, cod, QString(), d) &&
        (col == C::Importe || col == C::Vencimiento || col == C::Clearing))
        return false;
    if (EsUnoDe(codigo, {"PG", "NCC"}) && (col == C::Clearing || col == C::Serie)) return false;
    if (col == C::Importe && monedaExtranjera) {
        SiguienteLineaPago(g);
        return false;
    }
    return true;
}

// abre starts false and only the first step sets it, so if that step fails or refuses the cell,
// the editor is not opened. The field properties are set before the start text, and the focus
// moves last, once the editor is placed and filled.
void FrmMvVentasTotales::MsflexGridEdt(ui::GridModel& MsFlexGrid, ui::TextBox* Edt, int& KeyAscii) {
    bool abre = false;
    vb::RunTrapped({[&] { abre = CeldaPagoEditable(MsFlexGrid); },
                    [&] {
                        if (!abre) return;
                        const QRect r = VistaMSFlexGrid2->CurrentCellRect();
                        // The cell's rectangle is in the view's coordinates while the editor is
                        // placed in the viewport's, hence the mapping.
                        Edt->move(VistaMSFlexGrid2->viewport()->mapFrom(VistaMSFlexGrid2, r.topLeft()));
                        Edt->setFixedSize(r.size());
                        Edt->show();
                        Edt->raise();
                    },
                    [&] {
                        if (abre) TextPropiedades(Edt, MsFlexGrid.Col());
                    },
                    [&] {
                        if (!abre) return;
                        ui::AbreEditorConTecla(*Edt, MsFlexGrid.Text(), KeyAscii);
                    },
                    [&] {
                        if (abre && MsFlexGrid.Height() > 0 && MsFlexGrid.Height() < MsFlexGrid.CellTop() + MsFlexGrid.CellHeight())
                            MsFlexGrid.SetTopRow(MsFlexGrid.TopRow() + 1);
                    },
                    [&] {
                        if (abre) Edt->setFocus(Qt::OtherFocusReason);
                    }},
                   Trampa("MSFLEXGRIDEDT"));
}

// Enter, Up and Down first give the focus to the grid, where MSFlexGrid2_GotFocus writes the
// editor's text into the current cell and hides the editor. The row or column changes only
// afterwards, because that commit goes to whatever cell is current.
void FrmMvVentasTotales::EditKeyCode(ui::GridModel& MsFlexGrid, ui::TextBox* Edt, int& KeyCode, int /*Shift*/) {
    ui::GridModel& g = MsFlexGrid;
    const auto alaGrilla = [this] {
        VistaMSFlexGrid2->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    };
    const auto codigo = [&g] { return g.TextMatrix(g.Row(), C::Cpte).trimmed(); };
    const auto aColumna = [&g](int c) { g.SetCol(c); };
    switch (KeyCode) {
    case ui::vbKeyReturn:
        vb::RunTrapped({alaGrilla,
                        [&] {
                            switch (g.Col()) {
                            // The code is read from the cell after the commit, so it is the one
                            // just typed. A cash, retention or card line jumps to the amount;
                            // other codes go to the bank and from there to the series.
                            case C::Cpte: aColumna(EsEfectivoOTarjeta(codigo()) ? C::Importe : C::CodBco); break;
                            case C::CodBco: aColumna(C::Serie); break;
                            case C::Numero: aColumna(EsUnoDe(codigo(), {"NC", "CB"}) ? C::Importe : C::Vencimiento); break;
                            case C::Importe:
                                // Cash, retention, card, NC and CB lines end at the amount; the
                                // rest still pass through Clearing before the next line.
                                if (EsEfectivoOTarjeta(codigo()) || EsUnoDe(codigo(), {"NC", "CB"}))
                                    SiguienteLineaPago(g);
                                else
                                    aColumna(C::Clearing);
                                break;
                            case C::Clearing: SiguienteLineaPago(g); break;
                            default: aColumna(g.Col() + 1); break;
                            }
                        }},
                       Trampa("EditKeyCode"));
        break;
    case ui::vbKeyEscape:
        // Hiding comes before the focus change: MSFlexGrid2_GotFocus skips a hidden editor, so the
        // typed text is dropped and the cell keeps its old value.
        vb::RunTrapped({[&] { Edt->hide(); }, [&] { VistaMSFlexGrid2->setFocus(Qt::OtherFocusReason); }},
                       Trampa("EditKeyCode"));
        break;
    case ui::vbKeyUp:
        vb::RunTrapped({alaGrilla,
                        [&] {
                            if (g.Row() > g.FixedRows()) g.SetRow(g.Row() - 1);
                        }},
                       Trampa("EditKeyCode"));
        break;
    case ui::vbKeyDown:
        vb::RunTrapped({alaGrilla,
                        [&] {
                            // Down goes to column 0 and stops at the last row; in this method only
                            // Enter can add a line.
                            if (g.Row() < g.Rows() - 1) g.SetCurrentCell(g.Row() + 1, 0);
                        }},
                       Trampa("EditKeyCode"));
        break;
    default: break;
    }
    vb::RunTrapped({[&] {
                       if (g.Height() > 0 && g.Height() < g.CellTop() + g.CellHeight()) g.SetTopRow(g.TopRow() + 1);
                   }},
                   Trampa("EditKeyCode"));
}

void FrmMvVentasTotales::MsflexKey(ui::GridModel& MsFlexGrid, int& KeyCode) {
    const auto alError = [](const vb::VbError& e) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("MsflexKey"));
    };
    if (KeyCode == ui::vbKeyDelete) {
        vb::RunTrapped({[&] { PagoCpteMPVaciaLinea(MsFlexGrid.Row()); }}, alError);
    } else if (KeyCode == ui::vbKeyInsert) {
        // The blank row goes in below the current one: with row 3 current it becomes row 4.
        vb::RunTrapped({[&] { MsFlexGrid.AddItem(QString(), MsFlexGrid.Row() + 1); }}, alError);
    }
}

// ---- events of the grid and its editor ----

void FrmMvVentasTotales::MSFlexGrid2_KeyPress(int& KeyAscii) {
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    MsflexGridEdt(*MSFlexGrid2, txtEdit2, KeyAscii);
    UtilControles::FiltraTecla(txtEdit2, KeyAscii);
}

void FrmMvVentasTotales::MSFlexGrid2_DblClick() {
    // A double click opens the editor as if the space bar had been pressed, so the same cell rules
    // apply.
    int espacio = ui::vbKeySpace;
    MsflexGridEdt(*MSFlexGrid2, txtEdit2, espacio);
    mControlActivo = txtEdit2;
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
}

void FrmMvVentasTotales::MSFlexGrid2_KeyDown(int& KeyCode, int /*Shift*/) {
    MsflexKey(*MSFlexGrid2, KeyCode);
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    mControlActivo = txtEdit2;
    txtEdit2->SetText(txtEdit2->Text().trimmed());
    // Delete and Insert change lines without passing through the editor, so the totals and the
    // change label are refreshed here.
    MuestraVuelto();
}

void FrmMvVentasTotales::MSFlexGrid2_GotFocus() {
    mControlActivo = txtEdit2;
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    // A visible editor means an edit is pending: its text goes to the current cell and the totals
    // are worked out again. With the editor hidden there is nothing to write.
    if (!txtEdit2->Visible()) return;
    MSFlexGrid2->SetText(txtEdit2->Text());
    txtEdit2->hide();
    bool error = false;
    ObtieneTotales(error);
}

// Commits the pending text when the current cell is left while the editor is still open. Hiding
// the editor marks the text as written, so this handler and MSFlexGrid2_GotFocus do not both store
// it.
void FrmMvVentasTotales::MSFlexGrid2_LeaveCell() {
    if (!txtEdit2->Visible()) return;
    MSFlexGrid2->SetText(txtEdit2->Text());
    txtEdit2->hide();
}

void FrmMvVentasTotales::txtEdit2_GotFocus() {
    txtEdit2->SetBackColor(ModGlobal::gColorFondo);
    txtEdit2->SetForeColor(ModGlobal::gColorLetra);
    mControlActivo = txtEdit2;
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
}

void FrmMvVentasTotales::txtEdit2_KeyPress(int& KeyAscii) {
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    mControlActivo = txtEdit2;
    UtilControles::FiltraTecla(txtEdit2, KeyAscii);
    // Enter was the editor's confirming key: it must not reach the grid under it and open the
    // editor again.
    if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
}

void FrmMvVentasTotales::txtEdit2_KeyDown(int& KeyCode, int Shift) {
    // Enter confirms; Up and Down confirm and move as well.
    if (!UtilControles::EsTeclaNavegacion(KeyCode)) return;
    CampoValida(txtEdit2);
    // Copied before EditKeyCode, because the focus change there runs TextPropiedades for the
    // grid's column and can rewrite the field name.
    const QString campo = txtEdit2->DataField();
    // A rejected value skips the move, so the editor stays open on the same cell.
    if (!mCampoInvalido) EditKeyCode(*MSFlexGrid2, txtEdit2, KeyCode, Shift);
    // Cleared only after EditKeyCode, which switches on its value; the key is used up whether or
    // not the field was accepted.
    KeyCode = 0;
    if (campo.trimmed().compare(QLatin1String("MP_IMPORTE"), Qt::CaseInsensitive) == 0) MediosPagoDefault();
}

// Call it once: a second call would connect the signals again and run each handler twice per
// event. The key arguments are passed on by reference so that a handler's zero reaches the
// emitter.
void FrmMvVentasTotales::ConectaGrillaPagos() {
    connect(VistaMSFlexGrid2, &ui::GridView::KeyPress, this, [this](int& KeyAscii) { MSFlexGrid2_KeyPress(KeyAscii); });
    connect(VistaMSFlexGrid2, &ui::GridView::DblClick, this, [this] { MSFlexGrid2_DblClick(); });
    connect(VistaMSFlexGrid2, &ui::GridView::KeyDown, this,
            [this](int& KeyCode, int Shift) { MSFlexGrid2_KeyDown(KeyCode, Shift); });
    connect(VistaMSFlexGrid2, &ui::GridView::GotFocus, this, [this] { MSFlexGrid2_GotFocus(); });
    connect(VistaMSFlexGrid2, &ui::GridView::LeaveCell, this, [this] { MSFlexGrid2_LeaveCell(); });
    connect(txtEdit2, &ui::TextBox::GotFocus, this, [this] { txtEdit2_GotFocus(); });
    connect(txtEdit2, &ui::TextBox::KeyPress, this, [this](int& KeyAscii) { txtEdit2_KeyPress(KeyAscii); });
    connect(txtEdit2, &ui::TextBox::KeyDown, this, [this](int& KeyCode, int Shift) { txtEdit2_KeyDown(KeyCode, Shift); });
}
