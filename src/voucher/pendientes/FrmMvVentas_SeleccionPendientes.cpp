// The consolidated load: the cashier ticks any number of the customer's pending quotations, work
// orders or delivery notes, each is loaded into the grids one after the other, the header comes
// from the first and reference rows name them all for the save. Also the choice of which tasks of
// a work order are invoiced now, and the window's door to the origin-voucher loader.
#include "voucher/FrmMvVentas.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include "voucher/pendientes/CargaCpteOrigen.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmTareasOT.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QScopeGuard>
#include <QTabWidget>
#include <memory>

namespace {

// A reference list is written as a row once it reaches this length.
constexpr int kLargoReferencia = 550;

// Only tc is trimmed and case is ignored, so " ot " matches "OT"; tipo has to come without blanks.
bool EsTipoPendiente(const QString& tc, const char* tipo) { return tc.trimmed().compare(QLatin1String(tipo), Qt::CaseInsensitive) == 0; }

}  // namespace

void FrmMvVentas::AsignarDatosPresupuesto(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                          ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2,
                                          ui::GridModel* MSFlexGrid3, bool CargaMedidas, ado::Recordset* LrcsCpte,
                                          bool Compras, const QString& Proveedor, int16_t& IdRepartoRM,
                                          bool ConvertirMoneda) {
    // The grid parameters hide the window's members of the same names, so the caller decides which
    // grids are filled. The loader is built anew for each call, so the settings are read again
    // every time.
    voucher::CargaCpteOrigen(*this, *mCmnCptes,
                             {mDevolucionComodato, ModGlobal::gAsignacionAutomaticaDeLoteING, ModGlobal::Cfg(QStringLiteral("CONDIVA"))})
        .AsignarDatosPresupuesto(TC, SucNroLetra, IdComplemento, MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CargaMedidas,
                                 LrcsCpte, Compras, Proveedor, IdRepartoRM, ConvertirMoneda);
}

void FrmMvVentas::SeleccionaPendientesCliente(const QString& Filtro, const QString& TC) {
    // The save button is offered again however the choice ends, a missing customer included.
    const auto ofreceGrabar = qScopeGuard([this] { voucher::BotonesGrabacion(*UtilVq1, true); });
    // Any other type ends here without a message.
    if (!EsTipoPendiente(TC, "PR") && !EsTipoPendiente(TC, "OT") && !EsTipoPendiente(TC, "RM")) return;
    // The account is only checked for presence. The query below does not add it, so only Filtro
    // can narrow the list to the customer.
    if (Campo(QStringLiteral("CUENTA"))->Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe informar un Cliente para la consulta de ") + TC + QStringLiteral(" Selectiva!!!"),
                   ui::vbInformation | ui::vbOKOnly, QStringLiteral("Aviso al Usuario"));
        return;
    }
    Lib_ClsCons3& consulta = gConsulta();
    consulta.Checks = true;
    consulta.CampoDevuelto = QStringLiteral("IdComprobante");
    // Filtro is a bare condition without a leading AND: the joining word is added here, and only
    // when there is something to join.
    const QString y = Filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" and ");
    // Work orders come from a view of their own, with no FINALIZADA test added; quotations and
    // delivery notes are read from the general view and need FINALIZADA = 0.
    const QString sql =
        EsTipoPendiente(TC, "OT")
            ? QStringLiteral(" SELECT FECHA,IDCOMPROBANTE, NOMBRE, Importe FROM V_OT_Pendientes WHERE TC = ") +
                  ModGlobal::LiteralSQL(TC) + QStringLiteral("  ") + y + Filtro +
                  QStringLiteral(" ORDER BY FECHA, IDCOMPROBANTE")
            : QStringLiteral(" SELECT FECHA,IDCOMPROBANTE, NOMBRE, Importe FROM V_MV_CPTE WHERE TC = ") +
                  ModGlobal::LiteralSQL(TC) + QStringLiteral(" AND FINALIZADA = 0 ") + y + Filtro +
                  QStringLiteral(" ORDER BY FECHA, IDCOMPROBANTE");
    vb::CollectionPtr devueltos;
    QString busqueda, condicion;
    consulta.ConsultaSearch(sql, devueltos, QString(), busqueda, condicion, QString(), false);
    QStringList elegidos;
    // The ticked numbers are taken from Valores, not from devueltos. The collection counts from 1,
    // and a null one is read as nothing ticked.
    if (consulta.Valores)
        for (int i = 1; i <= consulta.Valores->Count(); ++i)
            elegidos << UtilTexto().TextoCampo(consulta.Valores->Item(i));
    // Leaving before the grids are initialised keeps the voucher on screen as it was when nothing
    // is ticked.
    if (elegidos.isEmpty()) return;

    mCargadoDesdePendientes = mDetalleBloqueado = true;
    // Done once, ahead of the loop, so that all the chosen documents go into the same prepared
    // grids.
    mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(), nullptr);
    CargaAnchoColumnasGrilla();
    for (const QString& numero : elegidos) {
        // Declared inside the loop because the loader takes it by reference: each document starts
        // from -98 or 0, whatever the previous call left in it.
        int16_t reparto = mDevolucionComodato ? -98 : 0;
        AsignarDatosPresupuesto(TC, numero, QStringLiteral("0"), MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, true, nullptr,
                                false, QString(), reparto, false);
    }
    lblTC->SetCaption(TC + QStringLiteral("S"));
    const QString& primero = elegidos.first();
    // The number is cut by position, 4 + 8 + 1 characters: "000100001234A" gives "0001",
    // "00001234" and "A".
    Campo(QStringLiteral("AP_SUCURSAL"))->SetText(primero.mid(0, 4));
    Campo(QStringLiteral("AP_NUMERO"))->SetText(primero.mid(4, 8));
    Campo(QStringLiteral("AP_LETRA"))->SetText(primero.mid(12, 1));
    // Read back from the boxes, so the header query at the end looks for the document the boxes
    // show.
    const QString clave = Campo(QStringLiteral("AP_SUCURSAL"))->Text() + Campo(QStringLiteral("AP_NUMERO"))->Text() +
                          Campo(QStringLiteral("AP_LETRA"))->Text();

    // The reference rows the save applies the loaded documents by.
    namespace O = ColOtrosConceptos;
    ui::GridModel& g = *MSFlexGrid3;
    // Reuses the last row while its detail is empty and otherwise adds one, so an existing concept
    // is not overwritten. Both amounts are zero because the row only names documents; its type is
    // the plural one, "PRS" for "PR".
    const auto referencia = [&](const QString& lista) {
        if (!g.TextMatrix(g.Rows() - 1, O::Detalle).isEmpty()) g.SetRows(g.Rows() + 1);
        const int f = g.Rows() - 1;
        g.SetTextMatrix(f, O::Detalle, lista);
        g.SetTextMatrix(f, O::ImporteSinIva, QStringLiteral("0"));
        g.SetTextMatrix(f, O::Importe, QStringLiteral("0"));
        g.SetTextMatrix(f, O::TipoBono, TC + QStringLiteral("S"));
    };
    QString lista;
    for (const QString& numero : elegidos) {
        lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + numero;
        // Tested after a number is added, so no number is split between rows and a row may pass
        // the limit. With 13-character numbers, 39 make 545 characters with their commas and the
        // 40th closes the row at 559.
        if (lista.size() >= kLargoReferencia) {
            referencia(lista);
            lista.clear();
        }
    }
    // Writes what remained under the limit: of 45 such numbers, the last 5.
    referencia(lista);
    // Lifts the lock set before the loads, for work orders and delivery notes only; quotations
    // stay locked whatever the setting says.
    if (ModGlobal::CfgEsSI(QStringLiteral("ModificaFaturaDeOT")) && (EsTipoPendiente(TC, "OT") || EsTipoPendiente(TC, "RM")))
        mCargadoDesdePendientes = mDetalleBloqueado = false;

    ado::Recordset rs;
    // Runs after all the loads, so the first document's header is the one applied last. NOLOCK
    // reads without waiting for other sessions and may see uncommitted data.
    QString encabezado = QStringLiteral("SELECT * FROM V_MV_CPTE WITH(NOLOCK) WHERE TC = ") + ModGlobal::LiteralSQL(TC) +
                         QStringLiteral(" AND IDCOMPROBANTE = ") + ModGlobal::LiteralSQL(clave);
    ModGlobal::gDB->AbrirRecordset(encabezado, rs);
    if (!rs.EOF_()) AsignaDatosEncabezadoCpte(rs);
    ModGlobal::gDB->CierraRecordset(rs);
}

// Returns the condition left by the task dialog, or an empty text, with no dialog shown, when no
// task is pending. A task is pending while its NROFACTURA is empty or null.
QString FrmMvVentas::TareasPendientesDeFacturar(const QString& TC, const QString& IdComprobante) {
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTETAREAS WHERE TC=") + ModGlobal::LiteralSQL(TC) +
                  QStringLiteral(" AND IDCOMPROBANTE=") + ModGlobal::LiteralSQL(IdComprobante) +
                  QStringLiteral(" AND (NROFACTURA='' OR NROFACTURA IS NULL)");
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const auto cierra = qScopeGuard([&rs] { ModGlobal::gDB->CierraRecordset(rs); });
    if (rs.EOF_()) return QString();
    auto dialogo = std::make_unique<FrmTareasOT>();
    // The dialog borrows this recordset, so it must stay open until the dialog is gone; the guard
    // closes it on every way out.
    dialogo->rs = &rs;
    dialogo->Form_Load();
    FrmTareasOT* d = dialogo.get();
    ui::Op().ShowModal(QStringLiteral("FrmTareasOT"), d, [d] { return d->exec(); });
    // Copied out before the dialog that holds it is destroyed.
    const QString whr = dialogo->Whr;
    dialogo.reset();
    SSTab1->setCurrentIndex(0);
    return whr;
}
