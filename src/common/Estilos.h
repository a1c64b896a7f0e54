// The window skins of the program: one Qt style sheet per skin file name the skin choice can
// give, and the small skin object a window carries to load and apply one of them.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace Estilos {

// The style sheet of a skin, by the last part of its path ("Vista.cjstyles", "iTunes"...,
// letter case ignored); empty for a name that is no skin of the program.
QString HojaDeEstilo(const QString& rutaSkin);
// Every skin file name the program knows, in style-number order.
QStringList Nombres();

}  // namespace Estilos

// The skin control of a window (its object name is "SkinFramework1"): LoadSkin reads the sheet,
// ApplyWindow puts it on the window.
class SkinFramework : public QObject {
    Q_OBJECT
public:
    explicit SkinFramework(QObject* parent = nullptr);

    // False (and nothing loaded) when the path names no skin.
    bool LoadSkin(const QString& rutaSkin, const QString& archivoIni);
    void ApplyWindow(QWidget* ventana) const;

    int ApplyOptions = 0;
    QString SkinCargado() const { return ruta_; }
    QString ArchivoIni() const { return ini_; }
    QString Hoja() const { return hoja_; }

private:
    QString ruta_;
    QString ini_;
    QString hoja_;
};
