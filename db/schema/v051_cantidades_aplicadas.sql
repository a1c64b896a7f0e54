-- What a copied line still has to take from its stored voucher: what other vouchers took from a
-- delivery note or an order (by origin and article), what a voucher holds of each article, and
-- what its stock movements delivered. The copy asks them per line by type, key and article.
CREATE VIEW VT_V_MV_INSUMOS_APLICACION AS
SELECT c.TCOrigen AS TCO_ORIGEN, c.ComprobanteOrigen AS IDCOMPROBANTEORIGEN, i.IDARTICULO, SUM(i.Cantidad) AS CantidadAplicada
FROM V_MV_CPTE c INNER JOIN V_MV_CPTEINSUMOS i ON i.TC = c.TC AND i.IdComprobante = c.IdComprobante AND i.IdComplemento = c.IdComplemento
WHERE ISNULL(c.ANULADA, 0) = 0 AND c.TCOrigen IS NOT NULL AND c.ComprobanteOrigen IS NOT NULL
GROUP BY c.TCOrigen, c.ComprobanteOrigen, i.IDARTICULO

CREATE VIEW VT_V_MV_CPTEINSUMOS_CONS2 AS
SELECT TC, IDCOMPROBANTE, IDARTICULO, SUM(Cantidad) AS Cantidad
FROM V_MV_CPTEINSUMOS
GROUP BY TC, IDCOMPROBANTE, IDARTICULO

CREATE VIEW VT_V_MV_Stock_Cons AS
SELECT TC, IDCOMPROBANTE, IDARTICULO, -SUM(CANTIDAD) AS CANTIDAD
FROM V_MV_STOCK
WHERE ISNULL(ANULADO, 0) = 0
GROUP BY TC, IDCOMPROBANTE, IDARTICULO

-- The vouchers made from a voucher, by its key.
CREATE INDEX IX_V_MV_CPTE_ORIGEN ON V_MV_CPTE (ComprobanteOrigen, TCOrigen)

-- A purchase voucher's rows are those of its supplier, as its header is.
ALTER TABLE C_MV_CPTEINSUMOS ADD CUENTA varchar(15) NULL
ALTER TABLE C_MV_CPTETAREAS ADD CUENTA varchar(15) NULL
ALTER TABLE C_MV_CPTE_OBSERV ADD CUENTA varchar(15) NULL
