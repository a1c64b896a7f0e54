-- What a voucher saved again deletes before its rows are written anew, found by the voucher's key:
-- its observation and task rows, and the applications it made (by its type and key parts).
CREATE INDEX IX_V_MV_CPTE_OBSERV_CPTE ON V_MV_CPTE_OBSERV (TC, IdComprobante)
CREATE INDEX IX_V_MV_CPTETAREAS_CPTE ON V_MV_CPTETAREAS (TC, IdComprobante)
CREATE INDEX IX_MV_APLICACION_PARTES ON MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA)
