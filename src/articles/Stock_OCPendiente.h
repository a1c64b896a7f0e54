// The stored procedure VQ_OC_PENDIENTE, written once over the data layer so that every engine runs
// the same body: what pending purchase orders still bring of an article to a warehouse.
#pragma once

namespace Stock_OCPendiente {

// Registers the procedure by its name, once. Arguments: the article (25 characters) and the
// warehouse (4). One row per unit pair (IdUnidad, IdUnidadBase) of the lines of purchase orders
// ("OC", neither annulled nor finished) for that article and warehouse (the line's, else the
// header's), in IdUnidad order: SUMACANTIDAD the sum of what is still to receive in the line's
// unit, SUMACANTIDADud in the base unit.
void Registra();

}  // namespace Stock_OCPendiente
