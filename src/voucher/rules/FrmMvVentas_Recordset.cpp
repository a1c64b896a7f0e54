// The window's one recordset on its table, reopened on the first row after a load or a reset, and
// the header and grids filled from the stored voucher it holds.
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/vb/VbError.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"

namespace {

// Every box whose data field is a column of the row takes the column's text; the others stay.
void LlenaCampos(const std::vector<ui::TextBox*>& Cajas, ado::Recordset& Rs) {
    // The link between box and column is the box's DataField. Boxes without one, or whose column
    // the row lacks, are skipped before the field is read, so the same boxes can serve tables with
    // different columns.
    const UtilTexto util;
    for (ui::TextBox* caja : Cajas) {
        const QString campo = caja->DataField().trimmed();
        if (campo.isEmpty() || !Rs.HasField(campo)) continue;
        caja->SetText(util.TextoCampo(Rs.Fields(campo).Value));
    }
}

// Sends the error to the common handler under the routine's name and returns its answer to
// RunTrapped, which both methods below use.
int Trampa(const vb::VbError& e, const char* rutina) {
    return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QLatin1String(rutina));
}

}  // namespace

// Opens the member recordset that AsignarDatos reads afterwards. The table name goes into the
// statement as it is, so it must be a valid table or view name. The cursor is forward-only and
// read-only: it serves to read its one row, not to move back or edit.
void FrmMvVentas::AbrirRecordset(const QString& lTablaActiva) {
    vb::RunTrapped({[&] {
                       QString sql = QStringLiteral("SELECT TOP 1 * FROM ") + lTablaActiva;
                       ModGlobal::gDB->AbrirRecordset(sql, mRsTabla, nullptr, ado::adOpenForwardOnly,
                                                      ado::adLockReadOnly, -1, true);
                   }},
                   [](const vb::VbError& e) { return Trampa(e, "Abrir Recordser"); });
}

// Call it after AbrirRecordset. The grids are reset and their column widths loaded before the
// recordset is looked at, so with a closed or empty one the window still ends with fresh grids,
// and the remaining steps do nothing.
void FrmMvVentas::AsignarDatos() {
    const UtilTexto util;
    QString tc, id, complemento, origen;
    // True when the recordset is closed or has no row. State is tested first so that the end of a
    // closed recordset is never asked for.
    bool vacio = false;
    auto parte = [](const QString& clave, int desde, int largo) { return clave.mid(desde, largo); };
    vb::RunTrapped(
        {
            [&] { mSaldoObtenido = QStringLiteral("No Obtenido"); },
            [&] {
                mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this,
                                           QString(), nullptr);
            },
            [&] { CargaAnchoColumnasGrilla(); },
            [&] { vacio = mRsTabla.State() == 0 || mRsTabla.EOF_(); },
            [&] {
                if (vacio) return;
                // The row's values are copied to locals here because the later steps need them to
                // fill the boxes and to tell CopiaComprobante which voucher to copy. The key is
                // trimmed before it is cut by position.
                tc = util.TextoCampo(mRsTabla.Fields(QStringLiteral("TC")).Value).trimmed();
                id = util.TextoCampo(mRsTabla.Fields(QStringLiteral("IdComprobante")).Value).trimmed();
                complemento = util.TextoCampo(mRsTabla.Fields(QStringLiteral("IdComplemento")).Value);
                origen = util.TextoCampo(mRsTabla.Fields(QStringLiteral("ComprobanteOrigen")).Value);
            },
            [&] {
                if (vacio) return;
                if (ui::TextBox* fecha = Campo(QStringLiteral("FECHA")))
                    fecha->SetText(util.TextoCampo(mRsTabla.Fields(QStringLiteral("fecha")).Value));
                // Runs before the name and key boxes are written, so the trimmed name and the
                // pieces of the key replace whatever a bound column put there.
                LlenaCampos(TxtFields, mRsTabla);
                if (ui::TextBox* nombre = Campo(QStringLiteral("NOMBRE")))
                    nombre->SetText(util.TextoCampo(mRsTabla.Fields(QStringLiteral("Nombre")).Value).trimmed());
                // Start and length inside the thirteen-character key: "000300000041A" gives
                // "0003", "00000041" and "A".
                const std::pair<const char*, std::pair<int, int>> partes[] = {
                    {"SUCURSAL", {0, 4}}, {"NUMERO", {4, 8}}, {"LETRA", {12, 1}}};
                for (const auto& [campo, p] : partes)
                    if (ui::TextBox* caja = Campo(QLatin1String(campo))) caja->SetText(parte(id, p.first, p.second));
                // The window shows no origin boxes; when it has them they take the origin's key.
                if (origen.trimmed().isEmpty()) return;
                const std::pair<const char*, std::pair<int, int>> origenes[] = {
                    {"PR_SUCURSAL", {0, 4}}, {"PR_NUMERO", {4, 8}}, {"PR_LETRA", {12, 1}}};
                for (const auto& [campo, p] : origenes)
                    if (ui::TextBox* caja = Campo(QLatin1String(campo))) caja->SetText(parte(origen, p.first, p.second));
            },
            [&] {
                if (vacio) return;
                // Left for last, when the header is already filled. TC is the type stored in the
                // row, while CpteDestino is the type the window has at this moment, and the two
                // may differ.
                Servicios().CopiaComprobante(
                    *this, {.TC = tc, .SucNroLetra = id, .IdComplemento = complemento, .CpteDestino = FNTC()});
            },
        },
        [](const vb::VbError& e) { return Trampa(e, "Asignar Datos"); });
}
