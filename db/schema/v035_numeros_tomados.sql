-- The numbers a save takes as "the highest plus one" of rows that have no key of their own: an
-- entry number in its period, month and register type, an automatic lot number. The save writes
-- one row per number it uses, first in its transaction, so a second station that read the same
-- highest number is refused with the duplicate key and takes the next one on its retry.
CREATE TABLE MV_NUMEROS_TOMADOS (
    SERIE varchar(40) NOT NULL,
    NUMERO int NOT NULL,
    TC char(4) NULL,
    IDCOMPROBANTE char(13) NULL,
    CONSTRAINT PK_MV_NUMEROS_TOMADOS PRIMARY KEY (SERIE, NUMERO)
)
