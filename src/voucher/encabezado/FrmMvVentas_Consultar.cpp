// The F5 lookup of the voucher window: the box in use names by its Tag the lookup that fits it;
// the chosen value goes back into the box (or the boxes the lookup fills) and the box's own Enter
// handling runs, so a looked-up code is validated exactly as a typed one. The article searches
// and the brand lookups are in FrmMvVentas_ConsultaArticulos.cpp.
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_Consulta.h"
#include "common/FrmCalendario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_ConsultaLike.h"
#include "lookup/ModGlobal_CuentasIva.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"

namespace {

// Ledger accounts an operator may charge: no customer or supplier, no payment means other than
// the withholding ones, no title.
const char kCondicionCuentas[] =
    "(TIPOVISTA IS NULL OR TIPOVISTA = '') AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO = '' OR MEDIODEPAGO = 'RI' OR "
    "MEDIODEPAGO = 'RG' OR MEDIODEPAGO = 'RB') AND TITULO = 0";

}  // namespace

namespace voucher {

// Both parts are trimmed but the marks stay: " 4110 " with "Ventas " gives ÿÿ4110ÿÿVentas, and an
// empty description still leaves the second mark at the end.
QString TextoCuentaMarcada(const QString& Codigo, const QString& Descripcion) {
    const QString marca(2, QChar(0xFF));
    return marca + Codigo.trimmed() + marca + Descripcion.trimmed();
}

}  // namespace voucher

// Runs the lookup on the shared gConsulta() and returns the column named by Campo as text. Sql may
// be a SELECT or a bare table name; callers pass both. With ConDescripcion the description is
// requested as an extra column, which the caller reads from gConsulta().Valores afterwards, before
// another lookup reuses the same object.
QString FrmMvVentas::Busca(const QString& Sql, const QString& Campo, const QString& Where, const QString& Defecto,
                           bool ConDescripcion) {
    Lib_ClsCons3& consulta = gConsulta();
    consulta.CampoDevuelto = Campo;
    if (ConDescripcion) {
        if (!consulta.CmpsDevueltos) consulta.CmpsDevueltos = vb::Collection::New();
        consulta.CmpsDevueltos->Add(vb::Variant(QStringLiteral("DESCRIPCION")));
    }
    QString campoBusqueda, where = Where;
    consulta.ConsultaSearch(Sql, consulta.CmpsDevueltos, QString(), campoBusqueda, where, QString(), false, Defecto);
    return UtilTexto().TextoCampo(consulta.ValorDevuelto);
}

// Compares the Tag against the known lookups one after another. A branch either leaves its value
// in resultado, which DevuelveConsulta then writes to the box, or fills its own boxes and returns
// early.
void FrmMvVentas::CmdConsultar_Click() {
    ui::TextBox* caja = mCampoActual;
    // Nothing entered yet: no box to look a value up for.
    if (!caja) return;
    const QString cuenta = TextoEncabezado(QStringLiteral("CUENTA"));
    QString tag = caja->Tag().trimmed();
    // The tag is replaced by the table held in mTablaMotivos, so the rest of the chain, and
    // DevuelveConsulta after it, work with that table name.
    if (CodigoIgual(tag, "V_TA_MotivoVta")) tag = mTablaMotivos;
    if (CodigoIgual(tag, "ArticuloMarca") || CodigoIgual(tag, "Marca")) {
        ConsultaMarca();
        return;
    }
    if (tag.isEmpty()) return;
    // A grid editor works on the grid's current cell: none (a grid without lines) gives no lookup.
    if (ui::GridModel* g = GrillaDeEditor(caja)) {
        // Fixed rows are headings: with one fixed row and no lines, Row 0 is below FixedRows and
        // the click ends here.
        if (g->Row() < g->FixedRows() || g->Row() >= g->Rows() || g->Col() < 0 || g->Col() >= g->Cols()) return;
    }

    const UtilTexto util;
    QString resultado;
    if (CodigoIgual(tag, "CLASEPR")) {
        // The code is the last character of the configuration key, so a key ending in 3 offers
        // code 3; the lookup works with one-character classes.
        resultado = Busca(QStringLiteral("SELECT RIGHT(Clave, 1) AS Codigo, Valor FROM ta_configuracion WHERE "
                                         "CHARINDEX('NOM_PCLASE', Clave) > 0"),
                          QStringLiteral("Codigo"));
    } else if (CodigoIgual(tag, "FECHA")) {
        resultado = FrmCalendario::EligeFecha(caja->Text());
    } else if (CodigoIgual(tag, "V_TA_CPRA_VTA")) {
        // CHARINDEX finds the V anywhere in HABILITADOPARA, so a condition enabled for several
        // uses, such as "CV", is offered too.
        resultado = Busca(QStringLiteral("SELECT DESCRIPCION, IDCOND_CPRA_VTA, CANTIDADDIAS, HABILITADOPARA FROM "
                                         "V_TA_CPRA_VTA WHERE CHARINDEX('V', HABILITADOPARA) > 0 ORDER BY DESCRIPCION"),
                          QStringLiteral("IDCOND_CPRA_VTA"), QString(), QStringLiteral("10"));
    } else if (CodigoIgual(tag, "AP_COMPROBANTES")) {
        QString clave, complemento, proveedor;
        // The search is limited to invoices of the account in the header; the chosen key comes
        // back in clave.
        mCmnCptes->ConsultaComprobante(QStringLiteral("FC"), clave, QStringLiteral("CUENTA = ") +
                                                                         ModGlobal::LiteralSQL(cuenta.trimmed()),
                                       complemento, proveedor);
        // The key is cut by fixed positions: four characters of branch, eight of number, one of
        // letter, so "000100001234A" gives 0001, 00001234 and A. If clave is still empty, the
        // three boxes are blanked.
        Campo(QStringLiteral("AP_SUCURSAL"))->SetText(clave.mid(0, 4));
        Campo(QStringLiteral("AP_NUMERO"))->SetText(clave.mid(4, 8));
        Campo(QStringLiteral("AP_LETRA"))->SetText(clave.mid(12, 1));
        // The parts are already in their boxes, so DevuelveConsulta is skipped and the Enter
        // handling is run from here, provided the box belongs to TxtFields.
        const int indice = IndiceDeCaja(caja);
        int tecla = ui::vbKeyReturn;
        if (indice >= 0) TxtFields_KeyDown(indice, tecla, 0);
        return;
    } else if (CodigoIgual(tag, "V_MV_OTS")) {
        QString clave, complemento, proveedor;
        mCmnCptes->ConsultaComprobante(QStringLiteral("OT"), clave, QStringLiteral("CUENTA = ") +
                                                                         ModGlobal::LiteralSQL(cuenta.trimmed()),
                                       complemento, proveedor);
        // The whole key goes into the box unsplit, and no Enter handling follows.
        Campo(QStringLiteral("ADICIONALDMD"))->SetText(clave);
        return;
    } else if (CodigoIgual(tag, "VT_CLIENTES")) {
        // False means ConsultaCliente has already written the box itself, so nothing is left to
        // return or validate.
        if (!ConsultaCliente(caja, resultado)) return;
    } else if (CodigoIgual(tag, "MA_CUENTASSUC")) {
        resultado = Busca(QStringLiteral("SELECT SUCURSAL, RAZON_SOCIAL, CONTACTO, LOCALIDAD FROM MA_CUENTASSUC WHERE "
                                         "CODIGO = ") +
                              ModGlobal::LiteralSQL(cuenta) + QStringLiteral(" AND DADA_DE_BAJA = 0"),
                          QStringLiteral("sucursal"));
    } else if (CodigoIgual(tag, "V_MA_ARTICULOS")) {
        // While the lines are locked the lookup does not open, because a chosen article would
        // change them; the task and deposit lookups stop on the same flag.
        if (mDetalleBloqueado) return;
        resultado = ConsultaArticulos();
    } else if (CodigoIgual(tag, "V_TA_TAREAS")) {
        if (mDetalleBloqueado) return;
        resultado = Busca(QStringLiteral("V_TA_TAREAS"), QStringLiteral("IDTAREA"),
                          QStringLiteral("CHARINDEX('V', HABILITARPARA) > 0"));
    } else if (CodigoIgual(tag, "IMPUTACION")) {
        // The returned text is placed inside NOT IN (...) as it stands, so it has to be a ready
        // SQL list. An empty one would give NOT IN (), which is not valid SQL.
        const QString excluidas = ModGlobal::CargaCuentasContablesIva();
        QString sql = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE ") +
                      QLatin1String(kCondicionCuentas);
        // With no tax account configured there is nothing to leave out.
        if (!excluidas.isEmpty()) sql += QStringLiteral(" AND CODIGO NOT IN (") + excluidas + QLatin1Char(')');
        sql += QStringLiteral(" ORDER BY DESCRIPCION");
        resultado = Busca(sql, QStringLiteral("CODIGO"), QString(), QString(), true);
        // Leaving here keeps the previous account and its description untouched when nothing was
        // chosen.
        if (resultado.trimmed().isEmpty()) return;
        // The code is written to CodigoImputacion here; the common ending then writes it to the
        // box in use and runs that box's Enter handling.
        Campo(QStringLiteral("CodigoImputacion"))->SetText(resultado.trimmed());
        // The first extra value is the DESCRIPCION that Busca requested through its last argument.
        // It must be read before another lookup runs on the shared object.
        const vb::CollectionPtr& valores = gConsulta().Valores;
        lblDescImputacion->SetCaption(valores && valores->Count() > 0 ? util.TextoCampo(valores->Item(1)) : QString());
    } else if (CodigoIgual(tag, "V_TA_VENDEDORES")) {
        resultado = Busca(QStringLiteral("SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES"), QStringLiteral("IDVENDEDOR"));
    } else if (CodigoIgual(tag, "V_MA_PRECIOS") || CodigoIgual(tag, "V_MA_PRECIOSCAB")) {
        // Lines loaded from a work order keep their list unless the settings let it change; the
        // lock stays off for the rest of the voucher once a lookup passed it.
        if (mDetalleBloqueado)
            mDetalleBloqueado = ModGlobal::Cfg(QStringLiteral("ModificaFaturaDeOT")).trimmed().compare(
                                    QLatin1String("NO"), Qt::CaseInsensitive) == 0;
        // The flag is still on here only if the setting reads NO, in upper or lower case; an empty
        // setting unlocks the lines.
        if (mDetalleBloqueado) return;
        resultado = Busca(QStringLiteral("SELECT IDLISTA, NOMBRE FROM V_MA_PRECIOSCAB WHERE TIPOLISTA = ") +
                              ModGlobal::LiteralSQL(mTipoLista),
                          QStringLiteral("IDLISTA"));
    } else if (CodigoIgual(tag, "V_TA_DEPOSITO")) {
        if (mDetalleBloqueado) return;
        resultado = Busca(QStringLiteral("SELECT IDDEPOSITO, DESCRIPCION FROM V_TA_DEPOSITO"),
                          QStringLiteral("IDDEPOSITO"));
    } else if (CodigoIgual(tag, "V_MV_REPARTO")) {
        // The trip goes to txtReparto whichever box is in use, and that box's own Enter handler
        // runs in place of DevuelveConsulta.
        txtReparto->SetText(Busca(QStringLiteral("MV_VIAJES"), QStringLiteral("IdComprobante")));
        int tecla = ui::vbKeyReturn;
        txtReparto_KeyDown(tecla, 0);
        return;
    } else if (CodigoIgual(tag, "V_TA_UNIDAD")) {
        // With an article on the current row, the list holds the units found on either side of its
        // equivalences; without one, the whole unit table is offered.
        const QString articulo = MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), ColArticulos::IdArticulo);
        if (!articulo.trimmed().isEmpty()) {
            // A unit can take part in several equivalences of the same article, so the GROUP BY
            // keeps it from being listed more than once.
            resultado = Busca(QStringLiteral("SELECT V_TA_Unidad.Descripcion, V_TA_Unidad.IdUnidad FROM V_TA_Unidad "
                                             "INNER JOIN S_TA_EQUIV ON (V_TA_Unidad.IdUnidad = S_TA_EQUIV.IDUNIDAD OR "
                                             "V_TA_Unidad.IdUnidad = S_TA_EQUIV.IDUNIDAD_EQUIV) WHERE "
                                             "S_TA_EQUIV.IDARTICULO = ") +
                                  ModGlobal::LiteralSQL(util.Rellena(articulo, 25)) +
                                  QStringLiteral(" GROUP BY V_TA_Unidad.Descripcion, V_TA_Unidad.IdUnidad"),
                              QStringLiteral("idunidad"));
        } else {
            resultado = Busca(QStringLiteral("v_ta_unidad"), QStringLiteral("idunidad"));
        }
    } else if (CodigoIgual(tag, "MA_CUENTAS/SOLOIMPUTABLES")) {
        const QString codigo = Busca(QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"),
                                     QLatin1String(kCondicionCuentas), QString(), true);
        if (codigo.trimmed().isEmpty()) return;
        const vb::CollectionPtr& valores = gConsulta().Valores;
        // The character 255 is not white space, so the trimming in DevuelveConsulta leaves the
        // leading marks in place for the editor's Enter handling.
        resultado = voucher::TextoCuentaMarcada(
            codigo, valores && valores->Count() > 0 ? util.TextoCampo(valores->Item(1)) : QString());
    } else {
        // A tag that matched no branch is taken as the table name itself, and the selected key is
        // returned in codigo. A new box over a plain table therefore needs just its Tag.
        QString tabla = tag, descripcion, codigo, adicional, condicion;
        bool mostrar = true;
        Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
        resultado = codigo;
    }
    // An empty result leaves the box as it was and runs no Enter handling.
    if (resultado.isEmpty()) return;
    DevuelveConsulta(caja, tag, resultado);
}

// Writes the value and passes a simulated Enter to the handler that owns the box: the TxtFields
// array by index, one of the three grid editors, or TxtAux1. For a box outside these the text is
// set and nothing else happens.
void FrmMvVentas::DevuelveConsulta(ui::TextBox* caja, const QString& Tag, const QString& resultado) {
    caja->SetText(CodigoIgual(Tag, "Fecha") ? resultado : resultado.trimmed());
    int tecla = ui::vbKeyReturn;
    if (const int indice = IndiceDeCaja(caja); indice >= 0) {
        // A result made of blanks gets past the caller's isEmpty test; it clears the header box
        // here without validating it.
        if (!resultado.trimmed().isEmpty()) TxtFields_KeyDown(indice, tecla, 0);
    } else if (caja == txtEdit) {
        // The editor is shown and focused before its Enter handler runs, so the handler starts
        // from the state it has when the operator types in the cell.
        caja->show();
        caja->setFocus(Qt::OtherFocusReason);
        txtEdit_KeyDown(tecla, 0);
    } else if (caja == TxtAux1) {
        // This handler takes a character instead of a key code; the same value serves because
        // Return is 13 in both.
        TxtAux1_KeyPress(tecla);
    } else if (caja == txtEdit2) {
        caja->show();
        caja->setFocus(Qt::OtherFocusReason);
        txtEdit2_KeyDown(tecla, 0);
    } else if (caja == txtEdit3) {
        caja->show();
        caja->setFocus(Qt::OtherFocusReason);
        txtEdit3_KeyDown(tecla, 0);
    }
}

// Returns true when the caller must put resultado into the box, even if it is empty, and false
// when the box has already been dealt with.
bool FrmMvVentas::ConsultaCliente(ui::TextBox* caja, QString& resultado) {
    if (mSoloNotasPedidoCD) {
        // Orders to another business unit: the box chooses the destination unit, the account is
        // the distribution centre's, and nothing is validated.
        gUnegocioDestino = Busca(QStringLiteral("v_ta_unidadnegocio"), QStringLiteral("CODIGO"));
        // The destination unit stays in gUnegocioDestino after this call; CargarDeposito compares
        // it with the current unit to choose a transfer's price list.
        caja->SetText(mCuentaCtroDist.trimmed());
        const QString base = FNTC();
        const QString destino = gUnegocioDestino + QLatin1Char(' ') +
                                ModGlobal::gDB->DatosTabla(QStringLiteral("v_ta_unidadnegocio"), gUnegocioDestino,
                                                           QStringLiteral("Descripcion"))
                                    .trimmed();
        // A voucher type other than NP or RM keeps the window title it had.
        if (CodigoIgual(base, "NP"))
            setWindowTitle(QStringLiteral("Nota de Pedido a: ") + destino);
        else if (CodigoIgual(base, "RM"))
            setWindowTitle(QStringLiteral("Transferencia a: ") + destino);
        return false;
    }
    // A user tied to a seller is offered just that seller's customers; a blank mVendedorUsuario
    // applies no filter.
    const QString condicion = mVendedorUsuario.trimmed().isEmpty()
                                  ? QString()
                                  : QStringLiteral("IDVENDEDOR = ") +
                                        ModGlobal::LiteralSQL(UtilTexto().Rellena(mVendedorUsuario, 4));
    // This mode starts from the text already typed in the box, while the standard search opens on
    // the accounts view without it.
    if (ModGlobal::gUsaConsultaLike) {
        QString tabla = mVistaCuentas, texto = caja->Text();
        ModGlobal::SubConsultaLike(tabla, texto, resultado, false, condicion);
    } else {
        resultado = Busca(mVistaCuentas, QStringLiteral("CODIGO"), condicion);
    }
    return true;
}

// Compares pointers, not contents. The -1 for a box outside TxtFields is what sends
// DevuelveConsulta on to the grid editors.
int FrmMvVentas::IndiceDeCaja(const ui::TextBox* caja) const {
    for (size_t i = 0; i < TxtFields.size(); ++i)
        if (TxtFields[i] == caja) return static_cast<int>(i);
    return -1;
}

// A null result tells CmdConsultar_Click that the box is not a grid editor, so the current cell is
// not checked.
ui::GridModel* FrmMvVentas::GrillaDeEditor(const ui::TextBox* caja) const {
    if (caja == txtEdit) return MSFlexGrid1;
    if (caja == txtEdit2) return MSFlexGrid2;
    if (caja == txtEdit3) return MSFlexGrid3;
    return nullptr;
}
