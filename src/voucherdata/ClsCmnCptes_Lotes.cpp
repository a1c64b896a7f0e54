// The lot a line takes from its parallel quantity and lot lists, and the loader of a stored
// voucher's lines into the grids.
#include "voucherdata/ClsCmnCptes.h"
#include "common/UtilTexto.h"
#include <QStringList>

namespace {

// The items of a pipe list ("|A|B|"): blanks around the text and one leading "|" dropped, a bare
// text is one item, a missing closing "|" closes the last one; each item trimmed.
QStringList Items(const QString& lista) {
    QString resto = lista.trimmed();
    if (resto.startsWith(QLatin1Char('|'))) resto.remove(0, 1);
    QStringList items;
    if (!resto.contains(QLatin1Char('|'))) {
        if (!resto.isEmpty()) items << resto.trimmed();
        return items;
    }
    if (!resto.endsWith(QLatin1Char('|'))) resto += QLatin1Char('|');
    while (!resto.trimmed().isEmpty()) {
        const int fin = resto.indexOf(QLatin1Char('|'));
        if (fin < 0) break;
        items << resto.left(fin).trimmed();
        resto = resto.mid(fin + 1);
    }
    return items;
}

}  // namespace

QString ClsCmnCptes::ExtraeSerieLoteConValor(QString& Serie, QString& Lote) {
    const QChar chr255(0x00FF);
    Lote.remove(chr255);
    Serie.remove(chr255);
    const QStringList lotes = Items(Lote);
    const QStringList cantidades = Items(Serie);
    const UtilTexto util;
    for (int i = 0; i < cantidades.size(); ++i)
        if (util.TextoACurrency(cantidades.at(i)) > vb::Currency()) return lotes.value(i);
    return QString();
}

void ClsCmnCptes::AsignarDatosComprobante(const QString&, const QString&, const QString&, ui::GridModel*,
                                          ui::GridModel*, ui::GridModel*, bool, ado::Recordset*, bool,
                                          const QString&, bool) {
    // TODO: the stored voucher's task, article and other-concept lines into the grids.
}
