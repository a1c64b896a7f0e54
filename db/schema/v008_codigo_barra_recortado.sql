-- A code the article search does not find is tried once more as a barcode stored with blanks
-- around it: the barcode trimmed, served by an index on that very form.
CREATE INDEX IX_V_MA_ARTICULOS_CODIGOBARRA_RECORTADO ON V_MA_ARTICULOS (LTRIM(RTRIM(CODIGOBARRA)))
