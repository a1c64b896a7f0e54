// The mail form: one document or message sent by e-mail over SMTP (its account, message template,
// recipient lookup and attachments), the preparation of a saved voucher's mail, the send through
// the mail component and the log of every attempt. The send means are panes of one form: the
// e-mail pane is built here; another means (WhatsApp) adds its pane beside it (see `Frame1`).
#pragma once
#include "transfer/ComponenteCorreo.h"
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QVBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;
class QEventLoop;
namespace ui {
class Label;
class ListBox;
class OptionButton;
class TextBox;
}  // namespace ui

namespace transfer {
// The addresses chosen in the mail form's recipient lookup, in elements 1 to n (0 stays empty).
QStringList& Destinatarios();
}  // namespace transfer

class FrmEnviar : public QDialog {
    Q_OBJECT
public:
    explicit FrmEnviar(QWidget* parent = nullptr);
    ~FrmEnviar() override;

    // ---- public variables (the callers' interface) ----
    QString IdEvento;
    bool desdeTablero = false;
    QString nroOt;
    bool seEnvio = false;
    bool MostrarAntes = false;
    QString ArchivoWeb;
    QString TC;
    QString IdComprobante;
    QString Cuenta;
    bool EnvioManual = false;
    QString archAdjunto;
    QString pTC;
    QString pIDCPTE;
    bool pSalir = false;

    // ---- controls ----
    QGroupBox* Frame1 = nullptr;                       // "Método de envío"
    ui::OptionButton* optMetodoEnvio[2] = {};          // 0 "Email", 1 "Whatsapp"
    ui::Label* LblMailWSapp = nullptr;
    QGroupBox* Frame5 = nullptr;                       // "Datos de email": the e-mail pane
    std::vector<ui::TextBox*> txtfields;               // DataFields "De", "Para", "Asunto"
    QPlainTextEdit* txtMensaje = nullptr;              // DataField "Mensaje"
    QPushButton* CmdConsultar = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdExit = nullptr;
    QGroupBox* Frame3 = nullptr;                       // "Mensaje"
    QTextBrowser* WebBrowser1 = nullptr;
    ui::TextBox* txtAttach = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* CmdAbrir = nullptr;
    QGroupBox* Frame4 = nullptr;                       // "Estado"
    ui::ListBox* lstStatus = nullptr;
    ui::Label* lblProgress = nullptr;
    // The WhatsApp pane (FrmEnviar_Whatsapp.cpp), hidden until that means is chosen.
    QGroupBox* frameWhatsapp = nullptr;                // "Datos de Whatsapp"
    ui::TextBox* txtParaWhatsapp = nullptr;
    QPlainTextEdit* txtMensajeWhatsapp = nullptr;
    QPushButton* cmdEnviarWhatsapp = nullptr;
    QPushButton* cmdConsultarContacto = nullptr;
    QPushButton* cmdSalir = nullptr;
    QPushButton* cmdPegar = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QPushButton* cmdAbrirImg = nullptr;
    QLabel* PicLogo = nullptr;                         // the picture, fitted and centred
    QLabel* imglogo = nullptr;                         // hidden: holds the current picture
    ui::TextBox* txtRutaImagen = nullptr;              // hidden, DataField "RutaImagen"
    QWidget* frmEspera = nullptr;                      // the waiting panel

    // The box of a data field ("De", "Para", "Asunto"); nullptr for another.
    ui::TextBox* Campo(const QString& DataField) const;
    QString TextoMensaje() const;
    void SetTextoMensaje(const QString& texto);

    // ---- load and closing ----
    // Runs once, when the form is first shown or a control is first touched through Carga().
    void Form_Load();
    void Carga();
    void Form_Unload();
    void CargaMensaje();
    void AbrirAdjunto(const QString& QueArchivo, bool MostrarVentana);
    void Rtf_Html_EliminarTemp(const QString& Ruta);
    void cmdExit_Click();
    void CmdConsultar_Click();
    void cmdBrowse_Click();
    void CmdAbrir_Click();
    // Shows the form window-modal to its parent and returns once pSalir is true.
    void MuestraYEspera();

    // ---- the voucher's mail ----
    void VerificaeMail(QString& Cuenta, QString& TC, QString& IdComprobante, bool PorPantalla, bool ForzarEnvio);

    // ---- sending ----
    void cmdSend_Click();
    void EnviarPyMail();
    std::unique_ptr<transfer::ComponenteCorreo> getPyMail();

    // ---- WhatsApp (FrmEnviar_Whatsapp.cpp) ----
    void cmdEnviarWhatsapp_Click();
    void cmdConsultarContacto_Click();
    void cmdPegar_Click();
    void CmdBuscar_Click();
    void cmdAbrirImg_Click();
    void AsignarFoto(const QString& Imagen);
    void GeneraThumb(QString& Tmp, const QString& id);
    void EnviarMail_Especial(const QString& Cuenta, const QString& Arch);
    static QString ColorARGB(const QString& Color);
    // The number as the link writes it: "+549" and its digits.
    static QString NumeroWhatsapp(const QString& Numero);
    // The number as the send log keeps it: blanks, "-" and "/" removed, then only its digits and "+".
    static QString NumeroParaRegistro(const QString& Numero);
    // "https://<host>/send?phone=<number>&text=<message>", both percent-encoded in UTF-8 and each
    // line break written "%0A".
    static QString LinkWhatsapp(const QString& Host, const QString& Numero, const QString& Mensaje);
    // A picture's stamp: the server's date and time (with the day) and the run's count ("_1", "_2"…).
    static QString SelloImagen();

    // ---- document upload for a web link (FrmEnviar_Documentos.cpp) ----
    // The upload's outcome is mLinkDocumento: the link after a successful transfer, empty after a
    // failed one, unchanged when it did not start.
    void uploadAdjuntoWeb(const QString& archivoOriginal, QString& NombreArchivo, QString& Ext, bool MantenerNombre);
    static void crearArchivo(const QString& Ruta, const QString& dato, bool NoAgrega);
    void optMetodoEnvio_Click(int Index);

    // ---- the send log ----
    void RegistrarEnvio(bool HayError, const QString& TextoError, const QString& CodigoActivador, bool esWhatsapp);
    void ActualizaContestado(const QString& Usuario, const QString& UIDL, const QString& CuentaEmail);

    // The row of V_MA_EMAILMOV this send comes from (a mail sent again): marked REENVIADO on success.
    long mIdReenvio = 0;

    // Account state, read by tests.
    QString mProveedorMail, mUsuarioMail, mServidorOtro, mPuertoMail, mRemitente, mLinkDocumento, mCarpetaTemporal;
    bool CuentaConClave() const { return !mClaveMail.isEmpty(); }

    // A voucher's attachment printed into a new send folder: the path, or empty when nothing
    // was written. Used by the preparation and by a mail sent again whose file is gone.
    static QString ImprimeAdjunto(const QString& Cuenta, const QString& TC, const QString& IdComprobante);
    // A new send folder under the temporary folder (E-MAILS/ENVIOS/date/time, "-2"… when taken).
    static QString CarpetaEnvio();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ConstruyePanelWhatsapp(QVBoxLayout* raiz);
    void CargaCuentaMail();
    void EnvioExitoso();
    void EnvioFallido();
    void EnvioFallidoMotivo(const QString& TextoError);
    QVariant ArchivoDeUrl(const QString& Link);
    void Descarga();   // the unload: hidden, pSalir true
    void AgregaAdjunto(const QString& ruta);
    QString ParaDelRegistro() const;

    QString mClaveMail;
    bool cargado_ = false;
    bool enviando_ = false;
    QString motivoFalloEnvio_;   // the reason behind an "Enviar" false, for the log
    QStringList rechazadosEnvio_;
    QEventLoop* espera_ = nullptr;
};

namespace transfer {
// A saved voucher's mail on a new mail form made for the call (window-modal to `ventana`) and
// deleted at its end.
void VerificaeMail(QWidget* ventana, QString Cuenta, QString TC, QString IdComprobante, bool PorPantalla,
                   bool ForzarEnvio);
// A document printed to the report engine's e-mail destination: its PDF (written by `escribe`)
// into a new send folder, the mail form shown with it attached, the title as subject, no
// addresses and the remembered message.
void EnviaDocumentoPorCorreo(const std::function<bool(const QString& ruta)>& escribe, const QString& titulo);
}  // namespace transfer
