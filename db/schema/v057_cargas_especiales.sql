-- What the special loads of a new voucher read: a bond book's credit account, numbers, unit price
-- and total, and the trip a stock movement travelled on (transport deliveries).
ALTER TABLE V_MV_BONOS ADD CUENTACREDITO varchar(15) NULL, DESDE int NULL, HASTA int NULL, UNITARIO money NULL, TOTAL money NULL
ALTER TABLE V_MV_STOCK ADD IDVIAJE varchar(13) NULL
