-- The demo station's tickets go to the fiscal printer: the print rows of "TK" B and "TKFC" A and
-- B for every station send them to the fiscal printer, and the settings of its largest totals and
-- of the kitchen and bar split of the kitchen printer exist, blank.
UPDATE TA_CONFIG_IMP_CPTE SET DESTINODEFAULT = 'Controlador Fiscal:'
WHERE USUARIO IS NULL AND ((TC = 'TK  ' AND LETRA = 'B') OR (TC = 'TKFC' AND LETRA IN ('A', 'B')))
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('ImporteMaxTKFis', '', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('ImporteMaxTKFCFis', '', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('COMANDERA_RUBROS_COCINA', '', '', 0, 'DATOS')
INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('COMANDERA_RUBROS_BARRA', '', '', 0, 'DATOS')
