// An existing article shown in the article window: its boxes from the row, the price of the
// window's list, the VAT rate the next article starts with, the utility recomputed, the
// descriptions of its codes and its picture.
#include "ArticuloGrabacion.h"
#include "FrmArtAlta.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PictureBox.h"
#include "platform/vb/Conversions.h"

// Fills the window from the row in mRsArticulo. The order counts: the boxes come first, because
// the list price, the VAT rate, the remembered amounts and the utility are all worked out from
// what they hold. Each step fails on its own, so one bad column does not stop the rest.
void FrmArtAlta::AsignarDatos() {
    UtilTexto util;
    ado::Recordset& rs = mRsArticulo;
    const auto campo = [&](const QString& nombre) { return rs.Fields(nombre).Value; };
    bool claseValida = true;
    vb::RunIgnoringErrors({
        [&] {
            // The class names a column: read as the save reads it, so an invalid one reads no price.
            claseValida = ArticuloGrabacion::ClasePrecioValida(ModGlobal::Cfg(QStringLiteral("ClasePrecioVenta")), mClasePrecio);
        },
        [&] { mEsModificacion = true; },
        [&] {
            // A Null column leaves its box as it was.
            std::vector<QString> antes;
            // The texts are saved before the fill and put back afterwards where the column turns
            // out to be Null.
            for (ui::TextBox* b : TxtFields) antes.push_back(b->Text());
            UtilControles::LlenaCampos(TxtFields, rs);
            for (size_t i = 0; i < TxtFields.size(); ++i) {
                const QString c = TxtFields[i]->DataField().trimmed();
                // HasField goes before the read, since a box may name a field that the row does
                // not have.
                if (!c.isEmpty() && rs.HasField(c) && vb::IsNull(campo(c))) TxtFields[i]->SetText(antes[i]);
            }
        },
        [&] {
            // Emptied first, so if the column cannot be read the description of the previous
            // article does not stay on screen.
            Caja(QStringLiteral("Descripcion"))->SetText(QString());
            Caja(QStringLiteral("Descripcion"))->SetText(util.TextoCampo(campo(QStringLiteral("Descripcion"))));
        },
        [&] {
            for (ui::CheckBox* c : ChkFields) {
                const vb::Variant v = campo(c->DataField().trimmed());
                // A Null column leaves the check mark as it was.
                if (!vb::IsNull(v)) c->SetValue(vb::CBool(v) ? 1 : 0);
            }
        },
        [&] {
            LblProceso->SetCaption(QStringLiteral("EL PRODUCTO YA EXISTE EN LA BASE DE DATOS"));
            LblProceso->repaint();
        },
        [&] { CodArtNuevo = Caja(QStringLiteral("IdArticulo"))->Text(); },
        [&] { pIdLista = ListaDePrecios(); },
        [&] {
            if (!claseValida) return;
            ui::TextBox* precio = Caja(QStringLiteral("Precio"));
            // Without a list the price comes from the article row, in the column named by the
            // class: class 3 reads Precio3. With a list it comes from that list's row, and if
            // there is none the box keeps its text.
            if (pIdLista.isEmpty()) {
                precio->SetText(util.TextoCampo(campo(QStringLiteral("Precio") + mClasePrecio)));
                return;
            }
            ado::Recordset lista;
            QString sql = QStringLiteral("select precio") + mClasePrecio +
                          QStringLiteral(" from v_ma_precios where tipolista = 'V' and idlista = ") +
                          ModGlobal::LiteralSQL(util.Rellena(pIdLista, 4)) + QStringLiteral(" and idarticulo = ") +
                          ModGlobal::LiteralSQL(util.Rellena(CodArtNuevo, 25));
            ModGlobal::gDB->AbrirRecordset(sql, lista);
            if (lista.State() != 0 && !lista.EOF_())
                precio->SetText(util.TextoCampo(lista.Fields(QStringLiteral("Precio") + mClasePrecio).Value));
            ModGlobal::gDB->CierraRecordset(lista);
        },
        [&] {
            ui::TextBox* tasa = Caja(QStringLiteral("TasaIVA"));
            const vb::Currency t = util.TextoACurrency(tasa->Text());
            // A zero rate is replaced by the configured one. The result goes back to the box
            // because RecalculaPrecio reads it from there a few steps later.
            mTasaIvaDefecto = t == vb::Currency() ? util.TextoACurrency(ModGlobal::Cfg(QStringLiteral("PIVA"))) : t;
            tasa->SetText(vb::CStr(mTasaIvaDefecto));
        },
        [&] { mPrecioAnt = vb::CCur(vb::Variant(Caja(QStringLiteral("Precio"))->Text())); },
        [&] { mCostoAnt = vb::CCur(vb::Variant(Caja(QStringLiteral("Costo"))->Text())); },
        [&] { RecalculaPrecio(QStringLiteral("Precio"), false); },
        [&] { MuestraImagenDeArticulo(util.TextoCampo(campo(QStringLiteral("IdArticulo"))).trimmed(),
                                      util.TextoCampo(campo(QStringLiteral("RutaImagen")))); },
    });
}

// Looks for a picture in order and stops at the first file that exists: the thumbnail when the row
// has a stored path, then the image folder, .bmp before .jpg in both. If none exists the picture
// is cleared.
void FrmArtAlta::MuestraImagenDeArticulo(const QString& codigo, const QString& rutaGuardada) {
    const QString carpeta = Rt_ImgThumbs::RutaAbsoluta(mRutaImagenes);
    const auto muestra = [this](const QString& ruta) {
        if (!ModGlobal::ExisteArchivo(ruta)) return false;
        AsignarFoto(ruta);
        return true;
    };
    if (!rutaGuardada.isEmpty()) {
        const QString miniatura = carpeta + QStringLiteral("thumbs4/") + codigo;
        // Showing a thumbnail ends the search without changing the RutaImagen box, which keeps the
        // path loaded from the row.
        if (muestra(miniatura + QStringLiteral(".bmp")) || muestra(miniatura + QStringLiteral(".jpg"))) return;
    } else {
        imglogo->SetPicture(QPixmap());
    }
    const QString base = UtilTexto().TerminaCarpeta(carpeta) + codigo;
    for (const char* ext : {".bmp", ".jpg"}) {
        if (!muestra(base + QLatin1String(ext))) continue;
        // A file found by code in the image folder becomes the path in the box, where the save
        // will read it.
        Caja(QStringLiteral("RutaImagen"))->SetText(base + QLatin1String(ext));
        return;
    }
    VaciaImagen();
}

// Refreshes the description label of every code on the window. A label and a box belong together
// when their DataField matches. The box's Tag names the table, the label's DataField its key
// column and the label's Tag the column to show.
void FrmArtAlta::VerRelacion() {
    for (ui::Label* l : lblDesc) {
        for (ui::TextBox* b : TxtFields) {
            const QString campo = b->DataField().trimmed();
            const QString tag = b->Tag().trimmed();
            if (campo.isEmpty() || tag.isEmpty() || l->DataField().trimmed().compare(campo, Qt::CaseInsensitive) != 0)
                continue;
            const QString codigo = b->Text().trimmed();
            if (codigo.isEmpty()) {
                // A blank code has nothing to look up and shows dots, so the description of an
                // earlier code does not remain.
                l->SetCaption(QStringLiteral("..."));
                continue;
            }
            // Suppliers are the exception: they are read from MA_CUENTAS by CODIGO, not from the
            // table and columns named in the tags.
            const QString d =
                tag.compare(QLatin1String("VT_PROVEEDORES"), Qt::CaseInsensitive) == 0
                    ? ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), codigo, QStringLiteral("DESCRIPCION"),
                                                 QStringLiteral("CODIGO"), ado::adBSTR)
                    : ModGlobal::gDB->DatosTabla(tag, codigo, l->Tag().trimmed(), l->DataField().trimmed(), ado::adBSTR);
            l->SetCaption(d);
            l->setToolTip(d);
        }
    }
}
