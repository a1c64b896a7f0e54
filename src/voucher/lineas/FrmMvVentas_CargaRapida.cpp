// The quick-entry bar over the article grid: code, quantity and price boxes filled in turn, each
// value checked by the field validator, the line completed in the grid's last row; the counter
// price kept in the header's price list on tickets; the lookup-type menu of TBarTipoConsulta.
#include "voucher/FrmMvVentas.h"
#include "data/ModGlobal_SQL.h"
#include "common/UtilIni.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <QAction>
#include <QFrame>
#include <QTabWidget>
#include <QToolBar>
#include <functional>

namespace {

namespace A = ColArticulos;


void Resalta(ui::TextBox* caja, bool seleccion) {
    caja->SetBackColor(ModGlobal::gColorFondo);
    caja->SetForeColor(ModGlobal::gColorLetra);
    if (!seleccion) return;
    caja->SetSelStart(0);
    caja->SetSelLength(static_cast<int>(caja->Text().trimmed().size()));
}

void Apaga(ui::TextBox* caja) {
    caja->SetBackColor(ui::vbWhite);
    caja->SetForeColor(ui::vbBlack);
}

// The last row of the article grid made current at the column.
void UltimaFila(ui::GridModel& g, int columna) {
    g.SetRow(g.Rows() - 1);
    g.SetCol(columna);
}

}  // namespace

// ---- lookup-type menu ----

void FrmMvVentas::TBarTipoConsulta_ButtonMenuClick(int Index) {
    struct Tipo {
        const char* tag;
        const char* ayuda;
    };
    static const Tipo kTipos[] = {
        {"NM", "Consulta de Artículos Standard"},
        {"MP", "Selección Multiple de Articulos"},
        {"NA", "Búsqueda con Agrupación"},
        {"NAA", "Búsqueda con Agrupación Maestro de Articulos"},
        {"CT", "Consulta de Articulos con Marca"},
    };
    if (Index >= 1 && Index <= 5) {
        const Tipo& t = kTipos[Index - 1];
        TagTipoConsulta = QLatin1String(t.tag);
        TBarTipoConsulta->setToolTip(QString::fromUtf8(t.ayuda));
    }
    UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), QStringLiteral("TipoConsulta"),
                      QStringLiteral("TipoConsultaFacturador"), TagTipoConsulta);
}

// ---- the bar shown and hidden ----

void FrmMvVentas::ChkCodigoBarra_Click() {
    const bool visible = ChkCodigoBarra->Value() != ui::vbUnchecked;
    // The bar lies over the article lines it fills: their tab comes to the front with it, or its
    // boxes could take no focus and a scan would land in whatever box comes next.
    if (visible && SSTab1->isTabVisible(1)) SSTab1->setCurrentIndex(1);
    FrmCB->setVisible(visible);
}

void FrmMvVentas::CmdCerrarAux_Click() { FrmCB->hide(); }

// ---- code box ----

void FrmMvVentas::TxtAux1_GotFocus() {
    UtilVq1->SetBotonHabilitado(QStringLiteral("GRABAR"), true);
    UtilVq1->SetConsultaHabilitada(true);
    Resalta(TxtAux1, true);
    TxtAux2->SetBackColor(ui::vbWhite);
    TxtAux3->SetBackColor(ui::vbWhite);
    UltimaFila(*MSFlexGrid2, A::IdArticulo);
    mCmnCptes->TextPropiedades(*TxtAux1, A::IdArticulo);
    mCampoActual = TxtAux1;
}

void FrmMvVentas::TxtAux1_LostFocus() { Apaga(TxtAux1); }

void FrmMvVentas::TxtAux1_KeyPress(int& KeyAscii) {
    if (KeyAscii != ui::vbKeyReturn) return;
    ui::GridModel& g = *MSFlexGrid2;
    // A cell edit left open (a refused code) is no part of the line the bar fills: it is discarded
    // as Esc discards it, so that leaving its cell later never writes it over the bar's line.
    if (txtEdit2->Visible()) txtEdit2->hide();
    bool escaneado = false;
    bool terminar = false;
    vb::RunIgnoringErrors({
        [&] {
            UltimaFila(g, A::IdArticulo);
            if (!g.TextMatrix(g.Row(), A::IdArticulo).trimmed().isEmpty()) {
                g.SetRows(g.Rows() + 1);
                UltimaFila(g, A::IdArticulo);
            }
        },
        [&] {
            mCmnCptes->TextPropiedades(*TxtAux1, A::IdArticulo);
            mCampoActual = TxtAux1;
        },
        [&] {
            const QString codigo = TxtAux1->Text().trimmed();
            escaneado = codigo.size() == 13 || (codigo.startsWith(QLatin1Char('-')) && codigo.size() == 14);
        },
        [&] {
            mCargaAutomatica = false;
            CampoValida(TxtAux1);
            mCargaAutomatica = false;
        },
    });
    if (mCampoConError) {
        vb::RunIgnoringErrors({
            [&] { g.SetTextMatrix(g.Row(), A::IdArticulo, QString()); },
            [&] { TxtAux1->setFocus(Qt::OtherFocusReason); },
        });
        KeyAscii = 0;
        return;
    }
    vb::RunIgnoringErrors({
        [&] {
            if (TxtAux1->Text().trimmed() != QLatin1String("*")) return;
            QString detalle = ui::InputBox(QStringLiteral("INGRESE EL DETALLE"), QStringLiteral("ARTICULO MANUAL"));
            if (detalle.isEmpty()) detalle = QStringLiteral("VSS");
            g.SetTextMatrix(g.Row(), A::Descripcion, detalle);
        },
        [&] { TxtAux2->setFocus(Qt::OtherFocusReason); },
        [&] {
            const QString descripcion = g.TextMatrix(g.Row(), A::Descripcion);
            LBLDetalle->SetCaption(descripcion);
            LblDescAux->SetCaption(descripcion);
            LBLDetalle->repaint();
            TxtAux3->SetText(g.TextMatrix(g.Row(), A::Importe));
        },
        [&] {
            if (!LblDescAux->Caption().endsWith(QLatin1String(" INEXISTENTE ***"))) return;
            ui::MsgBox(LblDescAux->Caption(), ui::vbCritical, QStringLiteral("AVISO AL OPERADOR"));
            TxtAux1->setFocus(Qt::OtherFocusReason);
            mCampoConError = true;
            terminar = true;
        },
    });
    if (!terminar) {
        vb::RunIgnoringErrors({
            [&] {
                if (g.TextMatrix(g.Row(), A::Pesable) == QLatin1String("-1") && !escaneado) {
                    TxtAux3->setFocus(Qt::OtherFocusReason);
                } else if (TxtAux2->Text().isEmpty() && !TxtAux1->Text().isEmpty()) {
                    TxtAux2->SetText(QStringLiteral("1"));
                    int tecla = ui::vbKeyReturn;
                    TxtAux2_KeyPress(tecla);
                } else if (!TxtAux2->Text().isEmpty() && !TxtAux1->Text().isEmpty()) {
                    int tecla = ui::vbKeyReturn;
                    TxtAux2_KeyPress(tecla);
                }
            },
        });
    }
    KeyAscii = 0;
}

// ---- quantity box ----

void FrmMvVentas::TxtAux2_GotFocus() {
    vb::RunIgnoringErrors({
        [&] { UtilVq1->SetConsultaHabilitada(false); },
        [&] {
            Resalta(TxtAux2, false);
            TxtAux1->SetBackColor(ui::vbWhite);
            TxtAux3->SetBackColor(ui::vbWhite);
        },
        [&] {
            if (TxtAux1->Text().trimmed().isEmpty()) TxtAux1->setFocus(Qt::OtherFocusReason);
        },
    });
}

void FrmMvVentas::TxtAux2_KeyPress(int& KeyAscii) {
    if (KeyAscii != ui::vbKeyReturn) return;
    if (TxtAux1->Text().isEmpty()) {
        vb::RunIgnoringErrors({[&] { TxtAux1->setFocus(Qt::OtherFocusReason); }});
        KeyAscii = 0;
        return;
    }
    // A code typed and left for the quantity without its Enter is on no line yet: the code box's
    // Enter validates it first and then comes back here with the quantity typed.
    // Once only: a code the validation accepts without writing it into the line goes on as before.
    static bool validandoCodigo = false;
    ui::GridModel& lineas = *MSFlexGrid2;
    if (!validandoCodigo && lineas.TextMatrix(lineas.Rows() - 1, A::IdArticulo).trimmed().isEmpty()) {
        validandoCodigo = true;
        int tecla = ui::vbKeyReturn;
        TxtAux1_KeyPress(tecla);
        validandoCodigo = false;
        KeyAscii = 0;
        return;
    }
    vb::RunIgnoringErrors({
        [&] {
            UltimaFila(*MSFlexGrid2, A::Cantidad);
            mCmnCptes->TextPropiedades(*TxtAux2, A::Cantidad);
            mCampoActual = TxtAux2;
        },
        [&] {
            mCargaAutomatica = false;
            CampoValida(TxtAux2);
            mCargaAutomatica = false;
        },
        [&] {
            if (mCampoConError) {
                if (!mHabilitaGridTPV) TxtAux1->setFocus(Qt::OtherFocusReason);
                return;
            }
            const vb::Currency precio = UtilTexto().TextoACurrency(TxtAux3->Text());
            if (precio == vb::Currency()) {
                const QString codigo = TxtAux1->Text().trimmed();
                if (codigo != QLatin1String("*") && codigo != mCodPidePrecio)
                    ui::MsgBox(QStringLiteral("FALTA INFORMAR EL PRECIO DEL ARTICULO..."), ui::vbCritical,
                               QStringLiteral("AVISO AL OPERADOR!"));
                TxtAux3->setFocus(Qt::OtherFocusReason);
            } else if (mConfirmaPrecio) {
                TxtAux3->setFocus(Qt::OtherFocusReason);
            } else {
                CompletaLineaRapida();
            }
        },
    });
    KeyAscii = 0;
}

void FrmMvVentas::TxtAux2_LostFocus() {
    vb::RunIgnoringErrors({
        [&] { Apaga(TxtAux2); },
        [&] { PicCalc->hide(); },
        [&] { MuestraTotalCpte(); },
    });
}

// ---- price box ----

void FrmMvVentas::TxtAux3_GotFocus() {
    UtilVq1->SetConsultaHabilitada(false);
    Resalta(TxtAux3, true);
    TxtAux1->SetBackColor(ui::vbWhite);
    TxtAux2->SetBackColor(ui::vbWhite);
    if (TxtAux1->Text().trimmed().isEmpty()) TxtAux1->setFocus(Qt::OtherFocusReason);
}

void FrmMvVentas::TxtAux3_KeyPress(int& KeyAscii) {
    if (KeyAscii != ui::vbKeyReturn) return;
    ui::GridModel& g = *MSFlexGrid2;
    UltimaFila(g, A::Importe);
    mCmnCptes->TextPropiedades(*TxtAux3, A::Importe);
    mCampoActual = TxtAux3;
    if (TxtAux3->Text().trimmed().size() < 13 && UtilTexto().TextoACurrency(TxtAux3->Text()) > vb::Currency()) {
        g.SetTextMatrix(g.Row(), A::Importe, TxtAux3->Text());
        if (FNTC().trimmed() == QLatin1String("TK") && mConfirmaPrecio &&
            g.TextMatrix(g.Row(), A::Pesable) != QLatin1String("-1"))
            GuardaPrecioEspecial();
    }
    mCargaAutomatica = false;
    CampoValida(TxtAux3);
    mCargaAutomatica = false;
    if (!mCampoConError) CompletaLineaRapida();
    KeyAscii = 0;
}

// ---- the line done, the counter price kept ----

void FrmMvVentas::CompletaLineaRapida() {
    ui::GridModel& g = *MSFlexGrid2;
    g.SetRows(g.Rows() + 1);
    UltimaFila(g, g.Col());
    if (g.CellTop() + g.CellHeight() > g.Height()) g.SetTopRow(g.TopRow() + 1);
    TxtAux1->setFocus(Qt::OtherFocusReason);
    TxtAux1->SetText(QString());
    TxtAux2->SetText(QString());
}

void FrmMvVentas::GuardaPrecioEspecial() {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString articulo = ModGlobal::Apostrofos(util.Rellena(g.TextMatrix(g.Row(), A::IdArticulo).trimmed(), 25));
    const QString lista = ModGlobal::Apostrofos(util.Rellena(TextoEncabezado(QStringLiteral("IDLISTA")), 4));
    const QString donde = QStringLiteral(" WHERE IDARTICULO = '") + articulo + QStringLiteral("' AND IDLISTA = '") +
                          lista + QStringLiteral("' AND TIPOLISTA = 'V'");
    const QString precio = db.SQLValue(vb::Variant(TxtAux3->Text()), QStringLiteral("@"));
    QString sql = QStringLiteral("SELECT * FROM V_MA_PRECIOS") + donde;
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) return;
    if (rs.EOF_()) {
        // The row carries the typed price: keeping it is what the step is for.
        sql = QStringLiteral("INSERT INTO V_MA_PRECIOS (IDLISTA,TIPOLISTA,IDARTICULO,NOMBRE,CONIVA,PRECIO4) VALUES('") +
              lista + QStringLiteral("','V','") + articulo + QStringLiteral("','',1,") + precio + QStringLiteral(")");
        db.EjecutaConsultaSQL(sql);
    } else {
        // A row without a price takes the typed one too.
        const vb::Variant guardado = rs.Fields(QStringLiteral("PRECIO4")).Value;
        if (vb::IsNull(guardado) || util.TextoACurrency(TxtAux3->Text()) != vb::CCur(guardado)) {
            sql = QStringLiteral("UPDATE V_MA_PRECIOS SET PRECIO4 = ") + precio + donde;
            db.EjecutaConsultaSQL(sql);
        }
    }
    db.CierraRecordset(rs);
    if (db.gCnn.ErrorsList().Count() > 0) ui::MsgBox(db.gCnn.ErrorsList().Item(0).Description);
}
