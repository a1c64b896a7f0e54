-- Account reconciliations: an account over a range of days (both inclusive). A finished one is
-- listed by VT_CUENTAS_CONC, and no save may book an entry line on its account inside its range;
-- reopening it (FINALIZADA = 0) takes it out of the view.
CREATE TABLE MV_CONCILIACIONES (
    IDCONCILIACION int NOT NULL,
    CUENTA varchar(15) NOT NULL,
    FECHAD datetime NOT NULL,
    FECHAH datetime NOT NULL,
    FINALIZADA bit NOT NULL DEFAULT 0,
    USUARIO varchar(30) NULL,
    FECHAHORA_MODIFICACION datetime NULL,
    CONSTRAINT PK_MV_CONCILIACIONES PRIMARY KEY (IDCONCILIACION)
)

CREATE VIEW VT_CUENTAS_CONC AS
SELECT IDCONCILIACION, CUENTA, FECHAD, FECHAH FROM MV_CONCILIACIONES WHERE FINALIZADA = 1
