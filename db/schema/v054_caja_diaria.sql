-- The cash day of a point of sale: the operating days, the cash record of each box and day, the
-- three sources the box's balances and summaries read, and the indexes of the day's reads.

-- One row per operating day (the day at midnight); the Z summary closes it. Two stations proposing
-- the same day meet on the key: the second insert is refused and finds the row.
CREATE TABLE V_MV_COMANDACAB (
    FECHA datetime NOT NULL,
    CERRADA bit NULL,
    USUARIO varchar(50) NULL,
    FECHAHORA datetime NULL,
    CONSTRAINT PK_V_MV_COMANDACAB PRIMARY KEY (FECHA)
)

-- The cash record of a box and day: opened by the first Z of the day, its balances written by
-- every Z. Never two records for one box and day, never one number for two.
CREATE TABLE V_MV_CIERRECAJA (
    IdCierre int NOT NULL,
    FechaOperativa datetime NULL,
    Usuario varchar(50) NULL,
    Unegocio char(4) NULL,
    IdCaja char(4) NULL,
    FechaApertura datetime NULL,
    FECHACIERRE datetime NULL,
    TotalVenta money NULL DEFAULT (0),
    TotalProforma money NULL DEFAULT (0),
    TotalCob money NULL DEFAULT (0),
    TotalCobP money NULL DEFAULT (0),
    TotalOtrosIngresos money NULL DEFAULT (0),
    TotalGastos money NULL DEFAULT (0),
    TotalTarjetas money NULL DEFAULT (0),
    TotalEfectivo money NULL DEFAULT (0),
    TotalEfectivoInformado money NULL DEFAULT (0),
    TotalOtros money NULL DEFAULT (0),
    CambioInicial money NULL DEFAULT (0),
    CambioFinal money NULL DEFAULT (0),
    DifCaja money NULL DEFAULT (0),
    CONSTRAINT PK_V_MV_CIERRECAJA PRIMARY KEY (IdCierre),
    CONSTRAINT UQ_V_MV_CIERRECAJA_CAJA_FECHA UNIQUE (IdCaja, FechaOperativa)
)

-- The sales VAT book: the summary row of each sales voucher's entry (the row that carries the
-- book's columns), pro-formas and their credit notes left out.
CREATE VIEW LibroIvaVentas AS
SELECT a.Fecha AS FECHA, a.TC, a.Sucursal AS SUCURSAL, a.Numero AS NUMERO, a.Letra AS LETRA, a.IdCajas AS IDCAJAS,
       a.Cuenta AS CUENTA, a.[Debe-Haber] AS [DEBE-HABER], a.Importe AS IMPORTE, a.LIVA_TOTAL, a.LIVA_IMPIVA,
       a.LIVA_IMPIVA2, a.LIVA_IMPIVA3, a.LIVA_IMPIVA4
FROM MV_ASIENTOS a
WHERE a.LIVA_TIPO IN ('Zureri', 'VENTAS') AND NOT a.TC IN ('FP', 'NCFP')

-- The money side of the receipts: their entry rows on an account with a means of payment.
CREATE VIEW v_cobranzasporusuario AS
SELECT a.Fecha AS FECHA, a.TC, a.IdCajas AS IDCAJAS, a.USUARIO_LOGEADO, a.Cuenta AS CUENTA,
       a.[Debe-Haber] AS [DEBE-HABER], a.Importe AS IMPORTE
FROM MV_ASIENTOS a INNER JOIN MA_CUENTAS c ON c.CODIGO = a.Cuenta
WHERE a.TC IN ('CB', 'CBCT', 'CBFP') AND NOT c.MEDIODEPAGO IS NULL AND c.MEDIODEPAGO <> ''

-- Every entry row on an account with a means of payment, signed: debits add, credits subtract.
CREATE VIEW VT_CONSOLIDADO_CAJA AS
SELECT a.Fecha AS FECHA, a.IdCajas AS IDCAJAS, a.Cuenta AS CUENTA, c.DESCRIPCION,
       a.Importe * CASE WHEN a.[Debe-Haber] = 'D' THEN 1 ELSE -1 END AS SALDO, a.Moneda AS MONEDA,
       a.cotizacion AS COTIZACION
FROM MV_ASIENTOS a INNER JOIN MA_CUENTAS c ON c.CODIGO = a.Cuenta
WHERE NOT c.MEDIODEPAGO IS NULL AND c.MEDIODEPAGO <> ''

-- The day's reads of a box, and the operating-date proposal's latest voucher of the sales types.
CREATE INDEX IX_MV_ASIENTOS_FECHA_CAJA ON MV_ASIENTOS (Fecha, IdCajas)
CREATE INDEX IX_V_MV_CPTE_TC_FECHA ON V_MV_CPTE (TC, Fecha)
