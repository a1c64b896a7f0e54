-- A VAT perception and a gross-income perception, a task priced by the hour, and two real
-- charges of one customer (one still open, one settled).
INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE) VALUES ('   1', 'Percepción IVA', 3, 1000)
INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE) VALUES ('   2', 'Percepción Ingresos Brutos Córdoba', 2.5, 0)
INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, EXENTO, VALORHORA, ALICIVA, MODIFICAVALOR) VALUES ('   1', 'Mano de obra', 0, 8000, 21, 1)
INSERT INTO V_MV_CARGOSAPLICADOS (CUENTA, Matricula, fecha, concepto, Importe, SALDO, Observaciones) VALUES ('2', 'AB123CD', '20261102', 'Service programado', 45000, 45000, '')
INSERT INTO V_MV_CARGOSAPLICADOS (CUENTA, Matricula, fecha, concepto, Importe, SALDO, Observaciones) VALUES ('2', 'AB123CD', '20260915', 'Cambio de aceite', 18000, 0, 'Cobrado')
