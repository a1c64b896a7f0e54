-- The purchases VAT book, the purchase conditions of each supplier with their cascading
-- discounts, and the real charges applied to customer accounts.
CREATE TABLE LIBROIVACOMPRAS (
    cuenta varchar(15) NOT NULL,
    tc char(4) NOT NULL,
    sucursal char(4) NOT NULL,
    numero char(8) NOT NULL,
    letra char(1) NOT NULL,
    LIVA_TOTAL money NULL DEFAULT (0),
    liva_impnetograv money NULL DEFAULT (0),
    LIVA_ImpNetoNGrav money NULL DEFAULT (0),
    Liva_AlicIva numeric(18,4) NULL DEFAULT (0),
    Liva_AlicIva2 numeric(18,4) NULL DEFAULT (0),
    Liva_AlicIva3 numeric(18,4) NULL DEFAULT (0),
    Liva_ImpIva money NULL DEFAULT (0),
    Liva_ImpIva2 money NULL DEFAULT (0),
    Liva_ImpIva3 money NULL DEFAULT (0),
    Liva_AlicIvaRec numeric(18,4) NULL DEFAULT (0),
    Liva_ImpIvaRec money NULL DEFAULT (0),
    Liva_Exento money NULL DEFAULT (0),
    Liva_Ret_IBtos money NULL DEFAULT (0),
    Liva_Ret_Perc money NULL DEFAULT (0),
    CONSTRAINT PK_LIBROIVACOMPRAS PRIMARY KEY (cuenta, tc, sucursal, numero, letra)
)

CREATE TABLE C_PROVEEDORES_CCOMPRA (
    IDPROVEEDOR varchar(15) NOT NULL,
    IDCOND_CPRA_VTA char(4) NOT NULL,
    PorDto1 numeric(18,4) NULL DEFAULT (0),
    PorDto2 numeric(18,4) NULL DEFAULT (0),
    PorDto3 numeric(18,4) NULL DEFAULT (0),
    PorDto4 numeric(18,4) NULL DEFAULT (0),
    PorDto5 numeric(18,4) NULL DEFAULT (0),
    CONSTRAINT PK_C_PROVEEDORES_CCOMPRA PRIMARY KEY (IDPROVEEDOR, IDCOND_CPRA_VTA)
)

CREATE TABLE V_MV_CARGOSAPLICADOS (
    id int IDENTITY(1,1) NOT NULL,
    CUENTA varchar(15) NOT NULL,
    Matricula varchar(20) NULL,
    fecha datetime NULL,
    concepto varchar(100) NULL,
    Importe money NULL DEFAULT (0),
    SALDO money NULL DEFAULT (0),
    Observaciones varchar(255) NULL,
    CONSTRAINT PK_V_MV_CARGOSAPLICADOS PRIMARY KEY (id)
)

CREATE INDEX IX_V_MV_CARGOSAPLICADOS_CUENTA ON V_MV_CARGOSAPLICADOS (CUENTA)
