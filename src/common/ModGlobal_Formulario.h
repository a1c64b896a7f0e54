// Window set-up shared by every window: the icon and toolbar style, the skin chosen in the INI
// file, the status-bar panels, and picking values out of parameter texts and separated lists.
#pragma once
#include <QString>

class QObject;
class QWidget;
class BarraEstado;

namespace ModGlobal {

// The program's icon and the operator's toolbar style on the toolbars UtilVq1, TBarRep1 and
// Util0011; lets pending window events run. Never reports a failure.
void ConfiguraFormulario(QWidget* Formulario);

// Loads the skin chosen for this user and database into the window's SkinFramework1 and
// applies it; a window without one is left alone.
void AplicaSkin(QWidget* Formulario);

// Fills the panels of a status bar: MENSAJE always, the others once per status bar. May set
// gCaja and create its cash-box row.
void CargaBarraEstado(BarraEstado* BarraEstado, const QString& Mensaje);

// The value after `Clave` up to the next "|" (or the end), "=" removed and trimmed; "" when
// the key is absent. The key is found without regard to case.
QString ObtieneParametro(const QString& Texto, const QString& Clave);
// Element `Numero` (from 1) of a list separated by `Separador`, trimmed; "" when there is none.
QString ObtieneElemento(QString Texto, long Numero, const QString& Separador);

// The skin file and settings file for a "Styles" value of the INI file.
struct SkinElegido {
    QString Ruta;   // relative to the program folder, as "Styles\iTunes"
    QString Ini;
};
SkinElegido EligeSkin(const QString& valorStyles);
// INI section of the skin choice: user and database in capitals, "_" between, then "Styles".
QString SeccionSkin(const QString& usuarioSistema, const QString& baseDatos);
// The skin of that user and database as the INI file chooses it.
SkinElegido SkinDeUsuario(const QString& usuarioSistema, const QString& baseDatos);

// The run-time type name of a control as the layout code compares it: the class name without
// its namespace ("TextBox", "ComboBox", "FrmMvVentas").
QString TypeName(const QObject* control);

}  // namespace ModGlobal
