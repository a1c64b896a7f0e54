#include "SimuladorAfip.h"
#include "TestEnv.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

namespace testenv {

namespace {

const char* const kCuitDemo = "30712345671";
constexpr int kEsperaMs = 20000;  // the simulator under the sanitizers
const char* const kSeccion = "FacturaElectronica";
const char* const kClaves[] = {"URL_WSAA", "URL_WSFE", "URL_PADRON", "CERTIFICADO", "CA", "CUIT"};

}  // namespace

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

}  // namespace testenv
