-- The presentation, issue and delivery dates and the file number of a task line, which a copied
-- voucher carries over with the task.
ALTER TABLE V_MV_CPTETAREAS ADD FHPRESENTACION datetime NULL
ALTER TABLE V_MV_CPTETAREAS ADD FhEmision datetime NULL
ALTER TABLE V_MV_CPTETAREAS ADD FhEntrega datetime NULL
ALTER TABLE V_MV_CPTETAREAS ADD NroExp varchar(30) NULL
