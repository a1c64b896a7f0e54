-- The operating period the voucher date is checked against.

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('FECHAOPERDESDE', '01/01/2024', '', 0, 'DATOS')

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('FECHAOPERHASTA', '31/12/2030', '', 0, 'DATOS')
