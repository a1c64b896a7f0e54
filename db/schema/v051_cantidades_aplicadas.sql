-- What a copied line still has to take from its stored voucher: what other vouchers took from a
-- delivery note or an order (by origin and article, on each line that took it), what a voucher
-- holds of each article, and what its stock movements delivered.
CREATE VIEW VT_V_MV_INSUMOS_APLICACION AS
SELECT c.TCOrigen AS TCO_ORIGEN, c.ComprobanteOrigen AS IDCOMPROBANTEORIGEN, i.IDARTICULO,
       (SELECT SUM(j.Cantidad) FROM V_MV_CPTE d INNER JOIN V_MV_CPTEINSUMOS j ON j.TC = d.TC AND j.IdComprobante = d.IdComprobante AND j.IdComplemento = d.IdComplemento
        WHERE ISNULL(d.ANULADA, 0) = 0 AND d.TCOrigen = c.TCOrigen AND d.ComprobanteOrigen = c.ComprobanteOrigen AND j.IDARTICULO = i.IDARTICULO) AS CantidadAplicada
FROM V_MV_CPTE c INNER JOIN V_MV_CPTEINSUMOS i ON i.TC = c.TC AND i.IdComprobante = c.IdComprobante AND i.IdComplemento = c.IdComplemento
WHERE ISNULL(c.ANULADA, 0) = 0 AND c.TCOrigen IS NOT NULL AND c.ComprobanteOrigen IS NOT NULL

-- A voucher's quantity of an article, on each of its lines of it. These views are read per line by
-- type, key and article: each row carries its own sum, so the reading goes through the keys on
-- both engines (a grouped view would be summed whole before it is filtered).
CREATE VIEW VT_V_MV_CPTEINSUMOS_CONS2 AS
SELECT i.TC, i.IDCOMPROBANTE, i.IDARTICULO,
       (SELECT SUM(j.Cantidad) FROM V_MV_CPTEINSUMOS j
        WHERE j.TC = i.TC AND j.IDCOMPROBANTE = i.IDCOMPROBANTE AND j.IDARTICULO = i.IDARTICULO) AS Cantidad
FROM V_MV_CPTEINSUMOS i

-- What each movement not annulled delivered, as a positive number; its readers add it up by
-- voucher and article.
CREATE VIEW VT_V_MV_Stock_Cons AS
SELECT TC, IDCOMPROBANTE, IDARTICULO, -CANTIDAD AS CANTIDAD
FROM V_MV_STOCK
WHERE ISNULL(ANULADO, 0) = 0

-- The vouchers made from a voucher, by its key; a voucher's lines and movements of one article.
CREATE INDEX IX_V_MV_CPTE_ORIGEN ON V_MV_CPTE (ComprobanteOrigen, TCOrigen)
CREATE INDEX IX_V_MV_CPTEINSUMOS_CPTE_ARTICULO ON V_MV_CPTEINSUMOS (TC, IdComprobante, IdArticulo)
CREATE INDEX IX_V_MV_STOCK_CPTE_ARTICULO ON V_MV_STOCK (TC, IdComprobante, IdArticulo)

-- A purchase voucher's rows are those of its supplier, as its header is.
ALTER TABLE C_MV_CPTEINSUMOS ADD CUENTA varchar(15) NULL
ALTER TABLE C_MV_CPTETAREAS ADD CUENTA varchar(15) NULL
ALTER TABLE C_MV_CPTE_OBSERV ADD CUENTA varchar(15) NULL
