-- Unit balances of the demo articles in the central deposit, the box of twelve packets of
-- spaghetti, a six-pack offer on mineral water, a dated offer on dulce de leche (price class 7 of
-- list 1) and milk exempt from VAT by law. List-1 prices include VAT.

INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, IDDEPOSITO, EQUIVALENCIA, STOCK)
SELECT IDARTICULO, '   1', IDUNIDAD, CASE WHEN IDUNIDAD = 'KG' THEN 25 ELSE 120 END FROM V_MA_ARTICULOS

INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('CAJ ', 'Caja')

INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('                     1004', 'CAJ ', 'UN  ', 12)

INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, IDDEPOSITO, EQUIVALENCIA, STOCK) VALUES ('                     1004', '   1', 'CAJ ', 10)

UPDATE V_MA_PRECIOS SET CANTIDADOF2 = 6, PRECIO9 = 3600 WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND IDARTICULO = '                     2001'

UPDATE V_MA_PRECIOS SET PRECIO7 = 1750, FHOFERTADESDE = '2025-01-01' WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND IDARTICULO = '                     1009'

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CLASEPRECIOOFERTA', '7', '', 0, 'DATOS')

UPDATE V_MA_ARTICULOS SET PROCEDENCIA = 'EXENTO LEY' WHERE IDARTICULO = '                     1007'
