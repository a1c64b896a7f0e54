// The statements of the article window's saves, built from one snapshot of what the window shows
// (ArticuloEnPantalla, read once as a save starts): the master rows of a rubro, brand or unit, the
// new article's row and price row, and the existing article's update with its price row. Every
// value goes through the one literal writer (SQLValue); no statement is run here.
#pragma once
#include "common/ModGlobal_CampoSQL.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace ArticuloGrabacion {

// What the window shows, by the boxes' data fields, as typed (not trimmed), and the settings of
// the save.
struct ArticuloEnPantalla {
    QString IdArticulo, Descripcion, Precio, IdUnidad, IdRubro, IdTipo, IdFamilia, Costo, Codigo, TasaIVA,
        Utilidad, CodigoArtProveedor, CuentaProveedor, RutaImagen;
    // The description boxes and the hidden description labels of unit, rubro and brand.
    QString DescUnidad, DescRubro, DescTipo;
    QString LblUnidad, LblRubro, LblTipo;
    bool Exento = false;
    bool Pesable = false;
    bool Retail = false;
    QString ClaseVenta;     // the sale price class, checked ("1" to "10")
    QString ClaseProv;      // in retail mode the supplier-list class, checked; otherwise empty
};

// The setting of a price class checked: trimmed, "1" when blank; false when it is not a whole
// number from 1 to 10 (the columns PRECIO1 to PRECIO10).
bool ClasePrecioValida(const QString& Valor, QString& Clase);
// "La clase de precio configurada en <clave> no es válida: '<valor>'. Corríjala en la …".
QString AvisoClaseInvalida(const QString& Clave, const QString& Valor);

// One master table the window writes: its name as the statements spell it, its key column.
struct TablaMaestra {
    QString Tabla;
    QString Clave;
};
TablaMaestra Rubros();
TablaMaestra Marcas();
TablaMaestra Unidades();

// The two statements of a master row: the row inserted with `DescNueva` when its code is missing,
// and given `DescRenombre` when it is present. A blank code gives none; a blank `DescRenombre`
// gives no rename, and neither does one the row already holds as the database compares texts
// (a description typed in other capitals, that found the row, leaves the row as it was).
QStringList SentenciasMaestro(const TablaMaestra& t, const QString& Codigo, const QString& DescNueva,
                              const QString& DescRenombre);

// The new article's row under `N` (filled to 25), with barcode `Barra`, master codes R, T, U and
// the server's dates, as the creation writes it.
QString InsertArticuloNuevo(const ArticuloEnPantalla& a, const QString& N, const QString& Barra, const QString& R,
                            const QString& T, const QString& U, const QString& FechaCosto, const QString& FechaAlta);
// The new article's price row in list `L` (filled to 4) named `Nombre`, and the update of its
// sale price that follows it.
QString InsertPrecioNuevo(const ArticuloEnPantalla& a, const QString& N, const QString& L, const QString& Nombre);
QString UpdatePrecioNuevo(const ArticuloEnPantalla& a, const QString& N, const QString& L);

// The existing article's row, every box in index order, for the article `A` (trimmed).
QString UpdateArticulo(const ArticuloEnPantalla& a, const QString& A);
// Its price row in list `L` when the row exists, and when it is missing.
QString UpdatePrecio(const ArticuloEnPantalla& a, const QString& A, const QString& L, const QString& Nombre);
QString InsertPrecio(const ArticuloEnPantalla& a, const QString& A, const QString& L, const QString& Nombre);

}  // namespace ArticuloGrabacion
