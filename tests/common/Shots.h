// Saves a picture of a window when KR_SHOTS_DIR names a folder (used to look at the dialogs as
// the offscreen platform draws them); does nothing otherwise.
#pragma once
#include <QDir>
#include <QWidget>

namespace formstest {

inline void Foto(QWidget& ventana, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("KR_SHOTS_DIR");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    ventana.adjustSize();
    ventana.grab().save(QDir(carpeta).filePath(nombre + ".png"));
}

}  // namespace formstest
