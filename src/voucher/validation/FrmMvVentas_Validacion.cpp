// The validator's frame: the preamble that fills the context of one call, the dispatch table
// from data field to section, the common end of every field that passes its section, and the
// failure exit with its error trap. A field with no section goes straight to the common end; a
// refused code or number of a grid line leaves the line as it was before the edit.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "common/Dll_Display.h"
#include "common/FormWalk.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <QGuiApplication>
#include <iterator>

namespace {

// The grid line an article-code or number section edits: a refusal there puts the line back as it was.
enum class Linea { Ninguna, Tareas, Articulos, Otros };

// One row of the dispatch: a data field (a second name where two fields share a section).
struct FilaDespacho {
    const char* campo;
    const char* otroCampo;
    FrmMvVentas::SeccionValidacion seccion;
    Linea linea = Linea::Ninguna;
};

using F = FrmMvVentas;
constexpr Linea kArt = Linea::Articulos;
// In the order the fields are compared; the first equal name wins.
const FilaDespacho kDespacho[] = {
    {"CodigoPostal", nullptr, &F::ValidaCodigoPostal},
    {"IDREPARTO", nullptr, &F::ValidaReparto},
    {"FECHA", nullptr, &F::ValidaFecha},
    {"CUENTA", "SUCURSALCUENTA", &F::ValidaCuenta},
    {"SUCURSAL", nullptr, &F::ValidaSucursal},
    {"NUMERO", nullptr, &F::ValidaNumero},
    {"LETRA", nullptr, &F::ValidaLetra},
    {"IdMotivoVta", nullptr, &F::ValidaMotivo},
    {"DOCUMENTOTIPO", nullptr, &F::ValidaDocumentoTipo},
    {"IdDeposito", nullptr, &F::ValidaDeposito},
    {"IDLISTA", nullptr, &F::ValidaLista},
    {"IdListaPrecioArticulo", nullptr, &F::ValidaListaArticulo},
    {"IdDepositoArt", nullptr, &F::ValidaDepositoArticulo},
    {"IdUnidad", nullptr, &F::ValidaUnidad},
    {"UD_PR", nullptr, &F::ValidaUnidadPrecio},
    {"IdUnidadEquiv", nullptr, &F::ValidaUnidadEquivalente},
    {"IDCOND_CPRA_VTA", nullptr, &F::ValidaCondicionVenta},
    {"IDPROVINCIA", nullptr, &F::ValidaProvincia},
    {"AP_SUCURSAL", nullptr, &F::ValidaApSucursal},
    {"AP_NUMERO", nullptr, &F::ValidaApNumero},
    {"AP_LETRA", nullptr, &F::ValidaApLetra},
    {"IDARTICULO", nullptr, &F::ValidaArticulo, kArt},
    {"CANTIDAD", nullptr, &F::ValidaCantidad, kArt},
    {"PorcDtoArticulo", nullptr, &F::ValidaDescuentoArticulo, kArt},
    {"ARTIMPORTE", nullptr, &F::ValidaImporteArticulo, kArt},
    {"Importe_Ud", nullptr, &F::ValidaImporteUnidad, kArt},
    {"Impuestos", nullptr, &F::ValidaImpuestos, kArt},
    {"ITC", nullptr, &F::ValidaITC, kArt},
    {"LARGO", nullptr, &F::ValidaLargo, kArt},
    {"Espesor", nullptr, &F::ValidaEspesor, kArt},
    {"Ancho", nullptr, &F::ValidaAncho, kArt},
    {"IDTAREA", nullptr, &F::ValidaTarea},
    {"HORASESTIMADAS", nullptr, &F::ValidaHorasEstimadas, Linea::Tareas},
    {"VALORHORA", nullptr, &F::ValidaValorHora, Linea::Tareas},
    {"OCDESCRIPCION", nullptr, &F::ValidaOCDescripcion},
    {"OCIMPORTESINIVA", nullptr, &F::ValidaOCImporteSinIva, Linea::Otros},
    {"OCIMPORTE", nullptr, &F::ValidaOCImporte, Linea::Otros},
};
static_assert(std::size(kDespacho) == 37);

bool Igual(const QString& a, const char* b) { return b && a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool EsUnoDe(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (Igual(valor, x)) return true;
    return false;
}

// Text of a header box by data field; empty when the window has no such box.
QString TextoCampoVentana(const FrmMvVentas& w, const char* campo) {
    const ui::TextBox* caja = w.Campo(QLatin1String(campo));
    return caja ? caja->Text() : QString();
}

// The mouse pointer back to the default: every hourglass a section set is taken away.
void CursorNormal() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// Leaves the mouse pointer at the default however the call ends.
struct CursorAlSalir {
    ~CursorAlSalir() { CursorNormal(); }
};

const QString kSinCondIvaEmpresa = QStringLiteral(
    "No se ha Informado la Condición de Iva de la empresa, no podrá continuar. Infórmela en la configuración y "
    "vuelva a intentarlo!!!");

// A load by program shows no box: the failure of a line's code, unit or quantity is told in the
// line, bold. The operator's own entry is told by the box only, so no refusal text ever becomes a
// line's description.
void EscribeFallaEnLinea(FrmMvVentas& w, const ValidacionContexto& c) {
    if (!EsUnoDe(c.Campo, {"IDARTICULO", "IDUNIDAD", "CANTIDAD"}) || !w.mCargaAutomatica) return;
    ui::GridModel& g = *w.MSFlexGrid2;
    if (g.Row() < g.Rows() && g.Col() < g.Cols() && g.Cols() > 1) {
        g.SetCellFontBold(true);
        g.SetTextMatrix(g.Row(), 1, c.Mensaje);
    }
}

const FilaDespacho* FilaDe(const QString& Campo) {
    const QString campo = Campo.trimmed();
    for (const FilaDespacho& fila : kDespacho)
        if (Igual(campo, fila.campo) || Igual(campo, fila.otroCampo)) return &fila;
    return nullptr;
}

// A grid line as it was when the operator began to leave one of its number cells.
class LineaAntes {
public:
    explicit LineaAntes(ui::GridModel* grilla) : g(grilla) {
        if (!g || g->Row() < g->FixedRows() || g->Row() >= g->Rows()) {
            g = nullptr;
            return;
        }
        fila = g->Row();
        filas = g->Rows();
        for (int col = 0; col < g->Cols(); ++col) celdas << g->TextMatrix(fila, col);
    }
    // The line back as it was; false when the grid changed shape meanwhile (nothing is touched).
    bool Restaura() const {
        if (!g || g->Rows() != filas || g->Cols() != celdas.size()) return false;
        for (int col = 0; col < celdas.size(); ++col)
            if (g->TextMatrix(fila, col) != celdas[col]) g->SetTextMatrix(fila, col, celdas[col]);
        return true;
    }

private:
    ui::GridModel* g = nullptr;
    int fila = -1;
    int filas = 0;
    QStringList celdas;
};

}  // namespace

FrmMvVentas::SeccionValidacion FrmMvVentas::SeccionDe(const QString& Campo) {
    const FilaDespacho* fila = FilaDe(Campo);
    return fila ? fila->seccion : nullptr;
}

ui::GridModel* FrmMvVentas::LineaDeSeccion(const QString& Campo) const {
    const FilaDespacho* fila = FilaDe(Campo);
    switch (fila ? fila->linea : Linea::Ninguna) {
    case Linea::Tareas: return MSFlexGrid1;
    case Linea::Articulos: return MSFlexGrid2;
    case Linea::Otros: return MSFlexGrid3;
    case Linea::Ninguna: break;
    }
    return nullptr;
}

void FrmMvVentas::DeshaceEdicionRechazada(ui::TextBox* Texto, ui::GridModel* Grilla) {
    MuestraTotalCpte();
    // A cell editor still open over the cell shows the number the cell kept, or the refused code
    // the message names, selected: what the operator types or scans next replaces it instead of
    // being added to the refused text.
    if (Texto != txtEdit && Texto != txtEdit2 && Texto != txtEdit3) return;
    if (!Texto->Visible()) return;
    if (Grilla != MSFlexGrid2 || Grilla->Col() != ColArticulos::IdArticulo) Texto->SetText(Grilla->Text());
    Texto->selectAll();
}

void FrmMvVentas::CampoValida(ui::TextBox* Texto) {
    mCampoConError = false;
    if (!Texto) return;
    CursorAlSalir cursor;
    ValidacionContexto c;
    c.Texto = Texto;
    // A refused code or number never stays in its line, and never blanks it: the line goes back to
    // what it held before the edit (a whole-voucher pass only reads what the lines already hold).
    ui::GridModel* grilla = mRevalidando ? nullptr : LineaDeSeccion(Texto->DataField());
    const LineaAntes antes(grilla);
    const auto deshaceSiRechazado = [&] {
        if (!grilla || !mCampoConError || c.LineaRetirada || c.DescuentoAAutorizar || !antes.Restaura()) return false;
        DeshaceEdicionRechazada(Texto, grilla);
        return true;
    };
    try {
        PasosValidacion(c, {
            // Preamble.
            [&] {
                c.EsProformaPreciosFinales =
                    EsUnoDe(FNTC().trimmed(), {"FP", "NCFP"}) && mPreciosFinales && !mRobaIvaProforma;
            },
            [&] {
                c.CantidadEspecial = 0;
                c.PrecioEspecial = vb::Currency();
                c.CamposObligatorios = kCamposObligatorios;
            },
            [&] { mCampoConError = false; },
            [&] {
                c.ApSucursal = TextoCampoVentana(*this, "AP_SUCURSAL");
                c.ApNumero = TextoCampoVentana(*this, "AP_NUMERO");
                c.ApLetra = TextoCampoVentana(*this, "AP_LETRA");
                c.ApSucNroLetra = c.ApSucursal + c.ApNumero + c.ApLetra;
            },
            [&] {
                const bool factura = EsUnoDe(FNTC().trimmed(), {"FC", "FP", "TKFC", "TK"}) &&
                                     !c.ApSucNroLetra.trimmed().isEmpty();
                const QString aplicado = lblTC->Caption().trimmed();
                c.EsFacturaDeRemito = factura && Igual(aplicado, "RM");
                c.EsFacturaDePedido = factura && Igual(aplicado, "NP");
                c.EsFacturaDeOT = factura && Igual(aplicado, "OT");
            },
            [&] {
                c.Valor = Texto->Text().trimmed();
                c.Campo = Texto->DataField().trimmed();
                mTag = Texto->Tag().trimmed();
            },
            [&] { c.CondIvaCliente = TextoCampoVentana(*this, "CONDICIONIVA").trimmed(); },
            // A missing setting reads as one blank: trimmed, it fails like an empty one.
            [&] {
                if (mCondIvaEmpresa.trimmed().isEmpty()) FallaCampo(c, kSinCondIvaEmpresa);
            },
            [&] {
                mTC = FNTC();
                mSucNroLetra = (TextoCampoVentana(*this, "SUCURSAL") + TextoCampoVentana(*this, "NUMERO") + TextoCampoVentana(*this, "LETRA")).trimmed();
            },
            [&] {
                c.ClasePR = ClasePrecioEntera(vb::Val(TextoCampoVentana(*this, "ClasePr")));
                c.IdLista = UtilTexto().Rellena(TextoCampoVentana(*this, "IdLista"), 4);
            },
            // Required fields: only a whole-voucher check refuses them blank.
            [&] {
                if (c.CamposObligatorios.contains(c.Campo, Qt::CaseInsensitive) && c.Valor.trimmed().isEmpty() &&
                    !c.Campo.isEmpty() && mRevalidando)
                    FallaCampo(c, QStringLiteral("Se debe informar el Campo: ") + c.Campo);
            },
            // Dispatch.
            [&] {
                if (SeccionValidacion seccion = SeccionDe(c.Campo)) (this->*seccion)(c);
            },
            // Common end: a flag set without leaving through the failure exit fails here.
            [&] {
                if (mCampoConError) IrASalir();
            },
            [&] {
                if (Igual(formwalk::VbName(Texto), "TXTFIELDS")) CampoValida2(Texto, c.CondIvaCliente);
            },
            [&] {
                if (!mTag.isEmpty() && !mRevalidando) VerRelacion();
            },
        });
    } catch (const FinValidacion& fin) {
        const bool deshecha = deshaceSiRechazado();
        if (fin.modo == FinValidacion::Salir) Salir(c);
        // An error's failure was told before the line went back: it is told in the line again.
        else if (deshecha) EscribeFallaEnLinea(*this, c);
    }
    // The refused code the grid's editor keeps, so that leaving the cell does not write it.
    if (Texto == txtEdit2)
        mCodigoRechazado = mCampoConError && Igual(c.Campo, "IDARTICULO") ? Texto->Text() : QString();
}

void FrmMvVentas::PasosValidacion(ValidacionContexto& c, std::initializer_list<std::function<void()>> pasos) {
    if (!vb::RunTrapped(pasos, [&](const vb::VbError& e) { return ErrorValidacion(c, e); }))
        throw FinValidacion{FinValidacion::Terminada};
}

void FrmMvVentas::FallaCampo(ValidacionContexto& c, const QString& Mensaje) {
    mCampoConError = true;
    c.Mensaje = Mensaje;
    throw FinValidacion{FinValidacion::Salir};
}

void FrmMvVentas::ExigeNumero(ValidacionContexto& c) {
    if (c.Valor.isEmpty()) return;
    const std::optional<QString> numero = UtilTexto().NumeroIngresado(c.Valor);
    if (!numero) FallaCampo(c, UtilTexto::MensajeNumeroIngresado());
    if (*numero == c.Valor) return;
    c.Valor = *numero;
    c.Texto->SetText(c.Valor);
}

void FrmMvVentas::IrASalir() { throw FinValidacion{FinValidacion::Salir}; }

void FrmMvVentas::SaleDeInmediato() { throw FinValidacion{FinValidacion::Inmediato}; }

bool FrmMvVentas::SalirHastaElMensaje(ValidacionContexto& c) {
    ModGlobal::gCartel().CartelCerrar();
    EscribeFallaEnLinea(*this, c);
    if (mCargaAutomatica) return false;
    CursorNormal();
    return true;
}

void FrmMvVentas::Salir(ValidacionContexto& c) {
    if (!SalirHastaElMensaje(c)) return;
    // A procedure that showed its own message fails the field without a second, empty box.
    if (!c.Mensaje.trimmed().isEmpty()) ui::MsgBox(c.Mensaje, ui::vbCritical, QStringLiteral("Aviso al operador"));
}

int FrmMvVentas::ErrorValidacion(ValidacionContexto& c, const vb::VbError& e) {
    // Loading by program shows no dialog: the error's text is the field's failure.
    if (mCargaAutomatica) {
        mCampoConError = true;
        c.Mensaje = e.Description;
    }
    if (!SalirHastaElMensaje(c)) return vb::TrapAbort;
    const int respuesta = ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("CAMPO_VALIDA"));
    if (respuesta == vb::TrapRetry || respuesta == vb::TrapIgnore) return respuesta;
    // Abandoned after an error: never an accepted field.
    mCampoConError = true;
    return vb::TrapAbort;
}
