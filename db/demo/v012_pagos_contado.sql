-- The cash account's optional code a cash invoice is offered first, and no receipt printed
-- by default at the counter.
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('MEDIODEPAGOCONTADO', '1', '', 0, 'VENTAS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('IMPRIMERECIBO_KR_V_MV_VENTAS', '0', '', 0, 'VENTAS')
