// The kitchen split of an order: after each printed copy, one ticket per preparation station
// (settings "NPS_IMPRESION_…": the printer in Valor, "rubros|units" in ValorAux) that has lines of
// the order, with the copy's file and caption, listing only those lines, on the station's
// printer. The engine's destination is left as the copy set it.
#include "common/ModGlobal_Objetos.h"
#include "common/MotorReportes.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "printing/ModGlobal_ImprimirComprobante_Estado.h"
#include <utility>
#include <vector>

namespace imprimircpte {

namespace {

using ModGlobal::Apostrofos;

// The comparisons of one list of codes (trimmed, blanks skipped, filled to four characters),
// joined by " or ".
QString Comparaciones(const QString& lista, const QString& columna) {
    const UtilTexto util;
    QStringList partes;
    for (const QString& codigo : lista.split(QLatin1Char(','))) {
        if (codigo.trimmed().isEmpty()) continue;
        partes << QLatin1Char(' ') + columna + QStringLiteral("='") + Apostrofos(util.Rellena(codigo.trimmed(), 4)) +
                      QLatin1Char('\'');
    }
    return partes.join(QStringLiteral(" or "));
}

// The station's condition on the order's lines; empty when the station lists no code.
QString CondicionEstacion(const QString& ValorAux) {
    const qsizetype barra = ValorAux.indexOf(QLatin1Char('|'));
    const QString rubros = Comparaciones(ValorAux.left(barra), QStringLiteral("idrubro"));
    const QString unidades = Comparaciones(ValorAux.mid(barra + 1), QStringLiteral("unegocio"));
    const QString condicionRubros = rubros.isEmpty() ? QString() : QStringLiteral(" (") + rubros + QStringLiteral(") ");
    if (!rubros.isEmpty() && !unidades.isEmpty()) return condicionRubros + QStringLiteral(" and (") + unidades + QStringLiteral(") ");
    if (!unidades.isEmpty()) return QStringLiteral(" (") + unidades + QStringLiteral(") ");
    return condicionRubros;
}

// The article codes of the order's lines that meet the station's condition, each once.
QStringList ArticulosEstacion(const Impresion& i, const QString& condicion) {
    QStringList codigos;
    Paso([&] {
        codigos.clear();
        ado::Recordset rs;
        QString sql = QStringLiteral("SELECT a.TC,a.IDCOMPROBANTE,a.unegocio,b.IDARTICULO,b.descripcion, c.idrubro ") +
                      QStringLiteral(" from V_MV_Cpte a LEFT JOIN V_MV_CpteInsumos b on a.TC=b.TC and a.IDCOMPROBANTE "
                                     "= b.IDCOMPROBANTE and a.IDCOMPLEMENTO = b.IDCOMPLEMENTO ") +
                      QStringLiteral(" LEFT JOIN V_MA_ARTICULOS c ON b.IDARTICULO=c.IDARTICULO WHERE a.TC='") +
                      Apostrofos(i.TC) + QStringLiteral("' and a.IDCOMPROBANTE='") + Apostrofos(i.IdComprobante) +
                      QStringLiteral("' ") + QStringLiteral(" and ") + condicion;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
            const QString codigo = UtilTexto().TextoCampo(rs.Fields(QStringLiteral("IdArticulo")).Value).trimmed();
            if (!codigos.contains(codigo)) codigos << codigo;
        }
        ModGlobal::gDB->CierraRecordset(rs);
    });
    return codigos;
}

}  // namespace

void ImprimeComandas(const Impresion& i, const QString& Archivo) {
    std::vector<std::pair<QString, QString>> estaciones;   // Valor, ValorAux
    Paso([&] {
        estaciones.clear();
        ado::Recordset rs;
        QString sql = QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS[_]IMPRESION[_]%'");
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        const UtilTexto util;
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext())
            estaciones.emplace_back(util.TextoCampo(rs.Fields(QStringLiteral("Valor")).Value),
                                    util.TextoCampo(rs.Fields(QStringLiteral("ValorAux")).Value));
        ModGlobal::gDB->CierraRecordset(rs);
    });
    for (const auto& [valor, valorAux] : estaciones) {
        const QString v = valorAux.trimmed();
        if (v.isEmpty() || !v.contains(QLatin1Char('|'))) continue;
        const QString condicion = CondicionEstacion(v);
        if (condicion.isEmpty()) continue;
        const QStringList codigos = ArticulosEstacion(i, condicion);
        if (codigos.isEmpty()) continue;
        Paso([&] { FijaImpresora(valor); });
        QStringList lineas;
        for (const QString& codigo : codigos)
            lineas << QStringLiteral("{AUX_MV_CPTE.COLUMNA1} = '") + Apostrofos(codigo) + QLatin1Char('\'');
        QString seleccion = i.Seleccion;
        AgregaClausula(seleccion, QStringLiteral("({AUX_MV_CPTE.TIPO} = 'IN' AND (") + lineas.join(QStringLiteral(" OR ")) +
                                      QStringLiteral("))"));
        const QStringList formulas{QString(), QString(), QString(),
                                   QStringLiteral("Encabezado = '") + Apostrofos(i.Leyenda) + QLatin1Char('\''),
                                   QString()};
        Paso([&] {
            gReportes().Imprimir(Archivo, i.Orden, seleccion, ModGlobal::gDSN, formulas,
                                 QStringList{QString(), QString(), QString()});
        });
    }
}

}  // namespace imprimircpte
