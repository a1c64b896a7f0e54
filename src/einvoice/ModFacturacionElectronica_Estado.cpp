// The electronic-voucher service check: the journal of CAE requests completed, the client's components, the station's settings, the
// certificate and key, the login ticket, the agency's servers and, for every electronic point of
// sale, the booklets brought up to the last number the agency authorised. Every line goes to the
// electronic-voucher window as it comes; a failing step stops only the steps that need it, and
// nothing is raised to the caller.
#include "einvoice/ModFacturacionElectronica.h"
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "data/ModGlobal_Cfg.h"
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/Wsaa.h"
#include "einvoice/Wsfe.h"
#include "platform/net/ClienteHttp.h"
#include "platform/net/FirmaCms.h"
#include "platform/vb/VbError.h"
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace ModFacturacionElectronica {

namespace {

namespace num = ast::numeracion;

// The lines of one check and how many of them are warnings.
class Verificacion {
public:
    void Linea(const QString& texto) { FrmDisplayFacturacionElectronica::Agrega(texto); }
    void Aviso(const QString& texto) {
        ++avisos;
        Linea(texto);
    }
    // A step run so that whatever it raises becomes its warning line.
    void Paso(const std::function<void()>& paso) {
        try {
            paso();
        } catch (const vb::VbError& e) {
            Aviso(e.Description);
        } catch (const std::exception& e) {
            Aviso(QString::fromUtf8(e.what()));
        }
    }
    int avisos = 0;
};

QString PuntoCuatroCifras(int punto) { return QStringLiteral("%1").arg(punto, 4, 10, QLatin1Char('0')); }

QString Fecha(const QDateTime& utc) { return utc.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")); }

// The points of sale of the electronic settings, distinct, in four digits; the first is the
// credit invoices' one when that setting is set.
struct PuntoElectronico {
    int numero = 0;
    bool miPyme = false;
};
QList<PuntoElectronico> PuntosElectronicos() {
    QList<PuntoElectronico> puntos;
    const QStringList claves{"PV_eFacturaCredito", "PV_EFACTURA",  "PV_EFACTURA1",
                             "PV_EFACTURA2",       "PV_EFACTURA3", "PV_EFACTURA4"};
    for (const QString& clave : claves) {
        bool ok = false;
        const int numero = ModGlobal::Cfg(clave).trimmed().toInt(&ok);
        if (!ok || numero <= 0) continue;
        if (std::any_of(puntos.cbegin(), puntos.cend(), [&](const PuntoElectronico& p) { return p.numero == numero; }))
            continue;
        puntos << PuntoElectronico{numero, clave == claves.first()};
    }
    return puntos;
}

// The booklet of the numbering type that serves the letter for the point of sale: its
// L_ULTIMO_NRO (the next number to issue), read afresh; nullopt when no booklet serves it.
std::optional<vb::Currency> ProximoDelTalonario(const QString& tcNumeracion, const QString& letra, int punto) {
    ado::RecordsetPtr rs = num::TalonariosCpte(tcNumeracion).Todas();
    for (; num::HayFila(*rs); rs->MoveNext()) {
        if (!num::Texto(*rs, QStringLiteral("LETRAS")).contains(letra, Qt::CaseInsensitive)) continue;
        if (num::Monto(*rs, num::Columna(letra, QStringLiteral("_SUC_DEFAULT"))) != vb::Currency::FromInt(punto))
            continue;
        return num::Monto(*rs, num::Columna(letra, QStringLiteral("_ULTIMO_NRO")));
    }
    return std::nullopt;
}

// The letters the type's booklets serve for the point of sale, in the booklets' order.
QStringList LetrasDelPunto(const QString& tcNumeracion, int punto) {
    QStringList letras;
    ado::RecordsetPtr rs = num::TalonariosCpte(tcNumeracion).Todas();
    for (; num::HayFila(*rs); rs->MoveNext()) {
        for (const QChar c : num::Texto(*rs, QStringLiteral("LETRAS"))) {
            const QString letra = QString(c).toUpper();
            if (!num::EsLetraValida(letra) || letras.contains(letra)) continue;
            if (num::Monto(*rs, num::Columna(letra, QStringLiteral("_SUC_DEFAULT"))) == vb::Currency::FromInt(punto))
                letras << letra;
        }
    }
    return letras;
}

// One type and letter of a point of sale: the agency's last number, the booklet moved forward to
// the next one, and its line.
void AlineaTalonario(Verificacion& v, const einvoice::ConfiguracionFE& cfg, const QString& tc, const QString& letra,
                     const PuntoElectronico& punto) {
    const QString pv = PuntoCuatroCifras(punto.numero);
    const QString cabeza = tc + QLatin1Char(' ') + letra + QLatin1Char(' ') + pv + QStringLiteral(": ");
    const int16_t tipo = ObtieneTipoCpteAFIP(tc, letra, punto.miPyme);
    if (tipo == 0) return;   // a letter the agency numbers through another service
    const einvoice::wsfe::Ultimo ultimo = einvoice::wsfe::FECompUltimoAutorizado(cfg, punto.numero, tipo);
    if (!ultimo.ok) {
        v.Aviso(cabeza + ultimo.error);
        return;
    }
    const QString tcNumeracion = ast::ObtieneTCNumeracion(tc);
    const std::optional<vb::Currency> antes = ProximoDelTalonario(tcNumeracion, letra, punto.numero);
    const vb::Currency siguiente = vb::Currency::FromInt(ultimo.numero + 1);
    AdelantaTalonario(tc, letra, punto.numero, ultimo.numero + 1);
    const vb::Currency despues = ProximoDelTalonario(tcNumeracion, letra, punto.numero).value_or(vb::Currency());
    QString linea = cabeza + QStringLiteral("último autorizado ") + num::Ocho(vb::Currency::FromInt(ultimo.numero)) +
                    QStringLiteral(", próximo del talonario ") + num::Ocho(despues);
    if (antes && despues != *antes) linea += QStringLiteral(" (ajustado)");
    if (despues > siguiente) {
        v.Aviso(linea + QStringLiteral(" (el talonario está adelantado a AFIP: verifique)"));
        return;
    }
    v.Linea(linea);
}

void Numeracion(Verificacion& v, const einvoice::ConfiguracionFE& cfg) {
    for (const PuntoElectronico& punto : PuntosElectronicos()) {
        for (const QString& tc : {QStringLiteral("FC"), QStringLiteral("ND"), QStringLiteral("NC")}) {
            v.Paso([&] {
                const QStringList letras = LetrasDelPunto(ast::ObtieneTCNumeracion(tc), punto.numero);
                if (letras.isEmpty()) {
                    v.Aviso(tc + QLatin1Char(' ') + PuntoCuatroCifras(punto.numero) +
                            QStringLiteral(": sin talonario para este punto de venta"));
                    return;
                }
                for (const QString& letra : letras) v.Paso([&] { AlineaTalonario(v, cfg, tc, letra, punto); });
            });
        }
    }
}

}  // namespace

bool EsPuntoElectronico(int PuntoVenta) {
    const QList<PuntoElectronico> puntos = PuntosElectronicos();
    return PuntoVenta > 0 &&
           std::any_of(puntos.cbegin(), puntos.cend(), [&](const PuntoElectronico& p) { return p.numero == PuntoVenta; });
}

void AdelantaTalonario(const QString& TC, const QString& Letra, int PuntoVenta, int64_t Siguiente) {
    // The write leaves the booklet it moved in gTalonario: the window's booklet in hand is put back.
    struct GuardaTalonario {
        int16_t talonario = ast::gTalonario;
        ~GuardaTalonario() { ast::gTalonario = talonario; }
    } guarda;
    QString tc = TC, letra = Letra, sentencia;
    ast::ActualizaUltimoNroCpte(tc, QStringLiteral("VENTAS"), PuntoCuatroCifras(PuntoVenta), QString::number(Siguiente), letra,
                                false, sentencia);
}

void ConsultaEstadoFE() {
    FrmDisplayFacturacionElectronica::Comienza();
    Verificacion v;

    // CAEs granted whose record is missing are completed first: the numbering below counts them.
    v.Paso([&] { v.avisos += static_cast<int>(RecuperaPendientes().size()); });

    v.Paso([&] {
        net::InicializaGlobal();
        const QString curl = net::VersionCurl(), openssl = net::cms::VersionOpenSsl();
        if (curl.isEmpty() || openssl.isEmpty())
            v.Aviso(QStringLiteral("No se pudieron crear los componentes del cliente AFIP (libcurl, OpenSSL)"));
        else
            v.Linea(QStringLiteral("Cliente AFIP: libcurl ") + curl + QStringLiteral(", OpenSSL ") + openssl);
    });

    // The settings: each missing one and each address of the wrong form.
    einvoice::ConfiguracionFE cfg;
    bool configurado = false;
    v.Paso([&] {
        cfg = einvoice::ConfiguracionFE::Lee();
        const QList<std::pair<const char*, QString>> claves{
            {"URL_WSAA", cfg.urlWsaa}, {"URL_WSFE", cfg.urlWsfe}, {"CERTIFICADO", cfg.certificado}, {"CUIT", cfg.cuit}};
        configurado = true;
        for (const auto& [clave, valor] : claves) {
            if (!valor.trimmed().isEmpty()) continue;
            v.Aviso(einvoice::TextoFaltaConfigurar(QLatin1String(clave)));
            configurado = false;
        }
        for (const QString& url : {cfg.urlWsaa, cfg.urlWsfe}) {
            if (url.trimmed().isEmpty()) continue;
            if (const QString no = net::DireccionNoPermitida(url); !no.isEmpty()) {
                v.Aviso(no);
                configurado = false;
            }
        }
    });

    // The certificate and the key that signs with it.
    bool firma = false;
    v.Paso([&] {
        if (cfg.certificado.trimmed().isEmpty()) return;
        const net::cms::Certificado c = net::cms::LeeCertificado(cfg.certificado);
        if (!c.ok) {
            v.Aviso(c.error);
            return;
        }
        if (c.venceUtc < QDateTime::currentDateTimeUtc()) {
            v.Aviso(QStringLiteral("El certificado venció el ") + Fecha(c.venceUtc));
            return;
        }
        v.Linea(QStringLiteral("Certificado: ") + c.sujeto + QStringLiteral(", vence el ") + Fecha(c.venceUtc));
        const einvoice::ClaveTienda clave = einvoice::ClaveTienda::Lee();
        if (clave.Falta()) {
            v.Aviso(einvoice::TextoFaltaClave());
            return;
        }
        QString error;
        const bool corresponde = net::cms::ClaveCorresponde(c, clave.Pem(), clave.Frase(), &error);
        if (!corresponde) {
            v.Aviso(error.isEmpty() ? QStringLiteral("La clave privada no corresponde al certificado") : error);
            return;
        }
        firma = true;
    });

    // The login ticket: without one the agency is not asked.
    bool ticket = false;
    v.Paso([&] {
        if (!configurado || !firma) return;
        const einvoice::ResultadoLogin login = einvoice::ObtieneTicket(cfg, QStringLiteral("wsfe"));
        if (!login.ok) {
            v.Aviso(login.error);
            return;
        }
        v.Linea(QStringLiteral("Ticket de acceso (wsfe) válido hasta ") +
                login.ticket.venceUtc.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        ticket = true;
    });

    if (!ticket) {
        v.Aviso(QStringLiteral("Sin ticket de acceso no se puede consultar AFIP"));
    } else {
        v.Paso([&] {
            const einvoice::wsfe::Servidores s = einvoice::wsfe::FEDummy(cfg);
            if (!s.ok) {
                v.Aviso(s.error);
                return;
            }
            const QList<std::pair<QString, QString>> servidores{{QStringLiteral("Servidor de aplicación: "), s.app},
                                                               {QStringLiteral("Servidor de base de datos: "), s.db},
                                                               {QStringLiteral("Servidor de autenticación: "), s.auth}};
            for (const auto& [nombre, estado] : servidores) {
                if (estado.trimmed().compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
                    v.Linea(nombre + estado);
                else
                    v.Aviso(nombre + estado);
            }
        });
        Numeracion(v, cfg);
    }

    v.Linea(v.avisos == 0   ? QStringLiteral("Verificación terminada sin advertencias")
            : v.avisos == 1 ? QStringLiteral("Verificación terminada: 1 advertencia")
                            : QStringLiteral("Verificación terminada: %1 advertencias").arg(v.avisos));
}

}  // namespace ModFacturacionElectronica
