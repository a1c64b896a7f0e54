-- The checks of a typed voucher key and date: the latest entry date per type and point of sale
-- (read from the index alone, the amount included), the vouchers that apply a stored one, and
-- the orders taken into a preparation.

CREATE INDEX IX_MV_ASIENTOS_FECHA ON MV_ASIENTOS (TC, Sucursal, Fecha, Importe)

CREATE INDEX IX_MV_APLICACION_ORIGEN ON MV_APLICACION (TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN)

CREATE INDEX IX_MV_PREPARACION_DETALLES_CPTE ON MV_PREPARACION_DETALLES (TC, IDCOMPROBANTE)
