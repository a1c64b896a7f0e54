// The shop's books checked as a whole, by queries of their own over what the saves stored: every
// entry balanced, the sales VAT book equal to the vouchers' VAT by rate, each article's stock equal
// to its opening stock plus its movements, each customer's balance equal to the sum of their open
// items, each closed cash day's cash equal to the cash account's movements of that day, and no
// number of a booklet used twice or skipped. Only reads; `kr-db libros` prints them.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace ado {
class Connection;
}

namespace libros {

struct Revision {
    QString nombre;       // what is checked, as the tool prints it
    QString resumen;      // what was found when it holds (how many, the totals)
    QStringList fallas;   // one line per disagreement; empty when the check holds
    bool Cumple() const { return fallas.isEmpty(); }
};

// Every check in the order above, over the whole database the connection opens.
std::vector<Revision> RevisaLibros(ado::Connection& cn);

}  // namespace libros
