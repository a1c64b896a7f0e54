// The invoice a credit note (or another voucher) applies, checked and taken over as its lines,
// and the due date of the voucher from its sale condition.
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <QDate>

// Checks the invoice a voucher applies, copies its lines into the window and, separately, works
// out a due date from the sale condition. ValidacionesFactura reports through Mensaje and
// mCampoConError, and the lines are loaded only if Mensaje is still empty, so the caller must pass
// it in empty. While mRevalidando is set the checks run again but the lines already in the grids
// are not replaced. RsFactura is opened here and handed back closed on each return.
// ObtieneVencimiento starts from the voucher's date and returns it unchanged when nothing better
// can be computed.
void FrmMvVentas::ValidacionesFactura(QString& Mensaje, const QString& ApSucursal, const QString& ApNumero,
                                      const QString& ApLetra,
                                      ado::Recordset& RsFactura, bool SoloExistencia) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString id = ApSucursal + ApNumero + ApLetra;
    // The key alone does not say which type the invoice is, so the query accepts four types and
    // the real one is read from the row below.
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE IDCOMPROBANTE = ") + ModGlobal::LiteralSQL(id) +
                  QStringLiteral(" AND (TC = 'FC' OR TC = 'TKFC' OR TC = 'TK' OR TC = 'FP')");
    db.AbrirRecordset(sql, RsFactura);
    if (RsFactura.EOF_()) {
        Mensaje = QStringLiteral("La Factura Informada no Existe!!!");
        mCampoConError = true;
        db.CierraRecordset(RsFactura);
        return;
    }
    // The caller that only asks whether the invoice exists gets no other check, and neither the
    // caption nor the discount is changed.
    if (SoloExistencia) {
        db.CierraRecordset(RsFactura);
        return;
    }
    const auto texto = [&](const char* columna) {
        return util.TextoCampo(RsFactura.Fields(QLatin1String(columna)).Value);
    };
    const QString tc = texto("TC");
    lblTC->SetCaption(tc);
    const vb::Variant anulada = RsFactura.Fields(QStringLiteral("Anulada")).Value;
    // A null or empty mark counts as not annulled, and is tested first because CBool cannot
    // convert a null.
    if (!vb::IsNull(anulada) && !vb::IsEmpty(anulada) && vb::CBool(anulada)) {
        Mensaje = QStringLiteral("La Factura ya fue anulada!!!");
        mCampoConError = true;
    }
    // A later message replaces an earlier one: an annulled invoice of another customer is reported
    // as not belonging to the customer.
    if (!MismoTexto(TextoEncabezado(QStringLiteral("CUENTA")).trimmed(), texto("Cuenta").trimmed())) {
        Mensaje = QStringLiteral("La Factura informada no pertenece al Cliente Informado");
        mCampoConError = true;
    }
    // A notice only: it sets neither Mensaje nor mCampoConError, so the voucher can go on.
    if (mRevalidando && util.TextoACurrency(texto("Importe")) < util.TextoACurrency(LblTotal->Caption()))
        ui::MsgBox(QStringLiteral("El valor de la Factura es inferior a la Nota de Credito!\r\n\r\nEs solo un aviso, "
                                  "al darle OK puede continuar"),
                   ui::vbInformation, QStringLiteral("AVISO AL OPERADOR"));
    mPorcDescuento1 = util.TextoADouble(texto("PORCDESCUENTO1"));

    if (Mensaje.isEmpty() && !mRevalidando) {
        const QString tipo = FNTC().trimmed();
        mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, tipo,
                                   nullptr);
        CargaAnchoColumnasGrilla();
        // Stays set during the copy and the clean-up of the grids, and is cleared before the total
        // is shown.
        mCargaAutomatica = true;
        Servicios().CopiaComprobante(
            *this, {.TC = tc, .SucNroLetra = id, .RsCpte = &RsFactura, .CpteDestino = FNTC().trimmed()});
        // A credit note gives back neither the lots' serial entries nor the surcharge.
        if (MismoTexto(tipo, QStringLiteral("NC")) || MismoTexto(tipo, QStringLiteral("NCFP"))) {
            namespace A = ColArticulos;
            ui::GridModel& g = *MSFlexGrid2;
            // Starts at 1, leaving row 0 alone.
            for (int32_t fila = 1; fila < g.Rows(); ++fila) {
                QString serie = g.TextMatrix(fila, A::NroSerie);
                QString lote = g.TextMatrix(fila, A::NroLote);
                // Uses the serial text as well as the lot, so it has to run before the next line
                // blanks the serial column.
                g.SetTextMatrix(fila, A::NroLote, CmnCptesStock::ExtraeSerieLoteConValor(serie, lote));
                for (int col : {A::NroSerie, A::LoteAduana, A::LoteOrigen}) g.SetTextMatrix(fila, col, QString());
            }
            namespace O = ColOtrosConceptos;
            ui::GridModel& o = *MSFlexGrid3;
            for (int32_t fila = 1; fila < o.Rows(); ++fila)
                if (MismoTexto(o.TextMatrix(fila, O::Detalle), QStringLiteral("Recargo")))
                    for (int col : {O::Detalle, O::Importe, O::ImporteSinIva}) o.SetTextMatrix(fila, col, QString());
        }
        mCargaAutomatica = false;
        // The lines came in without the editor, which totals each line as it is typed: the note
        // shows the total its lines make before anything else reads it.
        MuestraTotalCpte();
    }
    // Closed only now because CopiaComprobante is given this same recordset.
    db.CierraRecordset(RsFactura);
}

// A Dias of 999 selects the table of day steps; any other value is simply added to the voucher's
// date.
QString FrmMvVentas::ObtieneVencimiento(int16_t Dias, const QString& Condicion) {
    const QString F = TextoEncabezado(QStringLiteral("FECHA"));
    QString vence = F;
    if (Dias != 999) {
        // If the date text cannot be converted, vence keeps that text.
        vb::RunIgnoringErrors({[&] { vence = vb::CStr(vb::Variant(vb::DateAdd(QStringLiteral("d"), Dias, vb::CDate(vb::Variant(F))))); }});
        return vence;
    }
    // Day steps: the first step covering the voucher's day gives the due day of the next month.
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    vb::Variant diaVence;
    QDateTime fecha;
    QDate resultado;
    // The steps share the variables declared above, and each checks what the earlier ones left,
    // since a failed step does not end the sequence.
    vb::RunIgnoringErrors({
        [&] {
            // The order by Hasta matters, because the search below stops at the first step that
            // reaches the voucher's day.
            QString sql = QStringLiteral("SELECT * FROM v_ta_cpra_vtadias WHERE idcond_cpra_vta = ") +
                          ModGlobal::LiteralSQL(UtilTexto().Rellena(Condicion)) + QStringLiteral(" ORDER BY Hasta");
            db.AbrirRecordset(sql, rs);
        },
        [&] { fecha = vb::CDate(vb::Variant(F)); },
        [&] {
            if (!fecha.isValid()) return;
            for (; !rs.EOF_(); rs.MoveNext()) {
                // With steps up to 15 due on 10 and up to 31 due on 20, a voucher of the 18th
                // passes the first and takes 20.
                if (vb::CLng(rs.Fields(QStringLiteral("Hasta")).Value) >= fecha.date().day()) {
                    diaVence = rs.Fields(QStringLiteral("Vence")).Value;
                    break;
                }
            }
        },
        [&] {
            // No step covers the day, so the voucher's date stands.
            if (vb::IsEmpty(diaVence) || vb::IsNull(diaVence)) return;
            // Only the month, year and length of this date are used; a due day of 31 falling in
            // April becomes 30.
            const QDate siguiente = vb::DateAdd(QStringLiteral("m"), 1, fecha).date();
            // A day the month lacks is the month's last day.
            const int dia = qMin(static_cast<int>(vb::CLng(diaVence)), siguiente.daysInMonth());
            vence = vb::Format(vb::Variant(dia), QStringLiteral("00")) + QStringLiteral("/") +
                    QString::number(siguiente.month()) + QStringLiteral("/") + QString::number(siguiente.year());
            resultado = QDate(siguiente.year(), siguiente.month(), dia);
        },
        [&] {
            // A Sunday moves to Monday, which can carry the date into the following month.
            if (resultado.isValid() && resultado.dayOfWeek() == Qt::Sunday)
                vence = vb::CStr(vb::Variant(QDateTime(resultado.addDays(1), QTime(0, 0))));
        },
        [&] { db.CierraRecordset(rs); },
    });
    return vence;
}
