-- The customer's category (the related-articles list leaves out the accounts of a category whose
-- description says "sucursal"), and each article's stock over all deposits in its stock unit.
ALTER TABLE MA_CUENTASADIC ADD IDCATEGORIA char(4) NULL

CREATE VIEW VIEW_STOCK AS
SELECT S.IDARTICULO AS idarticulo, SUM(S.STOCK) AS stock
FROM STK_SALDOS_UNIDADES S INNER JOIN V_MA_ARTICULOS A ON A.IDARTICULO = S.IDARTICULO AND A.IDUNIDAD = S.EQUIVALENCIA
GROUP BY S.IDARTICULO
