-- Stock posting of a saved voucher: the stock sign a voucher type may store (SIGNO), the inputs
-- an article is made of (V_MA_INSUMOS), and the stock movements keyed by voucher and sequence so
-- that two stations drawing the same stock-voucher number collide on its first row instead of
-- writing one voucher twice. IdComplemento takes 0 when a row leaves it out (purchase-side types).
-- The movements table is rebuilt for the default and the key; the balance views over it are
-- dropped first and made again as they were. Where stored rows already share a voucher, complement
-- and sequence (the opening rows number their sequence per article), that voucher's rows are
-- numbered again 1 to n in their former order.

ALTER TABLE V_TA_CPTE ADD SIGNO smallint NULL

ALTER TABLE TA_COMPROBANTES ADD SIGNO smallint NULL

CREATE TABLE V_MA_INSUMOS (
    IDARTICULO char(25) NOT NULL,
    IDARTICULOINSUMO varchar(25) NOT NULL,
    IDUNIDADINSUMO char(4) NULL,
    CANTIDAD numeric(18,4) NULL DEFAULT (0),
    CONSTRAINT PK_V_MA_INSUMOS PRIMARY KEY (IDARTICULO, IDARTICULOINSUMO)
)

DROP VIEW STK_SERIES_Y_LOTES

DROP VIEW STK_SALDOS_UNIDADES

DROP VIEW STK_STOCK_UDKG

DROP VIEW AC_SALDOSLAYOUT

CREATE TABLE V_MV_STOCK_COPIA (
    Id int NOT NULL,
    TC char(4) NOT NULL,
    IdComprobante char(13) NOT NULL,
    IdComplemento int NOT NULL,
    Secuencia int NOT NULL,
    Fecha datetime NULL,
    IdCaja char(4) NULL,
    IdDeposito char(4) NULL,
    IDDEPOSITO_DESTINO char(4) NULL,
    IdPosicion varchar(20) NULL,
    IdArticulo char(25) NOT NULL,
    Descripcion varchar(150) NULL,
    NroLote varchar(50) NULL,
    ControladoPor varchar(20) NULL,
    IdOrigen char(4) NULL,
    NroSerie varchar(50) NULL,
    IdUnidad char(4) NULL,
    Cantidad numeric(18,4) NULL,
    CantidadUD numeric(18,4) NULL,
    IdUnidadBase char(4) NULL,
    CuentaProveedor varchar(15) NULL,
    IdMotivoStock char(4) NULL,
    PrecioVenta money NULL,
    Importe_S_Iva money NULL,
    Costo money NULL,
    Impuestos money NULL,
    DtoItem money NULL,
    Tc_Origen char(4) NULL,
    IdComprobante_Origen char(13) NULL,
    Id_Origen int NULL,
    IVARI money NULL,
    IVARNI money NULL,
    IdTecnico char(4) NULL,
    EQUIV_UDBASE numeric(18,4) NULL,
    IDINSERT int NULL,
    IDCOMPULSA int NULL,
    Oferta numeric(18,4) NULL,
    IdVendedor char(4) NULL,
    Importe_Ud money NULL,
    Ud_Pr char(4) NULL,
    UNEGOCIO char(4) NULL,
    ARTMONEDA char(4) NULL,
    ARTCOTIZACION numeric(18,6) NULL,
    EnComodato bit NULL,
    CANT_BL numeric(18,4) NULL,
    CANT_KG numeric(18,4) NULL,
    CANT_M3 numeric(18,4) NULL,
    ANULADO bit NULL,
    REVISADO bit NULL,
    CONSTRAINT PK_V_MV_STOCK_COPIA PRIMARY KEY (Id)
)

INSERT INTO V_MV_STOCK_COPIA (Id, TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdCaja, IdDeposito,
    IDDEPOSITO_DESTINO, IdPosicion, IdArticulo, Descripcion, NroLote, ControladoPor, IdOrigen, NroSerie, IdUnidad,
    Cantidad, CantidadUD, IdUnidadBase, CuentaProveedor, IdMotivoStock, PrecioVenta, Importe_S_Iva, Costo, Impuestos,
    DtoItem, Tc_Origen, IdComprobante_Origen, Id_Origen, IVARI, IVARNI, IdTecnico, EQUIV_UDBASE, IDINSERT,
    IDCOMPULSA, Oferta, IdVendedor, Importe_Ud, Ud_Pr, UNEGOCIO, ARTMONEDA, ARTCOTIZACION, EnComodato, CANT_BL,
    CANT_KG, CANT_M3, ANULADO, REVISADO)
SELECT Id, TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdCaja, IdDeposito,
    IDDEPOSITO_DESTINO, IdPosicion, IdArticulo, Descripcion, NroLote, ControladoPor, IdOrigen, NroSerie, IdUnidad,
    Cantidad, CantidadUD, IdUnidadBase, CuentaProveedor, IdMotivoStock, PrecioVenta, Importe_S_Iva, Costo, Impuestos,
    DtoItem, Tc_Origen, IdComprobante_Origen, Id_Origen, IVARI, IVARNI, IdTecnico, EQUIV_UDBASE, IDINSERT,
    IDCOMPULSA, Oferta, IdVendedor, Importe_Ud, Ud_Pr, UNEGOCIO, ARTMONEDA, ARTCOTIZACION, EnComodato, CANT_BL,
    CANT_KG, CANT_M3, ANULADO, REVISADO
FROM V_MV_STOCK

CREATE INDEX IX_V_MV_STOCK_COPIA_CLAVE ON V_MV_STOCK_COPIA (TC, IdComprobante, IdComplemento, Secuencia, Id)

-- The vouchers whose rows share a sequence, and their rows in the order they are numbered again
-- (by former sequence, then by row): the rows in that order take consecutive numbers, and each
-- voucher's first number is taken off.
CREATE TABLE V_MV_STOCK_REPETIDOS (
    TC char(4) NOT NULL,
    IdComprobante char(13) NOT NULL,
    IdComplemento int NOT NULL,
    N int NULL,
    CONSTRAINT PK_V_MV_STOCK_REPETIDOS PRIMARY KEY (TC, IdComprobante, IdComplemento)
)

INSERT INTO V_MV_STOCK_REPETIDOS (TC, IdComprobante, IdComplemento)
SELECT DISTINCT D.TC, D.IdComprobante, D.IdComplemento
FROM (SELECT TC, IdComprobante, IdComplemento FROM V_MV_STOCK_COPIA
      GROUP BY TC, IdComprobante, IdComplemento, Secuencia HAVING COUNT(*) > 1) D

CREATE TABLE V_MV_STOCK_ORDEN (
    N int IDENTITY(1,1) NOT NULL,
    Id int NOT NULL,
    TC char(4) NOT NULL,
    IdComprobante char(13) NOT NULL,
    IdComplemento int NOT NULL,
    CONSTRAINT PK_V_MV_STOCK_ORDEN PRIMARY KEY (N),
    CONSTRAINT UQ_V_MV_STOCK_ORDEN UNIQUE (Id)
)

INSERT INTO V_MV_STOCK_ORDEN (Id, TC, IdComprobante, IdComplemento)
SELECT C.Id, C.TC, C.IdComprobante, C.IdComplemento
FROM V_MV_STOCK_COPIA C, V_MV_STOCK_REPETIDOS R
WHERE R.TC = C.TC AND R.IdComprobante = C.IdComprobante AND R.IdComplemento = C.IdComplemento
ORDER BY C.TC, C.IdComprobante, C.IdComplemento, C.Secuencia, C.Id

DELETE FROM V_MV_STOCK_REPETIDOS

INSERT INTO V_MV_STOCK_REPETIDOS (TC, IdComprobante, IdComplemento, N)
SELECT TC, IdComprobante, IdComplemento, MIN(N) FROM V_MV_STOCK_ORDEN GROUP BY TC, IdComprobante, IdComplemento

DROP TABLE V_MV_STOCK

CREATE TABLE V_MV_STOCK (
    Id int IDENTITY(1,1) NOT NULL,
    TC char(4) NOT NULL,
    IdComprobante char(13) NOT NULL,
    IdComplemento int NOT NULL DEFAULT (0),
    Secuencia int NOT NULL,
    Fecha datetime NULL,
    IdCaja char(4) NULL,
    IdDeposito char(4) NULL,
    IDDEPOSITO_DESTINO char(4) NULL,
    IdPosicion varchar(20) NULL,
    IdArticulo char(25) NOT NULL,
    Descripcion varchar(150) NULL,
    NroLote varchar(50) NULL,
    ControladoPor varchar(20) NULL,
    IdOrigen char(4) NULL,
    NroSerie varchar(50) NULL,
    IdUnidad char(4) NULL,
    Cantidad numeric(18,4) NULL DEFAULT (0),
    CantidadUD numeric(18,4) NULL DEFAULT (0),
    IdUnidadBase char(4) NULL,
    CuentaProveedor varchar(15) NULL,
    IdMotivoStock char(4) NULL,
    PrecioVenta money NULL DEFAULT (0),
    Importe_S_Iva money NULL DEFAULT (0),
    Costo money NULL DEFAULT (0),
    Impuestos money NULL DEFAULT (0),
    DtoItem money NULL DEFAULT (0),
    Tc_Origen char(4) NULL,
    IdComprobante_Origen char(13) NULL,
    Id_Origen int NULL,
    IVARI money NULL DEFAULT (0),
    IVARNI money NULL DEFAULT (0),
    IdTecnico char(4) NULL,
    EQUIV_UDBASE numeric(18,4) NULL DEFAULT (0),
    IDINSERT int NULL,
    IDCOMPULSA int NULL,
    Oferta numeric(18,4) NULL DEFAULT (0),
    IdVendedor char(4) NULL,
    Importe_Ud money NULL DEFAULT (0),
    Ud_Pr char(4) NULL,
    UNEGOCIO char(4) NULL,
    ARTMONEDA char(4) NULL,
    ARTCOTIZACION numeric(18,6) NULL DEFAULT (0),
    EnComodato bit NULL DEFAULT (0),
    CANT_BL numeric(18,4) NULL DEFAULT (0),
    CANT_KG numeric(18,4) NULL DEFAULT (0),
    CANT_M3 numeric(18,4) NULL DEFAULT (0),
    ANULADO bit NULL DEFAULT (0),
    REVISADO bit NULL DEFAULT (0),
    CONSTRAINT PK_V_MV_STOCK PRIMARY KEY (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo),
    CONSTRAINT UQ_V_MV_STOCK_1 UNIQUE (Id),
    CONSTRAINT UQ_V_MV_STOCK_SECUENCIA UNIQUE (TC, IdComprobante, IdComplemento, Secuencia)
)

INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdCaja, IdDeposito,
    IDDEPOSITO_DESTINO, IdPosicion, IdArticulo, Descripcion, NroLote, ControladoPor, IdOrigen, NroSerie, IdUnidad,
    Cantidad, CantidadUD, IdUnidadBase, CuentaProveedor, IdMotivoStock, PrecioVenta, Importe_S_Iva, Costo, Impuestos,
    DtoItem, Tc_Origen, IdComprobante_Origen, Id_Origen, IVARI, IVARNI, IdTecnico, EQUIV_UDBASE, IDINSERT,
    IDCOMPULSA, Oferta, IdVendedor, Importe_Ud, Ud_Pr, UNEGOCIO, ARTMONEDA, ARTCOTIZACION, EnComodato, CANT_BL,
    CANT_KG, CANT_M3, ANULADO, REVISADO)
SELECT C.TC, C.IdComprobante, C.IdComplemento,
    CASE WHEN O.Id IS NULL THEN C.Secuencia ELSE O.N - R.N + 1 END,
    C.Fecha, C.IdCaja, C.IdDeposito,
    C.IDDEPOSITO_DESTINO, C.IdPosicion, C.IdArticulo, C.Descripcion, C.NroLote, C.ControladoPor, C.IdOrigen,
    C.NroSerie, C.IdUnidad, C.Cantidad, C.CantidadUD, C.IdUnidadBase, C.CuentaProveedor, C.IdMotivoStock,
    C.PrecioVenta, C.Importe_S_Iva, C.Costo, C.Impuestos, C.DtoItem, C.Tc_Origen, C.IdComprobante_Origen,
    C.Id_Origen, C.IVARI, C.IVARNI, C.IdTecnico, C.EQUIV_UDBASE, C.IDINSERT, C.IDCOMPULSA, C.Oferta, C.IdVendedor,
    C.Importe_Ud, C.Ud_Pr, C.UNEGOCIO, C.ARTMONEDA, C.ARTCOTIZACION, C.EnComodato, C.CANT_BL, C.CANT_KG,
    C.CANT_M3, C.ANULADO, C.REVISADO
FROM V_MV_STOCK_COPIA C
    LEFT OUTER JOIN V_MV_STOCK_ORDEN O ON O.Id = C.Id
    LEFT OUTER JOIN V_MV_STOCK_REPETIDOS R ON R.TC = O.TC AND R.IdComprobante = O.IdComprobante
        AND R.IdComplemento = O.IdComplemento
ORDER BY C.Id

DROP TABLE V_MV_STOCK_ORDEN

DROP TABLE V_MV_STOCK_REPETIDOS

DROP TABLE V_MV_STOCK_COPIA

CREATE INDEX IX_V_MV_STOCK_ARTICULO ON V_MV_STOCK (IdArticulo, IdDeposito)


-- Balance by lot, serial number and position (a blank position reads as none).
CREATE VIEW STK_SERIES_Y_LOTES AS
SELECT k.IDARTICULO, k.IDDEPOSITO, k.NROLOTE, k.NROSERIE, k.IDPOSICION,
    (SELECT SUM(M.Cantidad) FROM V_MV_STOCK M
     WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO
         AND (M.NroLote = k.NROLOTE OR (M.NroLote IS NULL AND k.NROLOTE IS NULL))
         AND (M.NroSerie = k.NROSERIE OR (M.NroSerie IS NULL AND k.NROSERIE IS NULL))
         AND LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = ISNULL(k.IDPOSICION, '')
         AND ISNULL(M.ANULADO, 0) <> 1) AS CANTIDAD
FROM (SELECT DISTINCT M.IdArticulo AS IDARTICULO, M.IdDeposito AS IDDEPOSITO, M.NroLote AS NROLOTE,
          M.NroSerie AS NROSERIE,
          CASE WHEN LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = '' THEN NULL ELSE LTRIM(RTRIM(M.IdPosicion)) END AS IDPOSICION
      FROM V_MV_STOCK M
      WHERE ISNULL(M.ANULADO, 0) <> 1 AND M.IdDeposito IS NOT NULL) k

-- Balance by unit: the movement's base unit (its own unit when it has none) and the quantity in it.
CREATE VIEW STK_SALDOS_UNIDADES AS
SELECT k.IDARTICULO, k.IDDEPOSITO, k.IDUNIDAD AS EQUIVALENCIA, k.IDUNIDAD,
    (SELECT SUM(CASE WHEN M.IdUnidadBase IS NULL THEN M.Cantidad ELSE M.CantidadUD END) FROM V_MV_STOCK M
     WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO
         AND ISNULL(M.IdUnidadBase, M.IdUnidad) = k.IDUNIDAD AND ISNULL(M.ANULADO, 0) <> 1) AS STOCK
FROM (SELECT DISTINCT M.IdArticulo AS IDARTICULO, M.IdDeposito AS IDDEPOSITO,
          ISNULL(M.IdUnidadBase, M.IdUnidad) AS IDUNIDAD
      FROM V_MV_STOCK M
      WHERE ISNULL(M.ANULADO, 0) <> 1 AND M.IdDeposito IS NOT NULL
          AND ISNULL(M.IdUnidadBase, M.IdUnidad) IS NOT NULL) k

-- Balance in kilos: the movements whose base unit is the kilo unit of the settings.
CREATE VIEW STK_STOCK_UDKG AS
SELECT k.IDARTICULO, k.IDDEPOSITO,
    (SELECT SUM(M.CantidadUD) FROM V_MV_STOCK M
     WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO AND M.IdUnidadBase = k.IDUNIDADBASE
         AND ISNULL(M.ANULADO, 0) <> 1) AS CANTIDADUD
FROM (SELECT DISTINCT M.IdArticulo AS IDARTICULO, M.IdDeposito AS IDDEPOSITO, C.Valor AS IDUNIDADBASE
      FROM V_MV_STOCK M, TA_CONFIGURACION C
      WHERE ISNULL(M.ANULADO, 0) <> 1 AND M.IdDeposito IS NOT NULL AND C.Clave = 'UNIDADDEMEDIDA_KG'
          AND M.IdUnidadBase = C.Valor) k

-- Balance by position, lot and base unit, for the spread of a line over the deposit's positions.
CREATE VIEW AC_SALDOSLAYOUT AS
SELECT k.IDDEPOSITO, k.IDARTICULO, k.IDPOSICION, k.NROLOTE, k.IDUNIDADBASE,
    (SELECT SUM(CASE WHEN M.IdUnidadBase IS NULL THEN M.Cantidad ELSE M.CantidadUD END) FROM V_MV_STOCK M
     WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO
         AND LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = ISNULL(k.IDPOSICION, '')
         AND (M.NroLote = k.NROLOTE OR (M.NroLote IS NULL AND k.NROLOTE IS NULL))
         AND ISNULL(M.IdUnidadBase, M.IdUnidad) = k.IDUNIDADBASE AND ISNULL(M.ANULADO, 0) <> 1) AS SALDO
FROM (SELECT DISTINCT M.IdDeposito AS IDDEPOSITO, M.IdArticulo AS IDARTICULO,
          CASE WHEN LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = '' THEN NULL ELSE LTRIM(RTRIM(M.IdPosicion)) END AS IDPOSICION,
          M.NroLote AS NROLOTE, ISNULL(M.IdUnidadBase, M.IdUnidad) AS IDUNIDADBASE
      FROM V_MV_STOCK M
      WHERE ISNULL(M.ANULADO, 0) <> 1 AND M.IdDeposito IS NOT NULL
          AND ISNULL(M.IdUnidadBase, M.IdUnidad) IS NOT NULL) k
