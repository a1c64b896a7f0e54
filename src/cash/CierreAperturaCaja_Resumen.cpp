// The Z and X summaries of the station's box: the Z closes the cash record and the operating day
// first; both write the station's print rows (money by account, accumulated lines, the fiscal
// report's lines) and print them through the report engine. A print-row statement that fails
// stops the summary before anything is printed.
#include "cash/CierreAperturaCaja.h"
#include "cash/InformesFiscales.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/MotorReportes.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <functional>

namespace CierreAperturaCaja {

namespace {

using ModGlobal::Apostrofos;
using ModGlobal::gDB;
using ModGlobal::LiteralSQL;

// Put before each INSERT, so that many statements can travel as one batch.
const char* const kCrLf = "\r\n";

// The count is of vouchers, not of entry rows: each voucher's rows on an account are summed first.
const char* const kMediosDePago =
    "SELECT CUENTA, IDCAJAS, DESCRIPCION, sum(SALDO) as Saldo , count(*) as cantidad, MONEDA,COTIZACION FROM "
    "(SELECT CUENTA, IDCAJAS, DESCRIPCION, sum(SALDO) as SALDO, MONEDA, COTIZACION FROM VT_CONSOLIDADO_CAJA WHERE "
    "fecha = '##FECHA##' ##CAJA## group by CUENTA, IDCAJAS, DESCRIPCION, MONEDA, COTIZACION, TC, SUCURSAL, NUMERO, "
    "LETRA) AS v group by CUENTA,IDCAJAS, DESCRIPCION, MONEDA,COTIZACION order by Cuenta";

// ImprimeCierreZ joins these with Union, which takes its column names from the first SELECT; that
// one must stay first and keep its aliases. The two digits opening each name set the printing
// order. Each SELECT sums without GROUP BY, so it gives a row even on a day without movements,
// with null sums and a count of 0.
const char* const kAcumulados[] = {
    "SELECT '01 ACUMULADO VENTAS' AS NOMBRE, SUM(LIVA_TOTAL) AS Importe_Venta_Total, "
    "SUM(LIVA_IMPIVA + LIVA_IMPIVA2 +LIVA_IMPIVA3+LIVA_IMPIVA4) AS Total_IVA, count(tc) AS Cantidad_Cptes "
    "FROM libroivaventas WHERE FECHA='##FECHA##' AND TC<>'NC' ##CAJA##",
    "SELECT '02 ACUM NOTA DE CREDITO', SUM(LIVA_TOTAL), SUM(LIVA_IMPIVA + LIVA_IMPIVA2 +LIVA_IMPIVA3+LIVA_IMPIVA4), "
    "count(tc) FROM libroivaventas WHERE FECHA='##FECHA##' AND TC='NC' ##CAJA##",
    "SELECT '03 ACUM PROFORMAS', SUM(IMPORTE), SUM(LIVA_IMPIVA + LIVA_IMPIVA2 +LIVA_IMPIVA3+LIVA_IMPIVA4), count(tc) "
    "FROM MV_ASIENTOS WHERE (TC='FP') AND SECUENCIA = 1 AND FECHA='##FECHA##' ##CAJA##",
    "SELECT '04 ACUM NC PROFORMA', SUM(IMPORTE)*-1, SUM(LIVA_IMPIVA + LIVA_IMPIVA2 +LIVA_IMPIVA3+LIVA_IMPIVA4)*-1, "
    "count(tc) FROM MV_ASIENTOS WHERE (TC='NCFP') AND SECUENCIA = 1  AND FECHA='##FECHA##' ##CAJA##",
    // The cash taken out (the withdrawal account's debits) and the perceptions the sales charged
    // on top of their price: both part of the drawer's money, neither in the lines above.
    "SELECT '05 EGRESOS DE CAJA', SUM(IMPORTE), 0, count(tc) FROM MV_ASIENTOS WHERE CUENTA = '##EGRESO##' AND "
    "[DEBE-HABER] = 'D' AND FECHA='##FECHA##' ##CAJA##",
    "SELECT '06 PERCEPCIONES', SUM(ISNULL(LIVA_RET_IBTOS, 0) + ISNULL(LIVA_RET_PERC, 0)), 0, count(tc) FROM MV_ASIENTOS "
    "WHERE LIVA_TIPO IN ('Zureri', 'VENTAS') AND NOT TC IN ('FP', 'NCFP', 'NC') AND (ISNULL(LIVA_RET_IBTOS, 0) <> 0 OR "
    "ISNULL(LIVA_RET_PERC, 0) <> 0) AND FECHA='##FECHA##' ##CAJA##",
};

QString Texto(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
}

// The "##FECHA##", "##CAJA##" and "##EGRESO##" (the withdrawal account) replacements, all built
// from literal texts.
QString ConReemplazos(QString sql, const QString& fecha, const QString& condicionCaja) {
    // The date and the account stand between quotes in the templates, so only their apostrophes
    // are treated here. The box condition arrives as finished SQL and goes in unchanged. Every
    // occurrence is replaced, which lets one call serve all the joined SELECTs.
    return sql.replace(QStringLiteral("##FECHA##"), Apostrofos(fecha))
        .replace(QStringLiteral("##CAJA##"), condicionCaja)
        .replace(QStringLiteral("##EGRESO##"), Apostrofos(ModGlobal::Cfg(QStringLiteral("TAVE_CUENTAEGRESO")).trimmed()));
}

// Runs a print-row statement; false with the description of its first error.
bool EjecutaFilas(QString sql, QString& error) {
    gDB->EjecutaConsultaSQL(sql);
    ado::Errors& errores = gDB->gCnn.ErrorsList();
    if (errores.Count() == 0) return true;
    error = errores.Item(0).Description;
    return false;
}

// Reads the query's rows into one INSERT batch per row; false with the description.
bool LeeFilas(const QString& sql, const std::function<QString(ado::Recordset&)>& fila, QString& lote,
              QString& error) {
    // The rows are only turned into text here; the caller runs the batch once the recordset is
    // gone. A query without rows leaves the batch as it was and still returns true, so an empty
    // batch is not an error.
    try {
        ado::Recordset rs;
        rs.Open(gDB->SS_TSinonimos(sql), gDB->gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
            lote += QLatin1String(kCrLf) + fila(rs);
            rs.MoveNext();
        }
        return true;
    } catch (const vb::VbError& e) {
        error = e.Description;
        return false;
    }
}

// The fiscal printer's report for the summary: the X with an X, the Z (asked first) after a Z.
QStringList InformeFiscal(bool EsCierreZ, InformesFiscales& fiscal) {
    QStringList lineas;
    QString mensaje;
    bool hecho = false;
    if (EsCierreZ) {
        // The second button, No, is the default, so a plain Enter does not issue the fiscal Z. A
        // refusal returns no lines and the summary goes on without them.
        if (ui::MsgBox(QStringLiteral("¿Emite también el cierre Z del controlador fiscal?"),
                       ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2, QStringLiteral("Controlador Fiscal")) != ui::vbYes)
            return {};
        hecho = fiscal.CierreZ(lineas, mensaje);
    } else {
        hecho = fiscal.InformeX(lineas, mensaje);
    }
    if (hecho) return lineas;
    // The failure is shown but does not stop the summary, which is then printed without fiscal
    // lines.
    ui::MsgBox(mensaje, ui::vbCritical, QStringLiteral("Controlador Fiscal"));
    return {};
}

// The report's call, as the summary makes it; an engine error asks the operator (retry prints again).
void Imprime(bool EsCierreZ, bool PorPantalla, const QString& caja, const QString& fecha, const QString& clave,
             int numero) {
    // Read only to be shown beside the box code in the heading.
    const QString descripcion = gDB->DatosTabla(QStringLiteral("V_TA_Cajas"), caja, QStringLiteral("Descripcion"),
                                                QStringLiteral("IdCajas"), ado::adBSTR, QString(), true, true);
    const QString empresa = ModGlobal::Cfg(QStringLiteral("NOMBRE")).trimmed();
    // The values sit between single quotes inside the formulas, so an apostrophe in the company or
    // box name would end the text early without Apostrofos.
    const QStringList formulas = {
        QString(),
        QStringLiteral("FECHA = '") + Apostrofos(fecha) + QLatin1Char('\''),
        QStringLiteral("CAJA = '") + Apostrofos(caja + QLatin1Char(' ') + descripcion) + QLatin1Char('\''),
        QStringLiteral("NOMBREEMPRESA= '") + Apostrofos(empresa) + QLatin1Char('\''),
        QStringLiteral("ENCABEZADO = 'CIERRE NRO: ") + QString::number(numero) + QLatin1Char('\''),
    };
    // The print table is shared by the stations. This condition must use the same key as the
    // DELETE and the INSERTs of ImprimeCierreZ, or the report would show another station's rows or
    // none.
    const QString seleccion =
        QStringLiteral("{AUX_MV_CPTE.TC} = 'CZ' AND {AUX_MV_CPTE.USUARIO}='") + Apostrofos(clave) + QLatin1Char('\'');
    vb::RunTrapped(
        {[&] {
            MotorReportes& motor = gReportes();
            motor.SetDestino(PorPantalla ? motor.DestinoPantalla() : motor.DestinoImpresora());
            motor.SetSiNo(false);
            motor.Imprimir(EsCierreZ ? QStringLiteral("CZ80MM") : QStringLiteral("CX80MM"), {QString()}, seleccion,
                           ModGlobal::gDSN, formulas, {QString(), QString(), QString()});
            motor.Finaliza(10);
        }},
        [](const vb::VbError& e) {
            // Any answer other than retry becomes an abort, so the steps after a failed one are
            // not run on their own.
            const int r = gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("ImprimeCierreZ"));
            return r == vb::TrapRetry ? vb::TrapRetry : vb::TrapAbort;
        });
}

}  // namespace

// The order matters for a Z: record, cash count, close, day, and only then the fiscal report and
// the printing. A failure up to the close ends the call with nothing printed; from there on the
// close is already stored. An X skips those steps and changes neither the cash record nor the day.
void ImprimeCierreZ(bool EsCierreZ, QString& IdCaja, const QString& FechaOperativa, bool PorPantalla,
                    InformesFiscales* Fiscal, const ArqueoCaja* Arqueo) {
    // The caller's value is not read, only replaced: the summary is for the box of this station.
    IdCaja = UtilTexto().Rellena(ModGlobal::gCaja, 4);
    QString fecha = DiaOperativo(FechaOperativa);
    int numero = 0;
    if (EsCierreZ) {
        // CierraCaja refuses a box without a record, so one is created first when the day has
        // none.
        if (ObtieneIdCierre(IdCaja, fecha) == 0 && !AbreCaja(IdCaja, fecha, numero)) return;
        // Must come before the close, which works out the difference from these two amounts. With
        // 1500 counted, 200 of initial change and a cash total of 1280, the difference is 1500 -
        // (1280 + 200) = 20.
        if (Arqueo && !InformaArqueo(IdCaja, fecha, *Arqueo)) return;
        // Also fills in the number that the heading prints.
        if (!CierraCaja(IdCaja, fecha, numero)) return;
        // Each box closes its own drawer: the day stays open while another box that moved money
        // on it has had no Z, so that its sales still reach one.
        const QStringList pendientes = CajasSinCierre(fecha);
        // This box has just been stamped, so it is no longer in the list; the last box to close
        // finds it empty and closes the day.
        if (!pendientes.isEmpty()) {
            QStringList cajas;
            for (const QString& c : pendientes) cajas << c.trimmed();
            ui::MsgBox(QStringLiteral("La caja ") + IdCaja.trimmed() + QStringLiteral(" quedó cerrada. El día ") + fecha +
                           QStringLiteral(" sigue abierto hasta el cierre Z de ") +
                           (cajas.size() == 1 ? QStringLiteral("la caja ") : QStringLiteral("las cajas ")) +
                           cajas.join(QStringLiteral(", ")) + QLatin1Char('.'),
                       ui::vbInformation, QStringLiteral("Aviso al operador"));
        } else {
            QString cierre = QStringLiteral("UPDATE V_MV_COMANDACAB SET CERRADA=1,USUARIO=") +
                             LiteralSQL(ModGlobal::gUsuarioLogeado) + QStringLiteral(",FECHAHORA=") +
                             LiteralSQL(ModGlobal::FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))) +
                             QStringLiteral(" WHERE FECHA=") + LiteralSQL(fecha);
            long cerrados = 0;
            // The count of changed rows tells a day that has a row from one that has none. An
            // update that failed is reported above all and does not lead to the INSERT.
            gDB->EjecutaConsultaSQL(cierre, &cerrados);
            if (gDB->gCnn.ErrorsList().Count() > 0) {
                ui::MsgBox(gDB->gCnn.ErrorsList().Item(0).Description);
            } else if (cerrados == 0) {
                // A day typed at the operating-date window has no row of its own: the Z stores it closed.
                QString alta = QStringLiteral("INSERT INTO V_MV_COMANDACAB (FECHA,CERRADA,USUARIO,FECHAHORA) VALUES (") +
                               LiteralSQL(fecha) + QStringLiteral(",1,") + LiteralSQL(ModGlobal::gUsuarioLogeado) +
                               QLatin1Char(',') +
                               LiteralSQL(ModGlobal::FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))) +
                               QLatin1Char(')');
                gDB->EjecutaConsultaSQL(alta);
            }
        }
    }
    // Asked after the box is closed, so a Z that could not be stored never reaches the fiscal
    // printer. The lines are kept until the other print rows are written.
    const QStringList lineasFiscales = Fiscal ? InformeFiscal(EsCierreZ, *Fiscal) : QStringList();

    // Starts with AND because each template already has a WHERE before the place where this goes.
    const QString condicionCaja = QStringLiteral(" AND IDCAJAS=") + LiteralSQL(IdCaja) + QLatin1Char(' ');
    if (fecha.isEmpty()) fecha = ModGlobal::FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    // One key per station for its print rows, so two stations can prepare their summaries at the
    // same time.
    const QString clave = ModGlobal::EstacionImpresoras();
    const QString claveSql = LiteralSQL(clave);
    QString error;
    // Takes the error text by reference, so it shows the one set by the step that has just failed.
    // After a Z it adds that the close is stored, so that the operator prints again instead of
    // taking the close as lost.
    auto falla = [&] {
        QString texto = QStringLiteral("No se pudo preparar el resumen de caja: ") + error;
        if (EsCierreZ)
            texto += QStringLiteral("\nEl cierre quedó registrado; puede imprimirlo de nuevo con «Imprimir cierre (Z)».");
        ui::MsgBox(texto, ui::vbCritical, QStringLiteral("Aviso al operador"));
    };

    // Rows of the station's previous summary carry the same key and would be printed again with
    // the new ones.
    if (!EjecutaFilas(QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO=") + claveSql, error)) return falla();

    QString medios;
    // These rows are marked 'MP' and leave COLUMNA4 out, since a payment account has no VAT
    // amount.
    const auto filaMedio = [&](ado::Recordset& rs) {
        return QStringLiteral("INSERT INTO AUX_MV_CPTE (TIPO,USUARIO,IDCOMPROBANTE,IDCOMPLEMENTO,TC,COLUMNA2,COLUMNA3,"
                              "COLUMNA5)  VALUES ('MP',") +
               claveSql + QStringLiteral(",'CZ',0,'CZ',") + LiteralSQL(Texto(rs, "Descripcion")) + QLatin1Char(',') +
               LiteralSQL(Texto(rs, "Saldo")) + QLatin1Char(',') + LiteralSQL(Texto(rs, "Cantidad")) + QLatin1Char(')');
    };
    // An example of the voucher count: one voucher with rows of 100 and 50 on the same account is
    // first summed to 150, so it adds 150 to the balance and 1 to the count, not 2.
    if (!LeeFilas(ConReemplazos(QLatin1String(kMediosDePago), fecha, condicionCaja), filaMedio, medios, error))
        return falla();
    // A day without payments gives an empty batch, which is skipped; the accumulated lines are
    // still printed.
    if (!medios.isEmpty() && !EjecutaFilas(medios, error)) return falla();

    QStringList selects;
    // The space in front keeps each SELECT apart from the word Union that the join puts before it.
    for (const char* s : kAcumulados) selects << QLatin1Char(' ') + QLatin1String(s);
    const QString acumulados = QStringLiteral("SELECT NOMBRE as N,Importe_Venta_Total as I,Total_IVA as T,"
                                              "Cantidad_Cptes as C FROM (") +
                               selects.join(QStringLiteral(" Union")) + QStringLiteral(" ) AS A ORDER BY NOMBRE");
    QString lineas;
    // Marked 'VT'. It reads the short names I, T and C, which the outer SELECT gives to the total,
    // the VAT and the count.
    const auto filaAcumulado = [&](ado::Recordset& rs) {
        return QStringLiteral("INSERT INTO AUX_MV_CPTE (TIPO,USUARIO,IDCOMPROBANTE,IDCOMPLEMENTO,TC,COLUMNA2,COLUMNA3,"
                              "COLUMNA4,COLUMNA5)  VALUES ('VT',") +
               claveSql + QStringLiteral(",'CZ',0,'CZ',") + LiteralSQL(Texto(rs, "N")) + QLatin1Char(',') +
               LiteralSQL(Texto(rs, "I")) + QLatin1Char(',') + LiteralSQL(Texto(rs, "T")) + QLatin1Char(',') +
               LiteralSQL(Texto(rs, "C")) + QLatin1Char(')');
    };
    if (!LeeFilas(ConReemplazos(acumulados, fecha, condicionCaja), filaAcumulado, lineas, error)) return falla();
    // Without accumulated lines the call ends here and no report is printed.
    if (lineas.isEmpty()) return;
    if (!EjecutaFilas(lineas, error)) return falla();

    // Marked 'CF', one row per line of the fiscal report, with its text in COLUMNA1, which the
    // other two kinds of row leave unset. The batch stays empty when there was no fiscal printer,
    // the operator said no or the report failed.
    QString fiscales;
    for (const QString& l : lineasFiscales)
        fiscales += QLatin1String(kCrLf) +
                    QStringLiteral("INSERT INTO AUX_MV_CPTE (TIPO,USUARIO,IDCOMPROBANTE,IDCOMPLEMENTO,TC,COLUMNA1) "
                                   " VALUES ('CF',") +
                    claveSql + QStringLiteral(",'CZ',0,'CZ',") + LiteralSQL(l) + QLatin1Char(')');
    if (!fiscales.isEmpty() && !EjecutaFilas(fiscales, error)) return falla();

    // An X closes no record, so its heading gets number 0; a Z prints the number CierraCaja
    // returned.
    Imprime(EsCierreZ, PorPantalla, IdCaja, fecha, clave, EsCierreZ ? numero : 0);
}

}  // namespace CierreAperturaCaja
