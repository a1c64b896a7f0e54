-- A voucher closed for further application: an order finalised with articles still pending is
-- marked here, and the save of a voucher that applies it reads the mark before asking.
ALTER TABLE V_MV_CPTE ADD CERRADA bit NOT NULL DEFAULT (0)
