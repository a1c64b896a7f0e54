-- Demo rows of the bulk line sources: a local supplier and its article, an article ordered by the
-- box of twelve, two order-taking sheets, and three articles of the central deposit below their
-- minimum stock (one with a season across the year end).
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, AJUSTE, INDICE, BLOQUEO, LIBRO_IVA_COMPRAS, LIBRO_IVA_VENTAS, BIENES, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('5901', 0, 'Quesería del Valle', 0, 0, 0, 0, 1, 0, 0, 0, 'PR', 0)
INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, IDCOND_CPRA_VTA, IDLISTA, CLASE, IDMOTIVOVTA, CALLE, CPOSTAL, LOCALIDAD, PROVINCIA, PAIS, DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, MAIL, FAX, IDVENDEDOR, LIMITE_CREDITO, FCC_SIN_OC, PROVEEDORLOCAL) VALUES ('5901', '', '   2', '   1', 1, '   1', 'San Martín 120', '5000', 'Córdoba', '   3', '   1', '  80', '30715554468', '   1', '', '', '   1', 0, 0, 1)

INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, IDFAMILIA, COSTO, PRECIO1, TASAIVA, EXENTO, PESABLE, USASERIE, USALOTE, SUSPENDIDO, SUSPENDIDOV, CUENTAPROVEEDOR, DESDETRIGGER, FHALTA, UD_STOCK, UD_CPRA, PUNTOPEDIDO, StockOferta) VALUES ('                   059-01', '            7790590000011', 'Queso de cabra artesanal', 'UN  ', '   1', '   1', '0102', 3000, 4800, 21, 0, 0, 0, 0, 0, 0, '5901', 0, '2025-01-02', 'UN  ', 'UN  ', 0, 0)
INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, IDFAMILIA, COSTO, PRECIO1, TASAIVA, EXENTO, PESABLE, USASERIE, USALOTE, SUSPENDIDO, SUSPENDIDOV, CUENTAPROVEEDOR, DESDETRIGGER, FHALTA, UD_STOCK, UD_CPRA, UD_TTE, PUNTOPEDIDO, StockOferta) VALUES ('                   059-02', '            7790590000028', 'Galletitas dulces 150 g', 'UN  ', '   1', '   1', '0101', 500, 820, 21, 0, 0, 0, 0, 0, 0, '5', 0, '2025-01-02', 'UN  ', 'UN  ', 'CAJ ', 0, 0)
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, DESCRIPCIONARTICULO, CONIVA, COSTO, UTILIDAD, PRECIO1, IDMONEDA, RUBRO, IDUNIDAD, DESDETRIGGER) VALUES ('   1', 'V', '                   059-01', 'Lista general', 'Queso de cabra artesanal', 1, 3000, 32.23, 4800, '   1', '   1', 'UN  ', 0)
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, DESCRIPCIONARTICULO, CONIVA, COSTO, UTILIDAD, PRECIO1, IDMONEDA, RUBRO, IDUNIDAD, DESDETRIGGER) VALUES ('   1', 'V', '                   059-02', 'Lista general', 'Galletitas dulces 150 g', 1, 500, 35.54, 820, '   1', '   1', 'UN  ', 0)
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('                   059-02', 'CAJ ', 'UN  ', 12)
INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO) VALUES ('                   059-01', '   1', 0)
INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO) VALUES ('                   059-02', '   1', 0)

-- Sheet 1: three articles, one of the local supplier; sheet 2: two articles, the biscuits in
-- units that the order takes by the box.
INSERT INTO V_MV_FORMPEDIDOS (IdFormPedido, IdArticulo, Cantidad, DepositoLocal, DepositoCD, IdLista, FechaCarga, Observaciones, TituloPrimerFiltro, PrimerFiltro) VALUES (1, '                     1001', 6, '   1', '   1', '   1', '2026-12-18', 'Reposición semanal', 'Familia', '0101')
INSERT INTO V_MV_FORMPEDIDOS (IdFormPedido, IdArticulo, Cantidad, DepositoLocal, DepositoCD, IdLista, FechaCarga, Observaciones, TituloPrimerFiltro, PrimerFiltro) VALUES (1, '                   059-01', 4, '   1', '   1', '   1', '2026-12-18', 'Reposición semanal', 'Familia', '0101')
INSERT INTO V_MV_FORMPEDIDOS (IdFormPedido, IdArticulo, Cantidad, DepositoLocal, DepositoCD, IdLista, FechaCarga, Observaciones, TituloPrimerFiltro, PrimerFiltro) VALUES (1, '                     1002', 10, '   1', '   1', '   1', '2026-12-18', 'Reposición semanal', 'Familia', '0101')
INSERT INTO V_MV_FORMPEDIDOS (IdFormPedido, IdArticulo, Cantidad, DepositoLocal, DepositoCD, IdLista, FechaCarga, Observaciones, TituloPrimerFiltro, PrimerFiltro) VALUES (2, '                     1003', 8, '   1', '   1', '   1', '2026-12-19', 'Pedido especial', 'Familia', '0101')
INSERT INTO V_MV_FORMPEDIDOS (IdFormPedido, IdArticulo, Cantidad, DepositoLocal, DepositoCD, IdLista, FechaCarga, Observaciones, TituloPrimerFiltro, PrimerFiltro) VALUES (2, '                   059-02', 36, '   1', '   1', '   1', '2026-12-19', 'Pedido especial', 'Familia', '0101')

-- With the yerba already below its minimum: the salame and the kettle too.
INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, MAXIMO_DDMM) VALUES ('                     3003', '   1', 12, 30, '01/12', '28/02', 20, 40)
INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, MAXIMO_DDMM) VALUES ('                     4004', '   1', 8, 15, NULL, NULL, 0, 0)
