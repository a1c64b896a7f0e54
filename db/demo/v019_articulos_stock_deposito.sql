-- Supplier codes of three articles of the demo's one article type, for the entry by brand and
-- supplier code, stored as codes are (right-aligned to 25).
UPDATE V_MA_ARTICULOS SET CODIGOARTPROVEEDOR = '                  MR-1003' WHERE IDARTICULO = '                     1003'
UPDATE V_MA_ARTICULOS SET CODIGOARTPROVEEDOR = '                  MR-1004' WHERE IDARTICULO = '                     1004'
UPDATE V_MA_ARTICULOS SET CODIGOARTPROVEEDOR = '                  MR-1005' WHERE IDARTICULO = '                     1005'
