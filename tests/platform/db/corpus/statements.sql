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
----
UPDATE V_MV_CPTE SET V_MV_CPTE.FINALIZADA = 1  WHERE V_MV_CPTE.IDCOMPROBANTE = '00010000001A' AND V_MV_CPTE.TC = 'NP'
----
SELECT MAX(NroLote) AS Maximo From v_mv_stock WHERE (SUBSTRING(NroLote, 1, 1) = ' ') 
----
UPDATE V_MV_CPTEINSUMOS SET CANTIDADPREPARADA= ISNULL(CANTIDADPREPARADA,0) + 2.5, CANTIDADPREPARADAUD=ISNULL(CANTIDADPREPARADAUD,0) + 2.5, CANTIDADAFACTURAR=0, CANTIDADAFACTURARUD=0, RECEPCION = -999  WHERE  TC='NP' AND IDCOMPROBANTE='00010000001A' AND IDarticulo='                     1001' and Secuencia = 1
----
UPDATE V_MV_CPTE SET FechaFinalizacion = '05/03/24 10:30', finalizada = 1 where tc = 'NP' and idcomprobante = '00010000001A'
----
 INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,SYSTEMUSER,NUMEROASIENTO) VALUES ('FC','00010000001A',0,'A','05/03/24 10:30','admin','CAJA1','KR_V_MV_VENTAS',0)
----
SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = 'FC' AND SUCURSAL= '0001' AND LETRA = 'A'
----
SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_CPTE WHERE TC = 'RC' AND SUBSTRING(IDCOMPROBANTE, 1, 4)= '0001' AND SUBSTRING(IDCOMPROBANTE, 13, 1) = 'X'
----
SELECT MAX(idcomprobante) AS ULTIMO From V_MV_STOCK WHERE TC = 'RM' AND SUBSTRING(IDCOMPROBANTE,1,4)= '0001' AND SUBSTRING(IDCOMPROBANTE,13,1) = 'R'
----
SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS WITH(NOLOCK) WHERE MES_OPERATIVO = 3 AND TIPO_REG = 'VTA' AND PERIODO = 2024
----
SELECT [NUMERO ASIENTO] AS [NRO_ASIENTO] FROM MV_ASIENTOSCCOSTO WITH(NOLOCK) WHERE MES_OPERATIVO = 3 AND TIPO_REG = 'VTA' AND PERIODO = 2024 AND [NUMERO ASIENTO] = 1
----
SELECT  TOP 1 dbo.V_MV_Cpte.TC, dbo.V_MV_Cpte.IDCOMPROBANTE, dbo.V_MV_Cpte.FECHA, dbo.V_MV_CpteInsumos.IDARTICULO, dbo.V_MV_CpteInsumos.PorcDto,   dbo.V_MV_Cpte.Cuenta FROM dbo.V_MV_Cpte LEFT OUTER JOIN dbo.V_MV_CpteInsumos ON dbo.V_MV_Cpte.TC = dbo.V_MV_CpteInsumos.TC AND   dbo.V_MV_Cpte.IDCOMPROBANTE = dbo.V_MV_CpteInsumos.IDCOMPROBANTE AND   dbo.V_MV_Cpte.IDCOMPLEMENTO = dbo.V_MV_CpteInsumos.IDCOMPLEMENTO WHERE CUENTA='1' AND IDARTICULO='                     1001' AND PORCDTO<>0 ORDER BY FECHA,dbo.V_MV_CpteInsumos.id DESC
----
SELECT TOP 10 a.TC, a.IDCOMPROBANTE, a.FECHA, a.CUENTA, a.NOMBRE AS RAZON_SOCIAL, b.IDUNIDAD, b.CANTIDAD, b.IMPORTE_S_IVA, b.AlicIVA FROM dbo.V_MV_Cpte a INNER JOIN dbo.V_MV_CpteInsumos b ON a.TC = b.TC AND a.IDCOMPROBANTE = b.IDCOMPROBANTE WHERE a.TC = 'FC' AND IDARTICULO = '                     1001' AND CUENTA = '1' ORDER BY a.FECHA DESC
----
update mv_asientos set importe = importe * 1.5, Moneda = '   2', COTIZACION =  1.5 WHERE TC = 'FC  ' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'A'
----
if exists (select * from ma_cuentas_saldos where cuenta = '2' and idvendedor = '') UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + 125.5  WHERE CUENTA = '2' AND IDVENDEDOR = '' else insert into  MA_CUENTAS_SALDOS (cuenta,SALDO,idvendedor) values ('2',125.5 ,'')
----
UPDATE MV_ASIENTOS SET IMPORTE = importe + -10.25 WHERE TC = 'CBCT' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X' AND CUENTA = '2'
----
UPDATE MV_APLICACION SET IMPORTE = importe + -10.25 WHERE TC = 'CBCT' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X'
----
SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = 'FC  ' AND SUCURSAL = '0001' AND NUMERO < '99999999' AND LETRA = 'A' 
----
SELECT MAX([NUMERO ASIENTO]) + 1 AS [NRO_ASIENTO] FROM MV_ASIENTOSCCOSTO WITH(NOLOCK) WHERE MES_OPERATIVO = 3 AND PERIODO = 2024
----
SELECT MAX(NUMERO) + 1 AS PROXIMO From MV_ASIENTOS with(nolock) WHERE TC = 'FC  ' AND SUCURSAL= '0001' AND LETRA = 'A'
----
SELECT RIGHT('00000000' + CONVERT(varchar(8), MAX(NUMERO) + 1), 8) AS PROXIMO From MV_ASIENTOS with(nolock) WHERE TC = 'FC  ' AND SUCURSAL= '0001' AND LETRA = 'A'
----
SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = '                     1001' AND EQUIVALENCIA = '1' 
----
SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM V_MV_STOCK WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000100A'
----
SELECT TOP 100 PERCENT TC, SUCURSAL, MAX(DISTINCT FECHA) AS FECHA From MV_ASIENTOS with(nolock) Where (Importe > 0) GROUP BY TC, SUCURSAL HAVING      (TC = N'FC  ') 
----
SELECT SUM(IMPORTE) / 1.21 AS NETO, SUM(IMPORTE) - SUM(IMPORTE) / 1.21 AS IVA, ROUND(SUM(IMPORTE) * 21 / 121, 2) AS IVA2 FROM MV_ASIENTOS WHERE TC = 'FC  ' AND SUCURSAL = '0001'
----
SELECT IMPORTE / COTIZACION AS ORIGEN FROM MV_ASIENTOS WHERE TC = 'FC  ' AND COTIZACION <> 0
----
UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - SALDO / 3 WHERE CUENTA = '2' AND IDVENDEDOR = ''
----
SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'FC  ' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'A'
----
SELECT * FROM MV_ASIENTOS WHERE TC = 'FC  ' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'A' AND CUENTA = '1.1.01'
----
SELECT * FROM V_TA_CPTE  WHERE CODIGO = 'FC  '  AND A_SUC_DEFAULT = '0001'
----
SELECT * FROM V_TA_CPTE  WHERE CODIGO = 'FC  '  AND (LETRAs LIKE('%A%')) 
----
SELECT * FROM V_TA_CPTE   WHERE CODIGO = 'FC  ' ORDER BY TALONARIO
----
SELECT * FROM V_TA_CPTE WHERE  CODIGO = 'FC  ' AND (UNEGOCIO = '   1' OR (UNEGOCIO = '' OR UNEGOCIO is null) )  AND A_SUC_DEFAULT = '0001'  ORDER BY UNEGOCIO DESC, TALONARIO
----
SELECT * FROM V_TA_CPTE  WHERE CODIGO = 'FC  ' ORDER BY TALONARIO
----
SELECT * FROM TA_Usuarios WHERE Nombre = 'cajero'
----
SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'FC' and a_suc_default =1
----
SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'FC' and a_suc_default =1 and (unegocio = '   1' or unegocio is null)
----
SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = 'FC' AND SUCURSAL= '0001' AND LETRA = 'A'
----
Select * from v_ta_cpte  with(nolock)  where codigo = 'FC  ' and A_SUC_DEFAULT = 1
----
SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'FC  ' and Talonario = 1
----
SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'FC  ' AND TALONARIO =1
----
SELECT * FROM TA_Comprobantes WHERE CODIGO = 'FC  ' AND (SISTEMA = 'VENTAS' OR SISTEMA = 'Zureri') AND TALONARIO = 1
----
SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'FC  '
----
 UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 2 WHERE CODIGO = 'FC  ' AND TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 2)
 INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('FC  ','0001','00000001','A')
----
 UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 2, FechaHora_Modificacion = '2024-03-05T10:30:00' WHERE CODIGO = 'FC  ' AND TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 2)
----
 UPDATE TA_Comprobantes SET A_ULTIMO_NRO = 2 WHERE CODIGO = 'FC  ' AND SISTEMA = 'Contable' AND TALONARIO = 1
----
SELECT * From V_MV_STOCK  with(nolock)  WHERE TC = 'AJP' AND IDCOMPROBANTE = '000100000001X'
----
SELECT MAX(idcomprobante) AS ULTIMO From V_MV_STOCK WHERE TC = 'AJP' AND SUBSTRING(IDCOMPROBANTE,1,4)= '0001' AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X'
----
SELECT MAX(idcomprobante) AS ULTIMO From V_MV_CPTE WHERE TC = 'CBFP' AND SUBSTRING(IDCOMPROBANTE,1,4)= '0001' AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X'
----
SELECT * From C_MV_CPTE  with(nolock)  WHERE TC = 'OC' AND IDCOMPROBANTE = '000100000001X'
----
DELETE V_MV_CTROL_CPTE WHERE TC = 'CMV' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X'
----
SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = 'FC  '
----
SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = 'VTAS'
----
SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS WITH(NOLOCK) WHERE MES_OPERATIVO = 3 AND TIPO_REG = 'VTAS' AND PERIODO = 2024
----
SELECT [NUMERO ASIENTO] AS [NRO_ASIENTO] FROM MV_ASIENTOSCCOSTO WITH(NOLOCK) WHERE MES_OPERATIVO = 3 AND (TIPO_REG = 'ÿRS' OR TIPO_REG = '') AND PERIODO = 2024 AND [NUMERO ASIENTO] = 1
----
SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOSCCOSTO WITH(NOLOCK) WHERE MES_OPERATIVO = 3 AND (TIPO_REG = 'ÿRS' OR TIPO_REG = '') AND PERIODO = 2024
----
SELECT MA_CUENTAS.*, MA_CUENTASADIC.*, MA_CUENTAS.DESCRIPCION AS Razon_Social FROM MA_CUENTAS INNER JOIN MA_CUENTASADIC ON MA_CUENTAS.Codigo = MA_CUENTASADIC.Codigo WHERE MA_CUENTAS.Codigo = 'O''Hara'
----
SELECT MA_CUENTAS.*, MA_CUENTASADIC.*, MA_CUENTAS.DESCRIPCION AS Razon_Social FROM MA_CUENTAS INNER JOIN MA_CUENTASADIC ON MA_CUENTAS.Codigo = MA_CUENTASADIC.Codigo WHERE MA_CUENTAS.Codigo = '3'
----
SELECT * FROM ma_cuentassuc with(nolock)  WHERE CODIGO = '3' AND SUCURSAL = 2
----
SELECT * FROM VT_ClientesVs with(nolock)  WHERE CODIGOOPCIONAL = 'MART-01'
----
SELECT * FROM VT_Proveedores with(nolock)  WHERE CODIGO = '5'
----
SELECT TOP 1 * FROM v_mv_cpte with(nolock)  WHERE LTRIM(RTRIM(idcomprobante)) ='000100000007R'  AND TC = 'RM'
----
SELECT TOP 1 * FROM v_ta_unidadnegocio with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='1' 
----
SELECT * FROM TA_ESTADOS with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) = '''; D'
----
SELECT * FROM V_TA_DEPOSITO with(nolock)  WHERE LTRIM(RTRIM(IDDEPOSITO)) = '2'
----
SELECT * FROM V_TA_MotivoVta with(nolock)  WHERE LTRIM(RTRIM(IdMotivoVta)) = '1'
----
SELECT * FROM V_TA_INPUT_VENTAS with(nolock)  WHERE CONDIVA = '   5' AND IDMOTIVOVTA = '   1'
----
SELECT * FROM s_ta_equiv with(nolock) WHERE idarticulo = '                     1001' AND idunidad = 'UN  ' AND idunidad_equiv = 'CJ  '
----
SELECT TOP 10 a.TC, a.IDCOMPROBANTE, a.FECHA, a.CUENTA, a.NOMBRE AS RAZON_SOCIAL, b.IDUNIDAD, b.CANTIDAD, b.IMPORTE_S_IVA, b.AlicIVA FROM dbo.V_MV_Cpte a INNER JOIN dbo.V_MV_CpteInsumos b ON a.TC = b.TC AND a.IDCOMPROBANTE = b.IDCOMPROBANTE WHERE a.TC = 'FC' AND b.IDARTICULO = '                     1001' AND a.CUENTA = '1' ORDER BY a.FECHA DESC
----
SELECT * FROM V_TA_TAREAS with(nolock)  WHERE IDTAREA = '   2' AND (CHARINDEX('V', HABILITARPARA) > 0 OR HABILITARPARA IS NULL OR HABILITARPARA = '')
----
SELECT * FROM V_MA_PRECIOSCAB with(nolock)  WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'
----
SELECT * FROM V_TA_UNIDAD with(nolock)  WHERE LTRIM(RTRIM(IDUNIDAD)) = 'KG'
----
UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 2.5 WHERE ID = 1
----
SELECT * FROM V_MV_CPTE with(nolock)  WHERE IDCOMPROBANTE = '000100000100A' AND IDCOMPLEMENTO = 0 AND TC = 'FC  '
----
SELECT TOP 1 * FROM V_MV_cpteACCIONES with(nolock)  WHERE IDCOMPROBANTE = '000100000100A' AND TC = 'OT' ORDER BY ID
----
SELECT * FROM MV_APLICACION WHERE TC IN ('FC', 'RM', 'TK', 'TKFC', 'FP') AND TCO_ORIGEN = 'FC' AND SUCURSAL_ORIGEN = '0001' AND NUMERO_ORIGEN = '00000100' AND LETRA_ORIGEN = 'A'
----
SELECT * FROM MV_PREPARACION_DETALLES WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000003X'
----
SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = '                     1007' AND EQUIVALENCIA = 'UN  ' AND IDDEPOSITO = '   1'
----
SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = '                     3001' AND IDDEPOSITO = '   1'
----
SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = '                     1007' 
----
 SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = '                     1007' AND IdDeposito = '   1'  AND NroLote = 'L-2501'  AND IdPosicion = 'A-01           '  AND NroSerie is NULL 
----
 SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = '                     1007' AND IdDeposito = '   1'  AND (NroLote = '' OR NROLOTE IS NULL)
----
SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = '                     1007' AND IDDEPOSITO = '   1' AND CANTIDAD > 0 ORDER BY NROLOTE, NROSERIE
----
SELECT AC_SALDOSLAYOUT.idposicion,AC_SALDOSLAYOUT.nrolote,AC_SALDOSLAYOUT.idunidadbase, isnull(AC_SALDOSLAYOUT.saldo,0) as disponible FROM AC_SALDOSLAYOUT, ma_posiciones WHERE  ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and ac_saldoslayout.idposicion=ma_posiciones.idposicion and  ac_saldoslayout.IDDEPOSITO='   1' and ac_saldoslayout.idarticulo='                     1001' and ac_saldoslayout.saldo > 0 order by ac_saldoslayout.nrolote,ma_posiciones.ordeningreso,ac_saldoslayout.idposicion  
----
SELECT AC_SALDOSLAYOUT.idposicion,AC_SALDOSLAYOUT.idunidadbase, isnull(AC_SALDOSLAYOUT.saldo,0) as disponible FROM AC_SALDOSLAYOUT, ma_posiciones WHERE  ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and ac_saldoslayout.idposicion=ma_posiciones.idposicion and  ac_saldoslayout.IDDEPOSITO='   1' and ac_saldoslayout.idarticulo='                     1001' and ac_saldoslayout.saldo > 0 order by ac_saldoslayout.nrolote,ma_posiciones.ordeningreso,ac_saldoslayout.idposicion  
----
SELECT (ISNULL(SALDO,0)) AS SALDO FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO='   1' AND IDARTICULO='                     1001' and idposicion is null
----
select * from v_ma_articulos where ltrim(idarticulo) like '1001|%' and TalleDefault<>''
----
select * from v_ma_articulos where ltrim(idarticulo) like 'FA''M|%' and TalleDefault<>''
----
SELECT procedencia FROM v_ma_articulos WHERE idarticulo = '                     1007' AND procedencia = 'EXENTO LEY'
----
SELECT TOP 1 * FROM ta_clasificaciones with(nolock) WHERE codigo = '   1'
----
SELECT TOP 1  * FROM ma_cuentasadic with(nolock)  WHERE LTRIM(RTRIM(codigo)) ='2'
----
SELECT TOP 1 * FROM V_MV_CPTE_ELECTRONICOS with(nolock) WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000100000100A'
----
SELECT TOP 1  * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='cajero'
----
SELECT TOP 1  * FROM V_MA_PRECIOSCAB with(nolock)  WHERE LTRIM(RTRIM(IDLISTA)) ='7'
----
SELECT CALLE_FIS, NUMERO_FIS, LOCALIDAD_FIS, CPOSTAL_FIS, PROVINCIA_FIS, TELEFONO_FIS FROM VT_CLIENTES WHERE CODIGO = '2'
----
SELECT NroLote, fecha, ControladoPor, Descripcion FROM stk_despachos WHERE NroLote = '                    L0001' AND IDORIGEN IS NOT NULL
----
SELECT TOP 1 LETRAS FROM V_TA_CPTE WHERE CODIGO = 'FC  ' ORDER BY TALONARIO
----
SELECT TOP 1 LETRAS FROM V_TA_CPTE WHERE CODIGO = 'FC  ' AND UNEGOCIO = '   1' ORDER BY TALONARIO
----
SELECT TOP 1 LETRAS FROM V_TA_CPTE WHERE CODIGO = 'FC  ' AND (UNEGOCIO = '' OR UNEGOCIO IS NULL) ORDER BY TALONARIO
----
SELECT MAX(IDCOMPROBANTE) AS ULTIMO FROM V_MV_CPTE WHERE TC = 'RM  ' AND SUBSTRING(IDCOMPROBANTE, 1, 4) = '9999'
----
SELECT TC FROM V_MV_CPTE with(nolock) WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000100000001B'
----
SELECT TOP 1 MODIFICANUMERACION FROM V_TA_CPTE WHERE CODIGO = 'FC  ' ORDER BY TALONARIO
----
SELECT TOP 1 IdDeposito FROM V_TA_CPTE WHERE CODIGO = 'FC  ' ORDER BY TALONARIO
----
SELECT IdDeposito FROM V_TA_VENDEDORES WHERE IdVendedor = '   2'
----
SELECT TC FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000300000007A'
----
INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,CANT_M3) VALUES ('FC  ','000100000001A',0,1,'17/12/2026','   1','   1','','                     1001','Yerba mate 1 kg',NULL,'',NULL,NULL,'UN  ',-3,-3,'UN  ','1','   1',100,82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)
----
INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,CANT_M3) VALUES ('FC  ','000100000001A',0,3,'17/12/2026','   1','   1','','                     1007','Leche entera 1 l','L-2501','',NULL,NULL,'UN  ',-30,-30,'UN  ','1','   1',100,82.6446,650,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)
----
INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,1,'17/12/2026','   1','                     3001','Queso cremoso','KG  ',-0.4,'KG  ',0,-0.4,'   1','1','   1',0,0,4800,'FC','000100000001A','3101','   1','   1',1)
----
UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 2 WHERE CODIGO = 'PE  ' AND TALONARIO=1 AND (X_ULTIMO_NRO IS NULL OR X_ULTIMO_NRO < 2)
----
INSERT INTO MV_ASIENTOS (Cuenta,Secuencia,Mes_Operativo,[Numero Asiento],Fecha,FechaSubDiario,Detalle,TC,SUCURSAL,NUMERO,LETRA,PERIODO,Tipo_Reg,[DEBE-HABER],FechaHora_Grabacion,USUARIO_LOGEADO,Importe,Moneda,Cotizacion,CABImporte,CABCuenta,CABNombre,Unegocio,IdCajas,TC_ORIGEN,CPTE_ORIGEN) VALUES ('5.1.01','1','12','1','17/12/2026','17/12/2026','Venta general','CMV','0001','00000001','A','0','VTAS','D','17/12/2026 21:17:06','cajero',36470,'   1',1,36470,'5.1.01','   1','   1','   1','FC  ','000100000001A')
----
SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO='FC  '
----
SELECT MAX(NroLote) AS Maximo From v_mv_stock WHERE (SUBSTRING(NroLote, 1, 1) = ' ') 
----
Select * from v_mv_stock where tc = 'spnl' and tc_origen = 'OP' and idcomprobante_origen = '000100000003X'
----
SELECT TC,IDCOMPROBANTE From V_MV_STOCK  with(nolock) WHERE TC = 'PE' AND IDCOMPROBANTE = '000100000001X'
----
SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK  with(nolock) WHERE TC = 'PE' AND SUBSTRING(IDCOMPROBANTE, 1, 4)= '0001' AND SUBSTRING(IDCOMPROBANTE, 13, 1)= 'X'
----
SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = '                     1007' AND CANTIDAD > 0  AND IDDEPOSITO = '   1' and not nrolote is null ORDER BY NROLOTE
----
SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = '                     3101'
----
SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM V_MV_STOCK WHERE TC = 'OP  ' AND IDCOMPROBANTE = '000100000003X'
----
if exists(select * from c_mv_cpte  with(nolock)  where TC='OC  ' and IDCOMPROBANTE='000100000005X' and fecharecepcion is null)  UPDATE c_mv_cpte set FechaRecepcion='17/12/2026' where TC='OC  ' and IDCOMPROBANTE='000100000005X'
----
SELECT CUENTACONTABLE, Descripcion FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = '   2'
----
SELECT V_TA_MotivoVta.IdMotivoVta, V_TA_MotivoVta.Descripcion, V_TA_Input_Ventas.COSTO_MERCADERIA FROM V_TA_Input_Ventas INNER JOIN V_TA_MotivoVta ON V_TA_Input_Ventas.IdMotivoVta = V_TA_MotivoVta.IdMotivoVta WHERE V_TA_MotivoVta.IdMotivoVta = '   1'
----
select cuentacontableC from v_ma_articulos where ( idarticulo ='                     1001' OR  idarticulo ='                     1007') and not cuentacontableC is null group by cuentacontableC
----
select cuentacontableC, costo from v_ma_articulos where idarticulo='                     1001'
----
SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'RM  ' AND SUCURSAL = '0001' AND NUMERO = '00000003' AND LETRA = 'R' AND CUENTA = '1.3.01' AND [DEBE-HABER] = 'H'
----
UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 500 WHERE TC = 'RM  ' AND SUCURSAL = '0001' AND NUMERO = '00000003' AND LETRA = 'R' AND CUENTA = '1.3.01' AND [DEBE-HABER] = 'H'
----
SELECT TOP 1  * FROM MA_CUENTASCCOSTO with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='4.1.01'
----
SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE CODIGO='4.1.01' AND (NOT CC_DIST IS NULL OR CC_DIST<>'')
----
SELECT * FROM MA_CUENTAS with(nolock)  WHERE CODIGO='5.1.01' AND (NOT CC_DIST IS NULL OR CC_DIST<>'')
----
SELECT * FROM MA_CUENTASCCOSTO with(nolock)   WHERE LTRIM(RTRIM(CODIGO)) ='4.1.01'
----
SELECT TOP 1 * FROM MA_SUBDIARIOSCOMPROBANTES with(nolock)  WHERE LTRIM(RTRIM(TC)) ='FC' 
----
Select * from MV_ASIENTOSCCOSTO  with(nolock)  WHERE  PERIODO = '2026' AND  MES_OPERATIVO = 12 AND  [NUMERO ASIENTO] = 57 AND  CUENTA = '4.1.01' AND  TIPO_REG = 'VTAS' and Secuencia = 2
----
Select * from MV_ASIENTOSCCOSTO  with(nolock)  WHERE  PERIODO = '2026' AND  MES_OPERATIVO = 12 AND  [NUMERO ASIENTO] = 57 AND  CUENTA = '4.1.01' AND  TIPO_REG = 'VTAS' 
----
INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,MES_OPERATIVO,CUENTA,SECUENCIA,CCosto,Porcentaje,Importe) VALUES ('2026',57,'H','VTAS','   1','15/12/2026',12,'4.1.01',2,'1',70,700)
----
SELECT CODIGO,NOMBRE,CONCEPTO FROM MA_CUENTAS_CCDIST GROUP BY CODIGO,NOMBRE,CONCEPTO ORDER BY CODIGO
----
SELECT * FROM MA_CUENTAS_CCDIST  with(nolock)  WHERE CODIGO='   1'
----
SELECT * FROM MA_CUENTAS_CCDIST  with(nolock)  WHERE CODIGO = '   1'
----
SELECT CC_DIST FROM MA_CUENTAS WHERE CODIGO='5.1.01'
----
SELECT * FROM MA_CUENTASCCOSTO  with(nolock)  WHERE CODIGO = '4.1.01'
----
SELECT * FROM MA_CUENTASCCOSTO_UNEG  with(nolock)  WHERE CODIGO = '4.1.01' AND UNEGOCIO = '   1'
----
SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE CODIGO='4.1.01' AND USACCOSTOS=1
----
SELECT PIDECONFIRMACION FROM MA_CUENTAS_CCDIST WHERE CODIGO='   1'
----
SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='4.1.01' 
----
SELECT TOP 1 * FROM TA_CCOSTO with(nolock)  WHERE LTRIM(RTRIM(Descripcion)) ='1' 
----
SELECT TOP 1  * FROM TA_CCOSTO with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='1'
----
SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY Codigo
----
SELECT * FROM V_MV_CPTE  WHERE TC = 'FC  ' AND IDCOMPROBANTE >= '000100000001B' AND IDCOMPLEMENTO >= 0 AND IDCOMPROBANTE <= '000100000001B' AND IDCOMPLEMENTO <= 0
----
DELETE Aux_MV_Cpte where USUARIO = 'CAJA1|cajero' 
----
SELECT TOP 1 * FROM V_MV_CPTE_ELECTRONICOS with(nolock)  WHERE LTRIM(RTRIM(IDCOMPROBANTE)) ='000100000001B'  AND  TC='FC  ' AND IDCOMPROBANTE='000100000001B'
----
SELECT TOP 1 * FROM ta_monedas with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='2' 
----
SELECT * FROM V_MV_CPTE_Observ  WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000100000001B' AND IDCOMPLEMENTO = 0 AND Tipo_Obs = 'EN'  ORDER BY ID
----
INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,Encabezado ) VALUES ('CAJA1|cajero','FC  ','000100000001B','0','','.')
----
SELECT @@IDENTITY AS ID FROM AUX_MV_CPTE
----
SELECT * FROM AUX_MV_CPTE WHERE ID=1
----
SELECT * FROM V_MV_CPTETAREAS   WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000100000001B' AND IDCOMPLEMENTO = 0 ORDER BY ID 
----
INSERT INTO Aux_MV_Cpte (Usuario, TC , IdComprobante , IdComplemento , Tipo , Seccion) VALUES ('CAJA1|cajero','FC  ','000100000001B','0','M','Detalles de Tareas Realizadas')
----
INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo) VALUES ('CAJA1|cajero','FC  ','000100000001B','0','3')
----
INSERT INTO AUX_MV_CPTE (Usuario,TC,IdComprobante,IdComplemento,Tipo,Columna1,Columna2,Columna3,Columna4,Columna5,Columna6,Columna7) VALUES ('CAJA1|cajero','FC  ','000100000001B',0,'TA','1','{\rtf1\ansi\deff0 Instalación
 Cable','  ','02:30','1000,00','2500,00','826,45')
----
SELECT * FROM V_MV_CPTEINSUMOS  WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000100000001B' AND IDCOMPLEMENTO = 0 ORDER BY ID
----
 select * from stk_despachos where ltrim(rtrim(NroLote)) = 'L1 '
----
SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(idarticulo)) ='1001' 
----
INSERT INTO AUX_MV_CPTE (Usuario,TC,IdComprobante,IdComplemento,Tipo,Columna1,Columna2,Columna3,Columna4,Columna5,Columna6,Columna7,Columna8,Columna9,Columna10,Columna11,Columna12,Columna13,Columna14,Columna15,CANTIDAD_ORIGEN,COLUMNA17,Columna16,PiedePagina) VALUES ('CAJA1|cajero','FC  ','000100000001B',0,'IN','1001','Yerba','UN  ','2','100,00','200,00','82,64','L1                                                ','30','0','0','0','0','','0',2.5,21,'Yerba                                             ','PRV-1')
----
if not exists(select Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION from Aux_MV_Cpte where Usuario = 'CAJA1|cajero' and TC = 'FC  ' and IdComprobante = '000100000001B' and IdComplemento = '0' and Tipo = 'XX' and SECCION = 'D7 - 8 Orig.Brasil')  INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) VALUES ('CAJA1|cajero','FC  ','000100000001B','0','XX','D7 - 8 Orig.Brasil')
----
INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) VALUES ('CAJA1|cajero','FC  ','000100000001B','0','ZZ','L1 D5')
----
SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE ='000100000005X'  ORDER BY ID
----
SELECT TOP 1 * FROM VT_V_MV_Insumos_NPPendiente with(nolock)  WHERE  TC = 'NP' AND IDCOMPROBANTE = '000100000005X' AND IDARTICULO = '1001'
----
SELECT * FROM V_MV_CPTE_Observ  WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000100000001B' AND IDCOMPLEMENTO = 0 AND Tipo_Obs = 'OC'  ORDER BY ID
----
INSERT INTO AUX_MV_CPTE (Usuario,TC,IdComprobante,IdComplemento,Tipo,Columna1,Columna2,Columna3,Columna4,Columna5,Columna6,Columna7,Columna8,Columna12,Columna13) VALUES ('CAJA1|cajero','FC  ','000100000001B',0,'OC','','Flete','0','0','0','82,64','82,64','0','05/03/2024',NULL)
----
SELECT * FROM V_MV_CPTE_Observ  WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000100000001B' AND IDCOMPLEMENTO = 0 AND (Tipo_Obs = 'PP') ORDER BY ID
----
INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,PieDePagina) VALUES ('CAJA1|cajero','FC  ','000100000001B','0','','Gracias')
----
UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ' un mil doscientos diez Pesos con 50/100' WHERE USUARIO = 'CAJA1|cajero' AND TC = 'FC  ' AND IDCOMPROBANTE = '000100000001B' AND IDCOMPLEMENTO = 0
----
UPDATE Aux_MV_Cpte SET Encabezado='Retira D''Angelo' WHERE USUARIO = 'CAJA1|cajero' AND TC = 'FC  ' AND IDCOMPROBANTE = '000100000001B' AND IDCOMPLEMENTO = 0
----
SELECT * FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA1|cajero' AND TC = 'FC  ' AND IDCOMPROBANTE = '000100000001B' AND IDCOMPLEMENTO = 0
----
SELECT sum(Importe * case when [debe-haber] = 'D' then 1 else -1 end) as saldo FROM LibroIvaVentas WHERE fecha = '15/06/2026' AND IdCajas = '   1'
----
SELECT sum(Importe * case when [debe-haber] = 'D' then 1 else -1 end) as saldo FROM mv_asientos WHERE fecha = '15/06/2026' AND (tc = 'FP' or tc = 'NCFP') and secuencia = 1 AND IdCajas = '   1'
----
SELECT sum(Importe * case when [debe-haber] = 'D' then 1 else -1 end) as saldo FROM v_cobranzasporusuario WHERE fecha = '15/06/2026' AND (tc = 'CB' or tc = 'CBCT') AND IdCajas = '   1'
----
SELECT sum(Importe * case when [debe-haber] = 'D' then 1 else -1 end) as saldo FROM v_cobranzasporusuario WHERE fecha = '15/06/2026' AND (tc = 'CBFP') AND IdCajas = '   1'
----
SELECT sum(importe) as saldo FROM MV_ASIENTOS WHERE CUENTA = '1.1.01' AND [DEBE-HABER] = 'D' AND fecha = '15/06/2026' AND not tc in('CB  ','CBCT','CBFP','TK ','TKFC','FC  ') 
----
SELECT sum(Importe * case when [debe-haber] = 'D' then 1 else -1 end) as saldo FROM mv_asientos WHERE fecha = '15/06/2026' AND cuenta = '5.2.02' AND IdCajas = '   1'
----
SELECT sum(Importe * case when [debe-haber] = 'D' then 1 else -1 end) as saldo FROM MV_ASIENTOS WHERE CUENTA = '1.1.01' AND (dbo.MV_ASIENTOS.IMPORTE > 0) AND (CPTE_ORIGEN IS NULL OR SUBSTRING(CPTE_ORIGEN,1,7) <> 'TRANSF:') AND fecha = '15/06/2026' AND IdCajas = '   1'
----
SELECT sum(Importe * case when [debe-haber] = 'D' then 1 else -1 end) as saldo FROM MV_ASIENTOS INNER JOIN MA_CUENTAS ON MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO WHERE NOT MA_CUENTAS.MedioDePago IS NULL AND MA_CUENTAS.MedioDePago <> '' AND (dbo.MV_ASIENTOS.IMPORTE > 0) AND (CPTE_ORIGEN IS NULL OR SUBSTRING(CPTE_ORIGEN,1,7) <> 'TRANSF:') AND fecha = '15/06/2026' AND MedioDePago = 'TJ' AND IdCajas = '   1'
----
SELECT sum(Importe * case when [debe-haber] = 'D' then 1 else -1 end) as saldo FROM MV_ASIENTOS INNER JOIN MA_CUENTAS ON MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO WHERE NOT MA_CUENTAS.MedioDePago IS NULL AND MA_CUENTAS.MedioDePago <> '' AND (dbo.MV_ASIENTOS.IMPORTE > 0) AND (CPTE_ORIGEN IS NULL OR SUBSTRING(CPTE_ORIGEN,1,7) <> 'TRANSF:') AND fecha = '15/06/2026' AND CUENTA <> '1.1.01' AND (MedioDePago <> 'TJ') AND IdCajas = '   1'
----
SELECT CUENTA, IDCAJAS, DESCRIPCION, sum(SALDO) as Saldo , count(CUENTA) as cantidad, MONEDA,COTIZACION FROM VT_CONSOLIDADO_CAJA WHERE fecha = '15/06/2026'  AND IDCAJAS='   1'  group by CUENTA,IDCAJAS, DESCRIPCION, MONEDA,COTIZACION order by Cuenta
----
SELECT NOMBRE as N,Importe_Venta_Total as I,Total_IVA as T,Cantidad_Cptes as C FROM ( SELECT '01 ACUMULADO VENTAS' AS NOMBRE, SUM(LIVA_TOTAL) AS Importe_Venta_Total, SUM(LIVA_IMPIVA + LIVA_IMPIVA2 +LIVA_IMPIVA3+LIVA_IMPIVA4) AS Total_IVA, count(tc) AS Cantidad_Cptes FROM libroivaventas WHERE FECHA='15/06/2026' AND TC<>'NC'  AND IDCAJAS='   1'  Union SELECT '02 ACUM NOTA DE CREDITO', SUM(LIVA_TOTAL), SUM(LIVA_IMPIVA + LIVA_IMPIVA2 +LIVA_IMPIVA3+LIVA_IMPIVA4), count(tc) FROM libroivaventas WHERE FECHA='15/06/2026' AND TC='NC'  AND IDCAJAS='   1'  Union SELECT '03 ACUM PROFORMAS', SUM(IMPORTE), SUM(LIVA_IMPIVA + LIVA_IMPIVA2 +LIVA_IMPIVA3+LIVA_IMPIVA4), count(tc) FROM MV_ASIENTOS WHERE (TC='FP') AND SECUENCIA = 1 AND FECHA='15/06/2026'  AND IDCAJAS='   1'  Union SELECT '04 ACUM NC PROFORMA', SUM(IMPORTE)*-1, SUM(LIVA_IMPIVA + LIVA_IMPIVA2 +LIVA_IMPIVA3+LIVA_IMPIVA4)*-1, count(tc) FROM MV_ASIENTOS WHERE (TC='NCFP') AND SECUENCIA = 1  AND FECHA='15/06/2026'  AND IDCAJAS='   1'  ) AS A ORDER BY NOMBRE
----
INSERT INTO V_MV_CIERRECAJA (IdCierre,FechaOperativa,Usuario,Unegocio,IdCaja,FechaApertura) SELECT ISNULL(MAX(IdCierre), 0) + 1, '15/06/2026','cajero','   1','   1','15/06/2026 21:30:00' FROM V_MV_CIERRECAJA
----
SELECT FECHARECEPCION, SUM(UNITARIO)AS IMPORTE, ' Resumen del dia...' AS X FROM V_MV_BONOS_DETALLE INNER JOIN V_MV_BONOS ON V_MV_BONOS.IDBONO = V_MV_BONOS_DETALLE.IDBONO AND V_MV_BONOS.IDTIPOBONO = V_MV_BONOS_DETALLE.IDTIPOBONO WHERE FECHARECEPCION IS NOT NULL AND (V_MV_BONOS_DETALLE.IDNC IS NULL OR V_MV_BONOS_DETALLE.IDNC = '') GROUP BY FECHARECEPCION ORDER BY FECHARECEPCION
----
SELECT SUM(V_MV_BONOS.UNITARIO) AS IMPORTE, CuentaCredito FROM V_MV_BONOS_DETALLE INNER JOIN V_MV_BONOS ON V_MV_BONOS.IDBONO = V_MV_BONOS_DETALLE.IDBONO AND V_MV_BONOS.IDTIPOBONO = V_MV_BONOS_DETALLE.IDTIPOBONO WHERE (V_MV_BONOS_DETALLE.IDNC IS NULL OR V_MV_BONOS_DETALLE.IDNC = '') AND FECHARECEPCION = '10/03/2025' GROUP BY FECHARECEPCION, CUENTACREDITO
----
SELECT V_MV_BONOS.IDBONO, V_MV_BONOS.IDTIPOBONO FROM V_MV_BONOS_DETALLE INNER JOIN V_MV_BONOS ON V_MV_BONOS.IDBONO = V_MV_BONOS_DETALLE.IDBONO AND V_MV_BONOS.IDTIPOBONO = V_MV_BONOS_DETALLE.IDTIPOBONO WHERE V_MV_BONOS.CUENTACREDITO = '4.2.03' AND FECHARECEPCION = '10/03/2025' AND (V_MV_BONOS_DETALLE.IDNC IS NULL OR V_MV_BONOS_DETALLE.IDNC = '')
----
UPDATE V_MV_BONOS_DETALLE SET IDNC ='000100000009B' WHERE FECHARECEPCION = '10/03/2025' AND (IDNC IS NULL OR IDNC = '')
----
SELECT * FROM V_MV_MUTUALES WHERE ID = 1
----
UPDATE V_MV_MUTUALES SET FACTURA = '000100000009A' WHERE (ID = 1 OR ID = 3) AND (FACTURA IS NULL OR FACTURA = '')
----
SELECT ID FROM V_MV_MUTUALES WHERE FACTURA = '000100000009A' AND ID IN (1,3)
----
SELECT AC_VENTASDIARIA.IdArticulo, SUM(consumo) AS Consumo FROM AC_VENTASDIARIA INNER JOIN V_MA_ARTICULOS ON AC_VENTASDIARIA.IDARTICULO = V_MA_ARTICULOS.IDARTICULO AND FECHA >= '03/03/2025' AND FECHA <= '09/03/2025' AND SUSPENDIDO=0 AND SUSPENDIDOV=0 AND LTRIM(IDRUBRO) IN ('1')  AND LTRIM(UNEGOCIO) IN ('1')  AND LTRIM(IDFAMILIA) IN ('0101','0102')  AND CUENTAPROVEEDOR = '5' GROUP BY AC_VENTASDIARIA.IDARTICULO ORDER BY AC_VENTASDIARIA.IDARTICULO
----
SELECT Consumo, ValorVenta FROM AC_VENTASDIARIA INNER JOIN V_MA_ARTICULOS ON AC_VENTASDIARIA.IDARTICULO = V_MA_ARTICULOS.IDARTICULO AND FECHA >= '03/03/2025' AND FECHA <= '09/03/2025' AND SUSPENDIDO=0 AND SUSPENDIDOV=0 AND AC_VENTASDIARIA.IDARTICULO = '                     1003'
----
SELECT * FROM VT_TAREASAFACTURAR WHERE CUENTA = '21'
----
SELECT * FROM V_OT_Pendientes WHERE CUENTA = '21' AND FechaEstInicio >= '01/03/2025' AND FechaEstInicio <= '31/03/2025' AND SucursalCuenta = 1
----
UPDATE V_MV_CPTETAREAS SET NROFACTURA ='000100000009A' WHERE TC= 'OT' AND IDCOMPROBANTE = '009900000023X' AND IDTAREA = '   2'
----
UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'OT  ' AND IDCOMPROBANTE = '009900000023X'
----
UPDATE V_MV_CPTETAREAS SET NROFACTURA = '000100000009A' WHERE TC = 'OT  ' AND IDCOMPROBANTE = '009900000023X'
----
SELECT TOP 1 * FROM V_TA_MOTIVOCPRA with(nolock)  WHERE IDMOTIVOCPRA = '   1' AND CHARINDEX(HABILITADOPARA,'NCPE',1)>0
----
SELECT * FROM MV_ASIENTOS with(nolock) WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X' ORDER BY SECUENCIA
----
DELETE MV_ASIENTOS WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X'
