/*
 * Books a credit request as a series of two-line accounting entries. GeneraCuotasSolicitud writes
 * the count on the voucher, reads its total, due date and account, splits the total and calls
 * GrabaAsientoCuota for each instalment. That one runs GrabaUnaVez, which gathers period, numbers
 * and SQL statements in trapped steps and sends them as one batch, and repeats it once on a
 * duplicate key. Each instalment has its own batch, so those already stored remain when a later
 * one fails.
 */
#include "customers/ModSolicitudCredito.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Scripts.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include <QDateTime>

namespace ModSolicitudCredito {

namespace {

using ModGlobal::gDB;
// SQL Server's native error for a violated primary key or unique constraint; it is the only
// refusal that earns a second try.
constexpr long kClaveDuplicada = 2627;
const QString kTipo = QStringLiteral("SC");
const QString kTitulo = QStringLiteral("Aviso al Usuario");

// Trimmed so that a setting made only of blanks counts as not configured.
QString CuentaSolicitudes() { return ModGlobal::Cfg(QStringLiteral("CtaSolicitudCredito")).trimmed(); }

// The date plus 30 days, in the regional short form the entries are written with.
QString Mas30Dias(const QString& Fecha) {
    // Thirty days are not a calendar month: 15 January gives 14 February. The result is parsed
    // again for the next instalment, so it has to be in the regional form vb::CDate reads.
    return vb::DateAdd(QStringLiteral("d"), 30, vb::CDate(vb::Variant(Fecha))).toString(vb::Regional().ShortDate);
}

// The outcome of one try of an instalment's batch.
struct Intento {
    // When grabado is false and descripcion is empty, no refusal by the database was recorded, and
    // GrabaAsientoCuota shows no message.
    bool grabado = false;
    long nativo = 0;
    QString descripcion;
};

// Every call starts with empty numbers and a new batch, which is what makes a second call useful
// after a duplicate key.
Intento GrabaUnaVez(const vb::Currency& Importe, const QString& Fecha, const QString& Cuenta, const QString& Cuota,
                    const QString& IdComprobante, const QString& TC) {
    const UtilTexto util;
    Intento r;
    QStringList sentencias{QString()};
    int16_t periodo = 0;
    QString sucursal, numero, letra, tipoReg, mes;
    int32_t asiento = 0;

    // Captures by reference: period, numbers and record type are still empty here and are read
    // when the Debe and Haber steps run, so those steps must follow the ones that fill them.
    auto linea = [&](const QString& cuenta, const QString& lado, int secuencia) {
        const bool debe = secuencia == 1;
        // The mark "@" places a value bare and "'" places it quoted. CabImporte keeps the sign
        // while Importe is absolute: for -100 they hold -100 and 100.
        std::vector<ModGlobal::ParSQL> pares = {
            {"Fecha", Fecha, "'"},
            {"MES_OPERATIVO", mes, "'"},
            {"[NUMERO ASIENTO]", QString::number(asiento), "@"},
            {"CUENTA", cuenta, "'"},
            {"Secuencia", QString::number(secuencia), "@"},
            {"CabImporte", vb::CStr(Importe), "@"},
            {"FechaSubdiario", Fecha, "'"},
            {"Vencimiento", Fecha, "'"},
            {"[DEBE-HABER]", lado, "'"},
            {"Importe", vb::CStr(Importe < vb::Currency() ? -Importe : Importe), "@"},
            {"Periodo", QString::number(periodo), "'"},
            {"TC", kTipo, "'"},
            {"Sucursal", sucursal, "'"},
            {"Numero", numero, "'"},
            {"Letra", letra, "'"},
            {"Tipo_Reg", tipoReg, "'"},
        };
        // Only the debit line points back to the voucher the instalment comes from.
        if (debe) {
            pares.push_back({"TC_ORIGEN", TC, "'"});
            pares.push_back({"CPTE_ORIGEN", IdComprobante, "'"});
        }
        const std::vector<ModGlobal::ParSQL> resto = {
            {"Detalle", QStringLiteral("Cuota Nro ") + Cuota, "'"},
            {"Moneda", QStringLiteral("   1"), "'"},
            {"Cotizacion", QStringLiteral("1"), "@"},
            {"IdCajas", util.Rellena(ModGlobal::gCaja, 4), "'"},
            {"UNegocio", util.Rellena(ModGlobal::gUNegocio, 4), "'"},
            {"USUARIO_LOGEADO", ModGlobal::gUsuarioLogeado, "'"},
            {"Fechahora_Grabacion",
             QDateTime::currentDateTime().toString(vb::Regional().ShortDate + QStringLiteral(" HH:mm:ss")), "'"},
        };
        pares.insert(pares.end(), resto.begin(), resto.end());
        // Only adds the INSERT to the list; nothing reaches the database until the Lote step.
        ModGlobal::AgregaInsert(std::move(pares), QStringLiteral("MV_ASIENTOS"), sentencias);
    };

    ModGlobal::LoteEnTransaccion lote;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Periodo"), [&] { periodo = ModGlobal::ObtienePeriodo(Fecha); }},
        {QStringLiteral("Numero"),
         [&] {
             // The type is numbered under a fixed point of sale and letter. The number goes in
             // empty and is filled by the call, and both lines and the booklet step then use it.
             sucursal = QStringLiteral("0001");
             numero.clear();
             letra = QStringLiteral("X");
             QString hasta = QStringLiteral("99999999");
             bool cambia = false;
             ast::Obtener_Nro_Comprobante_Contable(kTipo, sucursal, numero, letra, cambia, QString(), QString(), hasta);
         }},
        {QStringLiteral("TipoRegistro"), [&] { tipoReg = ast::ObtieneTipoRegCont(kTipo); }},
        {QStringLiteral("NumeroAsiento"),
         [&] {
             // The month comes from the instalment's own date, so instalments of one voucher can
             // fall in different operating months.
             mes = QString::number(vb::CDate(vb::Variant(Fecha)).date().month());
             asiento = ast::ObtieneNroAsiento(vb::Variant(mes.toInt()), vb::Variant(periodo), vb::Variant(tipoReg));
         }},
        {QStringLiteral("Debe"), [&] { linea(Cuenta, QStringLiteral("D"), 1); }},
        {QStringLiteral("Haber"), [&] { linea(CuentaSolicitudes(), QStringLiteral("H"), 2); }},
        {QStringLiteral("Talonario"),
         [&] { ModGlobal::AgregaSentencia(sentencias, ast::SentenciasSiguienteNro(kTipo, sucursal, numero, letra)); }},
        {QStringLiteral("Lote"), [&] { lote.Envia(sentencias); }},
        {QStringLiteral("Fin"), [&] { lote.Termina(); }},
    };
    // An error in a step goes to the operator's dialog, whose answer is handed back to RunTrapped.
    vb::RunTrapped(pasos, nullptr,
                   [&](const vb::VbError& e, const vb::TrappedStep&) { return util.DialogoError(e); });
    // The operator may have given the instalment up after its batch was sent: it is not left open.
    lote.Abandona();
    // Read after Abandona, when the batch can no longer be pending.
    r.grabado = lote.Grabado();
    if (const auto& rechazo = lote.Rechazado()) {
        r.nativo = rechazo->nativo;
        r.descripcion = rechazo->descripcion;
        // A refusal without text still needs one, because the caller shows a message only when the
        // description is not empty.
        if (r.descripcion.isEmpty()) r.descripcion = QStringLiteral("Error ") + QString::number(r.nativo);
    }
    return r;
}

}  // namespace

void GrabaCantidadCuotas(const QString& TC, const QString& IdComprobante, int16_t Cuotas) {
    QString sql = QStringLiteral("UPDATE V_MV_CPTE SET ADICIONALDMD=") +
                  gDB->SQLValue(vb::Variant(QString::number(Cuotas)), QStringLiteral("'")) +
                  QStringLiteral(" WHERE TC=") + ModGlobal::LiteralSQL(TC) + QStringLiteral(" and idcomprobante=") +
                  ModGlobal::LiteralSQL(IdComprobante);
    gDB->EjecutaConsultaSQL(sql);
}

bool GrabaAsientoCuota(vb::Currency& Importe, const QString& Vencimiento, const QString& Fecha, const QString& Cuenta,
                       const QString& Cuota, const QString& IdComprobante, const QString& TC) {
    Q_UNUSED(Vencimiento);  // the entry is dated on its due date: both are the same text
    // The first outcome is replaced by the second, so the operator sees only the final refusal.
    Intento r = GrabaUnaVez(Importe, Fecha, Cuenta, Cuota, IdComprobante, TC);
    // Another station took the number or the entry read: once more with fresh ones.
    if (!r.grabado && r.nativo == kClaveDuplicada) r = GrabaUnaVez(Importe, Fecha, Cuenta, Cuota, IdComprobante, TC);
    if (!r.grabado && !r.descripcion.isEmpty()) ui::Op().MsgBox(r.descripcion, ui::vbCritical, kTitulo);
    return r.grabado;
}

void GeneraCuotasSolicitud(int16_t& Cuotas, const QString& IdComprobante, const QString& TC) {
    const int16_t n = Cuotas;
    // The count is written before any check, so the voucher carries it even when it is 0 or no
    // entry can be booked.
    GrabaCantidadCuotas(TC, IdComprobante, n);
    if (n <= 0) return;
    const UtilTexto util;
    QString sql = QStringLiteral("SELECT Importe,FECHAESTFIN,Fecha,Cuenta FROM V_MV_CPTE WHERE TC=") +
                  ModGlobal::LiteralSQL(TC) + QStringLiteral(" AND IDCOMPROBANTE=") + ModGlobal::LiteralSQL(IdComprobante);
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    bool hay = rs.State() == ado::adStateOpen && !rs.EOF_();
    vb::Currency total;
    QString vencimiento, cuenta;
    if (hay) {
        total = util.TextoACurrency(util.TextoCampo(rs.Fields(QStringLiteral("Importe")).Value));
        const vb::Variant fin = rs.Fields(QStringLiteral("FECHAESTFIN")).Value;
        // A null or blank date leaves vencimiento empty, as does a voucher that is not found; both
        // end in the notice below.
        if (!vb::IsNull(fin) && !util.TextoCampo(fin).trimmed().isEmpty())
            vencimiento = vb::CDate(fin).toString(vb::Regional().ShortDate);
        cuenta = util.TextoCampo(rs.Fields(QStringLiteral("Cuenta")).Value);
    }
    // Closed before booking starts, since the values needed are already copied.
    gDB->CierraRecordset(rs);
    if (vencimiento.isEmpty()) {
        ui::Op().MsgBox(QStringLiteral("La solicitud de crédito ") + TC.trimmed() + QLatin1Char(' ') + IdComprobante +
                            QStringLiteral(" no tiene fecha de inicio de las cuotas: no se generaron los asientos."),
                        ui::vbInformation, kTitulo);
        return;
    }
    // Checked once before the loop, so that no entry is credited to a blank account.
    if (CuentaSolicitudes().isEmpty()) {
        ui::Op().MsgBox(QStringLiteral("Falta configurar la cuenta de solicitudes de crédito (CtaSolicitudCredito): no "
                                       "se generaron los asientos de las cuotas."),
                        ui::vbInformation, kTitulo);
        return;
    }
    // n is above 0 here, so the division is valid. With a Currency's four decimals, 100 in 3
    // instalments gives 33.3333 twice and 33.3334 last.
    const vb::Currency cuota = vb::Currency::FromDouble(total.ToDouble() / static_cast<double>(n));
    // The last instalment takes what the others leave, so that they add up to the voucher.
    const vb::Currency ultima = total - cuota * static_cast<double>(n - 1);
    for (int i = 1; i <= n; ++i) {
        // Moved forward before use, so the first instalment falls 30 days after the voucher's due
        // date and not on it.
        vencimiento = Mas30Dias(vencimiento);
        vb::Currency importe = i == n ? ultima : cuota;
        // The result is not used: a refused instalment has already been shown, and the loop goes
        // on with the next.
        GrabaAsientoCuota(importe, vencimiento, vencimiento, cuenta, QString::number(i), IdComprobante, TC);
    }
}

}  // namespace ModSolicitudCredito
