// The articles of a voucher read in a few statements: codes in one IN list each, rows kept by the
// code as the engine compares it (blanks around and case aside).
#include "stock/ArticulosLeidos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Strings.h"
#include <QSet>
#include <iterator>
#include <tuple>

namespace Stock {

namespace {

QString Clave(const QString& codigo) { return vb::Trim(codigo).toUpper(); }

// "IN ('...', ...)" of the codes in their stored form (right-aligned in 25), each once and none
// already read (`leidos` holds them); empty when none is left. `vistos` gets the codes listed.
template <class Mapa>
QString Lista(const QStringList& codigos, const Mapa& leidos, QSet<QString>& vistos) {
    QStringList literales;
    const UtilTexto util;
    for (const QString& c : codigos) {
        if (vb::Trim(c).isEmpty() || vistos.contains(Clave(c)) || leidos.contains(Clave(c))) continue;
        vistos.insert(Clave(c));
        literales << ModGlobal::LiteralSQL(util.Rellena(vb::Trim(c), 25));
    }
    return literales.isEmpty() ? QString() : QStringLiteral("IN (") + literales.join(QLatin1Char(',')) + QLatin1Char(')');
}

template <class F>
void Recorre(const QString& consulta, F&& fila) {
    QString sql = consulta;
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) fila(rs);
    ModGlobal::gDB->CierraRecordset(rs);
}

QString Columna(ado::Recordset& rs, const char* columna) {
    return UtilTexto().TextoCampo(rs.Fields(QString::fromLatin1(columna)).Value);
}

// The master row columns the posting asks for; Texto answers nothing for any other.
const char* const kColumnasArticulo[] = {"IDARTICULO", "DESCRIPCION", "IDUNIDAD", "COSTO", "CUENTAPROVEEDOR", "PROCEDENCIA"};

int ColumnaArticulo(const QString& columna) {
    for (int i = 0; i < static_cast<int>(std::size(kColumnasArticulo)); ++i)
        if (columna.compare(QLatin1String(kColumnasArticulo[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace

void ArticulosLeidos::LeeArticulos(const QStringList& codigos) {
    static_assert(std::size(kColumnasArticulo) == std::tuple_size_v<Fila>);
    QSet<QString> vistos;
    const QString lista = Lista(codigos, insumos_, vistos);
    if (lista.isEmpty()) return;
    // With the articles asked for, their components' own articles (which the inputs' posting asks
    // for next) in the same statements: those of the components not asked for, each through its
    // index.
    const auto componentes = [&](const QString& columnas, const char* tabla) {
        return QStringLiteral(" UNION ALL SELECT ") + columnas + QStringLiteral(" FROM ") + QLatin1String(tabla) +
               QStringLiteral(" with(nolock) WHERE IDARTICULO IN (SELECT IDARTICULOINSUMO FROM V_MA_INSUMOS with(nolock) "
                              "WHERE IDARTICULO ") +
               lista + QStringLiteral(") AND NOT IDARTICULO ") + lista;
    };
    QStringList deArticulo;
    for (const char* c : kColumnasArticulo) deArticulo << QLatin1String(c);
    const QString columnas = deArticulo.join(QStringLiteral(", "));
    const QString deArticulos = QStringLiteral("SELECT ") + columnas +
                                QStringLiteral(" FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO ") + lista +
                                componentes(columnas, "V_MA_ARTICULOS");
    // In the components' key order, as each article's own lookup answers them.
    const QString deInsumo = QStringLiteral("IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD");
    const QString deInsumos = QStringLiteral("SELECT * FROM (SELECT ") + deInsumo +
                              QStringLiteral(" FROM V_MA_INSUMOS with(nolock) WHERE IDARTICULO ") + lista +
                              componentes(deInsumo, "V_MA_INSUMOS") + QStringLiteral(") i ORDER BY IDARTICULO, IDARTICULOINSUMO");
    ModGlobal::gDB->LeeJuntas({deArticulos, deInsumos});
    QSet<QString> leidos;
    const UtilTexto util;
    Recorre(deArticulos, [&](ado::Recordset& rs) {
        Fila f;
        for (size_t i = 0; i < f.size(); ++i) f[i] = util.TextoCampo(rs.Fields(static_cast<int>(i)).Value);
        const QString clave = Clave(f[0]);
        leidos.insert(clave);
        articulos_.insert(clave, std::move(f));
    });
    // Every article asked for, and every component article read, has its list, empty when it has
    // no components.
    for (const QString& c : vistos) insumos_[c];
    for (const QString& c : leidos) insumos_[c];
    Recorre(deInsumos, [&](ado::Recordset& rs) {
        RegCodigoCantidad e;
        e.SetCodigo(Columna(rs, "IdArticuloInsumo"));
        e.SetIdUnidad(Columna(rs, "IdUnidadInsumo"));
        e.Cantidad = UtilTexto().TextoADouble(Columna(rs, "Cantidad"));
        insumos_[Clave(Columna(rs, "IDARTICULO"))].push_back(e);
    });
}

void ArticulosLeidos::LeeInsumos(const QStringList& codigos, const QString& IdDeposito) {
    LeeArticulos(codigos);
    QSet<QString> vistos;
    const QString lista = Lista(codigos, equivalencias_, vistos);
    for (const QString& c : vistos) equivalencias_[c];
    if (!lista.isEmpty())
        Recorre(QStringLiteral("SELECT * FROM S_TA_EQUIV with(nolock) WHERE IdArticulo ") + lista, [&](ado::Recordset& rs) {
            equivalencias_[Clave(Columna(rs, "IDARTICULO"))].push_back({vb::Trim(Columna(rs, "IDUNIDAD")),
                                                                     vb::Trim(Columna(rs, "IDUNIDAD_EQUIV")),
                                                                     UtilTexto().TextoADouble(Columna(rs, "Coeficiente"))});
        });
    // A deposit taken from each line has no lots read here (the single lookup answers none).
    if (vb::Trim(IdDeposito).compare(QLatin1String("ELDELGRID"), Qt::CaseInsensitive) == 0) return;
    if (!depositoLotes_.isNull() && depositoLotes_ != IdDeposito) lotes_.clear();
    depositoLotes_ = IdDeposito;
    QSet<QString> sinLotes;
    const QString conLotes = Lista(codigos, lotes_, sinLotes);
    if (conLotes.isEmpty()) return;
    for (const QString& c : sinLotes) lotes_[c];
    Recorre(SentenciaLotes(conLotes, IdDeposito) + QStringLiteral("IDARTICULO, NROLOTE"), [&](ado::Recordset& rs) {
        lotes_[Clave(Columna(rs, "IDARTICULO"))].emplace_back(Columna(rs, "NroLote"),
                                                           UtilTexto().TextoADouble(Columna(rs, "Cantidad")));
    });
}

std::optional<QString> ArticulosLeidos::Texto(const QString& codigo, const QString& columna) const {
    const int i = ColumnaArticulo(columna);
    if (i < 0) return std::nullopt;
    const auto a = articulos_.constFind(Clave(codigo));
    if (a == articulos_.cend()) return std::nullopt;
    return (*a)[static_cast<size_t>(i)];
}

std::optional<bool> ArticulosLeidos::Insumos(const QString& codigo, std::vector<RegCodigoCantidad>& insumos) const {
    const auto i = insumos_.constFind(Clave(codigo));
    if (i == insumos_.cend()) return std::nullopt;
    // The list ends with an unfilled element, as the single lookup leaves it.
    insumos = *i;
    insumos.emplace_back();
    return !i->empty();
}

std::optional<bool> ArticulosLeidos::Lotes(const QString& codigo, std::vector<RegCodigoCantidad>& lotes,
                                           double cantidad) const {
    const auto l = lotes_.constFind(Clave(codigo));
    if (l == lotes_.cend()) return std::nullopt;
    return RepartoLotes(*l, cantidad, lotes);
}

std::optional<bool> ArticulosLeidos::Equivalencias(const QString& codigo, const QString& IdUnidadEquiv, QString& Operador,
                                                   QString& IdUnidad, double& Coeficiente, bool& SinUnidad) const {
    const auto e = equivalencias_.constFind(Clave(codigo));
    if (e == equivalencias_.cend()) return std::nullopt;
    Coeficiente = 0;
    SinUnidad = false;
    QString unidad = IdUnidad;
    if (unidad.isEmpty()) {
        const std::optional<QString> propia = Texto(codigo, QStringLiteral("IDUNIDAD"));
        if (!propia) return std::nullopt;
        unidad = vb::Trim(*propia);
    }
    if (vb::Trim(unidad).isEmpty()) {
        SinUnidad = true;
        return false;
    }
    IdUnidad = unidad;
    const auto igual = [](const QString& a, const QString& b) { return vb::Trim(a).compare(vb::Trim(b), Qt::CaseInsensitive) == 0; };
    // The direct equivalence divides, the inverse one multiplies.
    for (const auto& [desde, hacia, operador] : {std::tuple{IdUnidad, IdUnidadEquiv, "/"}, std::tuple{IdUnidadEquiv, IdUnidad, "*"}}) {
        for (const Equivalencia& q : *e) {
            if (!igual(q.unidad, desde) || !igual(q.equivalente, hacia)) continue;
            Coeficiente = q.coeficiente;
            Operador = QString::fromLatin1(operador);
            return true;
        }
    }
    return false;
}

}  // namespace Stock
