// The payment cells of the window's validator: the payment account (looked up by its optional
// code, the user's right to it, the line filled from it, the instalments of a card account, the
// rate of a foreign currency) and the amount (tested, stored, the card data asked or defaulted).
// During the accept pass both test and store and open no dialog. A card number is written into
// the line masked.
#include "FrmMvVentasTotales.h"
#include "ModMediosDePago.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "lookup/ModGlobal_MediosDePago.h"
#include "platform/db/Ado.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include <QDate>

using vb::Currency;
namespace C = ColMediosPago;

namespace {

// Gives the field as text through TextoCampo without trimming it, so callers that compare the text
// or test it for blank trim it themselves where that matters.
QString DeFila(ado::Recordset& rs, const char* nombre) {
    return kTexto.TextoCampo(rs.Fields(QString::fromLatin1(nombre)).Value);
}

// A bit read back as text is false as "Falso", "False" or "0"; null is neither.
bool LeeFalso(const QString& texto) {
    return CodigoIgual(texto, "Falso") || CodigoIgual(texto, "False") || CodigoIgual(texto, "0");
}

}  // namespace

// These seven names are the ones ValidaCeldaPago and ValidaCeldaCheque tell apart. MP_VENCIMIENTO
// has no test of its own there: it is what remains after the others, so a name let through here
// without a branch of its own would be checked as a due date.
bool FrmMvVentasTotales::EsCeldaPago(const QString& DataField) {
    for (const char* c : {"MP_CUENTA", "MP_IMPORTE", "MP_CLEARING", "MP_SERIE", "MP_COMPROBANTE", "MP_BANCO", "MP_VENCIMIENTO"})
        if (CodigoIgual(DataField, c)) return true;
    return false;
}

// Works on the grid's current row. A refusal puts the text in Mensaje and sets mCampoInvalido; a
// value that passes touches neither, so whatever they held before the call is still there
// afterwards. The account and amount are handled here and the other cells go to ValidaCeldaCheque,
// which reports in the same way.
void FrmMvVentasTotales::ValidaCeldaPago(const QString& DataField, const QString& v, QString& Mensaje) {
    ui::GridModel& g = *MSFlexGrid2;
    // The row is read once, so celda and pon keep to the same line through the dialogs opened
    // below.
    const int r = g.Row();
    const auto celda = [&g, r](int c) { return g.TextMatrix(r, c); };
    const auto pon = [&g, r](int c, const QString& t) { g.SetTextMatrix(r, c, t); };
    const auto rechaza = [this, &Mensaje](const QString& m) {
        Mensaje = m;
        mCampoInvalido = true;
    };

    if (CodigoIgual(DataField, "MP_CUENTA")) {
        QString lista, codigos;
        if (v.isEmpty()) {
            // Called here for the list it leaves in lista, which goes into the message; the
            // returned text matters in the not-found case below, where empty means that no payment
            // accounts are defined.
            ast::ListaCuentasMedioDePago(lista, codigos);
            rechaza(QStringLiteral("Debe informar el Medio de Pago") + QLatin1Char('\r') + lista);
            return;
        }
        QString tabla = QStringLiteral("ma_cuentas");
        QString valor = v;
        QString campo = QStringLiteral("CodigoOpcional");
        ado::Recordset rs;
        // The typed value is the account's optional code, not its Codigo. The record found stays
        // open in rs, and the flags, description and currency used below come from it.
        if (!ModGlobal::BuscaRegistro(tabla, valor, campo, &rs)) {
            if (!ast::ListaCuentasMedioDePago(lista, codigos).isEmpty())
                rechaza(QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + lista);
            else
                rechaza(QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago"));
            return;
        }
        QString permitido = v;
        // Tested before the first write to the line, so a refused account leaves the cells as they
        // were. It also comes before the accept pass returns, so the right is tested again at that
        // point.
        if (!ModGlobal::MedioDePagoPermitido(permitido)) {
            rechaza(QStringLiteral("No esta Autorizado para utilizar este Medio de Pago"));
            return;
        }
        const QString tipoVista = DeFila(rs, "TipoVista").trimmed();
        const QString medio = DeFila(rs, "MedioDePago").trimmed();
        const QString codigo = DeFila(rs, "Codigo");
        // Both conditions are needed: an account with TJ but some TipoVista, such as BC, is not
        // treated as a card here.
        const bool tarjeta = tipoVista.isEmpty() && CodigoIgual(medio, "TJ");
        // The accept pass ends here, before the instalments and rate dialogs. A card line is
        // judged by SocioNro alone: when that is blank, the four cells are written together with
        // "1".
        if (mAceptando) {
            if (tarjeta && celda(C::SocioNro).trimmed().isEmpty())
                for (int c : {C::SocioNro, C::CuponNro, C::Autorizacion, C::Observaciones}) pon(c, QStringLiteral("1"));
            return;
        }
        pon(C::Descripcion, DeFila(rs, "Descripcion"));
        pon(C::AuxMedioDePago, DeFila(rs, "MedioDePago"));
        // Set again for each account that gets this far, so choosing another account turns it off.
        // It looks at medio and not at tarjeta, so TipoVista plays no part in it.
        esSolicitudCredito =
            codigo.trimmed() == ModGlobal::Cfg(QStringLiteral("CtaSolicitudCredito")) && CodigoIgual(medio, "TJ");
        // Kept as a Variant because three states count: null skips the instalments altogether,
        // false offers them and leaves missing card data for the amount cell to ask, and true
        // fills the card data here. CBool is reached after the null test.
        const vb::Variant noPide = rs.Fields(QStringLiteral("NoPideDatosTarjeta")).Value;
        if (CodigoIgual(tipoVista, "BC")) {
            pon(C::CodBco, ast::ObtieneIdBancoDeCuenta(codigo, QStringLiteral("NOENVIADA"), false));
        } else if (tarjeta && !vb::IsNull(noPide)) {
            // VerCuotas works on these copies and the three members; the cells change in the
            // branches below, so a cancelled dialog writes nothing by itself.
            QString socio = celda(C::SocioNro), cupon = celda(C::CuponNro), autorizacion = celda(C::Autorizacion);
            Currency saldo = kTexto.TextoACurrency(celda(C::Importe));
            // A dialog cancelled leaves these as they are: a line must not carry another line's.
            mCuotasTarjeta = 0;
            mImporteTarjeta = Currency();
            mRecargoTarjeta = Currency();
            VerCuotas(codigo, mCuotasTarjeta, mImporteTarjeta, mRecargoTarjeta, saldo, socio, cupon, autorizacion);
            // Masked before the first write, because each branch below that stores SocioNro stores
            // this variable.
            socio = ModMediosDePago::MaskCardNumbersIn(socio);
            // The instalments window accepted: it took the card's data with the plan.
            const bool cuotasElegidas = mCuotasTarjeta > 0;
            // Must follow the reading of cuotasElegidas. From here on a cancelled dialog counts as
            // a single instalment, while cuotasElegidas still remembers that none was chosen.
            if (mCuotasTarjeta == 0) mCuotasTarjeta = 1;
            // Blanks become "1" in the copies only. After a cancelled dialog with the flag false
            // and no surcharge they are not stored, so cells that were blank stay blank and
            // MP_IMPORTE can still ask for the data.
            for (QString* t : {&socio, &cupon, &autorizacion})
                if (t->trimmed().isEmpty()) *t = QStringLiteral("1");
            if (vb::CBool(noPide)) {
                pon(C::SocioNro, socio);
                pon(C::CuponNro, cupon);
                pon(C::Autorizacion, autorizacion);
                // Has to come before the surcharge branch, which replaces this "1" with its own
                // "@" text.
                pon(C::Observaciones, QStringLiteral("1"));
            }
            // The surcharge is kept in Observaciones behind an "@", and MP_IMPORTE reads that sign
            // as "plan already settled". With a surcharge of 150 the cell holds "@150" and the
            // amount becomes mImporteTarjeta, the one VerCuotas returned.
            if (mRecargoTarjeta > Currency()) {
                pon(C::Observaciones, QStringLiteral("@") + vb::CStr(mRecargoTarjeta));
                pon(C::Cuotas, QString::number(mCuotasTarjeta));
                pon(C::Importe, vb::CStr(mImporteTarjeta));
                pon(C::Autorizacion, autorizacion);
                pon(C::SocioNro, socio);
                pon(C::CuponNro, cupon);
                TxtAux2->SetText(celda(C::Importe));
            } else {
                // A plan without surcharge keeps the data typed in the instalments window, so the
                // amount does not ask them again.
                if (cuotasElegidas) {
                    // With Cuotas stored beside the other three, the four cells that MP_IMPORTE
                    // tests in datosCompletos are filled.
                    pon(C::Cuotas, QString::number(mCuotasTarjeta));
                    pon(C::Autorizacion, autorizacion);
                    pon(C::SocioNro, socio);
                    pon(C::CuponNro, cupon);
                }
                // What is still to be paid, the surcharge of an earlier card line included: without
                // it a line after a card with surcharge would take that surcharge back.
                if (kTexto.TextoACurrency(celda(C::Importe)) == Currency())
                    pon(C::Importe, vb::CStr(ImportePendiente()));
                // TxtAux2 gets the amount read back from the cell, so it matches whether the
                // amount was already there or was filled from ImportePendiente.
                TxtAux2->SetText(celda(C::Importe));
            }
        }
        // Written before the currency is looked at, so a rate left by an account chosen earlier on
        // this line does not stay when the new one needs none.
        pon(C::Cotizacion, QStringLiteral("1"));
        const vb::Variant moneda = rs.Fields(QStringLiteral("Moneda")).Value;
        pon(C::Moneda, kTexto.TextoCampo(moneda));
        // Val turns text that does not start with a number into 0, so blank, "0" and "1" ask for
        // no rate, while "2" opens the dialog. Null is tested first.
        if (!vb::IsNull(moneda) && vb::Val(kTexto.TextoCampo(moneda)) > 1) {
            // The rate and amount handed in are the line's, so a dialog that hands them back
            // unchanged leaves the line as it was.
            QString numero = kTexto.TextoCampo(moneda).trimmed();
            QString cotizacion = celda(C::Cotizacion);
            QString cantidad;
            QString importe = celda(C::Importe);
            QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            ModMediosDePago::PideCotizacion(numero, cotizacion, cantidad, importe, hoy);
            // The currency is written back too, since the dialog receives it as a variable along
            // with the rate and the amount.
            pon(C::Moneda, numero);
            pon(C::Cotizacion, cotizacion);
            pon(C::Importe, importe);
            TxtAux2->SetText(importe);
        }
        return;
    }

    if (!CodigoIgual(DataField, "MP_IMPORTE")) {
        ValidaCeldaCheque(DataField, v, Mensaje);
        return;
    }

    // MP_IMPORTE
    if (v.isEmpty()) {
        rechaza(QStringLiteral("Debe informar el Importe"));
        return;
    }
    // A number in the regional form, one leading sign at most.
    if (!kTexto.NumeroIngresado(v)) {
        rechaza(UtilTexto::MensajeNumeroIngresado());
        return;
    }
    // Stored as typed, not reformatted; code that needs the value converts the cell with
    // TextoACurrency. It is written before the card data, so the amount is already on the line
    // while that dialog is open.
    pon(C::Importe, v);
    QString d;
    const QString cpte = celda(C::Cpte).trimmed();
    // The accept pass stops at the first condition, so the card dialog is not reached, but the
    // totals are still repainted below.
    if (!mAceptando && ast::EsCuentaTarjeta(cpte, d, QString())) {
        QString tabla = QStringLiteral("MA_CUENTAS");
        QString valor = cpte;
        QString campo = QStringLiteral("CODIGOOPCIONAL");
        ado::Recordset rs;
        QString codigo, descripcion;
        // The record gives the dialog its code and description. If it is not found both stay empty
        // and the validation goes on.
        if (ModGlobal::BuscaRegistro(tabla, valor, campo, &rs)) {
            codigo = DeFila(rs, "Codigo");
            descripcion = DeFila(rs, "Descripcion");
        }
        // Read from the line first, so when nothing is asked or defaulted the writes at the end
        // put back the same data.
        QString socio = celda(C::SocioNro).trimmed(), cupon = celda(C::CuponNro).trimmed(),
                cuotas = celda(C::Cuotas).trimmed(), autorizacion = celda(C::Autorizacion).trimmed(),
                obs = celda(C::Observaciones).trimmed();
        const QString noPide = ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), cpte,
                                                          QStringLiteral("NoPideDatosTarjeta"),
                                                          QStringLiteral("CodigoOpcional"));
        // The card's data already on the line (from the instalments window) are not asked again.
        const bool datosCompletos = !socio.isEmpty() && !cupon.isEmpty() && !cuotas.isEmpty() && !autorizacion.isEmpty();
        // A false flag asks for the data, unless "@" marks a settled plan or the four cells are
        // filled. Otherwise nothing is asked: with "@" only blank card cells are completed, since
        // Cuotas and Observaciones hold the plan and its surcharge.
        if (LeeFalso(noPide)) {
            if (!obs.startsWith(QLatin1Char('@')) && !datosCompletos)
                ModMediosDePago::PideDatosTarjetaCredito(codigo, descripcion, socio, cupon, cuotas, autorizacion, obs);
        } else if (obs.startsWith(QLatin1Char('@'))) {
            for (QString* t : {&socio, &cupon, &autorizacion})
                if (t->isEmpty()) *t = QStringLiteral("1");
        } else {
            // Reached when the flag is true or null and there is no "@". Cuotas is set to "1"
            // whatever the cell held, while the other four change only if blank.
            for (QString* t : {&socio, &cupon, &autorizacion, &obs})
                if (t->isEmpty()) *t = QStringLiteral("1");
            cuotas = QStringLiteral("1");
        }
        // Masked here as well, because socio may now hold a number just typed in the card dialog.
        pon(C::SocioNro, ModMediosDePago::MaskCardNumbersIn(socio.trimmed()));
        pon(C::CuponNro, cupon.trimmed());
        pon(C::Cuotas, cuotas.trimmed());
        pon(C::Autorizacion, autorizacion.trimmed());
        pon(C::Observaciones, obs.trimmed());
    }
    // Reached by accepted amounts only, since the refusals return earlier.
    PintarImportes();
}

// Tests the typed value without storing it. What it writes are cells that follow from the value: a
// default Clearing, the bank's name, or the whole line of a portfolio cheque.
void FrmMvVentasTotales::ValidaCeldaCheque(const QString& DataField, const QString& v, QString& Mensaje) {
    ui::GridModel& g = *MSFlexGrid2;
    const int r = g.Row();
    const auto celda = [&g, r](int c) { return g.TextMatrix(r, c); };
    const auto rechaza = [this, &Mensaje](const char* m) {
        Mensaje = QString::fromUtf8(m);
        mCampoInvalido = true;
    };
    const QString cpte = celda(C::Cpte).trimmed();
    // Called when a cell is blank, to decide whether that is allowed: a cheque account needs the
    // number, bank and due date, other accounts may leave them out.
    const auto esCheques = [&cpte] {
        QString d;
        return ast::EsCuentaCheques(cpte, d, QString());
    };
    const auto esNumero = [](const QString& t) { return vb::IsNumeric(vb::Variant(t)); };

    if (CodigoIgual(DataField, "MP_CLEARING")) {
        if (v.isEmpty()) {
            // The default of 48 is given when the line has a bank code; without one a blank is
            // accepted and stays blank.
            if (!celda(C::CodBco).trimmed().isEmpty()) g.SetTextMatrix(r, C::Clearing, QStringLiteral("48"));
            return;
        }
        if (!esNumero(v)) return rechaza("Campo Clearing: Se requiere un valor numerico");
        const double n = kTexto.TextoADouble(v);
        // An exact match with one of the seven values is needed, so 48 passes while 36 and 0 are
        // refused.
        for (int ok : {24, 48, 72, 96, 120, 144, 168})
            if (n == ok) return;
        return rechaza("Campo Clearing: Valor incorrecto");
    }
    // Accepted as typed. MP_COMPROBANTE later joins it to the number, so the series must be on the
    // line before the number is validated.
    if (CodigoIgual(DataField, "MP_SERIE")) return;
    if (CodigoIgual(DataField, "MP_COMPROBANTE")) {
        if (v.isEmpty()) {
            if (esCheques()) rechaza("Numero Comprobante: Se requiere un valor");
            return;
        }
        if (!esNumero(v)) return rechaza("Numero Comprobante: Se requiere un valor numerico");
        // Without pEsProveedores being numeric is enough; the chequebook and portfolio checks
        // below do not apply.
        if (!pEsProveedores) return;
        QString tabla = QStringLiteral("ma_cuentas"), valor = cpte, campo = QStringLiteral("CodigoOpcional");
        ado::Recordset rs;
        if (!ModGlobal::BuscaRegistro(tabla, valor, campo, &rs)) return;
        const QString medio = DeFila(rs, "MedioDePago").trimmed();
        if (!CodigoIgual(medio, "CH") && !CodigoIgual(medio, "DB")) return;
        const QString banco = celda(C::CodBco).trimmed();
        const QString serie = celda(C::Serie).trimmed();
        // Series "A" and number 123 give "A-123", the form in which AgregaCheque splits them
        // again. A blank series gives "-123".
        const QString clave = serie + QLatin1Char('-') + v;
        if (CodigoIgual(DeFila(rs, "TipoVista"), "BC")) {
            if (!ast::ValidaNroChequera(celda(C::CodBco), celda(C::Serie), kTexto.TextoADouble(v), true))
                return rechaza("El Numero informado no es valido, verifique el control de Chequeras");
            if (ast::ExisteChequeFirmado(ast::ObtieneCuentaBanco(celda(C::CodBco), true, false), clave))
                return rechaza("El Numero de Cheque ya se encuentra registrado");
            int fila = 0;
            // The comparison inside the grid uses series and number joined without the dash,
            // "A123", as AgregaCheque does; the two must stay alike.
            if (PagoCpteMPDuplicado(cpte, banco, serie + v, fila)) {
                Mensaje = QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ") + QString::number(fila);
                mCampoInvalido = true;
            }
            return;
        }
        // An account that is not BC must name a cheque already in the portfolio. The search only
        // settles whether it exists: the recordset is closed, and AgregaCheque reads the cheque
        // again to fill the line.
        ado::Recordset cheque;
        const bool enCartera = ast::BuscaChequeEnCartera(banco, clave, cheque, Currency());
        ModGlobal::gDB->CierraRecordset(cheque);
        if (enCartera) {
            AgregaCheque(banco, clave);
            return;
        }
        return rechaza("El Cheque Informado es Inexistente!!");
    }
    if (CodigoIgual(DataField, "MP_BANCO")) {
        if (v.isEmpty()) {
            if (esCheques()) rechaza("Codigo de Banco: Se requiere un valor");
            return;
        }
        // Writes the description found and tells whether there was one, so an unknown code also
        // blanks the name left by an earlier bank.
        const auto nombre = [&] {
            g.SetTextMatrix(r, C::Banco, ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_BANCOS"), v,
                                                                    QStringLiteral("DESCRIPCION"), QStringLiteral("IDBANCO")));
            return !celda(C::Banco).trimmed().isEmpty();
        };
        if (!nombre()) return rechaza("Codigo de Banco Inexistente!!1");
        if (!pEsProveedores) return;
        if (!nombre()) return rechaza("Codigo de Banco Inexistente!!1");
        QString d, codigo;
        // For these accounts a known bank is not enough: the account that ObtieneCuentaBanco gives
        // for it must also exist in MA_CUENTAS.
        if (ast::EsCuentaBancoCheques(cpte, codigo, QString(), d)) {
            QString tabla = QStringLiteral("MA_CUENTAS"), valor = ast::ObtieneCuentaBanco(v, false, false),
                    campo = QStringLiteral("Codigo");
            if (!ModGlobal::BuscaRegistro(tabla, valor, campo)) return rechaza("El Banco Informado no es correcto!!");
        }
        return;
    }
    // MP_VENCIMIENTO
    if (v.isEmpty()) {
        if (esCheques()) rechaza("Campo Vencimiento: Se requiere una Fecha");
        return;
    }
    if (!vb::IsDate(vb::Variant(v))) return rechaza("Campo Vencimiento: Se requiere una Fecha");
    const QString fechaCpte = pFechaCpte.trimmed();
    // Days are compared without the time, so a due date equal to the voucher's passes and the day
    // before is refused. If the voucher date is blank or not a date, there is no comparison.
    if (!fechaCpte.isEmpty() && vb::IsDate(vb::Variant(fechaCpte)) &&
        vb::CDate(vb::Variant(fechaCpte)).date() > vb::CDate(vb::Variant(v)).date()) {
        Mensaje = QStringLiteral("Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (") +
                  pFechaCpte + QStringLiteral(")");
        mCampoInvalido = true;
    }
}
