#include "support/CupsPrivado.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <csignal>

namespace testenv {

namespace {

int PuertoLibre() {
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, 0)) return 0;
    return servidor.serverPort();
}

bool Escucha(int puerto) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, puerto);
    return s.waitForConnected(200);
}

}  // namespace

CupsPrivado::CupsPrivado() = default;

CupsPrivado::~CupsPrivado() {
    Detiene();
    if (!carpeta_.isEmpty()) QDir(carpeta_).removeRecursively();
}

bool CupsPrivado::Inicia(QString* error) {
    auto falla = [&](const QString& por) {
        if (error) *error = por;
        return false;
    };
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
    if (cupsd.isEmpty()) return falla("cupsd no está instalado (paquete cups-daemon)");
    // Another process may take the port between the choice and the start: a few tries.
    for (int intento = 0; intento < 3; ++intento) {
        Detiene();
        if (!carpeta_.isEmpty()) QDir(carpeta_).removeRecursively();
        carpeta_ = TempFolder("cups");
        // Reached by other users' processes (cupsd runs the backend as lp under root).
        QFile::setPermissions(carpeta_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
        for (QDir d(carpeta_); d.cdUp() && d.path().startsWith(QDir::tempPath() + "/kr-test");)
            QFile::setPermissions(d.path(), QFile::permissions(d.path()) | QFileDevice::ExeOther | QFileDevice::ExeGroup);
        puerto_ = PuertoLibre();
        QProcess prepara;
        prepara.start("bash", {SourceDir() + "/scripts/cups-privado.sh", "prepara", carpeta_, QString::number(puerto_)});
        if (!prepara.waitForFinished(20000) || prepara.exitCode() != 0)
            return falla("cups-privado.sh prepara: " + QString::fromLocal8Bit(prepara.readAllStandardError()));
        cupsd_ = std::make_unique<QProcess>();
        cupsd_->setProcessChannelMode(QProcess::MergedChannels);
        cupsd_->start(cupsd, {"-f", "-c", carpeta_ + "/cupsd.conf", "-s", carpeta_ + "/cups-files.conf"});
        if (!cupsd_->waitForStarted(5000)) return falla("cupsd no arrancó");
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < 10000 && cupsd_->state() == QProcess::Running && !Escucha(puerto_))
            QThread::msleep(50);
        if (cupsd_->state() == QProcess::Running && Escucha(puerto_)) return true;
    }
    QFile log(carpeta_ + "/log/error_log");
    log.open(QIODevice::ReadOnly);
    return falla("cupsd no responde: " + QString::fromLocal8Bit(cupsd_->readAll() + log.readAll()));
}

QString CupsPrivado::Servidor() const { return QString("127.0.0.1:%1").arg(puerto_); }

bool CupsPrivado::CreaCola(const QString& nombre, const QString& descripcion) {
    QStringList argumentos{"-p", nombre, "-E", "-v", "archivo:" + Salida()};
    if (!descripcion.isEmpty()) argumentos << "-D" << descripcion;
    return Ordena("lpadmin", argumentos);
}

bool CupsPrivado::Ordena(const QString& programa, const QStringList& argumentos, QString* salida) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, QStringList{"-h", Servidor()} + argumentos);
    const bool bien = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (salida) *salida = QString::fromLocal8Bit(p.readAll());
    return bien;
}

void CupsPrivado::Suspende(bool suspendido) {
    if (cupsd_ && cupsd_->state() == QProcess::Running)
        ::kill(static_cast<pid_t>(cupsd_->processId()), suspendido ? SIGSTOP : SIGCONT);
}

void CupsPrivado::Detiene() {
    if (!cupsd_) return;
    if (cupsd_->state() != QProcess::NotRunning) {
        Suspende(false);
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(10000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(5000);
        }
    }
    cupsd_.reset();
}

QStringList CupsPrivado::Trabajos(int cuantos, int milisegundos) const {
    QElapsedTimer reloj;
    reloj.start();
    QStringList trabajos;
    for (;;) {
        trabajos.clear();
        // By job number: the backend names each file after its job.
        QFileInfoList archivos = QDir(Salida()).entryInfoList({"trabajo-*.pdf"}, QDir::Files);
        std::sort(archivos.begin(), archivos.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return a.completeBaseName().mid(8).toInt() < b.completeBaseName().mid(8).toInt();
        });
        for (const QFileInfo& f : archivos) trabajos << f.absoluteFilePath();
        if (trabajos.size() >= cuantos || reloj.elapsed() >= milisegundos) return trabajos;
        QThread::msleep(50);
    }
}

}  // namespace testenv
