-- Cost centres of the entry lines: an account's distribution table becomes a code (it was a
-- mark, which read as a table on every account; the old marks carry no code and go with the
-- column), heading cost centres, the accounts' own split (by business unit when it varies) and
-- the distribution tables shared by accounts.

DROP VIEW SS_MA_CUENTAS

ALTER TABLE MA_CUENTAS DROP COLUMN CC_DIST

ALTER TABLE MA_CUENTAS ADD CC_DIST char(4) NULL

CREATE VIEW SS_MA_CUENTAS AS
SELECT * FROM MA_CUENTAS

ALTER TABLE TA_CCOSTO ADD TITULO bit NULL DEFAULT (0)

CREATE TABLE MA_CUENTASCCOSTO (
    CODIGO varchar(15) NOT NULL,
    CCOSTO char(4) NOT NULL,
    PORCENTAJE numeric(18,4) NULL DEFAULT (0),
    VARIABLEPORUD bit NULL DEFAULT (0),
    PIDECONFIRMACION bit NULL DEFAULT (0),
    CONSTRAINT PK_MA_CUENTASCCOSTO PRIMARY KEY (CODIGO, CCOSTO)
)

CREATE TABLE MA_CUENTASCCOSTO_UNEG (
    CODIGO varchar(15) NOT NULL,
    UNEGOCIO char(4) NOT NULL,
    CCOSTO char(4) NOT NULL,
    PORCENTAJE numeric(18,4) NULL DEFAULT (0),
    CONSTRAINT PK_MA_CUENTASCCOSTO_UNEG PRIMARY KEY (CODIGO, UNEGOCIO, CCOSTO)
)

CREATE TABLE MA_CUENTAS_CCDIST (
    CODIGO char(4) NOT NULL,
    NOMBRE varchar(100) NULL,
    CONCEPTO varchar(100) NULL,
    CCOSTO char(4) NOT NULL,
    PORCENTAJE numeric(18,4) NULL DEFAULT (0),
    PIDECONFIRMACION bit NULL DEFAULT (0),
    CONSTRAINT PK_MA_CUENTAS_CCDIST PRIMARY KEY (CODIGO, CCOSTO)
)
