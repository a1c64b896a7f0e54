// The preview window: a bar of buttons, the title and notice of the print on screen, and the page
// painted by the page model at the zoom chosen. Printing and saving go through the same page
// model as the printer and file destinations.
#include "printing/FrmVistaPrevia.h"
#include "platform/ui/Operator.h"
#include "printing/ColaImpresion.h"
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

namespace printing {

namespace {

// Both limits are pixels per millimetre, so a 210 x 297 mm page is drawn between 105 x 149 and
// 4200 x 5940 pixels.
constexpr double kEscalaMinima = 0.5;
constexpr double kEscalaMaxima = 20.0;
// One press multiplies or divides the scale by this, so Ampliar and then Reducir returns to the
// same value (4 to 5 to 4) unless the limit cut the first step: 18 goes to 20, then to 16.
constexpr double kPasoZoom = 1.25;
constexpr int kMargenHoja = 16;   // pixels around the page in the scroll area

const QString kTituloVentana = QStringLiteral("Vista previa");

}  // namespace

// The page on screen, white, at the window's scale.
class HojaVistaPrevia : public QWidget {
public:
    explicit HojaVistaPrevia(QWidget* parent) : QWidget(parent) {}
    // Keeps the pointer, not a copy, so the page must outlive its time on screen or be replaced by
    // another call. Null shows a blank A4 sheet. The fixed size is what the scroll area measures
    // to decide on its bars: A4 at scale 3 is 630 x 891 pixels.
    void Muestra(const Pagina* pagina, double escala) {
        pagina_ = pagina;
        escala_ = escala;
        const QSizeF mm = pagina ? pagina->tamanoMm : QSizeF(210, 297);
        setFixedSize(qMax(1, qRound(mm.width() * escala)), qMax(1, qRound(mm.height() * escala)));
        // Moving between pages of equal size doesn't change the widget's size, so the repaint has
        // to be asked for.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (pagina_) PintaPagina(p, *pagina_, escala_);
    }

private:
    // Not owned: it points into the window's list of prints.
    const Pagina* pagina_ = nullptr;
    double escala_ = 1;
};

// Builds every child widget before calling Muestra(), which uses them all without null checks. The
// window deletes itself on close, so it must be created with new, and callers must not keep using
// their pointer after it closes.
FrmVistaPrevia::FrmVistaPrevia(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(kTituloVentana);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* columna = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    // Buttons enter the bar in the order of these calls. The visible text doubles as the object
    // name, so changing a label also changes the name by which the button can be found.
    const auto boton = [&](const QString& texto, void (FrmVistaPrevia::*accion)()) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(texto);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, accion);
        barra->addWidget(b);
        return b;
    };
    anterior_ = boton(QStringLiteral("Anterior"), &FrmVistaPrevia::Anterior_Click);
    pagina_ = new QLabel(this);
    barra->addWidget(pagina_);
    siguiente_ = boton(QStringLiteral("Siguiente"), &FrmVistaPrevia::Siguiente_Click);
    barra->addSpacing(12);
    boton(QStringLiteral("Página entera"), &FrmVistaPrevia::PaginaEntera_Click);
    boton(QStringLiteral("Ancho de página"), &FrmVistaPrevia::AnchoPagina_Click);
    boton(QStringLiteral("Ampliar"), &FrmVistaPrevia::Agrandar_Click);
    boton(QStringLiteral("Reducir"), &FrmVistaPrevia::Achicar_Click);
    barra->addStretch();
    boton(QStringLiteral("Imprimir…"), &FrmVistaPrevia::Imprimir_Click);
    boton(QStringLiteral("Guardar PDF…"), &FrmVistaPrevia::GuardarPdf_Click);
    boton(QStringLiteral("Cerrar"), &FrmVistaPrevia::Cerrar_Click);
    columna->addLayout(barra);
    titulo_ = new QLabel(this);
    QFont negrita = titulo_->font();
    negrita.setBold(true);
    titulo_->setFont(negrita);
    columna->addWidget(titulo_);
    aviso_ = new QLabel(this);
    aviso_->setWordWrap(true);
    aviso_->setStyleSheet(QStringLiteral("color: #a00000;"));
    aviso_->hide();
    columna->addWidget(aviso_);
    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setBackgroundRole(QPalette::Dark);
    hoja_ = new HojaVistaPrevia(area_);
    hoja_->setObjectName(QStringLiteral("hoja"));
    area_->setWidget(hoja_);
    columna->addWidget(area_, 1);
    // A page's height on screen, at most, and never beyond the screen's free area.
    const QRect libre = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // On a free area of 1280 x 800 this gives 900 x 720, since 90% of the width (1152) exceeds the
    // 900 cap.
    resize(std::min(900, libre.width() * 9 / 10), libre.height() * 9 / 10);
    Muestra();
}

FrmVistaPrevia::~FrmVistaPrevia() = default;

// Pages are listed as index pairs, which stay valid when impresos_ grows: a print of two pages
// followed by one of a single page gives (0,0), (0,1), (1,0). The page on screen doesn't change.
// The window title comes from the first print only.
void FrmVistaPrevia::Agrega(const Documento& documento, const QString& aviso, const QString& comprobante) {
    const int indice = static_cast<int>(impresos_.size());
    impresos_.push_back(Impreso{documento, aviso, comprobante});
    for (int i = 0; i < static_cast<int>(documento.paginas.size()); ++i) paginas_.emplace_back(indice, i);
    if (impresos_.size() == 1) setWindowTitle(kTituloVentana + QStringLiteral(" - ") + documento.titulo);
    // push_back may have moved the prints in memory, leaving the sheet with a stale page pointer.
    // This call hands it a fresh one before the next paint, and also updates the page count and
    // the Siguiente button.
    Muestra();
}

QString FrmVistaPrevia::TextoPagina() const {
    return QStringLiteral("Página %1 de %2").arg(paginas_.empty() ? 0 : actual_ + 1).arg(paginas_.size());
}

QString FrmVistaPrevia::TituloActual() const {
    return paginas_.empty() ? QString() : impresos_[paginas_[actual_].first].documento.titulo;
}

QString FrmVistaPrevia::AvisoActual() const {
    return paginas_.empty() ? QString() : impresos_[paginas_[actual_].first].aviso;
}

std::vector<Documento> FrmVistaPrevia::Documentos() const {
    std::vector<Documento> documentos;
    for (const Impreso& i : impresos_) documentos.push_back(i.documento);
    return documentos;
}

// Takes the first voucher name that isn't blank, from whichever print has one. Failing that, it
// uses the name part of the first print's title without its last extension, and finally
// "comprobante". "FC 0001-00000012 B" becomes "FC 0001-00000012 B.pdf".
QString FrmVistaPrevia::NombrePdfPropuesto() const {
    QString nombre;
    for (const Impreso& i : impresos_)
        if (nombre.isEmpty()) nombre = i.comprobante.trimmed();
    if (nombre.isEmpty() && !impresos_.empty()) {
        QString leyenda;
        PartesTitulo(impresos_.front().documento.titulo, nombre, leyenda);
        nombre = QFileInfo(nombre).completeBaseName();
    }
    // A name holds no folder separator.
    nombre.replace(QLatin1Char('/'), QLatin1Char('-'));
    return (nombre.isEmpty() ? QStringLiteral("comprobante") : nombre) + QStringLiteral(".pdf");
}

// The pointer is good only until impresos_ next changes; null means there are no pages.
const Pagina* FrmVistaPrevia::PaginaEnPantalla() const {
    if (paginas_.empty()) return nullptr;
    const auto [impreso, pagina] = paginas_[actual_];
    return &impresos_[impreso].documento.paginas[pagina];
}

// Brings the labels, buttons and sheet into line with actual_. Call it after any change to the
// page list or the current page; a change of zoom alone needs only AplicaAjuste().
void FrmVistaPrevia::Muestra() {
    pagina_->setText(TextoPagina());
    anterior_->setEnabled(actual_ > 0);
    siguiente_->setEnabled(actual_ + 1 < CantidadPaginas());
    titulo_->setText(TituloActual());
    aviso_->setText(AvisoActual());
    aviso_->setVisible(!AvisoActual().isEmpty());
    AplicaAjuste();
}

// Works out the scale for the current fit mode, then redraws the sheet. With 840 x 891 pixels
// visible, a 210 x 297 mm page gives ratios 4 and 3; the whole-page fit takes the smaller, 3, so
// both sides fit. The width fit sets aside room for the vertical scroll bar, which would otherwise
// cover part of the page and bring up a horizontal one. Libre keeps escala_ as it is.
void FrmVistaPrevia::AplicaAjuste() {
    const Pagina* pagina = PaginaEnPantalla();
    const QSizeF mm = pagina ? pagina->tamanoMm : QSizeF(210, 297);
    const QSize visible = area_->viewport()->size() - QSize(kMargenHoja, kMargenHoja);
    if (ajuste_ == Ajuste::PaginaEntera && mm.width() > 0 && mm.height() > 0)
        escala_ = std::min(visible.width() / mm.width(), visible.height() / mm.height());
    else if (ajuste_ == Ajuste::AnchoPagina && mm.width() > 0)
        escala_ = (visible.width() - area_->verticalScrollBar()->sizeHint().width()) / mm.width();
    // Also catches the tiny or negative results of a viewport smaller than the margin, and stops
    // repeated zooming from running past the limits.
    escala_ = std::clamp(escala_, kEscalaMinima, kEscalaMaxima);
    hoja_->Muestra(pagina, escala_);
}

// Takes a page number from 1 and stores an index from 0; numbers out of range go to the nearest
// end.
void FrmVistaPrevia::IrAPagina(int numero) {
    if (paginas_.empty()) return;
    actual_ = std::clamp(numero, 1, CantidadPaginas()) - 1;
    Muestra();
}

// actual_ counts from 0 and IrAPagina from 1, so on page 3 (actual_ is 2) the previous page is
// number 2 and the next is actual_ + 2, number 4.
void FrmVistaPrevia::Anterior_Click() { IrAPagina(actual_); }
void FrmVistaPrevia::Siguiente_Click() { IrAPagina(actual_ + 2); }

void FrmVistaPrevia::PaginaEntera_Click() {
    ajuste_ = Ajuste::PaginaEntera;
    AplicaAjuste();
}

void FrmVistaPrevia::AnchoPagina_Click() {
    ajuste_ = Ajuste::AnchoPagina;
    AplicaAjuste();
}

// Leaving the fit mode comes first; otherwise AplicaAjuste() would overwrite the new scale with
// the fitted one.
void FrmVistaPrevia::Agrandar_Click() {
    ajuste_ = Ajuste::Libre;
    escala_ *= kPasoZoom;
    AplicaAjuste();
}

void FrmVistaPrevia::Achicar_Click() {
    ajuste_ = Ajuste::Libre;
    escala_ /= kPasoZoom;
    AplicaAjuste();
}

// Stops at the first print that fails: those before it have already been sent and those after it
// are not tried. `error` is written only on failure, and with no prints the result is true.
bool FrmVistaPrevia::ImprimeEn(const QString& impresora, QString& error) {
    for (const Impreso& i : impresos_) {
        QString motivo;
        if (!ImprimeDocumento(i.documento, impresora, TituloTrabajo(i.documento.titulo, i.comprobante), motivo)) {
            error = QStringLiteral("No se pudo imprimir ") + i.documento.titulo + QStringLiteral(" en la impresora '") +
                    impresora + QStringLiteral("': ") + motivo + QStringLiteral(".");
            return false;
        }
    }
    return true;
}

void FrmVistaPrevia::Imprimir_Click() {
    QDialog dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    auto* columna = new QVBoxLayout(&dialogo);
    columna->addWidget(new QLabel(QStringLiteral("Impresora:"), &dialogo));
    auto* impresoras = new QComboBox(&dialogo);
    // The printers as this computer lists them; a queue's name may also be typed.
    impresoras->setEditable(true);
    impresoras->addItems(QPrinterInfo::availablePrinterNames());
    const int defecto = impresoras->findText(QPrinterInfo::defaultPrinterName());
    // findText() gives -1 when the default printer isn't in the list; the combo box then keeps its
    // own selection.
    if (defecto >= 0) impresoras->setCurrentIndex(defecto);
    columna->addWidget(impresoras);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    columna->addWidget(botones);
    if (ui::Op().ShowModal(QStringLiteral("FrmElegirImpresora"), &dialogo, [&dialogo] { return dialogo.exec(); }) !=
        QDialog::Accepted)
        return;
    const QString impresora = impresoras->currentText().trimmed();
    QString error;
    if (!ImprimeEn(impresora, error)) ui::MsgBox(error, ui::vbExclamation, kTituloVentana);
}

bool FrmVistaPrevia::GuardaPdf(const QString& ruta, QString& error) const {
    return EscribePdf(Documentos(), ruta, error);
}

void FrmVistaPrevia::GuardarPdf_Click() {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents folder is unknown or doesn't exist.
    if (carpeta.isEmpty() || !QDir(carpeta).exists()) carpeta = QDir::homePath();
    QFileDialog dialogo(this, QStringLiteral("Guardar PDF"), carpeta, QStringLiteral("PDF (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // A name typed without an extension gets this one: "factura" is saved as "factura.pdf".
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    dialogo.selectFile(NombrePdfPropuesto());
    if (ui::Op().ShowModal(QStringLiteral("GuardarPdf"), &dialogo, [&dialogo] { return dialogo.exec(); }) !=
        QDialog::Accepted)
        return;
    // value(0) yields an empty string for an empty list, where indexing would go out of range.
    const QString ruta = dialogo.selectedFiles().value(0);
    if (ruta.isEmpty()) return;
    QString error;
    if (!GuardaPdf(ruta, error))
        ui::MsgBox(QStringLiteral("No se pudo guardar ") + ruta + QStringLiteral(": ") + error, ui::vbExclamation,
                   kTituloVentana);
}

void FrmVistaPrevia::Cerrar_Click() { close(); }

// Escape closes, and therefore deletes, the window; other keys go to the base class.
void FrmVistaPrevia::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

// The fit modes depend on the viewport's size, so the scale is worked out again here; a free zoom
// stays unchanged.
void FrmVistaPrevia::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    AplicaAjuste();
}

}  // namespace printing
