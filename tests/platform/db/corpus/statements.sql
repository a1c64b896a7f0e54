-- Statement texts the application sends, with their variable parts filled from the demo shop
-- and the "@Admin_" marker removed as the data-access object removes it before sending.
-- Entries are separated by a line of four dashes; a line "-- expect NNN" inside an entry names
-- the error that entry must give.
UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = '   1'
----
UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '05/03/2024 10:30:00' WHERE CODIGO = '   1'
----
UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = '   1'
----
UPDATE V_TA_TPV SET PEND_TABLAS = 1 WHERE CODIGO = '   1'
----
UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1 WHERE CODIGO = '   1'
----
SELECT * FROM TA_CONFIGURACION with(nolock)   WHERE CLAVE = 'SS_CONFIDENCIALIDAD'
----
SELECT TOP 1 * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'SS_CONFIDENCIALIDAD'
----
SELECT * FROM TA_CONFIGURACION with(nolock)   WHERE CLAVE ='SS_CONFIDENCIALIDAD'
----
SELECT TOP 1  * FROM TA_CONFIGURACION with(nolock)  WHERE LTRIM(RTRIM(CLAVE)) ='SS_CONFIDENCIALIDAD'
----
SELECT * FROM MV_EJERCICIOS with(nolock)   WHERE PERIODO = 2024 
----
SELECT TOP 1 * FROM MV_EJERCICIOS with(nolock)  WHERE PERIODO = 2024 
----
SELECT * FROM V_TA_TPV with(nolock)   WHERE CONECTADO = 1
----
SELECT TOP 1 * FROM V_TA_TPV with(nolock)  WHERE CONECTADO = 1
----
SELECT * FROM V_TA_TPV with(nolock)   WHERE CODIGO = '   1'
----
SELECT TOP 1 * FROM V_TA_TPV with(nolock)  WHERE CODIGO = '   1'
----
SELECT TOP 1 * FROM TA_CONFIGURACION with(nolock)  WHERE LTRIM(RTRIM(CLAVE)) ='SS_CONFIDENCIALIDAD'  AND VALOR = 'SI'
----
SELECT TOP 1 * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE ='SS_CONFIDENCIALIDAD'  AND VALOR = 'SI'
----
-- expect 102
SELECT TOP 1 * FROM MV_EJERCICIOS with(nolock)  WHERE [FECHA DESDE] = #01/01/2024#  AND PERIODO = 2024
----
SELECT TOP 1 * FROM MV_EJERCICIOS with(nolock)  WHERE PERIODO = 2024 AND DESCRIPCION <> ''
----
SELECT TOP 1 * FROM V_TA_TPV with(nolock)  WHERE CONECTADO = 1 AND BAJA = 0
----
SELECT MAX(PERIODO) AS MAYOR FROM MV_EJERCICIOS WHERE PERIODO < 2030
----
SELECT MIN(PERIODO) AS MENOR FROM MV_EJERCICIOS  with(nolock)  WHERE PERIODO > 2000
----
INSERT INTO AUX_MV_CPTE (Columna1,Columna2) VALUES ('A','B')
----
ALTER TABLE dbo.V_MA_ARTICULOS ADD StockOferta numeric(18,4) Not Null  CONSTRAINT DF_V_MA_ARTICULOS_StockOferta DEFAULT (0)
----
ALTER TABLE dbo.TA_CONFIGURACION ADD Observacion varchar(50) Null 
----
Select * from MV_EJERCICIOS  with(nolock)  where [FECHA DESDE] <= '05/03/2024' and [FECHA HASTA] >= '05/03/2024'
----
Select * from v_ta_unidadnegocio  with(nolock)  where codigo = '   1' and (not depositosasociados is null or depositosasociados <> '')
----
Select * from v_ta_deposito  with(nolock)  where UNIDADNEGOCIO = '   1' ORDER BY IDDEPOSITO
----
Select * from SS_V_TA_DEPOSITO  with(nolock)  where UNIDADNEGOCIO = '   1' ORDER BY IDDEPOSITO
----
Select * from v_ta_deposito  with(nolock)  where iddeposito = '   1'
----
SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'SS_CONFIDENCIALIDAD'
----
SELECT * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'SS_CONFIDENCIALIDAD'
----
BEGIN TRANSACTION 

UPDATE V_TA_TPV SET PEND_TABLAS = 1 WHERE CODIGO = '   1'
UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = '   1'

----
select  top 1 * from AUX_ERR  with(nolock) 
----
SELECT * FROM TA_TIPODOCUMENTO
----
select  getDate() as fecha
----
SELECT @@TRANCOUNT
----
SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'AGENTE_RETPERC_UN_%' AND VALOR='SI'
----
 select * from stk_despachos where ltrim(rtrim(NroLote)) = 'L-001'
----
DELETE FROM MV_APLICACION WHERE ID=1
UPDATE V_MV_CPTE SET FINALIZADA=0 WHERE TC='NP  ' AND IDCOMPROBANTE='00010000001'
----
UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR= 2.5, Recepcion = 0 WHERE TC='NP  ' AND IDCOMPROBANTE='00010000001' AND IDARTICULO='                        1'
----
SELECT * FROM TA_USUARIOS WHERE SISTEMA = 'ZM000PR' AND ESGRUPO = 0 ORDER BY NOMBRE
----
Select unegocio,descripcion from ta_usuarios inner join v_ta_unidadnegocio on unegocio  COLLATE Latin1_General_CI_AI = codigo  COLLATE Latin1_General_CI_AI where nombre = 'admin'
----
Select * from v_ta_unidadnegocio  with(nolock)  order by codigo
----
SELECT IDCAJA,DESCRIPCION FROM TA_USUARIOS INNER JOIN V_TA_CAJAS ON IDCAJA = IDCAJAS WHERE NOMBRE = 'admin'
----
Select * from v_ta_cajas  with(nolock)  WHERE LTRIM(UNIDADNEGOCIO) = '1' order by idcajas
----
select A_SUC_DEFAULT from V_TA_Cpte where rtRim(lTRIM(codigo)) = 'FC'  and ltrim(rtrim(A_SUC_DEFAULT)) <> '' and (UNEGOCIO is null or LTRIM(RTRIM(UNEGOCIO)) = '1') group by A_SUC_DEFAULT
----
SELECT * FROM MV_ALERTA  with(nolock)  WHERE CUENTA = 'C0001' AND ACTIVO = 1
----
SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION
----
SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY Codigo
----
SELECT TOP 100 IDARTICULO,DESCRIPCION FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION
----
SELECT TOP 100 IDARTICULO,DESCRIPCION FROM VT_MA_ARTICULOS with(nolock) 
----
select top 1 * from V_TA_DEPOSITO
----
SELECT TOP 100 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO WHERE  UNIDADNEGOCIO = '   1' ORDER BY IDDEPOSITO
----
select top 1 * from V_TA_TIPOARTICULO
----
SELECT DESCRIPCION, IDTIPO FROM V_TA_TIPOARTICULO ORDER BY DESCRIPCION
----
INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('05/03/2024 10:30:00','                        1','Yerba mate','admin')
----
select idarticulo1 from b_articulos_equivalencias where idarticulo1 = '                        1' OR  idArticulo2 = '                        1'
----
SELECT IDARTICULO,DESCRIPCION,DescripAbrev,DescrTipo as Marca,isnull(CANTIDADUD,0) AS CANTIDADUD,CodigoArtProveedor,Precio1 AS PRECIO FROM( SELECT TOP 50 m.IDARTICULO, m.DESCRIPCION, m.DescripAbrev, s.CantidadUD, DescrTipo,m.CodigoArtProveedor, dbo.VT_RubroTipoArtDesc.Precio1 FROM dbo.VT_RubroTipoArtDesc RIGHT OUTER JOIN dbo.V_MA_ARTICULOS AS m ON dbo.VT_RubroTipoArtDesc.IDARTICULO  COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE Latin1_General_CI_AI  RIGHT OUTER JOIN dbo.b_articulos_equivalencias AS e ON  e.IdArticulo1  COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE Latin1_General_CI_AI OR e.IdArticulo2  COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE Latin1_General_CI_AI OR e.IdArticulo2  COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE Latin1_General_CI_AI OR e.IdArticulo1  COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE Latin1_General_CI_AI LEFT OUTER JOIN dbo.Stk_Stock_UDKG AS s ON m.IDARTICULO  COLLATE Latin1_General_CI_AI = s.IDArticulo COLLATE Latin1_General_CI_AI  WHERE (e.IdArticulo1 = '                        1' OR e.IdArticulo2 = '                        1')   ) AS A WHERE IDARTICULO <> '                        1'
----
SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM v_ta_familias a   Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia
----
SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = '                        1'
----
SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  '7790000000011'
----
SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = '7790000000011'
----
SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA1 = '7790000000011'
----
SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB2,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA2 = '7790000000011'
----
SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB3,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA3 = '7790000000011'
----
SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB4,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA4 = '7790000000011'
----
SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM V_MA_PRECIOS WHERE IDARTICULOPROVEEDOR = '                        1' and IDLISTA = '   1' AND TIPOLISTA = 'C'
----
SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE idarticulo = '                        1'
----
SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE CodigoArtProveedor = 'P-1' and CuentaProveedor = 'P0001'
----
Select * from vt_ta_cpte where sistema = 'ventas' and (debehaber = 'D' or debehaber = 'H') order by descripcion
----
UPDATE V_TA_TPV SET CONECTADO = 1 WHERE SERVER = '(local)'
----
SELECT Unegocio FROM V_TA_CPTE WHERE CODIGO='FC  ' AND A_SUC_DEFAULT='1'
----
select top 1 IDCOND_CPRA_VTA from V_TA_Cpra_Vta where cantidaddias > 0  order by cantidaddias asc 
----
SELECT IDARTICULO,DESCRIPCIONARTICULO,CUENTAPROVEEDOR,COSTO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5 FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'
----
SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION
----
SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL
----
select LTRIM(RTRIM(Codigo)), Descripcion from Ta_Ccosto  where Descripcion like '%o%' order by Codigo
----
select LTRIM(RTRIM(Codigo)), Descripcion from Ta_Ccosto  where Descripcion like '%o%'  and Descripcion like '%mp%' order by Codigo
----
select Codigo, Descripcion from SS_MA_CUENTAS where TIPOVISTA = 'CL' order by Codigo
----
SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0  and DESCRIPCION like 'TORN%' ORDER BY DESCRIPCION
----
SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0  and DESCRIPCION like 'o''b%' ORDER BY DESCRIPCION
----
SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES with(nolock) WHERE (RAZON_SOCIAL LIKE '%pere%' OR NUMERO_DOCUMENTO LIKE '%pere%') AND Dada_De_Baja = 0
----
SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES with(nolock) WHERE (RAZON_SOCIAL LIKE '%o''con%' OR NUMERO_DOCUMENTO LIKE '%o''con%') AND Dada_De_Baja = 0
----
SELECT Saldo FROM Ve_SaldosCta WHERE Cuenta = 'C1'
----
SELECT SUM(SALDO) AS TOTALDEBE FROM VE_CPTES_IMPAGOS WHERE Cuenta = 'C1' AND IdVendedor = '   7'
----
SELECT Saldo FROM ma_cuentas_saldos WHERE Cuenta = 'C1' AND idvendedor = ''
----
SELECT TC, SUCURSAL, NUMERO, LETRA, IMPORTE, PAGO, SALDO, IdVendedor FROM VE_CPTES_IMPAGOS WHERE Cuenta = 'C1'
----
SELECT TC, NUMERO, LETRA, SALDO, IdVendedor FROM VE_CPTES_CREDITOS_PENDIENTES WHERE Cuenta = 'C1'
----
SELECT MAX(Precio) AS MAYOR FROM V_MA_ARTICULOS
----
SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave, TA_MENU.Nombre FROM TA_TAREAS  with(nolock)  INNER JOIN TA_MENU  with(nolock)  ON TA_TAREAS.TAREA = TA_MENU.Clave WHERE TA_TAREAS.USUARIO = 'ana' AND TA_MENU.Proceso LIKE '%V_MV_VENTAS%'
----
SELECT getDate() AS FECHA
----
SELECT COALESCE(Valor, '') FROM TA_CONFIGURACION WHERE Clave = 'GRPASS'
----
SELECT * FROM TA_CONFIG_IMP_CPTE  with(nolock)  WHERE TC = 'FC' AND LETRA = 'A' AND USUARIO = 'vm|root'
----
SELECT TOP 1 * FROM V_MA_PRECIOS with(nolock)  WHERE IDARTICULO = '                     1001' AND IDLISTA = '   1' AND TIPOLISTA = 'V'
