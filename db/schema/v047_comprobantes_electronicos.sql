-- What the electronic authorisation of a voucher keeps: the record of each voucher the tax agency
-- authorised (its CAE, due date, the agency's type, point of sale and number, the outcome and its
-- observations, the amount, and whether the voucher itself was stored), the agency's type code on
-- the voucher, and the agency's codes of the currencies and VAT conditions a request names.
ALTER TABLE V_MV_CPTE_ELECTRONICOS ADD VENCIMIENTO_CAE datetime NULL, TIPO_AFIP smallint NULL, PUNTO_VENTA int NULL,
    NUMERO_AFIP int NULL, RESULTADO char(1) NULL, OBSERVACIONES varchar(1000) NULL, IMPORTE money NULL,
    SIN_COMPROBANTE bit NOT NULL DEFAULT (0), FECHAHORA_GRABACION datetime NULL
ALTER TABLE V_MV_CPTE ADD CodCpteAfip smallint NULL
ALTER TABLE TA_MONEDAS ADD CODIGO_AFIP varchar(3) NULL
ALTER TABLE TA_CONDIVA ADD CODIGO_AFIP smallint NULL
