// The pipe lists of a line: splitting, counting, searching and marking their items. Every reader
// starts from the prepared text (blanks around it dropped, then one leading "|") and walks it
// item by item up to each "|".
#include "stock/CmnCptesStock.h"
#include "common/UtilTexto.h"
#include "stock/ModGlobal_SeriesLotes.h"
#include <QSet>

namespace {

const QChar kPipe(QLatin1Char('|'));

QString Prepara(const QString& texto) {
    QString resto = texto.trimmed();
    if (resto.startsWith(kPipe)) resto.remove(0, 1);
    return resto;
}

// The items of the rest that a "|" closes, unchanged; the walk ends at a blank rest or at one
// that holds text but no further "|".
QStringList Cerrados(QString resto) {
    QStringList items;
    while (!resto.trimmed().isEmpty()) {
        const int fin = resto.indexOf(kPipe);
        if (fin < 0) break;
        items << resto.left(fin);
        resto = resto.mid(fin + 1);
    }
    return items;
}

// The items of DescomponeSerieLote, without the closing empty element.
QStringList Items(const QString& lista) {
    QString resto = Prepara(lista);
    QStringList items;
    if (!resto.contains(kPipe)) {
        if (!resto.isEmpty()) items << resto.trimmed();
        return items;
    }
    if (!resto.endsWith(kPipe)) resto += kPipe;
    for (const QString& item : Cerrados(resto)) items << item.trimmed();
    return items;
}

QString Clave(const QString& item) { return item.trimmed().toCaseFolded(); }

}  // namespace

namespace CmnCptesStock {

QString StrSerieLote(const QString& Serie_Lote) {
    const QString resto = Prepara(Serie_Lote);
    if (!resto.contains(kPipe)) return QString();
    QString resultado;
    QSet<QString> tomados;
    for (const QString& crudo : Cerrados(resto)) {
        const QString item = crudo.trimmed();
        if (item.isEmpty() || tomados.contains(Clave(item))) continue;
        tomados.insert(Clave(item));
        resultado += QLatin1Char(' ') + item;
    }
    return resultado;
}

void DescomponeSerieLote(const QString& Serie_Lote, QStringList& arreglo) {
    arreglo = Items(Serie_Lote);
    arreglo << QString();
}

void DescomponePosicionCantidadLote(const QString& Posicion_Lote, const QString& PIPELotes,
                                    QStringList& ArrPosiciones, QStringList& ArrCantidades, QStringList& ArrLote) {
    ArrPosiciones.clear();
    ArrCantidades.clear();
    const QString resto = Prepara(Posicion_Lote);
    if (resto.contains(kPipe)) {
        for (const QString& crudo : Cerrados(resto)) {
            const QString item = crudo.trimmed();
            const int asterisco = item.indexOf(QLatin1Char('*'));
            ArrPosiciones << (asterisco < 0 ? item : item.left(asterisco));
            ArrCantidades << (asterisco < 0 ? QString() : item.mid(asterisco + 1));
        }
    }
    ArrPosiciones << QString();
    ArrCantidades << QString();
    DescomponeSerieLote(PIPELotes, ArrLote);
}

int Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PIPELotes, bool SinConsolidar) {
    QStringList series, lotes;
    DescomponeSerieLote(PipeSeries, series);
    DescomponeSerieLote(PIPELotes, lotes);
    // With serials the lots are not counted; without them each lot counts as an entry.
    if (!PipeSeries.isEmpty()) {
        lotes = QStringList();
        for (int i = 0; i < series.size(); ++i) lotes << QString();
    } else if (!PIPELotes.isEmpty()) {
        series = QStringList();
        for (int i = 0; i < lotes.size(); ++i) series << QString();
    }
    if (SinConsolidar) return static_cast<int>(series.size()) - 1;
    QSet<QString> contadas;
    for (int i = 0; i < series.size(); ++i) {
        const QString clave = series.at(i).trimmed() + kPipe + lotes.value(i).trimmed();
        if (clave.trimmed() == QStringLiteral("|")) continue;
        contadas.insert(clave.toCaseFolded());
    }
    return static_cast<int>(contadas.size());
}

QString ExtraeSerieLoteConValor(QString& Serie, QString& Lote) {
    Lote.remove(kSeparadorSerie);
    Serie.remove(kSeparadorSerie);
    const QStringList lotes = Items(Lote);
    const QStringList cantidades = Items(Serie);
    const UtilTexto util;
    for (int i = 0; i < cantidades.size(); ++i)
        if (util.TextoACurrency(cantidades.at(i)) > vb::Currency()) return lotes.value(i);
    return QString();
}

QString ExtraeSerieLote(const QString& Serie_Lote, int QuePosicion) {
    QString resto = Prepara(Serie_Lote);
    if (!resto.isEmpty() && !resto.contains(kPipe)) resto += kPipe;
    if (QuePosicion < 1) return QString();
    return Cerrados(resto).value(QuePosicion - 1);
}

int Cantidad_Series_Lotes(const QString& Pipes) {
    if (Pipes.isEmpty()) return 0;
    return static_cast<int>(Items(Pipes).size());
}

QString InsertaCHR255(const QString& iPipe) {
    QString resto = iPipe.mid(1);
    resto.replace(kPipe, QString(kSeparadorSerie) + kPipe);
    return kPipe + resto;
}

int Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote) {
    const QString resto = Prepara(PipeSeriesLotes);
    if (!resto.contains(kPipe)) return 0;
    const QStringList items = Cerrados(resto);
    const QString buscado = Clave(QueSerieLote);
    for (int i = 0; i < items.size(); ++i)
        if (Clave(items.at(i)) == buscado) return i + 1;
    return static_cast<int>(items.size()) + 1;
}

}  // namespace CmnCptesStock

namespace ModGlobal {

QString Cuenta_Series_Lotes(QString& PipeLotes, const QString& PipeCantidades) {
    PipeLotes.remove(CmnCptesStock::kSeparadorSerie);
    QStringList cantidades, lotes;
    Cuenta_Series_Y_Lotes(PipeCantidades, cantidades);
    Cuenta_Series_Y_Lotes(PipeLotes, lotes);
    if (PipeCantidades.isEmpty()) return QString();
    const UtilTexto util;
    QString resultado;
    for (int i = 0; i < lotes.size(); ++i) {
        if (i >= cantidades.size() || util.TextoACurrency(cantidades.at(i)) <= vb::Currency()) continue;
        resultado += lotes.at(i) + QLatin1Char(' ');
    }
    return resultado;
}

void Cuenta_Series_Y_Lotes(const QString& Pipe, QStringList& arreglo) { CmnCptesStock::DescomponeSerieLote(Pipe, arreglo); }

}  // namespace ModGlobal
