-- A voucher saved while the shop sells in one currency only was stored without its currency; it is
-- in the shop's own currency (code 1), as the vouchers of a shop with several currencies say.

UPDATE V_MV_CPTE SET Moneda = '   1' WHERE Moneda IS NULL
