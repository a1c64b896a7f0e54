// The report engine as the program calls it: a destination (screen, printer, e-mail or file), a
// yes/no print option, the printer's name, a formula list and named options, printing a report
// file by name with its record selection, database logon, formula settings and further report
// names, and a finishing call. Any folder may include this header;
// gReportes() is the one engine of the process. Until a renderer of report files is installed,
// the program's engine tells the operator that printing reports is not available and prints
// nothing.
#pragma once
#include "platform/ui/Operator.h"
#include <QString>
#include <QStringList>

class MotorReportes {
public:
    virtual ~MotorReportes() = default;

    // The destination values of the screen, the printer, e-mail and a file.
    virtual int DestinoPantalla() const = 0;
    virtual int DestinoImpresora() const = 0;
    virtual int DestinoEmail() const = 0;
    virtual int DestinoArchivo() const = 0;
    virtual int Destino() const = 0;
    virtual void SetDestino(int destino) = 0;
    // The yes/no print option.
    virtual bool SiNo() const = 0;
    virtual void SetSiNo(bool valor) = 0;
    // The formula settings that hold for the following prints (the list ends with an empty entry).
    virtual void SetListaFormulas(const QStringList& lista, bool valor) = 0;
    // The printer the printer destination uses (empty: the default one), and the part of the
    // printer text after its bar.
    virtual void SetNombreImpresora(const QString& nombre) = 0;
    virtual void SetSegundaParteImpresora(const QString& texto) = 0;
    // A named option of the engine ("PrintFileName": the file of the file destination;
    // "PrintFileType": its kind, "PDF").
    virtual void SetOpcion(const QString& nombre, const QString& valor) = 0;
    // Prints (or shows) a report: its name, sort fields, selection formula, logon text, five
    // formula settings (empty: omitted) and three further report names (empty: none).
    virtual void Imprimir(const QString& Reporte, const QStringList& CamposOrden, const QString& Seleccion,
                          const QString& Conexion, const QStringList& Formulas, const QStringList& Subreportes) = 0;
    // The engine's finishing call.
    virtual void Finaliza(int valor) = 0;
    // Shows on screen the documents a printer refused in this run, so that none is lost.
    virtual void MuestraNoImpresos() = 0;
};

// The engine of a program that has no renderer of report files.
class MotorReportesNoDisponible : public MotorReportes {
public:
    int DestinoPantalla() const override { return 0; }
    int DestinoImpresora() const override { return 1; }
    int DestinoEmail() const override { return 2; }
    int DestinoArchivo() const override { return 3; }
    int Destino() const override { return destino_; }
    void SetDestino(int destino) override { destino_ = destino; }
    bool SiNo() const override { return siNo_; }
    void SetSiNo(bool valor) override { siNo_ = valor; }
    void SetListaFormulas(const QStringList&, bool) override {}
    void SetNombreImpresora(const QString&) override {}
    void SetSegundaParteImpresora(const QString&) override {}
    void SetOpcion(const QString&, const QString&) override {}
    void Imprimir(const QString&, const QStringList&, const QString&, const QString&, const QStringList&,
                  const QStringList&) override {
        ui::MsgBox(QStringLiteral("La impresión de informes no está disponible en esta versión."), ui::vbInformation,
                   QStringLiteral("Aviso al operador"));
    }
    void Finaliza(int) override {}
    void MuestraNoImpresos() override {}

private:
    int destino_ = 0;
    bool siNo_ = false;
};

namespace motorreportes_detalle {
inline MotorReportes*& Instalado() {
    static MotorReportes* motor = nullptr;
    return motor;
}
}  // namespace motorreportes_detalle

// The process's report engine, made on first use.
inline MotorReportes& gReportes() {
    static MotorReportesNoDisponible programa;
    MotorReportes* instalado = motorreportes_detalle::Instalado();
    return instalado ? *instalado : programa;
}
// Installs another engine; nullptr restores the program's.
inline void SetMotorReportes(MotorReportes* motor) { motorreportes_detalle::Instalado() = motor; }
