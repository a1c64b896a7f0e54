// The lots of a line that carry a positive quantity, and the split of a pipe list, as the main
// module offers them to the voucher save and the printouts.
#pragma once
#include <QString>
#include <QStringList>

namespace ModGlobal {

// The lots whose parallel quantity is above zero, each followed by one blank; U+00FF is removed
// from the caller's lot list. An empty quantity list gives the empty text.
QString Cuenta_Series_Lotes(QString& PipeLotes, const QString& PipeCantidades);
// The items of the list as CmnCptesStock::DescomponeSerieLote gives them.
void Cuenta_Series_Y_Lotes(const QString& Pipe, QStringList& arreglo);

}  // namespace ModGlobal
