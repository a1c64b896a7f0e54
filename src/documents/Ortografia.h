// The spelling check of the task notes, over Hunspell with the Spanish dictionary ("es_AR", else
// "es_ES", under /usr/share/hunspell; the Debian package hunspell-es). Revisa walks the words of a
// rich-text box one by one and shows each unknown word in the small dialog "Corrector
// ortográfico" (the word in its sentence, the suggestions, Cambiar, Omitir, Omitir todas,
// Cerrar); a change replaces the word in place, keeping its formatting.
#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;

class Ortografia {
public:
    // The dictionary's path without its extension (".aff" and ".dic" beside each other); an empty
    // path goes back to the system's Spanish dictionary.
    static void FijaDiccionario(const QString& ruta);
    // The dictionary in use, or empty when none is installed.
    static QString RutaDiccionario();

    Ortografia();
    ~Ortografia();
    Ortografia(const Ortografia&) = delete;
    Ortografia& operator=(const Ortografia&) = delete;

    bool Disponible() const;
    bool Correcta(const QString& palabra) const;
    QStringList Sugerencias(const QString& palabra) const;

    // Checks the box's words; without a dictionary it says so and changes nothing.
    static void Revisa(QTextEdit* caja);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The dialog of one unknown word. Its answer is one of the Respuesta values; on Cambiar,
// Reemplazo() holds the text that replaces the word.
class FrmCorrector : public QDialog {
    Q_OBJECT
public:
    enum Respuesta { Cerrar = 0, Cambiar = 1, Omitir = 2, OmitirTodas = 3 };
    FrmCorrector(const QString& palabra, const QString& oracion, const QStringList& sugerencias,
                 QWidget* parent = nullptr);

    QString Palabra() const { return mPalabra; }
    QString Reemplazo() const;
    void FijaReemplazo(const QString& texto);
    QLabel* LblOracion = nullptr;
    QListWidget* LstSugerencias = nullptr;
    QLineEdit* TxtCambiarPor = nullptr;

private:
    QString mPalabra;
};
