-- What the payment cells read of a payment account: whether a card account asks for its card
-- data (null: the instalments are not asked either) and the currency of the account (above 1 a
-- foreign currency).
ALTER TABLE MA_CUENTAS ADD NOPIDEDATOSTARJETA bit NULL
ALTER TABLE MA_CUENTAS ADD MONEDA smallint NULL
