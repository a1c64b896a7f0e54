-- What the bulk line sources of the voucher window read: the order-taking sheets other programs of
-- the suite fill, the stock of each deposit's articles beside their limits, the day's movements,
-- what orders still have to deliver, and the price-list view with the article's filter columns.
CREATE TABLE V_MV_FORMPEDIDOS (
    IdFormPedido int NOT NULL,
    IdArticulo char(25) NOT NULL,
    Cantidad numeric(18,4) NULL DEFAULT (0),
    DepositoLocal char(4) NULL,
    DepositoCD char(4) NULL,
    IdLista char(4) NULL,
    FechaCarga datetime NULL,
    Observaciones varchar(255) NULL,
    TituloPrimerFiltro varchar(50) NULL,
    PrimerFiltro varchar(50) NULL,
    CONSTRAINT PK_V_MV_FORMPEDIDOS PRIMARY KEY (IdFormPedido, IdArticulo)
)

-- The articles with limits in a deposit, with their stock there and the filter columns.
CREATE VIEW STK_MA_ARTICULOS_DEPOSITOS_MM AS
SELECT mm.IDDEPOSITO, mm.IDARTICULO, a.IDFAMILIA, ISNULL(s.Stock, 0) AS STOCK, mm.MINIMO, a.DESCRIPCION AS Descripcion,
       a.IDTIPO, a.CUENTAPROVEEDOR, a.IDRUBRO, a.ENCOMODATO, a.SUSPENDIDO
FROM V_TA_DEPOSITO_MM mm INNER JOIN V_MA_ARTICULOS a ON a.IDARTICULO = mm.IDARTICULO
     LEFT OUTER JOIN STK_MA_ARTICULOS s ON s.IDARTICULO = mm.IDARTICULO AND s.Deposito = mm.IDDEPOSITO

-- The same restricted to the articles of each price list.
CREATE VIEW STK_MA_PRECIOS_DEPOSITOS_MM AS
SELECT d.IDDEPOSITO, d.IDARTICULO, d.IDFAMILIA, d.STOCK, d.MINIMO, d.Descripcion, d.IDTIPO, d.CUENTAPROVEEDOR, d.IDRUBRO,
       d.ENCOMODATO, d.SUSPENDIDO, p.IDLISTA, p.TIPOLISTA
FROM STK_MA_ARTICULOS_DEPOSITOS_MM d INNER JOIN V_MA_PRECIOS p ON p.IDARTICULO = d.IDARTICULO

-- The stock movements in force summed per day (the date without its time), deposit and article;
-- sales are negative.
CREATE VIEW STK_MOVDIARIO1 AS
SELECT DATEADD(dd, DATEDIFF(dd, 0, m.Fecha), 0) AS FECHA, m.IdDeposito AS IDDEPOSITO, m.IdArticulo AS IDARTICULO,
       SUM(m.Cantidad) AS Cantidad
FROM V_MV_STOCK m
WHERE ISNULL(m.ANULADO, 0) <> 1
GROUP BY DATEADD(dd, DATEDIFF(dd, 0, m.Fecha), 0), m.IdDeposito, m.IdArticulo

-- What each line of an order neither annulled nor finished still has to deliver: its quantity
-- less what the vouchers made from the order took of that article.
CREATE VIEW VT_V_MV_Insumos_NPPend_ConDep AS
SELECT i.IDARTICULO, ISNULL(i.IdDeposito, c.IdDeposito) AS IDDEPOSITO,
       ISNULL(i.Cantidad, 0) - ISNULL((SELECT MAX(ap.CantidadAplicada) FROM VT_V_MV_INSUMOS_APLICACION ap
                                       WHERE ap.TCO_ORIGEN = c.TC AND ap.IDCOMPROBANTEORIGEN = c.IdComprobante
                                         AND ap.IDARTICULO = i.IDARTICULO), 0) AS PENDIENTE
FROM V_MV_CPTE c INNER JOIN V_MV_CPTEINSUMOS i ON i.TC = c.TC AND i.IdComprobante = c.IdComprobante AND i.IdComplemento = c.IdComplemento
WHERE c.TC = 'NP' AND ISNULL(c.ANULADA, 0) = 0 AND ISNULL(c.FINALIZADA, 0) = 0

-- The price-list view with the article's family, brand, category, loan and suspended flags.
DROP VIEW VT_MA_PRECIOS_ARTICULOS

CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS
SELECT p.IDLISTA, p.TIPOLISTA, p.IDARTICULO, a.DESCRIPCION AS DESCRIPCIONARTICULO, a.CUENTAPROVEEDOR, p.COSTO, p.CONIVA,
       p.PRECIO1, p.PRECIO2, p.PRECIO3, p.PRECIO4, p.PRECIO5, p.PRECIO6, p.PRECIO7, p.PRECIO8, p.PRECIO9, p.PRECIO10,
       p.IDARTICULOPROVEEDOR, p.FHOFERTADESDE, p.FHOFERTAHASTA, p.CANTIDADOF2, p.CANTIDADOF3, p.IDMONEDA,
       p.FHDTODESDE, p.FHDTOHASTA, p.DTO4, p.DTO5, p.DTO6, p.DTO7, p.DTO8, p.DTO9, p.REC1, p.REC2, p.REC3,
       a.EXENTO, a.IMPUESTOS, a.IDFAMILIA, a.IDTIPO, a.IDRUBRO AS RUBRO, a.ENCOMODATO, a.SUSPENDIDO
FROM V_MA_PRECIOS p INNER JOIN V_MA_ARTICULOS a ON a.IDARTICULO = p.IDARTICULO
