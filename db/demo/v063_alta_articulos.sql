-- The article window on the demo shop: an unknown code opens it, the new article's price goes
-- into "Lista general" as PRECIO1 with VAT included, outside retail mode, with the barcode as
-- typed and five article digits in a scale barcode. Each setting only when absent.
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'ArticulosPermitealtaAutomatica') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('ArticulosPermitealtaAutomatica', 'SI', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'Tave_ListaPR') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Tave_ListaPR', '1', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'ClasePrecioVenta') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('ClasePrecioVenta', '1', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'MaestroArticuloConIva') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('MaestroArticuloConIva', 'SI', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'RETAIL') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('RETAIL', 'NO', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'CodigoBarraAutomatico') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CodigoBarraAutomatico', 'NO', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'RutaImagenes') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('RutaImagenes', 'Imagenes/ImagenesWeb/', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'TIPOEAN') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TIPOEAN', '', '', 0, 'DATOS')
