// Column layout of the voucher grids for a voucher type: rows, columns, captions and widths of
// the task, article, other-concept and item-count grids. Widths are n capital "X" measured in the
// measuring window's font; a width of 0 hides a column, which keeps its cells. The layout reads
// the type's system and a few settings; it has no error trap of its own.
#include "ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

// The core reads two article columns without this dictionary; they must stay the same.
static_assert(ModGlobal::kColArticulo == ColArticulos::IdArticulo);
static_assert(ModGlobal::kColAlicuota == ColArticulos::AlicIva);

namespace {

using ModGlobal::CfgEsSI;

bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Twips a grid keeps free beside its widest column.
constexpr int kMargenAncho = 400;
// What the stock layout takes off the amount column's width when it gives it to the description.
constexpr int kDescuentoAnchoImporte = 480;

// The system of the voucher type: its V_TA_CPTE row, or the running program's side when it has none.
QString SistemaDelTipo(const QString& TC) {
    const UtilTexto util;
    QString sql = QStringLiteral("SELECT Sistema FROM V_TA_CPTE with(nolock) WHERE CODIGO = ") +
                  ModGlobal::LiteralSQL(util.Rellena(vb::Trim(TC), 4));
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    if (!rs.EOF_()) {
        const QString sistema = vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("Sistema")).Value));
        ModGlobal::gDB->CierraRecordset(rs);
        return sistema;
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return Igual(ModGlobal::NombreEjecutable(), "V_MV_STOCK") ? QStringLiteral("STOCK") : QStringLiteral("Zureri");
}

// What the type and the settings decide for every grid.
struct Criterios {
    bool ventas = false;      // "VENTAS" or "Zureri"
    bool compras = false;
    bool stock = false;
    bool ocultaImportes = false;
    bool pideDeposito = false;
    QString TC;               // as passed
};

Criterios LeeCriterios(const QString& TC) {
    Criterios c;
    c.TC = TC;
    const QString sistema = SistemaDelTipo(TC);
    c.ventas = Igual(sistema, "VENTAS") || Igual(sistema, "Zureri");
    c.compras = Igual(sistema, "Compras");
    c.stock = Igual(sistema, "STOCK");
    c.pideDeposito = CfgEsSI(QStringLiteral("PideDepositoEnCptes"));
    if (Igual(TC, "OP")) {
        c.ocultaImportes = true;
    } else if (Igual(TC, "OT")) {
        c.ocultaImportes = CfgEsSI(QStringLiteral("NoMostrarImportesEnOT"));
        c.pideDeposito = false;
    } else if (Igual(TC, "PR")) {
        c.pideDeposito = false;
    }
    return c;
}

// One grid being laid out: widths in twips, captions in row 0.
class Disposicion {
public:
    Disposicion(ui::GridModel& grilla, QWidget* obj) : g_(grilla), obj_(obj) { g_.SetRedraw(false); }
    ~Disposicion() { g_.SetRedraw(true); }
    Disposicion(const Disposicion&) = delete;
    Disposicion& operator=(const Disposicion&) = delete;

    // The width of n capital "X".
    int X(int n) const { return ui::TextWidth(obj_, QString(n, QLatin1Char('X'))); }
    int Texto(const char* texto) const { return ui::TextWidth(obj_, QString::fromUtf8(texto)); }

    void Prepara(int filas, int columnas) {
        g_.Clear();
        g_.SetRows(filas);
        g_.SetCols(columnas);
    }
    void Columna(int col, int ancho, const char* titulo) {
        g_.SetColWidth(col, ancho);
        Titulo(col, titulo);
    }
    void Titulo(int col, const char* titulo) { g_.SetTextMatrix(0, col, QString::fromUtf8(titulo)); }
    void Titulo(int col, const QString& titulo) { g_.SetTextMatrix(0, col, titulo); }
    void Ancho(int col, int ancho) { g_.SetColWidth(col, ancho); }
    int Ancho(int col) const { return g_.ColWidth(col); }
    void Crece(int col, int twips) { g_.SetColWidth(col, g_.ColWidth(col) + twips); }
    void Oculta(int col, const char* titulo = "") { Columna(col, 0, titulo); }
    // Hidden with an empty caption, every column from `desde` to `hasta`.
    void OcultaDesdeHasta(int desde, int hasta) {
        for (int col = desde; col <= hasta; ++col) Oculta(col);
    }
    void AlineaIzquierda(int col) { g_.SetColAlignment(col, ui::flexAlignLeftCenter); }
    // Takes the widths of the columns into `destino`, which grows by their sum; they end hidden.
    void Absorbe(int destino, std::initializer_list<int> columnas) {
        for (int col : columnas) {
            Crece(destino, Ancho(col));
            Ancho(col, 0);
        }
    }
    ui::GridModel& Grilla() { return g_; }

private:
    ui::GridModel& g_;
    QWidget* obj_;
};

void DisponeTareas(ui::GridModel& grilla, QWidget* obj, const Criterios& c) {
    namespace T = ColTareas;
    Disposicion d(grilla, obj);
    d.Prepara(2, T::Columnas);
    d.Columna(T::IdTarea, d.X(7), "Código");
    d.Columna(T::Descripcion, d.X(37), "Descripción");
    d.AlineaIzquierda(T::Descripcion);
    d.Columna(T::Cantidad, d.X(7), "Cantidad");
    d.Columna(T::Importe, d.X(11), "Importe");
    d.Columna(T::Total, d.X(11), "Total");
    if (c.ocultaImportes) {
        d.Absorbe(T::Descripcion, {T::Importe, T::Total});
        // A work order whose amounts are hidden shows only code and description.
        if (Igual(vb::Trim(c.TC), "OT")) d.Absorbe(T::Descripcion, {T::Cantidad});
    }
    d.Oculta(T::ImporteSinIva, "ImporteSinIVA");
    d.Oculta(T::ObservAdic, "AuxObservAdic");
    d.Oculta(T::Exento, "AuxEsExento");
    d.Oculta(T::FechaInicio, "AuxFechaInicio");
    d.Oculta(T::FechaFin, "AuxFechaFin");
    d.Oculta(T::IdTecnico, "AuxIdTecnico");
    d.Oculta(T::CodigoOriginal, "CodigoOriginal");
    d.Oculta(T::FechaRealInicio, "AuxFechaREALInicio");
    d.Oculta(T::FechaRealFin, "AuxFechaREALFin");
    d.Oculta(T::CuentaContable, "AuxCuentaContable");
    d.Oculta(T::Prioridad, "Prioridad");
    d.Oculta(T::Usuario, "Usuario");
    d.Oculta(T::TasaIva, "AuxTasaIVA");
    d.Oculta(T::FhPresentacion, "AuxFhPresentacion");
    d.Oculta(T::FhEmision, "AuxFhEmision");
    d.Oculta(T::NroExp, "AuxNroExp");
    d.Oculta(T::FhEntrega, "AuxFhEntrega");
}

// Caption of the article code column: the shop's own word for articles, in proper case.
QString TituloCodigoArticulo() {
    QString titulo = ModGlobal::Cfg(QStringLiteral("NombreArticulos"));
    if (vb::Trim(titulo).isEmpty()) titulo = QStringLiteral("Código");
    return vb::StrConv(titulo, vb::vbProperCase);
}

void DisponeArticulos(ui::GridModel& grilla, QWidget* obj, const Criterios& c, const QString& tituloCodigo) {
    namespace A = ColArticulos;
    Disposicion d(grilla, obj);
    d.Prepara(2, A::Columnas);
    d.Ancho(A::IdArticulo, d.X(15));
    d.Titulo(A::IdArticulo, tituloCodigo);
    d.AlineaIzquierda(A::IdArticulo);
    d.Columna(A::Descripcion, d.X(c.stock ? 39 : 29), "Descripción");
    d.AlineaIzquierda(A::Descripcion);

    d.Columna(A::IdLista, 0, "Lista");
    if (CfgEsSI(QStringLiteral("V_ListaPreciosPorItemArticulos")) && c.ventas) {
        d.Crece(A::IdArticulo, -d.X(1));
        d.Crece(A::Descripcion, -d.X(3));
        d.Ancho(A::IdLista, d.X(4));
    }

    d.Columna(A::IdUnidad, d.X(4), "UD");
    d.Columna(A::Cantidad, d.X(6), "Cant.");
    d.Ancho(A::IdUnidadEquiv, 0);
    d.Ancho(A::CantidadEquiv, 0);
    if (CfgEsSI(QStringLiteral("ConfirmaUDEquiv"))) {
        d.Columna(A::IdUnidadEquiv, d.X(7), "UDEquiv");
        d.Columna(A::CantidadEquiv, d.X(9), "Cant. Equiv");
    }
    d.Columna(A::IdDeposito, c.pideDeposito ? d.X(4) : 0, "Dep.");
    d.Columna(A::Importe, d.X(11), "Importe");

    if (!c.stock) {
        d.Columna(A::PorcDto, 0, "% Dto.");
        const auto descuentoPorArticulo = [&d] {
            d.Crece(A::Importe, -d.X(1));
            d.Crece(A::IdArticulo, -d.X(1));
            d.Crece(A::Descripcion, -d.X(3));
            d.Ancho(A::PorcDto, d.X(5));
        };
        if (CfgEsSI(QStringLiteral("V_DescuentoPorArticulos")) && c.ventas) descuentoPorArticulo();
        if (ModGlobal::EsSI(vb::Trim(ModGlobal::Cfg(QStringLiteral("ComprasDescuentoPorArticulo")))) && c.compras)
            descuentoPorArticulo();
    } else {
        d.Oculta(A::PorcDto);
    }

    d.Columna(A::Total, 0, "Total");
    if (!c.stock)
        d.Columna(A::TotalMostrado, d.X(10), "TOTAL");
    else
        d.Oculta(A::TotalMostrado);
    if (c.ocultaImportes) d.Absorbe(A::Descripcion, {A::Importe, A::Total, A::TotalMostrado});

    d.Oculta(A::Exento, "AuxEsExento");
    d.Oculta(A::ImporteSinIva, "AuxPrecioSinIVA");
    if (!c.stock) {
        d.Columna(A::Impuestos, d.X(10), "Impuestos");
        d.Columna(A::ITC, CfgEsSI(QStringLiteral("TransporteCombustibles")) ? d.X(10) : 0, "ITC");
    } else {
        d.Oculta(A::ITC);
        d.Oculta(A::Impuestos);
    }
    d.Oculta(A::PideSerie, "AuxPideSerie");
    d.Oculta(A::PideLote, "AuxPidelote");
    d.Oculta(A::Perecedero, "Auxesperecedero");
    d.Oculta(A::PideTalle, "AuxPideTalle");
    d.Oculta(A::PideEquivalencia, "AuxPideEquivalencia");
    d.Oculta(A::InsumosPorPorcentaje, "Aux_InsumosPorPorcentaje");
    d.Oculta(A::MotivoStock, "MotivoStock");
    d.Oculta(A::MetrosMlM2, "ControladoPor");

    if (Igual(c.TC, "DVPE")) {
        d.Columna(A::NroSerie, d.Texto("Nro. de Serie"), "Nro. Serie");
        d.Columna(A::NroLote, d.Texto("Nro. de Lote"), "Nro. Lote");
    } else {
        d.Oculta(A::NroSerie, "AuxNroSerie");
        d.Oculta(A::NroLote, "AuxNroLote");
    }
    d.Oculta(A::RestoPorAplicar, "AuxRestoPorAplicar");

    if (c.stock) {
        d.Crece(A::Descripcion, d.Ancho(A::Importe) - kDescuentoAnchoImporte);
        d.Ancho(A::Importe, 0);
        d.Ancho(A::AlicIva, 0);
        d.Absorbe(A::Descripcion, {A::Total});
        d.Crece(A::IdUnidad, d.X(4));
        d.Crece(A::Cantidad, d.X(7));
    }

    d.Oculta(A::RubroArticulo, "AuxRubroArticulo");
    d.Oculta(A::TipoArticulo, "AuxTipoArticulo");
    d.Oculta(A::ListaConIva, "AuxListaConIVA");
    d.Oculta(A::PrecioConIva, "AuxPrecioConIVA");
    d.Oculta(A::CantidadInsumo, "AuxCantidadInsumo");
    d.Oculta(A::ImporteDto, "AuxImporteDescuentoArticulo");
    d.Oculta(A::TipoCoeficiente, "AuxTipoCoeficiente");
    d.Oculta(A::Coeficiente, "AuxCoeficiente");
    d.Oculta(A::StockDisponible, "AuxStockDisponible");
    d.Oculta(A::StockMinimo, "AuxStockMinimo");

    d.Columna(A::AlicIva, d.X(10), "IVA");
    // An exempt line keeps its article's rate in the cell (its price without VAT is worked out
    // with it, again on every change of the line), but charges no VAT: the column shows 0.
    grilla.SetDisplayRule([](const ui::GridModel& g, int fila, int columna) {
        const QString& texto = g.TextMatrix(fila, columna);
        if (columna != A::AlicIva || fila < g.FixedRows() || A::Exento >= g.Cols()) return texto;
        return vb::Val(g.TextMatrix(fila, A::Exento).trimmed()) != 0 ? QStringLiteral("0") : texto;
    });
    if (c.stock) {
        d.Oculta(A::AlicIva);
        d.Oculta(A::Impuestos);
    }
    d.Oculta(A::CpteOrigen, "AuxCpteOrigen");
    d.Oculta(A::IdCpteOrigen, "AuxIdCpteOrigen");
    d.Oculta(A::CodigoPercepcion, "AuxCodigoPercepcion");
    d.Oculta(A::LoteOrigen, "Lote_Origen");
    d.Oculta(A::LoteAduana, "Lote_Aduana");

    // Stores that show nothing: their earlier captions are blanked here.
    d.Oculta(A::Costo);
    d.Oculta(A::CuentaContable);
    d.OcultaDesdeHasta(A::IdUnidadBase, A::PideTalle);
    d.Oculta(A::PideEquivalencia);
    d.Oculta(A::InsumosPorPorcentaje);
    d.Oculta(A::MotivoStock);
    d.Oculta(A::MetrosMlM2);

    d.Columna(A::CantBL, d.X(5), "Bl/Pq");
    d.Columna(A::CodArtProveedor, d.X(11), "Cod.Proveedor");

    d.Oculta(A::CantM3);
    d.OcultaDesdeHasta(A::CantKG, A::IdUnidadAnt);
    d.OcultaDesdeHasta(A::InsumosPorPorcentaje + 1, A::IdFamilia);

    if (c.ventas && ModGlobal::gMaderera) {
        d.Columna(A::Espesor, d.X(7), "Espesor");
        d.Columna(A::Ancho, d.X(7), "Ancho");
        d.Columna(A::Largo, d.X(7), "Largo");
        d.Columna(A::UdPr, d.X(4), "UD");
        d.Columna(A::ImporteUd, d.X(9), "Importe");
        d.Ancho(A::Importe, 0);
        d.Columna(A::MetrosMlM2, d.X(10), "ML/M2");
    } else {
        d.Ancho(A::Espesor, 0);
        d.Ancho(A::Ancho, 0);
        d.Ancho(A::UdPr, 0);
        d.Ancho(A::ImporteUd, 0);
    }

    d.Oculta(A::PideMedidas, "PideMedidas");
    d.Oculta(A::LargoAnt, "LargoAnt");
    d.Oculta(A::LargoAnt + 1);   // the unnamed column before MotivoStock
    d.Oculta(A::EnComodato, "EnComodato");
    d.Oculta(A::MKBaseFamilia, "MKBaseFamilia");
    d.Oculta(A::CodError, "CodError");
    d.Oculta(A::Moneda, "Moneda");
    d.Oculta(A::Cotizacion, "Cotizacion");
    d.Oculta(A::SecuenciaOrigen, "AuxSecuenciaOrigen");
    d.Oculta(A::RedondeoLinea, "AuxRedondeoLinea");
    d.Oculta(A::ColorDefault, "ColorDefault");
    d.Oculta(A::SexoDefault, "SexoDefault");
    d.OcultaDesdeHasta(A::UMCB4, A::StockOferta);

    // No column but the code one is wider than the grid. A grid no view has sized yet has no
    // width, and capping then would make every column negative.
    const int limite = grilla.Width() - kMargenAncho;
    if (limite > 0)
        for (int col = A::Descripcion; col < grilla.Cols(); ++col)
            if (d.Ancho(col) > limite) d.Ancho(col, limite);
}

void DisponeOtrosConceptos(ui::GridModel& grilla, ui::TextBox* editor, QWidget* obj, const Criterios& c) {
    namespace O = ColOtrosConceptos;
    if (editor) editor->SetText(QString());
    Disposicion d(grilla, obj);
    d.Prepara(2, O::Columnas);
    d.Columna(O::Detalle, d.X(20), "Detalle");
    d.AlineaIzquierda(O::Detalle);
    d.Columna(O::ImporteSinIva, d.X(8), "Importe S/Iva");
    d.Columna(O::Importe, d.X(8), "Importe");
    d.Columna(O::Cuenta, 0, "Cuenta");
    if (c.ocultaImportes) d.Absorbe(O::Detalle, {O::ImporteSinIva, O::Importe});
    d.Oculta(O::IdBono);
    d.Oculta(O::TipoBono);
}

void DisponeTotalizador(ui::GridModel& grilla, QWidget* obj) {
    namespace Z = ColTotalizador;
    Disposicion d(grilla, obj);
    d.Prepara(Z::Filas, Z::Columnas);
    d.Columna(Z::Descripcion, d.X(50), "Descripcion");
    d.AlineaIzquierda(Z::Descripcion);
    d.Columna(Z::CantidadItems, d.X(15), "Cantidad ITEM'S");
    d.Columna(Z::Cantidad, d.X(10), "Cantidad");
}

}  // namespace

void ClsCmnCptes::InicializaGrids(ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                                  ui::TextBox* txtEdit, ui::TextBox* txtEdit2, ui::TextBox* txtEdit3, QWidget* obj,
                                  const QString& TC, ui::GridModel* MSFlexGrid4) {
    const Criterios criterios = LeeCriterios(TC);
    if (MSFlexGrid1) {
        DisponeTareas(*MSFlexGrid1, obj, criterios);
        if (txtEdit) txtEdit->hide();
    }
    const QString tituloCodigo = TituloCodigoArticulo();
    if (MSFlexGrid2) {
        DisponeArticulos(*MSFlexGrid2, obj, criterios, tituloCodigo);
        if (txtEdit2) txtEdit2->hide();
    }
    if (MSFlexGrid3) DisponeOtrosConceptos(*MSFlexGrid3, txtEdit3, obj, criterios);
    if (MSFlexGrid4) DisponeTotalizador(*MSFlexGrid4, obj);
}
