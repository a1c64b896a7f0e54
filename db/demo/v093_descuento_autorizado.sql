-- The cashier gives discounts up to the maximum (MAXDTO, 20); one above it is kept in its line
-- and submitted to a supervisor when the voucher is saved.
UPDATE TA_USUARIOS SET V_DESCUENTOS = 1 WHERE NOMBRE IN ('cajero', 'CAJEROS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('PIDECLAVE_DESCUENTOS', 'SI', '', 0, 'DATOS')
