-- The provincial gross-income perception of the demo: point of sale 0001 is the one the province
-- knows (its vouchers take the customer's rate asked on line or found in the rate lists), the
-- company is a perception agent, and the registered customers 2 and 3 carry the gross-income
-- perception code 2 for both points of sale.
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('PuntoVentaRentas', '0001', '', 0, 'DATOS')
IF NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE Clave = 'AGENTEDERETENCION') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('AGENTEDERETENCION', 'SI', '', 0, 'DATOS')
UPDATE MA_CUENTASADIC SET RETIBR_IDRETENCION = '   2', RETIBR_IDRETENCIONONLINE = '   2' WHERE CODIGO IN ('2', '3')
