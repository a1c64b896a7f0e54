// The weighing window "Receptor Balanza": the operator picks a weighable article, reads its
// weight from the scale on a serial port (on request or every few seconds) and adds it to the
// voucher as a new line, as if it had been typed; labels for the line go to the label printer.
// The port's handling is in FrmPesaje_Balanza.cpp, the labels in FrmPesaje_Etiquetas.cpp.
#pragma once
#include "platform/ui/GridModel.h"
#include <QDialog>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

class DestinoPesaje;
class QKeyEvent;
class QPushButton;
class QSerialPort;
namespace ui {
class CheckBox;
class GridView;
class Label;
class ListBox;
class TextBox;
}  // namespace ui

class FrmPesaje : public QDialog {
    Q_OBJECT
public:
    FrmPesaje(DestinoPesaje& Destino, QWidget* parent = nullptr);
    ~FrmPesaje() override;

    // Loads the window and, unless the scale is off, shows it modally through the operator
    // ("FrmPesaje").
    static void Muestra(DestinoPesaje& Destino, QWidget* parent = nullptr);

    // Restrict the article list to the lines of these vouchers; no caller sets them.
    QString pTCs, pIdComprobantes;

    // False when the scale is off in the store: the window said so and is not to be shown.
    bool Form_Load();
    void Form_Unload();
    void AbrirComm();
    void Cargarproductos();
    void CampoValida(ui::TextBox* Texto);
    void InicializaDatos();
    void CmdAgregar_Click();
    void CMdPesar_Click();
    void cmdConsultar_Click();
    void Chkautomatica_Click();
    void LstProductos_Click();
    void Timer1_Timer();
    // The characters the port received; their handling.
    void Recibe(const QByteArray& Datos);
    // A fault of the open port (the device went away): one box per fault until a reply arrives.
    void ErrorPuerto(const QString& Razon);

    // Boxes: 0 the article code ("IdArticulo"), 1 the weight ("kilos").
    std::array<ui::TextBox*, 2> TxtFields{};
    ui::Label* lblCategoria = nullptr;
    ui::ListBox* LstProductos = nullptr;
    ui::GridModel MSFlexGrid5;
    ui::GridView* vistaPesadas = nullptr;
    ui::Label* lblDetalle = nullptr;
    ui::CheckBox* Chkautomatica = nullptr;
    ui::CheckBox* ChkImprimir = nullptr;
    ui::TextBox* txtCopiasEtiqueta = nullptr;
    QPushButton* CmdAgregar = nullptr;
    QPushButton* CMdPesar = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* CmdSalir = nullptr;
    QTimer Timer1;

    QString mTramaBalanza;
    int mLargoTrama = 9;
    bool mHayError = false;
    // How long a request waits for its reply before the part received is dropped.
    int mLimiteRespuestaMs = 2000;

    // The port's name ("COM1") and device, as the last opening found them.
    QString NombrePuerto() const { return mNombrePuerto; }
    QString DispositivoPuerto() const { return mDispositivo; }
    bool PuertoAbierto() const;

    // The label printing of one added line (the weighed code and weight).
    void ImprimeEtiquetas(const QString& Codigo, const QString& Peso);
    // The barcode digits of a label: the code and the weight without its ".", each written as a
    // number of at least five digits (a part that is no number stays as it is).
    static QString DigitosEtiqueta(const QString& Codigo, const QString& Peso);
    // N, the number the reply's digits write: blanks and control characters ignored, a "-"
    // before the first digit makes it negative; nothing when any other character is there.
    static std::optional<long long> LeeRespuesta(const QString& Respuesta);
    // N / 10 written with "." as decimal point.
    static QString TextoPeso(long long N);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void Avisa(const QString& Razon);
    void Estado(const QString& Texto);
    void Pide();
    void SinRespuesta();
    bool Agregable() const;

    DestinoPesaje& destino_;
    std::unique_ptr<QSerialPort> puerto_;
    QTimer espera_;
    QString mNombrePuerto, mDispositivo;
    bool mErrorMostrado = false;
    bool mCerrado = false;
    // A box is checked on leaving unless a confirming key already checked it.
    std::array<bool, 2> mPendiente{};
};
