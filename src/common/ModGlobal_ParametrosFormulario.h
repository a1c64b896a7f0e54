// Per-window parameter files: what the operator left in a window's boxes, and the window's
// place and size, kept in "<window name><suffix>.PRM" in the user's temporary folder as fixed
// records of 281 bytes (key 25, value 254, CR LF) in Windows-1252.
#pragma once
#include <QByteArray>
#include <QString>

class QWidget;

namespace ModGlobal {

constexpr int kLargoRegistroPRM = 281;
constexpr int kLargoClavePRM = 25;
constexpr int kLargoValorPRM = 254;

void GrabaParametrosFormulario(QWidget* Formulario, const QString& Sufijo);
// `SoloControl` empty restores every control; else only the one whose key equals it. The
// window's own records are restored in both cases (when the suffix is empty).
void LeeParametrosFormulario(QWidget* Formulario, const QString& Sufijo, const QString& SoloControl = QString());
// Hook run first by the restores; does nothing.
void InicializaParametrosFormulario(QWidget* Formulario, const QString& Sufijo);

// The file of a window: the user's temporary folder + window name + suffix + ".PRM".
QString ArchivoParametrosFormulario(const QWidget* Formulario, const QString& Sufijo);
// One record: key and value left-aligned in their widths (cut or filled with blanks), CR LF.
QByteArray RegistroPRM(const QString& clave, const QString& valor);

}  // namespace ModGlobal
