-- The description's full-text index populated again: on the server each entry then also holds
-- the characters of its description, so that a search by part with words of one or two letters
-- reads only the articles that hold them.
ALTER FULLTEXT INDEX ON V_MA_ARTICULOS START FULL POPULATION
