-- The article window's outside services, each setting only when absent and empty until the shop
-- sets it: the master article base (WSArticulos), the pictures host (UrlImagenesUPC) and the web
-- search host (UrlBuscadorWeb).
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'WSArticulos') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('WSArticulos', '', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'UrlImagenesUPC') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('UrlImagenesUPC', '', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'UrlBuscadorWeb') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('UrlBuscadorWeb', '', '', 0, 'DATOS')
