-- What the article data sheet beside the voucher reads: the customer-order lines still to deliver
-- in the base unit, and the delivery date of a purchase order.

-- The same order lines as VT_V_MV_INSUMOS_NPPENDIENTE, their pending quantity in the base unit.
CREATE VIEW VT_V_MV_INSUMOS_NPPENDIENTEud AS
SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, CANTIDADAFACTURARUD AS PENDIENTE FROM V_MV_CPTEINSUMOS
WHERE TC = 'NP' AND CANTIDADAFACTURARUD > 0

ALTER TABLE C_MV_CPTE ADD FechaEntrega datetime NULL

-- Purchase lines are joined to their header by account too: the lines kept before take it.
UPDATE C_MV_CPTEINSUMOS SET CUENTA = (SELECT c.Cuenta FROM C_MV_CPTE c WHERE c.TC = C_MV_CPTEINSUMOS.TC
    AND c.IdComprobante = C_MV_CPTEINSUMOS.IdComprobante AND c.IdComplemento = C_MV_CPTEINSUMOS.IdComplemento)
WHERE CUENTA IS NULL
