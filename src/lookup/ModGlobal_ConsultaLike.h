// Searches by part of a text: one select per kind of table (customers, suppliers, articles,
// contacts, accounts, streets, localities, recipients, e-mail events, cattle lots, any other),
// shown through the shared lookup object; and the cattle-lot masks added to the mask file on demand.
#pragma once
#include <QString>

namespace ModGlobal {

// What one search is composed from: the caller's arguments and the settings of the call.
struct PedidoLike {
    QString Tabla;            // the caller's table, as given
    QString Texto;            // the operator's text (already emptied when it was a ledger title)
    bool BuscaPorCodigo = false;
    QString Condicion;        // the working condition: the caller's merged with the mask's default
    QString Limite;           // row limit n, as text
    bool ConImagen = false;   // "ConsultaArticuloConImagen" is "SI"
    bool UsaConsultaLike = false;
    bool ExigeClave = false;  // article searches refuse an empty text
    bool MostrarStock = false;
    QString RutaMascaras;     // the mask file
};

// The select a search shows and how its choice comes back.
struct ConsultaLikeArmada {
    QString Sql;                      // empty: no list is shown
    QString CampoDevuelto;
    bool ConCmpsDevueltos = false;    // the lookup's own list of further columns goes with it
    bool Destinatarios = false;       // the chosen Id is cut into customer, code and branch
    bool DevuelveValor = true;        // false: the rows are only browsed
    QString Aviso;                    // a notice shown before (or instead of) the list
    int EstiloAviso = 0;
};

// Customers' and suppliers' notices, and the cattle-lot and contacts' one.
QString AvisoSinCampos(const QString& que);

// The select and its key for one search; raises VbError 5 when a typed text has no column to
// search in. Reads the mask file, nothing else.
ConsultaLikeArmada ArmaConsultaLike(const PedidoLike& pedido);

// The working condition after the mask's default condition (mask first, then the caller's).
QString UneCondicionMascara(const QString& condicion, const QString& defecto);

// The whole search: settings, mask conditions, the list through gConsulta() and the choice.
// The fourth argument is not read. SucursalDest, DatoDest and ClienteDest are set by the
// recipients' search only.
void SubConsultaLike(QString& Tabla, QString& Texto, QString& Valor, int NoUsado, bool BuscaPorCodigo,
                     QString& Condicion, QString& SucursalDest, QString& DatoDest, QString& ClienteDest);
void SubConsultaLike(QString& Tabla, QString& Texto, QString& Valor, bool BuscaPorCodigo = false,
                     const QString& Condicion = QString());

// Appends the cattle-lot mask of "v_mv_tropa" or "V_MV_TROPA_STOCK" with its column widths;
// nothing for any other table. Never raises.
void AgregaMascarasTropa(const QString& Tabla);
// The same on a given mask file.
void AgregaMascarasTropa(const QString& ruta, const QString& Tabla);

// The mask file the searches read: the lookup object's, or the program folder's.
QString RutaMascarasLike();

}  // namespace ModGlobal
