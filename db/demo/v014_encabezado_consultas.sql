-- The demo accounts keep the local currency; their house number stays within the street.

UPDATE MA_CUENTASADIC SET MONEDA = 1

-- The names of the price classes the class box's lookup lists.
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('NOM_PCLASE1', 'Precio de lista', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('NOM_PCLASE2', 'Mayorista', '', 0, 'DATOS')
