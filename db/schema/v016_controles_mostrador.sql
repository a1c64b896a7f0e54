-- What the counter checks and the removal of an annulled voucher read and release: the due-day
-- steps of a sale condition, the customers' bonds and their lines, mutual-aid vouchers and the
-- stock reservations of a voucher; and the indexes the credit
-- check needs to read a customer's balance and pending cheques at once.

-- Day steps of a sale condition: a voucher dated up to day Hasta falls due on day Vence of the
-- following month.
CREATE TABLE V_TA_CPRA_VTADIAS (
    IDCOND_CPRA_VTA char(4) NOT NULL,
    HASTA smallint NOT NULL,
    VENCE smallint NOT NULL,
    CONSTRAINT PK_V_TA_CPRA_VTADIAS PRIMARY KEY (IDCOND_CPRA_VTA, HASTA)
)

-- Bonds received from a customer; TC and IDCOMPROBANTE stay null until a voucher invoices them.
CREATE TABLE V_MV_BONOS (
    IDBONO int IDENTITY(1,1) NOT NULL,
    IDTIPOBONO char(4) NULL,
    CUENTA varchar(15) NULL,
    FECHACARGA datetime NULL,
    TC char(4) NULL,
    IDCOMPROBANTE char(13) NULL,
    CONSTRAINT PK_V_MV_BONOS PRIMARY KEY (IDBONO)
)
CREATE INDEX IX_V_MV_BONOS_CUENTA ON V_MV_BONOS (CUENTA)

-- Lines of a bond; IDNC is the credit note that settled the line.
CREATE TABLE V_MV_BONOS_DETALLE (
    ID int IDENTITY(1,1) NOT NULL,
    IDBONO int NULL,
    IDNC char(13) NULL,
    CONSTRAINT PK_V_MV_BONOS_DETALLE PRIMARY KEY (ID)
)
CREATE INDEX IX_V_MV_BONOS_DETALLE_IDNC ON V_MV_BONOS_DETALLE (IDNC)

-- Mutual-aid vouchers of a customer; FACTURA is the invoice that billed them.
CREATE TABLE V_MV_MUTUALES (
    ID int IDENTITY(1,1) NOT NULL,
    CUENTA varchar(15) NULL,
    FACTURA char(13) NULL,
    IdMutual char(4) NULL,
    Importe money NULL DEFAULT (0),
    Observaciones varchar(255) NULL,
    CONSTRAINT PK_V_MV_MUTUALES PRIMARY KEY (ID)
)
CREATE INDEX IX_V_MV_MUTUALES_FACTURA ON V_MV_MUTUALES (FACTURA)

-- Stock reserved by a voucher, per deposit, article, unit and lot.
CREATE TABLE V_MV_RESERVAS (
    ID int IDENTITY(1,1) NOT NULL,
    IDDEPOSITO char(4) NULL,
    IDPREPARACION int NULL,
    TC char(4) NULL,
    IDCOMPROBANTE char(13) NULL,
    IDARTICULO char(25) NULL,
    IDUNIDAD char(4) NULL,
    CANTIDAD numeric(18,4) NULL DEFAULT (0),
    NROLOTE varchar(25) NULL,
    IDUNIDADBASE char(4) NULL,
    CANTIDADUD numeric(18,4) NULL DEFAULT (0),
    EQUIV_UDBASE numeric(18,6) NULL DEFAULT (0),
    CONSTRAINT PK_V_MV_RESERVAS PRIMARY KEY (ID)
)
CREATE INDEX IX_V_MV_RESERVAS_CPTE ON V_MV_RESERVAS (TC, IDCOMPROBANTE)

-- A customer's vouchers, the applications to a voucher as origin, and the cheques received from
-- an account: what the balance views and the pending cheques read.
CREATE INDEX IX_V_MV_CPTE_CUENTA ON V_MV_CPTE (Cuenta, IdVendedor)
CREATE INDEX IX_MV_APLICACION_ORIGEN_ID ON MV_APLICACION (TCO_ORIGEN, IDCOMPROBANTE_ORIGEN)
CREATE INDEX IX_MV_ASIENTOS_CUENTAORIGEN ON MV_ASIENTOS (CuentaOrigen)
