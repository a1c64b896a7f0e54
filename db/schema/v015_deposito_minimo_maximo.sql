-- The minimum and maximum stock of an article in a deposit, with a second pair of limits that
-- applies inside a range of days of the year (day/month, "1/11" to "31/12").

CREATE TABLE V_TA_DEPOSITO_MM (
    IDARTICULO char(25) NOT NULL,
    IDDEPOSITO char(4) NOT NULL,
    MINIMO numeric(18,4) NULL DEFAULT (0),
    MAXIMO numeric(18,4) NULL DEFAULT (0),
    DDMM_DESDE varchar(5) NULL,
    DDMM_HASTA varchar(5) NULL,
    MINIMO_DDMM numeric(18,4) NULL DEFAULT (0),
    MAXIMO_DDMM numeric(18,4) NULL DEFAULT (0),
    CONSTRAINT PK_V_TA_DEPOSITO_MM PRIMARY KEY (IDARTICULO, IDDEPOSITO)
)
