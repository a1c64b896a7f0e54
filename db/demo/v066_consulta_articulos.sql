-- The article query on the demo shop: a wholesale price (class 2, "Mayorista") in the article
-- master of some articles, and rice at a master price other than its list-1 price, so that the
-- price column can be seen to follow the class and the list.
UPDATE V_MA_ARTICULOS SET PRECIO2 = 3200 WHERE IDARTICULO = '                     1001'
UPDATE V_MA_ARTICULOS SET PRECIO2 = 1050 WHERE IDARTICULO = '                     1002'
UPDATE V_MA_ARTICULOS SET PRECIO2 = 2650 WHERE IDARTICULO = '                     1006'
UPDATE V_MA_ARTICULOS SET PRECIO2 = 1350, PRECIO1 = 1450 WHERE IDARTICULO = '                     1005'
