// The loading list's hand-back and layout.
#include "articles/StuffBorrador.h"
#include "articles/FrmConsArticulos.h"

namespace StuffBorrador {

void ObtieneBorradorVentas(FrmConsArticulos& Consulta) {
    Consulta.BorradorRechazado = false;
    if (Consulta.Destino) Consulta.Destino->ObtieneBorrador(*Consulta.MSFlexGrid2);
}

void InicializaGridsBorrador(FrmConsArticulos& Consulta) { Consulta.InicializaGrids(); }

}  // namespace StuffBorrador
