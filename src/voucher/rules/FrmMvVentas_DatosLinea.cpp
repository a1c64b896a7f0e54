// Rules that complete or refuse a line from its article or task master as the validator accepts
// it: blocked and repeated lot articles, the customs data of a lot, timber measures and metre
// totals, the size-and-colour variants of a family, the task's data and work-order data; and
// whether an account already stands among the other concepts.
#include "voucher/FrmMvVentas.h"
#include "voucher/lineas/LineStatements.h"
#include "articles/FrmSexoTalleColor.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmDatosAdicTareas.h"
#include "documents/FrmDespacho.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"

namespace {

namespace A = ColArticulos;
namespace T = ColTareas;
namespace O = ColOtrosConceptos;

// Completes the current grid row from an article or task recordset, or refuses it, and answers a
// few questions about the rows already entered. The methods work on whichever row the grid has as
// current, so the caller must place the row first. Refusals travel back through a message,
// sometimes with mCampoConError, while master data goes straight into the cells. Two dialogs hand
// values back into the row, and the size-and-colour one feeds each chosen variant through
// CampoValida again, so validation re-enters itself with the shared editor txtEdit2.
vb::Variant ValorCampo(ado::Recordset& rs, const char* campo) { return rs.Fields(QLatin1String(campo)).Value; }

QString TextoCampoLinea(ado::Recordset& rs, const char* campo) { return UtilTexto().TextoCampo(ValorCampo(rs, campo)); }

// Null and empty variants count alike as no value; a column holding blank text is neither and goes
// on to be read.
bool Nulo(const vb::Variant& v) { return vb::IsNull(v) || vb::IsEmpty(v); }

// A yes/no column of a master: true as default when it reads as neither.
bool LeeSi(ado::Recordset& rs, const char* campo) { return ModGlobal::ValorBooleano(TextoCampoLinea(rs, campo), vb::Variant(true)); }

// " Tira " and "TIRA" are the same unit here, and two blank units are equal as well.
bool MismaUnidad(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// A blocked article sets both Mensaje and mCampoConError. A repeated lot or serial article sets
// Mensaje alone, with FilaRepetida handed to ArticuloRepetido, so the caller must look at the
// message too and not just at the flag.
void FrmMvVentas::CampoValida6(ado::Recordset& lrcstemp, QString& Mensaje, const QString& Campo,
                               int32_t& FilaRepetida) {
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    const vb::Variant suspendido = ValorCampo(lrcstemp, "SUSPENDIDOV");
    // A null flag means not blocked, while text that reads as neither yes nor no counts as blocked
    // because the default is true.
    if (!Nulo(suspendido) && ModGlobal::ValorBooleano(util.TextoCampo(suspendido), vb::Variant(true))) {
        // During the checks before a save, a line with quantity zero may keep a blocked article;
        // with a quantity, or while the line is being typed, it is refused.
        const bool sinCantidad = util.TextoADouble(g.TextMatrix(g.Row(), A::Cantidad)) == 0;
        if (!(mRevalidando && sinCantidad)) {
            mCampoConError = true;
            Mensaje = QStringLiteral("El código ") + Campo +
                      QStringLiteral(" informado se encuentra bloqueado para ventas.\r\nPara usarlo debe habilitarlo "
                                     "desde el maestro de artículos.");
        }
        // Leaves even when the blocked article was tolerated, so such a line does not reach the
        // repetition check below.
        return;
    }
    // A null in either column ends the check before LeeSi could turn it into its default of true.
    if (Nulo(ValorCampo(lrcstemp, "UsaSerie")) || Nulo(ValorCampo(lrcstemp, "UsaLote"))) return;
    if (!LeeSi(lrcstemp, "UsaSerie") && !LeeSi(lrcstemp, "UsaLote")) return;
    if (mCmnCptes->ArticuloRepetido(g, Campo, g.Row(), FilaRepetida))
        Mensaje = QStringLiteral("No Puede Repetirse un Articulo que Use Lote o Serie");
}

// The three customs strings go in and out: they seed the dialog and are overwritten with what it
// holds on return.
void FrmMvVentas::ValidaLoteIngreso(const QString& AP_TC, QString& Lote_Despacho, QString& Lote_Origen,
                                    QString& Lote_Aduana) {
    ui::GridModel& g = *MSFlexGrid2;
    const QString lotes = g.TextMatrix(g.Row(), A::NroLote).trimmed();
    // A voucher of type FC whose line already has lots just shows them and leaves the customs data
    // untouched; other types go on to the dialog test.
    if (!lotes.isEmpty() && AP_TC.trimmed().compare(QLatin1String("FC"), Qt::CaseInsensitive) == 0) {
        QString lista = lotes;
        // The separators are stripped from a copy for display, so "L1|L2" reads "L1L2" while the
        // cell keeps its text.
        lista.remove(QLatin1Char('|')).remove(QChar(0xFF));
        ui::MsgBox(QStringLiteral("El lote de este producto es ") + lista, ui::vbOKCancel | ui::vbInformation,
                   QStringLiteral("Atencion"));
        return;
    }
    // Dispatch data already present is kept without asking, unless ChkLote is checked, which opens
    // the dialog regardless.
    if (ChkLote->Value() != ui::vbChecked && !Lote_Despacho.trimmed().isEmpty()) return;
    FrmDespacho dialogo(this);
    dialogo.Despacho = Lote_Despacho;
    dialogo.Origen = Lote_Origen;
    dialogo.Aduana = Lote_Aduana;
    dialogo.Mostrar();
    Lote_Despacho = dialogo.Despacho;
    Lote_Origen = dialogo.Origen;
    Lote_Aduana = dialogo.Aduana;
}

void FrmMvVentas::CampoValida4(ado::Recordset& RsArticulo) {
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    const QString pide = TextoCampoLinea(RsArticulo, "pidemedidas").trimmed();
    // Blank means the article takes no measures, but any other text that cannot be read as yes or
    // no means it does.
    const bool mide = !pide.isEmpty() && ModGlobal::ValorBooleano(pide, vb::Variant(true));
    g.SetTextMatrix(fila, A::PideMedidas, mide ? QStringLiteral("1") : QStringLiteral("0"));
    // Only the colour changes here: text already in the three cells stays, and MostrarTotalML
    // reads it whatever its colour.
    if (!mide) {
        // Hidden on the white grid.
        for (int col : {A::Espesor, A::Ancho, A::Largo}) g.SetCellForeColorAt(fila, col, ui::vbWhite);
    } else {
        g.SetTextMatrix(fila, A::Espesor, TextoCampoLinea(RsArticulo, "Espesor"));
        g.SetTextMatrix(fila, A::Ancho, TextoCampoLinea(RsArticulo, "Ancho"));
        g.SetTextMatrix(fila, A::Largo, TextoCampoLinea(RsArticulo, "Largo"));
        g.SetCellForeColorAt(fila, A::Espesor, ui::vbBlack);
        g.SetCellForeColorAt(fila, A::Ancho, ui::vbBlack);
        const QString unidad = g.TextMatrix(fila, A::IdUnidad);
        // The length is written for every measured article but is visible only when the line's
        // unit equals gMadTiras or gMadHojas; otherwise it sits in the cell in white.
        const bool conLargo = MismaUnidad(unidad, ModGlobal::gMadTiras) || MismaUnidad(unidad, ModGlobal::gMadHojas);
        g.SetCellForeColorAt(fila, A::Largo, conLargo ? ui::vbBlack : ui::vbWhite);
    }
    g.SetCol(A::Largo);
}

// Recomputes both totals from the whole grid on each call, so no running sum has to be kept in
// step when a line is edited or removed.
void FrmMvVentas::MostrarTotalML() {
    if (!ModGlobal::gMaderera) return;
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    g.SetTextMatrix(g.Row(), A::MetrosMlM2, lblStockInfo[3]->Caption());
    const double factor = util.TextoADouble(ModGlobal::gMadMLM2);
    double lineales = 0;
    double cuadrados = 0;
    // Row 0 is left out. A line with length 3, quantity 4 and width 5, under a factor of 0.1, adds
    // 3 x 4 = 12 to ML and 5 x 0.1 x 3 x 4 = 6 to M2.
    for (int fila = 1; fila < g.Rows(); ++fila) {
        const double largo = util.TextoADouble(g.TextMatrix(fila, A::Largo));
        const double cantidad = util.TextoADouble(g.TextMatrix(fila, A::Cantidad));
        const double ancho = util.TextoADouble(g.TextMatrix(fila, A::Ancho));
        lineales += largo * cantidad;
        cuadrados += ancho * factor * largo * cantidad;
    }
    LblMsj->SetCaption(QStringLiteral("ML= ") + vb::CStr(vb::Variant(lineales)) + QStringLiteral(" M2=") +
                       vb::CStr(vb::Variant(cuadrados)));
}

// For "ABC" the pattern is "ABC|%", so "ABC|38|RED" matches while "ABC" itself and "ABCD|38" do
// not.
QString voucher::SentenciaTalles(const QString& IdArticulo) {
    // The family's code as a literal: a "%" or "_" in it keeps its LIKE meaning.
    return QStringLiteral("select * from v_ma_articulos where ltrim(idarticulo) like '") +
           ModGlobal::Apostrofos(IdArticulo.trimmed()) + QStringLiteral("|%' and TalleDefault<>''");
}

// True only when at least one variant was placed in the grid. A family without variants, a dialog
// not accepted, a zero quantity and a dialog with no positive quantities all give false.
bool FrmMvVentas::verificaTalle(const QString& IdArticulo) {
    QString sql = voucher::SentenciaTalles(IdArticulo);
    {
        // The block ends the recordset's life before the dialog opens, so it is not held while the
        // operator chooses.
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
        const bool hay = rs.State() == ado::adStateOpen && !rs.EOF_();
        if (!hay) return false;
    }
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    FrmSexoTalleColor dialogo(this);
    dialogo.pCantOriginal = util.TextoADouble(txtEdit2->Text());
    dialogo.pArticulo = IdArticulo;
    if (const ui::TextBox* deposito = Campo(QStringLiteral("IdDeposito"))) dialogo.DepositoBuscado = deposito->Text().trimmed();
    // Remembered so that placing starts on the line that opened the dialog, even if the current
    // row moved meanwhile.
    const int filaInicio = g.Row();
    dialogo.Mostrar();
    bool colocadas = false;
    if (dialogo.pAceptar) {
        g.SetRow(filaInicio);
        // Editor and cell both get the zero so that they agree; no variant is placed.
        if (dialogo.pCantCero) {
            txtEdit2->SetText(QStringLiteral("0"));
            g.SetTextMatrix(filaInicio, A::Cantidad, QStringLiteral("0"));
        } else {
            const ui::GridModel& variantes = dialogo.MSFlexGrid1;
            for (int v = 1; v < variantes.Rows(); ++v) {
                const QString cantidad = variantes.TextMatrix(v, FrmSexoTalleColor::ColCantidad);
                if (util.TextoADouble(cantidad) <= 0) continue;
                const QString codigo = variantes.TextMatrix(v, FrmSexoTalleColor::ColArticulo);
                const int fila = g.Row();
                // The extra row must exist before the step to fila + 1 below: with 5 rows and the
                // line on row 4, the grid grows to 6 and row 5 becomes valid.
                if (fila == g.Rows() - 1) g.SetRows(g.Rows() + 1);
                g.SetTextMatrix(fila, A::IdArticulo, codigo);
                // The row rules read the current row, so it has to be this variant's before
                // CampoValida runs.
                g.SetCurrentCell(fila, A::IdArticulo);
                // The variant's code validated as a typed article code, in a call of its own.
                mCmnCptes->TextPropiedades(*txtEdit2, A::IdArticulo);
                txtEdit2->SetText(codigo);
                CampoValida(txtEdit2);
                g.SetTextMatrix(fila, A::Cantidad, cantidad);
                g.SetRow(fila + 1);
                colocadas = true;
            }
        }
    }
    // Runs after a cancelled dialog too, so a row remains below the current one for the next
    // entry.
    if (g.Row() == g.Rows() - 1) g.SetRows(g.Rows() + 1);
    return colocadas;
}

void FrmMvVentas::DatosTarea(ado::Recordset& RsTarea) {
    ui::GridModel& g = *MSFlexGrid1;
    const int fila = g.Row();
    g.SetTextMatrix(fila, T::Descripcion, TextoCampoLinea(RsTarea, "Descripcion").trimmed());
    // One hourly value feeds two columns: formatted to the configured decimals in Importe,
    // unformatted in ImporteSinIva.
    const vb::Currency hora = ValorHoraT(RsTarea);
    g.SetTextMatrix(fila, T::Importe,
                    ModGlobal::FmtMoneda(vb::CStr(hora), vb::Variant(ModGlobal::kDecimalesConfigurados), false));
    g.SetTextMatrix(fila, T::ImporteSinIva, vb::CStr(hora));
    g.SetTextMatrix(fila, T::CuentaContable, TextoCampoLinea(RsTarea, "CuentaContable"));
    g.SetTextMatrix(fila, T::Exento,
                    ModGlobal::ValorBooleano(TextoCampoLinea(RsTarea, "Exento"), vb::Variant(false)) ? QStringLiteral("1")
                                                                                           : QStringLiteral("0"));
    const vb::Variant tasa = ValorCampo(RsTarea, "TasaIVA");
    g.SetTextMatrix(fila, T::TasaIva, Nulo(tasa) ? QStringLiteral("0") : vb::CStr(vb::Variant(vb::CDbl(tasa))));
    // Text already in the row wins; the master's additional description fills in only a blank one.
    if (g.TextMatrix(fila, T::ObservAdic).trimmed().isEmpty())
        g.SetTextMatrix(fila, T::ObservAdic, TextoCampoLinea(RsTarea, "descripcionadicional"));
}

void FrmMvVentas::DatosAdic(const QString& IdTarea, ado::Recordset& RsTarea) {
    ui::GridModel& g = *MSFlexGrid1;
    const int fila = g.Row();
    FrmDatosAdicTareas dialogo(this);
    dialogo.CodigoTarea = IdTarea;
    dialogo.Descripcion = TextoCampoLinea(RsTarea, "Descripcion").trimmed();
    dialogo.DatosAdicionales = g.TextMatrix(fila, T::ObservAdic);
    dialogo.FechaEstInicio = g.TextMatrix(fila, T::FechaInicio);
    dialogo.FechaEstFin = g.TextMatrix(fila, T::FechaFin);
    dialogo.FechaInicioComprobante = TextoEncabezado(QStringLiteral("FECHA"));
    dialogo.Mostrar();
    // Written back however the dialog was closed. IdTecnico is not passed in, so the row's earlier
    // value is replaced by whatever the dialog holds.
    g.SetTextMatrix(fila, T::ObservAdic, dialogo.DatosAdicionales);
    g.SetTextMatrix(fila, T::FechaInicio, dialogo.FechaEstInicio);
    g.SetTextMatrix(fila, T::FechaFin, dialogo.FechaEstFin);
    g.SetTextMatrix(fila, T::IdTecnico, dialogo.IdTecnico);
}

bool FrmMvVentas::ExisteCuentaEnConceptos(const QString& Cuenta) {
    return ExisteCuentaEnConceptos(grillas::LeeGrilla(MSFlexGrid3), Cuenta);
}

// A row counts only with a detail text and a non-zero net amount, so a half-typed concept does not
// make its account taken; a negative amount does count.
bool FrmMvVentas::ExisteCuentaEnConceptos(const grillas::Grilla& Otros, const QString& Cuenta) const {
    const UtilTexto util;
    for (int fila = 1; fila < Otros.Rows(); ++fila) {
        const grillas::FilaGrilla& linea = Otros[fila];
        if (linea[O::Detalle].trimmed().isEmpty()) continue;
        if (util.TextoACurrency(linea[O::ImporteSinIva]) == vb::Currency()) continue;
        if (linea[O::Cuenta].trimmed().compare(Cuenta.trimmed(), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}
