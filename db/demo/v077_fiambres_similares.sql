-- Two cold cuts declared equivalent, both kept in kilos: clicking the ham in the article query
-- lists the salami with its price and its stock in kilos.
INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('                     3002', '                     3003')
