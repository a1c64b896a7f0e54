-- What a customer branch answers besides its address (its name, contact, whether it was
-- closed, its price lists) and which side a task may be sold or bought on.

ALTER TABLE MA_CUENTASSUC ADD RAZON_SOCIAL varchar(100) NULL, CONTACTO varchar(100) NULL,
    DADA_DE_BAJA bit NULL DEFAULT (0), IDLISTA char(4) NULL, IDLISTARMTRF char(4) NULL

ALTER TABLE V_TA_TAREAS ADD HABILITARPARA varchar(10) NULL
