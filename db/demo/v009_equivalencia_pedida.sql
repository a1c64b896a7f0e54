-- The box is the demo's package unit, and the article sold by the box of twelve asks for its
-- equivalence when it is put on a line.

UPDATE TA_CONFIGURACION SET Valor = 'CAJ' WHERE Clave = 'UNIDADDEMEDIDA_BL'

UPDATE V_MA_ARTICULOS SET PIDEEQUIVALENCIA = 1 WHERE IDARTICULO = '                     1004'
