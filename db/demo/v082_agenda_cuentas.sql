-- Customer 3 (branch 0) has a schedule: an instalment plan of 12 (the third billed next), a
-- monthly subscription named after the billed month, and the stamp duty taken without VAT.
INSERT INTO MA_CUENTAS_AUTOCPTES (CUENTA, SUCURSALCUENTA, FECHAULTMOV) VALUES ('3', 0, NULL)
INSERT INTO MA_CUENTAS_AUTOCPTESDET (CUENTA, SUCURSALCUENTA, CUOTAS, NROULTIMACUOTA, DETALLE, IMPORTE) VALUES ('3', 0, 12, 3, 'Plan heladera exhibidora', 12500)
INSERT INTO MA_CUENTAS_AUTOCPTESDET (CUENTA, SUCURSALCUENTA, CUOTAS, NROULTIMACUOTA, DETALLE, IMPORTE) VALUES ('3', 0, 0, 0, 'Abono <PERIODO>', 8000)
INSERT INTO MA_CUENTAS_AUTOCPTESDET (CUENTA, SUCURSALCUENTA, CUOTAS, NROULTIMACUOTA, DETALLE, IMPORTE) VALUES ('3', 0, 0, 0, 'ESTAMPCABA', 150)
-- The article "*" a financial-discount credit note is made of: its amount is the discount given.
INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, IDFAMILIA, COSTO, PRECIO1, TASAIVA, EXENTO, PESABLE, USASERIE, USALOTE, SUSPENDIDO, SUSPENDIDOV, CUENTAPROVEEDOR, DESDETRIGGER, FHALTA, UD_STOCK, UD_CPRA, PUNTOPEDIDO, StockOferta) VALUES ('                        *', '', 'Descuento financiero', 'UN  ', '   1', '   1', '0101', 0, 0, 21, 0, 0, 0, 0, 0, 0, '', 0, '2026-01-02', 'UN  ', 'UN  ', 0, 0)
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, DESCRIPCIONARTICULO, CONIVA, COSTO, UTILIDAD, PRECIO1, IDMONEDA, RUBRO, IDUNIDAD, DESDETRIGGER) VALUES ('   1', 'V', '                        *', 'Lista general', 'Descuento financiero', 1, 0, 0, 0, '   1', '   1', 'UN  ', 0)
-- The supplier's condition "   2" serves purchases too, so that its debit notes pass the header.
UPDATE V_TA_CPRA_VTA SET HABILITADOPARA = 'VENTAS COMPRAS' WHERE IDCOND_CPRA_VTA = '   2'
-- The supplier's price list "   1" on the purchase side and its purchase reason, as the header of
-- a debit note to it looks them up.
INSERT INTO V_MA_PRECIOSCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('   1', 'C', 'Lista de compras')
UPDATE MA_CUENTASADIC SET IDMOTIVOCPRA = '   1' WHERE CODIGO = '5' AND (IDMOTIVOCPRA IS NULL OR IDMOTIVOCPRA = '')
