-- The milk exempt by law is booked in the sales VAT book as exempt, as the agency receives it:
-- the article lines without VAT move from the untaxed column to the exempt one.
DELETE FROM TA_CONFIGURACION WHERE Clave = 'ArtExentoaNoGrav'
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('ArtExentoaNoGrav', 'SI', '', 0, 'DATOS')
