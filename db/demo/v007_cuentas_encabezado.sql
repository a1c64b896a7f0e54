-- The final-consumer account and the default sale motive, a second branch of a customer, and the
-- accounting inputs of the default motive for every VAT condition of the demo customers.

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CuentaConsunmidorFinal', '1', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('MotivoVentasDefault', '   1', '', 0, 'DATOS')

INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL, NOMBRE, DOMICILIO, LOCALIDAD, CODIGOPOSTAL, IDPROVINCIA, TELEFONO, BLOQUEO, IVA, IDVENDEDOR, DESCUENTO, FCC_SIN_OC, EXENTOIVASERVICIOS, EXENTOIVAARTICULOS, EXENTOIVAOTROS, LUGARENTREGA) VALUES ('3', 2, 'Martínez, Jorge Alberto (Sucursal Centro)', 'Deán Funes 320', 'Córdoba', '5000', '   3', '', 0, '   6', '   1', 0, 0, 0, 0, 0, 'Deán Funes 320, depósito')

INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, COSTO_MERCADERIA) VALUES ('   1', '   1', '')
INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, COSTO_MERCADERIA) VALUES ('   1', '   4', '')
INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, COSTO_MERCADERIA) VALUES ('   1', '   5', '')
INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, COSTO_MERCADERIA) VALUES ('   1', '   6', '')
