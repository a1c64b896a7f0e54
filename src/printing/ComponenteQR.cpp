/*
 * Turns the thirteen values of a voucher into a QR image on disk. TextoQR builds the JSON and the
 * URL that carries it, ImagenQR encodes that text and paints it as a PNG in memory, and
 * GenerarImagen runs both and writes the bytes. crearArchivo has to be called first on the same
 * component, because it stores the path GenerarImagen writes to. Failures leave through Falla as a
 * VbError. CreaComponenteQR hands out this component unless a factory was installed.
 */
#include "printing/ComponenteQR.h"
#include "data/ModGlobal_Errores.h"
#include "platform/vb/VbError.h"
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryFile>
#include <qrencode.h>

namespace printing {

namespace {

const QString kFuente = QStringLiteral("ComponenteQR");

[[noreturn]] void Falla(const QString& texto) { throw vb::VbError(5, texto, kFuente); }

// A JSON number from the digits of a value ("30-71234567-1" gives 30712345671); no digit gives 0.
QString Entero(const QVariant& valor) {
    QString digitos;
    for (const QChar c : valor.toString())
        if (c.isDigit()) digitos += c;
    while (digitos.size() > 1 && digitos.startsWith(u'0')) digitos.remove(0, 1);
    // JSON does not allow leading zeros, so "00012" becomes 12; the loop stops at one digit, which
    // keeps "0000" as 0.
    return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

// Digits with `decimales` implied decimals as a JSON number: the whole part without leading
// zeros, a "." and the decimals; a leading minus sign kept.
QString Decimal(const QString& texto, int decimales, bool quitaCeros) {
    QString t = texto.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo) t.remove(0, 1);
    // The decimals are implied, so a written point or comma is an error too. An empty text passes
    // and comes out as zero.
    for (const QChar c : t)
        if (!c.isDigit()) Falla(QStringLiteral("Valor no numérico para el código QR: ") + texto);
    // Padding to one digit more than the decimals guarantees a whole part: "5" with two decimals
    // becomes "005" and then 0.05.
    t = t.rightJustified(decimales + 1, u'0');
    QString entera = Entero(t.left(t.size() - decimales));
    QString fraccion = t.right(decimales);
    // For a rate with six decimals, "1250000" gives 1.25 and "1000000" gives 1 with no point.
    // Without this an amount keeps its zeros, as in 1.00.
    if (quitaCeros)
        while (fraccion.endsWith(u'0')) fraccion.chop(1);
    QString out = entera;
    if (!fraccion.isEmpty()) out += u'.' + fraccion;
    return negativo ? u'-' + out : out;
}

QString Cadena(const QVariant& valor) {
    QString t = valor.toString();
    // Backslashes go first; in the other order, the ones added before the quotes would be doubled
    // again.
    t.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + t + u'"';
}

}  // namespace

QString TextoQR(const QVariantList& v) {
    if (v.size() != 13) Falla(QStringLiteral("El código QR necesita trece valores"));
    // A rate handed as a whole number is 1; as text, nineteen digits with six decimals.
    const QString ctz = v[8].typeId() == QMetaType::QString ? Decimal(v[8].toString(), 6, true) : Entero(v[8]);
    // Entero and Decimal give bare JSON numbers, Cadena quoted strings. The amount comes as digits
    // with two implied decimals: "12345" is written 123.45.
    const QString json = QStringLiteral("{\"ver\":") + Entero(v[0]) + QStringLiteral(",\"fecha\":") + Cadena(v[1]) +
                         QStringLiteral(",\"cuit\":") + Entero(v[2]) + QStringLiteral(",\"ptoVta\":") + Entero(v[3]) +
                         QStringLiteral(",\"tipoCmp\":") + Entero(v[4]) + QStringLiteral(",\"nroCmp\":") +
                         Entero(v[5]) + QStringLiteral(",\"importe\":") + Decimal(v[6].toString(), 2, false) +
                         QStringLiteral(",\"moneda\":") + Cadena(v[7]) + QStringLiteral(",\"ctz\":") + ctz +
                         QStringLiteral(",\"tipoDocRec\":") + Entero(v[9]) + QStringLiteral(",\"nroDocRec\":") +
                         Entero(v[10]) + QStringLiteral(",\"tipoCodAut\":") + Cadena(v[11]) +
                         QStringLiteral(",\"codAut\":") + Entero(v[12]) + u'}';
    return QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=") + QString::fromLatin1(json.toUtf8().toBase64());
}

QByteArray ImagenQR(const QByteArray& texto) {
    QRcode* codigo =
        QRcode_encodeData(static_cast<int>(texto.size()), reinterpret_cast<const unsigned char*>(texto.constData()),
                          0, QR_ECLEVEL_M);
    if (!codigo) return {};
    constexpr int kPixeles = 8, kMargen = 4;
    // The margin counts on both sides: a symbol 21 modules wide gives (21 + 8) * 8 = 232 pixels.
    const int lado = (codigo->width + 2 * kMargen) * kPixeles;
    QImage imagen(lado, lado, QImage::Format_Mono);
    imagen.setColor(0, qRgb(255, 255, 255));
    imagen.setColor(1, qRgb(0, 0, 0));
    // A new QImage has undefined pixels; index 0 makes everything white, margin included, so the
    // loop paints only dark modules.
    imagen.fill(0);
    for (int y = 0; y < codigo->width; ++y)
        for (int x = 0; x < codigo->width; ++x) {
            // libqrencode uses one byte a module and its lowest bit means dark; the other bits
            // describe the module's role and must be masked off.
            if (!(codigo->data[y * codigo->width + x] & 1)) continue;
            for (int dy = 0; dy < kPixeles; ++dy)
                for (int dx = 0; dx < kPixeles; ++dx)
                    imagen.setPixel((x + kMargen) * kPixeles + dx, (y + kMargen) * kPixeles + dy, 1);
        }
    QRcode_free(codigo);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!imagen.save(&buffer, "PNG")) return {};
    return png;
}

QString ComponenteQR::crearArchivo() {
    QTemporaryFile archivo(ModGlobal::TempFolder() + QStringLiteral("QR_AFIP_XXXXXX.png"));
    // The file has to survive this local object, since GenerarImagen reopens it by name.
    archivo.setAutoRemove(false);
    if (!archivo.open()) Falla(QStringLiteral("No se puede crear el archivo del código QR en ") + ModGlobal::TempFolder());
    archivo_ = archivo.fileName();
    return archivo_;
}

QString ComponenteQR::GenerarImagen(const QVariantList& valores) {
    // The image is complete before the file is opened, so bad values leave the file as it was.
    const QByteArray png = ImagenQR(TextoQR(valores).toUtf8());
    if (png.isEmpty()) Falla(QStringLiteral("No se pudo dibujar el código QR"));
    QFile archivo(archivo_);
    // An empty path means crearArchivo has not succeeded yet. Truncating lets a second call
    // replace a longer image without leftovers.
    if (archivo_.isEmpty() || !archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        archivo.write(png) != png.size())
        Falla(QStringLiteral("No se puede escribir el archivo del código QR ") + archivo_);
    return archivo_;
}

namespace {
FabricaComponenteQR& Fabrica() {
    static FabricaComponenteQR fabrica;
    return fabrica;
}
}  // namespace

void SetComponenteQR(FabricaComponenteQR fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<ComponenteQR> CreaComponenteQR() {
    // The first call gets the stored factory and the second runs it; the caller owns the new
    // component.
    return Fabrica() ? Fabrica()() : std::make_unique<ComponenteQR>();
}

}  // namespace printing
