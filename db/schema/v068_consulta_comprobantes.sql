-- The voucher query window: the purchase columns its lists read (guarantee, finished, comments),
-- the bond book's account name and annulment, the purchase delivery notes still pending and the
-- third-party vouchers; and the indexes that give a list's first page straight from an index on
-- a shop with a million vouchers: a type in list order, a customer's vouchers of one type in list
-- order, and the trigram indexes of the number and name search boxes ("contains"). A type's date
-- range is served by IX_V_MV_CPTE_TC_FECHA, made with the cash day.
ALTER TABLE C_MV_CPTE ADD Garantia bit NULL DEFAULT (0), FINALIZADO bit NULL DEFAULT (0), COMENTARIOS varchar(255) NULL
ALTER TABLE V_MV_BONOS ADD DESCRIPCIONCUENTA varchar(100) NULL, ANULADO bit NULL DEFAULT (0)

CREATE VIEW C_RemitosPendientes AS
SELECT c.CUENTA, c.ANULADA, c.Nombre, c.TC, c.IDCOMPROBANTE, c.ID, c.FECHA, c.Importe
FROM C_MV_CPTE c
WHERE c.TC = 'RMC' AND ISNULL(c.ANULADA, 0) = 0 AND ISNULL(c.FINALIZADA, 0) = 0 AND ISNULL(c.Complementario, 0) = 0

CREATE TABLE V_MV_CPTETERCEROS (
    ID int IDENTITY(1,1) NOT NULL,
    TC char(4) NULL,
    IDCOMPROBANTE char(13) NULL,
    IDCOMPLEMENTO int NULL,
    FECHA datetime NULL,
    FECHAENVIADO datetime NULL,
    FECHARECIBIDO datetime NULL,
    CONSTRAINT PK_V_MV_CPTETERCEROS PRIMARY KEY (ID)
)

CREATE INDEX IX_V_MV_CPTE_ORDEN ON V_MV_CPTE (TC, IdComprobante DESC, IdComplemento)
CREATE INDEX IX_V_MV_CPTE_CUENTA_TC ON V_MV_CPTE (Cuenta, TC, IdComprobante DESC, IdComplemento)
CREATE FULLTEXT INDEX ON V_MV_CPTE (IdComprobante, Nombre) KEY INDEX PK_V_MV_CPTE

CREATE INDEX IX_C_MV_CPTE_ORDEN ON C_MV_CPTE (TC, IdComprobante DESC, IdComplemento)
CREATE INDEX IX_C_MV_CPTE_CUENTA_TC ON C_MV_CPTE (Cuenta, TC, IdComprobante DESC, IdComplemento)
CREATE INDEX IX_C_MV_CPTE_TC_FECHA ON C_MV_CPTE (TC, Fecha)
CREATE FULLTEXT INDEX ON C_MV_CPTE (IdComprobante, Nombre) KEY INDEX PK_C_MV_CPTE
