// The picture of the article window: a file shown in the picture box scaled to fit, the file
// chosen by the cashier or pasted, the picture removed, the web search of the description, the
// barcode's picture from the pictures host, and the picture box emptied for a new article.
#include "FrmArtAlta.h"
#include "imagenes/ImagenEscalada.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "data/ModGlobal_Estacion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/net/ClienteHttp.h"
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>

// Loads pictures into the article window from a chosen file, the clipboard or a download by
// barcode. imglogo takes the picture as read and PicLogo the version drawn by ImagenEscalada, so
// the scaled one depends on the other being set first. Choosing or pasting also writes the file's
// path into a text box, while a download ends in PicLogo alone. Files are decoded through
// Rt_ImgThumbs::LeeImagen, whose null image stands for a file that is no picture. Pasting and
// downloading share the temporary file that ArchivoTemporal names.
void FrmArtAlta::AsignarFoto(const QString& Imagen) {
    if (!ModGlobal::PuedeAbrirArchivo(Imagen)) {
        imglogo->setToolTip(QStringLiteral("No existe el archivo..."));
        imglogo->SetPicture(QPixmap());
        PicLogo->SetPicture(QPixmap());
        return;
    }
    const QImage img = Rt_ImgThumbs::LeeImagen(Imagen);
    // A file that opens but does not decode is reported in a message box, unlike one that cannot
    // be opened, which only changes the tooltip.
    if (img.isNull()) {
        ui::MsgBox(QStringLiteral("El archivo ") + Imagen + QStringLiteral(" no es una imagen que se pueda mostrar."),
                   ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
        imglogo->SetPicture(QPixmap());
        return;
    }
    imglogo->SetPicture(QPixmap::fromImage(img));
    // Scales from imglogo's copy, so this must follow the line that sets it.
    Escalar_Imagen(imglogo->Picture(), PicLogo);
    imglogo->setToolTip(Imagen);
}

void FrmArtAlta::Escalar_Imagen(const QPixmap& Img1, ui::PictureBox* Destino) {
    ImagenEscalada::Escalar_Imagen(Img1, Destino);
}

void FrmArtAlta::VaciaImagen() {
    imglogo->SetPicture(QPixmap());
    PicLogo->SetPicture(QPixmap());
    PicLogo->Cls();
}

void FrmArtAlta::CmdBuscar_Click() {
    vb::RunTrapped(
        {[&] {
            const QString nombre = ui::Op().ElegirArchivo(
                QStringLiteral("Archivos de Imagenes (*.bmp *.jpg *.jpeg *.png *.gif *.ico)"), QStringLiteral("Buscar Archivos"));
            // Without a chosen name nothing changes: the present picture and its path stay.
            if (nombre.isEmpty()) return;
            Caja(QStringLiteral("Rutaimagen"))->SetText(nombre.trimmed());
            AsignarFoto(nombre);
        }},
        [](const vb::VbError&) { return static_cast<int>(vb::TrapAbort); });
}

// The path is cleared together with the picture, so the box does not go on naming a file that is
// no longer shown.
void FrmArtAlta::CmdQuitar_Click() {
    VaciaImagen();
    Caja(QStringLiteral("RutaImagen"))->SetText(QString());
}

// Builds the temporary picture's path and creates its folder on the way: the name 123 gives
// TMP_123.jpg, an empty or refused one TMP_.jpg. Equal names give equal paths, so a later paste or
// download overwrites the earlier file.
QString FrmArtAlta::ArchivoTemporal(const QString& nombre) const {
    // A code that could name a path outside the folder gives the name of a new article.
    const QString n = Rt_ImgThumbs::CodigoSeguro(nombre) ? nombre : QString();
    const QString carpeta = UtilTexto().TerminaCarpeta(Rt_ImgThumbs::RutaAbsoluta(mRutaImagenes));
    // mkpath also creates missing parent folders. Its result is not looked at, so a folder that
    // could not be made shows up later, when the picture is written.
    if (!carpeta.isEmpty()) QDir().mkpath(carpeta);
    return carpeta + QStringLiteral("TMP_") + n + QStringLiteral(".jpg");
}

// Pastes in small trapped steps that pass img and ruta along through the enclosing scope. The
// answer that DialogoError returns decides how the run goes on after a failed step, so a step
// cannot take for granted that the one before it succeeded.
void FrmArtAlta::CmdPegar_Click() {
    QString ruta;
    QImage img;
    UtilTexto util;
    vb::RunTrapped(
        {
            [&] {
                img = QGuiApplication::clipboard()->image();
                if (img.isNull()) throw vb::VbError(vb::ErrInvalidCall, QStringLiteral("El portapapeles no contiene una imagen."));
                imglogo->SetPicture(QPixmap::fromImage(img));
            },
            [&] { ruta = ArchivoTemporal(Rt_ImgThumbs::NormalizaNombreImagen(TxtFields[0]->Text().trimmed())); },
            [&] {
                // img is tested again because the run may continue after an empty clipboard.
                // QImage::save reports failure by returning false, which is turned into a VbError
                // here so that the trap sees it; 90 is the JPEG quality on a scale of 0 to 100.
                if (img.isNull() || !img.save(ruta, "JPEG", 90))
                    throw vb::VbError(vb::ErrInvalidCall, QStringLiteral("No se pudo escribir la imagen en ") + ruta);
            },
            [&] { Caja(QStringLiteral("RutaImagen"))->SetText(ruta); },
            [&] {
                // Reading the file back replaces the clipboard's image with the JPEG as stored,
                // compression loss included, and finds out at once if the file cannot be shown.
                const QImage leida = Rt_ImgThumbs::LeeImagen(ruta);
                if (leida.isNull())
                    throw vb::VbError(vb::ErrInvalidCall, QStringLiteral("El archivo ") + ruta +
                                                              QStringLiteral(" no es una imagen que se pueda mostrar."));
                imglogo->SetPicture(QPixmap::fromImage(leida));
            },
            [&] { Escalar_Imagen(imglogo->Picture(), PicLogo); },
        },
        [&](const vb::VbError& e) { return util.DialogoError(e); });
}

// Opens a web search for the text in TxtFields[1]. The host comes from the configuration and is
// checked before it becomes part of the address; the scheme and the path are fixed here.
void FrmArtAlta::CmdGoogle_Click() {
    const QString host = ModGlobal::Cfg(QStringLiteral("UrlBuscadorWeb")).trimmed();
    if (host.isEmpty()) {
        ui::MsgBox(QStringLiteral("No está configurada la dirección del buscador web (UrlBuscadorWeb)."), ui::vbExclamation,
                   QStringLiteral("Aviso al operador"));
        return;
    }
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9.:-]+$"));
    if (!valido.match(host).hasMatch()) {
        ui::MsgBox(QStringLiteral("La dirección del buscador web no es válida: ") + host + QLatin1Char('.'),
                   ui::vbExclamation, QStringLiteral("Aviso al operador"));
        return;
    }
    // Each word encoded, each inner blank a "+": "A&B #1" searches for those words.
    QStringList palabras;
    // "A&B #1" becomes A%26B+%231. Without the encoding the "&" would end the q parameter and the
    // "#" would cut off the rest of the address. Two blanks in a row give an empty word and so two
    // plus signs.
    for (const QString& p : TxtFields[1]->Text().trimmed().split(QLatin1Char(' ')))
        palabras << QString::fromLatin1(QUrl::toPercentEncoding(p));
    const QString url = QStringLiteral("https://") + host + QStringLiteral("/search?q=") + palabras.join(QLatin1Char('+'));
    // An error raised while opening the address is ignored, and the window simply goes on.
    vb::RunIgnoringErrors({[&] { UtilSistema().AbrirArchivo(static_cast<long>(winId()), QStringLiteral("open"), url, QString(), QString(), 0); }});
}

// Fetches the picture for a barcode in one blocking call, and each way out leaves its outcome as
// text in lblMensaje.
void FrmArtAlta::DescargarImagen() {
    const auto mensaje = [this](const QString& t) {
        lblMensaje->SetCaption(t);
        // repaint draws at once; a normal update would wait for the event loop, which does not run
        // while net::Get holds the thread.
        lblMensaje->repaint();
    };
    mensaje(QStringLiteral("Descargando imagen..."));
    ui::TextBox* barra = Caja(QStringLiteral("Codigo"));
    QString codigo = barra->Text();
    // The operator is asked only when the box is blank; the trimmed answer is then written back to
    // the box.
    if (codigo.trimmed().isEmpty())
        codigo = ui::Op().InputBox(QStringLiteral("Ingrese el codigo de barras"), QStringLiteral("Codigo de Barra"));
    codigo = codigo.trimmed();
    if (codigo.isEmpty()) {
        mensaje(QStringLiteral("para descargar la imagen debe informar el codigo de barras..."));
        return;
    }
    barra->SetText(codigo);
    const QString host = ModGlobal::Cfg(QStringLiteral("UrlImagenesUPC")).trimmed();
    if (host.isEmpty()) {
        mensaje(QStringLiteral("No está configurada la dirección de las imágenes (UrlImagenesUPC)."));
        return;
    }
    // Encoding keeps the code a single path segment: "A/1" becomes A%2F1 instead of naming a
    // folder.
    const QString url = host + QStringLiteral("/UPC/") + QString::fromLatin1(QUrl::toPercentEncoding(codigo)) + QStringLiteral(".png");
    const QString destino = ArchivoTemporal(TxtFields[0]->Text().trimmed());
    UtilTexto util;
    util.PunteroOcupado(1);
    mensaje(QStringLiteral("Descargando imagen..."));
    net::OpcionesHttp o;
    o.conexionSeg = 3;
    o.tiempoEsperaSeg = 5;
    // 5 * 1024 * 1024 = 5,242,880, the ceiling for the reply's body.
    o.maxCuerpo = 5 * 1024 * 1024;
    o.httpRemoto = true;
    const net::RespuestaHttp r = net::Get(url, o);
    util.PunteroOcupado(0);
    // A reply over the size limit is let through here on purpose: if its status is 200, its body
    // is not written, img stays null, and it ends as an invalid picture and not as a failed
    // connection.
    if (!r.error.isEmpty() && !r.excedido) {
        mensaje(QStringLiteral("No se pudo descargar la imagen del Codigo ") + codigo + QStringLiteral(": ") + r.error + QLatin1Char('.'));
        return;
    }
    if (r.estado != 200) {
        mensaje(QStringLiteral("No se encontro la imagen para el Codigo ") + codigo);
        return;
    }
    // The reply goes through the temporary file and the one picture check, then the file goes.
    QFile f(destino);
    QImage img;
    if (!r.excedido && f.open(QIODevice::WriteOnly)) {
        f.write(r.cuerpo);
        f.close();
        img = Rt_ImgThumbs::LeeImagen(destino);
    }
    // Removed before the result is judged, so that neither outcome leaves the file behind.
    QFile::remove(destino);
    if (img.isNull()) {
        mensaje(QStringLiteral("La imagen descargada para el Codigo ") + codigo + QStringLiteral(" no es una imagen válida."));
        return;
    }
    mensaje(QStringLiteral("Imagen descargada con exito..."));
    PicLogo->SetPicture(QPixmap::fromImage(img));
}
