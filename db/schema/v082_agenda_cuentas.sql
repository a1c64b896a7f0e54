-- An account's schedule of recurring charges, as the automatic vouchers read it: each row on an
-- account branch, its line text (which may name the billed month as <PERIODO>) and its amount.
ALTER TABLE MA_CUENTAS_AUTOCPTESDET ADD SUCURSALCUENTA int NULL, DETALLE varchar(100) NULL, IMPORTE money NULL
