-- What the list of a customer's pending documents reads: the remark and the last change of a
-- voucher, the article an order line stands in for, and the views of the pending quotations, work
-- orders and delivery notes.
ALTER TABLE V_MV_CPTE ADD COMENTARIOS varchar(255) NULL, FECHAHORA_MODIFICACION datetime NULL
ALTER TABLE V_MV_CPTEINSUMOS ADD SUSTITUTO_DE varchar(25) NULL

-- Quotations neither annulled nor finished.
CREATE VIEW V_PR_PENDIENTES AS
SELECT c.CUENTA, c.ANULADA, c.Nombre, c.APROBADO, c.TC, c.IDCOMPROBANTE, c.IdComplemento, c.ID, c.FECHA, c.Importe,
       c.COMENTARIOS, c.Observaciones, c.FechaHora_Grabacion, c.FECHAHORA_MODIFICACION
FROM V_MV_CPTE c
WHERE c.TC = 'PR' AND ISNULL(c.ANULADA, 0) = 0 AND ISNULL(c.FINALIZADA, 0) = 0

-- Work orders not annulled that no voucher in force names as its origin, or that still have a
-- task without an invoice number; every column of the voucher, so their loads read it whole.
CREATE VIEW V_OT_Pendientes AS
SELECT c.Id, c.Fecha, c.IdReparto, c.Chofer, c.FechaEstFin, c.Recomendado_por, c.TC, c.IdComprobante, c.IdComplemento, c.Cuenta, c.SucursalCuenta, c.Nombre, c.DOMICILIO, c.Localidad, c.CodigoPostal, c.IDPROVINCIA, c.Observaciones, c.TELEFONO, c.DOCUMENTOTIPO, c.DOCUMENTONUMERO, c.CondicionIva, c.IDCOND_CPRA_VTA, c.ClasePrecio, c.idmotivocpravta, c.IdVendedor, c.IdDeposito, c.IdLista, c.TCOrigen, c.ComprobanteOrigen, c.ComplementoOrigen, c.ImporteServicios, c.ImporteInsumos, c.ImporteOtrosConceptos, c.Importe, c.Importe_S_IVA, c.AlicIva, c.ImporteIVA, c.AlicIvaRec, c.ImporteIVARec, c.AlicIva2, c.ImporteIVA2, c.importeImpuestosInternos, c.ITC, c.NetoGravado, c.NetoNoGravado, c.PorcRecargo, c.PorcDescuento1, c.ImpDescuento1, c.PorcDescuento2, c.ImpDescuento2, c.PorcDescuento3, c.ImpDescuento3, c.PorcDescuento4, c.ImpDescuento4, c.ExentoIvaServicios, c.ExentoIvaArticulos, c.ExentoIvaOtros, c.Impreso, c.Devoluciones, c.NroComprobanteAsociado, c.ImpAnticipo, c.NroAnticipo, c.RETGAN_Importe, c.RETIBR_Importe, c.RETIVA_Importe, c.Moneda, c.Cotizacion, c.M3, c.BL, c.KG, c.FechaEstInicio, c.TRANSPORTE, c.TRANSPORTE_NOMBRE, c.TRANSPORTE_DOMICILIO, c.IDPALM, c.UNEGOCIO_DESTINO, c.USUARIO, c.UNEGOCIO, c.SUCURSAL, c.NUMERO, c.LETRA, c.EnComodato, c.BLOQUEADA, c.FINALIZADA, c.Complementario, c.APROBADO, c.AdicionalDMD, c.FechaHora_Grabacion, c.ANULADA, c.FECHAFINALIZACION, c.FECHAPREPARACION, c.CERRADA, c.Anticipo, c.CodCpteAfip, c.COMENTARIOS, c.FECHAHORA_MODIFICACION
FROM V_MV_CPTE c
WHERE c.TC = 'OT' AND ISNULL(c.ANULADA, 0) = 0
  AND (NOT EXISTS (SELECT 1 FROM V_MV_CPTE d WHERE d.TCOrigen = c.TC AND d.ComprobanteOrigen = c.IdComprobante AND ISNULL(d.ANULADA, 0) = 0)
       OR EXISTS (SELECT 1 FROM V_MV_CPTETAREAS t WHERE t.TC = c.TC AND t.IdComprobante = c.IdComprobante AND t.IdComplemento = c.IdComplemento
                  AND (t.NROFACTURA IS NULL OR t.NROFACTURA = '')))

-- Delivery notes neither annulled, finished nor complementary, with a line that the vouchers made
-- from them (not annulled) have not taken whole: an invoice does not finish the note it was made
-- from, so a note invoiced in full leaves the list by its quantities.
CREATE VIEW V_RemitosPendientes AS
SELECT c.CUENTA, c.ANULADA, c.Nombre, c.APROBADO, c.TC, c.IDCOMPROBANTE, c.IdComplemento, c.ID, c.FECHA, c.Importe,
       c.FechaHora_Grabacion, c.ENCOMODATO, c.FECHAESTFIN
FROM V_MV_CPTE c
WHERE c.TC = 'RM' AND ISNULL(c.ANULADA, 0) = 0 AND ISNULL(c.FINALIZADA, 0) = 0 AND ISNULL(c.Complementario, 0) = 0
  AND EXISTS (SELECT 1 FROM V_MV_CPTEINSUMOS l
              WHERE l.TC = c.TC AND l.IdComprobante = c.IdComprobante AND l.IdComplemento = c.IdComplemento
                AND ABS(ISNULL(l.Cantidad, 0)) > ABS(ISNULL((SELECT SUM(j.Cantidad) FROM V_MV_CPTE d
                        INNER JOIN V_MV_CPTEINSUMOS j ON j.TC = d.TC AND j.IdComprobante = d.IdComprobante AND j.IdComplemento = d.IdComplemento
                        WHERE ISNULL(d.ANULADA, 0) = 0 AND d.TCOrigen = c.TC AND d.ComprobanteOrigen = c.IdComprobante
                          AND j.IDARTICULO = l.IDARTICULO), 0)))
