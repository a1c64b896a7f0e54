-- The demo shop's authorisation constant for the supervisor's manual key; kr-db init --demo
-- replaces the placeholder by its salted hash.
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('ConstanteAutorizacion', 'demo:1234', '', 0, 'DATOS')
