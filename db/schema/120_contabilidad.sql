-- Applications between vouchers, accounting entries and their cost-centre distribution,
-- fiscal years and the daily account summaries.

CREATE TABLE MV_APLICACION (
    ID int IDENTITY(1,1) NOT NULL,
    CUENTA varchar(15) NULL,
    TC char(4) NULL,
    SUCURSAL char(4) NULL,
    NUMERO char(8) NULL,
    LETRA char(1) NULL,
    TCO_ORIGEN char(4) NULL,
    SUCURSAL_ORIGEN char(4) NULL,
    NUMERO_ORIGEN char(8) NULL,
    LETRA_ORIGEN char(1) NULL,
    IMPORTE money NULL DEFAULT (0),
    IDCOMPROBANTE char(13) NULL,
    IDCOMPROBANTE_ORIGEN char(13) NULL,
    IDCOMPLEMENTO_ORIGEN int NULL,
    TC_PRINT char(4) NULL,
    IDCOMPROBANTE_PRINT char(13) NULL,
    CONSTRAINT PK_MV_APLICACION PRIMARY KEY (ID)
)

-- Accounting entries with the VAT-book and card columns.
CREATE TABLE MV_ASIENTOS (
    Id int IDENTITY(1,1) NOT NULL,
    Fecha datetime NULL,
    FechaSubDiario datetime NULL,
    Mes_Operativo smallint NOT NULL,
    [NUMERO ASIENTO] int NOT NULL,
    Cuenta varchar(15) NOT NULL,
    SucursalCuenta int NULL,
    Secuencia int NOT NULL,
    CabImporte money NULL DEFAULT (0),
    [Debe-Haber] char(1) NULL,
    Importe money NULL DEFAULT (0),
    Periodo smallint NULL,
    TC char(4) NOT NULL,
    Sucursal char(4) NOT NULL,
    Numero char(8) NOT NULL,
    Letra char(1) NOT NULL,
    Tipo_Reg varchar(4) NULL,
    Detalle varchar(255) NULL,
    Moneda char(4) NULL,
    cotizacion numeric(18,6) NULL DEFAULT (0),
    IdVendedor char(4) NULL,
    IdMotivo char(4) NULL,
    CabCuenta varchar(15) NULL,
    CabNombre varchar(100) NULL,
    CabCuit varchar(13) NULL,
    CabCondIVA char(4) NULL,
    LIVA_TIPO varchar(4) NULL,
    LIVA_TOTAL money NULL DEFAULT (0),
    LIVA_IMPNETOGRAV money NULL DEFAULT (0),
    LIVA_IMPNETONGRAV money NULL DEFAULT (0),
    LIVA_IMPIVA money NULL DEFAULT (0),
    LIVA_IMPIVAREC money NULL DEFAULT (0),
    LIVA_IMPIVA2 money NULL DEFAULT (0),
    LIVA_IMPIVA3 money NULL DEFAULT (0),
    LIVA_IMPIVA4 money NULL DEFAULT (0),
    LIVA_EXENTO money NULL DEFAULT (0),
    LIVA_ITC money NULL DEFAULT (0),
    LIVA_RET_GANANCIAS money NULL DEFAULT (0),
    LIVA_RET_IBTOS money NULL DEFAULT (0),
    LIVA_RET_PERC money NULL DEFAULT (0),
    LIVA_ALICIVA numeric(18,4) NULL DEFAULT (0),
    LIVA_ALICIVAREC numeric(18,4) NULL DEFAULT (0),
    LIVA_ALICIVA2 numeric(18,4) NULL DEFAULT (0),
    LIVA_ALICIVA3 numeric(18,4) NULL DEFAULT (0),
    IdBanco char(4) NULL,
    NroComprobanteBancario varchar(20) NULL,
    Clearing smallint NULL,
    ChPropio bit NULL DEFAULT (0),
    Vencimiento datetime NULL,
    CuentaOrigen varchar(15) NULL,
    TJ_NroSocio varchar(30) NULL,
    TJ_NroCupon varchar(30) NULL,
    TJ_Cuotas smallint NULL,
    TJ_Autorizo varchar(30) NULL,
    TJ_Observaciones varchar(255) NULL,
    USUARIO_LOGEADO varchar(50) NULL,
    IdCajas char(4) NULL,
    Unegocio char(4) NULL,
    FechaHora_Grabacion datetime NULL,
    Tc_Origen char(4) NULL,
    CPTE_ORIGEN varchar(20) NULL,
    CONCILIADO varchar(1) NULL,
    Estado smallint NULL,
    NroCAI varchar(20) NULL,
    ASIENTO int NULL,
    CONSTRAINT PK_MV_ASIENTOS PRIMARY KEY (Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [NUMERO ASIENTO], Mes_Operativo),
    CONSTRAINT UQ_MV_ASIENTOS_1 UNIQUE (Id)
)

CREATE TABLE MV_ASIENTOSCCOSTO (
    PERIODO smallint NOT NULL,
    MES_OPERATIVO smallint NOT NULL,
    [NUMERO ASIENTO] int NOT NULL,
    CUENTA varchar(15) NOT NULL,
    SECUENCIA int NOT NULL,
    CCOSTO char(4) NOT NULL,
    TIPO_REG varchar(4) NOT NULL,
    [DEBE-HABER] char(1) NULL,
    Moneda char(4) NULL,
    Fecha datetime NULL,
    Porcentaje numeric(18,4) NULL DEFAULT (0),
    Importe money NULL DEFAULT (0),
    ASIENTO int NULL,
    CONSTRAINT PK_MV_ASIENTOSCCOSTO PRIMARY KEY (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, TIPO_REG)
)

-- Fiscal years.
CREATE TABLE MV_EJERCICIOS (
    PERIODO smallint NOT NULL,
    [FECHA DESDE] datetime NULL,
    [FECHA HASTA] datetime NULL,
    DESCRIPCION varchar(100) NULL,
    CONSTRAINT PK_MV_EJERCICIOS PRIMARY KEY (PERIODO)
)

CREATE TABLE AC_CUENTASDIARIO (
    FECHA datetime NOT NULL,
    CUENTA varchar(15) NOT NULL,
    DEBE money NULL DEFAULT (0),
    HABER money NULL DEFAULT (0),
    SALDO money NULL DEFAULT (0),
    CONSTRAINT PK_AC_CUENTASDIARIO PRIMARY KEY (FECHA, CUENTA)
)

CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    FECHA datetime NOT NULL,
    CUENTA varchar(15) NOT NULL,
    CCOSTO char(4) NOT NULL,
    DEBE money NULL DEFAULT (0),
    HABER money NULL DEFAULT (0),
    SALDO money NULL DEFAULT (0),
    CONSTRAINT PK_AC_CUENTASDIARIO_CCOSTO PRIMARY KEY (FECHA, CUENTA, CCOSTO)
)
