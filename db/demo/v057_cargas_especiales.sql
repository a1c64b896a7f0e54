-- Loads after which the prices are offered for update, a pending bond book of customer 21 (bonds
-- 1 to 50 at 24,20, credited to sales), and a pending supplier-difference entry of the supplier
-- (account 5) at point of sale 0099: the supplier's line, the difference in goods and the VAT of
-- the difference (marked "ESIVA" in NroCAI, as the entry window writes it), with no origin voucher
-- and a long detail. The account the setting CUENTADIFMERCADERIAIVA would name is added.

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('RevalorizaRemitos', 'SI', '', 0, 'DATOS')

INSERT INTO V_MV_BONOS (IDTIPOBONO, CUENTA, FECHACARGA, TC, IDCOMPROBANTE, CUENTACREDITO, DESDE, HASTA, UNITARIO, TOTAL) VALUES ('   1', '21', '20250115', NULL, NULL, '4.1.01', 1, 50, 24.2, 1210)

INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('5.1.07', 0, 'Diferencias con proveedores', 0, 0, 'CO', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('1.1.12', 0, 'IVA diferencias de mercadería', 0, 0, 'CO', 0)
INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Detalle, Tc_Origen, CPTE_ORIGEN, CONCILIADO) VALUES ('20250116', 1, 5701, '5', 1, 'D', 1210, 2025, 'NCPE', '0099', '00000011', 'A', 'Diferencia de precio en la factura 0001-00004521: yerba mate facturada a 2.200 contra 2.100 pactados', '', '', '0')
INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Detalle, Tc_Origen, CPTE_ORIGEN, CONCILIADO) VALUES ('20250116', 1, 5701, '5.1.07', 2, 'H', 1000, 2025, 'NCPE', '0099', '00000011', 'A', '', '', '', '0')
INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Detalle, Tc_Origen, CPTE_ORIGEN, CONCILIADO, NroCAI) VALUES ('20250116', 1, 5701, '1.1.12', 3, 'H', 210, 2025, 'NCPE', '0099', '00000011', 'A', '', '', '', '0', 'ESIVA')
