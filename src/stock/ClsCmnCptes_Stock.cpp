// Stock posting of a voucher: one V_MV_STOCK row per article line, or per item of the line's lot
// or serial list, in one pass (two for a transfer and a production order); then the discharge of
// the inputs of manufactured articles as a "PE" stock voucher; then, collecting statements, the
// stock-cost entry. Collecting (GeneraSentenciaSQL), every statement is appended to SqlTemp after
// a carriage return, so the rows commit or roll back with the caller's batch; otherwise each row
// runs at once with its own entry.
#include "stock/CmnCptesStock.h"
#include "data/ModGlobal_Errores.h"
#include "accounting/ast.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "stock/ArticulosLeidos.h"
#include "stock/Stock.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasSQL.h"
#include <QHash>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace CmnCptesStock {

namespace {

namespace A = ColArticulos;

const QChar kFin(QLatin1Char('\r'));

bool Es(const QString& a, const char* b) { return vb::Trim(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool Blanco(const QString& t) { return t.trimmed().isEmpty(); }
QString SinApostrofos(const QString& t) { return QString(t).remove(QLatin1Char('\'')); }
QString Codigo(const QString& t, int ancho = 4) { return UtilTexto().Rellena(vb::Trim(t), ancho); }
using ModGlobal::LiteralSQL;
QString Num(vb::Currency c) { return c.ToString(); }
QString Num(double d) { return vb::Currency::FromDouble(d).ToString(); }
vb::Currency Cur(const QString& t) { return UtilTexto().TextoACurrency(t); }
double Dbl(const QString& t) { return UtilTexto().TextoADouble(t); }
bool SiNo(const QString& t) { return ModGlobal::ValorBooleano(vb::Trim(t), vb::Variant(true)); }
// A lot or serial in its stored form, cut to 25 characters.
QString FormaLote(const QString& t) { return Stock::FormaLoteSerie(t).left(25); }

using R = std::optional<filas::Valor>;
constexpr filas::Clase kLiteral = filas::Clase::Literal;

// Value functions of the row tables: a text as its literal, a text already SQL, an amount.
template <class F>
auto ComoLiteral(QString (*valor)(const F&)) {
    return [valor](const F& f) -> R { return filas::Valor(LiteralSQL(valor(f))); };
}
template <class F>
auto ComoSQL(QString (*valor)(const F&)) {
    return [valor](const F& f) -> R { return filas::Valor(valor(f)); };
}
template <class F>
auto ComoNumero(vb::Currency (*valor)(const F&)) {
    return [valor](const F& f) -> R { return filas::Valor(Num(valor(f))); };
}
// A lot or serial's literal, cut to 25 characters, or NULL when it is blank.
R LoteONulo(const QString& t) { return filas::Valor(Blanco(t) ? QStringLiteral("NULL") : LiteralSQL(vb::Trim(t).left(25))); }

// One movement row's values as the SQL literals it writes (none: the column is left out), worked
// out before the row is written.
struct FilaMovimiento {
    QString TC, comprobante, secuencia, fecha;
    R complemento;   // a purchase has none
    R caja;
    QString deposito;
    R destino;       // transfers only
    QString posicion, articulo, descripcion;
    R lote;
    QString controlado, origen;
    R serie;
    QString unidad, cantidad;
    R cantidadUD, unidadBase, cuenta;
    QString motivo, precio, sinIva, costo, impuestos, dto, tcOrigen, cpteOrigen, idOrigen, iva, ivaRNI;
    R tecnico;
    QString equivalencia, idInsert, idCompulsa, oferta, vendedor, importeUd, udPr, unegocio, artMoneda, artCotizacion,
        comodato, bl, kg, m3;
};

// The movement row's columns in the order they are written.
const filas::TablaFila<FilaMovimiento>& ColumnasMovimiento() {
    using F = FilaMovimiento;
    static const filas::TablaFila<F> tabla{
        {1, "TC", kLiteral, [](const F& f) -> R { return f.TC; }},
        {2, "IdComprobante", kLiteral, [](const F& f) -> R { return f.comprobante; }},
        {3, "IdComplemento", kLiteral, [](const F& f) { return f.complemento; }},
        {4, "Secuencia", kLiteral, [](const F& f) -> R { return f.secuencia; }},
        {5, "Fecha", kLiteral, [](const F& f) -> R { return f.fecha; }},
        {6, "IdCaja", kLiteral, [](const F& f) { return f.caja; }},
        {7, "IdDeposito", kLiteral, [](const F& f) -> R { return f.deposito; }},
        {8, "IDDEPOSITO_DESTINO", kLiteral, [](const F& f) { return f.destino; }},
        {9, "IdPosicion", kLiteral, [](const F& f) -> R { return f.posicion; }},
        {10, "IdArticulo", kLiteral, [](const F& f) -> R { return f.articulo; }},
        {11, "Descripcion", kLiteral, [](const F& f) -> R { return f.descripcion; }},
        {12, "NroLote", kLiteral, [](const F& f) { return f.lote; }},
        {13, "ControladoPor", kLiteral, [](const F& f) -> R { return f.controlado; }},
        {14, "IdOrigen", kLiteral, [](const F& f) -> R { return f.origen; }},
        {15, "NroSerie", kLiteral, [](const F& f) { return f.serie; }},
        {16, "IdUnidad", kLiteral, [](const F& f) -> R { return f.unidad; }},
        {17, "Cantidad", kLiteral, [](const F& f) -> R { return f.cantidad; }},
        {18, "CantidadUD", kLiteral, [](const F& f) { return f.cantidadUD; }},
        {19, "IdUnidadBase", kLiteral, [](const F& f) { return f.unidadBase; }},
        {20, "CuentaProveedor", kLiteral, [](const F& f) { return f.cuenta; }},
        {21, "IdMotivoStock", kLiteral, [](const F& f) -> R { return f.motivo; }},
        {22, "PrecioVenta", kLiteral, [](const F& f) -> R { return f.precio; }},
        {23, "Importe_S_Iva", kLiteral, [](const F& f) -> R { return f.sinIva; }},
        {24, "Costo", kLiteral, [](const F& f) -> R { return f.costo; }},
        {25, "Impuestos", kLiteral, [](const F& f) -> R { return f.impuestos; }},
        {26, "DtoItem", kLiteral, [](const F& f) -> R { return f.dto; }},
        {27, "Tc_Origen", kLiteral, [](const F& f) -> R { return f.tcOrigen; }},
        {28, "IdComprobante_Origen", kLiteral, [](const F& f) -> R { return f.cpteOrigen; }},
        {29, "Id_Origen", kLiteral, [](const F& f) -> R { return f.idOrigen; }},
        {30, "IVARI", kLiteral, [](const F& f) -> R { return f.iva; }},
        {31, "IVARNI", kLiteral, [](const F& f) -> R { return f.ivaRNI; }},
        {32, "IdTecnico", kLiteral, [](const F& f) { return f.tecnico; }},
        {33, "EQUIV_UDBASE", kLiteral, [](const F& f) -> R { return f.equivalencia; }},
        {34, "IDINSERT", kLiteral, [](const F& f) -> R { return f.idInsert; }},
        {35, "IDCOMPULSA", kLiteral, [](const F& f) -> R { return f.idCompulsa; }},
        {36, "Oferta", kLiteral, [](const F& f) -> R { return f.oferta; }},
        {37, "IdVendedor", kLiteral, [](const F& f) -> R { return f.vendedor; }},
        {38, "Importe_Ud", kLiteral, [](const F& f) -> R { return f.importeUd; }},
        {39, "Ud_Pr", kLiteral, [](const F& f) -> R { return f.udPr; }},
        {40, "UNEGOCIO", kLiteral, [](const F& f) -> R { return f.unegocio; }},
        {41, "ARTMONEDA", kLiteral, [](const F& f) -> R { return f.artMoneda; }},
        {42, "ARTCOTIZACION", kLiteral, [](const F& f) -> R { return f.artCotizacion; }},
        {43, "EnComodato", kLiteral, [](const F& f) -> R { return f.comodato; }},
        {44, "CANT_BL", kLiteral, [](const F& f) -> R { return f.bl; }},
        {45, "CANT_KG", kLiteral, [](const F& f) -> R { return f.kg; }},
        {46, "CANT_M3", kLiteral, [](const F& f) -> R { return f.m3; }},
    };
    return tabla;
}

// One input row of the "PE" discharge, worked out before it is written.
struct FilaInsumoPE {
    QString comprobante, secuencia, fecha;
    std::optional<QString> complemento;   // a purchase has none
    QString deposito;                     // literal
    QString articulo, descripcion;
    std::optional<QString> lote;          // the lot's stored form; none: no NroLote
    QString unidad;                       // literal
    bool udEnMayusculas = false;          // the quantity column is written "CantidadUD", else "CantidadUd"
    double cantidadUd = 0, k = 0, cantidad = 0;
    QString unidadBase;
    QString caja;     // blank: no IdCaja
    QString cuenta;   // "NULL": no CuentaProveedor
    QString motivo;
    vb::Currency costo;
    QString TC, cpte, controlado, unegocio, artMoneda;
    vb::Currency artCotizacion;
};

// The input row's columns in the order they are written; every value is its SQL literal.
const filas::TablaFila<FilaInsumoPE>& ColumnasInsumo() {
    using F = FilaInsumoPE;
    const auto cantidadUd = [](bool mayusculas) {
        return [mayusculas](const F& f) -> R {
            return f.udEnMayusculas == mayusculas ? R(Num(f.cantidadUd)) : std::nullopt;
        };
    };
    static const filas::TablaFila<F> tabla{
        {1, "TC", kLiteral, ComoLiteral<F>([](const F&) { return Codigo(QStringLiteral("PE")); })},
        {2, "IdComprobante", kLiteral, ComoLiteral<F>([](const F& f) { return f.comprobante; })},
        {3, "IdComplemento", kLiteral, [](const F& f) -> R { return f.complemento ? R(*f.complemento) : std::nullopt; }},
        {4, "Secuencia", kLiteral, ComoSQL<F>([](const F& f) { return f.secuencia; })},
        {5, "Fecha", kLiteral, ComoLiteral<F>([](const F& f) { return f.fecha; })},
        {6, "IdDeposito", kLiteral, ComoSQL<F>([](const F& f) { return f.deposito; })},
        {7, "IdArticulo", kLiteral, ComoLiteral<F>([](const F& f) { return Codigo(f.articulo, 25); })},
        {8, "Descripcion", kLiteral, ComoLiteral<F>([](const F& f) { return f.descripcion; })},
        {9, "NroLote", kLiteral, [](const F& f) -> R { return f.lote ? R(LiteralSQL(*f.lote)) : std::nullopt; }},
        {10, "IdUnidad", kLiteral, ComoSQL<F>([](const F& f) { return f.unidad; })},
        {11, "CantidadUD", kLiteral, cantidadUd(true)},
        {12, "CantidadUd", kLiteral, cantidadUd(false)},
        {13, "IdUnidadBase", kLiteral, ComoLiteral<F>([](const F& f) { return Codigo(f.unidadBase); })},
        {14, "equiv_udbase", kLiteral, [](const F& f) -> R { return filas::Valor(Num(f.k)); }},
        {15, "Cantidad", kLiteral, [](const F& f) -> R { return filas::Valor(Num(f.cantidad)); }},
        {16, "IdCaja", kLiteral, [](const F& f) -> R { return Blanco(f.caja) ? std::nullopt : R(LiteralSQL(Codigo(f.caja))); }},
        {17, "CuentaProveedor", kLiteral, [](const F& f) -> R { return Es(f.cuenta, "NULL") ? std::nullopt : R(LiteralSQL(f.cuenta)); }},
        {18, "IdMotivoStock", kLiteral, ComoLiteral<F>([](const F& f) { return f.motivo; })},
        {19, "PrecioVenta", kLiteral, [](const F&) -> R { return filas::Valor("0"); }},
        {20, "Importe_S_iva", kLiteral, [](const F&) -> R { return filas::Valor("0"); }},
        {21, "Costo", kLiteral, ComoNumero<F>([](const F& f) { return f.costo; })},
        {22, "Tc_Origen", kLiteral, ComoLiteral<F>([](const F& f) { return f.TC; })},
        {23, "IdComprobante_Origen", kLiteral, ComoLiteral<F>([](const F& f) { return f.cpte; })},
        {24, "ControladoPor", kLiteral, ComoLiteral<F>([](const F& f) { return f.controlado; })},
        {25, "Unegocio", kLiteral,
         [](const F& f) -> R { return filas::Valor(Es(f.unegocio, "Null") ? QStringLiteral("NULL") : LiteralSQL(f.unegocio)); }},
        {26, "ARTMONEDA", kLiteral, ComoLiteral<F>([](const F& f) { return Codigo(f.artMoneda); })},
        {27, "ARTCOTIZACION", kLiteral, ComoNumero<F>([](const F& f) { return f.artCotizacion; })},
    };
    return tabla;
}

// The abort answer of the error trap: the posting stops.
struct Abortado {};

// Runs a step under the posting's error trap: retry runs it again, ignore goes on, abort stops.
void Paso(const std::function<void()>& paso) {
    for (;;) {
        try {
            paso();
            return;
        } catch (const vb::VbError& e) {
            ModGlobal::gCartel().CartelCerrar();
            const int r = ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("ActualizaStock"));
            if (r == vb::TrapRetry) continue;
            if (r == vb::TrapIgnore) return;
            throw Abortado{};
        }
    }
}

// The error that ends the posting after a row run at once failed (its message already shown).
struct FalloDirecto {};

class Posteo {
public:
    Posteo(const EstadoCptes& estado, NroAsientoStock& nro, ui::GridModel& g) : estado_(estado), nro_(nro), g_(g) {}

    // The arguments, as ActualizaStock receives them.
    QString TC, SucNroLetra, IdComplemento, fecha, Cuenta, IdTecnico, Aduana, LoteOrigen, IdVendedor, ArtMoneda;
    QString* IdDeposito = nullptr;
    QString* IdDepositoDestino = nullptr;
    QString* IdMotivoStock = nullptr;
    QString* TcOrigen = nullptr;
    QString* ComprobanteOrigen = nullptr;
    QString* SqlTemp = nullptr;
    QString* LoteFijo = nullptr;
    bool* HayError = nullptr;
    bool EsTransferencia = false, GeneraSentenciaSQL = true, MuestraCartel = false;
    int SignoRemota = 0;
    float SecuenciaFija = 0;
    vb::Currency ArtCotizacion;

    void Ejecuta();

private:
    const QString& Celda(int r, int c) const { return g_.TextMatrix(r, c); }
    QString Secuencia() const { return QString::number(static_cast<double>(contador_), 'f', 0); }
    QString DepositoDeFila(int r) const;
    QString Motivo(int r) const;
    void Normaliza();
    void Lineas();
    void Item(int r, int n, int& j, bool& sigue);
    QString Fila(int r, const QString& L, const QString& S, double& q, int n);
    void Emite(int r, const QString& sentencia);
    void Descarga();
    void FilaInsumo(int r, const QString& a, bool porcentaje, const QString& u, bool propia, const QString& c,
                    const QString& descripcion, double Q, const Stock::RegCodigoCantidad* lote,
                    const QString& unidadInsumo, const QString& nroPE);
    int TipoMotivo() const;
    QString CabeceraPE(const QString& nroPE) const;
    // A column of an article's master row: from the rows read for the voucher, else its own
    // lookup (the code compared trimmed with `usaTrim`).
    QString DatoArticulo(const QString& codigo, const char* columna, bool usaTrim) const;
    // The lines' articles and their components, read for every line at once.
    void LeeArticulosDeLineas();
    void LeeInsumosDeLineas();
    // The stock-cost entry of this voucher under its motive, as the posting books it.
    DatosAsientoStock DatosAsiento() const {
        DatosAsientoStock d;
        d.eMotivoStock = *IdMotivoStock;
        d.TC = TC;
        d.Suc = SucNroLetra.mid(0, 4);
        d.Nro = SucNroLetra.mid(4, 8);
        d.Letra = SucNroLetra.mid(12, 1);
        d.fecha = fecha;
        return d;
    }
    void RunDirecto(const QString& texto);
    // The literals every movement row of the save shares, formed once its arguments are set.
    void FormaFijos();
    // A code's stored form (four wide), its literal, and a cell's amount literal, each worked out
    // once per distinct text of the save.
    QString CodigoDe(const QString& texto) const;
    QString CodigoLiteral(const QString& texto) const;
    QString NumeroDe(const QString& texto) const;
    QString NumeroDe(vb::Currency importe) const;
    // A text's literal, once per distinct text (for the short texts that repeat from line to line).
    QString LiteralDe(const QString& texto) const;

    struct Fijos {
        QString TC, comprobante, fecha, vendedor, unegocio, artMoneda, artCotizacion;
        R complemento, tecnico;
    };

    const EstadoCptes& estado_;
    NroAsientoStock& nro_;
    ui::GridModel& g_;
    UtilTexto util_;
    Stock::ArticulosLeidos leidos_;

    int s_ = -1, p_ = 1, pases_ = 1;
    float contador_ = 0;
    // The "PE" number whose header this posting wrote (a transfer's second call may draw it again).
    QString cabeceraPE_;
    bool esOP_ = false, spnl_ = false, compras_ = false, comodato_ = false;
    bool cargaInsumos_ = false, confirmaUDEquiv_ = false;
    bool depositoDelGrid_ = false, motivoDelGrid_ = false, tcOrigenDelGrid_ = false, cpteOrigenDelGrid_ = false;
    QString depositoDefault_, motivoDefault_;
    std::map<int, QString> origenes_;   // the pass-1 origin deposit literal of each grid row
    Fijos fijos_;
    mutable QHash<QString, QString> codigos_, literales_, numeros_, textos_;
    mutable QHash<qint64, QString> importes_;
};

void Posteo::FormaFijos() {
    fijos_.TC = LiteralSQL(Codigo(TC));
    fijos_.comprobante = LiteralSQL(SucNroLetra);
    fijos_.complemento = compras_ ? R() : R(IdComplemento);
    fijos_.fecha = LiteralSQL(fecha);
    fijos_.tecnico = Es(IdTecnico, "NULL") ? R() : R(LiteralSQL(Codigo(IdTecnico)));
    fijos_.vendedor = LiteralSQL(IdVendedor);
    fijos_.unegocio = LiteralSQL(Codigo(ModGlobal::gUNegocio));
    fijos_.artMoneda = LiteralSQL(Codigo(ArtMoneda));
    fijos_.artCotizacion = Num(ArtCotizacion);
}

// The value kept for `clave` in `hecho`, worked out by `forma` the first time it is asked.
template <class K, class F>
QString Una(QHash<K, QString>& hecho, const K& clave, F&& forma) {
    auto i = hecho.constFind(clave);
    if (i == hecho.cend()) i = hecho.insert(clave, forma());
    return *i;
}

QString Posteo::CodigoDe(const QString& texto) const { return Una(codigos_, texto, [&] { return Codigo(texto); }); }

QString Posteo::CodigoLiteral(const QString& texto) const {
    return Una(literales_, texto, [&] { return LiteralSQL(CodigoDe(texto)); });
}

QString Posteo::NumeroDe(const QString& texto) const { return Una(numeros_, texto, [&] { return Num(Cur(texto)); }); }

QString Posteo::NumeroDe(vb::Currency importe) const {
    return Una(importes_, qint64{importe.Raw()}, [&] { return Num(importe); });
}

QString Posteo::LiteralDe(const QString& texto) const { return Una(textos_, texto, [&] { return LiteralSQL(texto); }); }

QString Posteo::DepositoDeFila(int r) const {
    // The line's deposit (grid column 6), or the argument's literal; a blank line under
    // "ELDELGRID" takes the default deposit.
    QString v = vb::Trim(Celda(r, A::IdDeposito));
    if (v.isEmpty()) v = depositoDelGrid_ ? depositoDefault_ : *IdDeposito;
    if (Blanco(v) || Es(v, "NULL")) return QStringLiteral("NULL");
    if (v.endsWith(QLatin1Char('\''))) return v;
    return CodigoLiteral(v);
}

QString Posteo::Motivo(int r) const {
    QString m = motivoDelGrid_ ? vb::Trim(Celda(r, A::MotivoStock)) : SinApostrofos(*IdMotivoStock);
    if (motivoDelGrid_ && Blanco(m)) m = motivoDefault_;
    return CodigoDe(SinApostrofos(m));
}

void Posteo::Normaliza() {
    QString aux;
    const auto cfg = [&](const char* clave) { return ModGlobal::Cfg(QString::fromLatin1(clave), aux); };
    cargaInsumos_ = ModGlobal::EsSI(cfg("CargaInsumosProduccion"));
    const bool loteING = ModGlobal::EsSI(cfg("AsignacionAutomaticaDeLoteING"));
    const bool loteINGOP = ModGlobal::EsSI(cfg("AsignacionAutomaticaDeLoteINGOP"));
    confirmaUDEquiv_ = ModGlobal::EsSI(cfg("ConfirmaUDEquiv"));
    if (MuestraCartel) ModGlobal::gCartel().CartelInicio(QStringLiteral("Grabando Stock...."), false);

    esOP_ = Es(TC, "OP");
    *TcOrigen = Codigo(*TcOrigen);
    if (esOP_) spnl_ = TieneSPNL(TC, SucNroLetra);
    tcOrigenDelGrid_ = Es(*TcOrigen, "ELDELGRID");
    cpteOrigenDelGrid_ = Es(*ComprobanteOrigen, "ELDELGRID");
    for (QString* v : {TcOrigen, ComprobanteOrigen}) {
        if (Es(*v, "ELDELGRID")) continue;
        *v = Blanco(*v) ? QStringLiteral("NULL") : LiteralSQL(*v);
    }

    // Reception stamp of a purchase order. Collecting, it joins the caller's batch, so a save that
    // rolls back does not leave the order stamped.
    const QString irOblig = vb::Trim(cfg("IR_Oblig"));
    const bool recepcionObligatoria = !(irOblig.isEmpty() || Es(irOblig, "NO"));
    if (Es(SinApostrofos(*TcOrigen), "OC") && (Es(TC, "FCC") || Es(TC, "RMC")) && !recepcionObligatoria) {
        QString sql = QStringLiteral("if exists(select * from c_mv_cpte  with(nolock)  where TC=") + *TcOrigen +
                      QStringLiteral(" and IDCOMPROBANTE=") + *ComprobanteOrigen +
                      QStringLiteral(" and fecharecepcion is null) ") + QStringLiteral(" UPDATE c_mv_cpte set FechaRecepcion='") +
                      ModGlobal::Apostrofos(fecha) + QStringLiteral("' where TC=") + *TcOrigen +
                      QStringLiteral(" and IDCOMPROBANTE=") + *ComprobanteOrigen;
        if (GeneraSentenciaSQL) *SqlTemp += kFin + sql;
        else ModGlobal::gDB->EjecutaConsultaSQL(sql);
    }

    // The type's row read for the sign also tells its system.
    std::optional<QString> sistema;
    s_ = SignoRemota != 0 ? SignoRemota : ObtieneSignoComprobante(TC, false, estado_.DebitoProveedor, &sistema);
    if (s_ == 0) s_ = -1;
    if (((esOP_ && loteINGOP) || loteING) && s_ == 1) *LoteFijo = ObtieneLoteAutomatico();
    if (MuestraCartel) {
        bool cancelado = false;
        ModGlobal::gCartel().CartelMostrar(cancelado);
    }

    if (!sistema)
        sistema = ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_CPTE"), TC, QStringLiteral("SISTEMA"),
                                             QStringLiteral("Codigo"), ado::adBSTR, QString(), true);
    compras_ = Es(*sistema, "COMPRAS");

    depositoDefault_ = Codigo(cfg("DepositoDefault"));
    motivoDefault_ = Codigo(cfg("MotivoStockDefault"));
    depositoDelGrid_ = Es(*IdDeposito, "ELDELGRID");
    if (!depositoDelGrid_) {
        if (!Blanco(*IdDeposito)) *IdDeposito = LiteralSQL(Codigo(*IdDeposito));
        else *IdDeposito = Blanco(depositoDefault_) ? QStringLiteral("NULL") : LiteralSQL(depositoDefault_);
    }
    motivoDelGrid_ = Es(*IdMotivoStock, "ELDELGRID");
    if (!motivoDelGrid_) {
        const QString m = SinApostrofos(*IdMotivoStock);
        *IdMotivoStock = LiteralSQL(Blanco(m) ? motivoDefault_ : Codigo(m));
    }
    *IdDepositoDestino = Blanco(*IdDepositoDestino) ? QStringLiteral("NULL") : LiteralSQL(Codigo(*IdDepositoDestino));

    pases_ = (EsTransferencia || esOP_) ? 2 : 1;
    if (esOP_ && spnl_) pases_ = 1;
    contador_ = SecuenciaFija > 0 ? SecuenciaFija : 0;
    if (esOP_) {
        *IdDepositoDestino = *IdDeposito;
        ado::Recordset rs;
        QString sql = QStringLiteral("SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM V_MV_STOCK WHERE TC = '") +
                      ModGlobal::Apostrofos(Codigo(TC)) + QStringLiteral("' AND IDCOMPROBANTE = '") +
                      ModGlobal::Apostrofos(SucNroLetra) + "'";
        ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        double maximo = 0;
        if (rs.State() == ado::adStateOpen && !rs.EOF_()) maximo = Dbl(util_.TextoCampo(rs.Fields(0).Value));
        ModGlobal::gDB->CierraRecordset(rs);
        contador_ = static_cast<float>(maximo);
        if (contador_ != 0) contador_ += 1;
    }
    FormaFijos();
}

QString Posteo::DatoArticulo(const QString& codigo, const char* columna, bool usaTrim) const {
    if (std::optional<QString> leido = leidos_.Texto(codigo, QString::fromLatin1(columna))) return *leido;
    return ModGlobal::gDB->DatosTabla(QStringLiteral("V_MA_ARTICULOS"), codigo, QString::fromLatin1(columna),
                                      QStringLiteral("IDARTICULO"), ado::adBSTR, QString(), usaTrim);
}

void Posteo::LeeArticulosDeLineas() {
    QStringList codigos;
    for (int r = 1; r < g_.Rows(); ++r) codigos << Celda(r, A::IdArticulo);
    leidos_.LeeArticulos(codigos);
}

void Posteo::LeeInsumosDeLineas() {
    QStringList codigos;
    std::vector<Stock::RegCodigoCantidad> insumos;
    for (int r = 1; r < g_.Rows(); ++r) {
        if (leidos_.Insumos(Celda(r, A::IdArticulo), insumos).value_or(false))
            for (const Stock::RegCodigoCantidad& e : insumos) codigos << ModGlobal::QuitaCaracteresEspeciales(vb::Variant(e.Codigo));
    }
    codigos.removeAll(QStringLiteral("*"));
    leidos_.LeeInsumos(codigos, *IdDeposito);
}

void Posteo::Lineas() {
    LeeArticulosDeLineas();
    // Room for a movement row of about a thousand characters a line and pass, so that collecting
    // them does not copy the text over and over as it grows.
    if (GeneraSentenciaSQL) SqlTemp->reserve(SqlTemp->size() + static_cast<qsizetype>(g_.Rows()) * pases_ * 1024);
    for (p_ = 1; p_ <= pases_; ++p_) {
        if (EsTransferencia) s_ = p_ == 1 ? -1 : 1;
        else if (esOP_) s_ = p_ == 1 ? 1 : -1;
        const int filas = g_.Rows();
        for (int r = 1; r < filas; ++r) {
            if ((Cur(Celda(r, A::Cantidad)).Raw() == 0 && Cur(Celda(r, A::CantBL)).Raw() == 0) ||
                Celda(r, A::IdArticulo).isEmpty())
                continue;
            if (esOP_ && (p_ == 1) != (Celda(r, A::CantidadInsumo) == QLatin1String("-1"))) continue;
            const bool c61 = SiNo(Celda(r, A::PideTalle)), c19 = SiNo(Celda(r, A::PideSerie));
            int n = 0;
            if (s_ == 1) {
                if (c61) n = Cuenta_Series_Lotes(Celda(r, A::NroLote), QString(), false);
                else if (c19 && EsTransferencia) n = Cuenta_Series_Lotes(Celda(r, A::NroLote), QString(), false);
                else if (c19) n = Cuenta_Series_Lotes(Celda(r, A::NroSerie), Celda(r, A::NroLote), true);
                else n = Cuenta_Series_Lotes(Celda(r, A::NroSerie), Celda(r, A::NroLote), false);
            } else {
                n = Cuenta_Series_Lotes(Celda(r, A::NroLote), QString(), false);
            }
            int j = 0;
            bool sigue = true;
            while (sigue) {
                // Under the error trap one item at a time: retry builds the item again from the
                // same counter, ignore leaves it out and goes on with the next one.
                const float contador = contador_;
                const int jAntes = j;
                const qsizetype largo = SqlTemp->size();
                bool hecho = false;
                Paso([&] {
                    contador_ = contador;
                    j = jAntes;
                    SqlTemp->truncate(largo);
                    Item(r, n, j, sigue);
                    hecho = true;
                });
                if (!hecho) {
                    contador_ = contador;
                    j = jAntes + 1;
                    sigue = j < n && n > 1;
                }
            }
        }
    }
}

// One item of a line: its lot, serial and quantity, its row, and whether another item follows.
void Posteo::Item(int r, int n, int& j, bool& sigue) {
    contador_ += 1;
    ++j;
    double q = Dbl(Celda(r, A::Cantidad));
    QString L, S;
    bool salta = false;
    const bool c61 = SiNo(Celda(r, A::PideTalle)), c19 = SiNo(Celda(r, A::PideSerie)), c20 = SiNo(Celda(r, A::PideLote));
    const auto item = [&](int c) { return ExtraeSerieLote(Celda(r, c), j); };
    // Splits a lot taken from stock into its lot and serial; a text without the separator
    // leaves both as they were.
    const auto parte = [&](const QString& raw) {
        const int k = raw.indexOf(kSeparadorSerie);
        if (k < 0) return;
        L = raw.left(k);
        S = raw.mid(k + 1);
    };
    if (s_ == 1) {
        L = FormaLote(item(A::NroLote));
        S = FormaLote(item(A::NroSerie));
        const QString c46 = Celda(r, A::Perecedero).trimmed();
        if (ModGlobal::ValorBooleano(c46.isEmpty() ? QStringLiteral("0") : c46, vb::Variant(true))) {
            L = FormaLote(Celda(r, A::NroLote));
            if (Blanco(L) && !Blanco(*LoteFijo)) L = FormaLote(*LoteFijo);
        } else if (c61) {
            const QString raw = item(A::NroLote);
            if (!Blanco(raw)) {
                const int k = raw.indexOf(kSeparadorSerie);
                L = FormaLote(k < 0 ? raw : raw.left(k));
                S.clear();
            }
            q = Dbl(item(A::NroSerie));
            salta = q == 0;
        } else {
            if (!Blanco(L) && L.contains(kSeparadorSerie)) L = FormaLote(L.left(L.size() - 1));
            if (Blanco(L) && !Blanco(*LoteFijo)) L = FormaLote(*LoteFijo);
            if (c19) {
                const QString raw = EsTransferencia ? item(A::NroLote) : item(A::NroSerie);
                if (!Blanco(raw)) {
                    parte(raw);
                    L = FormaLote(L);
                    S = FormaLote(S);
                    q = EsTransferencia ? Dbl(item(A::NroSerie)) : 1;
                    salta = q == 0;
                }
            } else if (LoteFijo->isEmpty()) {
                if (j > 1) q = Dbl(item(A::NroSerie));
                salta = q == 0 && (c61 || c19 || c20);
            }
        }
    } else {
        if (Blanco(Celda(r, A::PideTalle))) g_.SetTextMatrix(r, A::PideTalle, QStringLiteral("0"));
        if (SiNo(Celda(r, A::PideTalle))) {
            L = FormaLote(item(A::NroLote));
            if (!Blanco(L)) L.chop(1);
            S.clear();
            q = Dbl(item(A::NroSerie));
            salta = q == 0;
        } else {
            const QString raw = item(A::NroLote);
            if (!Blanco(raw)) {
                if (raw.contains(kSeparadorSerie)) parte(raw);
                else L = raw;
                L = FormaLote(L);
                S = FormaLote(S);
                q = Dbl(item(A::NroSerie));
                salta = q == 0;
            }
        }
    }
    if (MuestraCartel) {
        bool cancelado = false;
        ModGlobal::gCartel().CartelMostrar(cancelado);
    }
    if (salta) {
        contador_ -= 1;
    } else {
        if (q < 0 && esOP_ && spnl_) {
            sigue = false;
            return;
        }
        const QString sentencia = Fila(r, L, S, q, n);
        if (MuestraCartel) {
            bool cancelado = false;
            ModGlobal::gCartel().CartelMostrar(
                cancelado, vb::Variant(QStringLiteral("Grabando Stock...")),
                vb::Variant(vb::Trim(Celda(r, A::IdArticulo)) + QStringLiteral("  ") + Celda(r, A::Descripcion)),
                vb::Variant(QString::number(r) + QStringLiteral(" de ") + QString::number(g_.Rows() - 1)));
        }
        Emite(r, sentencia);
    }
    const bool c61b = SiNo(Celda(r, A::PideTalle));
    if (s_ == 1 && (c61b || c19)) sigue = j < n && n > 1;
    else if (s_ == 1) sigue = j < Dbl(Celda(r, A::Cantidad)) && n > 1;
    else sigue = j < n && n > 1;
}

void Posteo::Emite(int r, const QString& sentencia) {
    if (GeneraSentenciaSQL) {
        SqlTemp->append(kFin).append(sentencia);
        return;
    }
    DatosAsientoStock asientoFila = DatosAsiento();
    asientoFila.SoloRegistro = r;
    const QString asiento = GeneraAsientoStock(estado_, nro_, g_, asientoFila);
    RunDirecto(sentencia + QStringLiteral("\r\n ") + asiento);
}

void Posteo::RunDirecto(const QString& texto) {
    QString sql = texto;
    DB_Dll& db = ModGlobal::gDB.Get();
    db.EjecutaConsultaSQL(sql);
    if (db.gCnn.ErrorsList().Count() > 0) {
        ui::MsgBox(errorlog::DescripcionParaOperador(db.gCnn.ErrorsList().Item(0)), ui::vbCritical, QStringLiteral("Aviso al operador"));
        throw FalloDirecto{};
    }
}

QString Posteo::Fila(int r, const QString& L, const QString& S, double& q, int n) {
    FilaMovimiento f;
    const QString articulo = vb::Trim(Celda(r, A::IdArticulo));
    f.TC = fijos_.TC;
    f.comprobante = fijos_.comprobante;
    f.complemento = fijos_.complemento;
    f.secuencia = Secuencia();
    f.fecha = fijos_.fecha;
    if (ModGlobal::gCaja.contains(QLatin1Char('\''))) ModGlobal::gCaja = SinApostrofos(ModGlobal::gCaja);
    if (!Blanco(ModGlobal::gCaja)) f.caja = CodigoLiteral(ModGlobal::gCaja);
    if (p_ == 1) {
        QString dep;
        if (SignoRemota == 1) dep = depositoDelGrid_ ? (Blanco(depositoDefault_) ? QStringLiteral("NULL") : LiteralSQL(depositoDefault_))
                                                     : *IdDeposito;
        else dep = DepositoDeFila(r);
        origenes_[r] = dep;
        f.deposito = dep;
    } else {
        f.deposito = *IdDepositoDestino;
    }
    if (EsTransferencia) {
        if (p_ == 1) f.destino = *IdDepositoDestino;
        else {
            const auto it = origenes_.find(r);
            f.destino = it == origenes_.end() ? QStringLiteral("null") : it->second;
        }
    }
    f.posicion = LiteralDe(SinApostrofos(vb::Trim(Celda(r, A::Ancho))));
    f.articulo = LiteralSQL(Codigo(articulo, 25));
    f.lote = LoteONulo(L);
    f.serie = LoteONulo(S);

    QString ctrlDespacho, origenDespacho;
    if (!Blanco(L)) ModGlobal::ObtieneDatosDespacho(L, ctrlDespacho, origenDespacho);
    QString ctrl = vb::Trim(Celda(r, A::MetrosMlM2));
    if (ctrl.isEmpty()) ctrl = SinApostrofos(vb::Trim(Celda(r, A::LoteAduana)));
    if (ctrl.isEmpty()) ctrl = SinApostrofos(vb::Trim(Aduana));
    if (ctrl.isEmpty()) ctrl = vb::Trim(ctrlDespacho);
    f.controlado = LiteralDe(ctrl);
    QString origen = vb::Trim(Celda(r, A::LoteOrigen));
    if (origen.isEmpty()) origen = vb::Trim(LoteOrigen);
    if (origen.isEmpty()) origen = vb::Trim(origenDespacho);
    f.origen = origen.isEmpty() ? QStringLiteral("NULL") : CodigoLiteral(origen);
    const QString unidad = vb::Trim(Celda(r, A::IdUnidad));
    f.unidad = unidad.isEmpty() ? QStringLiteral("NULL") : CodigoLiteral(unidad);

    // Quantities; the line's base quantity, equivalent unit and weighed flag are written back.
    const bool conLote = !Blanco(L) || !Blanco(S);
    const QString cantidad = Celda(r, A::Cantidad);
    double Q = Cur(cantidad).ToDouble();
    const QString base = vb::Trim(Celda(r, A::IdUnidadBase));
    if (s_ == 1) {
        if (SiNo(Celda(r, A::PideTalle))) Q = q;
        else if (!Blanco(S) && Blanco(L)) Q = q;
        else if (conLote && n > 1) Q = 1;
    } else if ((q > 0 || conLote) &&
               (Cur(Celda(r, A::Coeficiente)) == vb::Currency::FromInt(1) || unidad.compare(base, Qt::CaseInsensitive) == 0)) {
        Q = q;
        g_.SetTextMatrix(r, A::CantidadBase, vb::CStr(vb::Variant(q)));
    }
    Q *= s_;
    f.cantidad = NumeroDe(vb::Currency::FromDouble(Q));
    const QString equiv = Celda(r, A::IdUnidadEquiv);
    const QString equivCodigo = CodigoDe(equiv);
    if (equivCodigo != equiv) g_.SetTextMatrix(r, A::IdUnidadEquiv, equivCodigo);
    if (Blanco(Celda(r, A::Pesable))) g_.SetTextMatrix(r, A::Pesable, QStringLiteral("0"));
    const vb::Currency signo = vb::Currency::FromInt(s_);
    const vb::Currency enQ = vb::Currency::FromDouble(Q);
    const auto c74 = [&] { return Cur(Celda(r, A::CantidadBase)); };
    std::optional<vb::Currency> cantidadUD;
    QString unidadBase;
    if (SiNo(Celda(r, A::Pesable))) {
        if (!base.isEmpty()) {
            cantidadUD = c74() * signo;
            unidadBase = base;
        }
    } else if (confirmaUDEquiv_) {
        cantidadUD = Cur(Celda(r, A::CantidadEquiv)) * signo;
        unidadBase = equivCodigo;
    } else if (!base.isEmpty()) {
        if (conLote) cantidadUD = enQ;
        else if (s_ == -1) cantidadUD = c74() * signo;
        else cantidadUD = (Q != 0 && c74().Raw() == 0) ? enQ : c74() * signo;
        unidadBase = base;
    } else {
        cantidadUD = conLote ? enQ : Cur(cantidad) * signo;
        unidadBase = unidad;
    }
    if (cantidadUD) {
        f.cantidadUD = NumeroDe(*cantidadUD);
        f.unidadBase = CodigoLiteral(unidadBase);
    }

    QString cuenta = vb::Trim(Cuenta);
    if (Es(cuenta, "PorDefault")) {
        cuenta = vb::Trim(DatoArticulo(articulo, "CUENTAPROVEEDOR", true));
        if (cuenta.isEmpty()) cuenta = QStringLiteral("NULL");
    }
    if (!Es(cuenta, "NULL")) f.cuenta = LiteralDe(cuenta);
    const QString motivo = Motivo(r);
    f.motivo = LiteralDe(motivo);
    *IdMotivoStock = motivoDelGrid_ ? *IdMotivoStock : motivo;
    vb::Currency costo = Cur(Celda(r, A::Costo));
    if (costo.Raw() == 0)
        costo = Cur(DatoArticulo(Codigo(articulo, 25), "Costo", false));
    f.costo = NumeroDe(costo);
    if (tcOrigenDelGrid_) {
        *TcOrigen = SinApostrofos(vb::Trim(Celda(r, A::CpteOrigen).left(4)));
        f.tcOrigen = LiteralSQL(*TcOrigen);
    } else {
        f.tcOrigen = *TcOrigen;
    }
    if (cpteOrigenDelGrid_) {
        *ComprobanteOrigen = vb::Trim(Celda(r, A::CpteOrigen).mid(4, 13));
        f.cpteOrigen = LiteralSQL(*ComprobanteOrigen);
    } else {
        f.cpteOrigen = *ComprobanteOrigen;
    }
    vb::Currency iva = Cur(Celda(r, A::AlicIva));
    if (iva.Raw() == 0 && util_.ValorEntero(Celda(r, A::Exento)) != -1) iva = vb::Currency::FromDouble(estado_.gAlicIVA);
    f.iva = NumeroDe(iva);
    f.tecnico = fijos_.tecnico;
    const QString coeficiente = Celda(r, A::Coeficiente);
    if (coeficiente.isEmpty()) g_.SetTextMatrix(r, A::Coeficiente, QStringLiteral("1"));
    f.vendedor = fijos_.vendedor;
    f.unegocio = fijos_.unegocio;
    f.artMoneda = fijos_.artMoneda;
    f.artCotizacion = fijos_.artCotizacion;
    const double comodato = Dbl(Celda(r, A::EnComodato));
    f.comodato = NumeroDe(vb::Currency::FromDouble(comodato));
    if (comodato == 1) comodato_ = true;
    // Unit quantities: whole numbers, a half going to the even neighbour, with the movement's sign.
    const auto entero = [&](int c) {
        const double v = std::nearbyint(Dbl(Celda(r, c))) * s_;
        if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
            throw vb::VbError(vb::ErrOverflow, QStringLiteral("Desbordamiento"));
        return QString::number(static_cast<int32_t>(v));
    };
    f.bl = entero(A::CantBL);
    f.kg = entero(A::CantKG);
    f.m3 = entero(A::CantM3);
    // The plain cells of the line, read once the posting has written back into them.
    f.descripcion = LiteralSQL(SinApostrofos(vb::Trim(Celda(r, A::Descripcion)).left(estado_.gLenDesc)));
    f.precio = NumeroDe(Celda(r, A::Importe));
    f.sinIva = NumeroDe(Celda(r, A::ImporteSinIva));
    f.impuestos = NumeroDe(Cur(Celda(r, A::Impuestos)) + Cur(Celda(r, A::ITC)));
    f.dto = NumeroDe(Celda(r, A::PorcDto));
    f.idOrigen = NumeroDe(Celda(r, A::IdCpteOrigen));
    f.ivaRNI = NumeroDe(Celda(r, A::AlicIvaRec));
    f.equivalencia = coeficiente.isEmpty() ? NumeroDe(QStringLiteral("1")) : NumeroDe(coeficiente);
    f.idInsert = NumeroDe(Celda(r, 80));
    f.idCompulsa = NumeroDe(Celda(r, 81));
    f.oferta = NumeroDe(Celda(r, 85));
    f.importeUd = NumeroDe(Celda(r, A::ImporteUd));
    f.udPr = CodigoLiteral(Celda(r, A::UdPr));
    q = 0;
    return filas::Insert(QStringLiteral("INSERT INTO V_MV_STOCK"), filas::ParesDe(ColumnasMovimiento(), f));
}

// The inputs of the voucher's manufactured articles, as the stock voucher "PE" 0001 X.
void Posteo::Descarga() {
    QString aux;
    if (Es(TC, "SPL") || Es(TC, "AJP") || Es(TC, "AJN") || Es(TC, "OP")) return;
    if (ModGlobal::EsSI(ModGlobal::Cfg(QStringLiteral("DescargaInsumosProduccion"), aux)) || cargaInsumos_) return;
    QString nroPE;
    if (p_ != 3) contador_ = 0;
    LeeArticulosDeLineas();
    LeeInsumosDeLineas();
    const int filas = g_.Rows();
    for (int r = 1; r < filas; ++r) {
        if (Cur(Celda(r, A::Cantidad)).Raw() == 0 || Celda(r, A::IdArticulo).isEmpty()) continue;
        const QString a = vb::Trim(Celda(r, A::IdArticulo));
        const QString c68 = Celda(r, A::InsumosPorPorcentaje);
        const bool porcentaje = !c68.isEmpty() && SiNo(c68);
        const double q = (porcentaje && Cur(Celda(r, A::CantidadBase)).Raw() > 0) ? Cur(Celda(r, A::CantidadBase)).ToDouble()
                                                                                : Cur(Celda(r, A::Cantidad)).ToDouble();
        const QString u = vb::Trim(Celda(r, A::IdUnidad));
        const QString procedencia = DatoArticulo(Codigo(a, 25), "PROCEDENCIA", false);
        if (Es(procedencia, "PRODUCCION")) continue;
        std::vector<Stock::RegCodigoCantidad> insumos;
        const std::optional<bool> leidos = leidos_.Insumos(a, insumos);
        if (!(leidos ? *leidos : Stock::IdArticuloTieneInsumos(a, insumos, false))) continue;
        if (Blanco(nroPE)) nroPE = Stock::AsignarNumeroComprobante(QStringLiteral("PE"), QStringLiteral("0001"), QStringLiteral("X"));
        if (porcentaje) FilaInsumo(r, a, porcentaje, u, true, a, QString(), q, nullptr, QString(), nroPE);
        for (const Stock::RegCodigoCantidad& e : insumos) {
            QString c = ModGlobal::QuitaCaracteresEspeciales(vb::Variant(e.Codigo));
            if (c.isEmpty()) continue;
            QString descripcion;
            if (c.startsWith(QLatin1Char('*'))) {
                descripcion = c.mid(1).trimmed();
                c = QStringLiteral("*");
            }
            const double Q = porcentaje ? q * e.Cantidad / 100 : q * e.Cantidad;
            // A component stored under its plain code is that article; any other text is searched.
            const std::optional<QString> guardado = leidos_.Texto(Codigo(c, 25), QStringLiteral("IDARTICULO"));
            if (c != QLatin1String("*") && guardado && ModGlobal::BuscaPorCodigoTalCual(c)) {
                c = vb::Trim(*guardado);
            } else if (c != QLatin1String("*")) {
                ado::RecordsetPtr rs;
                bool porBarra = false;
                QString desc, udBase, lote;
                double cant = 0;
                vb::Currency importe;
                int control = 1;
                if (!ModGlobal::BuscaArticulo(c, rs, true, porBarra, desc, QString(), udBase, QString(), cant, importe,
                                              lote, TC, control))
                    continue;
                c = vb::Trim(c);
            }
            const QString unidadInsumo = ModGlobal::QuitaCaracteresEspeciales(vb::Variant(e.IdUnidad));
            std::vector<Stock::RegCodigoCantidad> lotes;
            const std::optional<bool> conLotes = leidos_.Lotes(c, lotes, Q);
            if (conLotes ? *conLotes : Stock::ArticuloTieneLotes(c, *IdDeposito, lotes, Q)) {
                for (const Stock::RegCodigoCantidad& l : lotes)
                    FilaInsumo(r, a, porcentaje, u, false, c, descripcion, Q, &l, unidadInsumo, nroPE);
            } else {
                FilaInsumo(r, a, porcentaje, u, false, c, descripcion, Q, nullptr, unidadInsumo, nroPE);
            }
        }
    }
    if (contador_ > 0 && !Blanco(nroPE)) {
        // The "PE" voucher is a stored voucher of its own, as every stock voucher is, and the
        // deposits its inputs left are listed as the voucher's own are.
        if (nroPE != cabeceraPE_) {
            const QString cabecera = CabeceraPE(nroPE) + kFin + FilasDeDeposito(QStringLiteral("PE"), nroPE);
            if (GeneraSentenciaSQL) *SqlTemp += kFin + cabecera;
            else RunDirecto(cabecera);
            cabeceraPE_ = nroPE;
        }
        QString tc = QStringLiteral("PE"), letra = nroPE.mid(12, 1), sentencias;
        const QString siguiente = QString::number(nroPE.mid(4, 8).toLongLong() + 1);
        ast::ActualizaUltimoNroCpte(tc, QStringLiteral("STOCK"), nroPE.left(4), siguiente, letra, true, sentencias,
                                    false, false);
        *SqlTemp += kFin + sentencias;
    }
}

// The "PE" voucher's header: no customer and no amount, the posted voucher as its origin.
QString Posteo::CabeceraPE(const QString& nroPE) const {
    const QString clave = LiteralSQL(nroPE), tipo = LiteralSQL(Codigo(QStringLiteral("PE")));
    const QString complemento = IdComplemento.trimmed().isEmpty() ? QStringLiteral("0") : IdComplemento.trimmed();
    const QString unegocio = Es(ModGlobal::gUNegocio, "Null") ? QStringLiteral("NULL") : LiteralSQL(ModGlobal::gUNegocio);
    return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, Fecha, "
                          "FechaHora_Grabacion, Nombre, Importe, ANULADA, TCOrigen, ComprobanteOrigen, ComplementoOrigen, "
                          "IdDeposito, UNEGOCIO, USUARIO) VALUES (") +
           tipo + QStringLiteral(", ") + clave + QStringLiteral(", 0, ") + LiteralSQL(nroPE.left(4)) + QStringLiteral(", ") +
           LiteralSQL(nroPE.mid(4, 8)) + QStringLiteral(", ") + LiteralSQL(nroPE.mid(12, 1)) + QStringLiteral(", ") +
           LiteralSQL(fecha) + QStringLiteral(", getDate(), ") +
           LiteralSQL(QStringLiteral("Insumos de ") + vb::Trim(TC) + QLatin1Char(' ') + SucNroLetra) +
           QStringLiteral(", 0, 0, ") + LiteralSQL(Codigo(TC)) + QStringLiteral(", ") + LiteralSQL(SucNroLetra) +
           QStringLiteral(", ") + complemento + QStringLiteral(", ") + *IdDeposito + QStringLiteral(", ") + unegocio +
           QStringLiteral(", ") + LiteralSQL(ModGlobal::gUsuarioLogeado) + QStringLiteral(")");
}

void Posteo::FilaInsumo(int r, const QString& a, bool porcentaje, const QString& u, bool propia, const QString& c,
                        const QString& descripcion, double Q, const Stock::RegCodigoCantidad* lote,
                        const QString& unidadInsumo, const QString& nroPE) {
    contador_ += 1;
    FilaInsumoPE f;
    f.comprobante = nroPE;
    if (!compras_) f.complemento = IdComplemento;
    f.secuencia = Secuencia();
    f.fecha = fecha;
    f.deposito = p_ == 3 ? *IdDepositoDestino : DepositoDeFila(r);
    f.articulo = propia ? a : c;
    if (propia) f.descripcion = vb::Trim(Celda(r, A::Descripcion));
    else if (c == QLatin1String("*")) f.descripcion = descripcion;
    else
        f.descripcion = SinApostrofos(vb::Trim(DatoArticulo(Codigo(c, 25), "DESCRIPCION", true)));
    if (lote) f.lote = Blanco(lote->Codigo) ? QString(25, u' ') : FormaLote(lote->Codigo);
    const double signo = s_;
    double k = 0;
    if (propia) {
        f.unidad = LiteralSQL(Codigo(Celda(r, A::IdUnidad)));
        if (SiNo(Celda(r, A::Pesable))) {
            f.udEnMayusculas = true;
            f.cantidadUd = Cur(Celda(r, A::CantidadBase)).ToDouble() * -signo;
            f.unidadBase = Celda(r, A::IdUnidadBase);
        } else if (confirmaUDEquiv_) {
            f.udEnMayusculas = true;
            f.cantidadUd = Cur(Celda(r, A::CantidadEquiv)).ToDouble() * -signo;
            f.unidadBase = Celda(r, A::IdUnidadEquiv);
        } else {
            f.cantidadUd = Cur(Celda(r, A::Cantidad)).ToDouble() * -signo;
            f.unidadBase = Celda(r, A::IdUnidadBase);
        }
        f.cantidad = Q * signo;
    } else {
        f.unidad = unidadInsumo.isEmpty() ? QStringLiteral("NULL") : LiteralSQL(Codigo(unidadInsumo));
        double x = (lote ? lote->Cantidad : Q) * signo;
        // Expressed in the line's unit when the input has an equivalence to it; otherwise the
        // quantity stays in the input's own unit and is labelled with it.
        QString unidadBase = u;
        if (unidadInsumo.compare(u, Qt::CaseInsensitive) != 0) {
            QString op, ud = unidadInsumo;
            bool sinUnidad = false;
            const std::optional<bool> leida = leidos_.Equivalencias(Codigo(c, 25), u, op, ud, k, sinUnidad);
            if ((leida ? *leida : Stock::IdArticuloTieneEquivalencias(Codigo(c, 25), u, op, ud, k, sinUnidad)) && k != 0) {
                if (op == QLatin1String("*")) x /= k;
                else if (op == QLatin1String("/")) x *= k;
            } else if (!unidadInsumo.isEmpty()) {
                unidadBase = unidadInsumo;
            }
        }
        f.cantidadUd = x;
        f.unidadBase = unidadBase;
        f.cantidad = (lote ? lote->Cantidad : Q) * signo;
    }
    f.k = k;
    ModGlobal::gCaja = SinApostrofos(ModGlobal::gCaja);
    f.caja = ModGlobal::gCaja;
    QString cuenta = vb::Trim(Cuenta);
    if (Es(cuenta, "PorDefault")) {
        cuenta = vb::Trim(DatoArticulo(Codigo(porcentaje ? a : c, 25), "CUENTAPROVEEDOR", true));
        if (cuenta.isEmpty()) cuenta = QStringLiteral("NULL");
    }
    f.cuenta = cuenta;
    f.motivo = Motivo(r);
    f.costo = propia ? Cur(Celda(r, A::Costo))
                     : Cur(DatoArticulo(Codigo(c, 25), "Costo", true));
    f.TC = TC;
    f.cpte = SucNroLetra;
    f.controlado = a;
    f.unegocio = ModGlobal::gUNegocio;
    f.artMoneda = ArtMoneda;
    f.artCotizacion = ArtCotizacion;
    const QString sentencia = filas::Insert(QStringLiteral("INSERT INTO V_MV_STOCK"), filas::ParesDe(ColumnasInsumo(), f));
    if (GeneraSentenciaSQL) SqlTemp->append(kFin).append(sentencia);
    else RunDirecto(sentencia);
}

int Posteo::TipoMotivo() const {
    const QString origen = SinApostrofos(*TcOrigen);
    if (Es(TC, "IR") && Es(origen, "OC")) return 5;
    if (Es(TC, "RMC")) return 5;
    if (Es(TC, "IR") && Es(origen, "RM")) return 4;
    if (Es(TC, "RM") && comodato_) return 2;
    QString aux;
    if (Es(TC, "RM") && vb::Trim(ModGlobal::Cfg(QStringLiteral("CuentaCtroDist"), aux)).compare(vb::Trim(Cuenta), Qt::CaseInsensitive) == 0)
        return 3;
    if (Es(TC, "RM")) return 1;
    return 0;
}

void Posteo::Ejecuta() {
    *HayError = false;
    if (vb::Trim(ModGlobal::gUNegocio).isEmpty()) {
        ui::MsgBox(QStringLiteral("ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado una unidad de negocio"),
                   ui::vbCritical, QStringLiteral("Atencion!"));
        *HayError = true;
        return;
    }
    try {
        Paso([&] { Normaliza(); });
        {
            const float contador = contador_;
            const qsizetype largo = SqlTemp->size();
            Paso([&] {
                contador_ = contador;
                SqlTemp->truncate(largo);
                Lineas();
            });
        }
        // The discharge under the trap as a whole: retry starts it again from the same counter
        // and statement text.
        const auto descarga = [&] {
            const float contador = contador_;
            const QString cabecera = cabeceraPE_;
            const qsizetype largo = SqlTemp->size();
            Paso([&] {
                contador_ = contador;
                cabeceraPE_ = cabecera;
                SqlTemp->truncate(largo);
                Descarga();
            });
        };
        descarga();
        if (EsTransferencia) {
            p_ = 3;
            s_ = -s_;
            descarga();
        }
        if (MuestraCartel) ModGlobal::gCartel().CartelCerrar();
        if (GeneraSentenciaSQL) {
            Paso([&] {
                DatosAsientoStock asiento = DatosAsiento();
                asiento.TipoMov = static_cast<int16_t>(TipoMotivo());
                *SqlTemp += kFin + GeneraAsientoStock(estado_, nro_, g_, asiento);
            });
        }
    } catch (const Abortado&) {
        // Stopping here leaves the statements not yet collected out: the caller must not save.
        *HayError = true;
    } catch (const FalloDirecto&) {
        *HayError = true;
    }
}

}  // namespace

QString FilasDeDeposito(const QString& tc, const QString& clave) {
    return QStringLiteral("INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO) "
                          "SELECT DISTINCT M.IdArticulo, M.IdDeposito, 0 FROM V_MV_STOCK M WHERE M.TC = ") +
           LiteralSQL(tc) + QStringLiteral(" AND M.IdComprobante = ") + LiteralSQL(clave) +
           QStringLiteral(" AND M.IdDeposito IS NOT NULL"
                          " AND EXISTS (SELECT 1 FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = M.IdArticulo)"
                          " AND NOT EXISTS (SELECT 1 FROM STK_SALDOS_DEPOSITO S WHERE S.IDARTICULO = M.IdArticulo"
                          " AND S.DEPOSITO = M.IdDeposito)");
}

void ActualizaStock(const EstadoCptes& estado, NroAsientoStock& nro, ui::GridModel& MSFlexGrid2,
                    DatosActualizaStock& d) {
    Posteo p(estado, nro, MSFlexGrid2);
    p.TC = d.TC;
    p.SucNroLetra = d.SucNroLetra;
    p.IdComplemento = d.IdComplemento;
    p.fecha = d.fecha;
    p.IdDeposito = &d.IdDeposito;
    p.IdDepositoDestino = &d.IdDepositoDestino;
    p.IdMotivoStock = &d.IdMotivoStock;
    p.TcOrigen = &d.TcOrigen;
    p.ComprobanteOrigen = &d.ComprobanteOrigen;
    p.EsTransferencia = d.EsTransferencia;
    p.Cuenta = d.Cuenta;
    p.GeneraSentenciaSQL = d.GeneraSentenciaSQL;
    p.SqlTemp = &d.SqlTemp;
    p.HayError = &d.HayError;
    p.IdTecnico = d.IdTecnico;
    p.LoteFijo = &d.LoteFijo;
    p.Aduana = d.Aduana;
    p.LoteOrigen = d.LoteOrigen;
    p.SignoRemota = d.SignoRemota;
    p.MuestraCartel = d.MuestraCartel;
    p.IdVendedor = d.IdVendedor;
    p.SecuenciaFija = d.SecuenciaFija;
    p.ArtMoneda = d.ArtMoneda;
    p.ArtCotizacion = d.ArtCotizacion;
    p.Ejecuta();
}

}  // namespace CmnCptesStock
