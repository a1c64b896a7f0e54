-- The demo's card and currency payments: card account 2 asks no card data, a second card account
-- (optional code 7) asks them, dollars in cash (optional code 8, currency 2), and a second bank.

UPDATE MA_CUENTAS SET NOPIDEDATOSTARJETA = 1 WHERE CODIGOOPCIONAL = '   2' OR CODIGOOPCIONAL = '2'
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, CODIGOOPCIONAL, MEDIODEPAGO, NOPIDEDATOSTARJETA) VALUES ('1.1.07', 0, 'Tarjeta Visa', 0, 0, '', 1, '   7', 'TJ', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, CODIGOOPCIONAL, MEDIODEPAGO, MONEDA) VALUES ('1.1.08', 0, 'Caja Dólares', 0, 0, '', 1, '   8', 'EF', 2)
INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('   2', 'Banco de la Provincia')
