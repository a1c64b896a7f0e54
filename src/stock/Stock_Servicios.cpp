// The stock module's services for single callers: the next free number of a stock voucher, the
// lots that cover a quantity leaving a deposit, the inputs of a manufactured article and the line
// format of imported movements. Values enter the statements as text literals, apostrophes doubled.
#include "stock/Stock.h"
#include "accounting/ast_Numeracion.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace Stock {

using ast::numeracion::HayFila;
using ast::numeracion::Trampa;

namespace {

// AbrirRecordset receives a local copy of the text, so callers can pass a temporary or a const
// string. The recordset is read-only and forward-only: each caller walks it once, from the first
// row to the last, and closes it itself.
void Abre(const QString& consulta, ado::Recordset& rs) {
    QString sql = consulta;
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
}

// Field values are handled as text, so callers test for blank with isEmpty and convert numbers
// themselves.
QString Campo(ado::Recordset& rs, const QString& nombre) { return UtilTexto().TextoCampo(rs.Fields(nombre).Value); }

}  // namespace

// Works in three steps that share numero, libre and rs: take the proposed number, check whether
// its key is stored, and if it is, number from the highest key. The key is Sucursal + numero +
// Letra, with the branch in characters 1 to 4, the number in 5 to 12 and the letter in 13; the
// SUBSTRING and mid positions below depend on that layout.
QString AsignarNumeroComprobante(const QString& TC, const QString& Sucursal, const QString& Letra) {
    QString numero;
    // Starts false, so only a check that found no row can skip the third step.
    bool libre = false;
    ado::Recordset rs;
    using ModGlobal::Apostrofos;
    const bool completo = vb::RunTrapped(
        {
            [&] {
                // The numbering takes its arguments by reference; with copies, the key is still
                // built from the caller's branch and letter, whatever it does to them.
                QString tc = TC, suc = Sucursal, letra = Letra;
                bool modifica = false;
                ast::Obtener_Nro_Comprobante(tc, suc, numero, letra, modifica, true, QString(), ModGlobal::gUNegocio,
                                             false);
            },
            [&] {
                // The nolock hint also reads rows other sessions have not committed yet, so a
                // voucher still being saved already counts as taken.
                Abre(QStringLiteral("SELECT TC,IDCOMPROBANTE From V_MV_STOCK  with(nolock) WHERE TC = '") + Apostrofos(TC) +
                         QStringLiteral("' AND IDCOMPROBANTE = '") + Apostrofos(Sucursal + numero + Letra) + "'",
                     rs);
                libre = !HayFila(rs);
            },
            [&] {
                if (libre) return;
                // MAX compares the keys as text. This gives the highest number because branch and
                // letter are fixed by the filter and the number is padded with zeros to eight
                // digits.
                Abre(QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK  with(nolock) WHERE TC = '") +
                         Apostrofos(TC) + QStringLiteral("' AND SUBSTRING(IDCOMPROBANTE, 1, 4)= '") + Apostrofos(Sucursal) +
                         QStringLiteral("' AND SUBSTRING(IDCOMPROBANTE, 13, 1)= '") + Apostrofos(Letra) + "'",
                     rs);
                // MAX answers one row even when no voucher matches, with NULL in it, so having a
                // row is not enough and the text is tested as well.
                const QString ultimo = HayFila(rs) ? Campo(rs, QStringLiteral("ULTIMO")) : QString();
                if (ultimo.isEmpty()) {
                    numero = QStringLiteral("00000001");
                } else {
                    // Skips the four branch characters and takes the eight digits: "000100000123A"
                    // gives "00000123", so n is 123 and the new number "00000124".
                    const qint64 n = UtilTexto().TextoACurrency(ultimo.mid(4, 8)).ToDouble();
                    numero = QString::number(n + 1).rightJustified(8, u'0');
                }
            },
        },
        Trampa(QStringLiteral("AsignarNumeroComprobante")));
    // Closed outside the steps, so it happens whether or not they all completed.
    ModGlobal::gDB->CierraRecordset(rs);
    // An empty key tells the caller that no number was assigned; a partly built key is never
    // returned.
    if (!completo) return QString();
    return Sucursal + numero + Letra;
}

// Takes from each lot in the order received until Cantidad is reached. With lots of 5 and 8 and a
// Cantidad of 10, the first gives its 5 and the second 10 - 5 = 5, and the loop stops there.
bool RepartoLotes(const std::vector<std::pair<QString, double>>& conStock, double Cantidad,
                  std::vector<RegCodigoCantidad>& Lotes) {
    // What the caller had in the list is discarded, and one blank element remains even when the
    // answer is false.
    Lotes.assign(1, RegCodigoCantidad{});
    if (conStock.empty()) return false;
    double total = 0;
    for (const auto& [lote, cantidad] : conStock) {
        RegCodigoCantidad& e = Lotes.back();
        e.SetCodigo(lote);
        e.SetIdUnidad(QString());
        double q = cantidad;
        // This lot holds more than is still needed, so it gives just the difference and closes the
        // list.
        if (total + q > Cantidad) {
            q = Cantidad - total;
            total += q;
            e.Cantidad = q;
            break;
        }
        total += q;
        e.Cantidad = q;
        // A lot used up whole opens the element that the next lot fills through Lotes.back().
        Lotes.emplace_back();
    }
    // The lots fell short: 5 and 8 for a Cantidad of 20 leave a rest of 7, recorded under a lot of
    // blanks so that the shortage stays visible to the caller.
    if (Cantidad > total) {
        RegCodigoCantidad resto;
        resto.SetCodigo(QString());
        resto.SetIdUnidad(QString());
        resto.Cantidad = Cantidad - total;
        Lotes.push_back(resto);
    }
    return true;
}

// The filter brings its own operator and quotes, and the deposit enters without quotes, so both
// must arrive as valid SQL. The text ends in ORDER BY and cannot run until the caller adds a
// column.
QString SentenciaLotes(const QString& filtroArticulo, const QString& IdDeposito) {
    return QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo ") + filtroArticulo +
           QStringLiteral(" AND CANTIDAD > 0  AND IDDEPOSITO = ") + UtilTexto().Rellena(vb::Trim(IdDeposito), 4) +
           QStringLiteral(" and not nrolote is null ORDER BY ");
}

bool ArticuloTieneLotes(const QString& IdArticulo, const QString& IdDeposito, std::vector<RegCodigoCantidad>& Lotes,
                        double Cantidad) {
    // Answers before the list is touched, so Lotes keeps whatever the caller had in it.
    if (vb::Trim(IdDeposito).compare(QLatin1String("ELDELGRID"), Qt::CaseInsensitive) == 0) return false;
    bool resultado = false;
    ado::Recordset rs;
    const UtilTexto util;
    vb::RunTrapped(
        {
            [&] {
                // Ordering by NROLOTE decides which lots are used up first, as RepartoLotes keeps
                // the order it receives.
                Abre(SentenciaLotes(QStringLiteral("= '") + ModGlobal::Apostrofos(util.Rellena(IdArticulo, 25)) +
                                        QStringLiteral("'"),
                                    IdDeposito) +
                         QStringLiteral("NROLOTE"),
                     rs);
            },
            [&] {
                std::vector<std::pair<QString, double>> conStock;
                // All rows are read into memory first, which lets RepartoLotes work without a
                // recordset.
                for (; HayFila(rs); rs.MoveNext())
                    conStock.emplace_back(Campo(rs, QStringLiteral("NroLote")),
                                          util.TextoADouble(Campo(rs, QStringLiteral("Cantidad"))));
                resultado = RepartoLotes(conStock, Cantidad, Lotes);
            },
        },
        Trampa(QStringLiteral("ArticuloTieneLotes")));
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}

// The list is rebuilt once the query has run; with SoloConsulta it holds a single blank element
// and just the answer matters.
bool IdArticuloTieneInsumos(const QString& IdArticulo, std::vector<RegCodigoCantidad>& Insumos, bool SoloConsulta) {
    bool resultado = false;
    ado::Recordset rs;
    const UtilTexto util;
    vb::RunTrapped(
        {
            [&] {
                Abre(QStringLiteral("SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = '") +
                         ModGlobal::Apostrofos(util.Rellena(vb::Trim(IdArticulo), 25)) + "'",
                     rs);
            },
            [&] {
                Insumos.assign(1, RegCodigoCantidad{});
                resultado = HayFila(rs);
                // Tested after the answer is set, so a query for existence reads no input row.
                if (!resultado || SoloConsulta) return;
                for (; HayFila(rs); rs.MoveNext()) {
                    // Fills the last element and then opens another, so three inputs give four
                    // elements; callers must not take the last one for an input.
                    RegCodigoCantidad& e = Insumos.back();
                    e.SetCodigo(Campo(rs, QStringLiteral("IdArticuloInsumo")));
                    e.SetIdUnidad(Campo(rs, QStringLiteral("IdUnidadInsumo")));
                    e.Cantidad = util.TextoADouble(Campo(rs, QStringLiteral("Cantidad")));
                    Insumos.emplace_back();
                }
            },
        },
        Trampa(QStringLiteral("IdArticuloTieneInsumos")));
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}

// Sets the three outputs together from one row of the table, so text, code and separator agree
// with each other.
void FormatoImportacionMovimientos(QString& Formato, QString& CodigoFormato, QString& Separador) {
    struct Fila {
        const char* texto;
        const char* codigo;
        const char* separador;
    };
    // The setting is compared with the whole text, including the run of blanks inside it, so
    // editing a text here makes stations that stored the old one fall back to the first row. That
    // row is the default and must stay first.
    static const Fila kFormatos[] = {
        {"Codigo,Descripcion,Cantidad (Sep: TAB)", "CDC", "\t"},
        {"Codigo,Descripcion,Cantidad (Sep: ,) coma", "CDC", ","},
        {"Codigo,Cantidad             (Sep: TAB)", "CC", "\t"},
        {"Codigo,Cantidad             (Sep: ,) coma", "CC", ","},
        {"Codigo,Cantidad             (Sep: +) Simbolo mas", "CC", "+"},
        {"Codigo (Solo para productos Pesables)", "C", ""},
    };
    QString aux;
    Formato = vb::Trim(ModGlobal::Cfg(QStringLiteral("ImportaMov"), aux));
    if (Formato.isEmpty()) Formato = QString::fromLatin1(kFormatos[0].texto);
    for (const Fila& f : kFormatos) {
        if (Formato.compare(QLatin1String(f.texto), Qt::CaseInsensitive) != 0) continue;
        CodigoFormato = QString::fromLatin1(f.codigo);
        Separador = QString::fromLatin1(f.separador);
        return;
    }
    // A setting that matches no row is replaced by the default, and Formato is rewritten too, so
    // the caller does not keep a text that disagrees with the code.
    Formato = QString::fromLatin1(kFormatos[0].texto);
    CodigoFormato = QString::fromLatin1(kFormatos[0].codigo);
    Separador = QString::fromLatin1(kFormatos[0].separador);
}

}  // namespace Stock
