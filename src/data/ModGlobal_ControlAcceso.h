// The run's row in Control_Acceso: who started which program on which computer under which menu
// task, and when the run ended. The same source serves several programs of the suite, so the
// executable's name is first turned into the name the menu knows.
#pragma once
#include <QString>

namespace ModGlobal {

// What the menu-name rules make of an executable's name.
struct ProcesoAcceso {
    QString Nombre;             // the process name after the rules
    bool SinTarea = false;      // recorded without looking up a menu task
    bool SinRegistro = false;   // no row is written at all
};
ProcesoAcceso NombreProceso(const QString& ejecutable);

// The running executable's name (upper case, no extension, as the application names itself).
QString NombreEjecutable();

// Writes this run's entry row and keeps its ID in gIdControlAcceso. `Formulario` empty means the
// executable's name. Never stops its caller.
void RegistraControlAcceso(const QString& Formulario);
// Stamps the exit time into this run's row (a row already closed is left alone).
void RegistraSalidaAcceso();

}  // namespace ModGlobal
