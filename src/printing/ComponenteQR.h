// The QR component of the print data: a new image file in the temporary folder, and the tax
// agency's QR code of an electronic voucher drawn into it from the thirteen values of the
// published QR format (the payload URL with the Base64 of their JSON object). Tests install
// another component through SetComponenteQR.
#pragma once
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace printing {

class ComponenteQR {
public:
    virtual ~ComponenteQR() = default;
    // A new file in ModGlobal::TempFolder() that GenerarImagen draws into.
    virtual QString crearArchivo();
    // Draws the code of the thirteen values (in the order of the agency's QR format, of the kinds
    // the print data gives them) into the file of crearArchivo; raises a vb::VbError when the
    // values or the file do not allow it.
    virtual QString GenerarImagen(const QVariantList& valores);

private:
    QString archivo_;
};

// The text the code holds: "https://www.afip.gob.ar/fe/qr/?p=" and the Base64 of the JSON object
// of the values. Raises a vb::VbError for a list that is not thirteen values.
QString TextoQR(const QVariantList& valores);
// The code of the text as a PNG image: error correction M, byte mode, the smallest version, 8
// pixels a module and a quiet zone of 4 modules; an empty image when the library refuses it.
QByteArray ImagenQR(const QByteArray& texto);

// The component each voucher gets; an empty factory restores the program's.
using FabricaComponenteQR = std::function<std::unique_ptr<ComponenteQR>()>;
void SetComponenteQR(FabricaComponenteQR fabrica);
std::unique_ptr<ComponenteQR> CreaComponenteQR();

}  // namespace printing
