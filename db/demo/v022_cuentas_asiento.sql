-- What a sale books on: the VAT surcharge, perception, internal-tax and discount accounts, the
-- retentions a receipt takes, the means of payment by optional code (cash, card coupons,
-- third-party cheques, the bank's current account, the IIBB and Ganancias retentions; the card
-- coupons ask no card data), one bank with its chequebook and accounts, the VAT account settings
-- row, the accounting equivalent of each voucher type and the digits of the chart's levels ("1",
-- "1.1", "1.1.10", "1.1.10.01").

UPDATE MA_CUENTAS SET CODIGOOPCIONAL = '1', MEDIODEPAGO = 'EF' WHERE CODIGO = '1.1.01'
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, CODIGOOPCIONAL, MEDIODEPAGO, NOPIDEDATOSTARJETA) VALUES ('1.1.02', 0, 'Cupones de tarjetas', 0, 0, 'CO', 1, '2', 'TJ', 1)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, CODIGOOPCIONAL, MEDIODEPAGO) VALUES ('1.1.03', 0, 'Cheques de terceros en cartera', 0, 0, 'CO', 1, '3', 'CH')
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('1.1.10', 0, 'Bancos', 1, 0, 'CO', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, CODIGOOPCIONAL, MEDIODEPAGO) VALUES ('1.1.10.01', 0, 'Banco Nación cuenta corriente', 0, 0, 'BC', 1, '4', 'CH')
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('2.1.10', 0, 'Bancos cheques diferidos', 1, 0, 'CO', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('2.1.10.01', 0, 'Banco Nación cheques diferidos', 0, 0, 'BC', 1)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, MEDIODEPAGO) VALUES ('1.1.21', 0, 'Retención IVA sufrida', 0, 0, 'CO', 0, 'RI')
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, CODIGOOPCIONAL, MEDIODEPAGO) VALUES ('1.1.22', 0, 'Retención Ingresos Brutos sufrida', 0, 0, 'CO', 0, '5', 'RB')
UPDATE MA_CUENTAS SET CODIGOOPCIONAL = '6', DESCRIPCION = 'Retención Ganancias sufrida' WHERE CODIGO = '2.1.09'
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('2.1.06', 0, 'IVA Recargo', 0, 0, 'CO', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('2.1.07', 0, 'Percepción IVA', 0, 0, 'CO', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('2.1.08', 0, 'Percepción Ingresos Brutos', 0, 0, 'CO', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('2.1.11', 0, 'Impuestos internos', 0, 0, 'CO', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('4.2.01', 0, 'Descuentos otorgados', 0, 0, 'CO', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('4.2.02', 0, 'Descuentos obtenidos', 0, 0, 'CO', 0)

INSERT INTO TA_CUENTASIVA (CODIGO, DFI_IVARI, DFI_IVAREC, V_DFI_PERCIVA, V_DFI_PERCIB, V_DFI_IMPINT, V_DFI_DESCUENTO, CB_RETIVA, CB_RETIB, CB_RETGAN, CB_DESCUENTO) VALUES ('   1', '2.1.05', '2.1.06', '2.1.07', '2.1.08', '2.1.11', '4.2.01', '1.1.21', '1.1.22', '2.1.09', '4.2.01')

INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('   1', 'Banco de la Nación')
INSERT INTO V_TA_CTRL_CHEQUERAS (IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO) VALUES ('   1', 'A', 1000, 1999, '1.1.10.01', '2.1.10.01')

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_FC', 'FC', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_NC', 'NC', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_ND', 'ND', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_TK', 'TK', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_TKFC', 'TKFC', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_FP', 'FP', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_CB', 'CB', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_CBCT', 'CBCT', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('EQU_PG', 'PG', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CuentaImpuestoInterno', '2.1.11', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CuentaDesCuentosOtorgados', '4.2.01', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CuentaDesCuentosObtenidos', '4.2.02', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CuentaDesCuentosRecibidos', '4.2.02', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Digitos_Capitulo', '1', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Digitos_SubCapitulo', '2', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Digitos_Rubro', '3', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Digitos_SubRubro', '3', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Digitos_Cuenta', '0', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('Digitos_SubCuenta', '0', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TituloBancos', '1.1.10', '', 0, 'CONTABILIDAD')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('TITULOBANCOSDIFERIDO', '2.1.10', '', 0, 'CONTABILIDAD')
