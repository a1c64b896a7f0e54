-- A sale condition with a surcharge, so the article query shows its prices raised, and a stored
-- draft of three lines, one of them a decimal quantity of cheese by the kilo.
INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, DTOMAXIMO, PORCRECARGO, HABILITADOPARA) VALUES ('   3', 'Tarjeta 3 cuotas', 0, 0, 10, 'VENTAS')
INSERT INTO V_CPTES_MODELO_CAB (IdCpteModelo, nombre, DETALLE, TCDefault, DepositoOrigen, DepositoDestino, IdMotivoStock, AnclarAlMenu) VALUES (1, 'Pedido semanal', 'Reposición de los lunes', '@@@@', '', '', '', '0')
INSERT INTO V_CPTES_MODELO_DET (IdCpteModelo, IdArticulo, Cantidad, IdUnidad) VALUES (1, '                     1001', 2, 'UN  ')
INSERT INTO V_CPTES_MODELO_DET (IdCpteModelo, IdArticulo, Cantidad, IdUnidad) VALUES (1, '                     3001', 1.5, 'KG  ')
INSERT INTO V_CPTES_MODELO_DET (IdCpteModelo, IdArticulo, Cantidad, IdUnidad) VALUES (1, '                     1004', 3, 'UN  ')
