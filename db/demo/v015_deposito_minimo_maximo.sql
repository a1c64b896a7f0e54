-- Stock limits of two articles in the central deposit (the mineral water asks for more stock in
-- November and December), and the colours of an article line's cell by its stock: light yellow
-- without a minimum, green above it, light red below it, red otherwise.

INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, MAXIMO_DDMM) VALUES ('                     1001', '   1', 150, 400, NULL, NULL, 0, 0)
INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, MAXIMO_DDMM) VALUES ('                     2001', '   1', 50, 300, '1/11', '31/12', 300, 600)
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Stk_Nivel1', '14745599', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Stk_Nivel2', '12648384', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Stk_Nivel3', '12632319', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Stk_Nivel4', '8421631', '', 0, 'DATOS')
