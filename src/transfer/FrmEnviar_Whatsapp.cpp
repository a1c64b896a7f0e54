// The mail form's WhatsApp pane: the contact's number (typed or looked up among the account's
// contacts), the message with the links of the uploaded document and pictures, a picture pasted
// or chosen (reduced, uploaded, shown fitted), and F2, which opens WhatsApp Web in the browser on
// the send link and logs the send. Also the form's two public operations without a caller here.
#include "transfer/FrmEnviar.h"

#include "articles/FrmImgNew.h"
#include "articles/ImagenEscalada.h"
#include "articles/Rt_ImgThumbs.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilIni.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_Inicio.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Collection.h"
#include "transfer/eMailAux.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Ends in a slash because the callers append file names and "thumbs5/" straight to it.
QString Imagenes() { return errorlog::CarpetaPrograma() + QStringLiteral("IMAGENES/"); }

// The panel is a child of the form outside its layouts, so it has to be raised above the pane.
// repaint() draws it at once: the callers go straight on to read, save and upload pictures, and an
// ordinary update would wait for the event loop.
void Espera(QWidget* panel, bool visible) {
    panel->setVisible(visible);
    if (visible) {
        panel->raise();
        panel->repaint();
    }
}

}  // namespace

// Builds the pane hidden and adds it to the form's layout. The two optMetodoEnvio radio buttons
// must exist before this runs, since their signals are connected below.
void FrmEnviar::ConstruyePanelWhatsapp(QVBoxLayout* raiz) {
    frameWhatsapp = new QGroupBox(QStringLiteral("Datos de Whatsapp"), this);
    auto* g = new QGridLayout(frameWhatsapp);
    txtParaWhatsapp = new ui::TextBox(frameWhatsapp);
    txtParaWhatsapp->SetMaxLength(150);
    txtMensajeWhatsapp = new QPlainTextEdit(frameWhatsapp);
    txtMensajeWhatsapp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdEnviarWhatsapp = new QPushButton(QStringLiteral("[F2] Enviar Mensaje"), frameWhatsapp);
    cmdConsultarContacto = new QPushButton(QStringLiteral("[F5] Consultar"), frameWhatsapp);
    cmdSalir = new QPushButton(QStringLiteral("[ESC] Salir"), frameWhatsapp);
    cmdPegar = new QPushButton(QStringLiteral("Pegar imagen"), frameWhatsapp);
    CmdBuscar = new QPushButton(QStringLiteral("Buscar"), frameWhatsapp);
    cmdAbrirImg = new QPushButton(QStringLiteral("Abrir"), frameWhatsapp);
    cmdAbrirImg->setToolTip(QStringLiteral("Abrir URL"));
    PicLogo = new QLabel(frameWhatsapp);
    PicLogo->setMinimumSize(240, 150);
    PicLogo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    PicLogo->setFrameShape(QFrame::Box);
    // This hidden label keeps the picture at its full size, while PicLogo shows the copy fitted to
    // its frame.
    imglogo = new QLabel(frameWhatsapp);
    imglogo->setVisible(false);
    txtRutaImagen = new ui::TextBox(frameWhatsapp);
    txtRutaImagen->SetDataField(QStringLiteral("RutaImagen"));
    txtRutaImagen->setVisible(false);
    g->addWidget(new QLabel(QStringLiteral("Para:"), frameWhatsapp), 0, 0);
    g->addWidget(txtParaWhatsapp, 0, 1);
    g->addWidget(cmdEnviarWhatsapp, 0, 2);
    g->addWidget(cmdConsultarContacto, 1, 2);
    g->addWidget(cmdSalir, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Mensaje :"), frameWhatsapp), 1, 0);
    // The message spans rows 1 to 3 beside the buttons, and the picture rows 5 to 7. The stretch
    // set on rows 3 and 7 gives spare height to these two and not to the one-line rows.
    g->addWidget(txtMensajeWhatsapp, 1, 1, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Si lo desea, puede pegar una imagen."), frameWhatsapp), 4, 1);
    g->addWidget(PicLogo, 5, 1, 3, 1);
    g->addWidget(cmdPegar, 5, 2);
    g->addWidget(CmdBuscar, 6, 2);
    g->addWidget(cmdAbrirImg, 7, 2);
    g->addWidget(new QLabel(QStringLiteral("Al pegar o buscar una imagen, se adjuntara automáticamente al mensaje."),
                            frameWhatsapp),
                 8, 1);
    g->setRowStretch(3, 1);
    g->setRowStretch(7, 1);
    frameWhatsapp->setVisible(false);
    raiz->addWidget(frameWhatsapp, 1);

    // Given a fixed place and no layout, so showing or hiding it moves nothing else in the form.
    auto* espera = new QLabel(QStringLiteral("Procesando, aguarde por favor..."), this);
    espera->setAlignment(Qt::AlignCenter);
    espera->setAutoFillBackground(true);
    espera->setFrameShape(QFrame::Panel);
    espera->setGeometry(40, 40, 360, 60);
    espera->setVisible(false);
    frmEspera = espera;

    // toggled also fires for the button that is being switched off; testing "on" runs the handler
    // once per change, for the method just chosen.
    connect(optMetodoEnvio[0], &QRadioButton::toggled, this, [this](bool on) { if (on) optMetodoEnvio_Click(0); });
    connect(optMetodoEnvio[1], &QRadioButton::toggled, this, [this](bool on) { if (on) optMetodoEnvio_Click(1); });
    connect(cmdEnviarWhatsapp, &QPushButton::clicked, this, [this] { cmdEnviarWhatsapp_Click(); });
    connect(cmdConsultarContacto, &QPushButton::clicked, this, [this] { cmdConsultarContacto_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdPegar, &QPushButton::clicked, this, [this] { cmdPegar_Click(); });
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
    connect(cmdAbrirImg, &QPushButton::clicked, this, [this] { cmdAbrirImg_Click(); });
    // Inside a dialog, Enter presses an auto-default button, so without this a stray Enter could
    // send or paste.
    for (QPushButton* b : {cmdEnviarWhatsapp, cmdConsultarContacto, cmdSalir, cmdPegar, CmdBuscar, cmdAbrirImg})
        b->setAutoDefault(false);
}

// Gives the number in the form the send link takes: one "+", then 549, then the rest. A typed "+"
// is removed first and put back at the end, so it cannot appear twice. For example, "11 4444-5555"
// becomes "+5491144445555", and "+549 11 4444-5555" gives the same because the prefix is already
// there.
QString FrmEnviar::NumeroWhatsapp(const QString& Numero) {
    QString n = Numero;
    for (const QChar c : {QLatin1Char(' '), QLatin1Char('-'), QLatin1Char('/'), QLatin1Char('+')}) n.remove(c);
    n = UtilTexto().LimpiaNumero(n);
    if (!n.startsWith(QLatin1String("549"))) n.prepend(QLatin1String("549"));
    return QLatin1Char('+') + n;
}

// Unlike NumeroWhatsapp, this adds no prefix: "11-4444 5555" gives "1144445555". The plus is noted
// after the spaces are gone, so one typed behind a blank still counts, and before the clean-up, so
// it can be put back.
QString FrmEnviar::NumeroParaRegistro(const QString& Numero) {
    QString n = Numero;
    for (const QChar c : {QLatin1Char(' '), QLatin1Char('-'), QLatin1Char('/')}) n.remove(c);
    // The text clean-up keeps the digits; a leading "+" is not removed here.
    const bool mas = n.startsWith(QLatin1Char('+'));
    n = UtilTexto().LimpiaNumero(n);
    return mas ? QLatin1Char('+') + n : n;
}

// Host goes in as it is, while the number and the text are percent-encoded. The plus of the number
// becomes %2B, because a bare plus in a query may be read as a space, and a line break becomes
// %0A.
QString FrmEnviar::LinkWhatsapp(const QString& Host, const QString& Numero, const QString& Mensaje) {
    QString texto = Mensaje;
    // The pairs must be replaced before the lone returns; the other way round, each "\r\n" would
    // turn into two line breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QStringLiteral("https://") + Host + QStringLiteral("/send?phone=")
           + QString::fromLatin1(QUrl::toPercentEncoding(Numero)) + QStringLiteral("&text=")
           + QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

// Makes the identifier that ties together the files of one picture. The parts are not padded, so 5
// March 2024 at 9:07:02 gives "202435972_1" on the first call: a label, not a date to sort or
// parse. The counter lasts as long as the program runs and separates pictures taken within the
// same second.
QString FrmEnviar::SelloImagen() {
    static int corrida = 0;
    const QDateTime d = ModGlobal::FechaHoraServidor();
    return QString::number(d.date().year()) + QString::number(d.date().month()) + QString::number(d.date().day())
           + QString::number(d.time().hour()) + QString::number(d.time().minute()) + QString::number(d.time().second())
           + QLatin1Char('_') + QString::number(++corrida);
}

// Both checks come before anything is opened or logged, so a blank number or message leaves the
// form as it was. pSalir is set only once the link has been passed on and the send registered.
void FrmEnviar::cmdEnviarWhatsapp_Click() {
    if (txtParaWhatsapp->Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe informar el número de contacto"), ui::vbInformation, QStringLiteral("Aviso"));
        return;
    }
    if (txtMensajeWhatsapp->toPlainText().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe informar el mensaje a enviar"), ui::vbInformation, QStringLiteral("Aviso"));
        return;
    }
    const QString host = UtilIni()
                             .Lee(ModGlobal::ArchivoIni(), QStringLiteral("Envios"), QStringLiteral("WHATSAPP_HOST"),
                                  QStringLiteral("web.whatsapp.com"))
                             .trimmed();
    const QString link = LinkWhatsapp(host, NumeroWhatsapp(txtParaWhatsapp->Text()), txtMensajeWhatsapp->toPlainText());
    // The link is already encoded, so it is read with fromEncoded, which keeps %2B and %0A as they
    // are. Encoding it a second time would turn their percent signs into %25.
    QDesktopServices::openUrl(QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode));
    RegistrarEnvio(false, QString(), QString(), true);
    pSalir = true;
}

// The search object comes by reference and outlives this call, so its options and returned fields
// are set again before the search. The order of the two fields matters: the code below takes the
// mobile as item 1 and the telephone as item 2.
void FrmEnviar::cmdConsultarContacto_Click() {
    Lib_ClsCons3& consulta = gConsulta();
    consulta.Checks = false;
    consulta.CampoDevuelto = QStringLiteral("celular");
    consulta.CmpsDevueltos = vb::Collection::New();
    consulta.CmpsDevueltos->Add(vb::Variant(QStringLiteral("celular")));
    consulta.CmpsDevueltos->Add(vb::Variant(QStringLiteral("telefono")));
    QString busqueda, donde;
    const QString sql = QStringLiteral("Select nombre_y_apellido, celular, telefono from vt_ma_cuentas_contactos where cuenta = ")
                        + ModGlobal::gDB->SQLValue(vb::Variant(Cuenta), QStringLiteral("'"))
                        + QStringLiteral(" order by nombre_y_apellido");
    consulta.ConsultaSearch(sql, consulta.CmpsDevueltos, QString(), busqueda, donde, QString(), false, QString());
    const UtilTexto util;
    QString numero = util.TextoCampo(consulta.ValorDevuelto);
    const vb::CollectionPtr valores = consulta.Valores;
    // Items count from 1. The telephone is used only when the mobile is blank, and if both are
    // blank the box ends up empty.
    if (valores && valores->Count() >= 1) {
        numero = util.TextoCampo(valores->Item(1));
        if (numero.trimmed().isEmpty() && valores->Count() >= 2) numero = util.TextoCampo(valores->Item(2));
    }
    txtParaWhatsapp->SetText(numero.trimmed());
}

// Turns the clipboard picture into a file, since the reduction in GeneraThumb starts from a file
// on disk, then shows it, has it uploaded and adds the resulting link to the message.
void FrmEnviar::cmdPegar_Click() {
    Espera(frmEspera, true);
    const QImage imagen = QGuiApplication::clipboard()->image();
    if (imagen.isNull()) {
        // Hidden before the message box, which blocks until it is answered; otherwise the waiting
        // notice would stay up behind it.
        Espera(frmEspera, false);
        ui::MsgBox(QStringLiteral("Imagen no válida"), ui::vbCritical, QStringLiteral("Aviso"));
        return;
    }
    // The same stamp names the TMP_ copy here and, in GeneraThumb, the reduced file and the
    // upload. GeneraThumb rebuilds the "TMP_" name to delete the copy, so the prefix and extension
    // must agree in both places.
    const QString sello = SelloImagen();
    QDir().mkpath(Imagenes());
    QString copia = Imagenes() + QStringLiteral("TMP_") + sello + QStringLiteral(".jpg");
    if (!imagen.save(copia, "JPG")) {
        Espera(frmEspera, false);
        ui::MsgBox(QStringLiteral("Error al subir la imagen. Intente nuevamente."), ui::vbInformation, QStringLiteral("Aviso"));
        return;
    }
    // Read back from the saved JPG, so the pane shows the picture as it was stored and not as it
    // was on the clipboard.
    const QPixmap mostrada = QPixmap::fromImage(Rt_ImgThumbs::LeeImagen(copia));
    imglogo->setPixmap(mostrada);
    ImagenEscalada::Escalar_Imagen(mostrada, PicLogo);
    GeneraThumb(copia, sello);
    if (!mLinkDocumento.isEmpty())
        txtMensajeWhatsapp->setPlainText(txtMensajeWhatsapp->toPlainText() + QStringLiteral("\nLink del documento : ")
                                         + mLinkDocumento);
    Espera(frmEspera, false);
}

// Does for a chosen file what cmdPegar_Click does for the clipboard; cancelling the file dialog
// changes nothing. The choice is copied to a JPG of its own in the images folder, so the reduction
// and the later deletion never touch the user's file.
void FrmEnviar::CmdBuscar_Click() {
    const QString elegido = ui::Op()
                                .ElegirArchivo(QStringLiteral("Archivos de Imagenes (*.Bmp *.bmp *.Wmf *.wmf *.Jpg *.jpg "
                                                              "*.jpeg *.Gif *.gif *.ico *.png)"),
                                               QStringLiteral("Buscar Archivos"))
                                .trimmed();
    if (elegido.isEmpty()) return;
    // Holds the chosen path for now; when the upload goes through, GeneraThumb replaces it with
    // the path of the reduced file.
    txtRutaImagen->SetText(elegido);
    AsignarFoto(elegido);
    const QImage imagen = Rt_ImgThumbs::LeeImagen(elegido);
    if (imagen.isNull()) return;
    const QString sello = SelloImagen();
    QDir().mkpath(Imagenes());
    QString copia = Imagenes() + QStringLiteral("TMP_") + sello + QStringLiteral(".jpg");
    if (!imagen.save(copia, "JPG")) return;
    ImagenEscalada::Escalar_Imagen(QPixmap::fromImage(imagen), PicLogo);
    GeneraThumb(copia, sello);
    if (!mLinkDocumento.isEmpty())
        txtMensajeWhatsapp->setPlainText(txtMensajeWhatsapp->toPlainText() + QStringLiteral("\nLink del documento : ")
                                         + mLinkDocumento);
    // Leaves the hidden label and its tooltip on the original file, although the path box may by
    // now point to the reduced one.
    AsignarFoto(elegido);
}

// If the file cannot be opened or decoded, the picture already shown stays and only the tooltip
// tells of it.
void FrmEnviar::AsignarFoto(const QString& Imagen) {
    if (ModGlobal::PuedeAbrirArchivo(Imagen)) {
        const QImage leida = Rt_ImgThumbs::LeeImagen(Imagen);
        if (leida.isNull()) {
            imglogo->setToolTip(QStringLiteral("No existe el archivo..."));
            return;
        }
        const QPixmap p = QPixmap::fromImage(leida);
        imglogo->setPixmap(p);
        imglogo->setToolTip(Imagen);
        ImagenEscalada::Escalar_Imagen(p, PicLogo);
    } else {
        imglogo->setToolTip(QStringLiteral("No existe el archivo..."));
    }
    imglogo->update();
}

// Tmp goes in as the path of the JPG copy and comes out as that of the reduced BMP, which is why
// callers pass a variable. Success takes two things, a true result and the file present in
// thumbs5; failing either leads to the message at the end.
void FrmEnviar::GeneraThumb(QString& Tmp, const QString& id) {
    Espera(frmEspera, true);
    QString salida;
    if (Rt_ImgThumbs::GeneraMiniaturaEnvio(Imagenes(), Tmp, id, 0, salida, 1100, 950)) {
        // Emptied before the upload, so on this path the callers add a link only if this upload
        // left one, and not that of an earlier picture.
        mLinkDocumento.clear();
        Tmp = Imagenes() + QStringLiteral("thumbs5/") + id + QStringLiteral(".bmp");
        if (ModGlobal::ExisteArchivo(Tmp)) {
            // The picture's own stamp in the name: two pictures of one second get two files.
            QString nombre = QStringLiteral("DOCUMENTO_IMAGEN_") + id, ext = QStringLiteral("bmp");
            uploadAdjuntoWeb(Tmp, nombre, ext, false);
            // This is the path cmdAbrirImg_Click opens, so the user sees the reduced picture that
            // was uploaded.
            txtRutaImagen->SetText(Tmp);
            // The JPG has served its purpose once the reduced file exists; on the failing paths it
            // is left in the folder.
            QFile::remove(Imagenes() + QStringLiteral("TMP_") + id + QStringLiteral(".jpg"));
            Espera(frmEspera, false);
            return;
        }
    }
    Espera(frmEspera, false);
    ui::MsgBox(QStringLiteral("Error al subir la imagen. Intente nuevamente."), ui::vbInformation, QStringLiteral("Aviso"));
}

void FrmEnviar::cmdAbrirImg_Click() {
    const QString ruta = txtRutaImagen->Text();
    if (ruta.isEmpty()) return;
    // The window lives on the stack and the lambda captures it by reference; its picture must be
    // set before exec() blocks.
    FrmImgNew ventana(this);
    ventana.pImagen = ruta;
    ui::Op().ShowModal(QStringLiteral("FrmImgNew"), &ventana, [&] { return ventana.exec(); });
}

// Prepares a mail to the account's address with the file as both its body and its attachment. With
// an empty Arch it stops after filling in the sender and does not show the form.
void FrmEnviar::EnviarMail_Especial(const QString& Cuenta, const QString& Arch) {
    mCarpetaTemporal = eMailAux::CarpetaTemporalCorreo();
    MostrarAntes = true;
    ArchivoWeb = Arch;
    const QString direccion = ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTASADIC"), Cuenta, QStringLiteral("Mail"),
                                                         QStringLiteral("CODIGO"), ado::adBSTR, QString(), true, true);
    // The sender changes only when the current user has a row in ta_usuarios; otherwise the field
    // keeps what it had.
    if (ModGlobal::gDB->ExisteEnTabla(QStringLiteral("ta_usuarios"), ModGlobal::gDB->gUsuario, QStringLiteral("nombre")))
        Campo(QStringLiteral("De"))->SetText(
            ModGlobal::gDB->DatosTabla(QStringLiteral("ta_usuarios"), ModGlobal::gDB->gUsuario,
                                       QStringLiteral("email_usuario"), QStringLiteral("nombre"), ado::adBSTR, QString(), true, true));
    if (Arch.isEmpty()) return;
    QString texto;
    QFile f(Arch);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // readLine drops the line ends, so the lines are joined into one unbroken text.
        QTextStream in(&f);
        while (!in.atEnd()) texto += in.readLine();
    }
    eMailAux::GeneraHojaEstilos(mCarpetaTemporal);
    txtAttach->SetText(Arch + QLatin1Char(';'));
    SetTextoMensaje(texto);
    Campo(QStringLiteral("Para"))->SetText(direccion);
    show();
}

// Turns a decimal colour whose lowest byte is red into "#RRGGBB" by reversing the three byte
// pairs. For example, 33023 is 80FF in hexadecimal, padded to "0080FF", and comes out as
// "#FF8000". The padding keeps the pairs in place for small values, and text that is not a number
// gives "#000000".
QString FrmEnviar::ColorARGB(const QString& Color) {
    const QString hex = QString::number(Color.trimmed().toLongLong(), 16).toUpper().rightJustified(6, QLatin1Char('0')).right(6);
    return QLatin1Char('#') + hex.mid(4, 2) + hex.mid(2, 2) + hex.left(2);
}
