-- A unit equivalence that holds for every article.
ALTER TABLE S_TA_EQUIV ADD PARATODOS bit NULL DEFAULT (0)
