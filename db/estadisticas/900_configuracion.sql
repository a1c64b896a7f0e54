-- Installation settings of the statistics database; the tool adds its login.

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TIMEOUT', '90', '', 0, 'BaseDeDatos')
