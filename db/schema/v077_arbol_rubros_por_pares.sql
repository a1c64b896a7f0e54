-- The rubro tree's pairs are the masters' rubro and brand pairs, each probed once in the articles'
-- index on rubro and brand. The pairs are a derived table of their own (DISTINCT keeps the engine
-- from merging it into the outer query), so the engine probes the articles once per pair: written
-- over the bare cross join, the server took the articles as the probing side and grouped all of
-- them by rubro and brand first (1.4 s on a million articles for a handful of pairs).
DROP VIEW VT_RUBROTIPODESCRIPCIONES

CREATE VIEW VT_RUBROTIPODESCRIPCIONES AS
SELECT p.IDRUBRO, p.IDTIPO, p.DESCRRUBROS, p.DESCRTIPO
FROM (SELECT DISTINCT r.IDRUBRO, t.IDTIPO, r.DESCRIPCION AS DESCRRUBROS, t.DESCRIPCION AS DESCRTIPO
      FROM V_TA_RUBROS r CROSS JOIN V_TA_TIPOARTICULO t) p
WHERE EXISTS (SELECT 1 FROM V_MA_ARTICULOS a WHERE a.IDRUBRO = p.IDRUBRO AND a.IDTIPO = p.IDTIPO)
UNION ALL
SELECT r.IDRUBRO, NULL, r.DESCRIPCION, NULL FROM V_TA_RUBROS r
WHERE EXISTS (SELECT 1 FROM V_MA_ARTICULOS a WHERE a.IDRUBRO = r.IDRUBRO AND a.IDTIPO IS NULL)
UNION ALL
SELECT NULL, t.IDTIPO, NULL, t.DESCRIPCION FROM V_TA_TIPOARTICULO t
WHERE EXISTS (SELECT 1 FROM V_MA_ARTICULOS a WHERE a.IDRUBRO IS NULL AND a.IDTIPO = t.IDTIPO)
UNION ALL
SELECT NULL, NULL, NULL, NULL FROM TA_VERSION_ESQUEMA
WHERE EXISTS (SELECT 1 FROM V_MA_ARTICULOS a WHERE a.IDRUBRO IS NULL AND a.IDTIPO IS NULL)
