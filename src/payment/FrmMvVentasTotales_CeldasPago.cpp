// The payment cells of the window's validator: the payment account (looked up by its optional
// code, the user's right to it, the line filled from it, the instalments of a card account, the
// rate of a foreign currency) and the amount (tested, stored, the card data asked or defaulted).
// During the accept pass both test and store and open no dialog. A card number is written into
// the line masked.
#include "CuentasMedioPago.h"
#include "FrmMvVentasTotales.h"
#include "ModMediosDePago.h"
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

const UtilTexto kTexto;

bool Es(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString DeFila(ado::Recordset& rs, const char* nombre) {
    return kTexto.TextoCampo(rs.Fields(QString::fromLatin1(nombre)).Value);
}

// A bit read back as text is false as "Falso", "False" or "0"; null is neither.
bool LeeFalso(const QString& texto) {
    return Es(texto, "Falso") || Es(texto, "False") || Es(texto, "0");
}

}  // namespace

bool FrmMvVentasTotales::EsCeldaPago(const QString& DataField) {
    return Es(DataField, "MP_CUENTA") || Es(DataField, "MP_IMPORTE");
}

void FrmMvVentasTotales::VerCuotas(const QString& /*Cuenta*/, int16_t& /*Cuotas*/, Currency& /*ImporteTarjeta*/,
                                   Currency& /*Recargo*/, Currency /*Importe*/, QString& /*Socio*/,
                                   QString& /*Cupon*/, QString& /*Autorizacion*/) {
    // TODO: the instalments window; until then no account has an instalment surcharge.
}

void FrmMvVentasTotales::ValidaCeldaPago(const QString& DataField, const QString& v, QString& Mensaje) {
    ui::GridModel& g = *MSFlexGrid2;
    const int r = g.Row();
    const auto celda = [&g, r](int c) { return g.TextMatrix(r, c); };
    const auto pon = [&g, r](int c, const QString& t) { g.SetTextMatrix(r, c, t); };
    const auto rechaza = [this, &Mensaje](const QString& m) {
        Mensaje = m;
        mCampoInvalido = true;
    };

    if (Es(DataField, "MP_CUENTA")) {
        QString lista, codigos;
        if (v.isEmpty()) {
            ast::ListaCuentasMedioDePago(lista, codigos);
            rechaza(QStringLiteral("Debe informar el Medio de Pago") + QLatin1Char('\r') + lista);
            return;
        }
        QString tabla = QStringLiteral("ma_cuentas");
        QString valor = v;
        QString campo = QStringLiteral("CodigoOpcional");
        ado::Recordset rs;
        if (!ModGlobal::BuscaRegistro(tabla, valor, campo, &rs)) {
            if (!ast::ListaCuentasMedioDePago(lista, codigos).isEmpty())
                rechaza(QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + lista);
            else
                rechaza(QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago"));
            return;
        }
        QString permitido = v;
        if (!ModGlobal::MedioDePagoPermitido(permitido)) {
            rechaza(QStringLiteral("No esta Autorizado para utilizar este Medio de Pago"));
            return;
        }
        const QString tipoVista = DeFila(rs, "TipoVista").trimmed();
        const QString medio = DeFila(rs, "MedioDePago").trimmed();
        const QString codigo = DeFila(rs, "Codigo");
        const bool tarjeta = tipoVista.isEmpty() && Es(medio, "TJ");
        if (mAceptando) {
            if (tarjeta && celda(C::SocioNro).trimmed().isEmpty())
                for (int c : {C::SocioNro, C::CuponNro, C::Autorizacion, C::Observaciones}) pon(c, QStringLiteral("1"));
            return;
        }
        pon(C::Descripcion, DeFila(rs, "Descripcion"));
        pon(C::AuxMedioDePago, DeFila(rs, "MedioDePago"));
        esSolicitudCredito =
            codigo.trimmed() == ModGlobal::Cfg(QStringLiteral("CtaSolicitudCredito")) && Es(medio, "TJ");
        const vb::Variant noPide = rs.Fields(QStringLiteral("NoPideDatosTarjeta")).Value;
        if (Es(tipoVista, "BC")) {
            pon(C::CodBco, ast::ObtieneIdBancoDeCuenta(codigo, QStringLiteral("NOENVIADA"), false));
        } else if (tarjeta && !vb::IsNull(noPide)) {
            QString socio = celda(C::SocioNro), cupon = celda(C::CuponNro), autorizacion = celda(C::Autorizacion);
            VerCuotas(codigo, mCuotasTarjeta, mImporteTarjeta, mRecargoTarjeta,
                      kTexto.TextoACurrency(celda(C::Importe)), socio, cupon, autorizacion);
            socio = ModMediosDePago::MaskCardNumbersIn(socio);
            if (mCuotasTarjeta == 0) mCuotasTarjeta = 1;
            for (QString* t : {&socio, &cupon, &autorizacion})
                if (t->trimmed().isEmpty()) *t = QStringLiteral("1");
            if (vb::CBool(noPide)) {
                pon(C::SocioNro, socio);
                pon(C::CuponNro, cupon);
                pon(C::Autorizacion, autorizacion);
                pon(C::Observaciones, QStringLiteral("1"));
            }
            if (mRecargoTarjeta > Currency()) {
                pon(C::Observaciones, QStringLiteral("@") + vb::CStr(mRecargoTarjeta));
                pon(C::Cuotas, QString::number(mCuotasTarjeta));
                pon(C::Importe, vb::CStr(mImporteTarjeta));
                pon(C::Autorizacion, autorizacion);
                pon(C::SocioNro, socio);
                pon(C::CuponNro, cupon);
                TxtAux2->SetText(celda(C::Importe));
            } else {
                if (kTexto.TextoACurrency(celda(C::Importe)) == Currency())
                    pon(C::Importe, vb::CStr(kTexto.TextoACurrency(TxtTot_Debitos->Text()) -
                                             (kTexto.TextoACurrency(TxtTot_Cobrado->Text()) +
                                              kTexto.TextoACurrency(TxtTot_Descuentos->Text()))));
                TxtAux2->SetText(celda(C::Importe));
            }
        }
        pon(C::Cotizacion, QStringLiteral("1"));
        const vb::Variant moneda = rs.Fields(QStringLiteral("Moneda")).Value;
        pon(C::Moneda, kTexto.TextoCampo(moneda));
        if (!vb::IsNull(moneda) && vb::Val(kTexto.TextoCampo(moneda)) > 1) {
            // The rate and amount handed in are the line's, so a dialog that hands them back
            // unchanged leaves the line as it was.
            QString numero = kTexto.TextoCampo(moneda).trimmed();
            QString cotizacion = celda(C::Cotizacion);
            QString cantidad;
            QString importe = celda(C::Importe);
            QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            ModMediosDePago::PideCotizacion(numero, cotizacion, cantidad, importe, hoy);
            pon(C::Moneda, numero);
            pon(C::Cotizacion, cotizacion);
            pon(C::Importe, importe);
            TxtAux2->SetText(importe);
        }
        return;
    }

    // MP_IMPORTE
    if (v.isEmpty()) {
        rechaza(QStringLiteral("Debe informar el Importe"));
        return;
    }
    // One leading sign is all a sales amount may carry besides the number.
    if (!vb::IsNumeric(vb::Variant(v))) {
        rechaza(QStringLiteral("Campo Importe: Se requiere un valor numerico"));
        return;
    }
    pon(C::Importe, v);
    QString d;
    const QString cpte = celda(C::Cpte).trimmed();
    if (!mAceptando && ast::EsCuentaTarjeta(cpte, d, QString())) {
        QString tabla = QStringLiteral("MA_CUENTAS");
        QString valor = cpte;
        QString campo = QStringLiteral("CODIGOOPCIONAL");
        ado::Recordset rs;
        QString codigo, descripcion;
        if (ModGlobal::BuscaRegistro(tabla, valor, campo, &rs)) {
            codigo = DeFila(rs, "Codigo");
            descripcion = DeFila(rs, "Descripcion");
        }
        QString socio = celda(C::SocioNro).trimmed(), cupon = celda(C::CuponNro).trimmed(),
                cuotas = celda(C::Cuotas).trimmed(), autorizacion = celda(C::Autorizacion).trimmed(),
                obs = celda(C::Observaciones).trimmed();
        const QString noPide = ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), cpte,
                                                          QStringLiteral("NoPideDatosTarjeta"),
                                                          QStringLiteral("CodigoOpcional"));
        if (LeeFalso(noPide)) {
            if (!obs.startsWith(QLatin1Char('@')))
                ModMediosDePago::PideDatosTarjetaCredito(codigo, descripcion, socio, cupon, cuotas, autorizacion, obs);
        } else if (obs.startsWith(QLatin1Char('@'))) {
            for (QString* t : {&socio, &cupon, &autorizacion})
                if (t->isEmpty()) *t = QStringLiteral("1");
        } else {
            for (QString* t : {&socio, &cupon, &autorizacion, &obs})
                if (t->isEmpty()) *t = QStringLiteral("1");
            cuotas = QStringLiteral("1");
        }
        pon(C::SocioNro, ModMediosDePago::MaskCardNumbersIn(socio.trimmed()));
        pon(C::CuponNro, cupon.trimmed());
        pon(C::Cuotas, cuotas.trimmed());
        pon(C::Autorizacion, autorizacion.trimmed());
        pon(C::Observaciones, obs.trimmed());
    }
    PintarImportes();
}
