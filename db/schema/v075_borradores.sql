-- Named drafts of the article query's cart: one header per name, one line per cart row. The
-- number is the key and the name unique, so two stations saving the same new name at once end
-- with one draft; the lines keep the order they were saved in through their identity column.
CREATE TABLE V_CPTES_MODELO_CAB (
    IdCpteModelo int NOT NULL,
    nombre varchar(50) NOT NULL,
    DETALLE varchar(50) NULL,
    TCDefault char(4) NULL,
    DepositoOrigen char(4) NULL,
    DepositoDestino char(4) NULL,
    IdMotivoStock char(4) NULL,
    AnclarAlMenu varchar(1) NULL,
    CONSTRAINT PK_V_CPTES_MODELO_CAB PRIMARY KEY (IdCpteModelo),
    CONSTRAINT UQ_V_CPTES_MODELO_CAB_NOMBRE UNIQUE (nombre)
)

CREATE TABLE V_CPTES_MODELO_DET (
    ID int IDENTITY(1,1) NOT NULL,
    IdCpteModelo int NOT NULL,
    IdArticulo char(25) NULL,
    Cantidad numeric(18,4) NULL,
    IdUnidad char(4) NULL,
    CONSTRAINT PK_V_CPTES_MODELO_DET PRIMARY KEY (ID)
)

CREATE INDEX IX_V_CPTES_MODELO_DET_IDCPTEMODELO ON V_CPTES_MODELO_DET (IdCpteModelo)
