-- The demo shop's authorisation constant for the supervisor's manual key; kr-db init --demo
-- replaces the placeholder by its salted hash.
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('ConstanteAutorizacion', 'demo:1234', '', 0, 'DATOS')

-- A customer in arrears: an invoice of two months ago under the 30-day sale condition, still
-- unpaid. It lies at point of sale 0099, outside the invoice booklet, so the booklet's next
-- number stays free.
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, AJUSTE, INDICE, BLOQUEO, LIBRO_IVA_COMPRAS, LIBRO_IVA_VENTAS, BIENES, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('22', 0, 'Ferretería Los Álamos', 0, 0, 0, 0, 0, 1, 0, 0, 'CL', 0)
INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, IDCOND_CPRA_VTA, IDLISTA, CLASE, IDMOTIVOVTA, CALLE, CPOSTAL, LOCALIDAD, PROVINCIA, PAIS, DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, MAIL, FAX, IDVENDEDOR, IDVENDEDOR1, IDCOND_CPRA_VTA_VDOR1, LIMITE_CREDITO, LIMITE_CREDITO1, FCC_SIN_OC) VALUES ('22', '', '   2', '   1', 1, '   1', 'Bv. Illia 455', '5000', 'Córdoba', '   3', '   1', '  96', '30123456', '   5', '', '', '   1', '   1', '   2', 0, 0, 0)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, IdVendedor, IDCOND_CPRA_VTA, Importe, Importe_S_IVA, Moneda, SUCURSAL, NUMERO, LETRA, ANULADA) VALUES ('FC  ', '009900000001B', 0, DATEADD(d, -60, GETDATE()), '22', '   1', '   2', 4840, 4000, '   1', '0099', '00000001', 'B', 0)
