-- The contacts of an account with their mobile and telephone numbers, as the WhatsApp pane of
-- the mail form lists them for its number.
CREATE VIEW VT_MA_CUENTAS_CONTACTOS AS
SELECT k.CUENTAREL AS CUENTA, k.NOMBRE_Y_APELLIDO AS NOMBRE_Y_APELLIDO, k.CELULAR AS CELULAR, k.TELEFONO AS TELEFONO
FROM MA_CONTACTOS k
