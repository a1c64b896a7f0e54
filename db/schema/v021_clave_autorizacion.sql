-- Approval requests of business-policy exceptions and their answers: one row per voucher,
-- article and reason, written by the voucher window and answered by the supervisor's station.
-- No unique key on the request columns: the save's automatic credit approval has no article and
-- a voucher saved again in a modification mode writes it again.
CREATE TABLE MA_CLAVEPIN (
    ID int IDENTITY(1,1) NOT NULL,
    FECHASOLICITUD varchar(8) NULL,
    HORASOLICITUD varchar(5) NULL,
    TC char(4) NULL,
    IDCOMPROBANTE varchar(13) NULL,
    IDARTICULO char(25) NULL,
    MOTIVO varchar(2) NULL,
    Mensaje_1 varchar(255) NULL,
    Autorizado int NULL,
    Mensaje_2 varchar(100) NULL,
    USUARIO varchar(50) NULL,
    FECHA varchar(8) NULL,
    HORA varchar(5) NULL,
    CONSTRAINT PK_MA_CLAVEPIN PRIMARY KEY (ID)
)
CREATE INDEX IX_MA_CLAVEPIN_CPTE ON MA_CLAVEPIN (TC, IDCOMPROBANTE)
