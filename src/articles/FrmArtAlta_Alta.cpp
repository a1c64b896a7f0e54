// [F2]'s save of a new article: an article that the barcode or description already names goes
// to the existing-article save; otherwise the next free code, the master codes, and the article
// row with its price row in one transaction, then the picture and the replication request.
#include "ArticuloGrabacion.h"
#include "FrmArtAlta.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "customers/ModGruposEmp.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Scripts.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"

using ArticuloGrabacion::ArticuloEnPantalla;

// Copies the boxes, captions and check marks into one structure, so the later steps of
// AltaArticulos build their statements from the values read here and not from boxes that may
// change meanwhile. It returns false, after a message, when a configured price class is refused,
// and the caller then ends the save.
bool FrmArtAlta::Instantanea(ArticuloEnPantalla& a) {
    const auto texto = [this](const char* campo) { return Caja(QLatin1String(campo))->Text(); };
    a.IdArticulo = texto("IdArticulo");
    a.Descripcion = texto("Descripcion");
    a.Precio = texto("Precio");
    a.IdUnidad = texto("IdUnidad");
    a.IdRubro = texto("IdRubro");
    a.IdTipo = texto("IdTipo");
    a.IdFamilia = texto("IdFamilia");
    a.Costo = texto("Costo");
    a.Codigo = texto("Codigo");
    a.TasaIVA = texto("TasaIVA");
    a.Utilidad = texto("Utl_P1");
    a.CodigoArtProveedor = texto("CodigoArtProveedor");
    a.CuentaProveedor = texto("CuentaProveedor");
    a.RutaImagen = texto("RutaImagen");
    a.DescRubro = TxtDesc[0]->Text();
    a.DescTipo = TxtDesc[1]->Text();
    a.DescUnidad = TxtDesc[2]->Text();
    a.LblRubro = lblDesc[0]->Caption();
    a.LblTipo = lblDesc[1]->Caption();
    a.LblUnidad = lblDesc[2]->Caption();
    a.Exento = ChkFields[0]->Value() != 0;
    a.Pesable = ChkFields[1]->Value() != 0;
    a.Retail = mRetail;
    // The price classes name columns: anything but 1 to 10 refuses the save before any statement.
    const auto clase = [](const QString& clave, QString& destino) {
        // ClasePrecioValida both judges the configured text and fills the destination, so a class
        // reaches the structure through this check and not straight from the configuration.
        const QString valor = ModGlobal::Cfg(clave);
        if (ArticuloGrabacion::ClasePrecioValida(valor, destino)) return true;
        ui::MsgBox(ArticuloGrabacion::AvisoClaseInvalida(clave, valor), ui::vbCritical,
                   QStringLiteral("Aviso al operador"));
        return false;
    };
    // The supplier list's class matters in retail mode alone: outside it the setting is not read,
    // and a bad value there does not block the save.
    if (mRetail && !clase(QStringLiteral("ClasePrecioListaProv"), a.ClaseProv)) return false;
    if (!clase(QStringLiteral("ClasePrecioVenta"), a.ClaseVenta)) return false;
    // The window keeps the accepted class as well, because loading an article joins it to "Precio"
    // to name the column it reads.
    mClasePrecio = a.ClaseVenta;
    return true;
}

// Gives the key and name of the window's price list. False means that no list is set;
// AltaArticulos then adds no price statements and the article is saved without a price row.
bool FrmArtAlta::ListaDelPrecio(QString& L, QString& Nombre) {
    pIdLista = ListaDePrecios();
    mIdLista = pIdLista;
    if (pIdLista.trimmed().isEmpty()) return false;
    L = UtilTexto().Rellena(pIdLista.trimmed(), 4);
    Nombre = ModGlobal::gDB->DatosTabla(QStringLiteral("V_MA_PRECIOSCAB"), L, QStringLiteral("Nombre"),
                                        QStringLiteral("IdLista"), ado::adBSTR);
    return true;
}

// Turns the operator's answer into what the step runner does next. Retry and ignore pass through
// and every other answer becomes an abort. The focus goes to the box at mIndiceError except when
// the answer was already abort; that index is 0 until the article insert is built and 2 from then
// on.
int FrmArtAlta::RespuestaError(const vb::VbError& e, bool guardado) {
    // Once committed the article stands: a failure after it is reported and the save counts.
    if (!guardado) mHayError = true;
    ui::TextBox* caja = TxtFields[mIndiceError];
    const int respuesta = ModGlobal::MuestraErrorGrabacion(e, vb::Variant(caja->DataField()));
    if (respuesta == vb::TrapRetry || respuesta == vb::TrapIgnore) return respuesta;
    if (respuesta != vb::TrapAbort) caja->setFocus();
    return static_cast<int>(vb::TrapAbort);
}

// Runs the statements gathered in mSentencias and returns true when the script reports no failure.
// The caller supplies the text for a duplicate key because it knows which code was being inserted.
bool FrmArtAlta::Transaccion(const QString& duplicado) {
    bool fallo = false;
    int32_t nativo = 0;
    QString script, texto;
    ModGlobal::GActualizarDatoScript(mSentencias, fallo, nativo, false, false, script, texto, false);
    if (!fallo) return true;
    // 2627 is SQL Server's number for a violated primary key or unique constraint. It is tested
    // first, so the operator reads the caller's explanation instead of the server's text. A
    // failure with blank text shows nothing, but still returns false.
    if (nativo == 2627)
        ui::MsgBox(duplicado, ui::vbInformation, QStringLiteral("Aviso al operador"));
    else if (!texto.trimmed().isEmpty())
        ui::MsgBox(texto, ui::vbCritical, QStringLiteral("Aviso al Operador!"));
    return false;
}

// Works on the committed row, outside the transaction. The replicar argument asks for replication
// even without a picture; a picture handled on a found row asks for it too. With neither, the
// method ends before replicating.
void FrmArtAlta::GuardaImagen(const QString& A, bool replicar) {
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString a25 = UtilTexto().Rellena(A, 25);
    const QString codigo = A.trimmed();
    if (!imglogo->Picture().isNull()) {
        QString sql = QStringLiteral("SELECT * FROM v_ma_articulos WHERE IDARTICULO = ") + ModGlobal::LiteralSQL(a25);
        // The row is opened for writing, with a dynamic cursor and optimistic locking, because the
        // picture columns are changed through the recordset and sent by Update.
        db.AbrirRecordset(sql, mRsArticulo, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
        if (mRsArticulo.State() != 0 && !mRsArticulo.EOF_()) {
            mRsArticulo.MoveFirst();
            // The article code becomes the file name, so an unsuitable code keeps the picture out.
            // The operator is told, and the article itself stays saved.
            if (!Rt_ImgThumbs::CodigoSeguro(codigo)) {
                ui::MsgBox(QStringLiteral("El código ") + codigo +
                               QStringLiteral(" no sirve como nombre de archivo: la imagen no se guardó."),
                           ui::vbExclamation, QStringLiteral("Aviso al operador"));
            } else if (const QString ruta = Caja(QStringLiteral("RutaImagen"))->Text().trimmed(); !ruta.isEmpty()) {
                QString guardada;
                // The columns change only once the thumbnails exist. RutaImagen receives the path
                // handed back in guardada, not the one typed in the box.
                if (Rt_ImgThumbs::GeneraMiniaturas(mRutaImagenes, ruta, codigo, 0, guardada)) {
                    mRsArticulo.SetValue(QStringLiteral("Imagen"), vb::Null());
                    mRsArticulo.SetValue(QStringLiteral("desdetrigger"), 1);
                    mRsArticulo.SetValue(QStringLiteral("RutaImagen"), guardada);
                }
            } else {
                // A picture on screen with a blank path means that no file backs it, so the image
                // files under this code are removed.
                Rt_ImgThumbs::BorraImagenesArticulo(mRutaImagenes, codigo, 0);
            }
            mRsArticulo.Update();
            replicar = true;
        }
        db.CierraRecordset(mRsArticulo);
    }
    if (!replicar) return;
    QString tabla = QStringLiteral("V_MA_ARTICULOS");
    long operacion = 2;
    // The replicated row is identified by the article code alone, already quoted as a literal; the
    // other keys and the condition stay empty.
    QString clave = db.SQLValue(vb::Variant(a25), QStringLiteral("'"));
    QString k2, k3, k4, k5, k6, condicion;
    ModGruposEmp::ReplicaCambioEnGrupo(tabla, operacion, clave, k2, k3, k4, k5, k6, condicion, QString(), false);
}

// Saves a new article as a chain of steps that share the locals below. A step that ends the save
// sets fin, which the runner consults, and the later steps count on not running after it.
// mHayError starts true and is cleared here only after the commit, so a save refused halfway still
// reads as failed.
void FrmArtAlta::AltaArticulos() {
    mHayError = true;
    mIndiceError = 0;
    DB_Dll& db = ModGlobal::gDB.Get();
    UtilTexto util;
    ArticuloEnPantalla a;
    QString B, D, N, R, T, U, barra;
    bool fin = false;        // the save ended: refused, failed, or handed to the existing-article save
    bool guardado = false;   // the transaction committed
    bool escala = false;     // a scale barcode was made
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("datos"),
         [&] {
             if (!Instantanea(a)) {
                 fin = true;
                 return;
             }
             B = a.Codigo.trimmed();
             D = a.Descripcion.trimmed();
         }},
        {QStringLiteral("existente"),
         [&] {
             ado::Recordset rs;
             bool existe = false;
             // The barcode decides when there is one; the description is searched only when the
             // barcode is blank. With both blank nothing is looked up and the article goes on as
             // new.
             if (!B.isEmpty()) {
                 existe = db.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), B, QStringLiteral("codigobarra"), &rs,
                                           ado::adBSTR, QString(), true);
             } else if (!D.isEmpty()) {
                 existe = db.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), D, QStringLiteral("DESCRIPCION"), &rs,
                                           ado::adBSTR, QString(), true);
                 mEsAlta = !existe;
                 mEsModificacion = existe;
             }
             if (existe) {
                 // The found code must be in its box, and the mode flags switched to modification,
                 // before ActualizarDatos takes over the save.
                 Caja(QStringLiteral("IdArticulo"))->SetText(util.TextoCampo(rs.Fields(QStringLiteral("IdArticulo")).Value).trimmed());
                 db.CierraRecordset(rs);
                 mEsAlta = false;
                 mEsModificacion = true;
                 fin = true;
                 ActualizarDatos();
                 return;
             }
             db.CierraRecordset(rs);
             // Forgets the code of an earlier save; it is filled again only after this one
             // commits.
             CodArtNuevo.clear();
         }},
        {QStringLiteral("barra"),
         [&] {
             // A barcode that answers to another article at the counter would bring that article.
             if (B.isEmpty()) return;
             // The search receives the barcode and hands back the code of the article that
             // answers, so it works on a copy and B keeps the barcode for the message and the
             // insert.
             QString codigo = B, descripcion;
             if (!ArticuloQueResponde(codigo, &descripcion)) return;
             ui::MsgBox(QStringLiteral("El código de barras ") + B + QStringLiteral(" ya identifica al artículo ") +
                            codigo.trimmed() + QStringLiteral(" (") + descripcion +
                            QStringLiteral("). Use otro código de barras."),
                        ui::vbExclamation, QStringLiteral("Aviso al operador"));
             fin = true;
         }},
        {QStringLiteral("codigo"),
         [&] {
             // This code is not reserved: another station can insert it before the commit, which
             // is the case the duplicate message of the transaction step explains. An empty result
             // ends the save.
             N = CodigoArticuloLibre();
             if (N.isEmpty()) fin = true;
         }},
        {QStringLiteral("maestros"),
         [&] {
             R = util.Rellena(a.IdRubro.trimmed(), 4);
             T = util.Rellena(a.IdTipo.trimmed(), 4);
             U = util.Rellena(a.IdUnidad.trimmed(), 4);
             // Looks a code up only when the code is blank and a description was typed. A filled
             // code is kept, and a blank pair passes as blank. False means that no code could be
             // obtained, and the save stops.
             const auto codigo = [&](QString& cod, QString& desc, const char* tabla) {
                 if (!cod.trimmed().isEmpty() || desc.trimmed().isEmpty()) return true;
                 cod = ElCodigo(QLatin1String(tabla), desc);
                 return !cod.isEmpty();
             };
             if (!codigo(R, a.DescRubro, "v_ta_rubros") || !codigo(T, a.DescTipo, "V_TA_TipoArticulo") ||
                 !codigo(U, a.DescUnidad, "v_ta_unidad")) {
                 fin = true;
                 return;
             }
             // An article without a unit gets UD, and if no unit description was typed its master
             // is described as UNIDAD.
             if (U.trimmed().isEmpty()) U = QStringLiteral("UD");
             // The list is a member, so statements left by an earlier attempt would otherwise run
             // again with this article.
             mSentencias.clear();
             using namespace ArticuloGrabacion;
             // The masters go in first, ahead of the article that uses their codes, and run in the
             // same script as it.
             mSentencias << SentenciasMaestro(Rubros(), R, a.DescRubro, a.DescRubro)
                         << SentenciasMaestro(Marcas(), T, a.DescTipo, a.DescTipo)
                         << SentenciasMaestro(Unidades(), U,
                                              a.DescUnidad.trimmed().isEmpty() && U == QLatin1String("UD")
                                                  ? QStringLiteral("UNIDAD")
                                                  : a.DescUnidad,
                                              a.DescUnidad);
         }},
        {QStringLiteral("articulo"),
         [&] {
             barra = B;
             // A weighable article without a barcode gets one from its own code, padded with zeros
             // on the left: code 1234 with mDigitosBalanza at 6 gives 001234. A code already
             // longer than that stays whole.
             if (B.isEmpty() && a.Pesable) {
                 barra = N.trimmed().rightJustified(mDigitosBalanza, QLatin1Char('0'));
                 Caja(QStringLiteral("Codigo"))->SetText(barra);
                 // Makes the last step request replication even when there is no picture.
                 escala = true;
             }
             const auto fecha = [&] {
                 return db.SQLValue(vb::Variant(ModGlobal::FechaHoraServidor()), QStringLiteral("'"));
             };
             // Read in its own statement because C++ does not fix the order in which arguments are
             // evaluated; this reading comes before the second one.
             const QString costo = fecha();
             mSentencias << ArticuloGrabacion::InsertArticuloNuevo(a, N, barra, R, T, U, costo, fecha());
             mIndiceError = 2;
         }},
        {QStringLiteral("precio"),
         [&] {
             QString L, nombre;
             if (!ListaDelPrecio(L, nombre)) return;
             // The insert must come before the update, which works on the same article and list.
             mSentencias << ArticuloGrabacion::InsertPrecioNuevo(a, N, L, nombre)
                         << ArticuloGrabacion::UpdatePrecioNuevo(a, N, L);
         }},
        {QStringLiteral("transaccion"),
         [&] {
             if (!Transaccion(QStringLiteral("El código ") + N.trimmed() +
                              QStringLiteral(" acaba de ser dado de alta en otro puesto. No se grabó nada: pulse F2 "
                                             "nuevamente para grabar el artículo con el código siguiente."))) {
                 fin = true;
                 return;
             }
             // Set straight after the commit because RespuestaError reads it: a later failure in
             // the picture step then no longer marks the save as failed.
             guardado = true;
             CodArtNuevo = N;
             mHayError = false;
         }},
        {QStringLiteral("imagen"), [&] { GuardaImagen(N, escala); }},
    };
    vb::RunTrapped(pasos, [&] { return fin; },
                   [&](const vb::VbError& e, const vb::TrappedStep&) { return RespuestaError(e, guardado); });
}
