-- The consolidated cash view names the voucher of each entry row, so that the Z counts the
-- vouchers that moved an account (a cash payment and its change are one voucher, not two).

DROP VIEW VT_CONSOLIDADO_CAJA

CREATE VIEW VT_CONSOLIDADO_CAJA AS
SELECT a.Fecha AS FECHA, a.IdCajas AS IDCAJAS, a.Cuenta AS CUENTA, c.DESCRIPCION,
       a.Importe * CASE WHEN a.[Debe-Haber] = 'D' THEN 1 ELSE -1 END AS SALDO, a.Moneda AS MONEDA,
       a.cotizacion AS COTIZACION, a.TC, a.Sucursal AS SUCURSAL, a.Numero AS NUMERO, a.Letra AS LETRA
FROM MV_ASIENTOS a INNER JOIN MA_CUENTAS c ON c.CODIGO = a.Cuenta
WHERE NOT c.MEDIODEPAGO IS NULL AND c.MEDIODEPAGO <> ''
