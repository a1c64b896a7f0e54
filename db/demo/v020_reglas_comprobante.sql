-- The demo shop's line and header rules: a third named price class, a promotional list whose
-- validity ended yesterday (dates taken from the day the database is made), an article with two
-- quantity offers priced by class, a customer with an alternative fiscal address, customers
-- painted by classification, a task valued by class, an imputable ledger account and a title
-- account. The ledger accounts carry no view type: only customers, suppliers and banks do.

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('NOM_PCLASE3', 'Revendedor', '', 0, 'DATOS')

INSERT INTO V_MA_PRECIOSCAB (IDLISTA, TIPOLISTA, NOMBRE, VIGENCIADESDE, VIGENCIAHASTA) SELECT '   7', 'V', 'Lista promoción', DATEADD(dd, DATEDIFF(dd, '1900-01-01', GETDATE()) - 30, '1900-01-01'), DATEADD(dd, DATEDIFF(dd, '1900-01-01', GETDATE()) - 1, '1900-01-01')

-- From 6 units the class 2 price, from 12 the class 3 price.
UPDATE V_MA_ARTICULOS SET ANCHO = 6, ESPESOR = 2, COLORDEFAULT = '12', SEXODEFAULT = '3' WHERE IDARTICULO = '                     1009'
UPDATE V_MA_PRECIOS SET PRECIO2 = 1850, PRECIO3 = 1790 WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND IDARTICULO = '                     1009'

UPDATE MA_CUENTASADIC SET CALLE_FIS = 'Av. Colón', NUMERO_FIS = '1250', LOCALIDAD_FIS = 'Córdoba', CPOSTAL_FIS = '5000', PROVINCIA_FIS = '   3', TELEFONO_FIS = '0351-4223344' WHERE CODIGO = '2'

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('PintaPorClasificacion', 'SI', '', 0, 'DATOS')
INSERT INTO TA_CLASIFICACIONES (CODIGO, DESCRIPCION, COLOR) VALUES ('   1', 'Preferencial', '&H0080FF80')
INSERT INTO TA_CLASIFICACIONES (CODIGO, DESCRIPCION, COLOR) VALUES ('   2', 'Con atrasos', '&H008080FF')
UPDATE MA_CUENTASADIC SET CLASIFICACION = '1' WHERE CODIGO = '2'

UPDATE V_TA_TAREAS SET VALORHORA2 = 11000, VALORHORA3 = 10500 WHERE IDTAREA = '   2'

UPDATE MA_CUENTAS SET TIPOVISTA = '' WHERE TIPOVISTA = 'CO'
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('5.2', 0, 'Gastos de comercialización', 1, 0, '', 0)
INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('5.2.01', 0, 'Publicidad', 0, 0, '', 0)

-- The header shows the price list, the customer may be changed after it was accepted (and its
-- lines priced again), and the administrator may change the price class and the list.
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('ModificaCuentaEnFacturador', 'SI', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('UsaListasDePrecios', 'SI', '', 0, 'DATOS')
UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'V_ModificaCPrecio'
UPDATE TA_USUARIOS SET MODIFICALISTAPRECIOS = 1 WHERE NOMBRE = 'admin'
