-- The mark-up base of an article family, inherited by the families whose codes it prefixes. The
-- confidential view is made again so it shows the new column on every engine.

ALTER TABLE V_TA_FAMILIAS ADD MKBASE numeric(18,4) NULL

DROP VIEW SS_V_TA_FAMILIAS

CREATE VIEW SS_V_TA_FAMILIAS AS
SELECT * FROM V_TA_FAMILIAS
