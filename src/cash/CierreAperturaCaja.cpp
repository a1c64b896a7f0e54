// The cash record of a box and day: lookup, opening and close. The opening takes its number
// inside its INSERT so that two stations never store one number twice; the close computes the
// balances first and writes them with its stamp in one UPDATE, or writes nothing.
#include "cash/CierreAperturaCaja.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QDate>

namespace CierreAperturaCaja {

// Each call of ObtieneIdCierre overwrites this, also with 0 when the lookup finds nothing.
// AbreCaja reads it straight after its own lookup, so no other lookup may come between the two.
int IdCierreActual = 0;

namespace {

using ModGlobal::gDB;
using ModGlobal::LiteralSQL;

// Attempts of the opening when another box takes the number at the same moment.
constexpr int kIntentosApertura = 5;
// SQL Server's native error number for a row that breaks a primary key or unique constraint. It is
// the one error after which AbreCaja tries again.
constexpr long kClaveDuplicada = 2627;

// The lookups and the opening's INSERT share this form, so a code given without its padding still
// meets the stored record.
QString Caja4(const QString& IdCaja) { return UtilTexto().Rellena(IdCaja, 4); }

// Opens the record of the box and day in rs; false when there is none or the read failed.
bool LeeRegistro(const QString& IdCaja, const QString& FechaOperativa, ado::Recordset& rs) {
    const QString sql = QStringLiteral("Select * from V_Mv_CierreCaja where idCaja = ") + LiteralSQL(Caja4(IdCaja)) +
                        QStringLiteral(" and FechaOperativa = ") + LiteralSQL(DiaOperativo(FechaOperativa));
    try {
        rs.Open(gDB->SS_TSinonimos(sql), gDB->gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        return rs.State() == ado::adStateOpen && !rs.EOF_();
    } catch (const vb::VbError&) {
        // A failed read gives the same answer as a missing record, so ObtieneIdCierre reports 0 in
        // both cases.
        return false;
    }
}

// A column not filled yet, such as the counted cash before the Z, counts as zero instead of
// raising an error in the conversion.
vb::Currency MontoDe(const vb::Variant& v) { return vb::IsNull(v) || vb::IsEmpty(v) ? vb::Currency() : vb::CCur(v); }

// The column name is joined to no SQL: the whole record is read and the field is picked by name.
// Zero can mean a stored zero, a null, no record or a failed read.
vb::Currency ColumnaDelRegistro(const QString& IdCaja, const QString& FechaOperativa, const char* columna) {
    ado::Recordset rs;
    if (!LeeRegistro(IdCaja, FechaOperativa, rs)) return vb::Currency();
    try {
        return MontoDe(rs.Fields(QLatin1String(columna)).Value);
    } catch (const vb::VbError&) {
        return vb::Currency();
    }
}

// The server's clock gives the opening and closing stamps, so they do not depend on the clock of
// each station.
QString AhoraServidor() { return ModGlobal::FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

QString Numero(vb::Currency c) { return gDB->SQLValue(QVariant::fromValue(c), QStringLiteral("@")); }

}  // namespace

// IsDate is asked first because CDate raises an error on text that is no date. The time part is
// dropped: "5/5/2024 14:30" becomes "05/05/2024", while "abc" comes back as it is, only trimmed.
QString DiaOperativo(const QString& Fecha) {
    const QString t = Fecha.trimmed();
    const QDate d = vb::IsDate(vb::Variant(t)) ? vb::CDate(vb::Variant(t)).date() : QDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
}

int ObtieneIdCierre(const QString& IdCaja, const QString& FechaOperativa) {
    ado::Recordset rs;
    int id = 0;
    if (LeeRegistro(IdCaja, FechaOperativa, rs)) {
        try {
            const vb::Variant v = rs.Fields(QStringLiteral("IdCierre")).Value;
            if (!vb::IsNull(v)) id = vb::CLng(v);
        } catch (const vb::VbError&) {
            id = 0;
        }
    }
    // Set on every path, so a failed lookup leaves 0 here and not the number of an earlier box or
    // day.
    IdCierreActual = id;
    return id;
}

// Can be repeated without harm: when the box and day already have a record, its number is returned
// and nothing is inserted.
bool AbreCaja(const QString& IdCaja, const QString& FechaOperativa, int& IdCierre) {
    const QString caja = Caja4(IdCaja);
    // Each round looks the record up again before inserting. If two boxes both see 41 as the
    // highest number, both try 42; the one refused finds no record of its own in the next round
    // and inserts 43.
    for (int intento = 0; intento < kIntentosApertura; ++intento) {
        if (ObtieneIdCierre(caja, FechaOperativa) != 0) {
            IdCierre = IdCierreActual;
            return true;
        }
        // MAX without GROUP BY gives one row even on an empty table, so one record is inserted in
        // that case too, with number 0 + 1 = 1.
        QString sql = QStringLiteral("INSERT INTO V_MV_CIERRECAJA (IdCierre,FechaOperativa,Usuario,Unegocio,IdCaja,"
                                     "FechaApertura) SELECT ISNULL(MAX(IdCierre), 0) + 1, ") +
                      LiteralSQL(DiaOperativo(FechaOperativa)) + QLatin1Char(',') +
                      LiteralSQL(ModGlobal::gUsuarioLogeado) + QLatin1Char(',') + LiteralSQL(ModGlobal::gUNegocio) +
                      QLatin1Char(',') + LiteralSQL(caja) + QLatin1Char(',') + LiteralSQL(AhoraServidor()) +
                      QStringLiteral(" FROM V_MV_CIERRECAJA");
        gDB->EjecutaConsultaSQL(sql);
        ado::Errors& errores = gDB->gCnn.ErrorsList();
        if (errores.Count() == 0) {
            // The INSERT does not hand back the number it took. It is read by box and day, not as
            // the highest number, which may already belong to another box.
            IdCierre = ObtieneIdCierre(caja, FechaOperativa);
            return IdCierre != 0;
        }
        const ado::Error primero = errores.Item(0);
        // A duplicate key: this box and day opened by another station (found at the next lookup)
        // or the number taken by another box (the insert again).
        if (primero.NativeError != kClaveDuplicada || intento + 1 == kIntentosApertura) {
            ui::MsgBox(primero.Description);
            return false;
        }
    }
    return false;
}

// The cash count must be in the record before this call, because CalculaSaldosCaja reads it and
// the initial change back from there. A record that already has a closing stamp is computed and
// stamped again.
bool CierraCaja(const QString& IdCaja, const QString& FechaOperativa, int& IdCierre) {
    QString caja = Caja4(IdCaja);
    const int id = ObtieneIdCierre(caja, FechaOperativa);
    if (id == 0) return false;
    SaldosCaja s;
    QString error;
    if (!CalculaSaldosCaja(caja, FechaOperativa, s, error)) {
        ui::MsgBox(QStringLiteral("No se pudieron calcular los saldos de la caja: ") + error, ui::vbCritical,
                   QStringLiteral("Aviso al operador"));
        return false;
    }
    // Each text carries its own equals sign and is joined to the statement as it stands, so
    // another amount needs just one more entry here.
    const std::pair<const char*, vb::Currency> montos[] = {
        {"TotalVenta = ", s.TotalVenta},
        {"TotalProforma = ", s.TotalProforma},
        {"TotalCob = ", s.TotalCob},
        {"TotalCobP = ", s.TotalCobP},
        {"TotalOtrosIngresos = ", s.TotalOtrosIngresos},
        {"TotalGastos = ", s.TotalGastos},
        {"TotalTarjetas = ", s.TotalTarjetas},
        {"TotalEfectivo = ", s.TotalEfectivo},
        {"TotalEfectivoInformado = ", s.TotalEfectivoInformado},
        {"TotalOtros = ", s.TotalOtros},
        {"CambioInicial = ", s.CambioInicial},
        {"CambioFinal = ", s.CambioFinal},
        {"DifCaja = ", s.DifCaja},
    };
    // Stamp and amounts share one statement, so a record does not get its closing stamp here
    // without its balances.
    QString sql = QStringLiteral("UPDATE V_MV_CIERRECAJA SET FECHACIERRE = ") + LiteralSQL(AhoraServidor()) +
                  QStringLiteral(", USUARIO = ") + LiteralSQL(gDB->gUsuario);
    for (const auto& [columna, monto] : montos) sql += QStringLiteral(", ") + QLatin1String(columna) + Numero(monto);
    sql += QStringLiteral("  WHERE IDCIERRE = ") + QString::number(id);
    gDB->EjecutaConsultaSQL(sql);
    ado::Errors& errores = gDB->gCnn.ErrorsList();
    if (errores.Count() > 0) {
        ui::MsgBox(errores.Item(0).Description);
        return false;
    }
    // Assigned only after the write succeeded; on every false return the caller's value is
    // untouched.
    IdCierre = id;
    return true;
}

// Needs an existing record, and returns false without a message when there is none. It leaves the
// closing stamp alone, so the box stays as open or closed as it was.
bool InformaArqueo(const QString& IdCaja, const QString& FechaOperativa, const ArqueoCaja& Arqueo) {
    const int id = ObtieneIdCierre(IdCaja, FechaOperativa);
    if (id == 0) return false;
    QString sql = QStringLiteral("UPDATE V_MV_CIERRECAJA SET TotalEfectivoInformado = ") + Numero(Arqueo.EfectivoInformado) +
                  QStringLiteral(", CambioInicial = ") + Numero(Arqueo.CambioInicial) +
                  QStringLiteral(" WHERE IDCIERRE = ") + QString::number(id);
    gDB->EjecutaConsultaSQL(sql);
    ado::Errors& errores = gDB->gCnn.ErrorsList();
    if (errores.Count() == 0) return true;
    ui::MsgBox(errores.Item(0).Description);
    return false;
}

// Both counts come from one query. The first looks for a stamped record of this box, the second
// for the day's row marked closed, which holds for all boxes.
bool CajaCerrada(const QString& IdCaja, const QString& FechaOperativa, bool* DiaCerrado) {
    const QString dia = LiteralSQL(DiaOperativo(FechaOperativa));
    const QString sql = QStringLiteral("SELECT (SELECT COUNT(*) FROM V_MV_CIERRECAJA WHERE IdCaja = ") +
                        LiteralSQL(Caja4(IdCaja)) + QStringLiteral(" AND FechaOperativa = ") + dia +
                        QStringLiteral(" AND NOT FECHACIERRE IS NULL) AS CAJA, (SELECT COUNT(*) FROM V_MV_COMANDACAB "
                                       "WHERE FECHA = ") +
                        dia + QStringLiteral(" AND CERRADA = 1) AS DIA");
    // Cleared before the query, so the early returns leave a defined value.
    if (DiaCerrado) *DiaCerrado = false;
    try {
        ado::Recordset rs;
        rs.Open(gDB->SS_TSinonimos(sql), gDB->gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        if (rs.State() != ado::adStateOpen || rs.EOF_()) return false;
        const auto hay = [&rs](const char* campo) {
            const vb::Variant v = rs.Fields(QLatin1String(campo)).Value;
            return !vb::IsNull(v) && vb::CLng(v) > 0;
        };
        const bool dia = hay("DIA");
        if (DiaCerrado) *DiaCerrado = dia;
        return dia || hay("CAJA");
    } catch (const vb::VbError&) {
        return false;
    }
}

// A box counts as pending both when it has no record for the day and when its record lacks the
// closing stamp. Movements with a null or empty box code are left out, since no box could close
// them.
QStringList CajasSinCierre(const QString& FechaOperativa) {
    const QString dia = LiteralSQL(DiaOperativo(FechaOperativa));
    const QString sql =
        QStringLiteral("SELECT DISTINCT a.IdCajas AS IDCAJAS FROM MV_ASIENTOS a WHERE a.Fecha = ") + dia +
        QStringLiteral(" AND NOT a.IdCajas IS NULL AND a.IdCajas <> '' AND NOT EXISTS (SELECT 1 FROM V_MV_CIERRECAJA r "
                       "WHERE r.IdCaja = a.IdCajas AND r.FechaOperativa = ") +
        dia + QStringLiteral(" AND NOT r.FECHACIERRE IS NULL) ORDER BY a.IdCajas");
    QStringList cajas;
    try {
        ado::Recordset rs;
        rs.Open(gDB->SS_TSinonimos(sql), gDB->gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext())
            cajas << Caja4(UtilTexto().TextoCampo(rs.Fields(QStringLiteral("IDCAJAS")).Value));
    } catch (const vb::VbError&) {
    }
    return cajas;
}

// Zero until InformaArqueo or a close has written the column.
vb::Currency ObtieneCambioInicial(const QString& IdCaja, const QString& FechaOperativa) {
    return ColumnaDelRegistro(IdCaja, FechaOperativa, "CambioInicial");
}

// CierraCaja writes this same amount back, so closing again without a new count keeps the cash
// counted earlier.
vb::Currency ObtieneEfectivoInformado(const QString& IdCaja, const QString& FechaOperativa) {
    return ColumnaDelRegistro(IdCaja, FechaOperativa, "TotalEfectivoInformado");
}

}  // namespace CierreAperturaCaja
