// The table-to-columns map of the code lookup and the lookup itself: on the mask file when the
// program has one (the table's mask, else a select of code and description), otherwise a plain
// select of the two columns.
#include "lookup/Def_QConsulta.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Errores.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_Archivos.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/vb/Strings.h"
#include <QStringList>

namespace Def_QConsulta {

namespace {

bool Iguales(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool EnLista(const QString& t, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres)
        if (Iguales(t, QLatin1String(n))) return true;
    return false;
}

bool Empieza(const QString& t, const char* prefijo) { return t.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive); }

// "ID" + the name after `desde` characters, in the caller's letter case, without a final S.
QString DesdeNombre(const QString& t, int desde, bool quitaS = true) {
    // `desde` must be the length of the prefix: "V_TA_Rubros" with 5 gives "IDRubro", "TA_Rubros"
    // needs 3 for the same result. A single final S is dropped, and a name without one stays
    // whole.
    QString codigo = QStringLiteral("ID") + t.mid(desde);
    if (quitaS && (codigo.endsWith(u'S') || codigo.endsWith(u's'))) codigo.chop(1);
    return codigo;
}

// Replaces all three columns, so a call without `a` also clears the additional column the caller
// had asked for.
void Fija(ColumnasTabla& c, const QString& d, const QString& k, const QString& a = QString()) {
    c.Descripcion = d;
    c.Codigo = k;
    c.Adicional = a;
    c.Conocida = true;
}

}  // namespace

// The first branch that matches wins, so exact names must stand before the prefixes that would
// also catch them: "MA_ARTICULOS" placed after "MA_" would get Codigo instead of IDARTICULO. A
// table that matches no branch keeps the caller's columns, and Conocida is not set for it.
ColumnasTabla Columnas(const QString& t, const QString& CampoDescripcion, const QString& CampoCodigo,
                       const QString& CampoAdicional) {
    ColumnasTabla c;
    c.Tabla = t;
    c.Descripcion = CampoDescripcion;
    c.Codigo = CampoCodigo;
    c.Adicional = CampoAdicional;
    // The two spellings differ only in letter case; each branch hands back the one it names.
    const QString D = QStringLiteral("DESCRIPCION");
    const QString d = QStringLiteral("Descripcion");

    if (EnLista(t, {"TA_COMPROBANTES", "V_TA_Cpte"})) {
        Fija(c, d, QStringLiteral("Codigo"));
        // The one branch that also changes the table: both names are looked up in this view.
        c.Tabla = QStringLiteral("VT_TA_Cpte");
    } else if (Iguales(t, QStringLiteral("V_TA_PERCEPCION"))) {
        Fija(c, D, QStringLiteral("IDPERCEPCION"));
    } else if (Iguales(t, QStringLiteral("V_TA_RETENCIONES"))) {
        Fija(c, D, QStringLiteral("IDRETENCION"));
    } else if (Iguales(t, QStringLiteral("V_TA_UNIDADNEGOCIO"))) {
        Fija(c, D, QStringLiteral("CODIGO"));
    } else if (Iguales(t, QStringLiteral("V_ta_PoliticaPrecios"))) {
        Fija(c, d, QStringLiteral("codigo"));
    } else if (Iguales(t, QStringLiteral("V_TA_CATEGORIAARTICULO"))) {
        Fija(c, D, QStringLiteral("idcategoria"));
    } else if (EnLista(t, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
                           "V_TA_Tecnicos", "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros",
                           "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        // The general rule gives the code column, as in "V_TA_Bancos" to "IDBanco", and the three
        // tests after it replace the result where the column does not follow the rule: V_TA_Cajas,
        // for one, would come out as "IDCaja".
        QString codigo = DesdeNombre(t, 5);
        if (Iguales(t, QStringLiteral("V_TA_CPRA_VTA"))) codigo = QStringLiteral("IDCOND_CPRA_VTA");
        if (Iguales(t, QStringLiteral("V_TA_TipoArticulo"))) codigo = QStringLiteral("IDTIPO");
        if (Iguales(t, QStringLiteral("V_TA_Cajas"))) codigo = QStringLiteral("IDCajas");
        Fija(c, Iguales(t, QStringLiteral("V_TA_Tecnicos")) ? QStringLiteral("NOMBRE") : D, codigo);
    } else if (EnLista(t, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                           "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                           "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                           "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        // Both prefixes, "P_TA_" and "P_MA_", are five characters long, so one offset serves the
        // whole group. P_TA_Areas keeps its S and gives "IDAreas", while P_MA_Empresas gives
        // "IDEmpresas" cut to "IDEmpresa".
        Fija(c, Iguales(t, QStringLiteral("P_MA_Empresas")) ? QStringLiteral("NombreEmpresa") : d,
             DesdeNombre(t, 5, !Iguales(t, QStringLiteral("P_TA_Areas"))));
    } else if (Iguales(t, QStringLiteral("P_SINDICATOS"))) {
        Fija(c, d, QStringLiteral("IdSindicato"));
    } else if (Iguales(t, QStringLiteral("P_TA_Funciones"))) {
        // Keeps the final S: the column is "IDFunciones".
        Fija(c, D, DesdeNombre(t, 5, false));
    } else if (EnLista(t, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"})) {
        // These tables also begin with "TA_" and must be caught before the general branch, which
        // would give them CODIGO.
        Fija(c, D, Iguales(t, QStringLiteral("TA_TipoArticulo")) ? QStringLiteral("IDTIPO") : DesdeNombre(t, 3));
    } else if (Iguales(t, QStringLiteral("P_MA_Clientes"))) {
        Fija(c, QStringLiteral("RAZON_SOCIAL"), QStringLiteral("IDCLIENTE"));
    } else if (Iguales(t, QStringLiteral("TA_Cpte"))) {
        Fija(c, D, QStringLiteral("CODIGO"), D);
    } else if (Iguales(t, QStringLiteral("V_TA_VENDEDORES"))) {
        Fija(c, QStringLiteral("NOMBRE"), QStringLiteral("idvendedor"), QStringLiteral("NOMBRE"));
    } else if (Iguales(t, QStringLiteral("V_MA_ARTICULOS"))) {
        // Five characters are skipped here and three for MA_ARTICULOS further down; both arrive at
        // "IDARTICULO".
        Fija(c, D, DesdeNombre(t, 5), D);
    } else if (Iguales(t, QStringLiteral("V_MV_COTIZAR"))) {
        Fija(c, QStringLiteral("COT_OBSERVACIONES"), QStringLiteral("IDARTICULO"), QStringLiteral("COT_OBSERVACIONES"));
    } else if (Iguales(t, QStringLiteral("MA_ARTICULOS"))) {
        Fija(c, D, DesdeNombre(t, 3), D);
    } else if (Iguales(t, QStringLiteral("MA_MODELOS"))) {
        Fija(c, QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"));
    } else if (Iguales(t, QStringLiteral("MA_CHOFERES"))) {
        Fija(c, QStringLiteral("APELLIDO"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRES"));
    } else if (Iguales(t, QStringLiteral("MA_DESTINATARIOS"))) {
        Fija(c, QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"));
    } else if (Iguales(t, QStringLiteral("MA_VEHICULOS"))) {
        // The description is a list of columns. It works because ConsultaTabla puts the text
        // unchanged between "select" and the code column.
        Fija(c, QStringLiteral("PATENTE,TIPO_VEHICULO,MARCA,MODELO,TIPO"), QStringLiteral("PATENTE"),
             QStringLiteral("MODELO"));
    } else if (Iguales(t, QStringLiteral("MV_EJERCICIOS"))) {
        Fija(c, D, QStringLiteral("PERIODO"), D);
    } else if (Iguales(t, QStringLiteral("TA_USUARIOS"))) {
        Fija(c, QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"));
    } else if (Empieza(t, "TA_")) {
        // Takes the "TA_" tables left over by the exact names above.
        Fija(c, D, QStringLiteral("CODIGO"), D);
    } else if (QStringList({"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"}).contains(t.left(6).toUpper())) {
        // Compares the first six characters, so any table beginning with "MA_PRO" is taken,
        // whatever follows. It has to come before the general "MA_" branch, which names other
        // columns.
        Fija(c, QStringLiteral("Razon_Social"), QStringLiteral("Codigo"), QStringLiteral("Razon_Social"));
    } else if (Empieza(t, "MA_CLI")) {
        Fija(c, QStringLiteral("Razon_Social"), QStringLiteral("Codigo"), QStringLiteral("Codigo_sucursal"));
    } else if (Empieza(t, "MA_")) {
        Fija(c, d, QStringLiteral("Codigo"), d);
    } else if (Empieza(t, "[MA_CA")) {
        // The opening bracket is part of the name, so the "MA_" tests above do not see such a
        // table and it needs its own prefix.
        Fija(c, QStringLiteral("nombre"), QStringLiteral("Codigo"), QStringLiteral("nombre"));
    } else if (Empieza(t, "MV_PRO")) {
        Fija(c, QStringLiteral("ASUNTO"), QStringLiteral("ID"), QStringLiteral("ASUNTO"));
    }
    return c;
}

// Having the mask file is not enough: the programs named here use the plain select even when it
// exists. The letter case of the name does not matter.
bool UsaMascaras(const QString& ejecutable, bool hayArchivoMascaras) {
    if (!hayArchivoMascaras) return false;
    for (const char* otro : {"lorbet", "tuk", "vqtrans"})
        if (Iguales(ejecutable, QLatin1String(otro))) return false;
    return true;
}

// The references work both ways. Tabla and the column names come back as Columnas mapped them, and
// CampoCodigo goes in as a column name and comes out as the chosen value, so a caller that repeats
// the lookup must set it again.
void ConsultaTabla(QString& Tabla, QString& CampoDescripcion, QString& CampoCodigo, QString& CampoAdicional,
                   bool& Mostrar, QString& Condicion) {
    const ColumnasTabla c = Columnas(Tabla, CampoDescripcion, CampoCodigo, CampoAdicional);
    Tabla = c.Tabla;
    CampoDescripcion = c.Descripcion;
    CampoCodigo = c.Codigo;
    CampoAdicional = c.Adicional;

    const QString archivo = UtilTexto().TerminaCarpeta(errorlog::CarpetaPrograma()) + ModGlobal::NombreArchivoMascaras();
    Lib_ClsCons3& consulta = gConsulta();
    vb::CollectionPtr ninguna;
    QString campoBusqueda;
    // A lookup that shows no list must not hand back an earlier lookup's choice.
    consulta.ValorDevuelto = vb::Variant();
    // A description left empty selects every column, so the fallback select stays valid.
    const QString descripcion = vb::Trim(CampoDescripcion).isEmpty() ? QStringLiteral(" * ") : CampoDescripcion;
    if (UsaMascaras(ModGlobal::NombreEjecutable(), ModGlobal::ExisteArchivo(archivo))) {
        // Columnas has no entry for these two views, so the code column is set here, whatever the
        // caller passed.
        if (Iguales(Tabla, QStringLiteral("VT_CLIENTES")) || Iguales(Tabla, QStringLiteral("VT_PROVEEDORES")))
            CampoCodigo = QStringLiteral("CODIGO");
        const QString opcional = QStringLiteral("select ") + descripcion + QStringLiteral(",") + CampoCodigo +
                                 QStringLiteral(" from ") + Tabla + QStringLiteral(" ") + Condicion;
        // Set before the search, because it names the column whose value is read back from
        // ValorDevuelto afterwards.
        consulta.CampoDevuelto = CampoCodigo;
        consulta.ConsultaSearch(Tabla, ninguna, QString(), campoBusqueda, Condicion, opcional, false, QString());
    } else {
        // Mostrar counts only on this path. When false the method ends here: no list is shown and
        // CampoCodigo still holds the column's name, not a value.
        if (!Mostrar) return;
        // Only on this path does the caller's own description become " * " when it was empty; with
        // masks it stays as it was.
        CampoDescripcion = descripcion;
        consulta.CampoDevuelto = CampoCodigo;
        // The condition is already part of the select text, so the search gets an empty one here
        // and does not receive it twice.
        QString donde;
        consulta.ConsultaSearch(QStringLiteral("select ") + CampoDescripcion + QStringLiteral(",") + CampoCodigo +
                                    QStringLiteral(" from ") + Tabla + QStringLiteral(" ") + Condicion,
                                ninguna, QString(), campoBusqueda, donde, QString(), false, QString());
    }
    // A lookup closed without a choice leaves CampoCodigo empty, which is how the caller tells it
    // from a chosen code.
    const QString valor = consulta.ValorDevuelto.toString();
    CampoCodigo = valor.isEmpty() ? QString() : valor;
}

}  // namespace Def_QConsulta
