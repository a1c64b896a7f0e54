/*
 * Stores article pictures as JPEG files with thumbnails and records their path in the article's
 * row. Descarga fetches them by barcode from the configured server, and AsignaDesdeBmp takes
 * bitmaps already lying in the pictures folder. Both read the whole article list first and then
 * pass each picture through Guarda, which counts the outcome, to GuardaImagen, which does the
 * storing. Files change before the row does, and Respaldo holds the earlier ones until the row is
 * written. The Progreso callbacks report each step and can stop the run between articles.
 */
#include "DescargaImagenes.h"
#include "Rt_ImgThumbs.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/net/ClienteHttp.h"
#include "platform/vb/VbError.h"
#include <QDir>
#include <QFile>
#include <QUrl>
#include <chrono>
#include <future>
#include <vector>

namespace DescargaImagenes {

namespace {

// Counted in a row: any contact with the server sets the count back to zero.
constexpr int kFallosDeConexion = 3;

struct Articulo {
    QString codigo, barra;
};

// The active articles of the run, read before any is written.
std::vector<Articulo> Articulos(const QString& condicion, const QString& orden) {
    // The condition and the order are joined to the statement as they come, so callers must pass
    // fixed SQL text and never typed values.
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT IDARTICULO, CODIGOBARRA FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 AND SUSPENDIDOV = 0") +
                  condicion + orden;
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    std::vector<Articulo> r;
    const UtilTexto util;
    // A recordset that did not open gives an empty list, and the run then ends with nothing to do.
    // The rows are copied out and the recordset closed because GuardaImagen later opens its own on
    // the same view.
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext())
        r.push_back({util.TextoCampo(rs.Fields(0).Value).trimmed(), util.TextoCampo(rs.Fields(1).Value).trimmed()});
    db.CierraRecordset(rs);
    return r;
}

// The article's picture file and thumbnails moved aside while a new one is stored, and put back
// when the store fails.
class Respaldo {
public:
    // Moves up to six files aside: the JPEG and one bitmap in each of the five thumbnail folders,
    // "12.jpg" becoming "12.jpg.anterior". A leftover copy is deleted first because QFile::rename
    // does not overwrite. The owner must then call Restaura or Descarta; the destructor does
    // neither.
    Respaldo(const QString& carpeta, const QString& codigo) {
        archivos_ << carpeta + codigo + QStringLiteral(".jpg");
        for (int t = 0; t < 5; ++t) archivos_ << Rt_ImgThumbs::CarpetaMiniaturas(carpeta, t) + codigo + QStringLiteral(".bmp");
        for (const QString& a : archivos_) {
            QFile::remove(a + kSufijo);
            if (QFile::exists(a)) QFile::rename(a, a + kSufijo);
        }
    }
    void Restaura() {
        // The new file is deleted before the old one takes its name back, for the same reason. A
        // file that had no earlier version is passed over.
        for (const QString& a : archivos_) {
            if (!QFile::exists(a + kSufijo)) continue;
            QFile::remove(a);
            QFile::rename(a + kSufijo, a);
        }
    }
    void Descarta() {
        for (const QString& a : archivos_) QFile::remove(a + kSufijo);
    }

private:
    static constexpr const char* kSufijo = ".anterior";
    QStringList archivos_;
};

}  // namespace

// Gives two forms of the folder: Ajuste receives the setting's text, which GuardaImagen hands on
// to the thumbnail maker, and the result is the absolute path used for file work. Without a
// setting the default is saved and then read back, so both come from the stored value.
QString Carpeta(QString& Ajuste) {
    Ajuste = ModGlobal::Cfg(QStringLiteral("RutaImagenes")).trimmed();
    if (Ajuste.isEmpty()) {
        ModGlobal::GrabaCfg(QStringLiteral("RutaImagenes"), vb::Variant(QStringLiteral("Imagenes\\ImagenesWeb\\")), QString(),
                            false, QStringLiteral("DATOS"), true);
        Ajuste = ModGlobal::Cfg(QStringLiteral("RutaImagenes")).trimmed();
    }
    return UtilTexto().TerminaCarpeta(Rt_ImgThumbs::RutaAbsoluta(Ajuste));
}

Resultado GuardaImagen(const QString& Carpeta, const QString& Ajuste, const QString& Origen, const QString& Codigo,
                       QImage* Imagen) {
    const QString codigo = Codigo.trimmed();
    // The code becomes part of file names, so it must pass CodigoSeguro before any path is built
    // from it.
    if (codigo.isEmpty() || !Rt_ImgThumbs::CodigoSeguro(codigo)) return Resultado::Error;
    // Must be read before Respaldo is built: Origen may be the article's own JPEG, which Respaldo
    // moves away. An unreadable source also returns here with the earlier files untouched.
    const QImage img = Rt_ImgThumbs::LeeImagen(Origen);
    if (img.isNull()) return Resultado::NoImagen;
    if (Imagen) *Imagen = img;
    QDir().mkpath(Carpeta);
    Respaldo respaldo(Carpeta, codigo);
    const QString jpg = Carpeta + codigo + QStringLiteral(".jpg");
    QString guardada;
    // A thumbnail that could not be written counts as a failure here: the earlier picture stays.
    int fallidas = 0;
    // The tests run in order, so thumbnails are made only from a JPEG that was written.
    // GeneraMiniaturas fills guardada, the path saved in the row below.
    bool bien = img.save(jpg, "JPEG", 90) && Rt_ImgThumbs::GeneraMiniaturas(Ajuste, jpg, codigo, 0, guardada, &fallidas) &&
                fallidas == 0;
    if (bien) {
        try {
            DB_Dll& db = ModGlobal::gDB.Get();
            ado::Recordset rs;
            QString sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                          ModGlobal::LiteralSQL(UtilTexto().Rellena(codigo, 25));
            db.AbrirRecordset(sql, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
            // No row for the article counts as a failure, so the files are put back instead of
            // leaving a picture that no article points to.
            bien = rs.State() == ado::adStateOpen && !rs.EOF_();
            if (bien) {
                // The picture held in the row is cleared, as the row now points to the file
                // through RutaImagen.
                rs.SetValue(QStringLiteral("Imagen"), vb::Null());
                rs.SetValue(QStringLiteral("desdetrigger"), 1);
                rs.SetValue(QStringLiteral("RutaImagen"), guardada);
                rs.Update();
            }
            db.CierraRecordset(rs);
        } catch (const vb::VbError&) {
            // A database error is turned into a failed store, so that the restore below still runs
            // and the rest of the articles can go on.
            bien = false;
        }
    }
    if (!bien) {
        respaldo.Restaura();
        return Resultado::Error;
    }
    respaldo.Descarta();
    // The source is used up by a successful store, unless it is the very JPEG just written.
    // Absolute paths are compared because the same file can be written in different ways.
    if (QFileInfo(Origen).absoluteFilePath() != QFileInfo(jpg).absoluteFilePath()) QFile::remove(Origen);
    return Resultado::Guardada;
}

namespace {

// One article's store, counted and shown.
Resultado Guarda(const QString& carpeta, const QString& ajuste, const QString& origen, const QString& codigo, Cuentas& c,
                 const Progreso& progreso) {
    QImage img;
    // The image is filled as soon as the source is read, even if the store fails later, so it is
    // shown only for Guardada.
    const Resultado r = GuardaImagen(carpeta, ajuste, origen, codigo, &img);
    if (r == Resultado::Guardada) {
        ++c.guardadas;
        if (progreso.Muestra) progreso.Muestra(img);
    } else {
        ++(r == Resultado::NoImagen ? c.noImagen : c.errores);
    }
    return r;
}

}  // namespace

Cuentas Descarga(const Limites& limites, const Progreso& progreso) {
    Cuentas c;
    const QString base = ModGlobal::Cfg(QStringLiteral("UrlImagenesUPC")).trimmed();
    if (base.isEmpty()) {
        c.error = QStringLiteral("No está configurada la dirección del servidor de imágenes (UrlImagenesUPC).");
        return c;
    }
    const QUrl url(base);
    const QString esquema = url.scheme().toLower();
    // An address without a host or with another scheme stops the run here, before any article is
    // read.
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        c.error = QStringLiteral("La dirección del servidor de imágenes no es válida: ") + base + QLatin1Char('.');
        return c;
    }
    QString ajuste;
    const QString carpeta = Carpeta(ajuste);
    QDir().mkpath(carpeta);
    const std::vector<Articulo> articulos = Articulos(QStringLiteral(" AND CODIGOBARRA <> ''"), QString());
    net::OpcionesHttp o;
    o.conexionSeg = limites.conexionSeg;
    o.tiempoEsperaSeg = limites.totalSeg;
    o.maxCuerpo = limites.maxBytes;
    o.httpRemoto = true;
    int sinConexion = 0;
    const int n = static_cast<int>(articulos.size());
    for (int i = 0; i < n; ++i) {
        const Articulo& a = articulos[static_cast<size_t>(i)];
        // Asked before each article with its position counted from 1. A false answer ends the run;
        // pictures already stored stay.
        if (progreso.Avanza && !progreso.Avanza(i + 1, n, a.barra)) {
            c.cancelado = true;
            break;
        }
        // Tested before the request because the code also names the temporary file; a refused
        // article costs no download.
        if (!Rt_ImgThumbs::CodigoSeguro(a.codigo)) {
            ++c.errores;
            continue;
        }
        // The barcode is percent-encoded so that it stays one piece of the path: "12/3" is sent as
        // "12%2F3".
        const QString direccion = base + QStringLiteral("/UPC/") + QString::fromLatin1(QUrl::toPercentEncoding(a.barra)) +
                                  QStringLiteral(".png");
        // The request on a worker thread; the window's events meanwhile.
        std::future<net::RespuestaHttp> f = std::async(std::launch::async, [direccion, o] { return net::Get(direccion, o); });
        // Wakes every 20 ms to call Espera, which keeps the window responding, until the reply is
        // ready. The worker has its own copies of the address and options and shares nothing with
        // this loop.
        while (f.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            if (progreso.Espera) progreso.Espera();
        const net::RespuestaHttp r = f.get();
        // A timeout or an oversized reply counts as contact, since the server may only be slow or
        // the picture too large. Only a reply with no status and neither of these adds to the run
        // of failures.
        const bool conecto = r.estado != 0 || r.tiempoAgotado || r.excedido;
        if (!conecto) {
            ++c.errores;
            // The first two failures in a row only count as errors; the third ends the run with a
            // message, sparing the wait for each remaining article.
            if (++sinConexion >= kFallosDeConexion) {
                c.error = QStringLiteral("No se pudo conectar con el servidor de imágenes ") + url.host() + QStringLiteral(": ") +
                          r.error + QLatin1Char('.');
                break;
            }
            continue;
        }
        sinConexion = 0;
        // Checked before the status, because a reply can carry a status and still be cut short.
        // Only a clean 404 counts as an article without a picture.
        if (!r.error.isEmpty() || r.excedido) {
            ++c.errores;
        } else if (r.estado == 404) {
            ++c.sinImagen;
        } else if (r.estado != 200) {
            ++c.errores;
        } else {
            // The "TMP_" prefix keeps the download apart from the article's current JPEG, which
            // must stay in place until Respaldo moves it.
            const QString temporal = carpeta + QStringLiteral("TMP_") + a.codigo + QStringLiteral(".jpg");
            QFile t(temporal);
            // A short write, as on a full disk, is treated like a failed open: the partial file is
            // removed and the article counted as an error.
            if (!t.open(QIODevice::WriteOnly) || t.write(r.cuerpo) != r.cuerpo.size()) {
                t.close();
                QFile::remove(temporal);
                ++c.errores;
                continue;
            }
            t.close();
            // After a successful store GuardaImagen has already deleted the temporary file; a
            // reply that was not a picture is removed here.
            if (Guarda(carpeta, ajuste, temporal, a.codigo, c, progreso) == Resultado::NoImagen) QFile::remove(temporal);
        }
    }
    return c;
}

Cuentas AsignaDesdeBmp(const Progreso& progreso) {
    Cuentas c;
    QString ajuste;
    const QString carpeta = Carpeta(ajuste);
    const std::vector<Articulo> articulos = Articulos(QString(), QStringLiteral(" ORDER BY IDARTICULO"));
    const int n = static_cast<int>(articulos.size());
    for (int i = 0; i < n; ++i) {
        const Articulo& a = articulos[static_cast<size_t>(i)];
        if (progreso.Avanza && !progreso.Avanza(i + 1, n, a.codigo)) {
            c.cancelado = true;
            break;
        }
        // Articles without a usable code, like those without a bitmap below, are passed over
        // without being counted.
        if (a.codigo.isEmpty() || !Rt_ImgThumbs::CodigoSeguro(a.codigo)) continue;
        const QString bmp = carpeta + a.codigo + QStringLiteral(".bmp");
        if (!QFile::exists(bmp)) continue;
        // A stored bitmap is deleted by GuardaImagen, so a second run meets only the ones that
        // were not stored or were added since.
        Guarda(carpeta, ajuste, bmp, a.codigo, c, progreso);
    }
    return c;
}

QString Mensaje(const Cuentas& c) {
    // An error that stopped the run replaces the counts, even if some pictures had been stored
    // before it.
    if (!c.error.isEmpty()) return c.error;
    return QStringLiteral("Descarga de imágenes terminada: %1 guardadas, %2 sin imagen en el servidor, %3 no eran imágenes, "
                          "%4 con error.")
        .arg(c.guardadas)
        .arg(c.sinImagen)
        .arg(c.noImagen)
        .arg(c.errores);
}

bool ClaveCorrecta(const QString& Tecleada) {
    const QString guardada = ModGlobal::Cfg(QStringLiteral("ClaveAsignaImagenes")).trimmed();
    // With no password configured, every typed text is refused, including an empty one.
    if (guardada.isEmpty()) return false;
    // The typed text is put in capitals before it is checked, so "abc" and "ABC" give the same
    // answer.
    return secrets::VerifyPassword(guardada, Tecleada.trimmed().toUpper());
}

}  // namespace DescargaImagenes
