-- The demo shop bills and delivers in one go: the window offers "Factura y Remito", whose save
-- asks for the invoice's delivery note and stores it linked to the invoice.
DELETE FROM TA_CONFIGURACION WHERE Clave = 'USAFACTURAYREMITO'
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('USAFACTURAYREMITO', 'SI', '', 0, 'DATOS')
