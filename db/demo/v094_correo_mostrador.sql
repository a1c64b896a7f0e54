-- The counter's sales to the final consumer, who has no address, open no mail form: the demo's
-- rule mails the quotations and orders of its customers, to their addresses; an invoice or a
-- ticket goes out by mail when the cashier presses "Mensaje".
UPDATE V_MA_EMAIL SET CODIGOACTIVADOR = 'PR NP' WHERE CODIGOACTIVADOR = 'FC TK TKFC'
