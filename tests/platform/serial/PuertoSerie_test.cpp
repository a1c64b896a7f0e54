// Port names to devices and line settings, with and without an entry of the station INI.
#include "platform/serial/PuertoSerie.h"
#include <gtest/gtest.h>

namespace {

// An entry lists device, speed, parity, data bits and stop bits, separated by commas. A field that
// is blank, missing or not understood falls back on its own: the device to the one the name gives,
// the rest to 9600, N, 8, 1. So ",4800" on COM2 keeps /dev/ttyS1 and changes just the speed.
TEST(AjustesDePuerto, NombresYEntradas) {
    struct Caso {
        const char* nombre;
        const char* entrada;
        const char* dispositivo;
        qint32 baudios;
        QSerialPort::Parity paridad;
        QSerialPort::DataBits datos;
        QSerialPort::StopBits parada;
    };
    const auto N = QSerialPort::NoParity;
    const auto D8 = QSerialPort::Data8;
    const auto S1 = QSerialPort::OneStop;
    // COM numbers start at 1 and ttyS at 0, so COM3 is ttyS2 and COM0 has no device.
    const Caso casos[] = {
        {"COM1", "", "/dev/ttyS0", 9600, N, D8, S1},
        {" com3 ", "", "/dev/ttyS2", 9600, N, D8, S1},
        {"USB", "", "/dev/ttyUSB0", 9600, N, D8, S1},
        {"COM0", "", "", 9600, N, D8, S1},
        {"LPT1", "", "", 9600, N, D8, S1},
        {"COM3", "/dev/ttyUSB0,9600", "/dev/ttyUSB0", 9600, N, D8, S1},
        {"COM3", " /tmp/pty , 19200 , e , 7 , 2 ", "/tmp/pty", 19200, QSerialPort::EvenParity, QSerialPort::Data7,
         QSerialPort::TwoStop},
        {"COM2", ",4800", "/dev/ttyS1", 4800, N, D8, S1},
        {"USB", "/dev/ttyACM0,rapido,X,9,3", "/dev/ttyACM0", 9600, N, D8, S1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " = " + c.entrada);
        const serie::AjustesPuerto a = serie::AjustesDePuerto(c.nombre, c.entrada);
        // The name is normalised too: " com3 " becomes COM3.
        EXPECT_EQ(a.Nombre, QString(c.nombre).trimmed().toUpper());
        EXPECT_EQ(a.Dispositivo, c.dispositivo);
        EXPECT_EQ(a.Baudios, c.baudios);
        EXPECT_EQ(a.Paridad, c.paridad);
        EXPECT_EQ(a.Datos, c.datos);
        EXPECT_EQ(a.Parada, c.parada);
    }
}

TEST(PuertoSerie, SinDispositivoNoAbreNiEscribe) {
    QString mensaje;
    // With no device to open, the message must name the port as configured.
    serie::PuertoSerie ninguno(serie::AjustesDePuerto("LPT1", ""));
    EXPECT_FALSE(ninguno.Abre(mensaje));
    EXPECT_TRUE(mensaje.contains("LPT1")) << mensaje.toStdString();
    // Here the entry does supply a device, but its path doesn't exist, so the failure comes from
    // opening it. Writing afterwards must fail as well.
    serie::PuertoSerie falta(serie::AjustesDePuerto("COM3", "/nonexistent/tty"));
    EXPECT_FALSE(falta.Abre(mensaje));
    EXPECT_FALSE(falta.EstaAbierto());
    EXPECT_FALSE(falta.Escribe("x", 100, mensaje));
}

}  // namespace
