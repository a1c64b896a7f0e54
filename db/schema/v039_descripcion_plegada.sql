-- The description's full-text index made again, so that the server keeps, beside each article,
-- its description already folded for the trigram index: a search by part of it then checks each
-- candidate without folding its text again.
DROP FULLTEXT INDEX ON V_MA_ARTICULOS
CREATE FULLTEXT INDEX ON V_MA_ARTICULOS (DESCRIPCION) KEY INDEX PK_V_MA_ARTICULOS
