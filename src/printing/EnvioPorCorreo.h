// The e-mail destination of the report engine: the program installs at start-up what a document
// printed to it becomes (its mail form with the PDF attached). `escribe` writes the document's
// PDF at the path given (false when it could not); `titulo` is the document's title. Without one
// installed the destination shows the document on screen.
#pragma once
#include <QString>
#include <functional>

namespace printing {

using EnvioPorCorreo = std::function<void(const std::function<bool(const QString& ruta)>& escribe, const QString& titulo)>;
void SetEnvioPorCorreo(EnvioPorCorreo envio);
const EnvioPorCorreo& EnvioPorCorreoInstalado();

}  // namespace printing
