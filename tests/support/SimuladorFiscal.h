// This station with a fiscal printer for the length of a test: its Printers.Fis record (the
// simulator unless another model is named), the simulator's state and tape started empty, the
// fiscal library's driver chosen again; all of it removed at the end.
#pragma once
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include "fiscal/Rt_PrnFiscal.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace testenv {

class SimuladorFiscal {
public:
    explicit SimuladorFiscal(const QString& modelo = fiscal::kModeloSimulador, const QString& puerto = "USB") {
        Limpia();
        ModGlobal::RegImpresoraFiscal reg;
        reg.Estacion = ModGlobal::EstacionImpresoras();
        reg.Modelo = modelo;
        reg.Puerto = puerto;
        QDir().mkpath(errorlog::CarpetaPrograma());
        QFile f(errorlog::CarpetaPrograma() + "Printers.Fis");
        if (f.open(QIODevice::WriteOnly)) f.write(reg.ABytes());
    }
    ~SimuladorFiscal() { Limpia(); }
    SimuladorFiscal(const SimuladorFiscal&) = delete;
    SimuladorFiscal& operator=(const SimuladorFiscal&) = delete;

    // Keys of the state file set as an operator would edit them (the others kept).
    void Estado(const QJsonObject& claves) const {
        QJsonObject e = LeeEstado();
        for (auto it = claves.begin(); it != claves.end(); ++it) e.insert(it.key(), it.value());
        QSaveFile f(fiscal::ImpresoraFiscalSimulada::ArchivoEstado());
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QJsonDocument(e).toJson());
            f.commit();
        }
    }
    static QJsonObject LeeEstado() {
        QFile f(fiscal::ImpresoraFiscalSimulada::ArchivoEstado());
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    static QString Cinta() {
        QFile f(fiscal::ImpresoraFiscalSimulada::ArchivoCinta());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The last number the simulator gave for a kind ("FC B", "TK" …).
    static int Ultimo(const QString& clase) {
        return LeeEstado().value("ultimos").toObject().value(clase).toInt();
    }

private:
    static void Limpia() {
        QFile::remove(errorlog::CarpetaPrograma() + "Printers.Fis");
        QFile::remove(fiscal::ImpresoraFiscalSimulada::ArchivoEstado());
        QFile::remove(fiscal::ImpresoraFiscalSimulada::ArchivoCinta());
        fiscal::UsaImpresora(nullptr);
    }
};

}  // namespace testenv
