-- The counter's cash operations on the demo: a money transfer goes to the demo's second cash box,
-- and a cash withdrawal proposes the withdrawal voucher and the cash account (means of payment 1)
-- when the shop has not chosen others.
IF NOT EXISTS (SELECT 1 FROM V_TA_CAJAS WHERE IDCAJAS = '   2') INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   2', 'Caja 2', '   1')
IF NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE Clave = 'TPV_CAJADESTINO') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TPV_CAJADESTINO', '   2', '', 0, 'VENTAS')
IF NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE Clave = 'EQU_QUB_CREDITOCAJA') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_QUB_CREDITOCAJA', 'EGR', '', 0, 'VENTAS')
IF NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE Clave = 'MEDIODEPAGOCONTADO') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('MEDIODEPAGOCONTADO', '1', '', 0, 'VENTAS')
