-- The demo shop's delivery notes, orders, quotations and tickets can be saved: the point-of-sale
-- check of the booklets compares the point of sale with the letter-A column whatever the letter,
-- and those types had 0 there.
UPDATE V_TA_CPTE SET A_SUC_DEFAULT = 1 WHERE CODIGO IN ('RM  ', 'NP  ', 'PR  ', 'TK  ')

-- The card surcharge line of an instalment plan books on an account of the demo chart (the
-- setting's default "43101" is no account of it).
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('4.1.02', 0, 'Recargos por ventas con tarjeta', 0, 0, 'CO', 0)
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('CtaRecargo', '4.1.02', '', 0, 'CONTABILIDAD')
