// The save of a cash movement: its two entry lines, the application row of its trip (when it
// belongs to one) and the booklet's next number, sent as one batch that opens the transaction,
// then committed or rolled back. A number already taken (a duplicate key) is told to the window,
// which numbers again.
#include "cash/FrmSalidaCaja.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Scripts.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include <QDateTime>

namespace {

// Turns the validated boxes into SQL statements and sends them together through a
// LoteEnTransaccion. The boxes are first read into locals shared by the steps, which derive the
// period, record type and entry number and then append statements to one list. Only the Lote step
// sends that list, and Fin reads the outcome. The result reaches the window through
// mNumeroDuplicado, for this duplicate-key code, or mHayError, for a missing account, another
// refusal or an abandoned batch.
constexpr long kClaveDuplicada = 2627;

}  // namespace

// Returns nothing, so a caller learns the outcome from mHayError and mNumeroDuplicado. This method
// only sets those flags and never clears them, so they must be false beforehand for the result to
// be readable.
void FrmSalidaCaja::GrabaMovimiento() {
    if (!ValidaTodosLosCampos()) return;
    const UtilTexto util;
    QString fecha, tc, sucursal, numero, letra, tipoReg, mes;
    int16_t periodo = 0;
    int32_t asiento = 0;
    vb::Currency importe;
    QStringList sentencias{QString()};
    bool cuentasFaltan = false;
    ModGlobal::LoteEnTransaccion lote;

    // One line of the entry: the account, its side and its sequence.
    auto linea = [&](const QString& cuenta, const QString& lado, int secuencia) {
        // The return leaves only this lambda, not the save. That is why cuentasFaltan is set as
        // well: it is the condition RunTrapped is given below.
        if (cuenta.trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Faltan configurar las cuentas.\r\nImposible realizar el asiento."), ui::vbCritical,
                       QStringLiteral("Atención"));
            mHayError = true;
            cuentasFaltan = true;
            return;
        }
        // The side goes in DEBE-HABER, so Importe carries no sign while CabImporte keeps it: an
        // amount of -150 is stored as 150 and -150 respectively.
        const QString sinSigno = vb::CStr(importe < vb::Currency() ? -importe : importe);
        std::vector<ModGlobal::ParSQL> pares = {
            {"Fecha", fecha, "'"},
            {"MES_OPERATIVO", mes, "'"},
            {"[NUMERO ASIENTO]", QString::number(asiento), "@"},
            {"CUENTA", cuenta.trimmed(), "'"},
            {"Secuencia", QString::number(secuencia), "@"},
            {"CabImporte", vb::CStr(importe), "@"},
            {"FechaSubdiario", fecha, "'"},
            {"[DEBE-HABER]", lado, "'"},
            {"Importe", sinSigno, "@"},
            {"Periodo", QString::number(periodo), "'"},
            {"TC", tc, "'"},
            {"Sucursal", sucursal, "'"},
            {"Numero", numero, "'"},
            {"Letra", letra, "'"},
            {"Tipo_Reg", tipoReg, "'"},
            {"Detalle", Campo("Observaciones")->Text(), "'"},
            {"Moneda", QStringLiteral("   1"), "'"},
            {"Cotizacion", QStringLiteral("1"), "@"},
            {"Cpte_Origen", Recepcion, "'"},
            {"IdCajas", util.Rellena(ModGlobal::gCaja, 4), "'"},
            {"UNegocio", util.Rellena(cboUNegocio->Text().left(4), 4), "'"},
            {"USUARIO_LOGEADO", ModGlobal::gUsuarioLogeado, "'"},
            {"Fechahora_Grabacion", QDateTime::currentDateTime().toString(vb::Regional().ShortDate + QStringLiteral(" HH:mm:ss")), "'"},
        };
        ModGlobal::AgregaInsert(std::move(pares), QStringLiteral("MV_ASIENTOS"), sentencias);
    };

    // The order matters, because each step fills locals that later ones read: the entry number
    // needs the month, period and record type, and both lines need all of these. Every statement
    // must be in the list before Lote sends it.
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Datos"),
         [&] {
             fecha = Campo("Fecha")->Text();
             tc = Campo("TC")->Text();
             sucursal = Campo("SUCURSAL")->Text();
             numero = Campo("NUMERO")->Text();
             letra = Campo("LETRA")->Text();
         }},
        {QStringLiteral("Periodo"), [&] { periodo = ModGlobal::ObtienePeriodo(fecha); }},
        {QStringLiteral("TipoRegistro"), [&] { tipoReg = ast::ObtieneTipoRegCont(tc); }},
        {QStringLiteral("NumeroAsiento"),
         [&] {
             // The month is plain text without a leading zero, so a date in March gives "3".
             mes = QString::number(vb::CDate(vb::Variant(fecha)).date().month());
             asiento = ast::ObtieneNroAsiento(vb::Variant(mes.toInt()), vb::Variant(periodo), vb::Variant(tipoReg));
         }},
        {QStringLiteral("LineaMedioDePago"),
         [&] {
             // Set here once and reused by the counter-account line, so this step must stay before
             // LineaContrapartida or that line would carry a zero amount.
             importe = util.TextoACurrency(Campo("Importe")->Text());
             // An income of 500 debits Cuenta (D, sequence 1) and credits CuentaContra (H,
             // sequence 2). Any type other than INGRESOS swaps the two sides, so the lines balance
             // either way.
             const bool ingreso = CmbTipo->Text().compare(QLatin1String("INGRESOS"), Qt::CaseInsensitive) == 0;
             linea(Campo("Cuenta")->Text(), ingreso ? QStringLiteral("D") : QStringLiteral("H"), 1);
         }},
        {QStringLiteral("LineaContrapartida"),
         [&] {
             const bool ingreso = CmbTipo->Text().compare(QLatin1String("INGRESOS"), Qt::CaseInsensitive) == 0;
             linea(Campo("CuentaContra")->Text(), ingreso ? QStringLiteral("H") : QStringLiteral("D"), 2);
         }},
        {QStringLiteral("Aplicacion"),
         [&] {
             // Only a movement applied to a trip has an application row: with no trip it would
             // name a trip "VJ" with an empty key.
             if (Recepcion.trimmed().isEmpty()) return;
             using ModGlobal::LiteralSQL;
             // Values are matched to the column list below by position alone, so both must change
             // together. Recepcion is cut as 4 + 8 + 1 characters: "000100000045A" gives branch
             // "0001", number "00000045" and letter "A".
             const QString valores[] = {
                 LiteralSQL(Campo("CuentaContra")->Text().trimmed()), LiteralSQL(QStringLiteral("VJ")),
                 LiteralSQL(Recepcion.mid(0, 4)), LiteralSQL(Recepcion.mid(4, 8)), LiteralSQL(Recepcion.mid(12, 1)),
                 LiteralSQL(tc), LiteralSQL(sucursal), LiteralSQL(numero), LiteralSQL(letra), QStringLiteral("0"),
                 LiteralSQL(Recepcion), LiteralSQL(sucursal + numero + letra), QStringLiteral("0"),
             };
             QStringList lista;
             for (const QString& v : valores) lista << v;
             ModGlobal::AgregaSentencia(
                 sentencias,
                 QStringLiteral("INSERT INTO mv_APLICACION (CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,SUCURSAL_ORIGEN,"
                                "NUMERO_ORIGEN,LETRA_ORIGEN,IMPORTE,IDCOMPROBANTE,IDCOMPROBANTE_ORIGEN,"
                                "IDCOMPLEMENTO_ORIGEN) VALUES (") +
                     lista.join(QLatin1Char(',')) + QLatin1Char(')'));
         }},
        {QStringLiteral("UltimoNumero"),
         [&] { ModGlobal::AgregaSentencia(sentencias, ast::SentenciasSiguienteNro(tc, sucursal, numero, letra)); }},
        {QStringLiteral("Lote"), [&] { lote.Envia(sentencias); }},
        {QStringLiteral("Fin"),
         [&] {
             lote.Termina();
             const auto& rechazo = lote.Rechazado();
             if (!rechazo) return;
             // A taken number shows no message and leaves mHayError alone, so the window can tell
             // it from a real failure and number again.
             if (rechazo->nativo == kClaveDuplicada) {
                 mNumeroDuplicado = true;
                 return;
             }
             ui::MsgBox(rechazo->descripcion, ui::vbCritical, QStringLiteral("VQ - Aviso al Usuario"));
             mHayError = true;
         }},
    };
    vb::RunTrapped(
        pasos, [&] { return cuentasFaltan; },
        [&](const vb::VbError& e, const vb::TrappedStep&) { return util.DialogoError(e); });
    // Left by the error dialog after the batch was sent: the movement is not left half-saved, and
    // the window keeps what the operator typed as it does for a refused save.
    if (lote.Abandona()) mHayError = true;
}
