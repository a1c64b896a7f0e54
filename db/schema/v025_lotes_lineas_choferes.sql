-- Lot and serial lists of a voucher line hold up to 250 characters (a line with many lots merges
-- them into one list), and the drivers of the delivery trips get their table. The data layer
-- cannot widen a column in place on every engine, so the line table is rebuilt: its rows go to a
-- work table, the table is made again with the wider columns and its indexes, and the rows come
-- back in their order.
CREATE TABLE KR_TMP_CPTEINSUMOS (
    Id int NOT NULL,
    TC char(4) NOT NULL,
    IdComprobante char(13) NOT NULL,
    IdComplemento int NOT NULL,
    IdArticulo char(25) NOT NULL,
    Secuencia int NOT NULL,
    Descripcion varchar(150) NULL,
    Nro_Lote varchar(250) NULL,
    IdOrigen char(4) NULL,
    Nro_Serie varchar(250) NULL,
    IdUnidad char(4) NULL,
    IdUnidadBase char(4) NULL,
    Cantidad numeric(18,4) NULL DEFAULT (0),
    CantidadUD numeric(18,4) NULL DEFAULT (0),
    EQUIV_UDBASE numeric(18,4) NULL DEFAULT (0),
    Costo money NULL DEFAULT (0),
    Importe money NULL DEFAULT (0),
    Importe_S_IVA money NULL DEFAULT (0),
    Impuestos money NULL DEFAULT (0),
    ImpuestosITC money NULL DEFAULT (0),
    ITC money NULL DEFAULT (0),
    Total money NULL DEFAULT (0),
    Exento bit NULL DEFAULT (0),
    IdLista char(4) NULL,
    PorcDto numeric(18,4) NULL DEFAULT (0),
    ImporteDto money NULL DEFAULT (0),
    AlicIVA numeric(18,4) NULL DEFAULT (0),
    AlicIVARec numeric(18,4) NULL DEFAULT (0),
    TotalFinal money NULL DEFAULT (0),
    IdCaja char(4) NULL,
    Presentacion varchar(50) NULL,
    PrecioOld money NULL DEFAULT (0),
    Precio_Lista money NULL DEFAULT (0),
    Espesor numeric(18,4) NULL DEFAULT (0),
    Ancho numeric(18,4) NULL DEFAULT (0),
    UD_PR char(4) NULL,
    IMPORTE_UD money NULL DEFAULT (0),
    ControladoPor varchar(20) NULL,
    CANTIDAD_ORIGEN numeric(18,4) NULL DEFAULT (0),
    IdDeposito char(4) NULL,
    CANTIDADPREPARADA numeric(18,4) NULL DEFAULT (0),
    CANTIDADAFACTURAR numeric(18,4) NULL DEFAULT (0),
    CANTIDADPREPARADAUD numeric(18,4) NULL DEFAULT (0),
    CANTIDADAFACTURARUD numeric(18,4) NULL DEFAULT (0),
    StockAct numeric(18,4) NULL DEFAULT (0),
    CANT_BL numeric(18,4) NULL DEFAULT (0),
    CANT_KG numeric(18,4) NULL DEFAULT (0),
    CANT_M3 numeric(18,4) NULL DEFAULT (0),
    codigoArtProveedor char(25) NULL,
    RECEPCION numeric(18,4) NULL DEFAULT (0)
)

INSERT INTO KR_TMP_CPTEINSUMOS (Id, TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, Nro_Lote, IdOrigen, Nro_Serie, IdUnidad, IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Costo, Importe, Importe_S_IVA, Impuestos, ImpuestosITC, ITC, Total, Exento, IdLista, PorcDto, ImporteDto, AlicIVA, AlicIVARec, TotalFinal, IdCaja, Presentacion, PrecioOld, Precio_Lista, Espesor, Ancho, UD_PR, IMPORTE_UD, ControladoPor, CANTIDAD_ORIGEN, IdDeposito, CANTIDADPREPARADA, CANTIDADAFACTURAR, CANTIDADPREPARADAUD, CANTIDADAFACTURARUD, StockAct, CANT_BL, CANT_KG, CANT_M3, codigoArtProveedor, RECEPCION)
SELECT Id, TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, Nro_Lote, IdOrigen, Nro_Serie, IdUnidad, IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Costo, Importe, Importe_S_IVA, Impuestos, ImpuestosITC, ITC, Total, Exento, IdLista, PorcDto, ImporteDto, AlicIVA, AlicIVARec, TotalFinal, IdCaja, Presentacion, PrecioOld, Precio_Lista, Espesor, Ancho, UD_PR, IMPORTE_UD, ControladoPor, CANTIDAD_ORIGEN, IdDeposito, CANTIDADPREPARADA, CANTIDADAFACTURAR, CANTIDADPREPARADAUD, CANTIDADAFACTURARUD, StockAct, CANT_BL, CANT_KG, CANT_M3, codigoArtProveedor, RECEPCION FROM V_MV_CPTEINSUMOS

DROP TABLE V_MV_CPTEINSUMOS

CREATE TABLE V_MV_CPTEINSUMOS (
    Id int IDENTITY(1,1) NOT NULL,
    TC char(4) NOT NULL,
    IdComprobante char(13) NOT NULL,
    IdComplemento int NOT NULL,
    IdArticulo char(25) NOT NULL,
    Secuencia int NOT NULL,
    Descripcion varchar(150) NULL,
    Nro_Lote varchar(250) NULL,
    IdOrigen char(4) NULL,
    Nro_Serie varchar(250) NULL,
    IdUnidad char(4) NULL,
    IdUnidadBase char(4) NULL,
    Cantidad numeric(18,4) NULL DEFAULT (0),
    CantidadUD numeric(18,4) NULL DEFAULT (0),
    EQUIV_UDBASE numeric(18,4) NULL DEFAULT (0),
    Costo money NULL DEFAULT (0),
    Importe money NULL DEFAULT (0),
    Importe_S_IVA money NULL DEFAULT (0),
    Impuestos money NULL DEFAULT (0),
    ImpuestosITC money NULL DEFAULT (0),
    ITC money NULL DEFAULT (0),
    Total money NULL DEFAULT (0),
    Exento bit NULL DEFAULT (0),
    IdLista char(4) NULL,
    PorcDto numeric(18,4) NULL DEFAULT (0),
    ImporteDto money NULL DEFAULT (0),
    AlicIVA numeric(18,4) NULL DEFAULT (0),
    AlicIVARec numeric(18,4) NULL DEFAULT (0),
    TotalFinal money NULL DEFAULT (0),
    IdCaja char(4) NULL,
    Presentacion varchar(50) NULL,
    PrecioOld money NULL DEFAULT (0),
    Precio_Lista money NULL DEFAULT (0),
    Espesor numeric(18,4) NULL DEFAULT (0),
    Ancho numeric(18,4) NULL DEFAULT (0),
    UD_PR char(4) NULL,
    IMPORTE_UD money NULL DEFAULT (0),
    ControladoPor varchar(20) NULL,
    CANTIDAD_ORIGEN numeric(18,4) NULL DEFAULT (0),
    IdDeposito char(4) NULL,
    CANTIDADPREPARADA numeric(18,4) NULL DEFAULT (0),
    CANTIDADAFACTURAR numeric(18,4) NULL DEFAULT (0),
    CANTIDADPREPARADAUD numeric(18,4) NULL DEFAULT (0),
    CANTIDADAFACTURARUD numeric(18,4) NULL DEFAULT (0),
    StockAct numeric(18,4) NULL DEFAULT (0),
    CANT_BL numeric(18,4) NULL DEFAULT (0),
    CANT_KG numeric(18,4) NULL DEFAULT (0),
    CANT_M3 numeric(18,4) NULL DEFAULT (0),
    codigoArtProveedor char(25) NULL,
    RECEPCION numeric(18,4) NULL DEFAULT (0),
    CONSTRAINT PK_V_MV_CPTEINSUMOS PRIMARY KEY (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia),
    CONSTRAINT UQ_V_MV_CPTEINSUMOS_1 UNIQUE (Id)
)

INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, Nro_Lote, IdOrigen, Nro_Serie, IdUnidad, IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Costo, Importe, Importe_S_IVA, Impuestos, ImpuestosITC, ITC, Total, Exento, IdLista, PorcDto, ImporteDto, AlicIVA, AlicIVARec, TotalFinal, IdCaja, Presentacion, PrecioOld, Precio_Lista, Espesor, Ancho, UD_PR, IMPORTE_UD, ControladoPor, CANTIDAD_ORIGEN, IdDeposito, CANTIDADPREPARADA, CANTIDADAFACTURAR, CANTIDADPREPARADAUD, CANTIDADAFACTURARUD, StockAct, CANT_BL, CANT_KG, CANT_M3, codigoArtProveedor, RECEPCION)
SELECT TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, Nro_Lote, IdOrigen, Nro_Serie, IdUnidad, IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Costo, Importe, Importe_S_IVA, Impuestos, ImpuestosITC, ITC, Total, Exento, IdLista, PorcDto, ImporteDto, AlicIVA, AlicIVARec, TotalFinal, IdCaja, Presentacion, PrecioOld, Precio_Lista, Espesor, Ancho, UD_PR, IMPORTE_UD, ControladoPor, CANTIDAD_ORIGEN, IdDeposito, CANTIDADPREPARADA, CANTIDADAFACTURAR, CANTIDADPREPARADAUD, CANTIDADAFACTURARUD, StockAct, CANT_BL, CANT_KG, CANT_M3, codigoArtProveedor, RECEPCION FROM KR_TMP_CPTEINSUMOS ORDER BY Id

DROP TABLE KR_TMP_CPTEINSUMOS

CREATE INDEX IX_V_MV_CPTEINSUMOS_IDARTICULO ON V_MV_CPTEINSUMOS (IDARTICULO)

-- Drivers of the delivery trips: a trip row takes the vehicle and the name from here.
CREATE TABLE MA_CHOFERES (
    codigo char(4) NOT NULL,
    apellido varchar(50) NULL,
    Nombres varchar(50) NULL,
    VEHICULO varchar(50) NULL,
    CONSTRAINT PK_MA_CHOFERES PRIMARY KEY (codigo)
)
