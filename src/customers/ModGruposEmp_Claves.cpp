// The key columns by which a replicated row is found at another database, table by table.
#include "customers/ModGruposEmp.h"
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace ModGruposEmp {

namespace {

// One table and the columns its rows are found by. The order of the columns is part of the rule:
// ReplicaEn pairs position 0 with Clave1, position 1 with Clave2 and so on up to Clave6, so moving
// a column here changes what the callers' values mean.
struct Fija {
    // Compared as a whole name without regard to case, so "ta_cai" also serves a request for
    // TA_CAI. The @ADMIN_ prefix is gone before the comparison and must not be written here.
    const char* tabla;
    // Each name goes into the WHERE text exactly as written, which is why a name with a blank
    // carries its own brackets, as in [NUMERO ASIENTO].
    std::initializer_list<const char*> claves;
};

// Tables with keys of their own, looked up before the derived and prefix rules.
const std::initializer_list<Fija> kFijas = {
    {"V_TA_CategoriaArticulo", {"IdCategoria"}},
    {"s_ta_equiv", {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV"}},
    {"V_MA_ARTCATREL", {"IDARTICULO", "IDCATEGORIA"}},
    {"V_TA_INTERODBC", {"Proveedor"}},
    {"AC_VENTASDIARIA", {"UNEGOCIO", "FECHA", "IDARTICULO"}},
    {"AC_VENTASMES", {"UNEGOCIO", "FECHA", "IDARTICULO"}},
    {"ta_cai", {"cuenta", "cai", "vencimiento", "tc", "Sucursal", "Letra"}},
    {"V_TA_Cpte", {"CODIGO", "TALONARIO"}},
    {"V_TA_PERCEPCION", {"IDPERCEPCION"}},
    {"V_TA_RETENCIONES", {"IDRETENCION"}},
    {"V_ta_PoliticaPrecios", {"codigo"}},
    {"V_TA_TarifaFlete", {"IdTarifaFlete"}},
    {"V_TA_UnidadNegocio", {"Codigo"}},
    {"V_TA_FAMILIAS", {"IdFamilia"}},
    {"V_TA_FAMILIAS_USUARIOS", {"GrupoUser", "IdFamilia"}},
    {"P_SINDICATOS", {"IdSindicato"}},
    {"P_MA_Clientes", {"IDCLIENTE"}},
    {"TA_Cpte", {"CODIGO", "DESCRIPCION"}},
    {"MA_MODELOS", {"TIPO_REG", "NOMBRE", "SECUENCIA"}},
    {"MA_CHOFERES", {"CODIGO", "NOMBRES"}},
    {"MA_DESTINATARIOS", {"CODIGO", "NOMBRE"}},
    {"MA_VEHICULOS", {"PATENTE", "MODELO"}},
    {"MA_CONTACTOS", {"NOMBRE_Y_APELLIDO"}},
    {"MV_EJERCICIOS", {"PERIODO"}},
    {"TA_USUARIOS", {"NOMBRE", "GRUPO"}},
    {"MV_APLICACION",
     {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "TCO_ORIGEN", "IDCOMPROBANTE_ORIGEN", "IDCOMPROBANTE_PRINT"}},
    {"MV_ASIENTOS", {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]", "MES_OPERATIVO"}},
    {"MV_ASIENTOSCCOSTO", {"PERIODO", "MES_OPERATIVO", "[NUMERO ASIENTO]", "CUENTA", "SECUENCIA", "CCOSTO", "TIPO_REG"}},
    {"MA_CUENTASCCOSTO", {"CODIGO", "CCOSTO"}},
    {"MA_CUENTASCCOSTO_UNEG", {"CODIGO", "CCOSTO", "UNEGOCIO"}},
    {"MA_CUENTAS_CCDIST", {"ID"}},
    {"TA_REPORTES", {"NOMBRE"}},
    {"ta_configuracion", {"Clave"}},
    {"ta_cotizacion", {"FECHA_HORA"}},
    {"ta_config_form", {"Formulario", "Usuario", "TipoObjeto", "Nombre"}},
    {"TA_CONFIG_IMP_CPTE", {"tc", "letra", "usuario"}},
    {"TA_LOGOS", {"IDLOGO"}},
    {"ta_cuentasiva", {"CFI_IVARI"}},
    {"ta_menu", {"Menu", "Clave"}},
    {"TA_RANGOS_DATOS_ADIC", {"DESCRIPCION"}},
    {"TA_TAREAS", {"USUARIO", "SISTEMA", "TAREA"}},
    {"TA_VISTAS", {"Nombre", "Campo", "TipoVista"}},
    {"TA_MONEDAS_BILLETE", {"CUENTA", "DENOMINACION"}},
    {"MA_CUENTAS_USUARIOS", {"GrupoUser", "Cuenta"}},
    {"MA_CUENTAS", {"codigo"}},
    {"MA_CUENTASSUC", {"CODIGO", "SUCURSAL"}},
    {"MA_CUENTAS_AUTOCPTES", {"CUENTA", "SUCURSALCUENTA"}},
    {"MA_CUENTAS_SALDOS", {"CUENTA", "IDVENDEDOR"}},
    {"MA_ClavePIN", {"CUENTA", "MOTIVO", "FECHASOLICITUD"}},
    {"MA_SUBDIARIOSCOMPROBANTES", {"SUBDIARIO", "TC"}},
    {"MA_CALENDARIO", {"FECHA"}},
    {"MA_CASH_CONTROL", {"ID"}},
    {"MA_CASH-DETALLE", {"ID"}},
    {"MA_CASH_PROYECTADO", {"ID"}},
    {"MA_CASH_CTAS_PRINCIPALES", {"ID"}},
    {"MA_CASH-GRUPO", {"CODIGO_CASH"}},
    {"v_ta_input_compras", {"IdMotivoCpra", "CondIva"}},
    {"v_ta_input_ventas", {"IdMotivoVta", "CondIva"}},
    {"v_ta_colores", {"Color"}},
    {"v_ta_ctrl_chequeras", {"idbanco", "Serie", "Talonario"}},
    {"v_ta_cuentascomision", {"id"}},
    {"v_ta_interfaces", {"nombre"}},
    {"V_TA_Interfaces_Detalle", {"INTERFACE", "NOMBRE_CAMPO"}},
    {"V_TA_Interfaces_asignacionCampos", {"INTERFACE", "CAMPO_ORIGEN", "CAMPO_TABLA", "TABLA_ORIGEN", "CAMPO"}},
    {"V_TA_Interfaces_EquiSueldo", {"TIPO", "SECUENCIA"}},
    {"V_TA_Interfaces_Equivalencia", {"INTERFACE", "CAMPO_ORIGEN", "CAMPO"}},
    {"V_TA_INTERFACES_FILTROS", {"NOMBRE_INTERFACE", "CAMPO"}},
    {"v_ta_vendedores", {"idvendedor"}},
    {"v_ta_vendedorescm", {"idvendedor"}},
    {"P_MA_FAMILIAR", {"IDEMPRESA", "LEGAJO", "APELLIDO", "NOMBRE"}},
    {"P_MA_LEGAJOS", {"IDEMPRESA", "LEGAJO"}},
    {"V_MA_INSUMOS", {"IDARTICULO", "IDARTICULOINSUMO"}},
    {"V_MA_PRECIOS", {"IDLISTA", "TipoLista", "IDARTICULO"}},
    {"V_MA_PRECIOSCAB", {"IDLISTA", "TIPOLISTA"}},
    {"V_MV_STATUS", {"TC", "IDCOMPROBANTE", "IDTAREA", "FECHAHORA"}},
    {"V_MV_CPTE", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO"}},
    {"V_MV_CPTE_ELECTRONICOS", {"TC", "IDCOMPROBANTE", "IDREQUERIMIENTO"}},
    {"V_MV_CPTE_OBSERV", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA"}},
    {"V_MV_CPTEACCIONES", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA", "SYSTEMUSER"}},
    {"V_MV_CPTEDOC", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "DOCUMENTO"}},
    {"V_MV_CPTEENCOMISION", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "IMPORTE"}},
    {"V_MV_CPTEINSUMOS", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDARTICULO", "SECUENCIA"}},
    {"V_MV_CPTETAREAS", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDTAREA", "SECUENCIA"}},
    {"V_MV_CPTETERCEROS", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "DETALLE"}},
    {"C_MV_CPTE", {"TC", "IDCOMPROBANTE", "CUENTA"}},
    {"C_MV_CPTE_OBSERV", {"TC", "IDCOMPROBANTE", "CUENTA", "TIPO_OBS"}},
    {"C_MV_CPTEINSUMOS", {"TC", "IDCOMPROBANTE", "CUENTA", "IDARTICULO", "CANTIDAD"}},
    {"C_MV_CPTETAREAS", {"TC", "IDCOMPROBANTE", "CUENTA", "IDTAREA", "HORAS"}},
    {"P_MV_CTROLHORARIOS", {"IDEMPRESA", "LEGAJO", "FECHAOPERATIVA"}},
    {"P_MV_LIQUIDACIONES", {"EMPRESA", "NRO_LiQ", "LEGAJO", "PRIORIDAD", "CONCEPTO"}},
    {"P_MV_LIQUIDACIONESCAB", {"EMPRESA", "NRO_LiQ", "LEGAJO"}},
    {"V_MV_COMANDA", {"COMANDA", "IDCOMPROBANTE", "IDCOMPROBANTEG"}},
    {"V_MV_PRECIOSHIS", {"FECHAHORA", "IDARTICULO", "USUARIO"}},
    {"V_MV_STOCK", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDARTICULO"}},
};

// The derived keys: "ID" and the name from a given position on, a final S dropped unless the
// table keeps it; some names take a fixed key instead.
struct Derivada {
    std::initializer_list<const char*> tablas;
    // The length of the prefix to cut: 5 for V_TA_, P_TA_, P_MA_ and V_MA_, 3 for TA_ and MA_.
    // V_TA_Bancos from 5 is "Bancos", which becomes IDBancos and then IDBanco.
    int desde;   // position (from 0) the name is taken from
};
const std::initializer_list<Derivada> kDerivadas = {
    {{"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos", "V_TA_Tareas",
      "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros", "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA",
      "V_TA_DESTINO", "V_TA_ORIGEN"},
     5},
    {{"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico", "P_TA_FormasDePago",
      "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial", "P_TA_MotivoEgreso", "P_TA_Grupos",
      "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS", "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco",
      "P_TA_EstadoCivil", "P_TA_Funciones"},
     5},
    {{"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"}, 3},
    {{"V_MA_ARTICULOS"}, 5},
    {{"MA_ARTICULOS"}, 3},
};
// Names of the derived rules that keep a final S, and those that take a fixed key.
const std::initializer_list<const char*> kConservanS = {"P_TA_Areas", "P_TA_Funciones"};
// Read only for a name that kDerivadas also lists, so an entry needs its twin there. Without
// these, V_TA_CPRA_VTA would give IDCPRA_VTA, and V_TA_Cajas would lose its S and give IDCaja.
const std::initializer_list<std::pair<const char*, const char*>> kDerivadasFijas = {
    {"V_TA_CPRA_VTA", "IDCOND_CPRA_VTA"},
    {"V_TA_TipoArticulo", "IDTIPO"},
    {"V_TA_Cajas", "IDCajas"},
    {"TA_TipoArticulo", "IDTIPO"},
};

bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool Empieza(const QString& a, const char* b) { return a.startsWith(QLatin1String(b), Qt::CaseInsensitive); }

// Tries the rules from the most exact to the loosest and stops at the first that fits: the fixed
// list, the derived list, then the prefixes. TA_USUARIOS therefore gets NOMBRE and GRUPO from the
// fixed list and not the CODIGO that the TA_ prefix would give. A table added to an earlier list
// stops obeying the later rules.
QStringList Claves(const QString& nombre) {
    for (const Fija& f : kFijas)
        if (Igual(nombre, f.tabla)) {
            QStringList r;
            for (const char* c : f.claves) r << QLatin1String(c);
            return r;
        }
    for (const Derivada& d : kDerivadas)
        for (const char* t : d.tablas) {
            if (!Igual(nombre, t)) continue;
            for (const auto& [tabla, clave] : kDerivadasFijas)
                if (Igual(nombre, tabla)) return {QLatin1String(clave)};
            // TA_MotivoStock from 3 gives IDMotivoStock; the case of the name as received is kept.
            QString clave = QStringLiteral("ID") + nombre.mid(d.desde);
            bool conserva = false;
            for (const char* c : kConservanS) conserva = conserva || Igual(nombre, c);
            // The S is dropped in either case, so P_TA_TITULOs gives IDTITULO, while P_TA_Areas
            // keeps it and gives IDAreas. One letter goes, no more.
            if (!conserva && clave.endsWith(QLatin1Char('S'), Qt::CaseInsensitive)) clave.chop(1);
            // The one derived table with a second key: Clave1 is matched to IDARTICULO and Clave2
            // to DESCRIPCION.
            if (Igual(nombre, "MA_ARTICULOS")) return {clave, QStringLiteral("DESCRIPCION")};
            return {clave};
        }
    // The prefix must open the name, so V_TA_ names do not end up here; a TA_ table that neither
    // list holds, such as TA_PAISES, is found by CODIGO.
    if (Empieza(nombre, "TA_")) return {QStringLiteral("CODIGO")};
    if (Empieza(nombre, "MA_")) {
        // Six letters are the prefix and the first three of the name, enough to tell the groups
        // apart; a shorter name is taken whole and falls to the last return of this branch.
        const QString seis = nombre.left(6);
        for (const char* p : {"MA_PRO", "MA_VEN", "MA_TRA", "MA_AGE"})
            if (Igual(seis, p)) return {QStringLiteral("Codigo"), QStringLiteral("Razon_Social")};
        if (Igual(seis, "MA_CLI")) return {QStringLiteral("Codigo"), QStringLiteral("Codigo_sucursal")};
        if (Igual(seis, "Ma_con")) return {QStringLiteral("id")};
        if (Igual(seis, "ma_cue")) return {QStringLiteral("CODIGO")};
        if (Igual(seis, "ma_est")) return {QStringLiteral("ID")};
        return {QStringLiteral("Codigo")};
    }
    // The bracket is part of the name as received, so neither the fixed list nor the MA_ branch
    // above matches such a table.
    if (Empieza(nombre, "[MA_CA")) return {QStringLiteral("Codigo"), QStringLiteral("nombre")};
    if (Empieza(nombre, "MV_PRO")) return {QStringLiteral("ID"), QStringLiteral("ASUNTO")};
    if (Empieza(nombre, "MV_AGE")) return {QStringLiteral("ID")};
    // No rule fits: all eight positions stay empty. A row of such a table has to be named by the
    // condition alone, because a key value would find no column to go with.
    return {};
}

}  // namespace

// The array always has eight places, so a caller may index it without asking how many keys the
// table has. ReplicaEn uses the first six, one for each key value a request carries.
std::array<QString, 8> ClaveTablaGrupo(const QString& Tabla) {
    std::array<QString, 8> r;
    // MA_CUENTAS and @ADMIN_MA_CUENTAS must give the same keys, and the lists hold plain names.
    const QStringList claves = Claves(QString(Tabla).remove(QStringLiteral("@ADMIN_"), Qt::CaseInsensitive));
    // The bound of 8 keeps a longer list from writing past the array; the two longest lists,
    // MV_APLICACION and MV_ASIENTOS, fill it exactly.
    for (int i = 0; i < claves.size() && i < 8; ++i) r[static_cast<size_t>(i)] = claves[i];
    return r;
}

}  // namespace ModGruposEmp
