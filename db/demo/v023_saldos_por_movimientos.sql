-- The demo shop's opening stock as movements of the opening voucher: each article's balance in
-- its own unit takes its stock per deposit (STK_SALDOS_DEPOSITO); the milk is kept by
-- lot (L-2501 and L-2502), a new electric kettle by serial number (five in stock), and the yerba
-- of the central deposit stands partly in the positions A-01 and A-02.

UPDATE V_MV_STOCK SET
    Cantidad = (SELECT S.STOCK FROM STK_SALDOS_DEPOSITO S WHERE S.IDARTICULO = V_MV_STOCK.IdArticulo AND S.DEPOSITO = V_MV_STOCK.IdDeposito),
    CantidadUD = (SELECT S.STOCK FROM STK_SALDOS_DEPOSITO S WHERE S.IDARTICULO = V_MV_STOCK.IdArticulo AND S.DEPOSITO = V_MV_STOCK.IdDeposito)
WHERE TC = 'SI' AND IdComprobante = '000100000001X' AND IdComplemento = 1
    AND EXISTS (SELECT 1 FROM STK_SALDOS_DEPOSITO S WHERE S.IDARTICULO = V_MV_STOCK.IdArticulo AND S.DEPOSITO = V_MV_STOCK.IdDeposito)
    AND EXISTS (SELECT 1 FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = V_MV_STOCK.IdArticulo AND A.IDUNIDAD = V_MV_STOCK.IdUnidadBase)

INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, ORDENINGRESO) VALUES ('   1', 'A-01', 1)
INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, ORDENINGRESO) VALUES ('   1', 'A-02', 2)

-- The yerba: 50 in A-01, 40 in A-02 and the rest of its 120 without position.
UPDATE V_MV_STOCK SET Cantidad = 30, CantidadUD = 30
WHERE TC = 'SI' AND IdComprobante = '000100000001X' AND IdComplemento = 1 AND IdArticulo = '                     1001'
    AND IdDeposito = '   1' AND IdUnidadBase = 'UN  '
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdPosicion, IdArticulo, Descripcion, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 4, 1, '   1', 'A-01', '                     1001', 'Yerba mate 1 kg', 'UN  ', 50, 50, 'UN  ', 0)
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdPosicion, IdArticulo, Descripcion, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 4, 2, '   1', 'A-02', '                     1001', 'Yerba mate 1 kg', 'UN  ', 40, 40, 'UN  ', 0)

-- The milk by lot: its 80 units are lot L-2501 (30) and lot L-2502 (50).
UPDATE V_MA_ARTICULOS SET USALOTE = 1 WHERE IDARTICULO = '                     1007'
DELETE FROM V_MV_STOCK WHERE TC = 'SI' AND IdComprobante = '000100000001X' AND IdArticulo = '                     1007'
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, Descripcion, NroLote, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 4, 1, '   1', '                     1007', 'Leche entera 1 l', 'L-2501', 'UN  ', 30, 30, 'UN  ', 0)
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, Descripcion, NroLote, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 4, 2, '   1', '                     1007', 'Leche entera 1 l', 'L-2502', 'UN  ', 50, 50, 'UN  ', 0)

-- The electric kettle, kept by serial number: five in the central deposit.
INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, IDFAMILIA, COSTO, PRECIO1, TASAIVA, EXENTO, PESABLE, USASERIE, USALOTE, SUSPENDIDO, SUSPENDIDOV, CUENTAPROVEEDOR, DESDETRIGGER, FHALTA, UD_STOCK, UD_CPRA, PUNTOPEDIDO, StockOferta) VALUES ('                     4004', '            7790000000189', 'Pava eléctrica 1,7 l', 'UN  ', '   4', '   1', '03', 18000, 29900, 21, 0, 0, 1, 0, 0, 0, '5', 0, '2025-01-02', 'UN  ', 'UN  ', 2, 0)
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, DESCRIPCIONARTICULO, CONIVA, COSTO, UTILIDAD, PRECIO1, IDMONEDA, RUBRO, IDUNIDAD, DESDETRIGGER) VALUES ('   1', 'V', '                     4004', 'Lista general', 'Pava eléctrica 1,7 l', 1, 18000, 37.23, 29900, '   1', '   4', 'UN  ', 0)
INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, STOCK, PUNTOPEDIDO) VALUES ('                     4004', '   1', 5, 2)
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, Descripcion, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 4, 1, '   1', '                     4004', 'Pava eléctrica 1,7 l', 'PV-0001', 'UN  ', 1, 1, 'UN  ', 0)
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, Descripcion, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 4, 2, '   1', '                     4004', 'Pava eléctrica 1,7 l', 'PV-0002', 'UN  ', 1, 1, 'UN  ', 0)
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, Descripcion, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 4, 3, '   1', '                     4004', 'Pava eléctrica 1,7 l', 'PV-0003', 'UN  ', 1, 1, 'UN  ', 0)
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, Descripcion, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 4, 4, '   1', '                     4004', 'Pava eléctrica 1,7 l', 'PV-0004', 'UN  ', 1, 1, 'UN  ', 0)
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, Descripcion, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 4, 5, '   1', '                     4004', 'Pava eléctrica 1,7 l', 'PV-0005', 'UN  ', 1, 1, 'UN  ', 0)
