-- A change counter per settings table: its triggers move the table's row on every INSERT, UPDATE
-- or DELETE of it, from any station, so that a station that keeps the settings read checks them
-- by reading one row and reads the table again only when its counter moved.
CREATE TABLE TA_CAMBIOS_CONFIGURACION (
    TABLA varchar(100) NOT NULL,
    CAMBIOS int NOT NULL DEFAULT (0),
    CONSTRAINT PK_TA_CAMBIOS_CONFIGURACION PRIMARY KEY (TABLA)
)
INSERT INTO TA_CAMBIOS_CONFIGURACION (TABLA, CAMBIOS) VALUES ('TA_CONFIGURACION', 0)
GO
CREATE TRIGGER TR_TA_CONFIGURACION_CAMBIOS ON TA_CONFIGURACION AFTER INSERT, UPDATE, DELETE AS
UPDATE TA_CAMBIOS_CONFIGURACION SET CAMBIOS = CAMBIOS + 1 WHERE TABLA = 'TA_CONFIGURACION'
GO
