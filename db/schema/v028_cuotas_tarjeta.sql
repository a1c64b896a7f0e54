-- The instalment plans of a card account (number of instalments and the surcharge in percent
-- the card charges for them) and the two depreciation accounts of a fixed-asset account.

CREATE TABLE TA_MONEDAS_BILLETE (
    CUENTA varchar(15) NOT NULL,
    DENOMINACION int NOT NULL,
    DESCRIPCION varchar(50) NULL,
    RECARGO numeric(18,4) NULL,
    CONSTRAINT PK_TA_MONEDAS_BILLETE PRIMARY KEY (CUENTA, DENOMINACION)
)

ALTER TABLE MA_CUENTAS ADD CODIGO_DEPREC_ACUMULADA varchar(15) NULL, CODIGO_DEPREC_EJERCICIO varchar(15) NULL
