-- The demo's VAT conditions take the codes the program's rules read: 1 registered, 2 registered
-- but not enrolled (VAT surcharge), 3 final consumer, 4 exempt, 5 monotributo, 6 not categorised
-- (VAT surcharge). The final consumer now gets letter B, the monotributo customer letter A
-- without the surcharge, a registered customer letter A.
UPDATE TA_CONDIVA SET DESCRIPCION = 'Responsable Monotributo', LETRA = 'A', ABREVIATURA = 'MT' WHERE CODIGO = '   5'
UPDATE TA_CONDIVA SET DESCRIPCION = 'Sujeto No Categorizado', LETRA = 'B', ABREVIATURA = 'NC' WHERE CODIGO = '   6'
INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION, LETRA, ABREVIATURA) VALUES ('   2', 'Responsable No Inscripto', 'A', 'RNI')
INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION, LETRA, ABREVIATURA) VALUES ('   3', 'Consumidor Final', 'B', 'CF')

-- The final consumer, and the customer with a document number only, are final consumers; the
-- monotributo customer (both branches) keeps its condition under its new code. The final
-- consumer's address is the counter, so a sale to it needs no address typed.
UPDATE MA_CUENTASADIC SET IVA = '   3', CALLE = 'Mostrador' WHERE CODIGO = '1'
UPDATE MA_CUENTASADIC SET IVA = '   3' WHERE CODIGO = '22'
UPDATE MA_CUENTASADIC SET IVA = '   5' WHERE CODIGO = '3'
UPDATE MA_CUENTASSUC SET IVA = '   5' WHERE CODIGO = '3'
UPDATE V_MV_CPTE SET CondicionIva = '   3' WHERE Cuenta = '1' AND CondicionIva = '   5'

-- Line discounts: the discount column is shown and visited by the Enter key; the cash condition
-- allows up to 10 % (the smaller of the condition's and the seller's caps applies).
DELETE FROM TA_CONFIGURACION WHERE Clave IN ('V_DESCUENTOPORARTICULOS', 'VENTASMODIFICADESCUENTO')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('V_DescuentoPorArticulos', 'SI', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('VentasModificaDescuento', 'SI', '', 0, 'DATOS')
UPDATE V_TA_CPRA_VTA SET DTOMAXIMO = 10 WHERE IDCOND_CPRA_VTA = '   1'

-- An order line takes the article's transport unit: every demo article is carried in its own unit.
UPDATE V_MA_ARTICULOS SET UD_TTE = IDUNIDAD WHERE UD_TTE IS NULL OR LTRIM(RTRIM(UD_TTE)) = ''
