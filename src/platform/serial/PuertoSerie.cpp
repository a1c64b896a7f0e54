// Serial ports over Qt Serial Port: the name mapping of the station INI and blocking writes.
#include "platform/serial/PuertoSerie.h"
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStringList>

namespace serie {

namespace {

// The line settings of an entry's parts after the device ("9600", "N", "8", "1").
void LeeParametros(const QStringList& partes, AjustesPuerto& ajustes) {
    bool ok = false;
    // Each part has its own size check, so a short entry stops early and a blank part is skipped:
    // in "/dev/ttyUSB0,,E" the empty baud fails toInt and stays 9600, while the parity still
    // becomes even.
    if (partes.size() > 1) {
        const qint32 baudios = partes.at(1).trimmed().toInt(&ok);
        if (ok && baudios > 0) ajustes.Baudios = baudios;
    }
    if (partes.size() > 2) {
        const QString p = partes.at(2).trimmed().toUpper();
        if (p == QLatin1String("N")) ajustes.Paridad = QSerialPort::NoParity;
        else if (p == QLatin1String("E")) ajustes.Paridad = QSerialPort::EvenParity;
        else if (p == QLatin1String("O")) ajustes.Paridad = QSerialPort::OddParity;
        else if (p == QLatin1String("M")) ajustes.Paridad = QSerialPort::MarkParity;
        else if (p == QLatin1String("S")) ajustes.Paridad = QSerialPort::SpaceParity;
    }
    if (partes.size() > 3) {
        const int datos = partes.at(3).trimmed().toInt(&ok);
        // The DataBits enumerators equal their bit counts, so the 5 to 8 range is what makes the
        // cast valid.
        if (ok && datos >= 5 && datos <= 8) ajustes.Datos = static_cast<QSerialPort::DataBits>(datos);
    }
    if (partes.size() > 4) {
        const QString s = partes.at(4).trimmed();
        if (s == QLatin1String("1")) ajustes.Parada = QSerialPort::OneStop;
        else if (s == QLatin1String("1.5")) ajustes.Parada = QSerialPort::OneAndHalfStop;
        else if (s == QLatin1String("2")) ajustes.Parada = QSerialPort::TwoStop;
    }
}

QString Razon(const QSerialPort& puerto) { return puerto.errorString(); }

}  // namespace

AjustesPuerto AjustesDePuerto(const QString& Nombre, const QString& Entrada) {
    AjustesPuerto ajustes;
    ajustes.Nombre = Nombre.trimmed().toUpper();
    const QStringList partes = Entrada.split(QLatin1Char(','));
    // Splitting an empty entry still yields one empty part, so first() is valid when the INI has
    // no key for the name.
    const QString dispositivo = partes.first().trimmed();
    if (!dispositivo.isEmpty()) {
        ajustes.Dispositivo = dispositivo;
        LeeParametros(partes, ajustes);
        return ajustes;
    }
    static const QRegularExpression com(QStringLiteral("^COM([0-9]+)$"));
    const QRegularExpressionMatch m = com.match(ajustes.Nombre);
    // "COM3" captures 3 and gives /dev/ttyS2. COM0 fails the test, as does a number too big for
    // int, which toInt turns into 0; both leave Dispositivo empty, and Abre then refuses.
    if (m.hasMatch() && m.captured(1).toInt() >= 1)
        ajustes.Dispositivo = QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    else if (ajustes.Nombre == QLatin1String("USB"))
        ajustes.Dispositivo = QStringLiteral("/dev/ttyUSB0");
    // An entry may leave the device blank and still set the line: ",19200" for COM1 gives
    // /dev/ttyS0 at 19200.
    LeeParametros(partes, ajustes);
    return ajustes;
}

PuertoSerie::PuertoSerie(AjustesPuerto ajustes) : ajustes_(std::move(ajustes)) {}

PuertoSerie::~PuertoSerie() { Cierra(); }

bool PuertoSerie::Abre(QString& Mensaje) {
    // A second call starts from a closed port, so a failed reopening leaves nothing open.
    Cierra();
    if (ajustes_.Dispositivo.isEmpty()) {
        Mensaje = QStringLiteral("El puerto %1 no corresponde a ningún dispositivo.").arg(ajustes_.Nombre);
        return false;
    }
    puerto_ = std::make_unique<QSerialPort>();
    puerto_->setPortName(ajustes_.Dispositivo);
    if (!puerto_->open(QIODevice::WriteOnly)) {
        Mensaje = QStringLiteral("No se pudo abrir %1 (%2): %3").arg(ajustes_.Nombre, ajustes_.Dispositivo, Razon(*puerto_));
        puerto_.reset();
        return false;
    }
    // The port is already open, so each setting goes to the device at once; the chain stops at the
    // first refusal, whose reason the message carries.
    if (!puerto_->setBaudRate(ajustes_.Baudios) || !puerto_->setDataBits(ajustes_.Datos) ||
        !puerto_->setParity(ajustes_.Paridad) || !puerto_->setStopBits(ajustes_.Parada) ||
        !puerto_->setFlowControl(QSerialPort::NoFlowControl)) {
        // The reason is read before Cierra, which destroys the port that holds it.
        Mensaje = QStringLiteral("No se pudo configurar %1 (%2): %3").arg(ajustes_.Nombre, ajustes_.Dispositivo, Razon(*puerto_));
        Cierra();
        return false;
    }
    return true;
}

bool PuertoSerie::Escribe(const QByteArray& Datos, int LimiteMs, QString& Mensaje) {
    if (!EstaAbierto()) {
        Mensaje = QStringLiteral("El puerto %1 no está abierto.").arg(ajustes_.Nombre);
        return false;
    }
    // One deadline covers the whole call: with a limit of 500 ms, a first wait of 200 leaves 300
    // for the next. Empty data succeeds without waiting.
    const QDeadlineTimer limite(LimiteMs);
    qint64 enviados = 0;
    while (enviados < Datos.size()) {
        const qint64 n = puerto_->write(Datos.constData() + enviados, Datos.size() - enviados);
        if (n < 0) {
            Mensaje = QStringLiteral("Error al escribir en %1: %2").arg(ajustes_.Nombre, Razon(*puerto_));
            return false;
        }
        enviados += n;
        // Qt keeps what it could not send yet; waiting drains its buffer to the device.
        while (puerto_->bytesToWrite() > 0) {
            // On a timeout the unsent bytes stay in Qt's buffer, ahead of later writes, until
            // LimpiaErrores discards them or the port is closed.
            if (limite.hasExpired() || !puerto_->waitForBytesWritten(static_cast<int>(limite.remainingTime()))) {
                Mensaje = QStringLiteral("No se pudo escribir en %1 a tiempo: %2").arg(ajustes_.Nombre, Razon(*puerto_));
                return false;
            }
        }
    }
    return true;
}

void PuertoSerie::LimpiaErrores() {
    if (!puerto_) return;
    puerto_->clearError();
    // clear() on a closed port would set a new error, undoing the line above.
    if (puerto_->isOpen()) puerto_->clear();
}

void PuertoSerie::Cierra() {
    if (puerto_ && puerto_->isOpen()) puerto_->close();
    puerto_.reset();
}

// The pointer is null before Abre, after a failed one and after Cierra, so it is tested first.
bool PuertoSerie::EstaAbierto() const { return puerto_ && puerto_->isOpen(); }

}  // namespace serie
