-- Credit requests and construction quotes on the demo: the internal type "SC" whose booklet numbers
-- the instalment entries (letter X, booked in the sales sub-journal); the card-kind means
-- "Solicitudes de crédito" (optional code 9, no card data asked) that the totals window takes as
-- a credit request, being the account of CtaSolicitudCredito; and the labour (PRECIO7) and
-- material (PRECIO8) amounts of three articles, which a construction quote's lines take again.
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, EXTERNO, MODIFICANUMERACION, DEBEHABER, ES, ESDEBITO, IDDEPOSITO, PIDEVENCIMIENTO, TC_DEFAULT, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO, B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO, C_SUC_DEFAULT, C_NRO_DESDE, C_NRO_HASTA, C_ULTIMO_NRO, E_SUC_DEFAULT, E_NRO_DESDE, E_NRO_HASTA, E_ULTIMO_NRO, M_SUC_DEFAULT, M_NRO_DESDE, M_NRO_HASTA, M_ULTIMO_NRO, R_SUC_DEFAULT, R_NRO_DESDE, R_NRO_HASTA, R_ULTIMO_NRO, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES ('SC  ', 1, 'Cuotas de solicitud de crédito', '   1', 'X', 'VENTAS', 0, 0, 'N', 'N', 0, '   1', 0, 'SC  ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 99999999, 0)
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('SC  ', 'VTAS')
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, CODIGOOPCIONAL, MEDIODEPAGO, NOPIDEDATOSTARJETA) VALUES ('1.1.09', 0, 'Solicitudes de crédito', 0, 0, '', 1, '   9', 'TJ', 1)
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'CtaSolicitudCredito') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CtaSolicitudCredito', '1.1.09', '', 0, 'DATOS')
UPDATE V_MA_ARTICULOS SET PRECIO7 = 30, PRECIO8 = 120.5 WHERE IDARTICULO = '                     1004'
UPDATE V_MA_ARTICULOS SET PRECIO7 = 45.25, PRECIO8 = 210 WHERE IDARTICULO = '                     1005'
UPDATE V_MA_ARTICULOS SET PRECIO7 = 12, PRECIO8 = 87.75 WHERE IDARTICULO = '                     1006'
-- The credit-request means' instalment plans: the voucher takes a payment as a credit request
-- when the instalments chosen carry a surcharge (a "Recargo" line), as 3 and 6 do here.
INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, DESCRIPCION, RECARGO) VALUES ('1.1.09', 1, '1 cuota', 0)
INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, DESCRIPCION, RECARGO) VALUES ('1.1.09', 3, '3 cuotas', 10)
INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, DESCRIPCION, RECARGO) VALUES ('1.1.09', 6, '6 cuotas', 20)
