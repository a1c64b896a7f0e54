-- The balance per account is in the local currency: a voucher in another currency stores its
-- amount in that currency with the rate of its day (the entry books it in pesos at that rate), so
-- the balance takes each voucher's amount times its rate. A voucher in pesos, without a currency
-- or without a rate counts at its amount. The open amounts of each voucher stay in the voucher's
-- own currency, as the detail of an account shows them.

DROP VIEW Ve_SaldosCta

CREATE VIEW Ve_SaldosCta AS
SELECT k.Cuenta AS Cuenta,
       (SELECT SUM(CASE WHEN EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND t.DEBEHABER = 'D')
                        THEN ISNULL(c.Importe, 0) ELSE -ISNULL(c.Importe, 0) END
                   * CASE WHEN LTRIM(RTRIM(ISNULL(c.Moneda, ''))) IN ('', '1') OR ISNULL(c.Cotizacion, 0) = 0
                          THEN 1 ELSE c.Cotizacion END)
        FROM V_MV_CPTE c
        WHERE c.Cuenta = k.Cuenta
          AND EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND (t.DEBEHABER = 'D' OR t.DEBEHABER = 'H'))
          AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0)
       + 2 * ISNULL((SELECT SUM(a.IMPORTE
                                * CASE WHEN LTRIM(RTRIM(ISNULL(r.Moneda, ''))) IN ('', '1') OR ISNULL(r.Cotizacion, 0) = 0
                                       THEN 1 ELSE r.Cotizacion END)
                     FROM V_MV_CPTE r INNER JOIN MV_APLICACION a
                          ON a.TCO_ORIGEN = r.TC AND a.IDCOMPROBANTE_ORIGEN = r.IdComprobante
                     WHERE r.Cuenta = k.Cuenta AND r.IdComplemento = 0 AND ISNULL(r.ANULADA, 0) = 0
                       AND EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = r.TC AND t.DEBEHABER = 'H')
                       AND EXISTS (SELECT 1 FROM V_TA_CPTE h WHERE h.CODIGO = a.TC AND h.DEBEHABER = 'H')), 0) AS Saldo
FROM (SELECT DISTINCT c.Cuenta AS Cuenta
      FROM V_MV_CPTE c
      WHERE EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = c.TC AND (t.DEBEHABER = 'D' OR t.DEBEHABER = 'H'))
        AND c.IdComplemento = 0 AND ISNULL(c.ANULADA, 0) = 0 AND c.Cuenta IS NOT NULL) k
