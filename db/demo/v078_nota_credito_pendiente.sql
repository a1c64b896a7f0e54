-- A return to supplier 5 books the credit note the shop now expects from it ("NC Pendiente",
-- type NCPE, letter X at point of sale 1): the supplier owes the return with its VAT, credited to
-- the differences with suppliers and the VAT of the goods' differences. The purchase motive 1
-- serves it, condition 1's purchase VAT credit is the fiscal credit account, and the supplier buys
-- on the condition enabled for purchases, from a purchase list with the yerba and the sugar at cost.
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, EXTERNO, MODIFICANUMERACION, DEBEHABER, ES, ESDEBITO, IDDEPOSITO, PIDEVENCIMIENTO, TC_DEFAULT, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO, B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO, C_SUC_DEFAULT, C_NRO_DESDE, C_NRO_HASTA, C_ULTIMO_NRO, E_SUC_DEFAULT, E_NRO_DESDE, E_NRO_HASTA, E_ULTIMO_NRO, M_SUC_DEFAULT, M_NRO_DESDE, M_NRO_HASTA, M_ULTIMO_NRO, R_SUC_DEFAULT, R_NRO_DESDE, R_NRO_HASTA, R_ULTIMO_NRO, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES ('NCPE', 1, 'NC Pendiente', '   1', 'X', 'COMPRAS', 0, 0, 'H', 'E', 0, '   1', 0, 'NCPE', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 99999999, 1)
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('NCPE', 'VTAS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CuentaDifMercaderia', '5.1.07', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CuentaDifMercaderiaIVA', '1.1.12', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('NCPE_3', '', '', 0, 'DATOS')
UPDATE TA_CUENTASIVA SET CFI_IVARI = '1.1.72' WHERE CODIGO = '   1' AND CFI_IVARI IS NULL
UPDATE V_TA_MOTIVOCPRA SET HABILITADOPARA = 'NCPE' WHERE IDMOTIVOCPRA = '   1'
UPDATE MA_CUENTASADIC SET IDCOND_CPRA_VTA = '  65' WHERE CODIGO = '5'
INSERT INTO V_MA_PRECIOSCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  50', 'C', 'Compras Mayorista Norte')
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, DESCRIPCIONARTICULO, CONIVA, COSTO, UTILIDAD, PRECIO1, IDMONEDA, RUBRO, IDUNIDAD, DESDETRIGGER) VALUES ('  50', 'C', '                     1001', 'Compras Mayorista Norte', 'Yerba mate 1 kg', 0, 2100, 0, 2100, '   1', '   1', 'UN  ', 0)
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, DESCRIPCIONARTICULO, CONIVA, COSTO, UTILIDAD, PRECIO1, IDMONEDA, RUBRO, IDUNIDAD, DESDETRIGGER) VALUES ('  50', 'C', '                     1002', 'Compras Mayorista Norte', 'Azúcar 1 kg', 0, 700, 0, 700, '   1', '   1', 'UN  ', 0)
UPDATE MA_CUENTASADIC SET IDLISTA = '  50' WHERE CODIGO = '5'
