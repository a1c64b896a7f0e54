// The article search behind every article line: a typed or scanned text (plain code, barcode,
// DUN, further barcodes, supplier code, with an optional quantity or lot prefix, or a scale
// label) becomes one article of V_MA_ARTICULOS. Reads only; writes nothing to the database.
#pragma once
#include "platform/db/Ado.h"
#include "platform/vb/Currency.h"
#include <QString>
#include <QStringList>

namespace ModGlobal {

// True when an article was found and not refused by the business-unit check. On return `Codigo`
// holds the article's code as stored (or the text as the prefixes and the label left it), `LRCS`
// the last query's recordset, open; `Cantidad`, `Importe` and `NroLote` what a prefix or label
// carried. `ControlUNegocio` 0 refuses an article of another business unit with a message, 1
// accepts it and comes back as 2.
bool BuscaArticulo(QString& Codigo, ado::RecordsetPtr& LRCS, bool SoloLectura, bool& PorCodigoBarra,
                   QString& Descripcion, const QString& CuentaProveedor, QString& UdBase, const QString& IdLista,
                   double& Cantidad, vb::Currency& Importe, QString& NroLote, const QString& TC,
                   int& ControlUNegocio);
// Whether BuscaArticulo, asked without the barcode first, takes this text as it stands and looks
// it up as an article code before anything else: no quantity or lot prefix, no scale label. Such
// a text stored as an article code finds that article.
bool BuscaPorCodigoTalCual(const QString& Codigo);
// The statement of one try of the search by kind of code ("codigo", "barra", "dun", "1" to "4"),
// with the code filled to 25.
QString SentenciaArticulo(const QString& tipo, const QString& Codigo);
// Every kind of code the search tries.
const QStringList& TiposBusquedaArticulo();

}  // namespace ModGlobal
