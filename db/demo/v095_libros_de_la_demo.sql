-- The demo's books agree: the sample invoices, notes and tickets of point of sale 0099 were stored
-- without their sales entries and VAT book rows, the order and the quotation 0099-00000002 X
-- without their own number, and two sample vouchers without the VAT their net leaves.
--
-- The debit note 0099-00000001 A of 10 500 with a net of 8 677,69 holds 1 822,31 of VAT at 21 %
-- (8 677,69 x 0,21 = 1 822,31; 8 677,69 + 1 822,31 = 10 500); the invoice 0099-00000001 B of
-- 4 840 with a net of 4 000 holds 840 (4 000 x 0,21).
UPDATE V_MV_CPTE SET AlicIva = 21, ImporteIVA = 1822.31, NetoGravado = 8677.69
WHERE TC = 'ND' AND IdComprobante = '009900000001A' AND IdComplemento = 0
UPDATE V_MV_CPTE SET AlicIva = 21, ImporteIVA = 840, NetoGravado = 4000
WHERE TC = 'FC' AND IdComprobante = '009900000001B' AND IdComplemento = 0

UPDATE V_MV_CPTE SET NUMERO = '00000002'
WHERE TC IN ('NP', 'PR') AND IdComprobante = '009900000002X' AND IdComplemento = 0

-- One entry per sample voucher, as a save books it: the customer for the total (a credit note on
-- the credit side), the VAT account for the VAT and the sales account for the net; the first row
-- carries the VAT book's columns, a credit note's with the book's sign.
CREATE TABLE DEMO_ASIENTOS_0099 (
    TC char(4) NOT NULL,
    IdComprobante char(13) NOT NULL,
    Asiento int NOT NULL,
    CONSTRAINT PK_DEMO_ASIENTOS_0099 PRIMARY KEY (TC, IdComprobante)
)

INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('ND  ', '009900000001A', 9001)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000001A', 9002)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000051A', 9003)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000052A', 9004)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000053A', 9005)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000131A', 9006)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000132A', 9007)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000141A', 9008)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000142A', 9009)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000143A', 9010)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000501A', 9011)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000502B', 9012)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('NC  ', '009900000501B', 9013)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('NC  ', '009900000502A', 9014)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('TK  ', '009900000501B', 9015)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('TKFC', '009900000501A', 9016)
INSERT INTO DEMO_ASIENTOS_0099 (TC, IdComprobante, Asiento) VALUES ('FC  ', '009900000001B', 9017)

INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe,
    Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, cotizacion, IdMotivo, CabCuenta, CabNombre, CabCuit,
    CabCondIVA, LIVA_TIPO, LIVA_TOTAL, LIVA_IMPNETOGRAV, LIVA_IMPIVA, LIVA_IMPIVA2, LIVA_ALICIVA, LIVA_ALICIVA2,
    USUARIO_LOGEADO, IdCajas, Unegocio)
SELECT c.Fecha, MONTH(c.Fecha), d.Asiento, c.Cuenta, 1, c.Importe, CASE WHEN c.TC = 'NC' THEN 'H' ELSE 'D' END, c.Importe,
    YEAR(c.Fecha), c.TC, c.SUCURSAL, c.NUMERO, c.LETRA, 'VTAS', ISNULL(c.Nombre, ''), ISNULL(c.Moneda, '   1'), 1,
    ISNULL(c.idmotivocpravta, '   1'), c.Cuenta, c.Nombre, c.DOCUMENTONUMERO, c.CondicionIva, 'VENTAS',
    c.Importe * CASE WHEN c.TC = 'NC' THEN -1 ELSE 1 END,
    (c.Importe - c.ImporteIVA - c.ImporteIVA2) * CASE WHEN c.TC = 'NC' THEN -1 ELSE 1 END,
    c.ImporteIVA * CASE WHEN c.TC = 'NC' THEN -1 ELSE 1 END,
    c.ImporteIVA2 * CASE WHEN c.TC = 'NC' THEN -1 ELSE 1 END,
    c.AlicIva, c.AlicIva2, ISNULL(c.USUARIO, 'admin'), '   1', ISNULL(c.UNEGOCIO, '   1')
FROM V_MV_CPTE c INNER JOIN DEMO_ASIENTOS_0099 d ON d.TC = c.TC AND d.IdComprobante = c.IdComprobante
WHERE c.IdComplemento = 0

INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe,
    Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, cotizacion, IdMotivo, USUARIO_LOGEADO, IdCajas, Unegocio)
SELECT c.Fecha, MONTH(c.Fecha), d.Asiento, '2.1.05', 2, c.Importe, CASE WHEN c.TC = 'NC' THEN 'D' ELSE 'H' END,
    c.ImporteIVA + c.ImporteIVA2, YEAR(c.Fecha), c.TC, c.SUCURSAL, c.NUMERO, c.LETRA, 'VTAS', '', ISNULL(c.Moneda, '   1'), 1,
    ISNULL(c.idmotivocpravta, '   1'), ISNULL(c.USUARIO, 'admin'), '   1', ISNULL(c.UNEGOCIO, '   1')
FROM V_MV_CPTE c INNER JOIN DEMO_ASIENTOS_0099 d ON d.TC = c.TC AND d.IdComprobante = c.IdComprobante
WHERE c.IdComplemento = 0 AND c.ImporteIVA + c.ImporteIVA2 <> 0

INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe,
    Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, cotizacion, IdMotivo, USUARIO_LOGEADO, IdCajas, Unegocio)
SELECT c.Fecha, MONTH(c.Fecha), d.Asiento, '4.1.01', 3, c.Importe, CASE WHEN c.TC = 'NC' THEN 'D' ELSE 'H' END,
    c.Importe - c.ImporteIVA - c.ImporteIVA2, YEAR(c.Fecha), c.TC, c.SUCURSAL, c.NUMERO, c.LETRA, 'VTAS', '',
    ISNULL(c.Moneda, '   1'), 1, ISNULL(c.idmotivocpravta, '   1'), ISNULL(c.USUARIO, 'admin'), '   1', ISNULL(c.UNEGOCIO, '   1')
FROM V_MV_CPTE c INNER JOIN DEMO_ASIENTOS_0099 d ON d.TC = c.TC AND d.IdComprobante = c.IdComprobante
WHERE c.IdComplemento = 0

DROP TABLE DEMO_ASIENTOS_0099
