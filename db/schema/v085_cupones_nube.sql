-- Coupon campaigns: each campaign with its amount bands, the coupons printed (with their barcode
-- and, for raffles, their number), the print row that carries one coupon's barcode to the coupon
-- form, and the logo files. The branch register gains the columns the cloud fills, and the cloud's
-- own table of accounts exists here too, so that a database of this program can stand as the cloud
-- (in a shop's own database it stays empty).
CREATE TABLE V_MA_PUNTOS (
    ID int IDENTITY(1,1) NOT NULL,
    DESCRIPCION varchar(100) NULL,
    BAJA bit NULL DEFAULT (0),
    FH_DESDE datetime NULL,
    FH_HASTA datetime NULL,
    CONDICION int NULL,
    LISTA_CONDICIONES varchar(1000) NULL,
    SOLO_VIGENCIA int NULL,
    OPCION int NULL,
    CUPON_PROXIMO bigint NULL DEFAULT (1),
    CUPON_HASTA bigint NULL,
    VALOR numeric(18,2) NULL,
    IMPRESORA varchar(200) NULL,
    RUTA_FORMULARIO varchar(255) NULL,
    LOGO image NULL,
    CONSTRAINT PK_V_MA_PUNTOS PRIMARY KEY (ID)
)

CREATE TABLE V_MA_PUNTOS_DET (
    ID int IDENTITY(1,1) NOT NULL,
    ID_PADRE int NULL,
    DESDE numeric(18,2) NULL,
    HASTA numeric(18,2) NULL,
    CANTIDAD int NULL,
    CONSTRAINT PK_V_MA_PUNTOS_DET PRIMARY KEY (ID)
)

CREATE INDEX IX_V_MA_PUNTOS_DET_ID_PADRE ON V_MA_PUNTOS_DET (ID_PADRE)

CREATE TABLE V_MV_PUNTOS_IMPRESOS (
    ID bigint IDENTITY(1,1) NOT NULL,
    ID_PADRE int NULL,
    FH_IMPRESO datetime NULL,
    SUCURSAL int NULL,
    NUMERO_CONTROL int NULL,
    CAJA_EMISION char(4) NULL,
    NUMERO_SORTEO bigint NULL,
    CODIGOBARRA varchar(40) NULL,
    CONSTRAINT PK_V_MV_PUNTOS_IMPRESOS PRIMARY KEY (ID)
)

CREATE TABLE AUX_MA_PUNTOS (
    USUARIO varchar(50) NULL,
    ID_BARRA bigint NULL,
    CBARRA varchar(40) NULL,
    ES_PRUEBAS bit NULL DEFAULT (0),
    ID_PADRE int NULL
)

CREATE TABLE TA_LOGOS (
    IDLOGO char(20) NOT NULL,
    RUTA varchar(255) NULL,
    CONSTRAINT PK_TA_LOGOS PRIMARY KEY (IDLOGO)
)

ALTER TABLE V_TA_TPV ADD IDCLIENTE varchar(250) NULL, CODCLIENTE varchar(15) NULL, BASESERVIDOR varchar(100) NULL,
    SERVERREMOTO varchar(100) NULL

CREATE TABLE NUBE_LICENCIAS (
    CUENTA varchar(20) NOT NULL,
    IDCLIENTE varchar(250) NULL,
    FTPSERVER varchar(250) NULL,
    FTPUSUARIO varchar(250) NULL,
    FTPCLAVE varchar(150) NULL,
    CONSTRAINT PK_NUBE_LICENCIAS PRIMARY KEY (CUENTA)
)
