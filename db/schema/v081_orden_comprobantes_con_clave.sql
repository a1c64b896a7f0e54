-- The voucher lists' order index holds each voucher's identity too, so that the server can walk
-- it in the list's order on its entries alone (type, number, complement, the identity and the
-- number's folded copy) and then read only the vouchers of the page by their identity: a search
-- by a part of the number that most vouchers hold ("0001") read about a hundred thousand wide
-- rows before.
DROP INDEX IX_V_MV_CPTE_ORDEN ON V_MV_CPTE
CREATE INDEX IX_V_MV_CPTE_ORDEN ON V_MV_CPTE (TC, IdComprobante DESC, IdComplemento) INCLUDE (Id)
DROP INDEX IX_C_MV_CPTE_ORDEN ON C_MV_CPTE
CREATE INDEX IX_C_MV_CPTE_ORDEN ON C_MV_CPTE (TC, IdComprobante DESC, IdComplemento) INCLUDE (Id)
