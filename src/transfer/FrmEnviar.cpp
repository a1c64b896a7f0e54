// The mail form's window: its controls, what its load fills (the SMTP account, the message
// template, a document attachment, the preview), its keys, the recipient lookup, the attachment
// box and the ways it closes. The preparation, the send and the log are in FrmEnviar_*.cpp.
#include "transfer/FrmEnviar.h"

#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include "transfer/eMailAux.h"
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace transfer {
// A function-local static, built on the first call and shared by all mail forms. CargaCuentaMail
// resets it when a form loads and CmdConsultar_Click refills it.
QStringList& Destinatarios() {
    static QStringList lista{QString()};
    return lista;
}
}  // namespace transfer

namespace {
// Builds one text box whose data field is the key Campo searches by. The boxes share an object
// name, so that name cannot tell them apart. The parent widget owns the box.
ui::TextBox* Caja(QWidget* padre, const QString& campo, int largo) {
    auto* t = new ui::TextBox(padre);
    t->SetDataField(campo);
    t->setObjectName(QStringLiteral("txtfields"));
    t->SetMaxLength(largo);
    return t;
}
}  // namespace

FrmEnviar::FrmEnviar(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FrmEnviar"));
    auto* raiz = new QVBoxLayout(this);

    // The send means: one option per pane; another means adds its option and its pane here.
    Frame1 = new QGroupBox(QStringLiteral("Método de envío"), this);
    auto* metodo = new QHBoxLayout(Frame1);
    optMetodoEnvio[0] = new ui::OptionButton(Frame1);
    optMetodoEnvio[0]->setText(QStringLiteral("Email"));
    optMetodoEnvio[0]->setChecked(true);
    optMetodoEnvio[1] = new ui::OptionButton(Frame1);
    optMetodoEnvio[1]->setText(QStringLiteral("Whatsapp"));
    LblMailWSapp = new ui::Label(Frame1);
    LblMailWSapp->SetCaption(QStringLiteral("..."));
    QFont negrita = LblMailWSapp->font();
    negrita.setBold(true);
    LblMailWSapp->setFont(negrita);
    metodo->addWidget(optMetodoEnvio[0]);
    metodo->addWidget(optMetodoEnvio[1]);
    metodo->addWidget(LblMailWSapp, 1);
    raiz->addWidget(Frame1);

    Frame5 = new QGroupBox(QStringLiteral("Datos de email"), this);
    auto* datos = new QGridLayout(Frame5);
    // The layout code below uses these by position: 0 sender, 1 recipient, 2 subject. Keep this
    // order when adding a box.
    txtfields = {Caja(Frame5, QStringLiteral("De"), 150), Caja(Frame5, QStringLiteral("Para"), 150),
                 Caja(Frame5, QStringLiteral("Asunto"), 150)};
    CmdConsultar = new QPushButton(QStringLiteral("[F5] Consultar"), Frame5);
    cmdSend = new QPushButton(QStringLiteral("[F2] Enviar Email"), Frame5);
    cmdExit = new QPushButton(QStringLiteral("[ESC] Salir"), Frame5);
    datos->addWidget(new QLabel(QStringLiteral("De:"), Frame5), 0, 0);
    datos->addWidget(txtfields[0], 0, 1);
    datos->addWidget(cmdSend, 0, 2);
    datos->addWidget(new QLabel(QStringLiteral("Para:"), Frame5), 1, 0);
    datos->addWidget(txtfields[1], 1, 1);
    datos->addWidget(CmdConsultar, 1, 2);
    datos->addWidget(cmdExit, 2, 2);
    raiz->addWidget(Frame5);

    Frame3 = new QGroupBox(QStringLiteral("Mensaje"), this);
    auto* mensaje = new QGridLayout(Frame3);
    mensaje->addWidget(new QLabel(QStringLiteral("Asunto:"), Frame3), 0, 0);
    // The subject box was created under Frame5, but adding it to this layout makes Frame3 its
    // parent, so it is shown and hidden with the message pane.
    mensaje->addWidget(txtfields[2], 0, 1, 1, 3);
    txtMensaje = new QPlainTextEdit(Frame3);
    txtMensaje->setObjectName(QStringLiteral("txtfields"));
    txtMensaje->setProperty("DataField", QStringLiteral("Mensaje"));
    txtMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    WebBrowser1 = new QTextBrowser(Frame3);
    WebBrowser1->setAcceptDrops(false);
    // The preview sits in the row above the message and stays hidden until CargaCuentaMail finds a
    // web file to show.
    WebBrowser1->setVisible(false);
    mensaje->addWidget(WebBrowser1, 1, 0, 1, 4);
    mensaje->addWidget(txtMensaje, 2, 0, 1, 4);
    mensaje->addWidget(new QLabel(QStringLiteral("Adjunto:"), Frame3), 3, 0);
    txtAttach = new ui::TextBox(Frame3);
    txtAttach->SetDataField(QStringLiteral("Adjunto"));
    cmdBrowse = new QPushButton(QStringLiteral("Agregar"), Frame3);
    CmdAbrir = new QPushButton(QStringLiteral("Abrir"), Frame3);
    mensaje->addWidget(txtAttach, 3, 1);
    mensaje->addWidget(cmdBrowse, 3, 2);
    mensaje->addWidget(CmdAbrir, 3, 3);
    raiz->addWidget(Frame3, 1);

    Frame4 = new QGroupBox(QStringLiteral("Estado"), this);
    auto* estado = new QHBoxLayout(Frame4);
    lstStatus = new ui::ListBox(Frame4);
    lstStatus->setMaximumHeight(60);
    lblProgress = new ui::Label(Frame4);
    lblProgress->SetCaption(QStringLiteral("%"));
    estado->addWidget(lstStatus, 1);
    estado->addWidget(lblProgress);
    raiz->addWidget(Frame4);

    ConstruyePanelWhatsapp(raiz);

    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(CmdAbrir, &QPushButton::clicked, this, [this] { CmdAbrir_Click(); });
    // Keeps Enter in a text box from pressing a button, such as the one that sends.
    for (QPushButton* b : {CmdConsultar, cmdSend, cmdExit, cmdBrowse, CmdAbrir}) b->setAutoDefault(false);
    resize(760, 560);
}

// Qt deletes the child widgets with the form; the password in mClaveMail is wiped here, as
// CargaCuentaMail does before it reads another.
FrmEnviar::~FrmEnviar() { secrets::Wipe(mClaveMail); }

// Looks in the three boxes of txtfields. The message also carries a DataField property but is not
// in that list, so it is reached through TextoMensaje and SetTextoMensaje.
ui::TextBox* FrmEnviar::Campo(const QString& DataField) const {
    const int i = UtilControles::IndiceCampo(DataField, txtfields);
    return i < 0 ? nullptr : txtfields[size_t(i)];
}

// The message with CR LF line breaks, as a multi-line box gives them.
QString FrmEnviar::TextoMensaje() const {
    return txtMensaje->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
// setPlainText takes CR LF as one line break, so a text obtained from TextoMensaje keeps its lines
// when put back.
void FrmEnviar::SetTextoMensaje(const QString& texto) { txtMensaje->setPlainText(texto); }

// Callers that want to fill the fields before the form is shown call this first. The flag is set
// before Form_Load runs, so a nested call during the load returns at once.
void FrmEnviar::Carga() {
    if (cargado_) return;
    cargado_ = true;
    Form_Load();
}

// Loads a form that was shown without a prior Carga; on later shows the flag makes this a no-op.
void FrmEnviar::showEvent(QShowEvent* e) {
    Carga();
    QDialog::showEvent(e);
}

void FrmEnviar::Form_Load() {
    // Set here as well, so a direct call to Form_Load also counts as the one load and showEvent
    // does not repeat it.
    cargado_ = true;
    // The order matters: the report becomes a PDF first, the account is read next, and the step
    // that fills an empty sender uses mRemitente, which CargaCuentaMail has just set.
    vb::RunIgnoringErrors({
        [&] {
            // This return leaves just the lambda, so the other steps still run. When the
            // attachment is a report, in either letter case, its exported PDF replaces it both in
            // archAdjunto and in the box.
            if (!archAdjunto.contains(QLatin1String(".RPT"), Qt::CaseInsensitive)) return;
            const QString pdf = eMailAux::ArchivoTemporal(QString(), QStringLiteral("PDF"));
            eMailAux::ExportarReporte(archAdjunto, pdf, 31);
            archAdjunto = pdf;
            txtAttach->SetText(pdf);
        },
        [&] { CargaCuentaMail(); },
        [&] { CargaMensaje(); },
        [&] {
            // A sender already in the box is kept; the account's address goes in when the box is
            // blank.
            if (Campo(QStringLiteral("De"))->Text().trimmed().isEmpty()) Campo(QStringLiteral("De"))->SetText(mRemitente);
        },
        [&] { txtMensaje->setVisible(true); },
    });
}

// Builds the account in layers: the user's row, then the installation's settings for each value
// still blank, and last the default account when no mail user was found. The members are cleared
// first, so a second run cannot mix in values from the one before.
void FrmEnviar::CargaCuentaMail() {
    const UtilTexto util;
    mProveedorMail.clear();
    mUsuarioMail.clear();
    secrets::Wipe(mClaveMail);
    mServidorOtro.clear();
    mRemitente.clear();
    mCarpetaTemporal = eMailAux::CarpetaTemporalCorreo();
    try {
        // The account of the user's row; its password is an installation secret of that user
        // (the password column of the row is never read).
        ado::Recordset rs;
        const QString usuario = ModGlobal::gUsuarioLogeado;
        if (ModGlobal::gDB->FilaUsuario(usuario,
                                        QStringLiteral("eMail_Server, email_usuario, email_ServerOtro, email_de"), rs)) {
            mProveedorMail = util.TextoCampo(rs[QStringLiteral("eMail_Server")]);
            mUsuarioMail = util.TextoCampo(rs[QStringLiteral("email_usuario")]);
            mServidorOtro = util.TextoCampo(rs[QStringLiteral("email_ServerOtro")]);
            mRemitente = util.TextoCampo(rs[QStringLiteral("email_de")]);
            // The user's own password is looked up just when the row names a mail user, so it is
            // not paired with the installation's user. For a login " ana " the secret's name is
            // EMAIL_PASSWORD_ANA.
            if (!mUsuarioMail.trimmed().isEmpty())
                mClaveMail = secrets::Secret(QStringLiteral("EMAIL_PASSWORD_") + usuario.trimmed().toUpper())
                                 .value_or(QString());
        }
        ModGlobal::gDB->CierraRecordset(rs);
        // Each value falls back on its own: a row with a mail user but no server keeps its user
        // and takes the server from the settings.
        if (mProveedorMail.trimmed().isEmpty()) mProveedorMail = ModGlobal::Cfg(QStringLiteral("email_server")).trimmed();
        if (mUsuarioMail.trimmed().isEmpty()) mUsuarioMail = ModGlobal::Cfg(QStringLiteral("email_usuario")).trimmed();
        if (mClaveMail.trimmed().isEmpty())
            mClaveMail = secrets::Secret(QStringLiteral("EMAIL_PASSWORD")).value_or(QString());
        if (mServidorOtro.trimmed().isEmpty())
            mServidorOtro = ModGlobal::Cfg(QStringLiteral("eMail_OtroServer")).trimmed();
        // With no user at either level, address, password and server are all replaced together,
        // even where an earlier layer gave a value, so the parts of two accounts are not combined.
        if (mUsuarioMail.trimmed().isEmpty()) {
            const transfer::AjustesEnvios a = transfer::LeeAjustesEnvios();
            mUsuarioMail = a.defectoDireccion;
            secrets::Wipe(mClaveMail);
            mClaveMail = secrets::Secret(QStringLiteral("EMAIL_DEFECTO_PASSWORD")).value_or(QString());
            mServidorOtro = a.defectoServidor;
            mProveedorMail = QStringLiteral("Otro");
        }
        if (mRemitente.trimmed().isEmpty()) mRemitente = ModGlobal::Cfg(QStringLiteral("eMail_De")).trimmed();
        util.PreparaFormulario(this, 0);
        // Drops the addresses picked on an earlier form, since the list outlives each form.
        transfer::Destinatarios() = QStringList{QString()};
        WebBrowser1->setAcceptDrops(false);
        if (!ArchivoWeb.isEmpty() && MostrarAntes) {
            WebBrowser1->setVisible(true);
            WebBrowser1->setSource(QUrl::fromLocalFile(ArchivoWeb));
        }
        // Runs after the block above and overrides it: with a web file, MostrarAntes and
        // EnvioManual all set, the preview is loaded and then hidden again.
        if (ArchivoWeb.isEmpty() || EnvioManual) WebBrowser1->setVisible(false);
        txtMensaje->setVisible(true);
        // The message box is short while the preview shows beside it (1260 of 5460 twips).
        if (ModGlobal::NombreEjecutable() != QLatin1String("DEZIREZARAV"))
            txtMensaje->setMinimumHeight(WebBrowser1->isVisible() ? 84 : 240);
    } catch (const vb::VbError&) {
        // The load goes on with what was read.
    }
}

// Picks the first text that is not blank: what the box already holds, the message remembered for
// this user and program, or two empty lines followed by the Nombre setting. A database error
// leaves the box as it stands.
void FrmEnviar::CargaMensaje() {
    try {
        if (TextoMensaje().trimmed().isEmpty()) {
            QString aux;
            // The key joins its parts without separators: user ANA in program DEZIREZARAV reads
            // UM_ANADEZIREZARAV.
            ModGlobal::Cfg(QStringLiteral("UM_") + ModGlobal::gDB->gUsuario.trimmed() + ModGlobal::NombreEjecutable().trimmed(), aux);
            SetTextoMensaje(aux);
        }
        // Tested again because the remembered message may itself be blank.
        if (TextoMensaje().trimmed().isEmpty())
            SetTextoMensaje(QStringLiteral("\r\n\r\n") + ModGlobal::Cfg(QStringLiteral("Nombre")).trimmed());
    } catch (const vb::VbError&) {
    }
}

void FrmEnviar::keyPressEvent(QKeyEvent* e) {
    // The keys of the pane in use.
    if (frameWhatsapp && frameWhatsapp->isVisible()) {
        switch (e->key()) {
        case Qt::Key_F2: cmdEnviarWhatsapp_Click(); return;
        case Qt::Key_F5: cmdConsultarContacto_Click(); return;
        default: break;
        }
    }
    switch (e->key()) {
    case Qt::Key_F2: cmdSend_Click(); return;
    case Qt::Key_F5: CmdConsultar_Click(); return;
    case Qt::Key_Escape: cmdExit_Click(); return;
    default: QDialog::keyPressEvent(e);
    }
}

// Reached when the window is closed through its frame or close(). The exit button takes the other
// way, through Descarga, and both run Form_Unload.
void FrmEnviar::closeEvent(QCloseEvent* e) {
    Form_Unload();
    QDialog::closeEvent(e);
}

// Ends the wait in MuestraYEspera. pSalir has to be true before quit(), because that loop starts
// again for as long as it is false. Calling this twice, or with nobody waiting, is harmless, as
// espera_ is then null.
void FrmEnviar::Form_Unload() {
    pSalir = true;
    Rtf_Html_EliminarTemp(ArchivoWeb);
    EnvioManual = false;
    if (espera_) espera_->quit();
}

// Hides the form without destroying it, so the caller that owns it can still read its members
// after the wait.
void FrmEnviar::Descarga() {
    Form_Unload();
    hide();
}

void FrmEnviar::cmdExit_Click() {
    pSalir = true;
    EnvioManual = false;
    Descarga();
}

void FrmEnviar::Rtf_Html_EliminarTemp(const QString&) {}

// Lets the user tick several contacts and puts the result in two places: the addresses in the
// shared recipient list and a readable text in the recipient box.
void FrmEnviar::CmdConsultar_Click() {
    Lib_ClsCons3& consulta = gConsulta();
    consulta.Checks = true;
    consulta.CampoDevuelto = QStringLiteral("email");
    vb::CollectionPtr devueltos;
    QString busqueda, donde;
    consulta.ConsultaSearch(QStringLiteral("Select * from vt_e_mail order by razonsocial"), devueltos, QString(),
                            busqueda, donde, QString(), false, QString());
    // gConsulta returns a reference, not a copy, so the tick mode is switched off again for
    // whoever uses the lookup next.
    consulta.Checks = false;
    const vb::CollectionPtr valores = consulta.Valores;
    const int n = valores ? valores->Count() : 0;
    ui::TextBox* para = Campo(QStringLiteral("Para"));
    if (n >= 1) {
        QStringList& d = transfer::Destinatarios();
        d = QStringList{QString()};
        const UtilTexto util;
        // The collection counts from 1, and so does the list, whose element 0 is blank. Two
        // contacts a and b give {"", a, b} and the box says "Seleccion Multiple"; a single one is
        // shown as its address, d.at(1).
        for (int i = 1; i <= n; ++i) d << util.TextoCampo(valores->Item(i)).trimmed();
        para->SetText(n == 1 ? d.at(1) : QStringLiteral("Seleccion Multiple"));
    } else {
        para->SetText(QString());
    }
}

// Joins paths with ";" and no blank, the form AbrirAdjunto splits: "a.pdf" plus "b.pdf" gives
// "a.pdf;b.pdf". It changes the box and leaves archAdjunto alone.
void FrmEnviar::AgregaAdjunto(const QString& ruta) {
    const QString actual = txtAttach->Text();
    txtAttach->SetText(actual.isEmpty() ? ruta : actual + QLatin1Char(';') + ruta);
}

void FrmEnviar::cmdBrowse_Click() {
    try {
        const QStringList elegidos = ui::Op().ElegirArchivos(
            QStringLiteral("Todos los archivos (*);;HTML (*.htm *.html *.shtml);;Imágenes (*.bmp *.jpg *.gif)"),
            QStringLiteral("Select File Attachment(s)"));
        // Cancelling adds nothing and says nothing.
        for (const QString& r : elegidos) AgregaAdjunto(QDir::fromNativeSeparators(r));
    } catch (const vb::VbError& e) {
        ui::MsgBox(e.Description, ui::vbCritical, QStringLiteral("Error"));
    }
}

void FrmEnviar::CmdAbrir_Click() { AbrirAdjunto(txtAttach->Text(), true); }

void FrmEnviar::AbrirAdjunto(const QString& QueArchivo, bool MostrarVentana) {
    // Each path of the list opens with its program.
    for (QString ruta : QueArchivo.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (ruta.trimmed().isEmpty()) continue;
        // A path with blanks is wrapped in quotes so it stays one argument, unless it already
        // holds a quote. The loop variable is a copy, so the attachment box keeps the plain path.
        if (!ruta.contains(QLatin1Char('"')) && ruta.contains(QLatin1Char(' ')))
            ruta = QLatin1Char('"') + ruta + QLatin1Char('"');
        UtilSistema().AbrirArchivo(0, QString(), ruta, QString(), QString(),
                                   MostrarVentana ? UtilSistema::MostrarMinimizado : UtilSistema::MostrarOculto);
    }
}

void FrmEnviar::MuestraYEspera() {
    // Needed when the same form is shown again: the previous closing left pSalir true, and the
    // wait below would end at once.
    pSalir = false;
    // Window modality blocks the parent's window, so it is set just when there is one.
    if (parentWidget()) setWindowModality(Qt::WindowModal);
    ui::Op().ShowModal(QStringLiteral("FrmEnviar"), this, [this] {
        show();
        raise();
        activateWindow();
        QEventLoop loop;
        // Gives Form_Unload the means to stop this loop from inside the events it is processing.
        espera_ = &loop;
        while (!pSalir) loop.exec();
        // The loop is a local of this lambda; clearing the pointer keeps a later Form_Unload from
        // calling quit() on a destroyed object.
        espera_ = nullptr;
        return 0;
    });
    // Leaves the flag true however ShowModal came back, so callers always see the form as closed.
    pSalir = true;
}

// Passes on what follows the last slash: "carpeta/doc.pdf" gives "doc.pdf". Without a slash the
// result is an invalid QVariant.
QVariant FrmEnviar::ArchivoDeUrl(const QString& Link) {
    const qsizetype p = Link.lastIndexOf(QLatin1Char('/'));
    if (p < 0) return QVariant();
    QString resto = Link.mid(p + 1);
    return eMailAux::GetStringFile(resto, true);
}
