// The save of the pending-differences window: the entry's rows, the application of the credit
// note to the supplier return and the return's state marks, handed back as one text in SqlTemp
// (nothing of it runs here). Only the accounts of lines 2 to 12 are written at once, as the
// proposal of the next entry.
#include "documents/FrmAsientoNDPRoNCPE.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include <QDateTime>

namespace {

// Undoes what the main connection holds open: the save it runs inside gives up.
void DeshaceTransaccion() {
    // Errors from either statement end here, because this runs while a failure is already being
    // dealt with and the callers still have to finish their own way out.
    try {
        // SQL Server raises an error for a ROLLBACK with no open transaction, hence the count
        // first. One ROLLBACK is enough for nested transactions: it takes @@TRANCOUNT from 2
        // straight to 0.
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(QStringLiteral("SELECT @@TRANCOUNT"));
        if (!rs->EOF_() && rs->Fields(0).Value.toInt() > 0)
            ModGlobal::gDB->gCnn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    } catch (const vb::VbError&) {
    }
}

}  // namespace

// The statements gather in lista and reach SqlTemp only in the last step, so a run that stops
// earlier adds nothing to it. The order of the steps is binding: Cabecera sets the date, period
// and month that the entry number needs, and Lineas sets the supplier amount that Aplicacion
// writes. Failure is told to the caller through lHayError.
void FrmAsientoNDPRoNCPE::ActualizarDatos() {
    const UtilTexto util;
    QStringList lista{QString()};
    bool fin = false;
    QString fecha, tipoReg, nombre;
    vb::Currency cabImporte, importeProveedor;
    int32_t asiento = 0;
    int secuencia = 0;
    // The number that opens the state's text, not its position in the list: a text starting "4 "
    // gives 4. No selection, or a text whose first two characters are not a number, gives 0.
    const int estado = dpdEstadoNuevo->ListIndex() < 0 ? 0 : dpdEstadoNuevo->Text().left(2).trimmed().toInt();

    // Adds the insert of one entry line. It captures by reference and so reads fecha, asiento,
    // cabImporte, tipoReg and nombre as the earlier steps left them; called before those steps it
    // would write them blank.
    const auto fila = [&](int linea, const QString& cuenta, const QString& lado, const vb::Currency& importe) {
        if (cuenta.trimmed().isEmpty() || importe == vb::Currency()) return;
        ++secuencia;
        // The third member of each pair is a quote for text and "@" for numbers. The entry number
        // changes its mark with its content: a real number when modifying, the text @AAAAAA@ for a
        // new entry.
        std::vector<ModGlobal::ParSQL> pares = {
            {"Fecha", fecha, "'"},
            {"FechaSubDiario", fecha, "'"},
            {"UNegocio", util.Rellena(QString(UnegFac).remove(QLatin1Char('\'')), 4), "'"},
            {"MES_OPERATIVO", Mes, "@"},
            {"[numero asiento]", mEsModificacion ? QString::number(asiento) : QStringLiteral("@AAAAAA@"),
             mEsModificacion ? "@" : "'"},
            {"Cuenta", cuenta, "'"},
            {"Secuencia", QString::number(secuencia), "@"},
            {"CabImporte", vb::CStr(cabImporte), "@"},
            {"[DEBE-HABER]", lado, "'"},
            {"Importe", vb::CStr(importe), "@"},
            {"Periodo", Periodo, "'"},
            {"TC", TC, "'"},
            {"Sucursal", TextoDe(QStringLiteral("SUCURSAL")).trimmed(), "'"},
            {"Numero", TextoDe(QStringLiteral("NUMERO")).trimmed(), "'"},
            {"Letra", TextoDe(QStringLiteral("LETRA")).trimmed(), "'"},
            {"Tipo_Reg", tipoReg, "'"},
            {"Detalle", TextoDe(QStringLiteral("CONCEPTO")).trimmed(), "'"},
            {"Moneda", util.Rellena(QStringLiteral("1"), 4), "'"},
            {"Cotizacion", QStringLiteral("1"), "@"},
            {"IdCajas", util.Rellena(ModGlobal::gCaja.trimmed(), 4), "'"},
        };
        if (linea == 12) pares.push_back({"NroCAI", QStringLiteral("ESIVA"), "'"});
        pares.push_back({"Tc_Origen", Tc_O, "'"});
        pares.push_back({"Cpte_Origen", Cpte_O, "'"});
        pares.push_back({"USUARIO_LOGEADO", ModGlobal::gUsuarioLogeado, "'"});
        pares.push_back({"Fechahora_Grabacion",
                         QDateTime::currentDateTime().toString(vb::Regional().ShortDate + QStringLiteral(" HH:mm:ss")), "'"});
        // The supplier goes on the first row written, whichever line it comes from, and reopening
        // the entry reads it from there.
        if (secuencia == 1) {
            pares.push_back({"CabCuenta", mCodProveedor, "'"});
            pares.push_back({"CabNombre", nombre, "'"});
        }
        // Here it is the list position that is stored, which the loading puts back with
        // SetListIndex; the number in estado only steers the steps below.
        if (mEsModificacion) pares.push_back({"Estado", QString::number(dpdEstadoNuevo->ListIndex()), "@"});
        pares.push_back({"LIVA_ALICIVA", TasaIVA.trimmed(), "@"});
        // With no motive the column is not named in the insert at all, instead of being sent as an
        // empty text.
        const QString motivo = TextoDe(QStringLiteral("Motivo")).trimmed();
        if (!motivo.isEmpty()) pares.push_back({"IdMotivo", util.Rellena(motivo, 4), "'"});
        ModGlobal::AgregaInsert(std::move(pares), QStringLiteral("MV_ASIENTOS"), lista);
    };
    // The origin voucher has the same fixed layout as the window's key: branch 4, number 8, letter
    // 1.
    const QString origenSuc = Cpte_O.mid(0, 4), origenNro = Cpte_O.mid(4, 8), origenLetra = Cpte_O.mid(12, 1).toUpper();
    const auto aplicacion = [&] {
        if (mDebeHaber == QLatin1String("H")) return;
        // Only a new entry marks the return here. For a reopened one the Estados step sets the
        // mark from the state chosen by the operator.
        if (!mEsModificacion)
            lista << QStringLiteral("UPDATE MV_ASIENTOS SET ESTADO = 1 WHERE TC = ") + ModGlobal::LiteralSQL(Tc_O) +
                         QStringLiteral(" AND  Sucursal = ") + ModGlobal::LiteralSQL(origenSuc) +
                         QStringLiteral(" AND Numero = ") + ModGlobal::LiteralSQL(origenNro) +
                         QStringLiteral(" AND Letra = ") + ModGlobal::LiteralSQL(origenLetra) +
                         QStringLiteral(" AND CUENTA = ") + ModGlobal::LiteralSQL(mCodProveedor);
        lista << QString();
        // The branch is turned into a number and padded again, so "1" is stored as "0001". The
        // number is passed as text, which lets the @NNNNNN@ of a new entry through unchanged.
        ModGlobal::AgregaInsert({{"Cuenta", mCodProveedor, "'"},
                                 {"TC", TC, "'"},
                                 {"Sucursal", vb::Format(vb::Variant(util.ValorEntero(TextoDe(QStringLiteral("SUCURSAL")))), QStringLiteral("0000")), "'"},
                                 {"Numero", TextoDe(QStringLiteral("NUMERO")), "'"},
                                 {"Letra", TextoDe(QStringLiteral("LETRA")).trimmed().toUpper(), "'"},
                                 {"Tco_Origen", Tc_O, "'"},
                                 {"Sucursal_Origen", origenSuc, "'"},
                                 {"numero_Origen", origenNro, "'"},
                                 {"Letra_Origen", origenLetra, "'"},
                                 {"Importe", vb::CStr(importeProveedor), "@"}},
                                QStringLiteral("MV_APLICACION"), lista);
    };

    std::vector<vb::TrappedStep> pasos = {
        {"Numero",
         [&] {
             // Has to come before Cabecera, which copies the box into Nro; the rows and the
             // application read the same box and so carry the same placeholder.
             if (!mEsModificacion) Caja(QStringLiteral("NUMERO"))->SetText(QStringLiteral("@NNNNNN@"));
         }},
        {"Cabecera",
         [&] {
             fecha = TextoDe(QStringLiteral("FECHA"));
             Periodo = QString::number(ModGlobal::ObtienePeriodo(fecha)).trimmed();
             Suc = TextoDe(QStringLiteral("SUCURSAL")).trimmed();
             Nro = TextoDe(QStringLiteral("NUMERO")).trimmed();
             Letra = TextoDe(QStringLiteral("LETRA")).trimmed();
             // The month is written without a leading zero: a July date gives "7".
             Mes = QString::number(vb::CDate(vb::Variant(fecha)).date().month());
             // The debit total is the header amount, repeated as CabImporte on every row of the
             // entry.
             cabImporte = util.TextoACurrency(LblTotalDebe->Caption());
             nombre = ModGlobal::gDB->DatosTabla(QStringLiteral("VT_PROVEEDORES"), mCodProveedor,
                                                 QStringLiteral("RAZON_SOCIAL"), QStringLiteral("CODIGO"));
         }},
        {"TipoRegistro",
         [&] {
             // Asked before the entry number because the numbering is looked up by month, period
             // and this type. Without a type the save stops here, with the transaction undone and
             // no line built.
             tipoReg = ast::ObtieneTipoRegCont(TC);
             if (!tipoReg.isEmpty()) return;
             ui::MsgBox(QStringLiteral("No se ha informado El Tipo de Registro que generará el Asiento, corrija esto "
                                       "desde configuración y vuelva a intentarlo"),
                        ui::vbCritical, QStringLiteral("Atención!!!"));
             DeshaceTransaccion();
             lHayError = true;
             fin = true;
         }},
        {"NumeroAsiento",
         [&] {
             // A stored number is kept as it is; without one, the value is what ObtieneNroAsiento
             // returns plus 2, so 100 gives 102. The rows of a new entry do not use it, since they
             // carry the placeholder; it then serves only for Asiento.
             asiento = AstNumero.trimmed().isEmpty()
                           ? ast::ObtieneNroAsiento(vb::Variant(Mes.toInt()), vb::Variant(Periodo), vb::Variant(tipoReg)) + 2
                           : util.ValorEntero(AstNumero);
             // Same form as Visual Basic's Str$, which leaves a blank where the sign would go: 125
             // becomes " 125".
             Asiento = (asiento >= 0 ? QStringLiteral(" ") : QString()) + QString::number(asiento);
         }},
        {"Lineas",
         [&] {
             const bool debe = mDebeHaber == QLatin1String("D");
             importeProveedor = util.TextoACurrency(debe ? Debe(1)->Text() : Haber(1)->Text());
             fila(1, Cuenta(1)->Text(), mDebeHaber, importeProveedor);
             for (int n = 2; n <= 12; ++n) {
                 const QString cuenta = Cuenta(n)->Text();
                 // Stored under NCPE_2 to NCPE_12 whether or not the line has an amount, so an
                 // account the operator has cleared is cleared from the next proposal as well.
                 ModGlobal::GrabaCfg(QStringLiteral("NCPE_") + QString::number(n), vb::Variant(cuenta.trimmed()), QString(),
                                     false, QStringLiteral("DATOS"));
                 // A line yields one row at most. The debit box is looked at first, and the credit
                 // box counts only when the debit is zero; with both at zero, fila drops the line.
                 const vb::Currency d = util.TextoACurrency(Debe(n)->Text().trimmed());
                 if (d != vb::Currency()) fila(n, cuenta, QStringLiteral("D"), d);
                 else fila(n, cuenta, QStringLiteral("H"), util.TextoACurrency(Haber(n)->Text()));
             }
         }},
        {"Aplicacion",
         [&] {
             // State 4, by the number in its text, saves the entry without applying it to the
             // return.
             if (estado != 4) aplicacion();
         }},
        {"Estados",
         [&] {
             if (!mEsModificacion) return;
             // The mark is the reverse of the chosen state: state 0, or none chosen, sets the
             // return to 1, and any other number sets it back to 0.
             lista << QStringLiteral("UPDATE MV_ASIENTOS SET ESTADO=") + (estado != 0 ? QStringLiteral("0") : QStringLiteral("1")) +
                          QStringLiteral(" WHERE tc=") + ModGlobal::LiteralSQL(Tc_O) + QStringLiteral(" and sucursal=") +
                          ModGlobal::LiteralSQL(origenSuc) + QStringLiteral(" and numero=") + ModGlobal::LiteralSQL(origenNro) +
                          QStringLiteral(" and letra=") + ModGlobal::LiteralSQL(Cpte_O.right(1)) +
                          QStringLiteral("  and CabCuenta = ") + ModGlobal::LiteralSQL(mCodProveedor);
         }},
        {"SqlTemp",
         [&] {
             // A reopened entry replaces the stored one: its rows go first, in the same batch.
             if (mEsModificacion)
                 SqlTemp += QStringLiteral("\rDELETE MV_ASIENTOS WHERE TC = ") + ModGlobal::LiteralSQL(TC) +
                            QStringLiteral(" AND SUCURSAL = ") + ModGlobal::LiteralSQL(Suc) + QStringLiteral(" AND NUMERO = ") +
                            ModGlobal::LiteralSQL(Nro) + QStringLiteral(" AND LETRA = ") + ModGlobal::LiteralSQL(Letra);
             // The inserts must follow the DELETE, or the batch would remove the rows it had just
             // written. The text is appended, so whatever SqlTemp already held stays in front.
             for (const QString& s : lista) SqlTemp += QLatin1Char('\r') + s;
         }},
    };
    vb::RunTrapped(
        pasos, [&] { return fin; },
        [&](const vb::VbError& e, const vb::TrappedStep&) {
            const int r = ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("ACTUALIZAR DATOS"));
            // Retry and ignore are handed back so that the run can go on. Any other answer ends
            // the save: the caller sees lHayError, the open transaction is undone and the run
            // aborts.
            if (r == vb::TrapRetry || r == vb::TrapIgnore) return r;
            lHayError = true;
            DeshaceTransaccion();
            return static_cast<int>(vb::TrapAbort);
        });
}
