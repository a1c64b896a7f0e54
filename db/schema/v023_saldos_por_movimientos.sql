-- Stock balances become views over the stock movements, so that what a line shows is what the
-- saved vouchers left in the deposit. The balances a database already holds are kept: each row
-- of the unit, kilo and lot tables becomes one movement of an opening-stock voucher (SI
-- 0001-00000001 X) before its table gives way to the view. IdComplemento tells the three kinds of
-- opening rows apart, Secuencia numbers them within an article. Annulled movements never count.

-- The sequence of an opening row is its place within its article (by deposit, then unit), numbered
-- in one pass: the rows in that order take consecutive numbers, and each article's first number
-- is taken off.
CREATE TABLE STK_SALDOS_INICIALES (
    N int IDENTITY(1,1) NOT NULL,
    IDARTICULO char(25) NOT NULL,
    IDDEPOSITO char(4) NOT NULL,
    IDUNIDAD char(4) NOT NULL,
    STOCK numeric(18,4) NULL,
    CONSTRAINT PK_STK_SALDOS_INICIALES PRIMARY KEY (N)
)

CREATE TABLE STK_SALDOS_INICIALES_PRIMERO (
    IDARTICULO char(25) NOT NULL,
    N int NOT NULL,
    CONSTRAINT PK_STK_SALDOS_INICIALES_PRIMERO PRIMARY KEY (IDARTICULO)
)

-- Unit balances: the unit of each row is its base unit, and the quantity is in that unit.
INSERT INTO STK_SALDOS_INICIALES (IDARTICULO, IDDEPOSITO, IDUNIDAD, STOCK)
SELECT S.IDARTICULO, S.IDDEPOSITO, S.EQUIVALENCIA, S.STOCK FROM STK_SALDOS_UNIDADES S
ORDER BY S.IDARTICULO, S.IDDEPOSITO, S.EQUIVALENCIA

INSERT INTO STK_SALDOS_INICIALES_PRIMERO (IDARTICULO, N)
SELECT IDARTICULO, MIN(N) FROM STK_SALDOS_INICIALES GROUP BY IDARTICULO

INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad,
    Cantidad, CantidadUD, IdUnidadBase, ANULADO)
SELECT 'SI', '000100000001X', 1, S.N - P.N + 1,
    S.IDDEPOSITO, S.IDARTICULO, S.IDUNIDAD, ISNULL(S.STOCK, 0), ISNULL(S.STOCK, 0), S.IDUNIDAD, 0
FROM STK_SALDOS_INICIALES S, STK_SALDOS_INICIALES_PRIMERO P
WHERE P.IDARTICULO = S.IDARTICULO
ORDER BY S.N

DELETE FROM STK_SALDOS_INICIALES

DELETE FROM STK_SALDOS_INICIALES_PRIMERO

-- Kilo balances: only where the unit balances hold nothing in the kilo unit for the article and
-- deposit, since a movement in kilos counts in both views (a row left out still counts in the
-- place of those after it).
INSERT INTO STK_SALDOS_INICIALES (IDARTICULO, IDDEPOSITO, IDUNIDAD, STOCK)
SELECT K.IDARTICULO, K.IDDEPOSITO, C.Valor, K.CANTIDADUD
FROM STK_STOCK_UDKG K, TA_CONFIGURACION C
WHERE C.Clave = 'UNIDADDEMEDIDA_KG' AND LTRIM(RTRIM(ISNULL(C.Valor, ''))) <> ''
ORDER BY K.IDARTICULO, K.IDDEPOSITO

INSERT INTO STK_SALDOS_INICIALES_PRIMERO (IDARTICULO, N)
SELECT IDARTICULO, MIN(N) FROM STK_SALDOS_INICIALES GROUP BY IDARTICULO

INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad,
    Cantidad, CantidadUD, IdUnidadBase, ANULADO)
SELECT 'SI', '000100000001X', 2, S.N - P.N + 1,
    S.IDDEPOSITO, S.IDARTICULO, S.IDUNIDAD, ISNULL(S.STOCK, 0), ISNULL(S.STOCK, 0), S.IDUNIDAD, 0
FROM STK_SALDOS_INICIALES S, STK_SALDOS_INICIALES_PRIMERO P
WHERE P.IDARTICULO = S.IDARTICULO
    AND NOT EXISTS (SELECT 1 FROM STK_SALDOS_UNIDADES U WHERE U.IDARTICULO = S.IDARTICULO
        AND U.IDDEPOSITO = S.IDDEPOSITO AND U.EQUIVALENCIA = S.IDUNIDAD)
ORDER BY S.N

DROP TABLE STK_SALDOS_INICIALES_PRIMERO

DROP TABLE STK_SALDOS_INICIALES

-- Lot, serial and position balances: the quantity counts for the lot view only (CantidadUD 0 in
-- the article's unit), so the unit balances above are not counted twice. Lots and serials take
-- the form the movements store them in, without the char(25) column's trailing blanks.
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdPosicion, IdArticulo,
    NroLote, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO)
SELECT 'SI', '000100000001X', 3, L.ID, L.IdDeposito, L.IdPosicion, L.IDARTICULO, RTRIM(L.NroLote), RTRIM(L.NroSerie),
    ISNULL(A.IDUNIDAD, ''), ISNULL(L.CANTIDAD, 0), 0, ISNULL(A.IDUNIDAD, ''), 0
FROM STK_SERIES_Y_LOTES L LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = L.IDARTICULO

DROP TABLE STK_SALDOS_UNIDADES

DROP TABLE STK_STOCK_UDKG

DROP TABLE STK_SERIES_Y_LOTES

-- Each view lists the distinct keys of the movements first and sums the movements of one key in a
-- subquery, so that a condition on the article and deposit reaches the movements' index (a grouped
-- view was read whole for one article). A movement without a deposit is in no deposit's balance.

-- Balance by lot, serial number and position (a blank position reads as none).
CREATE VIEW STK_SERIES_Y_LOTES AS
SELECT k.IDARTICULO, k.IDDEPOSITO, k.NROLOTE, k.NROSERIE, k.IDPOSICION,
    (SELECT SUM(M.Cantidad) FROM V_MV_STOCK M
     WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO
         AND (M.NroLote = k.NROLOTE OR (M.NroLote IS NULL AND k.NROLOTE IS NULL))
         AND (M.NroSerie = k.NROSERIE OR (M.NroSerie IS NULL AND k.NROSERIE IS NULL))
         AND LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = ISNULL(k.IDPOSICION, '')
         AND ISNULL(M.ANULADO, 0) <> 1) AS CANTIDAD
FROM (SELECT DISTINCT M.IdArticulo AS IDARTICULO, M.IdDeposito AS IDDEPOSITO, M.NroLote AS NROLOTE,
          M.NroSerie AS NROSERIE,
          CASE WHEN LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = '' THEN NULL ELSE LTRIM(RTRIM(M.IdPosicion)) END AS IDPOSICION
      FROM V_MV_STOCK M
      WHERE ISNULL(M.ANULADO, 0) <> 1 AND M.IdDeposito IS NOT NULL) k

-- Balance by unit: the movement's base unit (its own unit when it has none) and the quantity in it.
CREATE VIEW STK_SALDOS_UNIDADES AS
SELECT k.IDARTICULO, k.IDDEPOSITO, k.IDUNIDAD AS EQUIVALENCIA, k.IDUNIDAD,
    (SELECT SUM(CASE WHEN M.IdUnidadBase IS NULL THEN M.Cantidad ELSE M.CantidadUD END) FROM V_MV_STOCK M
     WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO
         AND ISNULL(M.IdUnidadBase, M.IdUnidad) = k.IDUNIDAD AND ISNULL(M.ANULADO, 0) <> 1) AS STOCK
FROM (SELECT DISTINCT M.IdArticulo AS IDARTICULO, M.IdDeposito AS IDDEPOSITO,
          ISNULL(M.IdUnidadBase, M.IdUnidad) AS IDUNIDAD
      FROM V_MV_STOCK M
      WHERE ISNULL(M.ANULADO, 0) <> 1 AND M.IdDeposito IS NOT NULL
          AND ISNULL(M.IdUnidadBase, M.IdUnidad) IS NOT NULL) k

-- Balance in kilos: the movements whose base unit is the kilo unit of the settings.
CREATE VIEW STK_STOCK_UDKG AS
SELECT k.IDARTICULO, k.IDDEPOSITO,
    (SELECT SUM(M.CantidadUD) FROM V_MV_STOCK M
     WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO AND M.IdUnidadBase = k.IDUNIDADBASE
         AND ISNULL(M.ANULADO, 0) <> 1) AS CANTIDADUD
FROM (SELECT DISTINCT M.IdArticulo AS IDARTICULO, M.IdDeposito AS IDDEPOSITO, C.Valor AS IDUNIDADBASE
      FROM V_MV_STOCK M, TA_CONFIGURACION C
      WHERE ISNULL(M.ANULADO, 0) <> 1 AND M.IdDeposito IS NOT NULL AND C.Clave = 'UNIDADDEMEDIDA_KG'
          AND M.IdUnidadBase = C.Valor) k

-- Balance by position, lot and base unit, for the spread of a line over the deposit's positions.
CREATE VIEW AC_SALDOSLAYOUT AS
SELECT k.IDDEPOSITO, k.IDARTICULO, k.IDPOSICION, k.NROLOTE, k.IDUNIDADBASE,
    (SELECT SUM(CASE WHEN M.IdUnidadBase IS NULL THEN M.Cantidad ELSE M.CantidadUD END) FROM V_MV_STOCK M
     WHERE M.IdArticulo = k.IDARTICULO AND M.IdDeposito = k.IDDEPOSITO
         AND LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = ISNULL(k.IDPOSICION, '')
         AND (M.NroLote = k.NROLOTE OR (M.NroLote IS NULL AND k.NROLOTE IS NULL))
         AND ISNULL(M.IdUnidadBase, M.IdUnidad) = k.IDUNIDADBASE AND ISNULL(M.ANULADO, 0) <> 1) AS SALDO
FROM (SELECT DISTINCT M.IdDeposito AS IDDEPOSITO, M.IdArticulo AS IDARTICULO,
          CASE WHEN LTRIM(RTRIM(ISNULL(M.IdPosicion, ''))) = '' THEN NULL ELSE LTRIM(RTRIM(M.IdPosicion)) END AS IDPOSICION,
          M.NroLote AS NROLOTE, ISNULL(M.IdUnidadBase, M.IdUnidad) AS IDUNIDADBASE
      FROM V_MV_STOCK M
      WHERE ISNULL(M.ANULADO, 0) <> 1 AND M.IdDeposito IS NOT NULL
          AND ISNULL(M.IdUnidadBase, M.IdUnidad) IS NOT NULL) k
