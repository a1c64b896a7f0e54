// Small shared services of the main module: the temporary file of the mail window, opening a
// file with its program, the mail footer page, the progress bar of the exports, choosing a
// combo entry by its text, and the tests the other windows ask for.
#pragma once
#include "data/ModGlobal_Errores.h"   // TempFolder
#include "platform/vb/Variant.h"
#include <QString>
#include <functional>

class QImage;
class QLabel;

namespace ui {
class ComboBox;
}

namespace ModGlobal {

// Actions of ArchivoTemporal.
enum AccionArchivoTemporal {
    kArchivoCrear = 1,
    kArchivoEscribir = 2,
    kArchivoMostrar = 3,    // close and open with its program
    kArchivoBorrar = 4,     // close and delete
};

// The one temporary file in use. Action 1 creates it (at `Ruta`, or with a new name made of the
// clock's HHMMSS and `Extension` in the temporary folder) and writes `Texto` as its first line
// when not blank; 2 writes a line (CR LF for ".xls" files, CR CR LF for the others); 3 closes it
// and opens it with its program; 4 closes and deletes it. `Ruta` receives the path in use,
// except when the action failed.
void ArchivoTemporal(int Accion, const QString& Texto, const QString& Extension, QString& Ruta);

// Opens the file with its associated program; `Mostrar` asks for a visible window.
void EjecutaArchivo(const QString& Ruta, const vb::Variant& Mostrar);

// How EjecutaArchivo opens files: `modo` is 6 to show, 0 to hide. An empty function restores
// the desktop's program.
using FileOpener = std::function<void(const QString& ruta, int modo)>;
void SetFileOpener(FileOpener opener);

// Writes the mail footer page "PiePag.htm" (the company name of setting NOMBRE) into the
// temporary folder and puts its path into `Ruta`; errors go to the shared error routine, and
// `Ruta` is left alone when the page was not completed.
void ArmaPieMailHtml(QString& Ruta);

// True when the user's ADMINCENTRAL in TA_USUARIOS reads as true (blank or no row: false).
bool EsAdministradorCentral(const QString& Usuario);

// True when the company is a withholding and perception agent (AGENTEDERETENCION "SI") for
// the user's business unit: every unit when no AGENTE_RETPERC_UN_ key is "SI", otherwise
// only the units whose key is.
bool EsAgenteRetPerc();

// The customs-dispatch data of a stock lot: the controller and, when the dispatch has a
// description, its origin. Outputs the dispatch does not give are left as they were.
void ObtieneDatosDespacho(const QString& NroLote, QString& ControladoPor, QString& IdOrigen);

// True when the text holds an apostrophe.
bool ContieneComilla(const QString& Texto);

// Tells the operator that what `Que` names belongs to a part of the system not in this version:
// `Que` + " todavía no está disponible en esta versión." (" … no están disponibles …" when `Que`
// names several things), information icon, title "Aviso al operador".
void AvisoNoDisponible(const QString& Que, bool Plural = false);

// The caption DibujaProgreso prints: the text, a blank, the percentage as "###" and "%".
QString ProgressCaption(double Porcentaje, const QString& Texto);
// Draws the percentage bar on the image: cleared to `Fondo`, the caption centred in `Tinta`,
// then a box of colour `Color` from the left edge to the percentage of the width, drawn so
// that the covered part of the caption shows inverted. Colours are VB colour values.
void DibujaProgreso(QImage& Cuadro, double Porcentaje, long Color, const QString& Texto,
                    long Fondo = 0xFFFFFF, long Tinta = 0x000000);
// The same on a picture box shown as a label: drawn at its size with its colours and shown.
void DibujaProgreso(QLabel& Cuadro, double Porcentaje, long Color, const QString& Texto);

// Selects the first entry equal to `Valor` (trimmed, any case): the whole entry, or with
// `TextoCompleto` false only its last `LargoCola` characters. No match keeps the selection.
void UbicaEnCombo(ui::ComboBox& Combo, const QString& Valor, bool TextoCompleto, long LargoCola);

}  // namespace ModGlobal

// The lookup buttons' hooks of two windows: they do nothing.
namespace IMP_Recibos {
inline void ConsultaDeRubroTipoProveedorArticulos(const vb::Variant&, const vb::Variant&) {}
}  // namespace IMP_Recibos
namespace MV_VENTAS {
inline void ConsultaDeRubroTipoProveedorArticulos(const vb::Variant&, const vb::Variant&, const vb::Variant&) {}
}  // namespace MV_VENTAS
