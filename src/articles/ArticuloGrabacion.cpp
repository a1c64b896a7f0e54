/*
 * Builds the SQL texts that save an article, its price rows and the master rows its codes refer
 * to. The article and price builders collect column and literal pairs in a Pares, which
 * ModGlobal::ArmaSQL turns into one INSERT or UPDATE; the master statements are joined by hand
 * because they test for the row first. Values are quoted through ModGlobal::gDB, so that object
 * must exist before a builder is called. The price classes become part of a column name and are
 * not quoted, so they must have passed ClasePrecioValida beforehand.
 */
#include "ArticuloGrabacion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"

namespace ArticuloGrabacion {

namespace {

// The text is not trimmed here, because codes arrive already filled with blanks to their column
// width and must keep them; callers trim descriptions and paths themselves where they want it.
QString Texto(const QString& v) { return ModGlobal::gDB->SQLValue(vb::Variant(v), QStringLiteral("'")); }
QString Numero(const QString& v) { return ModGlobal::gDB->SQLValue(vb::Variant(v.trimmed()), QStringLiteral("@")); }
QString Rellena(const QString& v, int ancho) { return UtilTexto().Rellena(v, ancho); }

// The pairs of one statement, turned into its text by ArmaSQL.
class Pares {
public:
    Pares& T(const QString& campo, const QString& valor) { return Par(campo, Texto(valor)); }
    Pares& N(const QString& campo, const QString& valor) { return Par(campo, Numero(valor)); }
    // The literal enters the statement as it stands, without quoting, so it must already be valid
    // SQL, such as "0" or a date literal; typed text goes through T or N. Returning the object
    // lets the calls be chained, and the pairs keep the order of the calls.
    Pares& Par(const QString& campo, const QString& literal) {
        campos_.push_back({campo, literal});
        return *this;
    }
    QString Insert(const QString& tabla) { return Arma(tabla, false, QString()); }
    QString Update(const QString& tabla, const QString& condicion) { return Arma(tabla, true, condicion); }

private:
    // ArmaSQL hands its result back through a list, of which only the first statement is used; an
    // empty list gives an empty text. The condition is taken by value, so the caller's text stays
    // as it was.
    QString Arma(const QString& tabla, bool update, QString condicion) {
        QStringList sentencias;
        ModGlobal::ArmaSQL(campos_, sentencias, tabla, update, condicion, false);
        return sentencias.isEmpty() ? QString() : sentencias.first();
    }
    std::vector<ModGlobal::CampoSQL> campos_;
};

// The article code is filled to 25 as InsertPrecio writes it, but the list code is used as given,
// so L must arrive in the same form in which the row was stored.
QString CondicionPrecio(const QString& A, const QString& L) {
    return QStringLiteral("WHERE IdArticulo = ") + Texto(Rellena(A, 25)) + QStringLiteral(" AND IDLISTA = ") + Texto(L);
}

}  // namespace

// Clase is written only on success; after false it still holds what the caller had in it.
bool ClasePrecioValida(const QString& Valor, QString& Clase) {
    const QString v = Valor.trimmed();
    if (v.isEmpty()) {
        Clase = QStringLiteral("1");
        return true;
    }
    bool ok = false;
    const int n = v.toInt(&ok);
    // toInt accepts a sign, so "+5" would convert to 5; requiring digits throughout refuses it.
    for (QChar c : v)
        if (!c.isDigit()) ok = false;
    if (!ok || n < 1 || n > 10) return false;
    // Writing the number back drops leading zeros: "07" becomes "7", which gives the column
    // PRECIO7 and not PRECIO07.
    Clase = QString::number(n);
    return true;
}

QString AvisoClaseInvalida(const QString& Clave, const QString& Valor) {
    return QStringLiteral("La clase de precio configurada en ") + Clave + QStringLiteral(" no es válida: '") + Valor +
           QStringLiteral("'. Corríjala en la configuración general.");
}

// SentenciasMaestro joins these table and key names into its statements without quoting, so they
// must stay fixed names and never come from typed text.
TablaMaestra Rubros() { return {QStringLiteral("V_TA_RUBROS"), QStringLiteral("idrubro")}; }
TablaMaestra Marcas() { return {QStringLiteral("V_TA_TipoArticulo"), QStringLiteral("idTipo")}; }
TablaMaestra Unidades() { return {QStringLiteral("V_TA_Unidad"), QStringLiteral("idunidad")}; }

// The code is used as given, neither trimmed nor filled, in the test, the insert and the rename
// alike, so the caller must pass it in its stored form.
QStringList SentenciasMaestro(const TablaMaestra& t, const QString& Codigo, const QString& DescNueva,
                              const QString& DescRenombre) {
    if (Codigo.trimmed().isEmpty()) return {};
    const QString existe =
        QStringLiteral("EXISTS (SELECT * FROM ") + t.Tabla + QStringLiteral(" WHERE ") + t.Clave + QStringLiteral(" = ") +
        Texto(Codigo) + QLatin1Char(')');
    QStringList r{QStringLiteral("IF NOT ") + existe + QStringLiteral("\r\nINSERT INTO ") + t.Tabla + QStringLiteral(" (") +
                  t.Clave + QStringLiteral(", descripcion) VALUES (") + Texto(Codigo) + QStringLiteral(", ") +
                  Texto(DescNueva) + QLatin1Char(')')};
    // The list holds a single statement when there is no new description. Run in order, the second
    // also applies to a row the first has just inserted, so a DescRenombre that differs replaces
    // DescNueva there too. NULL is tested separately because in SQL a comparison with NULL is not
    // true, and such a row would otherwise never get its description.
    if (!DescRenombre.trimmed().isEmpty())
        r << QStringLiteral("IF ") + existe + QStringLiteral("\r\nUPDATE ") + t.Tabla +
                 QStringLiteral(" SET descripcion = ") + Texto(DescRenombre) + QStringLiteral(" WHERE ") + t.Clave +
                 QStringLiteral(" = ") + Texto(Codigo) + QStringLiteral(" AND (descripcion IS NULL OR descripcion <> ") +
                 Texto(DescRenombre) + QLatin1Char(')');
    return r;
}

// The article, barcode and master codes come from the parameters and not from the snapshot, whose
// own code fields are ignored here. Both dates go in through Par, so they must be ready SQL
// literals.
QString InsertArticuloNuevo(const ArticuloEnPantalla& a, const QString& N, const QString& Barra, const QString& R,
                            const QString& T, const QString& U, const QString& FechaCosto, const QString& FechaAlta) {
    Pares p;
    p.T(QStringLiteral("IdArticulo"), Rellena(N, 25))
        .Par(QStringLiteral("DesdeTrigger"), QStringLiteral("0"))
        .T(QStringLiteral("CodigoBarra"), Rellena(Barra, 25))
        .T(QStringLiteral("Descripcion"), a.Descripcion.trimmed())
        .T(QStringLiteral("IdUnidad"), Rellena(U, 4))
        .Par(QStringLiteral("UsaSerie"), QStringLiteral("0"))
        .Par(QStringLiteral("UsaLote"), QStringLiteral("0"))
        .Par(QStringLiteral("Exento"), a.Exento ? QStringLiteral("1") : QStringLiteral("0"))
        .Par(QStringLiteral("Suspendido"), QStringLiteral("0"))
        .Par(QStringLiteral("Pesable"), a.Pesable ? QStringLiteral("1") : QStringLiteral("0"))
        .T(QStringLiteral("idTipo"), Rellena(T, 4))
        .T(QStringLiteral("idRubro"), Rellena(R, 4))
        .Par(QStringLiteral("fhultimocosto"), FechaCosto)
        .Par(QStringLiteral("fhalta"), FechaAlta)
        .N(QStringLiteral("Costo"), a.Costo)
        .N(QStringLiteral("TasaIVA"), a.TasaIVA)
        .N(QStringLiteral("precio") + a.ClaseVenta, a.Precio);
    // In retail mode the cost is also stored as a price: with ClaseVenta "1" and ClaseProv "2",
    // precio1 takes the sale price and precio2 the cost. The two classes must differ, or the same
    // column would be listed twice.
    if (a.Retail) p.N(QStringLiteral("precio") + a.ClaseProv, a.Costo);
    p.T(QStringLiteral("CuentaProveedor"), a.CuentaProveedor.trimmed())
        .T(QStringLiteral("CodigoArtProveedor"), Rellena(a.CodigoArtProveedor, 25))
        .T(QStringLiteral("RutaImagen"), a.RutaImagen.trimmed());
    return p.Insert(QStringLiteral("V_MA_ARTICULOS"));
}

// N is filled to 25 just as in InsertArticuloNuevo, so the price row carries the same code as the
// article row.
QString InsertPrecioNuevo(const ArticuloEnPantalla& a, const QString& N, const QString& L, const QString& Nombre) {
    Pares p;
    p.T(QStringLiteral("IDLISTA"), L)
        .Par(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"))
        .T(QStringLiteral("descripcionarticulo"), a.Descripcion.trimmed())
        .T(QStringLiteral("IdArticulo"), Rellena(N, 25))
        .Par(QStringLiteral("ConIVA"), QStringLiteral("1"))
        .T(QStringLiteral("TipoLista"), QStringLiteral("V"))
        .T(QStringLiteral("Nombre"), Nombre)
        .N(QStringLiteral("Costo"), a.Costo)
        .N(QStringLiteral("Utilidad"), a.Utilidad);
    // Outside retail mode the cost has no price column of its own: it is in COSTO.
    if (a.Retail) p.N(QStringLiteral("Precio") + a.ClaseProv, a.Costo);
    p.N(QStringLiteral("PRECIO") + a.ClaseVenta, a.Precio);
    return p.Insert(QStringLiteral("V_MA_PRECIOS"));
}

// Finds the row by the same filled code, list and type 'V' that InsertPrecioNuevo writes; run
// before that insert, it would match nothing for a new article.
QString UpdatePrecioNuevo(const ArticuloEnPantalla& a, const QString& N, const QString& L) {
    Pares p;
    p.Par(QStringLiteral("DESDETRIGGER"), QStringLiteral("0")).N(QStringLiteral("PRECIO") + a.ClaseVenta, a.Precio);
    return p.Update(QStringLiteral("V_MA_PRECIOS"), QStringLiteral("WHERE IDARTICULO = ") + Texto(Rellena(N, 25)) +
                                                        QStringLiteral(" AND IDLISTA = ") + Texto(L) +
                                                        QStringLiteral(" AND tipolista = 'V'"));
}

// A finds the row while a.IdArticulo is written into it, so the code itself can change: A must be
// the code the row holds now, not the one just typed.
QString UpdateArticulo(const ArticuloEnPantalla& a, const QString& A) {
    Pares p;
    p.T(QStringLiteral("IdArticulo"), Rellena(a.IdArticulo, 25))
        .T(QStringLiteral("Descripcion"), a.Descripcion.trimmed())
        .N(QStringLiteral("Precio") + a.ClaseVenta, a.Precio)
        .T(QStringLiteral("IdUnidad"), Rellena(a.IdUnidad, 4))
        .T(QStringLiteral("IdRubro"), Rellena(a.IdRubro, 4))
        .T(QStringLiteral("IdTipo"), Rellena(a.IdTipo, 4))
        .T(QStringLiteral("IdFamilia"), a.IdFamilia.trimmed());
    if (a.Retail) p.N(QStringLiteral("Precio") + a.ClaseProv, a.Costo);
    p.N(QStringLiteral("Costo"), a.Costo)
        .T(QStringLiteral("CodigoBarra"), Rellena(a.Codigo, 25))
        .N(QStringLiteral("TasaIVA"), a.TasaIVA)
        .T(QStringLiteral("CodigoArtProveedor"), Rellena(a.CodigoArtProveedor, 25))
        .T(QStringLiteral("CuentaProveedor"), a.CuentaProveedor.trimmed())
        .T(QStringLiteral("RutaImagen"), a.RutaImagen.trimmed())
        .T(QStringLiteral("Exento"), a.Exento ? QStringLiteral("1") : QStringLiteral("0"))
        .T(QStringLiteral("Pesable"), a.Pesable ? QStringLiteral("1") : QStringLiteral("0"))
        .T(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));
    return p.Update(QStringLiteral("v_ma_articulos"), QStringLiteral("WHERE IdArticulo = ") + Texto(Rellena(A, 25)));
}

// The article and list codes serve only to find the row and are not rewritten; CONIVA is not
// touched either, whereas InsertPrecio sets it to 1.
QString UpdatePrecio(const ArticuloEnPantalla& a, const QString& A, const QString& L, const QString& Nombre) {
    Pares p;
    p.T(QStringLiteral("NOMBRE"), Nombre)
        .N(QStringLiteral("PRECIO") + a.ClaseVenta, a.Precio)
        .T(QStringLiteral("IDMONEDA"), QStringLiteral("   1"))
        .N(QStringLiteral("Costo"), a.Costo);
    if (a.Retail) p.N(QStringLiteral("Precio") + a.ClaseProv, a.Costo);
    p.Par(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"))
        .T(QStringLiteral("TIPOLISTA"), QStringLiteral("V"))
        .N(QStringLiteral("UTILIDAD"), a.Utilidad)
        .T(QStringLiteral("DESCRIPCIONARTICULO"), a.Descripcion)
        .T(QStringLiteral("RUBRO"), Rellena(a.IdRubro, 4))
        .T(QStringLiteral("Idunidad"), Rellena(a.IdUnidad, 4));
    return p.Update(QStringLiteral("V_MA_PRECIOS"), CondicionPrecio(A, L));
}

// Writes the article and list codes in the form CondicionPrecio looks for, so a later UpdatePrecio
// with the same A and L finds this row.
QString InsertPrecio(const ArticuloEnPantalla& a, const QString& A, const QString& L, const QString& Nombre) {
    Pares p;
    p.T(QStringLiteral("IDLISTA"), L)
        .T(QStringLiteral("NOMBRE"), Nombre)
        .T(QStringLiteral("IDARTICULO"), Rellena(A, 25))
        .N(QStringLiteral("COSTO"), a.Costo)
        .N(QStringLiteral("PRECIO") + a.ClaseVenta, a.Precio)
        .N(QStringLiteral("UTILIDAD"), a.Utilidad)
        .T(QStringLiteral("IDMONEDA"), QStringLiteral("   1"))
        .Par(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"))
        .T(QStringLiteral("TIPOLISTA"), QStringLiteral("V"))
        .T(QStringLiteral("DESCRIPCIONARTICULO"), a.Descripcion)
        .Par(QStringLiteral("CONIVA"), QStringLiteral("1"))
        .T(QStringLiteral("RUBRO"), Rellena(a.IdRubro, 4))
        .T(QStringLiteral("Idunidad"), Rellena(a.IdUnidad, 4));
    return p.Insert(QStringLiteral("V_MA_PRECIOS"));
}

}  // namespace ArticuloGrabacion
