-- The description's index made again with the article's code and its suspension beside each
-- entry: the lookup's search by part of a description then walks the index in order, checking
-- each entry there, and reads the table only for the rows it keeps.
DROP INDEX IF EXISTS IX_V_MA_ARTICULOS_DESCRIPCION ON V_MA_ARTICULOS
CREATE INDEX IX_V_MA_ARTICULOS_DESCRIPCION ON V_MA_ARTICULOS (DESCRIPCION) INCLUDE (IDARTICULO, SUSPENDIDO)
