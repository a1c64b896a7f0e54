-- The consignor's invoice on behalf of a supplier takes its reason box from the account's purchase
-- reason, checks it among the purchase reasons and books its VAT on the purchase side: the demo had
-- no purchase reason, its consignor 6501 none of its own, and no purchase VAT account.
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('1.1.72', 0, 'IVA crédito fiscal', 0, 0, 'CO', 0)
INSERT INTO V_TA_MOTIVOCPRA (IDMOTIVOCPRA, DESCRIPCION) SELECT '   1', 'Compras generales' WHERE NOT EXISTS (SELECT 1 FROM V_TA_MOTIVOCPRA WHERE IDMOTIVOCPRA = '   1')
INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA, CFI_IVARI) SELECT '   1', '   1', '1.1.72' WHERE NOT EXISTS (SELECT 1 FROM V_TA_INPUT_COMPRAS WHERE IDMOTIVOCPRA = '   1' AND CONDIVA = '   1')
UPDATE MA_CUENTASADIC SET IDMOTIVOCPRA = '   1' WHERE CODIGO = '6501' AND (IDMOTIVOCPRA IS NULL OR IDMOTIVOCPRA = '')
