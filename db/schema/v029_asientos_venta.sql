-- The sales entry of a saved voucher: the VAT-book kind of an entry row holds 'Zureri' or
-- 'Compras' and its document number the 20 characters a voucher's holds (both columns are made
-- again wider, their values kept), and the sales-input configuration gets the services and other
-- concepts accounts beside the articles one.

DROP VIEW SS_MV_ASIENTOS

ALTER TABLE MV_ASIENTOS ADD LIVA_TIPO_ANCHO varchar(10) NULL, CABCUIT_ANCHO varchar(20) NULL

UPDATE MV_ASIENTOS SET LIVA_TIPO_ANCHO = LIVA_TIPO, CABCUIT_ANCHO = CabCuit

ALTER TABLE MV_ASIENTOS DROP COLUMN LIVA_TIPO

ALTER TABLE MV_ASIENTOS DROP COLUMN CabCuit

ALTER TABLE MV_ASIENTOS ADD LIVA_TIPO varchar(10) NULL, CabCuit varchar(20) NULL

UPDATE MV_ASIENTOS SET LIVA_TIPO = LIVA_TIPO_ANCHO, CabCuit = CABCUIT_ANCHO

ALTER TABLE MV_ASIENTOS DROP COLUMN LIVA_TIPO_ANCHO

ALTER TABLE MV_ASIENTOS DROP COLUMN CABCUIT_ANCHO

CREATE VIEW SS_MV_ASIENTOS AS
SELECT * FROM MV_ASIENTOS

ALTER TABLE V_TA_INPUT_VENTAS ADD SERVICIOS varchar(15) NULL, OTROS varchar(15) NULL
