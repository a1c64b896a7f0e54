-- Two delivery trips of the demo shop to try the route box: trip 15 open, trip 16 annulled.
INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA, VEHICULO, CHOFER, NOMBRE_CHOFER, OBSERVACIONES, ANULADO) VALUES ('VJ  ', '15', '20250127', 'Furgón AB 123 CD', '1', 'Juan Pérez', 'Reparto zona centro', 0)
INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA, VEHICULO, CHOFER, NOMBRE_CHOFER, OBSERVACIONES, ANULADO) VALUES ('VJ  ', '16', '20250128', 'Furgón AB 123 CD', '1', 'Juan Pérez', 'Reparto suspendido', 1)
