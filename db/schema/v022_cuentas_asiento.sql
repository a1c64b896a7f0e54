-- The accounts a voucher's entry books on: the sales-side perception, internal-tax and discount
-- columns of the VAT account settings and of the accounting inputs per motive and VAT condition,
-- the chequebooks of the banks, the received cheques held and the own cheques issued (from the
-- entry lines), and the open balance of every voucher over all business units.

ALTER TABLE TA_CUENTASIVA ADD V_DFI_PERCIVA varchar(15) NULL, V_DFI_PERCIB varchar(15) NULL,
    V_DFI_IMPINT varchar(15) NULL, V_DFI_DESCUENTO varchar(15) NULL

ALTER TABLE V_TA_INPUT_VENTAS ADD DFI_IVARI varchar(15) NULL, DFI_IVARNI varchar(15) NULL,
    V_DFI_PERCIVA varchar(15) NULL, V_DFI_PERCIB varchar(15) NULL, V_DFI_IMPINT varchar(15) NULL,
    V_DFI_IMPITC varchar(15) NULL, V_DFI_DESCUENTO varchar(15) NULL

ALTER TABLE V_TA_INPUT_COMPRAS ADD CFI_IVARI varchar(15) NULL, CFI_IVARNI varchar(15) NULL,
    C_CFI_PERCIVA varchar(15) NULL, C_CFI_PERCIB varchar(15) NULL, C_CFI_PERCGAN varchar(15) NULL,
    C_CFI_IMPINT varchar(15) NULL, C_CFI_IMPITC varchar(15) NULL, C_CFI_DESCUENTO varchar(15) NULL

-- One row per chequebook of a bank: its series, its range of cheque numbers and the bank's
-- current and deferred-cheque accounts.
CREATE TABLE V_TA_CTRL_CHEQUERAS (
    IDBANCO char(4) NOT NULL,
    SERIE varchar(10) NOT NULL,
    NUMERO_DESDE int NOT NULL,
    NUMERO_HASTA int NULL,
    CUENTABANCO varchar(15) NULL,
    CUENTABANCODIFERIDO varchar(15) NULL,
    CONSTRAINT PK_V_TA_CTRL_CHEQUERAS PRIMARY KEY (IDBANCO, SERIE, NUMERO_DESDE)
)

-- Received cheques still held: the lines of a cheque (bank and cheque key) on cheque accounts
-- that are no bank accounts, debits less credits, while something is left; the due date,
-- clearing, account, origin account and own-cheque flag come from the cheque's debit line.
CREATE VIEW V_ChequesEnCartera AS
SELECT s.IdBanco, s.NroComprobanteBancario, s.Importe, d.Vencimiento, d.Clearing, d.Cuenta, d.CuentaOrigen,
       d.ChPropio
FROM (SELECT a.IdBanco, a.NroComprobanteBancario,
             SUM(CASE WHEN a.[Debe-Haber] = 'D' THEN ISNULL(a.Importe, 0) ELSE -ISNULL(a.Importe, 0) END) AS Importe,
             MIN(CASE WHEN a.[Debe-Haber] = 'D' THEN a.Id ELSE NULL END) AS IdDebe
      FROM MV_ASIENTOS a INNER JOIN MA_CUENTAS c ON c.CODIGO = a.Cuenta
      WHERE c.MEDIODEPAGO = 'CH' AND ISNULL(c.TIPOVISTA, '') <> 'BC' AND ISNULL(a.NroComprobanteBancario, '') <> ''
      GROUP BY a.IdBanco, a.NroComprobanteBancario) s
LEFT JOIN MV_ASIENTOS d ON d.Id = s.IdDebe
WHERE s.Importe > 0

-- Own cheques issued: every cheque key booked on a bank account.
CREATE VIEW V_ChequesFirmados AS
SELECT DISTINCT a.CUENTA, a.NroComprobanteBancario
FROM MV_ASIENTOS a INNER JOIN MA_CUENTAS c ON c.CODIGO = a.Cuenta
WHERE c.TIPOVISTA = 'BC' AND ISNULL(a.NroComprobanteBancario, '') <> ''

-- Open balance of every voucher: the unpaid debit vouchers and the pending credits.
CREATE VIEW VE_CPTES_SALDOS_TODOS_UNEG AS
SELECT Cuenta, TC, SUCURSAL, NUMERO, LETRA, UNEGOCIO, SALDO FROM VE_CPTES_IMPAGOS
UNION ALL
SELECT Cuenta, TC, SUCURSAL, NUMERO, LETRA, UNEGOCIO, SALDO FROM VE_CPTES_CREDITOS_PENDIENTES
