// The program's own report engine: reads a report definition (see formularios/README.md), selects
// its rows through the main connection, lays them out as pages and hands each print to its
// destination. The file destination is drawn here (one PDF per run); the screen, printer and
// e-mail destinations go to the installed DestinosImpresion.
#pragma once
#include "common/MotorReportes.h"
#include "printing/ModeloPaginas.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace printing {

class MotorReportesQt : public MotorReportes {
public:
    MotorReportesQt();
    ~MotorReportesQt() override;
    MotorReportesQt(const MotorReportesQt&) = delete;
    MotorReportesQt& operator=(const MotorReportesQt&) = delete;

    int DestinoPantalla() const override { return 0; }
    int DestinoImpresora() const override { return 1; }
    int DestinoEmail() const override { return 2; }
    int DestinoArchivo() const override { return 3; }
    int Destino() const override { return destino_; }
    // A change of destination completes the file of the run drawn so far.
    void SetDestino(int destino) override;
    bool SiNo() const override { return siNo_; }
    void SetSiNo(bool valor) override { siNo_ = valor; }
    void SetListaFormulas(const QStringList& lista, bool valor) override;
    void SetNombreImpresora(const QString& nombre) override { impresora_ = nombre; }
    void SetSegundaParteImpresora(const QString& texto) override { segundaParte_ = texto; }
    // "PrintFileName" (a change completes the file of the run so far) and "PrintFileType" ("PDF",
    // the only kind drawn); other names are kept and not used.
    void SetOpcion(const QString& nombre, const QString& valor) override;
    // The connection text is accepted and not used: the rows are read through the main connection.
    void Imprimir(const QString& Reporte, const QStringList& CamposOrden, const QString& Seleccion,
                  const QString& Conexion, const QStringList& Formulas, const QStringList& Subreportes) override;
    // Ends the run: the file destination's PDF is written; the number is accepted and not used.
    void Finaliza(int valor) override;
    void MuestraNoImpresos() override;

private:
    // Writes the prints of the run to the file destination's PDF and forgets them.
    void CompletaArchivo();

    int destino_ = 0;
    bool siNo_ = false;
    QStringList lista_;
    QString impresora_;
    QString segundaParte_;
    QHash<QString, QString> opciones_;   // by upper-case name
    std::vector<Documento> tanda_;       // prints of the run waiting for the file
    QString rutaTanda_;                  // the file they go to
};

}  // namespace printing
