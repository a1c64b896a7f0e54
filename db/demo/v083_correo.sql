-- Invoices and tickets go out by e-mail on the mail form, where the cashier checks them first;
-- customer 2 has an address and a contact who receives its vouchers. No password in any row: the
-- SMTP password is an installation secret.
INSERT INTO V_MA_EMAIL (CODIGOACTIVADOR, BAJA, SINCONFIRMACION, DE, PARA, ASUNTO, MENSAJE) VALUES ('FC TK TKFC', 0, NULL, 'ventas@demo.local', '', 'Su comprobante ', 'Adjuntamos su comprobante. Gracias por su compra.')
UPDATE MA_CUENTASADIC SET MAIL = 'compras@distribuidoracentro.com.ar' WHERE CODIGO = '2'
INSERT INTO MA_CONTACTOS (CUENTAREL, NOMBRE_Y_APELLIDO, EMAIL, TELEFONO, MAILPGCB, MAILOT, MAILOC, CELULAR) VALUES ('2', 'Pereyra, Ana', 'ana.pereyra@distribuidoracentro.com.ar', '0351-4223344', 1, 0, 0, '+54 9 351 555-1234')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'eMail_formatoadjunto') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('eMail_formatoadjunto', 'PDF', '', 0, 'DATOS')
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'email_de') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('email_de', 'ventas@demo.local', '', 0, 'DATOS')
