// The weighing window's scale: the port opened from the scale's store and the station's port
// mapping, the request character, the replies assembled and read, the time limit of a reply, the
// automatic reading and the port's faults.
#include "articles/AjustesBalanza.h"
#include "articles/FrmPesaje.h"
#include "articles/frmProps.h"
#include "common/UtilIni.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/serial/PuertoSerie.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QApplication>
#include <QSerialPort>
#include <QTime>

namespace B = AjustesBalanza;

namespace {

// Handles the serial dialogue with the scale. AbrirComm works out device and line settings and
// opens puerto_. Pide, called by the button or Timer1, sends one request byte and starts the
// espera_ time limit. Recibe gathers the incoming bytes in mTramaBalanza until a reply is
// complete, and LeeRespuesta and TextoPeso turn it into the text of the weight box. If the limit
// expires first, SinRespuesta discards the partial reply; port faults go to ErrorPuerto, and
// Form_Unload shuts everything down once.
QSerialPort::Parity Paridad(QChar letra) {
    switch (letra.toLatin1()) {
    case 'E': return QSerialPort::EvenParity;
    case 'O': return QSerialPort::OddParity;
    case 'M': return QSerialPort::MarkParity;
    case 'S': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits Parada(const QString& s) {
    if (s == QLatin1String("1.5")) return QSerialPort::OneAndHalfStop;
    if (s == QLatin1String("2")) return QSerialPort::TwoStop;
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl Flujo(int indice) {
    // No combined mode: "Xon/RTS" is the hardware one.
    if (indice == 1) return QSerialPort::SoftwareControl;
    // Indexes 2 and 3 both end here; AbrirComm rejects anything outside 0 to 3 beforehand.
    if (indice >= 2) return QSerialPort::HardwareControl;
    return QSerialPort::NoFlowControl;
}

const char kPedido = 5;   // ENQ

}  // namespace

// A port object can exist while closed, for instance after its line settings were refused or after
// Cancel in ErrorPuerto, so both conditions are tested.
bool FrmPesaje::PuertoAbierto() const { return puerto_ && puerto_->isOpen(); }

void FrmPesaje::Avisa(const QString& Razon) {
    ui::MsgBox(QStringLiteral("No se pudo preparar el puerto %1 (%2): %3.").arg(mNombrePuerto, mDispositivo, Razon),
               ui::vbExclamation, QStringLiteral("Aviso al operador"));
}

void FrmPesaje::Estado(const QString& Texto) {
    lblDetalle->SetCaption(QStringLiteral("Estado:") + Texto + QLatin1Char(' ') +
                           QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void FrmPesaje::AbrirComm() {
    UtilTexto().PreparaFormulario(this, 0);
    // An earlier port is closed before the settings are read. If one of the checks below returns
    // early, the old object remains but is closed, and requests do nothing.
    if (puerto_) {
        puerto_->close();
        puerto_->clearError();
    }
    // The port's name leads to a device through the station's [Puertos] mapping; the store's line
    // settings win over what the mapping may carry.
    const QString commPort = B::Lee(B::kCommPort);
    // A blank setting means port 1, that is "COM1".
    const int numero = commPort.trimmed().isEmpty() ? 1 : B::LeeEntero(commPort);
    mNombrePuerto = QStringLiteral("COM%1").arg(numero);
    const serie::AjustesPuerto destino = serie::AjustesDePuerto(
        mNombrePuerto, UtilIni().Lee(ModGlobal::ArchivoIni(), QStringLiteral("Puertos"), mNombrePuerto));
    mDispositivo = destino.Dispositivo;

    B::LineaSerie linea;
    linea.Velocidad = destino.Baudios;
    const QString settings = B::Lee(B::kSettings);
    if (!settings.isEmpty()) {
        // A valid setting replaces the whole line, including the speed just taken from the
        // mapping. An unreadable one stops the opening and does not fall back to the mapping.
        const std::optional<B::LineaSerie> leida = B::LeeLinea(settings);
        if (!leida) {
            Avisa(QStringLiteral("la configuración de línea «%1» no es válida").arg(settings));
            return;
        }
        linea = *leida;
    } else {
        linea.Datos = destino.Datos;
        linea.Paridad = QLatin1Char('N');
    }
    int flujo = 0;
    const QString handshaking = B::Lee(B::kHandshaking);
    if (!handshaking.isEmpty()) {
        flujo = B::LeeEntero(handshaking);
        if (flujo < 0 || flujo > 3) {
            Avisa(QStringLiteral("el control de flujo «%1» no es válido").arg(handshaking.trimmed()));
            return;
        }
    }
    if (mDispositivo.isEmpty()) {
        Avisa(QStringLiteral("el puerto no corresponde a ningún dispositivo"));
        frmProps::Muestra(this);
        return;
    }
    puerto_ = std::make_unique<QSerialPort>();
    puerto_->setPortName(mDispositivo);
    connect(puerto_.get(), &QSerialPort::readyRead, this, [this] {
        if (puerto_) Recibe(puerto_->readAll());
    });
    connect(puerto_.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A failed open also raises this signal, but the port is not open then, and the code after
        // open reports that failure itself.
        if (!puerto_ || !puerto_->isOpen()) return;
        if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError || e == QSerialPort::WriteError ||
            e == QSerialPort::UnknownError)
            ErrorPuerto(puerto_->errorString());
    });
    if (!puerto_->open(QIODevice::ReadWrite)) {
        // The error text is read before reset destroys the object that holds it.
        Avisa(puerto_->errorString());
        puerto_.reset();
        frmProps::Muestra(this);
        return;
    }
    // The chain stops at the first setting the port refuses, so the message shown belongs to that
    // one. The port is then closed but kept.
    if (!puerto_->setBaudRate(linea.Velocidad) ||
        !puerto_->setDataBits(static_cast<QSerialPort::DataBits>(linea.Datos)) ||
        !puerto_->setParity(Paridad(linea.Paridad)) || !puerto_->setStopBits(Parada(linea.Parada)) ||
        !puerto_->setFlowControl(Flujo(flujo))) {
        Avisa(puerto_->errorString());
        puerto_->close();
        return;
    }
    // Bytes that were waiting before the first request would otherwise shift the start of the
    // first reply.
    puerto_->clear(QSerialPort::Input);
}

void FrmPesaje::Pide() {
    if (!PuertoAbierto()) return;   // a request without a port fails silently
    if (puerto_->write(&kPedido, 1) != 1) return;
    // A running limit is not restarted. With a request every second and a limit of 2000 ms,
    // restarting it each time would keep it from ever expiring.
    if (!espera_.isActive()) espera_.start(mLimiteRespuestaMs);
}

void FrmPesaje::CMdPesar_Click() { Pide(); }

void FrmPesaje::Timer1_Timer() { Pide(); }

void FrmPesaje::Chkautomatica_Click() {
    if (Chkautomatica->Value() == 1)
        Timer1.start();
    else
        Timer1.stop();
}

std::optional<long long> FrmPesaje::LeeRespuesta(const QString& Respuesta) {
    long long n = 0;
    bool digitos = false, negativo = false;
    for (QChar c : Respuesta) {
        if (c == QLatin1Char(' ') || ui::EsControl(c)) continue;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value, hence the ASCII test.
        if (c.isDigit() && c.unicode() < 128) {
            digitos = true;
            // Checked before multiplying: the largest n let through is 10^14, and ten times that
            // plus 9 still fits a long long.
            if (n > 100000000000000LL) return std::nullopt;
            n = n * 10 + (c.unicode() - '0');
            continue;
        }
        // One sign is accepted, and only ahead of the digits: " -0015" gives -15, while "12-3"
        // gives nothing.
        if (c == QLatin1Char('-') && !digitos && !negativo) {
            negativo = true;
            continue;
        }
        return std::nullopt;
    }
    // A lone "-" or mere blanks give nothing, not a weight of zero.
    if (!digitos) return std::nullopt;
    return negativo ? -n : n;
}

QString FrmPesaje::TextoPeso(long long N) {
    // The sign is set aside because -5 / 10 is 0 in integer division and would lose it. So -5
    // gives "-0.5", 15 gives "1.5" and 20 gives "2".
    const long long a = N < 0 ? -N : N;
    QString t = QString::number(a / 10);
    if (a % 10 != 0) t += QLatin1Char('.') + QString::number(a % 10);
    return (N < 0 ? QStringLiteral("-") : QString()) + t;
}

void FrmPesaje::Recibe(const QByteArray& Datos) {
    mTramaBalanza += QString::fromLatin1(Datos);
    const qsizetype guion = mTramaBalanza.indexOf(QLatin1Char('-'));
    // A "-" after the first position makes the reply 10 characters long; with none, or with one in
    // front, it is 9. This is worked out again on each arrival, as the sign may come in a later
    // piece.
    mLargoTrama = guion >= 1 ? 10 : 9;
    if (mTramaBalanza.size() < mLargoTrama) return;
    // One reply is read; whatever came after it in the same read goes with the input.
    const QString respuesta = mTramaBalanza.left(mLargoTrama);
    mTramaBalanza.clear();
    if (puerto_ && puerto_->isOpen()) puerto_->clear(QSerialPort::Input);
    espera_.stop();
    mErrorMostrado = false;
    // A blank reply leaves the previous weight in the box, as does an unreadable one.
    if (respuesta.trimmed().isEmpty()) return;
    const std::optional<long long> n = LeeRespuesta(respuesta);
    if (!n) {
        Estado(QStringLiteral("Respuesta no válida de la balanza"));
        return;
    }
    TxtFields[1]->SetText(TextoPeso(*n));
}

void FrmPesaje::SinRespuesta() {
    // A leftover piece would be taken as the beginning of the next reply.
    mTramaBalanza.clear();
    if (puerto_ && puerto_->isOpen()) puerto_->clear(QSerialPort::Input);
    Estado(QStringLiteral("Sin respuesta de la balanza"));
}

void FrmPesaje::ErrorPuerto(const QString& Razon) {
    if (mErrorMostrado) return;
    // Set before the box opens, because its event loop can deliver further faults. Recibe clears
    // it when a complete reply arrives.
    mErrorMostrado = true;
    espera_.stop();
    const QString texto = QStringLiteral("Error o evento desconocido: ") + Razon;
    Estado(texto);
    QApplication::beep();
    const int r = ui::MsgBox(texto, ui::vbOKCancel,
                             QStringLiteral("Haga clic en Cancelar para salir, clic en Aceptar para ignorar."));
    // The port is tested again after the box. Once it is closed, Timer1 may go on firing, but Pide
    // returns without sending.
    if (r == ui::vbCancel && puerto_) puerto_->close();
}

void FrmPesaje::Form_Unload() {
    if (mCerrado) return;
    mCerrado = true;
    // The timers stop first, so no request or expiry can come up while the port is being released.
    Timer1.stop();
    espera_.stop();
    if (puerto_) {
        if (puerto_->isOpen()) {
            puerto_->clear(QSerialPort::Input);
            puerto_->close();
        }
        puerto_.reset();
    }
}
