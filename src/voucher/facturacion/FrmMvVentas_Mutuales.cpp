// Mutual-aid vouchers to invoice: the customer's pending vouchers ticked in the lookup become
// other-concept lines on the mutual-aid sales account ("CuentaMutuales"); the save stamps them
// with the voucher (MarcaMutualesFacturadas) and books their entry (GeneraAsientoMutuales).
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/MarcasFacturados.h"
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTabWidget>
#include <algorithm>

namespace O = ColOtrosConceptos;
using S = vb::TrappedStep;

// Three steps run in order: find the account, let the operator tick vouchers, write a grid line
// for each voucher that passes the checks. They share the account, the ticked ids and fin through
// captured locals. Once a step sets fin the later ones must not run: the last one reads valores
// without a null test.
void FrmMvVentas::CargaMutualesAFacturar() {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ui::GridModel& g = *MSFlexGrid3;
    const QString aviso = QStringLiteral("Aviso al Usuario");
    QString cuenta;
    vb::CollectionPtr valores;
    bool fin = false;
    const std::vector<S> pasos = {
        {"Cuenta",
         [&] {
             const QString valor = ModGlobal::Cfg(QStringLiteral("CuentaMutuales")).trimmed();
             if (valor.isEmpty()) {
                 ui::MsgBox(QStringLiteral("Debe configurar la cuenta para Mutuales a Facturar desde configuración del "
                                           "sistema"),
                            ui::vbInformation, aviso);
                 fin = true;
                 return;
             }
             ado::RecordsetPtr rs;
             bool porOpcional = false;
             cuenta = valor;
             if (ModGlobal::BuscaCuenta(cuenta, rs, true, porOpcional)) return;
             // A shop's optional codes may be stored right-aligned ("   7").
             cuenta = util.Rellena(valor, 4);
             porOpcional = true;
             // The padded form is looked up only when padding changed the text, so an unchanged
             // code is not searched twice. A configured "7" is tried as it stands and then
             // right-aligned to four characters; when both miss, the operator is told and the load
             // ends.
             if (cuenta != valor && ModGlobal::BuscaCuenta(cuenta, rs, true, porOpcional)) return;
             ui::MsgBox(QStringLiteral("La cuenta configurada ") + valor +
                            QStringLiteral(" no existe. Debe configurar correctamente la cuenta para Mutuales a "
                                           "Facturar desde configuración del sistema"),
                        ui::vbInformation, aviso);
             fin = true;
         }},
        {"Eleccion",
         [&] {
             // The lookup is held by reference, so what is set on it outlasts this step. That is
             // why Checks goes back to false straight after the search. The ticked ids are taken
             // from Valores, not from devueltos.
             Lib_ClsCons3& consulta = gConsulta();
             consulta.CampoDevuelto = QStringLiteral("Id");
             consulta.Checks = true;
             SSTab1->setCurrentIndex(2);
             vb::CollectionPtr devueltos;
             QString busqueda;
             // Limits the list to the customer in the CUENTA box and to vouchers with no invoice,
             // where null and empty text both count as none.
             QString condicion = QStringLiteral("(FACTURA IS NULL OR FACTURA = '') AND CUENTA = ") +
                                 ModGlobal::LiteralSQL(Campo(QStringLiteral("CUENTA"))->Text());
             consulta.ConsultaSearch(QStringLiteral("V_MV_MUTUALES"), devueltos, QString(), busqueda, condicion,
                                     QString(), false, QString());
             consulta.Checks = false;
             valores = consulta.Valores;
             if (!valores || valores->Count() == 0) fin = true;
         }},
        {"Lineas",
         [&] {
             // At most 18 digits, so the value fits a qlonglong, whose largest number has 19.
             static const QRegularExpression entero(QStringLiteral("^\\d{1,18}$"));
             const QString condicion = TextoEncabezado(QStringLiteral("condicioniva")).trimmed();
             const bool recargo = condicion == QLatin1String("2") || condicion == QLatin1String("6");
             // The voucher's amount includes VAT, so the net is found by division. With mPIVA 21
             // and mPIVAREC 10.5, conditions 2 and 6 divide by 1.315 and the others by 1.21: 121
             // becomes 100 under the second.
             const double divisor = recargo ? 1 + (mPIVA + mPIVAREC) / 100 : 1 + mPIVA / 100;
             for (int i = 1; i <= valores->Count(); ++i) {
                 // Lets the window repaint during a long load while clicks and keys wait, so the
                 // operator cannot change the grid halfway through the loop.
                 QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                 const QString valor = util.TextoCampo(valores->Item(i)).trimmed();
                 if (valor.isEmpty()) {
                     ui::MsgBox(QStringLiteral("Debe incluir en la configuración de consultas el campo Id para la tabla "
                                               "Mutuales"),
                                ui::vbInformation, QStringLiteral("Atención"));
                     return;
                 }
                 // Only a whole number reaches the statement; a voucher already on the grid is not
                 // billed twice.
                 if (!entero.match(valor).hasMatch()) continue;
                 // The grid is read again on each turn, so an id added earlier in this same loop
                 // is found too. It also lets a retried step start from the first id without
                 // doubling the lines already written.
                 const std::vector<qlonglong> cargadas = voucher::IdsMutuales(grillas::LeeGrilla(MSFlexGrid3));
                 if (std::find(cargadas.begin(), cargadas.end(), valor.toLongLong()) != cargadas.end()) continue;
                 ado::Recordset rs;
                 QString sql = QStringLiteral("SELECT * FROM V_MV_MUTUALES WHERE ID = ") +
                                       QString::number(valor.toLongLong());
                 db.AbrirRecordset(sql, rs);
                 if (rs.EOF_()) {
                     db.CierraRecordset(rs);
                     continue;
                 }
                 // A last row with no account is taken as free and filled; otherwise a new row is
                 // added. This keeps the grid's blank entry row from staying between the lines.
                 if (!g.TextMatrix(g.Rows() - 1, O::Cuenta).trimmed().isEmpty()) g.SetRows(g.Rows() + 1);
                 const int fila = g.Rows() - 1;
                 const QString importe = voucher::TextoDe(rs, "Importe");
                 const vb::Currency neto = vb::Currency::FromDouble(util.TextoACurrency(importe).ToDouble() / divisor);
                 g.SetTextMatrix(fila, O::Detalle, QStringLiteral("(") + cuenta + QStringLiteral(") ") +
                                                       voucher::TextoDe(rs, "IdMutual") + QStringLiteral(" ") +
                                                       voucher::TextoDe(rs, "Observaciones"));
                 g.SetTextMatrix(fila, O::ImporteSinIva, vb::CStr(neto));
                 g.SetTextMatrix(fila, O::Importe,
                                 ModGlobal::FmtMoneda(importe, vb::Variant(ModGlobal::kDecimalesConfigurados), false));
                 g.SetTextMatrix(fila, O::Cuenta, cuenta);
                 // Type and id tie the line to its voucher. Both the duplicate check above and the
                 // save's stamp look for the ids on this same grid.
                 g.SetTextMatrix(fila, O::TipoBono, QStringLiteral("Mutual"));
                 g.SetTextMatrix(fila, O::IdBono, valor);
                 db.CierraRecordset(rs);
             }
         }},
    };
    vb::RunTrapped(
        pasos, [&] { return fin; },
        [&util](const vb::VbError& e, const vb::TrappedStep&) {
            return util.DialogoError(e, ui::vbAbortRetryIgnore, QString());
        });
}

QString FrmMvVentas::MarcaMutualesFacturadas(const QString& Factura) {
    const std::vector<qlonglong> ids = voucher::IdsMutuales(grillas::LeeGrilla(MSFlexGrid3));
    // The flag is only raised here. The save lowers it in its first step and reads it when it
    // builds the sales entry, so this call has to fall between the two for the mutual-aid entry to
    // be made.
    if (!ids.empty()) mMutualesFacturadas = true;
    return voucher::TextoMarcaMutuales(ids, Factura);
}
