-- The row a save locks before it reads the first of its numbers and keeps locked to its commit,
-- so that saves of all stations take their numbers one after another.
INSERT INTO MV_NUMEROS_TOMADOS (SERIE, NUMERO, TC, IDCOMPROBANTE) VALUES ('GRABACION', 0, NULL, NULL)
