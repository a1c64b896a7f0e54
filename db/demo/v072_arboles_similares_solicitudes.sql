-- The article query's trees and similar articles on the demo shop: a second brand on the beer
-- and the wine, so that a rubro holds two brands, and yerba equivalent to sugar (1001, 1002) and
-- flour (1003, 1001), so that clicking the yerba shows two similar articles.
INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   2', 'Bodegas y cervecerías')
UPDATE V_MA_ARTICULOS SET IDTIPO = '   2' WHERE IDARTICULO IN ('                     2003', '                     2004')
INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('                     1001', '                     1002')
INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('                     1003', '                     1001')
