// What the program needs to know about the computer it runs on: its name, the user's name, the
// temporary folder, and opening a file with the desktop's program.
#pragma once
#include <QString>

class UtilSistema {
public:
    // Show modes the callers pass to AbrirArchivo (Windows values; the desktop decides the window).
    static constexpr int MostrarOculto = 0;
    static constexpr int MostrarMinimizado = 6;

    QString NombreEquipo() const;
    // The login name of the user running the program.
    QString NombreUsuario() const;
    // TEMP, then TMP, then the system's temporary folder; never empty.
    QString CarpetaTemporal() const;
    // Opens the file (or link) with its associated program. A path written between double quotes
    // is accepted. The window handle, operation, parameters, folder and show mode are accepted
    // for the callers' sake; the desktop's default action is used. The result tells whether it
    // started; callers may ignore it.
    bool AbrirArchivo(long ventana, const QString& operacion, const QString& ruta,
                      const QString& parametros = QString(), const QString& carpeta = QString(),
                      int modo = MostrarMinimizado) const;
};
