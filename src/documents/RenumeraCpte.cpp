// The voucher move: the checks of the keys, the origin and the entry type, then the batch built
// by the statement builder, run as one transaction and ended as the connection's error list
// decides. The moving of a range and the boxes belong to the renumbering window.
#include "documents/RenumeraCpte.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Periodos.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QDate>
#include <optional>
#include <vector>

using renumera::kTiposCompras;
using renumera::kTiposVentas;

namespace {

// Writes a text value as an SQL literal through the global database object; the key comparisons
// below are built with it.
QString Q(const QString& valor) { return ModGlobal::gDB->SQLValue(QVariant(valor), QStringLiteral("'")); }

// Decides where a voucher is looked up: sales and purchase types have a header table of their own,
// the others only lines in MV_ASIENTOS.
enum class Grupo { Ventas, Compras, Otro };

// The sales list is asked first, so a type found in both lists would count as sales.
Grupo GrupoDe(const QString& tc) {
    const UtilTexto util;
    if (util.EstaEnLista(tc, kTiposVentas)) return Grupo::Ventas;
    if (util.EstaEnLista(tc, kTiposCompras)) return Grupo::Compras;
    return Grupo::Otro;
}

// A date box: empty when blank, nothing when it holds no date.
std::optional<QString> FechaDeCaja(const QString& texto) {
    if (texto.trimmed().isEmpty()) return QString();
    if (!vb::IsDate(vb::Variant(texto.trimmed()))) return std::nullopt;
    // Only the day is kept: a box with a time of 15:30 gives that day at 00:00.
    const QDate d = vb::CDate(vb::Variant(texto.trimmed())).date();
    return ModGlobal::gDB->SQLValue(QVariant(QDateTime(d, QTime(0, 0))), QStringLiteral("'"));
}

// The first row of a read, if any: its "fecha".
struct Lectura {
    bool hay = false;
    vb::Variant fecha;
};
// Tells whether a query has a row; a recordset that did not open counts as no row. Ask for the
// date only when the query returns a "fecha" column.
Lectura Lee(const QString& consulta, bool conFecha = false) {
    ado::Recordset rs;
    QString sql = consulta;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    Lectura l;
    l.hay = rs.State() == ado::adStateOpen && !rs.EOF_();
    // The value is taken before the recordset is closed.
    if (l.hay && conFecha) l.fecha = rs.Fields(QStringLiteral("fecha")).Value;
    ModGlobal::gDB->CierraRecordset(rs);
    return l;
}

// Starts with a blank so that it can follow a table name directly, and stays open at the end so
// that callers can append further " AND" conditions.
QString ClaveAsiento(const QString& tc, const QString& suc, const QString& nro, const QString& letra) {
    return QStringLiteral(" WHERE TC = ") + Q(tc) + QStringLiteral(" AND SUCURSAL = ") + Q(suc) +
           QStringLiteral(" AND NUMERO = ") + Q(nro) + QStringLiteral(" AND LETRA = ") + Q(letra);
}

}  // namespace

// One call's working values.
struct RenumeraCpte::Movimiento {
    bool uno = false;   // the renumbering of one voucher (its own checks and wording)
    QString rutina;
    QString Origen, Nuevo;
    renumera::Plan plan;
    // The batch is handed back as text and not run.
    bool soloTexto = false;
    // Set by GeneraFacturaEnBaseAOtra only; it may stay null otherwise because it is written just
    // when soloTexto is on.
    QString* sentencia = nullptr;
    // Both come from the origin's date and are kept as text. The period "NO" marks an origin
    // without rows; the month is then left empty.
    QString periodo, mes;
};

// Says nothing while a range is being moved, so one voucher that fails its checks does not halt
// the range with a box. The caller must still end the move itself.
void RenumeraCpte::Detiene(const QString& mensaje, const QString& titulo) const {
    if (!entradas.EnRango) ui::MsgBox(mensaje, ui::vbCritical, titulo);
}

void RenumeraCpte::Informa(const QString& texto) const {
    if (entradas.Mensaje) entradas.Mensaje(texto);
}

// SentenciaSQL is written only when SoloDevolverSentencia is set and every check has passed;
// otherwise the caller's text stays as it was.
void RenumeraCpte::GeneraFacturaEnBaseAOtra(const QString& TC, const QString& Suc, const QString& Nro,
                                            const QString& Letra, const QString& Nvo_Suc, const QString& Nvo_Nro,
                                            const QString& Nvo_Letra, bool SoloDevolverSentencia,
                                            QString& SentenciaSQL) {
    Movimiento m;
    m.rutina = QStringLiteral("GeneraFacturaEnBaseAOtra");
    m.plan.TC = TC.trimmed();
    m.plan.Suc = Suc, m.plan.Nro = Nro, m.plan.Letra = Letra;
    m.plan.Nvo_Suc = Nvo_Suc, m.plan.Nvo_Nro = Nvo_Nro, m.plan.Nvo_Letra = Nvo_Letra;
    m.soloTexto = SoloDevolverSentencia;
    m.sentencia = &SentenciaSQL;
    Mueve(m);
}

// The single renumbering: Mueve then ignores the date boxes, does not fall back to the origin's
// type as destination, demands equal letters and stops when the origin has no entry.
void RenumeraCpte::ControlaNumeroOC(const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                                    const QString& Nvo_Suc, const QString& Nvo_Nro, const QString& Nvo_Letra) {
    Movimiento m;
    m.uno = true;
    m.rutina = QStringLiteral("ControlaNumeroOC");
    m.plan.TC = TC.trimmed();
    m.plan.Suc = Suc, m.plan.Nro = Nro, m.plan.Letra = Letra;
    m.plan.Nvo_Suc = Nvo_Suc, m.plan.Nvo_Nro = Nvo_Nro, m.plan.Nvo_Letra = Nvo_Letra;
    Mueve(m);
}

// Runs the checks as an ordered list of steps that fill the plan, then builds the batch and runs
// it or returns it. Later steps rely on earlier ones: "claves" needs the destination,
// "tipoAsiento" the period from "origen", and "columnas" the flags set there.
void RenumeraCpte::Mueve(Movimiento& m) {
    renumera::Plan& p = m.plan;
    const UtilTexto util;
    const Grupo grupo = GrupoDe(p.TC);
    bool fin = false;
    // Reports and raises fin, which RunTrapped is given as its stop condition. It returns nothing,
    // so a step can leave with "return detiene(...)".
    const auto detiene = [&](const QString& mensaje, const QString& titulo = QStringLiteral("Aviso al operador!!!")) {
        Detiene(mensaje, titulo);
        fin = true;
    };
    std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("fechas"),
         [&] {
             // Leaves Condicion empty, which also makes the next step pass without a check.
             if (m.uno) return;
             const std::optional<QString> desde = FechaDeCaja(entradas.FhDesde);
             const std::optional<QString> hasta = FechaDeCaja(entradas.FhHasta);
             if (!desde || !hasta) {
                 // Shown directly and not through Detiene, so it appears during a range as well.
                 ui::MsgBox(QStringLiteral("La Fecha Ingresada no es válida!!!"), ui::vbCritical,
                            QStringLiteral("Aviso al Operador"));
                 fin = true;
                 return;
             }
             // The condition opens with AND because it is appended to a WHERE. Both boxes give "
             // AND (FECHA>=a AND FECHA<=b) ", one box gives only its side, and two blank boxes
             // give nothing.
             if (!desde->isEmpty() && !hasta->isEmpty())
                 p.Condicion = QStringLiteral(" AND (FECHA>=") + *desde + QStringLiteral(" AND FECHA<=") + *hasta +
                               QStringLiteral(") ");
             else if (!desde->isEmpty())
                 p.Condicion = QStringLiteral(" AND (FECHA>=") + *desde + QStringLiteral(") ");
             else if (!hasta->isEmpty())
                 p.Condicion = QStringLiteral(" AND (FECHA<=") + *hasta + QStringLiteral(" )");
         }},
        {QStringLiteral("rango"),
         [&] {
             if (p.Condicion.isEmpty()) return;
             // The header of the type's own group; an entry-only type has only its entry.
             bool hay = Lee(QStringLiteral("SELECT * FROM MV_ASIENTOS") + ClaveAsiento(p.TC, p.Suc, p.Nro, p.Letra) +
                            QStringLiteral(" ") + p.Condicion)
                            .hay;
             // Sales and purchase vouchers must have both their entry and their header inside the
             // dates; the header is read only when the entry was found.
             if (hay && grupo != Grupo::Otro)
                 hay = Lee(QStringLiteral("SELECT * FROM ") + renumera::TablasDe(grupo == Grupo::Compras).cabecera +
                           QStringLiteral(" WHERE TC = ") + Q(p.TC) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                           Q(p.Origen()) + QStringLiteral(" ") + p.Condicion)
                           .hay;
             if (!hay) {
                 ui::MsgBox(QStringLiteral("No existe el comprobante en el rango de fechas informado."), ui::vbCritical,
                            QStringLiteral("Aviso al Operador"));
                 fin = true;
             }
         }},
        {QStringLiteral("destino"),
         [&] {
             // Within this function only a failed batch or commit turns it off again, so a move
             // stopped by one of the checks below leaves it true.
             SinError = true;
             // The destination type is the first that is not blank: TC_D, then TC, then, except
             // for a single renumbering, the voucher's own type.
             p.Destino = entradas.TC_D.trimmed();
             if (p.Destino.isEmpty()) p.Destino = entradas.TC.trimmed();
             if (p.Destino.isEmpty() && !m.uno) p.Destino = p.TC;
             Informa(QStringLiteral("Generando : ") + p.Destino + QStringLiteral(" ") + p.Nvo_Suc + QStringLiteral("-") +
                     p.Nvo_Nro + QStringLiteral("-") + p.Nvo_Letra);
         }},
        {QStringLiteral("claves"),
         [&] {
             // Compared trimmed, so a key made of blanks counts as not informed. The destination
             // is tested apart because a single renumbering may have left it empty.
             const QVariantList claves = {p.TC, p.Suc.trimmed(), p.Nro.trimmed(), p.Letra.trimmed(),
                                          p.Nvo_Suc.trimmed(), p.Nvo_Nro.trimmed(), p.Nvo_Letra.trimmed()};
             if (nIn(QString(), claves) || p.Destino.isEmpty())
                 return detiene(QStringLiteral("Debe informar un campo. NO PUEDE CONTINUAR!!!"));
             // Val reads the leading digits, so "0012" gives 12 while "0000" and "ABC" give 0 and
             // stop the move. The values are cast to the same integer type as the zero they are
             // compared with.
             const QVariantList numeros = {static_cast<qlonglong>(vb::Val(p.Suc)), static_cast<qlonglong>(vb::Val(p.Nro)),
                                           static_cast<qlonglong>(vb::Val(p.Nvo_Suc)),
                                           static_cast<qlonglong>(vb::Val(p.Nvo_Nro))};
             if (nIn(QVariant(qlonglong(0)), numeros))
                 return detiene(QStringLiteral("EL CAMPO DEBE SER <> DE CERO NO PUEDE CONTINUAR!!!"));
             if (entradas.Repinta) entradas.Repinta();
             if (m.uno && p.Letra.compare(p.Nvo_Letra, Qt::CaseInsensitive) != 0)
                 return detiene(QStringLiteral("La letra Origen y destino deben ser Iguales"));
         }},
        {QStringLiteral("nuevaClave"),
         [&] {
             const QString nuevo = Q(p.Nuevo());
             // Types without a header table are searched in the entries by the four separate key
             // columns; the others by type and the joined IDCOMPROBANTE.
             if (grupo == Grupo::Otro) {
                 if (Lee(QStringLiteral("SELECT TOP 1 * FROM MV_ASIENTOS") +
                         ClaveAsiento(p.Destino, p.Nvo_Suc, p.Nvo_Nro, p.Nvo_Letra))
                         .hay)
                     detiene(QStringLiteral("EL NUEVO COMPROBANTE YA EXISTE!!!"));
                 return;
             }
             const QString tabla = renumera::TablasDe(grupo == Grupo::Compras).cabecera;
             if (!Lee(QStringLiteral("SELECT TOP 1 * FROM ") + tabla + QStringLiteral(" WHERE TC = ") + Q(p.Destino) +
                      QStringLiteral(" AND IDCOMPROBANTE = ") + nuevo)
                      .hay)
                 return;
             // Only sales vouchers outside the single renumbering get the wording that names the
             // key.
             if (grupo == Grupo::Ventas && !m.uno)
                 detiene(QStringLiteral("EL NUEVO COMPROBANTE ") + p.Destino + QStringLiteral(" ") + p.Nuevo() +
                         QStringLiteral(" YA EXISTE!!!"));
             else
                 detiene(QStringLiteral("EL NUEVO COMPROBANTE YA EXISTE!!!"));
         }},
        {QStringLiteral("origen"),
         [&] {
             // These flags go with the plan and also decide below which tables have their columns
             // read.
             p.EsCpte = grupo != Grupo::Otro;
             p.Compras = grupo == Grupo::Compras;
             const QString asiento = QStringLiteral("SELECT * FROM MV_ASIENTOS") +
                                     ClaveAsiento(p.TC, p.Suc, p.Nro, p.Letra);
             Lectura l;
             if (p.EsCpte) {
                 l = Lee(QStringLiteral("SELECT TOP 1 * FROM ") + renumera::TablasDe(p.Compras).cabecera +
                             QStringLiteral(" WHERE TC = ") + Q(util.Rellena(p.TC)) +
                             QStringLiteral(" AND IDCOMPROBANTE = ") + Q(p.Origen()),
                         true);
                 // A voucher type without a header can still have an entry; then only the entry is
                 // moved. With neither, the move stops.
                 if (!l.hay) {
                     p.SoloAsiento = true;
                     l = Lee(asiento, true);
                     if (!l.hay) return detiene(QStringLiteral("El Comprobante de Origen no Existe!!!"));
                 }
             } else {
                 l = Lee(asiento, true);
                 // For an entry-only type outside the single renumbering a missing entry is no
                 // error: the period becomes "NO" and "columnas" ends the move without a message.
                 if (!l.hay && m.uno) return detiene(QStringLiteral("El Comprobante de Origen no Existe!!!"));
             }
             if (!l.hay) {
                 m.periodo = QStringLiteral("NO");
                 return;
             }
             const QString fecha = util.TextoCampo(l.fecha);
             m.periodo = QString::number(ModGlobal::ObtienePeriodo(fecha));
             m.mes = QString::number(vb::CDate(l.fecha).date().month());
         }},
        {QStringLiteral("tipoAsiento"),
         [&] {
             // The entry type is looked up from the accounting equivalent of the voucher type;
             // without one the entry cannot be numbered, so the move stops.
             const QString tipo = ObtieneTipoRegCont(ObtieneEQCpteCont(p.TC));
             if (tipo.isEmpty())
                 return detiene(QStringLiteral("No se ha informado El Tipo de Registro que generará el Asiento, corrija "
                                               "esto desde configuración y vuelva a intentarlo"),
                                QStringLiteral("Aviso al Operador"));
             // The number depends on the month and period of the origin's date, which exist only
             // when a row was found.
             if (m.periodo != QLatin1String("NO")) p.NroAsiento = UltimoNumeroAsiento(m.mes, m.periodo, tipo);
         }},
        {QStringLiteral("columnas"),
         [&] {
             if (m.periodo == QLatin1String("NO")) {
                 // Only an entry-only type without entry lines gets here: nothing to move.
                 fin = true;
                 return;
             }
             p.Asiento = renumera::LeeColumnas(QStringLiteral("SELECT TOP 1 * FROM MV_ASIENTOS "));
             // The header, supply, task and remark tables take part only when the voucher has a
             // header; the entry and stock columns are read in either case.
             if (p.EsCpte && !p.SoloAsiento) {
                 const renumera::Tablas t = renumera::TablasDe(p.Compras);
                 p.Cabecera = renumera::LeeColumnas(QStringLiteral("SELECT TOP 1 * FROM ") + t.cabecera);
                 p.Insumos = renumera::LeeColumnas(QStringLiteral("SELECT TOP 1 * FROM ") + t.insumos);
                 p.Tareas = renumera::LeeColumnas(QStringLiteral("SELECT TOP 1 * FROM ") + t.tareas);
                 p.Observaciones = renumera::LeeColumnas(QStringLiteral("SELECT TOP 1 * FROM  ") + t.observaciones);
             }
             p.Stock = renumera::LeeColumnas(QStringLiteral("SELECT TOP 1 * FROM V_MV_STOCK "));
         }},
        {QStringLiteral("secuencias"),
         [&] {
             ado::Recordset rs;
             QString sql = QStringLiteral("Select MAX(SECUENCIA) AS SECUENCIA from mv_asientos ") +
                           ClaveAsiento(util.Rellena(p.TC, 4), p.Suc, p.Nro, p.Letra) + p.Condicion;
             ModGlobal::gDB->AbrirRecordset(sql, rs);
             // MAX over no matching rows still returns one row, holding NULL, so the end-of-rows
             // test alone is not enough. Zero then stands for no lines.
             p.MaxSecuencia = 0;
             if (rs.State() == ado::adStateOpen && !rs.EOF_() &&
                 !vb::IsNull(rs.Fields(QStringLiteral("SECUENCIA")).Value))
                 p.MaxSecuencia = static_cast<int16_t>(vb::CInt(rs.Fields(QStringLiteral("SECUENCIA")).Value));
             ModGlobal::gDB->CierraRecordset(rs);
         }},
    };
    // An error raised inside a step goes to DialogoError under the name of the public method that
    // was called, and its answer decides how the run goes on.
    const vb::TrapResult r = vb::RunTrapped(
        pasos, [&] { return fin; },
        [&](const vb::VbError& e, const vb::TrappedStep&) { return util.DialogoError(e, -1, m.rutina); });
    // Past this point every check has passed and the plan is complete.
    if (fin || r == vb::TrapResult::Aborted) return;

    // The destination as the tables store a type.
    p.Destino = util.Rellena(p.Destino);
    const QString lote = renumera::Lote(p);
    if (m.soloTexto) {
        *m.sentencia = lote;
        return;
    }
    ado::Connection& cn = ModGlobal::gDB->gCnn;
    long afectadas = 0;
    QString error;
    // Errors left by earlier statements would otherwise be taken for a failure of this batch.
    cn.ErrorsList().Clear();
    try {
        cn.Execute(lote, &afectadas);
    } catch (const vb::VbError& e) {
        error = e.Description;
    }
    // A batch can leave errors in the list without throwing, so the list is read as well. Its
    // first entry replaces the text of a caught exception.
    if (cn.ErrorsList().Count() > 0) error = cn.ErrorsList().Item(0).Description;
    // The commit is sent apart, once neither source shows an error; if it fails itself, its
    // message leads to the rollback below.
    if (error.isEmpty()) {
        try {
            cn.Execute(QStringLiteral(" COMMIT TRANSACTION"));
        } catch (const vb::VbError& e) {
            error = e.Description;
        }
    }
    if (!error.isEmpty()) {
        SinError = false;
        // Undoes the whole move; a connection already lost has nothing left to undo.
        try {
            if (cn.State() == ado::adStateOpen) cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        } catch (const vb::VbError&) {
        }
        // Also removes what the rollback may have added, so the shared connection is left with an
        // empty list.
        cn.ErrorsList().Clear();
        // Unlike the messages of the checks, this one is shown during a range too.
        ui::MsgBox(error, ui::vbOKOnly);
        return;
    }
    // A batch that reports no affected rows has been committed all the same, but no voucher is
    // announced.
    if (afectadas != 0)
        Informa(QStringLiteral("Se Ha generado el Comprobante Nro : ") + p.Nvo_Suc + QStringLiteral("-") + p.Nvo_Nro +
                QStringLiteral("-") + p.Nvo_Letra);
}
