#include "SimuladorAfip.h"
#include "TestEnv.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include "platform/net/Soap.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

namespace testenv {

namespace {

const char* const kCuitDemo = "30712345671";
constexpr int kEsperaMs = 20000;  // the simulator under the sanitizers
const char* const kSeccion = "FacturaElectronica";
const char* const kClaves[] = {"URL_WSAA", "URL_WSFE", "URL_PADRON", "CERTIFICADO", "CA", "CUIT"};

// The elements of the request in the order of the agency's manual.
const QStringList kCabecera{"CantReg", "PtoVta", "CbteTipo"};
const QStringList kDetalle{"Concepto",
                           "DocTipo",
                           "DocNro",
                           "CbteDesde",
                           "CbteHasta",
                           "CbteFch",
                           "ImpTotal",
                           "ImpTotConc",
                           "ImpNeto",
                           "ImpOpEx",
                           "ImpTrib",
                           "ImpIVA",
                           "FchServDesde",
                           "FchServHasta",
                           "FchVtoPago",
                           "MonId",
                           "MonCotiz",
                           "CanMisMonExt",
                           "CondicionIVAReceptorId",
                           "CbtesAsoc",
                           "Tributos",
                           "Iva",
                           "Opcionales",
                           "Compradores",
                           "PeriodoAsoc",
                           "Actividades"};
const QStringList kCbteAsoc{"Tipo", "PtoVta", "Nro", "Cuit", "CbteFch"};
const QStringList kTributo{"Id", "Desc", "BaseImp", "Alic", "Importe"};
const QStringList kAlicIva{"Id", "BaseImp", "Importe"};
const QStringList kOpcional{"Id", "Valor"};

// Reads a request element: its children in the manual's order, amounts and dates in the
// agency's forms; each departure goes to `faltas` with the element's path.
class Lector {
public:
    explicit Lector(QStringList* faltas) : faltas_(faltas) {}
    void Orden(const net::soap::Nodo& n, const QStringList& orden, const QString& ruta) {
        qsizetype anterior = -1;
        for (const net::soap::Nodo& h : n.hijos) {
            const qsizetype i = orden.indexOf(h.nombre);
            if (i <= anterior) Falta(ruta + "/" + h.nombre + " fuera de orden o desconocido");
            anterior = qMax(anterior, i);
        }
    }
    vb::Currency Importe(const net::soap::Nodo& n, const char* campo, const QString& ruta) {
        static const QRegularExpression forma(R"(^-?\d+\.\d{2}$)");
        const QString t = n.Texto(QString::fromLatin1(campo));
        if (!forma.match(t).hasMatch()) {
            Falta(ruta + "/" + campo + " \"" + t + "\" no tiene dos decimales con punto");
            return {};
        }
        return vb::Currency::Parse(t);
    }
    QString Fecha(const net::soap::Nodo& n, const char* campo, const QString& ruta) {
        static const QRegularExpression forma(R"(^\d{8}$)");
        const QString t = n.Texto(QString::fromLatin1(campo));
        if (!t.isEmpty() && !forma.match(t).hasMatch()) Falta(ruta + "/" + campo + " \"" + t + "\" no es aaaammdd");
        return t;
    }
    void Falta(const QString& que) {
        if (faltas_) faltas_->append(que);
    }
    // The agency's schema qualifies every element: one outside its namespace is one it never reads.
    void Espacios(const net::soap::Nodo& n, const QString& ruta) {
        static const QString kFev1 = QStringLiteral("http://ar.gov.afip.dif.FEV1/");
        if (n.espacio != kFev1) Falta(ruta + " fuera del espacio de nombres " + kFev1 + " (\"" + n.espacio + "\")");
        for (const net::soap::Nodo& h : n.hijos) Espacios(h, ruta + "/" + h.nombre);
    }

private:
    QStringList* faltas_;
};

}  // namespace

einvoice::SolicitudCAE CaeDePrueba(int64_t numero, const QDate& fecha) {
    einvoice::SolicitudCAE s;
    s.TC = "FC";
    s.IdComprobante = QString("0005%1A").arg(numero, 8, 10, QChar('0'));
    s.Letra = "A";
    s.PtoVta = 5;
    s.CbteTipo = 1;
    s.DocTipo = 80;
    s.DocNro = 30709876542;
    s.CbteDesde = s.CbteHasta = numero;
    s.CbteFch = (fecha.isValid() ? fecha : QDate::currentDate()).toString("yyyyMMdd");
    s.ImpTotal = vb::Currency::Parse("1762.5");
    s.ImpNeto = vb::Currency::Parse("1500");
    s.ImpIVA = vb::Currency::Parse("262.5");
    s.Iva = {{5, vb::Currency::Parse("1000"), vb::Currency::Parse("210")},
             {4, vb::Currency::Parse("500"), vb::Currency::Parse("52.5")}};
    s.MonId = "PES";
    s.CondicionIVAReceptorId = 1;
    return s;
}

SimuladorAfip::SimuladorAfip(bool tls) : tls_(tls), carpeta_(TempFolder("afip-sim")) {}

SimuladorAfip::~SimuladorAfip() {
    if (proceso_ && proceso_->state() != QProcess::NotRunning) {
        proceso_->terminate();
        if (!proceso_->waitForFinished(5000)) {
            proceso_->kill();
            proceso_->waitForFinished(5000);
        }
    }
    if (apuntada_) {
        for (const char* clave : kClaves) UtilIni().Escribe(ModGlobal::ArchivoIni(), kSeccion, clave, QString());
        secrets::SetSecret("FE_CLAVE_PRIVADA", QString());
    }
    QDir(carpeta_).removeRecursively();
}

bool SimuladorAfip::Inicia(QString* error) {
    auto falla = [&](const QString& porque) {
        if (error) *error = porque;
        return false;
    };
    QProcess certificados;
    certificados.start(KR_AFIP_SIM, {"certificados", "--carpeta", carpeta_, "--cuit", kCuitDemo});
    if (!certificados.waitForFinished(kEsperaMs) || certificados.exitCode() != 0)
        return falla("kr-afip-sim certificados: " + QString::fromLocal8Bit(certificados.readAllStandardError()));
    clave_ = certificados.readAllStandardOutput();

    proceso_ = std::make_unique<QProcess>();
    QStringList args{"servir", "--carpeta", carpeta_, "--puerto", "0"};
    if (tls_) args << "--tls";
    proceso_->start(KR_AFIP_SIM, args);
    QByteArray salida;
    QDeadlineTimer plazo(kEsperaMs);
    while (!salida.contains('\n') && !plazo.hasExpired() && proceso_->state() != QProcess::NotRunning) {
        proceso_->waitForReadyRead(static_cast<int>(qMax<qint64>(1, plazo.remainingTime())));
        salida += proceso_->readAllStandardOutput();
    }
    const QByteArray linea = salida.left(salida.indexOf('\n')).trimmed();
    if (!linea.startsWith("PUERTO "))
        return falla("kr-afip-sim servir no dio su puerto: " +
                     QString::fromLocal8Bit(salida + proceso_->readAllStandardError()));
    puerto_ = linea.mid(7).toInt();
    return puerto_ > 0 || falla("Puerto inválido: " + QString::fromLatin1(linea));
}

QString SimuladorAfip::Url(const QString& ruta) const {
    return QString("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(puerto_).arg(ruta);
}

void SimuladorAfip::ApuntaEstacion(const QString& cuit) {
    const UtilIni ini;
    const QString archivo = ModGlobal::ArchivoIni();
    ini.Escribe(archivo, kSeccion, "URL_WSAA", Url("/ws/services/LoginCms"));
    ini.Escribe(archivo, kSeccion, "URL_WSFE", Url("/wsfev1/service.asmx"));
    ini.Escribe(archivo, kSeccion, "URL_PADRON", Url("/sr-padron/webservices/personaServiceA5"));
    ini.Escribe(archivo, kSeccion, "CERTIFICADO", carpeta_ + "/cliente.pem");
    ini.Escribe(archivo, kSeccion, "CA", tls_ ? carpeta_ + "/ca.pem" : QString());
    ini.Escribe(archivo, kSeccion, "CUIT", cuit);
    secrets::SetSecret("FE_CLAVE_PRIVADA", QString::fromLatin1(clave_));
    apuntada_ = true;
}

int SimuladorAfip::Pide(const QByteArray& metodo, const QString& ruta, const QByteArray& cuerpo,
                        QByteArray* respuesta, const QByteArray& cabeceras) const {
    QSslSocket s;
    if (tls_) {
        QSslConfiguration cfg = s.sslConfiguration();
        cfg.setCaCertificates(QSslCertificate::fromPath(carpeta_ + "/ca.pem"));
        s.setSslConfiguration(cfg);
        s.connectToHostEncrypted("127.0.0.1", static_cast<quint16>(puerto_), "localhost");
        if (!s.waitForEncrypted(kEsperaMs)) return 0;
    } else {
        s.connectToHost("127.0.0.1", static_cast<quint16>(puerto_));
        if (!s.waitForConnected(kEsperaMs)) return 0;
    }
    s.write(metodo + ' ' + ruta.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + cabeceras +
            "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo);
    QByteArray todo;
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(kEsperaMs)) todo += s.readAll();
    todo += s.readAll();
    const qsizetype fin = todo.indexOf("\r\n\r\n");
    if (!todo.startsWith("HTTP/1.1 ") || fin < 0) return 0;
    if (respuesta) *respuesta = todo.mid(fin + 4);
    return todo.mid(9, 3).toInt();
}

bool SimuladorAfip::Control(const QJsonObject& orden) {
    return Pide("POST", "/simulador", QJsonDocument(orden).toJson(QJsonDocument::Compact), nullptr,
                "Content-Type: application/json\r\n") == 200;
}

QJsonObject SimuladorAfip::Estado() const {
    QByteArray cuerpo;
    return Pide("GET", "/simulador", {}, &cuerpo) == 200 ? QJsonDocument::fromJson(cuerpo).object() : QJsonObject();
}

int SimuladorAfip::Contador(const QString& operacion) const {
    return Estado().value("contadores").toObject().value(operacion).toInt();
}

bool SimuladorAfip::Modo(const QString& servicio, const QString& modo) {
    return Control(QJsonObject{{"modo", QJsonObject{{servicio, modo}}}});
}

QJsonArray SimuladorAfip::Caes() const { return Estado().value("caes").toArray(); }

QJsonArray SimuladorAfip::CaesDe(int ptoVta, int cbteTipo, qint64 cbteNro) const {
    QJsonArray deEse;
    for (const QJsonValue& v : Caes()) {
        const QJsonObject c = v.toObject();
        if (c.value("ptoVta").toInt() == ptoVta && c.value("cbteTipo").toInt() == cbteTipo &&
            c.value("cbteNro").toInteger() == cbteNro)
            deEse.append(c);
    }
    return deEse;
}

QByteArray SimuladorAfip::UltimoPedido(const QString& operacion) const {
    return Estado().value("ultimosPedidos").toObject().value(operacion).toString().toUtf8();
}

einvoice::SolicitudCAE SimuladorAfip::SolicitudRecibida(QStringList* faltas) const {
    einvoice::SolicitudCAE s;
    Lector l(faltas);
    const net::soap::Respuesta sobre = net::soap::LeeRespuesta(UltimoPedido("FECAESolicitar"));
    const net::soap::Nodo* req = sobre.ok ? sobre.cuerpo.Hijo(u"FeCAEReq") : nullptr;
    const net::soap::Nodo* cab = req ? req->Hijo(u"FeCabReq") : nullptr;
    const net::soap::Nodo* lote = req ? req->Hijo(u"FeDetReq") : nullptr;
    const net::soap::Nodo* det = lote ? lote->Hijo(u"FECAEDetRequest") : nullptr;
    if (!cab || !det) {
        l.Falta("no hay un FECAESolicitar con FeCabReq y FECAEDetRequest");
        return s;
    }
    l.Espacios(sobre.cuerpo, sobre.cuerpo.nombre);
    l.Orden(*req, {"FeCabReq", "FeDetReq"}, "FeCAEReq");
    l.Orden(*cab, kCabecera, "FeCabReq");
    l.Orden(*det, kDetalle, "FECAEDetRequest");
    s.CantReg = cab->Texto(u"CantReg").toInt();
    s.PtoVta = cab->Texto(u"PtoVta").toInt();
    s.CbteTipo = cab->Texto(u"CbteTipo").toShort();
    s.Concepto = det->Texto(u"Concepto").toShort();
    s.DocTipo = det->Texto(u"DocTipo").toShort();
    s.DocNro = det->Texto(u"DocNro").toLongLong();
    s.CbteDesde = det->Texto(u"CbteDesde").toLongLong();
    s.CbteHasta = det->Texto(u"CbteHasta").toLongLong();
    s.CbteFch = l.Fecha(*det, "CbteFch", "FECAEDetRequest");
    s.ImpTotal = l.Importe(*det, "ImpTotal", "FECAEDetRequest");
    s.ImpTotConc = l.Importe(*det, "ImpTotConc", "FECAEDetRequest");
    s.ImpNeto = l.Importe(*det, "ImpNeto", "FECAEDetRequest");
    s.ImpOpEx = l.Importe(*det, "ImpOpEx", "FECAEDetRequest");
    s.ImpTrib = l.Importe(*det, "ImpTrib", "FECAEDetRequest");
    s.ImpIVA = l.Importe(*det, "ImpIVA", "FECAEDetRequest");
    s.FchServDesde = l.Fecha(*det, "FchServDesde", "FECAEDetRequest");
    s.FchServHasta = l.Fecha(*det, "FchServHasta", "FECAEDetRequest");
    s.FchVtoPago = l.Fecha(*det, "FchVtoPago", "FECAEDetRequest");
    s.MonId = det->Texto(u"MonId");
    s.MonCotiz = det->Texto(u"MonCotiz").toDouble();
    s.CanMisMonExt = det->Texto(u"CanMisMonExt");
    s.CondicionIVAReceptorId = det->Texto(u"CondicionIVAReceptorId").toShort();
    for (const net::soap::Nodo* a : det->Todos(u"CbtesAsoc/CbteAsoc")) {
        l.Orden(*a, kCbteAsoc, "CbteAsoc");
        s.CbtesAsoc.push_back({a->Texto(u"Tipo").toShort(), a->Texto(u"PtoVta").toInt(), a->Texto(u"Nro").toLongLong(),
                               a->Texto(u"Cuit"), l.Fecha(*a, "CbteFch", "CbteAsoc")});
    }
    for (const net::soap::Nodo* t : det->Todos(u"Tributos/Tributo")) {
        l.Orden(*t, kTributo, "Tributo");
        s.Tributos.push_back({t->Texto(u"Id").toShort(), t->Texto(u"Desc"), l.Importe(*t, "BaseImp", "Tributo"),
                              t->Texto(u"Alic").toDouble(), l.Importe(*t, "Importe", "Tributo")});
    }
    for (const net::soap::Nodo* a : det->Todos(u"Iva/AlicIva")) {
        l.Orden(*a, kAlicIva, "AlicIva");
        s.Iva.push_back(
            {a->Texto(u"Id").toShort(), l.Importe(*a, "BaseImp", "AlicIva"), l.Importe(*a, "Importe", "AlicIva")});
    }
    for (const net::soap::Nodo* o : det->Todos(u"Opcionales/Opcional")) {
        l.Orden(*o, kOpcional, "Opcional");
        s.Opcionales.push_back({o->Texto(u"Id"), o->Texto(u"Valor")});
    }
    return s;
}

}  // namespace testenv
