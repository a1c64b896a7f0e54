// INI files of the station (ZM000pr.INI and the like), kept in the configuration folder in
// Windows INI syntax and Windows-1252. Sections and keys are found without regard to case.
#pragma once
#include <QString>

class UtilIni {
public:
    // The key's value (blanks around it and one pair of enclosing quotes removed), or
    // `defecto` when the file, the section or the key is missing.
    QString Lee(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& defecto = QString()) const;
    // Writes the key, creating the folder, the file and the section as needed; other lines are
    // kept as they were. Line breaks in the value become blanks. False when it cannot be written.
    bool Escribe(const QString& archivo, const QString& seccion, const QString& clave,
                 const QString& valor) const;
    // Where the file of that name lives: the configuration folder; any folder part of the name
    // is dropped.
    QString RutaArchivo(const QString& archivo) const;

    // The settings store (what the registry keeps on Windows): one store per name in the
    // configuration folder, sections and keys of text. `defecto` when the key is missing.
    QString LeeAjuste(const QString& almacen, const QString& seccion, const QString& clave,
                      const QString& defecto = QString()) const;
    void GrabaAjuste(const QString& almacen, const QString& seccion, const QString& clave, const QString& valor) const;
};
