-- Schema of the statistics database VQ_ESTADISTICAS: the installation settings and its login.

CREATE TABLE TA_CONFIGURACION (
    ID int IDENTITY(1,1) NOT NULL,
    Clave varchar(100) NOT NULL,
    Valor varchar(1000) NULL,
    ValorAux varchar(1000) NULL,
    PoliticaNegocio bit NULL DEFAULT (0),
    Grupo varchar(50) NULL,
    CONSTRAINT PK_TA_CONFIGURACION PRIMARY KEY (ID)
)

CREATE TABLE TA_USUARIOS (
    ID int IDENTITY(1,1) NOT NULL,
    NOMBRE varchar(50) NOT NULL,
    GRUPO varchar(50) NOT NULL,
    ESGRUPO bit NULL DEFAULT (0),
    SISTEMA varchar(20) NULL,
    Password varchar(200) NULL,
    ADMINISTRADOR bit NULL DEFAULT (0),
    CONSTRAINT PK_TA_USUARIOS PRIMARY KEY (NOMBRE, GRUPO),
    CONSTRAINT UQ_TA_USUARIOS_1 UNIQUE (ID)
)
