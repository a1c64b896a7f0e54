-- The stock motive a sale takes when its lines name none, and one driver for the delivery trips.
DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MOTIVOSTOCKDEFAULT'
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('MOTIVOSTOCKDEFAULT', '   1')
INSERT INTO MA_CHOFERES (codigo, apellido, Nombres, VEHICULO) VALUES ('   1', 'Gomez', 'Ramon', 'Camion Ford AB123CD')
