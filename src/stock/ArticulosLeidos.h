// What a voucher's stock posting reads of its articles, read for all its lines at once: the
// master rows and components of the lines' articles, and of the components their master rows,
// unit equivalences and lots in stock. A few set-based statements replace one lookup a line;
// each answer is the one the single lookup gives (an article not read answers nothing, and the
// caller asks the database as before).
#pragma once
#include "stock/Stock.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace Stock {

class ArticulosLeidos {
public:
    // The master rows and the components of these articles (codes as the lines hold them).
    void LeeArticulos(const QStringList& codigos);
    // The master rows and unit equivalences of these components, and their lots with stock in
    // the deposit (an SQL literal, or NULL).
    void LeeInsumos(const QStringList& codigos, const QString& IdDeposito);

    // A column of the article's master row as text (as DatosTabla answers it); none when the
    // article or the column was not read (the code, description, unit, cost, supplier account
    // and origin are).
    std::optional<QString> Texto(const QString& codigo, const QString& columna) const;
    // As IdArticuloTieneInsumos; none when the article's components were not read.
    std::optional<bool> Insumos(const QString& codigo, std::vector<RegCodigoCantidad>& insumos) const;
    // As ArticuloTieneLotes in the deposit given to LeeInsumos; none when not read.
    std::optional<bool> Lotes(const QString& codigo, std::vector<RegCodigoCantidad>& lotes, double cantidad) const;
    // As IdArticuloTieneEquivalencias; none when the component's equivalences were not read.
    std::optional<bool> Equivalencias(const QString& codigo, const QString& IdUnidadEquiv, QString& Operador,
                                      QString& IdUnidad, double& Coeficiente, bool& SinUnidad) const;

private:
    // A master row: the texts of the columns read, in their order.
    using Fila = std::array<QString, 6>;
    struct Equivalencia { QString unidad, equivalente; double coeficiente = 0; };
    QHash<QString, Fila> articulos_;
    QHash<QString, std::vector<RegCodigoCantidad>> insumos_;       // of each article read
    QHash<QString, std::vector<std::pair<QString, double>>> lotes_;   // of each component read
    QHash<QString, std::vector<Equivalencia>> equivalencias_;       // of each component read
    QString depositoLotes_;                                          // the deposit of lotes_
};

}  // namespace Stock
