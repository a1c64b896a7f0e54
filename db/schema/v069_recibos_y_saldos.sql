-- The print data of a receipt and the detail of an account's balance: the SUSS retention of a
-- voucher header, the applications read by the receipt they are printed with, the open balance
-- of each voucher an application names, and the purchase side's unpaid vouchers and pending
-- credits (what the shop owes a supplier sits on the credit side, so the sides are swapped).

ALTER TABLE V_MV_CPTE ADD RETSUSS_Importe money NULL DEFAULT (0)

CREATE INDEX IX_MV_APLICACION_PRINT ON MV_APLICACION (TC_PRINT, IDCOMPROBANTE_PRINT)

-- Purchase vouchers with an open amount: the total less the debit vouchers applied to them.
CREATE VIEW CO_cptes_impagos AS
SELECT x.Cuenta, x.IdVendedor, x.UNEGOCIO, x.TC, x.IdComprobante, x.SUCURSAL, x.NUMERO, x.LETRA, x.FECHA,
       x.FECHA AS VENCIMIENTO, x.MONEDA, x.IMPORTE, x.PAGO, x.IMPORTE - x.PAGO AS SALDO
FROM (SELECT c.Cuenta, c.IdVendedor, c.UNEGOCIO, c.TC, c.IdComprobante, c.SUCURSAL, c.NUMERO, c.LETRA, c.Fecha AS FECHA,
             c.Moneda AS MONEDA, ISNULL(c.Importe, 0) AS IMPORTE,
             (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
              WHERE a.TCO_ORIGEN = c.TC AND a.IDCOMPROBANTE_ORIGEN = c.IdComprobante
                AND EXISTS (SELECT 1 FROM V_TA_CPTE d WHERE d.CODIGO = a.TC AND d.DEBEHABER = 'D'))
             + (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
                WHERE a.TCO_ORIGEN = c.TC AND a.SUCURSAL_ORIGEN = c.SUCURSAL AND a.NUMERO_ORIGEN = c.NUMERO
                  AND a.LETRA_ORIGEN = c.LETRA AND a.IDCOMPROBANTE_ORIGEN IS NULL
                  AND EXISTS (SELECT 1 FROM V_TA_CPTE d WHERE d.CODIGO = a.TC AND d.DEBEHABER = 'D')) AS PAGO
      FROM C_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'H') AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0) x
WHERE x.IMPORTE - x.PAGO > 0

-- Purchase credit vouchers (debit notes of suppliers, payments) not yet applied in full.
CREATE VIEW CO_CPTES_CREDITOS_PENDIENTES AS
SELECT x.Cuenta, x.IdVendedor, x.UNEGOCIO, x.TC, x.IdComprobante, x.SUCURSAL, x.NUMERO, x.LETRA, x.FECHA, x.MONEDA,
       x.IMPORTE, x.APLICADO, x.IMPORTE - x.APLICADO AS SALDO
FROM (SELECT c.Cuenta, c.IdVendedor, c.UNEGOCIO, c.TC, c.IdComprobante, c.SUCURSAL, c.NUMERO, c.LETRA, c.Fecha AS FECHA,
             c.Moneda AS MONEDA, ISNULL(c.Importe, 0) AS IMPORTE,
             (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
              WHERE a.TC = c.TC AND a.IDCOMPROBANTE = c.IdComprobante
                AND EXISTS (SELECT 1 FROM V_TA_CPTE h WHERE h.CODIGO = a.TCO_ORIGEN AND h.DEBEHABER = 'H'))
             + (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
                WHERE a.TC = c.TC AND a.IDCOMPROBANTE IS NULL AND a.SUCURSAL = c.SUCURSAL AND a.NUMERO = c.NUMERO
                  AND a.LETRA = c.LETRA
                  AND EXISTS (SELECT 1 FROM V_TA_CPTE h WHERE h.CODIGO = a.TCO_ORIGEN AND h.DEBEHABER = 'H'))
                 AS APLICADO
      FROM C_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'D') AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0) x
WHERE x.IMPORTE - x.APLICADO > 0

-- The open balance of every voucher that still has one, sales and purchases; a voucher settled
-- in full has no row.
CREATE VIEW VE_SALDOAPLICACION AS
SELECT TC AS TCO_ORIGEN, SUCURSAL AS SUCURSAL_ORIGEN, NUMERO AS NUMERO_ORIGEN, LETRA AS LETRA_ORIGEN, Cuenta AS CUENTA,
       ISNULL(SALDO, 0) AS SALDO
FROM VE_CPTES_IMPAGOS
UNION ALL
SELECT TC AS TCO_ORIGEN, SUCURSAL AS SUCURSAL_ORIGEN, NUMERO AS NUMERO_ORIGEN, LETRA AS LETRA_ORIGEN, Cuenta AS CUENTA,
       ISNULL(SALDO, 0) AS SALDO
FROM CO_cptes_impagos
