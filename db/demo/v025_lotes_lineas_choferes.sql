-- The stock motive a sale takes when its lines name none, one driver for the delivery trips and
DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MOTIVOSTOCKDEFAULT'
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('MOTIVOSTOCKDEFAULT', '   1')
INSERT INTO MA_CHOFERES (codigo, apellido, Nombres, VEHICULO) VALUES ('   1', 'Gomez', 'Ramon', 'Camion Ford AB123CD')
-- The trips of the delivery notes are numbered in their own series: point of sale 1, letter X.
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, EXTERNO, MODIFICANUMERACION, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES ('VJ  ', 1, 'Viaje de reparto', '   1', 'X', 'VENTAS', 0, 0, 1, 1, 99999999, 1)
