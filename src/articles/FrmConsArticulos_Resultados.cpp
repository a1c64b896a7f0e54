// The article query window's result list: its columns by level, each row's item (price for the
// header's list and class, classification, cart quantity, last cost date), the stock column read
// per block of codes, the cart marking and the catalog thumbnails.
#include "articles/FrmConsArticulos.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPixmap>
#include <unordered_map>

namespace A = ColArticulos;

namespace {

// The byte order is blue, green, red, so 0x800000 is blue 128 with green and red at zero.
constexpr long kAzulMarino = 0x800000;   // RGB(0, 0, 128) as VB keeps it (BGR)
// Column numbers count from 1 with the code as column 1, so they must follow the order of the
// AddColumn calls in Encolumnar: the ninth call is the quantity and the eleventh the stock.
constexpr int kColCantidad = 9;          // "Cantidad seleccionada "
constexpr int kColStock = 11;

// Cart marking: columns 2 to 8 bold and navy, 9 to 11 plain.
std::vector<LookupList::Item::Style> EstiloEnCarrito() {
    // The first entry belongs to column 2, since the code in column 1 is the item's own text.
    // Seven entries reach column 8, and growing the vector to ten adds the three plain ones for
    // columns 9 to 11.
    std::vector<LookupList::Item::Style> estilos(7, {true, kAzulMarino});
    estilos.resize(10, {false, -1});
    return estilos;
}

QString Campo(ado::Recordset& rs, const QString& nombre) { return UtilTexto().TextoCampo(rs[nombre]); }

}  // namespace

// Tipo decides how many classification columns can be seen. All eleven are added at any level and
// the unused ones get width 0, so the column numbers stay the same. With Tipo 3, Marca and Rubro
// are 2000 wide while Familia and Proveedor are 0.
void FrmConsArticulos::Encolumnar(int Tipo) {
    vb::RunTrapped(
        {[&] {
            // If an X is 8 pixels wide, x is 120 twips, which makes the code column 1800 and the
            // description 3600.
            const double x = QFontMetrics(font()).horizontalAdvance(QLatin1Char('X')) * 15.0;   // twips per X
            LookupList& l = *ListView1;
            LookupList::Batch batch(l);
            l.Clear();
            l.ClearColumns();
            l.AddColumn(QStringLiteral("Código"), 15 * x);
            l.AddColumn(QStringLiteral("Descripción"), 30 * x);
            l.AddColumn(QString(), 0);
            l.AddColumn(QStringLiteral("Precio ") + Caja(QStringLiteral("CLASE"))->Text(), 12 * x);
            l.AddColumn(QStringLiteral("Marca"), Tipo >= 2 ? 2000 : 0);
            l.AddColumn(QStringLiteral("Rubro"), Tipo >= 3 ? 2000 : 0);
            l.AddColumn(QStringLiteral("Familia"), Tipo >= 4 ? 2000 : 0);
            l.AddColumn(QStringLiteral("Proveedor"), Tipo >= 5 ? 2000 : 0);
            l.AddColumn(QStringLiteral("Cantidad seleccionada "), 2000);
            l.AddColumn(QStringLiteral("Fh Ultimo Costo"), 2000);
            l.AddColumn(QStringLiteral("Stock"), 2000);
        },
         [&] { AjustaAnchoColumnas(); }},
        [](const vb::VbError& e) { return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("Encolumnar")); });
}

// Row 0 holds the headings, so the search starts at 1. Case and outer blanks are ignored on both
// sides.
bool FrmConsArticulos::ExisteEnBorrador(const QString& idArt) const {
    const ui::GridModel& g = *MSFlexGrid2;
    const QString buscado = idArt.trimmed();
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, A::IdArticulo).trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The keys are compared one by one because the match ignores case, which a direct lookup by key
// would not promise.
bool FrmConsArticulos::existeEnImage(const QString& key) const {
    for (const auto& [clave, imagen] : ImageArticulos)
        if (clave.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Loads the thumbnails of the whole result into ImageArticulos. It has to run before ItemDeFila
// builds catalog rows, because that method gives an icon only to codes whose image is already
// there.
void FrmConsArticulos::PasadaImagenes(ado::Recordset& rs, const QString& Ruta) {
    // The picture folder as the detail panel finds it, so a blank or absolute setting works alike.
    const QString carpeta = Rt_ImgThumbs::RutaAbsoluta(Ruta.isEmpty() ? mRutaImagenes : Ruta);
    while (!rs.EOF_()) {
        const QString codigo = Campo(rs, QStringLiteral("IdArticulo")).trimmed();
        const QString clave = QStringLiteral("ART_") + codigo;
        const QString archivo = QDir(carpeta).filePath(QStringLiteral("thumbs3/") + codigo + QStringLiteral(".bmp"));
        // The code becomes part of a file path, so CodigoSeguro is asked before the disk is.
        // Images loaded by an earlier search are not read again.
        if (!existeEnImage(clave) && Rt_ImgThumbs::CodigoSeguro(codigo) && QFileInfo::exists(archivo)) {
            QPixmap p(archivo);
            // A file that cannot be read as a picture is not stored, so its row gets no icon key.
            if (!p.isNull()) ImageArticulos[clave] = std::make_shared<const QPixmap>(p);
        }
        rs.MoveNext();
    }
    // The same recordset is read again for the rows, so it goes back to the start; the cursor must
    // be able to move backwards.
    rs.MoveFirst();
}

// SubItems is filled strictly in column order, its first entry being column 2. Adding or dropping
// an entry shifts everything after it, including the cells that LlenaStock and MarcaEnBorrador
// address by number.
LookupList::Item FrmConsArticulos::ItemDeFila(ado::Recordset& rs, int Nivel, bool Catalogo) const {
    const UtilTexto util;
    LookupList::Item it;
    const QString codigo = Campo(rs, QStringLiteral("IdArticulo")).trimmed();
    it.Text = codigo;
    const bool enCarrito = ExisteEnBorrador(codigo);
    if (Catalogo) {
        if (existeEnImage(QStringLiteral("ART_") + codigo)) it.Icon = QStringLiteral("ART_") + codigo;
    } else {
        it.Icon = enCarrito ? QStringLiteral("3") : QStringLiteral("4");
    }
    it.Bold = enCarrito;
    QStringList& s = it.SubItems;
    s << Campo(rs, QStringLiteral("Descripcion")).trimmed() + QStringLiteral(" (") +
             Campo(rs, QStringLiteral("Presentacion")).trimmed() + QStringLiteral(")");
    s << QString();
    // The price: the list's own column in the price-list form, a null one counting as 0.
    const bool conLista = !Caja(QStringLiteral("LISTA"))->Text().isEmpty() && !pListasCompras;
    // With a price list and jPrecio "Precio1" the field read is "ListaPrecio1"; without one, or
    // with purchase lists, it is jPrecio itself.
    const QString columna = conLista && jPrecio.startsWith(QLatin1String("Precio"), Qt::CaseInsensitive)
                                ? QStringLiteral("Lista") + jPrecio
                                : jPrecio;
    const vb::Variant valor = rs[columna];
    vb::Currency importe = vb::IsNull(valor) ? vb::Currency() : vb::CCur(valor);
    // The surcharge is a percentage added before formatting: 1000 with 10 becomes 1000 + 1000 * 10
    // / 100 = 1100.
    if (mPorcRecargo != vb::Currency())
        importe = vb::CCur(vb::Variant(importe.ToDouble() + importe.ToDouble() * mPorcRecargo.ToDouble() / 100.0));
    QString precio = util.AjustaAnchoNumero(ModGlobal::FmtMoneda(vb::CStr(importe), vb::Variant(-1), false), 10);
    if (conLista && !vb::IsNull(rs[QStringLiteral("coniva")]) && vb::CBool(rs[QStringLiteral("coniva")]))
        precio += QStringLiteral(" c/iva");
    s << precio;
    const auto par = [&](const char* a, const char* b) {
        return Campo(rs, QLatin1String(a)) + QStringLiteral("-") + Campo(rs, QLatin1String(b));
    };
    // Each pair is read only from its level up, so a query of a lower level need not return those
    // fields.
    s << (Nivel >= 2 ? par("idTipo", "DescrTipo") : QString());
    s << (Nivel >= 3 ? par("idRubro", "DescrRubros") : QString());
    s << (Nivel >= 4 ? par("IdFamilia", "DescrFamilia") : QString());
    s << (Nivel >= 5 ? (pListasCompras ? par("Proveedor", "razon_social") : par("CuentaProveedor", "NombreProveedor"))
                     : QString());
    if (enCarrito) {
        it.SubStyles = EstiloEnCarrito();
        const ui::GridModel& g = *MSFlexGrid2;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, A::IdArticulo).trimmed() == codigo) {
                s << g.TextMatrix(r, A::Cantidad);
                break;
            }
    }
    while (s.size() < kColCantidad - 1) s << QString();
    // Seven entries precede the quantity. A cart row has added its own as the eighth, any other
    // row gets one blank from the loop, and so the cost date always lands in column 10.
    s << Campo(rs, QStringLiteral("fhultimocosto"));
    // Stock stays blank here and is filled later by LlenaStock.
    s << QString();
    return it;
}

// The statement of the stock of the items Desde to Hasta: the sum over every deposit.
QString FrmConsArticulos::SentenciaStock(int Desde, int Hasta,
                                         std::unordered_map<QString, std::vector<int>>* Items) const {
    // Desde must not exceed Hasta, or the IN list would be empty and the statement invalid;
    // LlenaStock checks this first.
    const UtilTexto util;
    QString sql = QStringLiteral("SELECT IDARTICULO, sum(STOCK) as stock FROM STK_MA_ARTICULOS WHERE IDARTICULO IN (");
    for (int i = Desde; i <= Hasta; ++i) {
        const QString codigo = util.Rellena(ListView1->Cell(i, 1), 25);
        if (i > Desde) sql += QLatin1Char(',');
        ModGlobal::AnexaLiteralSQL(sql, codigo);
        // The map goes from the trimmed code to its item numbers, a vector because one article can
        // appear in several rows: items 4 and 6 with the same code give {4, 6}.
        if (Items) (*Items)[codigo.trimmed()].push_back(i);
    }
    return sql + QStringLiteral(") GROUP BY IDARTICULO");
}

// The stock column of the items Desde to Hasta, one statement for the block.
void FrmConsArticulos::LlenaStock(int Desde, int Hasta) {
    if (Desde > Hasta) return;
    std::unordered_map<QString, std::vector<int>> items;
    QString sql = SentenciaStock(Desde, Hasta, &items);
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // The block's cells painted once, when the grid is drawn again.
    const bool redraw = ListView1Grid->Redraw();
    ListView1Grid->SetRedraw(false);
    while (rs.State() != 0 && !rs.EOF_()) {
        const vb::Variant stock = rs[QStringLiteral("stock")];
        const auto it = items.find(Campo(rs, QStringLiteral("IDARTICULO")).trimmed());
        // An article without stock rows, or with a null sum, keeps its blank cell.
        if (it != items.end() && !vb::IsNull(stock))
            for (int i : it->second) ListView1->SetCell(i, kColStock, vb::CStr(vb::CCur(stock)));
        rs.MoveNext();
    }
    // The earlier state is put back rather than true, so a caller that had already switched
    // drawing off keeps it off.
    ListView1Grid->SetRedraw(redraw);
    db.CierraRecordset(rs);
}

// Gives a listed row the look ItemDeFila gives cart rows, without running the query again. An item
// number outside the list is ignored.
void FrmConsArticulos::MarcaEnBorrador(int Item, const QString& Cantidad) {
    if (Item < 1 || Item > ListView1->Count()) return;
    ListView1->SetStyle(Item, true, -1, EstiloEnCarrito());
    ListView1->SetCell(Item, kColCantidad, Cantidad);
    // With pictures on, the icon is the article's thumbnail and must not be replaced by the cart
    // mark.
    if (!chkImagenes->isChecked()) ListView1->SetIcon(Item, QStringLiteral("3"));
}
