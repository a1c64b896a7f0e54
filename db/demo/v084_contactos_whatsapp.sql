-- Customer 2 takes its vouchers through WhatsApp too: its number on the account, and a second
-- contact who has only a telephone.
UPDATE MA_CUENTASADIC SET FAX = '351 555-1234' WHERE CODIGO = '2'
INSERT INTO MA_CONTACTOS (CUENTAREL, NOMBRE_Y_APELLIDO, EMAIL, TELEFONO, MAILPGCB, MAILOT, MAILOC, CELULAR) VALUES ('2', 'Quiroga, Luis', '', '0351-4998877', 0, 0, 0, '')
