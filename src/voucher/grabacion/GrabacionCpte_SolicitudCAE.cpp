// The CAE request of the voucher being saved: the save's snapshot of the screen, its totals and
// its settings gathered into the tax agency's request, checked before anything is sent (a letter
// A without the customer's document, a currency or VAT condition without the agency's code, or
// amounts that do not add up refuse it with the field named), then handed to the window's CAE
// service while the save's transaction is open.
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/ServiciosVentana.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "common/ModGlobal_Cuit.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ReglasAgencia.h"
#include "einvoice/ServicioCAE.h"
#include "platform/db/Ado.h"
#include "platform/vb/Conversions.h"
#include "voucherdata/clsTotales.h"
#include "voucherdata/clsTotales_Totalizacion.h"
#include <array>
#include <cmath>

using vb::Currency;

namespace {

const QString kNoSeSolicita = QStringLiteral("No se solicitó el CAE: ");

Currency Dos(Currency importe) { return Redondea(importe, 2); }

QString Aaaammdd(const QDate& fecha) { return fecha.toString(QStringLiteral("yyyyMMdd")); }

// The agency's code of a VAT rate; 0 for a rate it has none for.
int16_t CodigoAlicuota(double tasa) {
    static constexpr std::array<std::pair<double, int16_t>, 6> kCodigos{
        {{0, 3}, {2.5, 9}, {5, 8}, {10.5, 4}, {21, 5}, {27, 6}}};
    for (const auto& [t, codigo] : kCodigos)
        if (std::abs(tasa - t) < 0.001) return codigo;
    return 0;
}

// The agency's code of the VAT condition or currency row (`columna` CODIGO_AFIP), or nothing.
std::optional<int> CodigoAfip(const QString& tabla, const QString& codigo) {
    const QString valor = ModGlobal::gDB->DatosTabla(tabla, codigo, QStringLiteral("CODIGO_AFIP")).trimmed();
    if (valor.isEmpty()) return std::nullopt;
    bool ok = false;
    const int n = valor.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Whether the rate table has a quotation above 0 of the currency (codes 2 to 5, its columns) on
// that day.
bool HayCotizacionDelDia(const QString& moneda, const QDate& dia) {
    const QString codigo = moneda.trimmed();
    if (!QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}.contains(codigo))
        return false;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT MAX(MONEDA") + codigo +
                QStringLiteral(") AS TASA FROM TA_COTIZACION WHERE DBO.FN_SOLO_FECHA(FECHA_HORA) = ") +
                ModGlobal::LiteralSQL(Aaaammdd(dia)),
            ModGlobal::gDB->gCnn);
    const bool hay = !rs.EOF_() && !vb::IsNull(rs.Fields(QStringLiteral("TASA")).Value) &&
                     vb::CDbl(rs.Fields(QStringLiteral("TASA")).Value) > 0;
    rs.Close();
    return hay;
}

}  // namespace

bool voucher::GrabacionCpte::ArmaSolicitudCAE(const CpteAGrabar& cpte, einvoice::SolicitudCAE& s, QString& Mensaje) {
    namespace FE = ModFacturacionElectronica;
    const UtilTexto util;
    const clsTotales& t = *Estado().mTotales;
    s = einvoice::SolicitudCAE{};
    s.TC = TCBase.trimmed();
    s.IdComprobante = SucNroLetra;
    s.Letra = SucNroLetra.mid(12, 1);
    s.CpteAsociado = FE::gCpteAsociadoFE;
    s.TCAsociado = FE::gTCAsociadoFE.trimmed().isEmpty() ? QStringLiteral("FC") : FE::gTCAsociadoFE;
    const bool letraA = s.Letra.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    const bool letraC = s.Letra.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    const bool nota = EsTipo(s.TC, {"NC", "ND"});

    // The header.
    s.PtoVta = SucNroLetra.left(4).toInt();
    s.CbteTipo = FE::ObtieneTipoCpteAFIP(s.TC, s.Letra, FE::gEsCreditoElectronico);
    if (s.CbteTipo == 0) {
        Mensaje = kNoSeSolicita + QStringLiteral("el tipo ") + s.TC + QStringLiteral(" letra ") + s.Letra +
                  QStringLiteral(" no tiene código de AFIP (CbteTipo).");
        return false;
    }
    const bool miPyme = s.CbteTipo >= 201 && s.CbteTipo <= 213;

    // What is sold, the number and the dates.
    const auto hayLineas = [](const grillas::Grilla& g, int columna) {
        for (int fila = 1; fila < g.Rows(); ++fila)
            if (!g[fila][columna].trimmed().isEmpty()) return true;
        return false;
    };
    const bool tareas = hayLineas(cpte.Tareas, ColTareas::IdTarea);
    const bool articulos = hayLineas(cpte.Articulos, ColArticulos::IdArticulo);
    s.Concepto = tareas && articulos ? 3 : tareas ? 2 : 1;
    s.CbteDesde = s.CbteHasta = SucNroLetra.mid(4, 8).toLongLong();
    const QDate fecha = vb::CDate(vb::Variant(cpte.Caja(QStringLiteral("FECHA")))).date();
    s.CbteFch = Aaaammdd(fecha);
    const QString vencimiento = Aaaammdd(fecha.addDays(std::max<int>(0, Comando.DiasCondicion)));
    if (s.Concepto != 1) s.FchServDesde = s.FchServHasta = s.CbteFch;
    if (s.Concepto != 1 || (miPyme && !nota)) s.FchVtoPago = vencimiento;

    // The buyer: its document (none: 99 and 0) and its VAT condition.
    const QString documento = ModGlobal::DigitosDe(cpte.Caja(QStringLiteral("DOCUMENTONUMERO")));
    if (documento.isEmpty() || documento.toLongLong() == 0) {
        if (letraA) {
            Mensaje = kNoSeSolicita + QStringLiteral("un comprobante A lleva el número de documento del cliente (DocNro).");
            return false;
        }
        s.DocTipo = 99;
        s.DocNro = 0;
    } else {
        s.DocTipo = FE::ObtieneTipoDocAFIP(cpte.Caja(QStringLiteral("DOCUMENTOTIPO")));
        s.DocNro = documento.toLongLong();
    }
    const std::optional<int> condicion = CodigoAfip(QStringLiteral("TA_CONDIVA"), CondIVA);
    if (!condicion) {
        const QString nombre = ModGlobal::gDB->DatosTabla(QStringLiteral("TA_CONDIVA"), CondIVA, QStringLiteral("DESCRIPCION"));
        Mensaje = kNoSeSolicita + QStringLiteral("la condición de IVA ") + CondIVA.trimmed() +
                  (nombre.trimmed().isEmpty() ? QString() : QStringLiteral(" (") + nombre.trimmed() + QStringLiteral(")")) +
                  QStringLiteral(" no tiene código de AFIP (CondicionIVAReceptorId).");
        return false;
    }
    s.CondicionIVAReceptorId = static_cast<int16_t>(*condicion);

    // The currency: the voucher's own (not the one a payment row was taken in) and its rate.
    const QString moneda = ModGlobal::gUsaMultiplesMonedas && cpte.HayMoneda
                               ? util.Rellena(Estado().mMonedaCpte.trimmed(), 4)
                               : QStringLiteral("   1");
    s.MonId = ModGlobal::gDB->DatosTabla(QStringLiteral("TA_MONEDAS"), moneda, QStringLiteral("CODIGO_AFIP")).trimmed();
    if (s.MonId.isEmpty()) {
        Mensaje = kNoSeSolicita + QStringLiteral("la moneda ") + moneda.trimmed() +
                  QStringLiteral(" no tiene código de AFIP (MonId).");
        return false;
    }
    s.MonCotiz = Cotiza == Currency() ? 1.0 : Cotiza.ToDouble();
    if (s.MonId != QLatin1String("PES")) {
        // Without a quotation of the day the save takes an older one (or 1), which the agency
        // would take for the day's rate.
        if (!HayCotizacionDelDia(Estado().mMonedaCpte, fecha)) {
            Mensaje = kNoSeSolicita + QStringLiteral("no hay cotización del ") + fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(" para la moneda ") + moneda.trimmed() + QStringLiteral(" (") + s.MonId +
                      QStringLiteral(", MonCotiz): cárguela y vuelva a grabar.");
            return false;
        }
        s.CanMisMonExt = QStringLiteral("N");
    }

    // The amounts: the lines without VAT as exempt; VAT by rate from the totals' slots. A slot's
    // base is its net after discounts, else its net; a slot the totals keep no base for takes what
    // its VAT makes at its rate, and the first of them what is left of the taxed net, so that the
    // bases add up to it.
    struct Franja {
        const QString* tasa;
        Currency base, iva;
    };
    const Currency netoGravado = Dos(t.mNetoGravado);
    const auto baseDe = [](Currency conDescuento, Currency neto) { return conDescuento != Currency() ? conDescuento : neto; };
    std::array<Franja, 3> franjas{{
        {&t.mAlicIVA, baseDe(t.mNetoGravado1CDto, t.mImporteNetoDelIVA1), t.mImporteIVA},
        {&t.mAlicIVA2, baseDe(t.mNetoGravado2CDto, t.mImporteNetoDelIVA2), t.mImporteIVA2},
        {&t.mAlicIVA3, baseDe(t.mNetoGravado3CDto, t.mImporteNetoDelIVA3), t.mImporteIVA3},
    }};
    Franja* resto = nullptr;
    Currency conocidas;
    for (Franja& f : franjas) {
        if (f.base != Currency()) {
            conocidas += Dos(f.base);
            continue;
        }
        if (f.iva == Currency() && &f != &franjas[0]) continue;
        const double tasa = util.TextoACurrency(*f.tasa).ToDouble();
        if (!resto) {
            resto = &f;
        } else if (tasa > 0) {
            f.base = Currency::Parse(QString::number(Dos(f.iva).ToDouble() * 100.0 / tasa, 'f', 2));
            conocidas += f.base;
        }
    }
    if (resto) resto->base = netoGravado - conocidas;
    Currency iva;
    for (const Franja& f : franjas) {
        if (f.iva == Currency() && f.base == Currency()) continue;
        const Currency base = Dos(f.base), importe = Dos(f.iva);
        // A slot without its rate written takes the rate its amounts make.
        double tasa = util.TextoACurrency(*f.tasa).ToDouble();
        if (f.tasa->trimmed().isEmpty() && base != Currency())
            tasa = std::round(importe.ToDouble() * 1000.0 / base.ToDouble()) / 10.0;
        const int16_t codigo = CodigoAlicuota(tasa);
        if (codigo == 0 && !letraC) {
            Mensaje = kNoSeSolicita + QStringLiteral("la alícuota de IVA de ") + QString::number(tasa) +
                      QStringLiteral(" % no tiene código de AFIP (Iva).");
            return false;
        }
        s.Iva.push_back({codigo, base, importe});
        iva += importe;
    }
    const auto tributo = [&](int16_t id, const char* descripcion, Currency alicuota, Currency importe) {
        if (importe == Currency()) return;
        s.Tributos.push_back({id, QString::fromUtf8(descripcion), netoGravado, alicuota.ToDouble(), Dos(importe)});
        s.ImpTrib += Dos(importe);
    };
    tributo(7, "Percepción de Ingresos Brutos", t.mPorcentajeRetIB, t.mPercepcionIBrutos);
    tributo(6, "Percepción de IVA", t.mPorcentajeRetIVA, t.mPercepcionIVA);
    tributo(4, "Impuestos internos", Currency(), t.mImpuestoInterno + t.mImpuestoITC);
    tributo(9, "Otras percepciones", Currency(), t.mPercepcionOTRAS);
    tributo(99, "Recargo de IVA", util.TextoACurrency(t.mAlicIVARec), t.mImporteIVARec);
    s.ImpTotal = Dos(t.mTotal);
    if (letraC) {
        s.Iva.clear();
        s.ImpNeto = Dos(t.mNetoGravado + t.mNetoNoGravado) + iva;
        s.ImpTotConc = Currency();
        s.ImpIVA = Currency();
    } else {
        s.ImpNeto = netoGravado;
        // Every line without VAT is an exempt line (its mark, the customer's exemption boxes, an
        // article exempt by law): the agency takes it as exempt whatever column of the VAT book
        // the shop's setting books it in; the totals keep no untaxed amount apart.
        s.ImpOpEx = Dos(t.mNetoNoGravado);
        s.ImpTotConc = Currency();
        s.ImpIVA = iva;
    }

    // The invoice a note cancels, dated as it is stored here.
    if (nota && !s.CpteAsociado.trimmed().isEmpty()) {
        const QString asociado = s.CpteAsociado.trimmed();
        einvoice::CpteAsociadoCAE a;
        a.Tipo = FE::ObtieneTipoCpteAFIP(s.TCAsociado, asociado.mid(12, 1), FE::gEsCreditoElectronico);
        a.PtoVta = asociado.left(4).toInt();
        a.Nro = asociado.mid(4, 8).toLongLong();
        a.Cuit = ModGlobal::DigitosDe(ModGlobal::Cfg(QStringLiteral("CUIT")));
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT FECHA FROM V_MV_CPTE WHERE TC = ") +
                    ModGlobal::LiteralSQL(util.Rellena(s.TCAsociado.trimmed(), 4)) +
                    QStringLiteral(" AND IDCOMPROBANTE = ") + ModGlobal::LiteralSQL(asociado),
                ModGlobal::gDB->gCnn);
        if (!rs.EOF_() && !vb::IsNull(rs.Fields(QStringLiteral("FECHA")).Value))
            a.CbteFch = Aaaammdd(vb::CDate(rs.Fields(QStringLiteral("FECHA")).Value).date());
        rs.Close();
        s.CbtesAsoc.push_back(a);
    }

    // The MiPyME data: the company's bank account, and the transmission system on invoices or
    // whether the buyer rejected the invoice on notes.
    if (miPyme) {
        s.Opcionales.push_back({QStringLiteral("2101"), ModGlobal::Cfg(QStringLiteral("CBU")).trimmed()});
        if (!nota) {
            const QString sistema = QString(Estado().mSistemaTransmisionFCE).remove(QLatin1Char(' '));
            if (!sistema.isEmpty()) s.Opcionales.push_back({QStringLiteral("27"), sistema});
        } else {
            s.Opcionales.push_back({QStringLiteral("22"), cpte.MiPymeRechazado ? QStringLiteral("S") : QStringLiteral("N")});
        }
    }

    // What the agency would refuse stops here, naming what to mend.
    const double monto = util.TextoACurrency(ModGlobal::Cfg(QStringLiteral("FE_MONTO_IDENTIFICACION"))).ToDouble();
    const QString falta = einvoice::RevisaSolicitud(s, monto > 0 ? monto : einvoice::kMontoIdentificacion);
    if (!falta.isEmpty()) {
        Mensaje = kNoSeSolicita + falta;
        return false;
    }
    return true;
}

// Asked while the save's transaction is open; the service writes nothing to the database, and
// its journal entry is on disk before the request leaves.
void voucher::GrabacionCpte::PreparaFCElectronica(QString& SqleFC, QString& Mensaje) {
    einvoice::RespuestaCAE r = Ventana().Servicios().SolicitaCAE(SolicitudFE);
    SqleFC = r.otorgado ? r.sentencias : QString();
    Mensaje = r.otorgado ? QString() : r.motivo;
}
