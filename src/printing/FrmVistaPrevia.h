// The preview window of one print run: the pages of each print as the page model draws them,
// page n of m, previous and next, zoom, sending the prints to a printer of this computer and
// saving them as one PDF. Not modal: the voucher window stays usable beside it. A print may
// carry a notice line (the printer that refused it and why, the e-mail not sent).
#pragma once
#include "printing/ModeloPaginas.h"
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace printing {

class HojaVistaPrevia;

class FrmVistaPrevia : public QWidget {
    Q_OBJECT
public:
    explicit FrmVistaPrevia(QWidget* parent = nullptr);
    ~FrmVistaPrevia() override;

    // Adds the pages of a print. `aviso` (may be empty) shows above its pages; `comprobante` names
    // the voucher printed ("FC 0001-00000012 B"; may be empty) for the jobs' titles and the file
    // name "Guardar PDF…" proposes.
    void Agrega(const Documento& documento, const QString& aviso = QString(), const QString& comprobante = QString());

    int CantidadPaginas() const { return static_cast<int>(paginas_.size()); }
    int PaginaActual() const { return actual_ + 1; }   // from 1; 0 when there are no pages
    QString TextoPagina() const;                        // "Página n de m"
    QString TituloActual() const;                       // the title of the print on screen
    QString AvisoActual() const;                        // its notice line
    std::vector<Documento> Documentos() const;
    double Escala() const { return escala_; }           // dots per millimetre on screen
    QString NombrePdfPropuesto() const;

    // The buttons' handlers.
    void IrAPagina(int numero);
    void Anterior_Click();
    void Siguiente_Click();
    void PaginaEntera_Click();
    void AnchoPagina_Click();
    void Agrandar_Click();
    void Achicar_Click();
    // Asks for a printer of this computer (the default one chosen) and sends every print to it,
    // each as its own job; tells the operator when one could not be printed.
    void Imprimir_Click();
    // Asks where to save (proposing NombrePdfPropuesto()) and writes every print as one PDF.
    void GuardarPdf_Click();
    void Cerrar_Click();

    // What the handlers do once the operator chose: true when every print was sent (or the file
    // written); otherwise false with why.
    bool ImprimeEn(const QString& impresora, QString& error);
    bool GuardaPdf(const QString& ruta, QString& error) const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    enum class Ajuste { PaginaEntera, AnchoPagina, Libre };
    struct Impreso {
        Documento documento;
        QString aviso;
        QString comprobante;
    };
    void Muestra();
    void AplicaAjuste();
    const Pagina* PaginaEnPantalla() const;

    std::vector<Impreso> impresos_;
    std::vector<std::pair<int, int>> paginas_;   // (print, page of that print), in order
    int actual_ = 0;
    Ajuste ajuste_ = Ajuste::PaginaEntera;
    double escala_ = 3.0;
    QLabel* pagina_ = nullptr;
    QLabel* titulo_ = nullptr;
    QLabel* aviso_ = nullptr;
    QPushButton* anterior_ = nullptr;
    QPushButton* siguiente_ = nullptr;
    QScrollArea* area_ = nullptr;
    HojaVistaPrevia* hoja_ = nullptr;
};

}  // namespace printing
