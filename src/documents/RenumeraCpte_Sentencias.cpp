// The statements of a voucher move: each table's column list read from the table itself, the
// copies under the new key as INSERT … SELECT naming their columns, the applications pointed at
// the new key, the entry copied line by line under its new entry number, and the deletes under
// the old key. Every value goes in as a literal of the data layer.
#include "documents/RenumeraCpte.h"
#include "platform/vb/Strings.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"

namespace renumera {

namespace {

const QString kFin = QStringLiteral("\r\n\r\n");   // after every copy

QString Q(const QString& valor) { return ModGlobal::gDB->SQLValue(QVariant(valor), QStringLiteral("'")); }

// The filled type the origin's rows are selected by.
QString TipoLleno(const QString& tc) { return UtilTexto().Rellena(tc.trimmed()); }

}  // namespace

// The two lists have no type in common, so a type belongs to one group at most.
const QStringList kTiposVentas = {"FP", "NCFP", "FC", "NC", "ND", "NP", "RM", "OT", "PR", "CB", "CBFP", "CBCT",
                                  "PG", "OPG", "TKFC", "TK", "REC"};
const QStringList kTiposCompras = {"FPC", "NCCP", "FCC", "NCC", "NDC", "OC", "RMC"};

QString ListaColumnas::Texto() const {
    QString t;
    for (const QString& n : nombres) t += QLatin1Char('[') + n + QStringLiteral("] ,");
    // Each name adds its own comma, and the last one is cut here. An empty list gives an empty
    // text, which cannot serve as an INSERT column list.
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

// Walks the names in the same order as Texto, which is what pairs each selected value with its
// column. With names TC, NUMERO, TOTAL and TC replaced by 'FC', the result is "'FC' ,[NUMERO]
// ,[TOTAL] ".
QString ListaColumnas::Editada(std::initializer_list<std::pair<const char*, QString>> valores) const {
    QString t;
    for (const QString& n : nombres) {
        QString pieza = QLatin1Char('[') + n + QLatin1Char(']');
        // A replacement whose name is not among the table's columns is ignored without notice.
        // Values are inserted as given, so they must already be literals, plain numbers or NULL.
        for (const auto& [nombre, valor] : valores)
            if (n.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) pieza = valor;
        t += pieza + QStringLiteral(" ,");
    }
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

ListaColumnas LeeColumnas(const QString& consulta) {
    ListaColumnas l;
    ado::Recordset rs;
    QString sql = consulta;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QString nombre = rs.Fields(i).Name;
        // Leaving "Id" out keeps the origin row's value from being carried into its copy. The name
        // is trimmed only for this comparison and kept exactly as read, because it is later
        // bracketed as a column name.
        if (nombre.trimmed().compare(QLatin1String("Id"), Qt::CaseInsensitive) != 0) l.nombres << nombre;
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return l;
}

Tablas TablasDe(bool compras) {
    // The order follows the fields of Tablas: header, articles, tasks, observations. Swapping two
    // would pair a table with another table's column list in Lote.
    if (compras) return {"C_MV_CPTE", "C_mv_CpteInsumos", "C_mv_CpteTareas", "C_MV_CPTE_OBSERV"};
    return {"V_MV_CPTE", "V_mv_CpteInsumos", "V_mv_CpteTareas", "V_MV_CPTE_OBSERV"};
}

// Copies come first, then the applications are updated, and the deletes go last because the copies
// read the rows under the old key. The new key and type together must differ from the old ones;
// otherwise the closing deletes would match the fresh copies as well.
QString Lote(const Plan& p) {
    const Tablas t = TablasDe(p.Compras);
    const QString destino = Q(p.Destino);
    // The voucher key is the plain joining of its parts: "0001", "00000123" and "A" give
    // '000100000123A'. The parts must keep their stored width, or IDCOMPROBANTE matches nothing.
    const QString origen = Q(p.Origen());
    const QString nuevo = Q(p.Nuevo());
    const QString tipoLleno = Q(TipoLleno(p.TC));
    QString s;
    // Reads and writes the same table: the column list comes from l, the values from lista, which
    // must be an edited form of that same l so that both sides line up.
    const auto copia = [&](const QString& tabla, const ListaColumnas& l, const QString& lista, const QString& donde) {
        s += QStringLiteral(" INSERT INTO ") + tabla + QStringLiteral(" (") + l.Texto() + QStringLiteral(") SELECT ") +
             lista + QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE IDCOMPROBANTE = ") + origen + donde + kFin;
    };
    if (p.EsCpte) {
        if (!p.SoloAsiento) {
            // The header keeps ANULADA as it is: an annulled voucher stays annulled under its new key.
            copia(t.cabecera, p.Cabecera,
                  p.Cabecera.Editada({{"IDCOMPROBANTE", nuevo}, {"SUCURSAL", Q(p.Nvo_Suc)}, {"NUMERO", Q(p.Nvo_Nro)},
                                      {"LETRA", Q(p.Nvo_Letra)}, {"TC", destino}}),
                  QStringLiteral(" AND TC = ") + tipoLleno + p.Condicion);
            // Every observation row goes along, whatever its kind: the deletes remove them all.
            for (const auto& [tabla, lista] : {std::pair{t.tareas, &p.Tareas}, std::pair{t.insumos, &p.Insumos},
                                               std::pair{t.observaciones, &p.Observaciones}})
                copia(tabla, *lista, lista->Editada({{"IdComprobante", nuevo}, {"TC", destino}}),
                      QStringLiteral(" AND TC = ") + tipoLleno);
        }
        // Stock sits in one table for both groups, so its name does not come from Tablas. It is
        // copied even when the header is missing.
        copia(QStringLiteral("V_MV_STOCK"), p.Stock, p.Stock.Editada({{"IdComprobante", nuevo}, {"TC", destino}}),
              QStringLiteral(" AND TC = ") + tipoLleno + p.Condicion);
        // Applications are changed in place instead of copied, so they need no delete below. This
        // statement covers the rows carrying the voucher in their own key columns.
        s += QStringLiteral("UPDATE MV_APLICACION SET NUMERO = ") + Q(p.Nvo_Nro) + QStringLiteral(", LETRA = ") +
             Q(p.Nvo_Letra) + QStringLiteral(", SUCURSAL = ") + Q(p.Nvo_Suc) + QStringLiteral(", TC = ") + destino +
             QStringLiteral(", IDCOMPROBANTE = ") + nuevo + QStringLiteral(" WHERE TC = ") + Q(p.TC) +
             QStringLiteral(" AND SUCURSAL = ") + Q(p.Suc) + QStringLiteral(" AND NUMERO = ") + Q(p.Nro) +
             QStringLiteral(" AND LETRA = ") + Q(p.Letra) + kFin;
        // The same voucher may also stand in the origin columns of application rows; without this
        // second update those would still point at the old key.
        s += QStringLiteral("UPDATE MV_APLICACION SET NUMERO_ORIGEN = ") + Q(p.Nvo_Nro) +
             QStringLiteral(", LETRA_ORIGEN = ") + Q(p.Nvo_Letra) + QStringLiteral(", SUCURSAL_ORIGEN = ") +
             Q(p.Nvo_Suc) + QStringLiteral(", TCO_ORIGEN = ") + destino + QStringLiteral(", IDCOMPROBANTE_ORIGEN = ") +
             nuevo + QStringLiteral(" WHERE TCO_ORIGEN = ") + Q(p.TC) + QStringLiteral(" AND SUCURSAL_ORIGEN = ") +
             Q(p.Suc) + QStringLiteral(" AND NUMERO_ORIGEN = ") + Q(p.Nro) + QStringLiteral(" AND LETRA_ORIGEN = ") +
             Q(p.Letra) + kFin;
    }
    // The entry, one line number at a time, under the new entry number.
    const bool sinLibroIva = UtilTexto().EstaEnLista(p.Destino.trimmed(), {"FP", "FPC", "NCP", "NCCP"});
    // Entry lines are found by type, point of sale, number and letter in separate columns, not by
    // the joined key used for the voucher tables.
    const QString claveAsiento = QStringLiteral(" FROM MV_ASIENTOS WHERE TC = ") + Q(UtilTexto().Rellena(p.TC, 4)) +
                                 QStringLiteral(" AND SUCURSAL = ") + Q(p.Suc) + QStringLiteral(" AND NUMERO = ") +
                                 Q(p.Nro) + QStringLiteral(" AND LETRA = ") + Q(p.Letra);
    // A highest line of 3 gives three INSERTs; a gap in the numbering just copies no row, and 0
    // gives none. MaxSecuencia must reach the last line matching the date condition, since the
    // delete below is not limited by line and would remove lines left uncopied.
    for (int secuencia = 1; secuencia <= p.MaxSecuencia; ++secuencia) {
        // Both lists set the new key and entry number; for the types tested above, LIVA_TIPO is
        // also set to NULL in place of the stored value.
        const QString lista =
            sinLibroIva ? p.Asiento.Editada({{"TC", destino}, {"Sucursal", Q(p.Nvo_Suc)}, {"Numero", Q(p.Nvo_Nro)},
                                             {"Letra", Q(p.Nvo_Letra)},
                                             {"NUMERO ASIENTO", QString::number(p.NroAsiento)},
                                             {"LIVA_TIPO", QStringLiteral("NULL")}})
                        : p.Asiento.Editada({{"TC", destino}, {"Sucursal", Q(p.Nvo_Suc)}, {"Numero", Q(p.Nvo_Nro)},
                                             {"Letra", Q(p.Nvo_Letra)},
                                             {"NUMERO ASIENTO", QString::number(p.NroAsiento)}});
        s += QStringLiteral(" INSERT INTO MV_ASIENTOS (") + p.Asiento.Texto() + QStringLiteral(") SELECT ") + lista +
             claveAsiento + QStringLiteral(" and secuencia = ") + QString::number(secuencia) + p.Condicion + kFin;
    }
    // The rows under the old key.
    s += vb::vbCr + vb::vbCr + vb::vbCr;
    const QString delCpte = QStringLiteral(" WHERE IDCOMPROBANTE = ") + origen + QStringLiteral(" AND TC = ") + Q(p.TC);
    if (p.EsCpte) {
        // The date condition goes on the stock and header deletes because their copies carry it
        // too; a delete wider than its copy would lose rows. Articles, tasks and observations are
        // copied and deleted without it.
        s += vb::vbCr + QStringLiteral("DELETE V_MV_STOCK") + delCpte + p.Condicion;
        for (const QString& tabla : {t.insumos, t.tareas, t.observaciones})
            s += vb::vbCr + QStringLiteral("DELETE ") + tabla + delCpte;
        s += vb::vbCr + QStringLiteral("DELETE ") + t.cabecera + delCpte + p.Condicion;
    }
    // Outside the voucher branch, so the entry under the old key is removed for types without rows
    // in the voucher tables as well.
    s += vb::vbCr + QStringLiteral("DELETE MV_ASIENTOS WHERE SUCURSAL = ") + Q(p.Suc) + QStringLiteral(" AND NUMERO = ") +
         Q(p.Nro) + QStringLiteral("  AND LETRA = ") + Q(p.Letra) + QStringLiteral(" AND TC = ") + Q(p.TC) + p.Condicion;
    return QStringLiteral(" BEGIN TRANSACTION ") + vb::vbCr + vb::vbCr + s;
}

}  // namespace renumera
