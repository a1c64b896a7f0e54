-- What the article code field reads of the master: the loan flag, the perception code, the fuel
-- tax per unit, the stock, perishable, size and equivalence flags, the timber measures and the
-- second offer class.

ALTER TABLE V_MA_ARTICULOS ADD ENCOMODATO bit NULL DEFAULT (0), IDPERCEPCION char(4) NULL,
    ITC money NULL DEFAULT (0), NO_CONTROLA_STOCK bit NULL DEFAULT (0), PERECEDERO bit NULL DEFAULT (0),
    USATALLE bit NULL DEFAULT (0), PIDEEQUIVALENCIA bit NULL DEFAULT (0), ESPESOR numeric(18,4) NULL DEFAULT (0),
    ANCHO numeric(18,4) NULL DEFAULT (0), LARGO numeric(18,4) NULL DEFAULT (0), SEXODEFAULT varchar(20) NULL

-- The article view reads the master's new columns too.
DROP VIEW VT_MA_ARTICULOS

CREATE VIEW VT_MA_ARTICULOS AS
SELECT * FROM V_MA_ARTICULOS
