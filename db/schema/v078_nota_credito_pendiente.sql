-- The purchase motives say which voucher types they serve: the pending credit note of a supplier
-- return offers the motives whose text occurs in "NCPE".
ALTER TABLE V_TA_MOTIVOCPRA ADD HABILITADOPARA varchar(20) NULL
