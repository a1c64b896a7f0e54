// The article query window's reach outside itself: F5 opens the lookup that fits the box worked
// in last (or runs the search from a filter box when filters are in use) and confirms the answer;
// the result list goes to a workbook; the stock card and the article master are started for the
// article on show.
#include "articles/FrmConsArticulos.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_MenuExes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "transfer/ModExportarExcel.h"

namespace {

// Links the article window to the shared lookup, the Excel export and two other programs.
// CmdConsultar_Click picks a lookup by the Tag of the box in mCampoActual, writes the answer into
// that box and then replays a Return key, so a looked-up value takes the same path as a typed one.
// When filters hold text, an article filter box starts the search instead. Choosing a draft first
// has ObtieneArt set the cart's articles aside, and a second ObtieneArt call after the replayed
// key settles them. LanzaHermano starts the other programs with the current article's code as
// parameter.
constexpr const char* kFiltrosConsulta[] = {"DescripcionArticulo", "Codigo", "DescripcionRubro", "DescripcionTipo",
                                    "DescripcionFamilia", "NombreProveedor", "CodigoArtProveedor"};

bool Es(const QString& tag, const char* tabla) { return tag.compare(QLatin1String(tabla), Qt::CaseInsensitive) == 0; }

}  // namespace

// Works through the one shared gConsulta object: CampoDevuelto must be set before ConsultaSearch
// runs, and the answer is read from ValorDevuelto afterwards. The rows, search field and condition
// that the call also takes are dropped here.
QString FrmConsArticulos::Busca(const QString& Sql, const QString& Campo, bool Arbol) {
    Lib_ClsCons3& consulta = gConsulta();
    consulta.CampoDevuelto = Campo;
    vb::CollectionPtr devueltos;
    QString campoBusqueda, where;
    consulta.ConsultaSearch(Sql, devueltos, QString(), campoBusqueda, where, QString(), Arbol, QString());
    return UtilTexto().TextoCampo(consulta.ValorDevuelto);
}

void FrmConsArticulos::CmdConsultar_Click() {
    ui::TextBox* caja = mCampoActual;
    if (!caja) return;
    QString filtros;
    // Joins the filter texts untrimmed, so a single space in one box already counts as filters in
    // use. A name for which Caja finds no box is skipped.
    for (const char* campo : kFiltrosConsulta)
        if (ui::TextBox* c = Caja(QLatin1String(campo))) filtros += c->Text();
    const bool conFiltros = !filtros.isEmpty();
    const QString tag = caja->Tag().trimmed();
    // Only the code from ConsultaTabla is passed on; the other locals just fill its parameter
    // list.
    const auto tabla = [](const QString& t, QString condicion) {
        QString nombre = t, descripcion, codigo, adicional;
        bool mostrar = true;
        Def_QConsulta::ConsultaTabla(nombre, descripcion, codigo, adicional, mostrar, condicion);
        return codigo;
    };
    QString respuesta;
    bool borrador = false;
    if (Es(tag, "V_CPTES_MODELO_CAB")) {
        respuesta = Busca(QStringLiteral("select nombre,detalle from v_cptes_modelo_cab order by nombre"),
                          QStringLiteral("nombre"));
        borrador = true;
    } else if (Es(tag, "V_MA_ARTICULOS2") || Es(tag, "V_MA_ARTICULOS") || Es(tag, "V_TA_FAMILIAS") ||
               Es(tag, "VT_PROVEEDORES") || Es(tag, "V_TA_RUBROS") || Es(tag, "V_ta_tipoarticulo")) {
        // With filters in use F5 acts as the search button and leaves the box's text as it was.
        if (conFiltros) {
            CmdBuscar_Click();
            return;
        }
        // V_MA_ARTICULOS2 serves only as a tag: both article boxes search V_MA_ARTICULOS and
        // differ in the column brought back, the description here and the code below.
        if (Es(tag, "V_MA_ARTICULOS2")) {
            respuesta = Busca(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("Descripcion"));
        } else if (Es(tag, "V_MA_ARTICULOS")) {
            respuesta = Busca(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO"));
        } else if (Es(tag, "V_TA_FAMILIAS")) {
            respuesta = Busca(QStringLiteral("SELECT IDFAMILIA,DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA"),
                              QStringLiteral("IdFAmilia"), true);
            // The family tree answers with a code, but the box takes the description, so a second
            // read translates it. A blank answer skips that read.
            if (!respuesta.trimmed().isEmpty())
                respuesta = ModGlobal::gDB->DatosTabla(QStringLiteral("v_ta_familias"), respuesta.trimmed(),
                                                       QStringLiteral("Descripcion"), QStringLiteral("idfamilia"));
        } else if (Es(tag, "VT_PROVEEDORES")) {
            respuesta = Busca(QStringLiteral("vt_proveedores"), QStringLiteral("Razon_Social"));
        } else {
            respuesta = Busca(tag, QStringLiteral("DESCRIPCION"));
        }
    } else if (Es(tag, "V_TA_Cpra_Vta")) {
        // Sales conditions ("VENTAS", "COMPRAS VENTAS") and those open to every side.
        respuesta = tabla(tag, QStringLiteral(" WHERE (HABILITADOPARA LIKE '%V%' OR HABILITADOPARA IS NULL)"));
    } else if (Es(tag, "V_MA_PRECIOSCAB")) {
        QString sql = QStringLiteral("SELECT NOMBRE,IDLISTA FROM V_MA_PRECIOSCAB ORDER BY NOMBRE");
        // Sales is tested before purchases, so it wins if both flags are set; with neither, the
        // lists of both types are offered.
        if (EsVentas)
            sql = QStringLiteral("SELECT NOMBRE,IDLISTA FROM V_MA_PRECIOSCAB WHERE (TIPOLISTA = 'V') ORDER BY NOMBRE");
        else if (EsCompras)
            sql = QStringLiteral("SELECT NOMBRE,IDLISTA FROM V_MA_PRECIOSCAB WHERE (TIPOLISTA = 'C') ORDER BY NOMBRE");
        respuesta = Busca(sql, QStringLiteral("IDLISTA"));
    } else if (!tag.isEmpty()) {
        respuesta = tabla(tag, QString());
    }
    // A draft chosen: the cart's articles wait aside until the draft is in.
    if (borrador && !respuesta.isEmpty()) ObtieneArt(MSFlexGrid2, true);
    // The text must be in the box before the key is replayed, because the handlers work on the
    // box's content.
    caja->SetText(respuesta);
    if (caja == txtEdit2) {
        // DevuelveEditor ignores a hidden editor, so without this show() the answer would never
        // reach the cart cell.
        txtEdit2->show();
        txtEdit2->setFocus();
        txtEdit2_KeyDown(ui::vbKeyReturn, 0);
        return;
    }
    // A box outside txtFields just receives the text; there is no Return to replay for it.
    if (std::find(txtFields.begin(), txtFields.end(), caja) == txtFields.end()) return;
    txtFields_KeyDown(caja, ui::vbKeyReturn, 0);
    // Runs after the draft box has handled its Return. If no draft was loaded, or nothing was set
    // aside, ObtieneArt leaves the cart alone.
    ObtieneArt(MSFlexGrid2, false);
}

void FrmConsArticulos::CmdExpExcel_Click() {
    const QString ruta =
        ModExportarExcel::ExportarListViewExcel(*ListView1, true, false, -1, -1, -1);
    if (!ruta.isEmpty()) sbStatusBar->showMessage(QStringLiteral("Libro guardado en ") + ruta);
}

void FrmConsArticulos::LanzaHermano(const QString& Programa, const QString& Clave) {
    QString codigo = TxtOculto->Text().trimmed();
    if (codigo.isEmpty()) {
        // List items count from 1, so 0 stands for no selection, and an empty list is treated the
        // same way.
        const int item = ListView1->Count() > 0 ? ListView1->Selected() : 0;
        if (item <= 0) {
            ui::MsgBox(QStringLiteral("Cargue los articulos para continuar"), ui::vbCritical,
                       QStringLiteral("Aviso al Operador"));
            return;
        }
        codigo = ListView1->At(item).Text.trimmed();
    }
    // With Clave "@IDARTICULO=" and code A100 the started program receives "@IDARTICULO=A100".
    QString parametro = Clave + codigo;
    qint64 pid = 0;
    // When LanzaPrograma is set it takes the place of the normal start, which lets the owner of
    // the window intercept the launch.
    if (LanzaPrograma) LanzaPrograma(Programa, parametro, pid);
    else ModGlobal::MenuExes(Programa, parametro, pid);
}

void FrmConsArticulos::CmdFichaStock_Click() {
    LanzaHermano(QStringLiteral("SHELL:V_CONS_FICHA_STOCK.EXE"), QStringLiteral("@IDARTICULO="));
}

void FrmConsArticulos::CmdMaestroart_Click() {
    LanzaHermano(QStringLiteral("SHELL:V_MA_ARTICULOS"), QStringLiteral("@IdArticulo="));
}
