-- Stock vouchers as stored vouchers, and the opening movements' stored forms. The inputs a sale
-- discharged as a "PE" voucher were stored as movements without a header: each such voucher gets
-- its header (no customer, no amount; the voucher its movements name as origin; annulled when
-- every movement is), and the deposits its movements left get their rows, as a save now writes
-- them. The opening lots, serials and positions taken from the former char balance table kept
-- the columns' trailing blanks (on PostgreSQL, lots and serials too): they are trimmed, positions
-- on both sides, as the movements store them; a lot of digits keeps its leading blanks.

INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, Fecha, FechaHora_Grabacion,
    Nombre, Importe, ANULADA, TCOrigen, ComprobanteOrigen, IdDeposito)
SELECT s.TC, s.IdComprobante, 0, SUBSTRING(s.IdComprobante, 1, 4), SUBSTRING(s.IdComprobante, 5, 8),
    SUBSTRING(s.IdComprobante, 13, 1), ISNULL(MIN(s.Fecha), getDate()), getDate(),
    'Insumos de ' + LTRIM(RTRIM(ISNULL(MIN(s.Tc_Origen), ''))) + ' ' + ISNULL(MIN(s.IdComprobante_Origen), ''), 0,
    MIN(CASE WHEN ISNULL(s.ANULADO, 0) = 1 THEN 1 ELSE 0 END), MIN(s.Tc_Origen), MIN(s.IdComprobante_Origen),
    MIN(s.IdDeposito)
FROM V_MV_STOCK s
WHERE s.TC = 'PE'
  AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = s.TC AND c.IdComprobante = s.IdComprobante)
GROUP BY s.TC, s.IdComprobante

INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO)
SELECT DISTINCT M.IdArticulo, M.IdDeposito, 0
FROM V_MV_STOCK M
WHERE M.TC = 'PE' AND M.IdDeposito IS NOT NULL AND ISNULL(M.ANULADO, 0) <> 1
    AND EXISTS (SELECT 1 FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = M.IdArticulo)
    AND NOT EXISTS (SELECT 1 FROM STK_SALDOS_DEPOSITO S WHERE S.IDARTICULO = M.IdArticulo AND S.DEPOSITO = M.IdDeposito)

UPDATE V_MV_STOCK SET NroLote = RTRIM(NroLote), NroSerie = RTRIM(NroSerie), IdPosicion = LTRIM(RTRIM(IdPosicion))
WHERE TC = 'SI' AND IdComprobante = '000100000001X'
