-- Mark-up bases of the food and drink families ("0101" inherits the food family's), and a second
-- seller of customer 3 who sells to it on the 30-day condition.

UPDATE V_TA_FAMILIAS SET MKBASE = 30 WHERE IDFAMILIA = '01'
UPDATE V_TA_FAMILIAS SET MKBASE = 0 WHERE IDFAMILIA = '0101'
UPDATE V_TA_FAMILIAS SET MKBASE = 25 WHERE IDFAMILIA = '02'

UPDATE MA_CUENTASADIC SET IDVENDEDOR2 = '   2', IDCOND_CPRA_VTA_VDOR2 = '   2' WHERE CODIGO = '3'
