-- The operating period the voucher date is checked against, and one stored invoice of point of
-- sale 1 (letter A, to the final consumer, with its line and its entry) so that the key and date
-- checks meet a stored voucher. It was numbered by hand (100), so the booklet's next number A
-- stays 1.

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('FECHAOPERDESDE', '01/01/2024', '', 0, 'DATOS')

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('FECHAOPERHASTA', '31/12/2030', '', 0, 'DATOS')

INSERT INTO V_MV_CPTE (Fecha, TC, IdComprobante, IdComplemento, Cuenta, Nombre, Localidad, CondicionIva, IDCOND_CPRA_VTA, ClasePrecio, idmotivocpravta, IdVendedor, IdDeposito, IdLista, ImporteInsumos, Importe, Importe_S_IVA, AlicIva, ImporteIVA, NetoGravado, Moneda, Cotizacion, USUARIO, UNEGOCIO, SUCURSAL, NUMERO, LETRA, FechaHora_Grabacion, ANULADA) VALUES ('2024-01-15', 'FC  ', '000100000100A', 0, '1', 'CONSUMIDOR FINAL', 'Córdoba', '   5', '   1', 1, '   1', '   1', '   1', '   1', 890, 890, 735.54, 21, 154.46, 735.54, '   1', 1, 'admin', '   1', '0001', '00000100', 'A', '2024-01-15 10:30:00', 0)

INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, IdUnidad, IdUnidadBase, Cantidad, Importe, Importe_S_IVA, Total, IdLista, AlicIVA, IdDeposito) VALUES ('FC  ', '000100000100A', 0, '                     1003', 1, 'Harina 000 1 kg', 'UN  ', 'UN  ', 1, 890, 735.54, 890, '   1', 21, '   1')

INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, cotizacion, Unegocio) VALUES ('2024-01-15', 1, 1, '1', 1, 'D', 890, 2024, 'FC  ', '0001', '00000100', 'A', 'VTAS', 'Factura A 0001-00000100', '   1', 1, '   1')

INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, cotizacion, Unegocio) VALUES ('2024-01-15', 1, 1, '4.1.01', 2, 'H', 735.54, 2024, 'FC  ', '0001', '00000100', 'A', 'VTAS', 'Factura A 0001-00000100', '   1', 1, '   1')

INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, cotizacion, Unegocio) VALUES ('2024-01-15', 1, 1, '2.1.05', 3, 'H', 154.46, 2024, 'FC  ', '0001', '00000100', 'A', 'VTAS', 'Factura A 0001-00000100', '   1', 1, '   1')
