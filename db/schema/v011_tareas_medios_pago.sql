-- A task's estimated minutes, additional description, whether it asks for work-order data, its
-- ledger account and VAT rate; an account's means-of-payment code ("RB", "RG", "RI", "TJ", "CH"),
-- which was a mark: the old marks carry no code and are dropped with the column.

ALTER TABLE V_TA_TAREAS ADD HORASESTIMADAS int NULL DEFAULT (0), DESCRIPCIONADICIONAL varchar(255) NULL,
    PIDEDATOSADIC bit NULL DEFAULT (0), CUENTACONTABLE varchar(15) NULL, TASAIVA numeric(18,4) NULL DEFAULT (0)

DROP VIEW SS_MA_CUENTAS

ALTER TABLE MA_CUENTAS DROP COLUMN MEDIODEPAGO

ALTER TABLE MA_CUENTAS ADD MEDIODEPAGO varchar(4) NULL

CREATE VIEW SS_MA_CUENTAS AS
SELECT * FROM MA_CUENTAS
