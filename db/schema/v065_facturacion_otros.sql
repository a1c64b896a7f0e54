-- Billing what other records hold: the reception day and the bonus type of a bonus voucher (with
-- the index of the day list), the consignment commission rate of an account (a percentage; the
-- old 0/1 marks carry no rate and go with the column), the daily consumption other programs of the
-- shop write, and the work-order tasks still to invoice.
ALTER TABLE V_MV_BONOS_DETALLE ADD IDTIPOBONO char(4) NULL, FECHARECEPCION datetime NULL

CREATE INDEX IX_V_MV_BONOS_DETALLE_RECEPCION ON V_MV_BONOS_DETALLE (FECHARECEPCION, IDNC)

ALTER TABLE MA_CUENTASADIC DROP COLUMN CONSIGNACION

ALTER TABLE MA_CUENTASADIC ADD CONSIGNACION numeric(18,4) NULL DEFAULT (0)

CREATE TABLE AC_VENTASDIARIA (
    IDARTICULO char(25) NOT NULL,
    FECHA datetime NOT NULL,
    UNEGOCIO char(4) NOT NULL,
    CONSUMO numeric(18,4) NULL DEFAULT (0),
    VALORVENTA money NULL DEFAULT (0),
    CONSTRAINT PK_AC_VENTASDIARIA PRIMARY KEY (IDARTICULO, FECHA, UNEGOCIO)
)

-- Task lines of work orders not annulled that carry no invoice number yet, with the work order's
-- customer.
CREATE VIEW VT_TAREASAFACTURAR AS
SELECT c.Cuenta AS CUENTA, t.IDTAREA, t.IdComprobante, t.Descripcion, t.Horas, t.ValorHora_S_IVA AS ValorHora_s_iva
FROM V_MV_CPTETAREAS t
INNER JOIN V_MV_CPTE c ON c.TC = t.TC AND c.IdComprobante = t.IdComprobante AND c.IdComplemento = t.IdComplemento
WHERE t.TC = 'OT' AND ISNULL(c.ANULADA, 0) = 0 AND (t.NROFACTURA IS NULL OR t.NROFACTURA = '')
