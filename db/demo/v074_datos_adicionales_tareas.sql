-- The installation task asks for its work-order data (notes, technician, estimated dates) when it
-- is entered on a voucher, and the technician box lists two technicians.
IF NOT EXISTS (SELECT * FROM TA_CONFIGURACION WHERE Clave = 'DatosAdicionalesTareasVentas') INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('DatosAdicionalesTareasVentas', 'SI', '', 0, 'VENTAS')
UPDATE V_TA_TAREAS SET PIDEDATOSADIC = 1 WHERE IDTAREA = '   2'
INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('   1', 'Rodríguez, Martín')
INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('   2', 'Sosa, Lucía')
