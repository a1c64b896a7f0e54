-- The articles with their stock per deposit, as the article searches read them: the stock rows
-- of each article and deposit move to STK_SALDOS_DEPOSITO, and STK_MA_ARTICULOS becomes a view of
-- every article (all its columns, ENCOMODATO among them), each of its deposit rows (Deposito and
-- Stock; an article without stock rows once, with both null) and its type's description as the
-- brand (DescMarca). A step that adds columns to V_MA_ARTICULOS rebuilds the view as well.

CREATE TABLE STK_SALDOS_DEPOSITO (
    IDARTICULO char(25) NOT NULL,
    DEPOSITO char(4) NOT NULL,
    STOCK numeric(18,4) NULL DEFAULT (0),
    PUNTOPEDIDO numeric(18,4) NULL DEFAULT (0),
    CONSTRAINT PK_STK_SALDOS_DEPOSITO PRIMARY KEY (IDARTICULO, DEPOSITO)
)

INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, STOCK, PUNTOPEDIDO)
SELECT IDARTICULO, DEPOSITO, STOCK, PUNTOPEDIDO FROM STK_MA_ARTICULOS

DROP TABLE STK_MA_ARTICULOS

CREATE VIEW STK_MA_ARTICULOS AS
SELECT a.*, s.DEPOSITO AS Deposito, s.STOCK AS Stock, t.DESCRIPCION AS DescMarca
FROM V_MA_ARTICULOS a LEFT OUTER JOIN STK_SALDOS_DEPOSITO s ON s.IDARTICULO = a.IDARTICULO
     LEFT OUTER JOIN V_TA_TIPOARTICULO t ON t.IDTIPO = a.IDTIPO
