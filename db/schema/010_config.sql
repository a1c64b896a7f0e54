-- Settings, form layouts, printer settings per voucher type, menus and the audit tables
-- (program entry record, database error record).

-- One row per setting key; readers take the first row of a key.
CREATE TABLE TA_CONFIGURACION (
    ID int IDENTITY(1,1) NOT NULL,
    Clave varchar(100) NOT NULL,
    Valor varchar(1000) NULL,
    ValorAux varchar(1000) NULL,
    PoliticaNegocio bit NULL DEFAULT (0),
    Grupo varchar(50) NULL,
    CONSTRAINT PK_TA_CONFIGURACION PRIMARY KEY (ID)
)

-- Saved window and grid layouts per user.
CREATE TABLE TA_CONFIG_FORM (
    ID int IDENTITY(1,1) NOT NULL,
    FORMULARIO varchar(100) NOT NULL,
    USUARIO varchar(50) NOT NULL,
    TIPOOBJETO varchar(50) NOT NULL,
    NOMBRE varchar(100) NOT NULL,
    PROPIEDAD varchar(50) NULL,
    DATAFIELD varchar(100) NULL,
    VALOR varchar(1000) NULL,
    CONSTRAINT PK_TA_CONFIG_FORM PRIMARY KEY (ID)
)

-- Printer, copies and lines per voucher type and letter; USUARIO NULL = every station.
CREATE TABLE TA_CONFIG_IMP_CPTE (
    ID int IDENTITY(1,1) NOT NULL,
    TC char(4) NOT NULL,
    LETRA char(1) NOT NULL,
    USUARIO varchar(50) NULL,
    IMPRESORA varchar(255) NULL,
    CANTCOPIAS smallint NULL,
    CANTLINEAS smallint NULL,
    DESTINODEFAULT varchar(50) NULL,
    CONSTRAINT PK_TA_CONFIG_IMP_CPTE PRIMARY KEY (ID)
)

CREATE TABLE TA_MENU (
    CLAVE varchar(50) NOT NULL,
    PROCESO varchar(100) NULL,
    NOMBRE varchar(100) NULL,
    MENU varchar(100) NULL,
    CONSTRAINT PK_TA_MENU PRIMARY KEY (CLAVE)
)

CREATE TABLE TA_TAREAS (
    USUARIO varchar(50) NOT NULL,
    TAREA varchar(100) NOT NULL,
    SISTEMA varchar(20) NULL,
    CONSTRAINT PK_TA_TAREAS PRIMARY KEY (USUARIO, TAREA)
)

-- Database errors recorded by the program.
CREATE TABLE AUX_ERR (
    ID int IDENTITY(1,1) NOT NULL,
    Proceso varchar(100) NULL,
    fecha datetime NULL,
    Error int NULL,
    Descripcion varchar(250) NULL,
    sql text NULL,
    PC varchar(100) NULL,
    Usuario varchar(50) NULL,
    CONSTRAINT PK_AUX_ERR PRIMARY KEY (ID)
)

-- Program entry and exit record.
CREATE TABLE Control_Acceso (
    ID int IDENTITY(1,1) NOT NULL,
    Usuario varchar(50) NULL,
    Maquina varchar(100) NULL,
    Formulario varchar(100) NULL,
    Tarea varchar(100) NULL,
    Ingreso varchar(20) NULL,   -- "dd/mm/yy hh:mm" as the program writes it
    Egreso varchar(20) NULL,
    NombreUsuario varchar(100) NULL,
    CONSTRAINT PK_Control_Acceso PRIMARY KEY (ID)
)
