// Fills a combo box or list box from the rows of an open recordset for incremental searches:
// each item is the display text in characters 1 to 200 and the key from character 201 on.
#pragma once
#include "platform/db/Ado.h"
#include <QString>

class QWidget;

namespace Rt_BusquedaTextual {

// Width of the display part of an item; the key follows it.
constexpr int kAnchoTexto = 200;
constexpr int kAnchoClave = 25;

// True when the rows were loaded; false when the recordset had no row (the control keeps its
// items) or an error was shown. A control that is neither a ComboBox nor a ListBox is only cleared.
bool CargaLista(QWidget& Control, ado::Recordset& LRCS, const QString& CampoTexto, const QString& CampoClave);

}  // namespace Rt_BusquedaTextual
