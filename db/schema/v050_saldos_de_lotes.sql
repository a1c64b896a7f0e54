-- The balance by lot, serial and position sums each lot's movements through the movements' index:
-- the lot and serial are compared as equal values or as both missing in separate branches, which
-- the engines can seek, where one condition with OR made them read every movement of the article
-- once per lot. The index by article and deposit also holds what the balance reads of each
-- movement, so that it is read from the index alone. Same rows and quantities as before.
DROP VIEW STK_SERIES_Y_LOTES

DROP INDEX IF EXISTS IX_V_MV_STOCK_ARTICULO ON V_MV_STOCK

CREATE INDEX IX_V_MV_STOCK_ARTICULO ON V_MV_STOCK (IdArticulo, IdDeposito, NroLote, NroSerie, IdPosicion, ANULADO, Cantidad)

CREATE VIEW STK_SERIES_Y_LOTES AS
SELECT k.IDARTICULO, k.IDDEPOSITO, k.NROLOTE, k.NROSERIE, k.IDPOSICION,
    CASE
    WHEN k.NROLOTE IS NULL AND k.NROSERIE IS NULL THEN
        (SELECT SUM(M.Cantidad) FROM V_MV_STOCK M
         WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO AND M.NroLote IS NULL AND M.NroSerie IS NULL
             AND LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = ISNULL(k.IDPOSICION, '') AND ISNULL(M.ANULADO, 0) <> 1)
    WHEN k.NROLOTE IS NULL THEN
        (SELECT SUM(M.Cantidad) FROM V_MV_STOCK M
         WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO AND M.NroLote IS NULL AND M.NroSerie = k.NROSERIE
             AND LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = ISNULL(k.IDPOSICION, '') AND ISNULL(M.ANULADO, 0) <> 1)
    WHEN k.NROSERIE IS NULL THEN
        (SELECT SUM(M.Cantidad) FROM V_MV_STOCK M
         WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO AND M.NroLote = k.NROLOTE AND M.NroSerie IS NULL
             AND LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = ISNULL(k.IDPOSICION, '') AND ISNULL(M.ANULADO, 0) <> 1)
    ELSE
        (SELECT SUM(M.Cantidad) FROM V_MV_STOCK M
         WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO AND M.NroLote = k.NROLOTE AND M.NroSerie = k.NROSERIE
             AND LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = ISNULL(k.IDPOSICION, '') AND ISNULL(M.ANULADO, 0) <> 1)
    END AS CANTIDAD
FROM (SELECT DISTINCT M.IdArticulo AS IDARTICULO, M.IdDeposito AS IDDEPOSITO, M.NroLote AS NROLOTE,
          M.NroSerie AS NROSERIE,
          CASE WHEN LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = '' THEN NULL ELSE LTRIM(RTRIM(M.IdPosicion)) END AS IDPOSICION
      FROM V_MV_STOCK M
      WHERE ISNULL(M.ANULADO, 0) <> 1 AND M.IdDeposito IS NOT NULL) k
