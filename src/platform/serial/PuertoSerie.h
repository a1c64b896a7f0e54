// Serial ports by their Windows names ("COM3", "USB"), over Qt Serial Port. A station maps a name
// to a device and its settings in the section [Puertos] of its INI file ("COM3=/dev/ttyUSB0,9600");
// without an entry "COMn" is /dev/ttyS(n-1) and "USB" is /dev/ttyUSB0, both at 9600 8N1.
#pragma once
#include <QByteArray>
#include <QString>
#include <QtSerialPort/QSerialPort>
#include <memory>

namespace serie {

// Where a port name leads and how the line is set.
struct AjustesPuerto {
    QString Nombre;        // the name as asked, trimmed and in capitals ("COM3")
    QString Dispositivo;   // the device path; empty when the name leads nowhere
    qint32 Baudios = 9600;
    QSerialPort::DataBits Datos = QSerialPort::Data8;
    QSerialPort::Parity Paridad = QSerialPort::NoParity;
    QSerialPort::StopBits Parada = QSerialPort::OneStop;
};

// The device and settings of port `Nombre`. `Entrada` is the value of the name's key in the
// station INI's [Puertos] section (empty when there is none): "device[,baud[,parity,data,stop]]",
// the last three as Windows writes them ("9600,N,8,1"); a part left out or not understood keeps
// its default. A name that is neither "COMn" (n from 1) nor "USB", without an entry, leads nowhere.
AjustesPuerto AjustesDePuerto(const QString& Nombre, const QString& Entrada);

// One open serial port, written in blocking calls with a time limit.
class PuertoSerie {
public:
    explicit PuertoSerie(AjustesPuerto ajustes);
    ~PuertoSerie();
    PuertoSerie(const PuertoSerie&) = delete;
    PuertoSerie& operator=(const PuertoSerie&) = delete;

    // Opens the device for writing with the line settings; false with the reason otherwise.
    bool Abre(QString& Mensaje);
    // Writes every byte, waiting at most `LimiteMs` in all; false with the reason when the port is
    // closed, fails or the time runs out (what was already sent stays sent).
    bool Escribe(const QByteArray& Datos, int LimiteMs, QString& Mensaje);
    // Forgets the port's last error and discards what waits in its buffers.
    void LimpiaErrores();
    void Cierra();
    bool EstaAbierto() const;
    const AjustesPuerto& Ajustes() const { return ajustes_; }

private:
    AjustesPuerto ajustes_;
    std::unique_ptr<QSerialPort> puerto_;
};

}  // namespace serie
