-- The stock of STK_MA_ARTICULOS comes from the stock movements, as every other balance does: the
-- balance an article's deposit row held was written once and never kept by the saves. The rows
-- of STK_SALDOS_DEPOSITO stay the deposits an article is kept in, with its reorder point, and
-- lose their STOCK, so no reader finds a stale figure; every article and deposit with movements
-- gets its row (a save adds those its own movements lack).

DROP VIEW STK_MA_ARTICULOS

INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO)
SELECT DISTINCT M.IdArticulo, M.IdDeposito, 0
FROM V_MV_STOCK M
WHERE M.IdDeposito IS NOT NULL AND ISNULL(M.ANULADO, 0) <> 1
    AND EXISTS (SELECT 1 FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = M.IdArticulo)
    AND NOT EXISTS (SELECT 1 FROM STK_SALDOS_DEPOSITO S WHERE S.IDARTICULO = M.IdArticulo AND S.DEPOSITO = M.IdDeposito)

ALTER TABLE STK_SALDOS_DEPOSITO DROP COLUMN STOCK

-- Stock is the unit balance of the article's own unit in the row's deposit (what a voucher line
-- shows from STK_SALDOS_UNIDADES), summed in a subquery so that it reads the movements' index of
-- that article and deposit; null for an article without deposit rows, 0 for a row without
-- movements.
CREATE VIEW STK_MA_ARTICULOS AS
SELECT a.*, s.DEPOSITO AS Deposito,
    CASE WHEN s.DEPOSITO IS NULL THEN NULL ELSE ISNULL(
        (SELECT SUM(CASE WHEN M.IdUnidadBase IS NULL THEN M.Cantidad ELSE M.CantidadUD END) FROM V_MV_STOCK M
         WHERE M.IdArticulo = s.IDARTICULO AND M.IdDeposito = s.DEPOSITO
             AND ISNULL(M.IdUnidadBase, M.IdUnidad) = a.IDUNIDAD AND ISNULL(M.ANULADO, 0) <> 1), 0) END AS Stock,
    t.DESCRIPCION AS DescMarca
FROM V_MA_ARTICULOS a LEFT OUTER JOIN STK_SALDOS_DEPOSITO s ON s.IDARTICULO = a.IDARTICULO
     LEFT OUTER JOIN V_TA_TIPOARTICULO t ON t.IDTIPO = a.IDTIPO
