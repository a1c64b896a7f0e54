-- Customer account balances over the sales vouchers: the balance per account, the open amount of
-- each unpaid debit voucher and of each pending credit. A voucher type's DEBEHABER gives the sign
-- ("D" adds, "H" subtracts); other types and annulled vouchers do not move an account.

-- Balance per account: debit totals less credit totals.
CREATE VIEW Ve_SaldosCta AS
SELECT c.Cuenta AS Cuenta,
       SUM(CASE WHEN EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'D')
                THEN ISNULL(c.Importe, 0) ELSE -ISNULL(c.Importe, 0) END) AS Saldo
FROM V_MV_CPTE c
WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND (t.DEBEHABER = 'D' OR t.DEBEHABER = 'H'))
  AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0 AND c.Cuenta IS NOT NULL
GROUP BY c.Cuenta

-- Debit vouchers with an open amount: the total less the credits applied to them.
CREATE VIEW VE_CPTES_IMPAGOS AS
SELECT x.Cuenta, x.IdVendedor, x.UNEGOCIO, x.TC, x.IdComprobante, x.SUCURSAL, x.NUMERO, x.LETRA, x.FECHA,
       x.FECHA AS VENCIMIENTO, x.MONEDA, x.IMPORTE, x.PAGO, x.IMPORTE - x.PAGO AS SALDO
FROM (SELECT c.Cuenta, c.IdVendedor, c.UNEGOCIO, c.TC, c.IdComprobante, c.SUCURSAL, c.NUMERO, c.LETRA, c.Fecha AS FECHA,
             c.Moneda AS MONEDA, ISNULL(c.Importe, 0) AS IMPORTE,
             (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
              WHERE a.TCO_ORIGEN = c.TC
                AND (a.IDCOMPROBANTE_ORIGEN = c.IdComprobante
                     OR (a.IDCOMPROBANTE_ORIGEN IS NULL AND a.SUCURSAL_ORIGEN = c.SUCURSAL
                         AND a.NUMERO_ORIGEN = c.NUMERO AND a.LETRA_ORIGEN = c.LETRA))
                AND EXISTS (SELECT 1 FROM V_TA_CPTE h WHERE h.CODIGO = a.TC AND h.DEBEHABER = 'H')) AS PAGO
      FROM V_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'D') AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0) x
WHERE x.IMPORTE - x.PAGO > 0

-- Credit vouchers (credit notes, receipts) not yet applied in full to debit vouchers.
CREATE VIEW VE_CPTES_CREDITOS_PENDIENTES AS
SELECT x.Cuenta, x.IdVendedor, x.UNEGOCIO, x.TC, x.IdComprobante, x.SUCURSAL, x.NUMERO, x.LETRA, x.FECHA, x.MONEDA,
       x.IMPORTE, x.APLICADO, x.IMPORTE - x.APLICADO AS SALDO
FROM (SELECT c.Cuenta, c.IdVendedor, c.UNEGOCIO, c.TC, c.IdComprobante, c.SUCURSAL, c.NUMERO, c.LETRA, c.Fecha AS FECHA,
             c.Moneda AS MONEDA, ISNULL(c.Importe, 0) AS IMPORTE,
             (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
              WHERE a.TC = c.TC
                AND (a.IDCOMPROBANTE = c.IdComprobante
                     OR (a.IDCOMPROBANTE IS NULL AND a.SUCURSAL = c.SUCURSAL AND a.NUMERO = c.NUMERO
                         AND a.LETRA = c.LETRA))
                AND EXISTS (SELECT 1 FROM V_TA_CPTE d WHERE d.CODIGO = a.TCO_ORIGEN AND d.DEBEHABER = 'D'))
                 AS APLICADO
      FROM V_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'H') AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0) x
WHERE x.IMPORTE - x.APLICADO > 0
