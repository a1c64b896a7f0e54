-- The print data of a stored voucher: the print work table made again with room for what its rows
-- carry (task rows hold rich text; SECCION holds section titles, lot summaries and customs-dispatch
-- texts, compared with "=", so varchar(max) rather than text), the table of the voucher's QR and
-- logo images, and the order lines still to deliver.
-- AUX_MV_CPTE is a work table: a station's rows live only until that station's next print, so
-- dropping the rows it held loses nothing.
DROP TABLE AUX_MV_CPTE

CREATE TABLE AUX_MV_CPTE (
    TC char(4) NULL,
    USUARIO varchar(100) NULL,
    TIPO varchar(20) NULL,
    SECCION varchar(max) NULL,
    IDCOMPROBANTE char(13) NULL,
    IDCOMPLEMENTO int NULL,
    Columna1 varchar(max) NULL,
    Columna2 varchar(max) NULL,
    Columna3 varchar(max) NULL,
    Columna4 varchar(max) NULL,
    Columna5 varchar(max) NULL,
    Columna6 varchar(max) NULL,
    Columna7 varchar(max) NULL,
    Columna8 varchar(max) NULL,
    Encabezado text NULL,
    PieDePagina text NULL,
    Columna9 varchar(max) NULL,
    Columna10 varchar(max) NULL,
    Columna11 varchar(max) NULL,
    Columna12 varchar(max) NULL,
    Columna13 varchar(max) NULL,
    Columna14 varchar(max) NULL,
    Columna15 varchar(max) NULL,
    Columna16 varchar(max) NULL,
    COLUMNA17 varchar(max) NULL,
    ImporteEnLetras varchar(500) NULL,
    CANTIDAD_ORIGEN numeric(18,4) NULL DEFAULT (0),
    ID int IDENTITY(1,1) NOT NULL,
    CONSTRAINT PK_AUX_MV_CPTE PRIMARY KEY (ID)
)

CREATE INDEX IX_AUX_MV_CPTE_COMPROBANTE ON AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO)

-- One row per voucher, whoever printed it last: its QR code, the agency's picture and the logo.
CREATE TABLE AUX_MV_CPTEQR (
    Usuario varchar(50) NULL,
    TC char(4) NOT NULL,
    IdComprobante char(13) NOT NULL,
    muestra_logo varchar(2) NULL,
    QR_AFIP image NULL,
    IMG_AFIP image NULL,
    LOGO_EMPRESA image NULL,
    CONSTRAINT PK_AUX_MV_CPTEQR PRIMARY KEY (TC, IdComprobante)
)

-- The lines of orders with a quantity still to deliver.
CREATE VIEW VT_V_MV_INSUMOS_NPPENDIENTE AS
SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, CANTIDADAFACTURAR AS PENDIENTE FROM V_MV_CPTEINSUMOS
WHERE TC = 'NP' AND CANTIDADAFACTURAR > 0
