-- Stored forms that join. Cost-centre codes of the rows become the codes' stored form ("   1"
-- right-aligned when all digits, left-aligned otherwise), the form TA_CCOSTO holds, so the rows
-- join their cost centre (the save wrote them left-aligned, "1   "). A voucher's advance mark
-- holds 0, 1 (an open advance invoice) or 2 (an advance already applied), which a bit column kept
-- as 1: it becomes a smallint, and the advances an invoice already applied (named in its
-- NroAnticipo with an amount) become 2 again. The opening-stock movements (SI 0001-00000001 X)
-- get their voucher header, so every stock movement belongs to a stored voucher.

UPDATE MV_ASIENTOSCCOSTO SET CCOSTO = RIGHT(SPACE(4) + LTRIM(RTRIM(CCOSTO)), 4)
WHERE LTRIM(RTRIM(CCOSTO)) <> '' AND LTRIM(RTRIM(CCOSTO)) NOT LIKE '%[^0-9]%'
  AND CCOSTO <> RIGHT(SPACE(4) + LTRIM(RTRIM(CCOSTO)), 4)

UPDATE MV_ASIENTOSCCOSTO SET CCOSTO = LTRIM(CCOSTO)
WHERE LTRIM(RTRIM(CCOSTO)) LIKE '%[^0-9]%' AND CCOSTO <> LTRIM(CCOSTO)

UPDATE AC_CUENTASDIARIO_CCOSTO SET CCOSTO = RIGHT(SPACE(4) + LTRIM(RTRIM(CCOSTO)), 4)
WHERE LTRIM(RTRIM(CCOSTO)) <> '' AND LTRIM(RTRIM(CCOSTO)) NOT LIKE '%[^0-9]%'
  AND CCOSTO <> RIGHT(SPACE(4) + LTRIM(RTRIM(CCOSTO)), 4)

UPDATE AC_CUENTASDIARIO_CCOSTO SET CCOSTO = LTRIM(CCOSTO)
WHERE LTRIM(RTRIM(CCOSTO)) LIKE '%[^0-9]%' AND CCOSTO <> LTRIM(CCOSTO)

ALTER TABLE V_MV_CPTE ADD ANTICIPO_ESTADO smallint NULL

UPDATE V_MV_CPTE SET ANTICIPO_ESTADO = Anticipo

ALTER TABLE V_MV_CPTE DROP COLUMN Anticipo

ALTER TABLE V_MV_CPTE ADD Anticipo smallint NULL DEFAULT (0)

UPDATE V_MV_CPTE SET Anticipo = ANTICIPO_ESTADO

ALTER TABLE V_MV_CPTE DROP COLUMN ANTICIPO_ESTADO

UPDATE V_MV_CPTE SET Anticipo = 2
WHERE TC = 'FC' AND Anticipo = 1
  AND EXISTS (SELECT 1 FROM V_MV_CPTE a WHERE a.TC = 'FC' AND a.NroAnticipo = V_MV_CPTE.IdComprobante
                  AND a.ImpAnticipo > 0 AND ISNULL(a.ANULADA, 0) = 0)

INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, Fecha, FechaHora_Grabacion,
    Nombre, Importe, ANULADA)
SELECT s.TC, s.IdComprobante, 0, '0001', '00000001', 'X', ISNULL(MIN(s.Fecha), getDate()), getDate(),
    'Stock inicial', 0, 0
FROM V_MV_STOCK s
WHERE s.TC = 'SI' AND s.IdComprobante = '000100000001X'
  AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = s.TC AND c.IdComprobante = s.IdComprobante)
GROUP BY s.TC, s.IdComprobante
