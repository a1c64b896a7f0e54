-- The consignor's invoice on behalf of a supplier takes its reason box from the account's purchase
-- reason, checks it among the purchase reasons and books its VAT on the purchase side: the demo had
-- no purchase reason, its consignor 6501 none of its own, and no purchase VAT account.
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('1.1.72', 0, 'IVA crédito fiscal', 0, 0, 'CO', 0)
INSERT INTO V_TA_MOTIVOCPRA (IDMOTIVOCPRA, DESCRIPCION) SELECT '   1', 'Compras generales' WHERE NOT EXISTS (SELECT 1 FROM V_TA_MOTIVOCPRA WHERE IDMOTIVOCPRA = '   1')
INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA, CFI_IVARI) SELECT '   1', '   1', '1.1.72' WHERE NOT EXISTS (SELECT 1 FROM V_TA_INPUT_COMPRAS WHERE IDMOTIVOCPRA = '   1' AND CONDIVA = '   1')
UPDATE MA_CUENTASADIC SET IDMOTIVOCPRA = '   1' WHERE CODIGO = '6501' AND (IDMOTIVOCPRA IS NULL OR IDMOTIVOCPRA = '')

-- The small data-entry windows list something on each F5: two origins of imported lots, a second
-- driver beside "   1", and a delivery zone on each customer that has none.
INSERT INTO V_TA_ORIGEN (IDORIGEN, DESCRIPCION) VALUES ('ARG ', 'Argentina')
INSERT INTO V_TA_ORIGEN (IDORIGEN, DESCRIPCION) VALUES ('CHN ', 'China')
INSERT INTO MA_CHOFERES (codigo, apellido, Nombres, VEHICULO) VALUES ('0721', 'Ledesma', 'Carla', 'Utilitario Kangoo AC456BD')
UPDATE MA_CUENTASADIC SET ZONA = 'CEN' WHERE (ZONA IS NULL OR ZONA = '') AND CODIGO IN (SELECT CODIGO FROM MA_CUENTAS WHERE TIPOVISTA = 'CL')
UPDATE MA_CUENTASADIC SET ZONA = 'NOR' WHERE CODIGO IN ('2', '21')
