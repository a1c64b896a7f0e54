-- The demo order 0001-00000900 X also bills an hour and a half of labour (the task priced by the
-- hour) and a freight charged to the posting account of freight, so that calling it up brings a
-- task line and an other-concept line with its account; its header totals take both. The milk
-- line of the demo invoice gets the quantity its lot gave beside the lot, as the save stores a
-- line taken from lots, so that a credit note against the invoice gives that lot back.

INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('4.1.03', 0, 'Fletes cobrados', 0, 0, 'CO', 0)

INSERT INTO V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IdTarea, Secuencia, Descripcion, DescripcionAdicional, Horas, ValorHora, ValorHora_S_IVA, Total, Exento, AlicIVA, Prioridad, Usuario) VALUES ('NP  ', '000100000900X', 0, '   1', 1, 'Mano de obra', 'Armado de la góndola', 90, 9680, 8000, 12000, 0, 21, 1, 'admin')
INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Secuencia, Tipo_Obs, Observacion, Importe, Importe_S_IVA) VALUES ('NP  ', '000100000900X', 0, 1, 'OC', '4.1.03 Flete a domicilio', 1210, 1000)
UPDATE V_MV_CPTE SET ImporteServicios = 12000, ImporteOtrosConceptos = 1000, Importe = 47370, Importe_S_IVA = 39148.56, ImporteIVA = 8221.44, NetoGravado = 39148.56 WHERE TC = 'NP  ' AND IdComprobante = '000100000900X'

UPDATE V_MV_CPTEINSUMOS SET Nro_Serie = '|4|' WHERE TC = 'FC  ' AND IdComprobante = '009900000001A' AND Secuencia = 2
