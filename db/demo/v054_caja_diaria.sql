-- The cash movements of the counter: the withdrawal voucher "EGR" (one booklet, letter X at point of
-- sale 1, booked in the cash sub-journal), the expense account withdrawals are charged to, and the
-- settings that propose both in the cash movement window. Point-of-sale mode stays off.
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, EXTERNO, MODIFICANUMERACION, DEBEHABER, ES, ESDEBITO, IDDEPOSITO, PIDEVENCIMIENTO, TC_DEFAULT, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO, B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO, C_SUC_DEFAULT, C_NRO_DESDE, C_NRO_HASTA, C_ULTIMO_NRO, E_SUC_DEFAULT, E_NRO_DESDE, E_NRO_HASTA, E_ULTIMO_NRO, M_SUC_DEFAULT, M_NRO_DESDE, M_NRO_HASTA, M_ULTIMO_NRO, R_SUC_DEFAULT, R_NRO_DESDE, R_NRO_HASTA, R_ULTIMO_NRO, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES ('EGR ', 1, 'Egreso de caja', '   1', 'X', 'Contable', 0, 0, 'H', '', 0, '   1', 0, 'EGR ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 99999999, 1)
INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('CAJA', 'Caja')
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('EGR ', 'CAJA')
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('5.2.02', 0, 'Gastos varios de caja', 0, 0, '', 1)
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_QUB_CREDITOCAJA', 'EGR', '', 0, 'VENTAS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TPV_TCEGRESO', 'EGR', '', 0, 'VENTAS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TPV_CUENTAEGRESO', '5.2.02', '', 0, 'VENTAS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TAVE_CUENTAEGRESO', '5.2.02', '', 0, 'VENTAS')
