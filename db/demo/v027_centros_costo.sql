-- Cost centres of the demo shop: the sales floor and the warehouse under a heading; sales split
-- 70/30 between them and general costs through a 50/50 distribution table, both complete and
-- flagged, so a sale writes its rows without asking (PIDECONFIRMACION 0 makes the window appear).
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION, TITULO) VALUES ('   1', 'Salón de ventas', 0)
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION, TITULO) VALUES ('   2', 'Depósito', 0)
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION, TITULO) VALUES ('   9', 'Comercial', 1)
INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, VARIABLEPORUD, PIDECONFIRMACION) VALUES ('4.1.01', '   1', 70, 0, 1)
INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, VARIABLEPORUD, PIDECONFIRMACION) VALUES ('4.1.01', '   2', 30, 0, 1)
INSERT INTO MA_CUENTAS_CCDIST (CODIGO, NOMBRE, CONCEPTO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES ('   1', 'Gastos generales', 'Reparto 50/50', '   1', 50, 1)
INSERT INTO MA_CUENTAS_CCDIST (CODIGO, NOMBRE, CONCEPTO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES ('   1', 'Gastos generales', 'Reparto 50/50', '   2', 50, 1)
-- The cost of goods sold account (added with the stock posting) is split through that table.
UPDATE MA_CUENTAS SET CC_DIST = '   1' WHERE CODIGO = '5.1.01'
