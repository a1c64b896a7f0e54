-- Whether an article code is taken is asked of the code trimmed on both sides, as a candidate of
-- the article window's code search is: served by an index on that very form.
CREATE INDEX IX_V_MA_ARTICULOS_IDARTICULO_RECORTADO ON V_MA_ARTICULOS (LTRIM(RTRIM(IDARTICULO)))
