-- A credit note refunded at the counter is applied to its refund receipt: the application's own
-- voucher is the note, its origin the receipt, both of credit types. The receipt pays the amount
-- out to the customer, so for the balances it is a debit: the note and the receipt settle each
-- other and neither stays a pending credit, and the balance per account counts the refunded
-- amount of a receipt as a debit (the credit the headers' sum took off given back, and the debit
-- added). An application between a debit and a credit voucher is read as before.

DROP VIEW VE_CPTES_SALDOS_TODOS_UNEG

DROP VIEW Ve_SaldosCta

CREATE VIEW Ve_SaldosCta AS
SELECT k.Cuenta AS Cuenta,
       (SELECT SUM(CASE WHEN EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'D')
                        THEN ISNULL(c.Importe, 0) ELSE -ISNULL(c.Importe, 0) END)
        FROM V_MV_CPTE c
        WHERE c.Cuenta = k.Cuenta
          AND EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND (t.DEBEHABER = 'D' OR t.DEBEHABER = 'H'))
          AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0)
       + 2 * ISNULL((SELECT SUM(a.IMPORTE)
                     FROM V_MV_CPTE r INNER JOIN MV_APLICACION a
                          ON a.TCO_ORIGEN = r.TC AND a.IDCOMPROBANTE_ORIGEN = r.IdComprobante
                     WHERE r.Cuenta = k.Cuenta AND r.IdComplemento = 0 AND ISNULL(r.ANULADA, 0) = 0
                       AND EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = r.TC AND t.DEBEHABER = 'H')
                       AND EXISTS (SELECT 1 FROM V_TA_CPTE h WHERE h.CODIGO = a.TC AND h.DEBEHABER = 'H')), 0) AS Saldo
FROM (SELECT DISTINCT c.Cuenta AS Cuenta
      FROM V_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND (t.DEBEHABER = 'D' OR t.DEBEHABER = 'H'))
        AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0 AND c.Cuenta IS NOT NULL) k

DROP VIEW VE_CPTES_CREDITOS_PENDIENTES

-- Credit vouchers (credit notes, receipts) not yet applied in full: to debit vouchers, and a note
-- and its refund receipt to each other.
CREATE VIEW VE_CPTES_CREDITOS_PENDIENTES AS
SELECT x.Cuenta, x.IdVendedor, x.UNEGOCIO, x.TC, x.IdComprobante, x.SUCURSAL, x.NUMERO, x.LETRA, x.FECHA, x.MONEDA,
       x.IMPORTE, x.APLICADO, x.IMPORTE - x.APLICADO AS SALDO
FROM (SELECT c.Cuenta, c.IdVendedor, c.UNEGOCIO, c.TC, c.IdComprobante, c.SUCURSAL, c.NUMERO, c.LETRA, c.Fecha AS FECHA,
             c.Moneda AS MONEDA, ISNULL(c.Importe, 0) AS IMPORTE,
             (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
              WHERE a.TC = c.TC AND a.IDCOMPROBANTE = c.IdComprobante
                AND EXISTS (SELECT 1 FROM V_TA_CPTE d WHERE d.CODIGO = a.TCO_ORIGEN AND (d.DEBEHABER = 'D' OR d.DEBEHABER = 'H')))
             + (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
                WHERE a.TC = c.TC AND a.IDCOMPROBANTE IS NULL AND a.SUCURSAL = c.SUCURSAL AND a.NUMERO = c.NUMERO
                  AND a.LETRA = c.LETRA
                  AND EXISTS (SELECT 1 FROM V_TA_CPTE d WHERE d.CODIGO = a.TCO_ORIGEN AND d.DEBEHABER = 'D'))
             + (SELECT ISNULL(SUM(a.IMPORTE), 0) FROM MV_APLICACION a
                WHERE a.TCO_ORIGEN = c.TC AND a.IDCOMPROBANTE_ORIGEN = c.IdComprobante
                  AND EXISTS (SELECT 1 FROM V_TA_CPTE h WHERE h.CODIGO = a.TC AND h.DEBEHABER = 'H'))
                 AS APLICADO
      FROM V_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'H') AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0) x
WHERE x.IMPORTE - x.APLICADO > 0

-- Open balance of every voucher: the unpaid debit vouchers and the pending credits.
CREATE VIEW VE_CPTES_SALDOS_TODOS_UNEG AS
SELECT Cuenta, TC, SUCURSAL, NUMERO, LETRA, UNEGOCIO, SALDO FROM VE_CPTES_IMPAGOS
UNION ALL
SELECT Cuenta, TC, SUCURSAL, NUMERO, LETRA, UNEGOCIO, SALDO FROM VE_CPTES_CREDITOS_PENDIENTES
