// The column numbers of the voucher window's four grids: the task grid (MSFlexGrid1), the
// article grid (MSFlexGrid2), the other-concept grid (MSFlexGrid3) and the item-count grid
// (MSFlexGrid4). Every procedure that reads or writes a grid cell names its column here; this is
// the only place the numbers are written. The layout of each grid (captions, widths) belongs to
// ClsCmnCptes::InicializaGrids.
#pragma once

namespace ColArticulos {
constexpr int Columnas = 105;

constexpr int IdArticulo = 0;
constexpr int Descripcion = 1;
constexpr int IdLista = 2;
constexpr int Espesor = 3;            // timber mode
constexpr int Ancho = 4;              // timber mode
constexpr int IdUnidad = 5;
constexpr int IdDeposito = 6;
constexpr int Cantidad = 7;
constexpr int Coeficiente = 8;        // coefficient of the line's unit (1 when it has none)
constexpr int Largo = 8;              // the same column in timber mode: the piece's length
constexpr int IdUnidadEquiv = 9;
constexpr int CantidadEquiv = 10;     // also the quantity in the price unit in timber mode
constexpr int PorcDto = 11;
constexpr int UdPr = 12;              // pricing unit, timber mode
constexpr int ImporteUd = 13;         // price per pricing unit, timber mode
constexpr int Importe = 14;
constexpr int Total = 15;
constexpr int Exento = 16;            // "-1" yes, "0" no
constexpr int ImporteSinIva = 17;
constexpr int TotalMostrado = 18;
constexpr int PideSerie = 19;
constexpr int PideLote = 20;
constexpr int NroLote = 21;
constexpr int NroSerie = 22;
constexpr int RestoPorAplicar = 23;
constexpr int TipoArticulo = 24;
constexpr int RubroArticulo = 25;
constexpr int ListaConIva = 26;
constexpr int PrecioConIva = 27;
constexpr int CantidadInsumo = 28;
constexpr int ImporteDto = 29;
constexpr int TipoCoeficiente = 30;
constexpr int StockDisponible = 31;
constexpr int StockMinimo = 32;
constexpr int AlicIva = 33;
constexpr int CpteOrigen = 34;
constexpr int IdCpteOrigen = 35;
constexpr int LoteOrigen = 36;
constexpr int LoteAduana = 37;
constexpr int Costo = 38;
constexpr int CuentaContable = 39;
constexpr int Impuestos = 40;
constexpr int IdUnidadBase = 41;
constexpr int ImportePorUnidad = 42; // a per-unit amount of the line
constexpr int AlicIvaRec = 45;
constexpr int Perecedero = 46;
constexpr int DtoLinea1 = 47;         // supplier side: the line's own cascading discounts
constexpr int DtoLinea2 = 48;
constexpr int DtoLinea3 = 49;
constexpr int Dto4 = 50;              // supplier side: the price list's discounts
constexpr int Dto5 = 51;
constexpr int Dto6 = 52;
constexpr int Dto7 = 53;
constexpr int Dto8 = 54;
constexpr int Dto9 = 55;
constexpr int Rec1 = 56;              // supplier side: the price list's surcharges
constexpr int Rec2 = 57;
constexpr int Rec3 = 58;
constexpr int DescTipoArticulo = 59;
constexpr int Presentacion = 60;
constexpr int PideTalle = 61;
constexpr int CantM3 = 62;
constexpr int CantBL = 63;
constexpr int CantKG = 64;
constexpr int IdUnidadAnt = 67;
constexpr int InsumosPorPorcentaje = 68;
constexpr int IdComprobanteOrigen = 69;  // the voucher a copied line comes from
constexpr int PuntoPedido = 71;
constexpr int PuntoMaximo = 72;
constexpr int IdDepositoAsignado = 73;
constexpr int CantidadBase = 74;
constexpr int CodArtProveedorLeido = 75;
constexpr int Pesable = 76;
constexpr int CodigoBarra = 77;
constexpr int PrecioOld = 78;
constexpr int PrecioLista = 79;
constexpr int IdFamilia = 82;
constexpr int PideMedidas = 83;
constexpr int LargoAnt = 84;
constexpr int MotivoStock = 86;
constexpr int MetrosMlM2 = 87;        // linear or square metres, timber mode
constexpr int EnComodato = 88;
constexpr int MKBaseFamilia = 89;
constexpr int CodError = 90;
constexpr int Moneda = 91;
constexpr int Cotizacion = 92;
constexpr int ITC = 93;
constexpr int PideEquivalencia = 94;
constexpr int SecuenciaOrigen = 95;
constexpr int RedondeoLinea = 96;
constexpr int CodArtProveedor = 97;
constexpr int ColorDefault = 98;
constexpr int SexoDefault = 99;
constexpr int UMCB4 = 100;
constexpr int CantidadOf2 = 101;
constexpr int CantidadOf3 = 102;
constexpr int StockOferta = 103;
constexpr int CodigoPercepcion = 104;

// Named by the cell-editor table only: it lies past the last column, so no cell holds it.
constexpr int PorcentajeCantidad = 107;
}  // namespace ColArticulos

namespace ColTareas {
constexpr int Columnas = 24;

constexpr int IdTarea = 0;
constexpr int Descripcion = 1;
constexpr int Cantidad = 2;           // hours
constexpr int Importe = 3;
constexpr int Total = 4;
constexpr int Exento = 5;
constexpr int ImporteSinIva = 6;
constexpr int ObservAdic = 7;
constexpr int FechaInicio = 8;
constexpr int FechaFin = 9;
constexpr int IdTecnico = 10;
constexpr int CodigoOriginal = 11;
constexpr int FechaRealInicio = 12;
constexpr int FechaRealFin = 13;
constexpr int CuentaContable = 14;
constexpr int Prioridad = 15;
constexpr int Usuario = 16;
constexpr int FhPresentacion = 17;
constexpr int FhEmision = 18;
constexpr int NroExp = 19;
constexpr int FhEntrega = 20;
constexpr int TasaIva = 23;
}  // namespace ColTareas

namespace ColOtrosConceptos {
constexpr int Columnas = 7;

constexpr int Detalle = 0;
constexpr int ImporteSinIva = 1;
constexpr int Importe = 2;
constexpr int Cuenta = 3;
constexpr int TipoBono = 4;
constexpr int IdBono = 5;
constexpr int Iva = 6;
}  // namespace ColOtrosConceptos

namespace ColTotalizador {
constexpr int Columnas = 3;
constexpr int Filas = 5;

constexpr int Descripcion = 0;
constexpr int CantidadItems = 1;
constexpr int Cantidad = 2;
}  // namespace ColTotalizador
