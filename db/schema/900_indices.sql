-- Secondary indexes for the lookups the counter runs all day: the article list is ordered and
-- narrowed by description.
CREATE INDEX IX_V_MA_ARTICULOS_DESCRIPCION ON V_MA_ARTICULOS (DESCRIPCION)
