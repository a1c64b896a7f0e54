-- Voucher numbering: the control rows of the numbers used in booklets that keep them (the key
-- refuses a number recorded twice), the sub-journals of the voucher types, the user's letter for
-- the counter types, and indexes for the searches of the next voucher and entry numbers.

CREATE TABLE V_MV_CTROL_CPTE (
    TC char(4) NOT NULL,
    SUCURSAL char(4) NOT NULL,
    NUMERO char(8) NOT NULL,
    LETRA char(1) NOT NULL,
    CONSTRAINT PK_V_MV_CTROL_CPTE PRIMARY KEY (TC, SUCURSAL, NUMERO, LETRA)
)

CREATE TABLE MA_SUBDIARIOS (
    CODIGO char(4) NOT NULL,
    DESCRIPCION varchar(100) NULL,
    CONSTRAINT PK_MA_SUBDIARIOS PRIMARY KEY (CODIGO)
)

-- The sub-journal each voucher type is booked in.
CREATE TABLE MA_SUBDIARIOSCOMPROBANTES (
    TC char(4) NOT NULL,
    SUBDIARIO char(4) NULL,
    CONSTRAINT PK_MA_SUBDIARIOSCOMPROBANTES PRIMARY KEY (TC)
)

ALTER TABLE TA_USUARIOS ADD LETOT varchar(1) NULL

CREATE INDEX IX_MV_ASIENTOS_CPTE ON MV_ASIENTOS (TC, Sucursal, Letra, Numero)

CREATE INDEX IX_MV_ASIENTOS_NUMERO ON MV_ASIENTOS (Periodo, Mes_Operativo, Tipo_Reg, [NUMERO ASIENTO])

CREATE INDEX IX_C_MV_CPTE_NUMERO ON C_MV_CPTE (TC, SUCURSAL, LETRA, NUMERO)
