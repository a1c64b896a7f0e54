// The scale's settings store (V_MV_PESAJE_VENTAS, section PROPIEDADES): the key names and their
// defaults, and the rules both scale windows read and write them by, the serial line text
// ("9600,n,8,1") above all. Pure functions over texts; the store itself is UtilIni's.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace AjustesBalanza {

inline const QString kAlmacen = QStringLiteral("V_MV_PESAJE_VENTAS");
inline const QString kSeccion = QStringLiteral("PROPIEDADES");

// Keys of the store.
inline const QString kCommPort = QStringLiteral("CommPort");
inline const QString kSettings = QStringLiteral("Settings");
inline const QString kHandshaking = QStringLiteral("Handshaking");
inline const QString kEcho = QStringLiteral("Echo");
inline const QString kUsaBalanza = QStringLiteral("USABALANZA");
inline const QString kAutomatica = QStringLiteral("USABALANZAAUTOMATICA");
inline const QString kImprimeEtiqueta = QStringLiteral("IMPRIMEETIQUETA");
inline const QString kPideCanasto = QStringLiteral("PIDECANASTO");
inline const QString kPesoCanasto = QStringLiteral("PESOCANASTO");
inline const QString kSegundos = QStringLiteral("USABALANZASEGUNDOS");

// Defaults of the settings window when a key is missing.
inline const QString kSettingsPorDefecto = QStringLiteral("9600,n,8,1");

// The tolerance rows of TA_CONFIGURACION: the general one and the six family exceptions (the
// blank before the digit belongs to the key).
inline const QString kToleranciaGeneral = QStringLiteral("TxtTol_DifKG");
QString ClaveFamilia(int n);      // "DifKG_FAM 1"
QString ClaveTolerancia(int n);   // "DifKG 1"

// The entries of the settings window's lists, in their order.
const QStringList& Velocidades();
const QStringList& BitsDatos();
const QStringList& Paridades();   // "Even", "Odd", "None", "Mark", "Space"
const QStringList& BitsParada();
const QStringList& Flujos();      // "Ninguno", "Xon/Xoff", "RTS", "Xon/RTS"

// A value of the store (`defecto` when the key is missing), and its writing.
QString Lee(const QString& Clave, const QString& Defecto = QString());
void Graba(const QString& Clave, const QString& Valor);

// "SI" without regard to case (blanks around it count).
bool EsSi(const QString& Valor);
QString SiNo(bool Valor);

// The line text split by the positions the settings window reads it by: the speed before the
// last six characters (eight with stop bits "1.5"), the parity letter, the data bits and the stop
// bits. A text too short for its parts gives empty ones.
struct PartesSettings {
    QString Velocidad, Paridad, Datos, Parada;
};
PartesSettings PartesDe(const QString& Settings);
// The parity list's entry whose name begins with the letter (case ignored), or -1.
int IndiceParidad(const QString& Letra);
// The line text as the settings window writes it: "9600,O,8,1".
QString EscribeSettings(const QString& Velocidad, const QString& Paridad, const QString& Datos,
                        const QString& Parada);

// The line as the port is set from it: four comma-separated parts, a whole speed above 0, the
// parity letter E, O, N, M or S, 5 to 8 data bits and 1, 1.5 or 2 stop bits. Nothing when the
// text cannot be read so.
struct LineaSerie {
    int Velocidad = 9600;
    QChar Paridad = QLatin1Char('N');
    int Datos = 8;
    QString Parada = QStringLiteral("1");
};
std::optional<LineaSerie> LeeLinea(const QString& Settings);

// Handshaking as written: the index with the blank before it (" 2"); and read: the leading
// whole number, 0 when there is none.
QString EscribeFlujo(int Indice);
int LeeEntero(const QString& Texto);

// The automatic reading's interval: 1 to 9 seconds, anything else (or a text that is no number)
// one second.
int IntervaloMs(const QString& Segundos);
// The seconds the settings window shows: 1 to 9, else 1.
int SegundosMostrados(const QString& Segundos);

}  // namespace AjustesBalanza
