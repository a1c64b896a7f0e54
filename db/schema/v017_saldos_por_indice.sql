-- A customer's balance read at once however many vouchers the shop holds.
-- The balance per account is worked out for the accounts asked for only: the accounts come from a
-- list of the distinct accounts with vouchers, so a condition on the account reaches the vouchers'
-- account index (a condition on the account of a grouped view stays outside the grouping when the
-- account is compared without regard to case, and every voucher of the shop was read).
-- The open amounts of debit and credit vouchers sum what was applied to a voucher in two parts, the
-- applications that name it by its id and the older ones that name it by point of sale, number and
-- letter, each found through its own index instead of running over every application of that
-- voucher type.

DROP VIEW Ve_SaldosCta

-- Balance per account: debit totals less credit totals.
CREATE VIEW Ve_SaldosCta AS
SELECT k.Cuenta AS Cuenta,
       (SELECT SUM(CASE WHEN EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'D')
                        THEN ISNULL(c.Importe, 0) ELSE -ISNULL(c.Importe, 0) END)
        FROM V_MV_CPTE c
        WHERE c.Cuenta = k.Cuenta
          AND EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND (t.DEBEHABER = 'D' OR t.DEBEHABER = 'H'))
          AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0) AS Saldo
FROM (SELECT DISTINCT c.Cuenta AS Cuenta
      FROM V_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND (t.DEBEHABER = 'D' OR t.DEBEHABER = 'H'))
        AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0 AND c.Cuenta IS NOT NULL) k

DROP VIEW VE_CPTES_IMPAGOS

-- Debit vouchers with an open amount: the total less the credits applied to them.
CREATE VIEW VE_CPTES_IMPAGOS AS
SELECT x.Cuenta, x.IdVendedor, x.UNEGOCIO, x.TC, x.IdComprobante, x.SUCURSAL, x.NUMERO, x.LETRA, x.FECHA,
       x.FECHA AS VENCIMIENTO, x.MONEDA, x.IMPORTE, x.PAGO, x.IMPORTE - x.PAGO AS SALDO
FROM (SELECT c.Cuenta, c.IdVendedor, c.UNEGOCIO, c.TC, c.IdComprobante, c.SUCURSAL, c.NUMERO, c.LETRA, c.Fecha AS FECHA,
             c.Moneda AS MONEDA, ISNULL(c.Importe, 0) AS IMPORTE,
             (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
              WHERE a.TCO_ORIGEN = c.TC AND a.IDCOMPROBANTE_ORIGEN = c.IdComprobante
                AND EXISTS (SELECT 1 FROM V_TA_CPTE h WHERE h.CODIGO = a.TC AND h.DEBEHABER = 'H'))
             + (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
                WHERE a.TCO_ORIGEN = c.TC AND a.SUCURSAL_ORIGEN = c.SUCURSAL AND a.NUMERO_ORIGEN = c.NUMERO
                  AND a.LETRA_ORIGEN = c.LETRA AND a.IDCOMPROBANTE_ORIGEN IS NULL
                  AND EXISTS (SELECT 1 FROM V_TA_CPTE h WHERE h.CODIGO = a.TC AND h.DEBEHABER = 'H')) AS PAGO
      FROM V_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'D') AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0) x
WHERE x.IMPORTE - x.PAGO > 0

DROP VIEW VE_CPTES_CREDITOS_PENDIENTES

-- Credit vouchers (credit notes, receipts) not yet applied in full to debit vouchers.
CREATE VIEW VE_CPTES_CREDITOS_PENDIENTES AS
SELECT x.Cuenta, x.IdVendedor, x.UNEGOCIO, x.TC, x.IdComprobante, x.SUCURSAL, x.NUMERO, x.LETRA, x.FECHA, x.MONEDA,
       x.IMPORTE, x.APLICADO, x.IMPORTE - x.APLICADO AS SALDO
FROM (SELECT c.Cuenta, c.IdVendedor, c.UNEGOCIO, c.TC, c.IdComprobante, c.SUCURSAL, c.NUMERO, c.LETRA, c.Fecha AS FECHA,
             c.Moneda AS MONEDA, ISNULL(c.Importe, 0) AS IMPORTE,
             (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
              WHERE a.TC = c.TC AND a.IDCOMPROBANTE = c.IdComprobante
                AND EXISTS (SELECT 1 FROM V_TA_CPTE d WHERE d.CODIGO = a.TCO_ORIGEN AND d.DEBEHABER = 'D'))
             + (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
                WHERE a.TC = c.TC AND a.IDCOMPROBANTE IS NULL AND a.SUCURSAL = c.SUCURSAL AND a.NUMERO = c.NUMERO
                  AND a.LETRA = c.LETRA
                  AND EXISTS (SELECT 1 FROM V_TA_CPTE d WHERE d.CODIGO = a.TCO_ORIGEN AND d.DEBEHABER = 'D'))
                 AS APLICADO
      FROM V_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'H') AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0) x
WHERE x.IMPORTE - x.APLICADO > 0

