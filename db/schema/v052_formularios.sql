-- The report registry: the report file a report name prints with, and the file of each of copies
-- 1 to 4 (empty: the default file of the name).
CREATE TABLE TA_REPORTES (
    NOMBRE varchar(100) NOT NULL,
    Archivo varchar(255) NULL,
    Archivo2 varchar(255) NULL,
    Archivo3 varchar(255) NULL,
    Archivo4 varchar(255) NULL,
    CONSTRAINT PK_TA_REPORTES PRIMARY KEY (NOMBRE)
)
