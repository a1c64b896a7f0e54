// The grid's alias table (each caption of the source's list back to its expression), the page
// indicator with the page list's selection, and the order clause built from the sort state.
#include "common/UtilTexto.h"
#include "controls/VqDbGrid.h"
#include "controls/VqDbGrid_ListaPaginas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/VbError.h"
#include <QLabel>

namespace {

// A text with a bracket anywhere is returned untouched, so "t.[Total]" isn't wrapped twice, while
// "Total" becomes "[Total]".
QString EntreCorchetes(QString texto) {
    if (texto.contains(QLatin1Char('['))) return texto;
    return QLatin1Char('[') + texto.trimmed() + QLatin1Char(']');
}

}  // namespace

// Works on a copy of mSql and takes one "as" pair out of it per pass, so the search can restart at
// the beginning and still end. From "SELECT Precio as [Precio Venta], Nombre FROM T" it stores
// "[Precio]" with "[Precio Venta]" and leaves the rest of the text for the next pass. The table
// keeps one empty entry at its end, which the next pair fills.
void VqDbGrid::ArmaEquivalencias() {
    mEquivalencias.assign(1, Equivalencia{});
    QString copia = mSql;
    const QString as = QStringLiteral(" as ");
    for (qsizetype pos = copia.indexOf(as, 0, Qt::CaseInsensitive); pos >= 0; pos = copia.indexOf(as, 0, Qt::CaseInsensitive)) {
        try {
            // The alias: a bracketed name whole, else up to the first comma or blank.
            const QString despues = copia.mid(pos + as.size()).trimmed();
            QString aliasCrudo;
            if (despues.startsWith(QLatin1Char('['))) {
                const qsizetype cierre = despues.indexOf(QLatin1Char(']'));
                aliasCrudo = cierre < 0 ? despues : despues.left(cierre + 1);
            } else {
                const qsizetype coma = despues.indexOf(QLatin1Char(',')), blanco = despues.indexOf(QLatin1Char(' '));
                // Whichever of comma and blank comes first ends the alias: in "Total, Nombre" the
                // comma at 5 beats the blank at 6. With neither, the alias is the rest of the
                // text.
                const qsizetype fin = coma >= 0 && (blanco < 0 || coma < blanco) ? coma : blanco;
                aliasCrudo = fin < 0 ? despues : despues.left(fin);
            }
            // The expression: a bracketed name whole, else its last word.
            const QString antes = copia.left(pos).trimmed();
            QString exprCruda;
            if (antes.endsWith(QLatin1Char(']'))) {
                exprCruda = antes.mid(antes.lastIndexOf(QLatin1Char('[')));
            } else {
                const qsizetype coma = antes.lastIndexOf(QLatin1Char(',')), blanco = antes.lastIndexOf(QLatin1Char(' '));
                // The later of the two separators wins, and when both are -1 the sum is 0, which
                // takes the whole text.
                exprCruda = antes.mid((coma > blanco ? coma : blanco) + 1);
            }
            QString alias = aliasCrudo;
            alias.remove(QLatin1Char(','));
            QString expresion = exprCruda;
            expresion.remove(QLatin1Char(',')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
            mEquivalencias.back() = Equivalencia{EntreCorchetes(expresion), EntreCorchetes(alias)};
            mEquivalencias.push_back(Equivalencia{});
            // Built from the raw pieces, not the cleaned ones, because it has to match the text as
            // written.
            const QString ocurrencia = exprCruda + as + aliasCrudo;
            if (copia.contains(ocurrencia, Qt::CaseInsensitive)) copia.replace(ocurrencia, QStringLiteral(" "), Qt::CaseInsensitive);
            // Written with more blanks than one around "as": passed over, the pair kept.
            else copia = copia.mid(pos + as.size());
        } catch (const vb::VbError& e) {
            // Retry searches the unchanged copy again, Ignore steps over this "as", and any other
            // answer ends the table with the pairs found so far.
            const int respuesta = UtilTexto().DialogoError(e);
            if (respuesta == ui::vbRetry) continue;
            if (respuesta != ui::vbIgnore) return;
            copia = copia.mid(pos + as.size());
        }
    }
}

// With Equivalencia true it goes from expression to alias, otherwise from alias to expression,
// ignoring blanks as well as case. Stored names carry brackets, so Campo needs them too. The first
// match wins, and a name not in the table comes back unchanged, which callers use to tell that it
// has no alias.
QString VqDbGrid::EquiCampo(const QString& Campo, bool Equivalencia) const {
    const auto sinBlancos = [](QString t) { return t.remove(QLatin1Char(' ')).trimmed(); };
    for (const auto& par : mEquivalencias) {
        if (Equivalencia) {
            if (par.Expresion.compare(Campo, Qt::CaseInsensitive) == 0) return par.Alias;
        } else if (sinBlancos(par.Alias).compare(sinBlancos(Campo), Qt::CaseInsensitive) == 0) {
            return par.Expresion;
        }
    }
    return Campo;
}

void VqDbGrid::MuestraPagina() {
    if (mPaginaActual == 0) mPaginaActual = 1;
    if (mUltimaPagina == 0) mUltimaPagina = 1;
    lblPaginas->SetCaption(QStringLiteral("        Página        ") + QString::number(mPaginaActual) + QStringLiteral(" de ") +
                           QString::number(mUltimaPagina));
    const int indice = mPaginaActual - 1;
    // This return ends the mutual call with cboPagSelect_Click: that handler calls back here,
    // finds the index already set, and goes on to load the page.
    if (indice < 0 || indice >= cboPagSelect->ListCount() || indice == cboPagSelect->currentIndex()) return;
    {
        // Signals are held so that the change of index doesn't start the handler as well as the
        // direct call below.
        const QSignalBlocker bloqueo(cboPagSelect);
        cboPagSelect->setCurrentIndex(indice);
    }
    // The list's handler loads the page, once per change of page.
    cboPagSelect_Click();
}

// State 0 takes the source's order, 1 sorts ascending and 2 descending by the grid's current
// column; any other value, such as the 3 set by inicializa, leaves mOrderBy as it is.
void VqDbGrid::ArmaOrden() {
    mColOrden = static_cast<int16_t>(MsFlexGrid->Col());
    if (mOrdenSent == 0) {
        if (mSql.contains(QLatin1String("Order by"), Qt::CaseInsensitive)) {
            const qsizetype desde = mSql.indexOf(QLatin1String(" Order by"), 0, Qt::CaseInsensitive);
            if (desde >= 0) mOrderBy = mSql.mid(desde);
        } else {
            mOrderBy.clear();
        }
    } else if (mOrdenSent == 1 || mOrdenSent == 2) {
        // The header shows the alias, but the clause needs the expression behind it: "[Precio
        // Venta]" becomes "[Precio]".
        const QString e = EquiCampo(QLatin1Char('[') + MsFlexGrid->TextMatrix(0, mColOrden) + QLatin1Char(']'), false);
        const QString d = mOrdenSent == 1 ? QStringLiteral(" Asc ") : QStringLiteral(" Desc ");
        if (mOrder == 1 || mOrderBy.trimmed().isEmpty()) {
            mOrderBy = QStringLiteral(" Order by ") + e + d;
        } else {
            // A column sorted again moves to the end with its new direction.
            for (const char* dir : {" Asc", " Desc"}) {
                const QString w = QString::fromLatin1(dir);
                // The forms with a comma are tried first, so the separator goes with its item.
                // Sorting A descending in " Order by [A] Asc , [B] Desc " removes "[A] Asc ," and
                // then appends ", [A] Desc ".
                for (const QString& quita : {e + w + QStringLiteral(" ,"), QStringLiteral(", ") + e + w + QLatin1Char(' '),
                                             QStringLiteral(", ") + e + w, QLatin1Char(' ') + e + w + QLatin1Char(' '),
                                             QLatin1Char(' ') + e + w})
                    mOrderBy.remove(quita, Qt::CaseInsensitive);
            }
            // When the removed column was the only one, the bare "Order by" is left and takes a
            // blank; a comma there would break the clause.
            mOrderBy += (mOrderBy.trimmed().compare(QLatin1String("Order by"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" ")
                                                                                                          : QStringLiteral(", ")) +
                        e + d;
        }
    }
    PanelEstado->setText(QStringLiteral(" Orden: ") + mOrderBy);
}
