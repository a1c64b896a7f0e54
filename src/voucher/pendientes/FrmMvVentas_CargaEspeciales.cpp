// The loads that do not copy a stored voucher: the customer's pending bond books as other-concept
// lines net of VAT, a pending supplier-difference entry as the lines of a debit note, and a
// transport delivery from its stock movement with its lines fixed (with the loader of a delivery
// voucher from its movements, within the lines its printed form holds).
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "documents/frmConsultaBONOS.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "stock/Stock.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QRegularExpression>
#include <QTabWidget>

namespace {

namespace A = ColArticulos;
namespace O = ColOtrosConceptos;
using ModGlobal::LiteralSQL;
using voucher::CargaPendiente;
using voucher::MismoTipo;
using voucher::TextoDe;
using voucher::VerdaderoDe;
using S = vb::TrappedStep;

// The book numbers the bond dialog handed back, joined by ","; empty unless every item is a
// whole number, so that nothing typed or picked can change the statement it goes into.
QString NumerosDeBonos(const QString& elegidos) {
    // An empty pick splits into one empty item, which fails the pattern, so cancelling and picking
    // nothing both come back as an empty list. "12, 15" gives "12,15".
    static const QRegularExpression entero(QStringLiteral("^[0-9]+$"));
    QStringList numeros;
    for (const QString& item : elegidos.split(QLatin1Char(','))) {
        const QString n = item.trimmed();
        // One bad item discards the whole list instead of being skipped: "12,,15" and "12,x" both
        // return empty, so the caller never loads only part of what was picked.
        if (!entero.match(n).hasMatch()) return QString();
        numeros << n;
    }
    return numeros.join(QLatin1Char(','));
}

}  // namespace

// Loads bond books in steps that share numeros and rs: pick, empty the grids, read the bonds,
// close, show the total. The grids are emptied only after a valid pick, so leaving the dialog
// without one keeps the lines already on the voucher.
void FrmMvVentas::CargaBonos(CargaPendiente& c) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid3;
    QString numeros;
    ado::Recordset rs;
    const std::vector<S> pasos = {
        {"Eleccion",
         [&] {
             // The dialog lives only inside this step, so its answer has to be copied into numeros
             // before the step returns.
             frmConsultaBONOS d;
             d.IN_Cuenta = c.CuentaCliente;
             d.IN_idTipoBONO = QStringLiteral("   1");
             d.IN_SoloChequerasPendientes = true;
             d.OUT_NroComprobante.clear();
             frmConsultaBONOS* dialogo = &d;
             ui::Op().ShowModal(QStringLiteral("frmConsultaBONOS"), dialogo, [dialogo] { return dialogo->exec(); });
             numeros = NumerosDeBonos(d.OUT_NroComprobante.trimmed());
             // Termina is the stop condition PasosCarga hands to the step runner; setting it here
             // keeps the grids from being emptied and the query from being built with an empty IN
             // list.
             if (numeros.isEmpty()) c.Termina = true;
         }},
        {"Grillas",
         [&] {
             mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, QString(),
                                        nullptr);
             CargaAnchoColumnasGrilla();
         }},
        {"Bonos",
         [&] {
             // The numbers go into the statement unquoted, without LiteralSQL. That holds only
             // because NumerosDeBonos lets nothing but digits and commas through; any other source
             // for this text would need the same check.
             QString sql = QStringLiteral("select * from v_mv_bonos where idbono IN(") + numeros + QStringLiteral(")");
             ModGlobal::gDB->AbrirRecordset(sql, rs);
             // This return leaves only the current step: with no rows the recordset is still
             // closed and the total still shown, over grids that are now empty.
             if (rs.EOF_()) return;
             SSTab1->setCurrentIndex(2);   // the other concepts
             // Conditions 2 and 6 take both percentages out of the total, the others only mPIVA.
             // With mPIVA at 21 and mPIVAREC at 10.5 the divisor is 1.315 in the first case and
             // 1.21 in the second, so a total of 1210 becomes a net of 1000 under 1.21.
             const QString condicion = TextoEncabezado(QStringLiteral("condicioniva")).trimmed();
             const double divisor = condicion == QLatin1String("2") || condicion == QLatin1String("6")
                                        ? (mPIVA + mPIVAREC) / 100 + 1
                                        : mPIVA / 100 + 1;
             while (!rs.EOF_()) {
                 // The last row of the grid is the blank entry row. Each bond fills it, and a new
                 // one is added at the end of the pass, so the grid is left with a blank row after
                 // the last line.
                 const int fila = g.Rows() - 1;
                 g.SetRow(fila);
                 g.SetTextMatrix(fila, O::Cuenta, TextoDe(rs, "CUENTACREDITO"));
                 g.SetTextMatrix(fila, O::Detalle,
                                 QStringLiteral("Por emision Bonos Nro ") + TextoDe(rs, "Desde") + QStringLiteral(" Hasta ") +
                                     TextoDe(rs, "Hasta") + QStringLiteral(" Fecha: ") + TextoDe(rs, "FechaCarga") +
                                     QStringLiteral(" $ ") + TextoDe(rs, "Unitario") + QStringLiteral(" c/u"));
                 // Rounded half-to-even at the fourth decimal, as money.
                 const vb::Currency neto = vb::Currency::FromDouble(util.TextoACurrency(TextoDe(rs, "Total")).ToDouble() / divisor);
                 // The cell and the editor both get this formatted text, so what is validated
                 // below is the amount with the configured decimals, not the four-decimal net.
                 const QString importe =
                     ModGlobal::FmtMoneda(vb::CStr(neto), vb::Variant(ModGlobal::kDecimalesConfigurados), false);
                 g.SetTextMatrix(fila, O::ImporteSinIva, importe);
                 g.SetTextMatrix(fila, O::TipoBono, TextoDe(rs, "IdTipoBono"));
                 g.SetTextMatrix(fila, O::IdBono, TextoDe(rs, "IdBono"));
                 // The amount is put through the editor as though it had been typed: text, data
                 // field and tag are set first, then CampoValida runs on the control. The row was
                 // made current above, before this validation, and mCampoActual is released
                 // afterwards so that no cell stays in edit.
                 txtEdit3->SetText(importe);
                 txtEdit3->SetDataField(QStringLiteral("OCImporteSinIva"));
                 txtEdit3->SetTag(QString());
                 mCampoActual = txtEdit3;
                 CampoValida(mCampoActual);
                 mCampoActual = nullptr;
                 g.SetRows(g.Rows() + 1);
                 rs.MoveNext();
             }
         }},
        {"Cierra", [&] { ModGlobal::gDB->CierraRecordset(rs); }},
        // The load ends here, before the common completion that shows the total: the grids it
        // emptied and its lines are shown in the total now.
        {"Total", [&] { MuestraTotalCpte(); }},
    };
    // The result is not looked at because this load ends the action either way: Termina is set on
    // the next line whether the steps finished or were aborted.
    voucher::PasosCarga(c, pasos);
    c.Termina = true;
}

// Turns a supplier-difference entry into debit note lines. The entry is read once, ordered by
// SECUENCIA, and the steps share the cursor: its first row gives the rate, the description and the
// supplier's account, and the rows after it give the amounts. Reordering the steps would make them
// read the wrong row.
void FrmMvVentas::CargaNCPE(CargaPendiente& c) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ui::GridModel& g = *MSFlexGrid3;
    const QString id = c.IdCpteElegido;
    QString cuentaDifIva, detalle;
    ado::Recordset rs;
    // Set once the entry has been read. When it has no rows, the steps that depend on it return at
    // once, while the closing step still runs.
    bool vacio = false;
    // The next entry row of the other-concept grid, the current cell on its amount.
    const auto linea = [&](const QString& cuenta, const QString& texto, const QString& importe, const QString& bono) {
        // Fills the last row but does not add the next one. Each caller must call SetRows after
        // it, or the following line would overwrite this one.
        const int fila = g.Rows() - 1;
        g.SetRow(fila);
        g.SetTextMatrix(fila, O::Cuenta, cuenta);
        g.SetTextMatrix(fila, O::Detalle, texto);
        g.SetTextMatrix(fila, O::ImporteSinIva, importe);
        g.SetTextMatrix(fila, O::IdBono, bono);
        g.SetCol(O::ImporteSinIva);
    };
    const std::vector<S> pasos = {
        {"CuentaDifIva", [&] { cuentaDifIva = ModGlobal::Cfg(QStringLiteral("CUENTADIFMERCADERIAIVA")); }},
        {"Aplicado",
         [&] {
             // The voucher key is thirteen characters: four of branch, eight of number and one of
             // letter. "000100001234A" splits into "0001", "00001234" and "A". The entry is
             // queried below with the same cuts.
             Campo(QStringLiteral("AP_SUCURSAL"))->SetText(id.mid(0, 4));
             Campo(QStringLiteral("AP_NUMERO"))->SetText(id.mid(4, 8));
             Campo(QStringLiteral("AP_LETRA"))->SetText(id.mid(12, 1));
             lblTC->SetCaption(c.TCElegido);
             detalle.clear();
         }},
        {"Asiento",
         [&] {
             // The order by SECUENCIA is part of the logic, not of the presentation: the steps
             // below take the first row as the supplier's and the rest as the lines of the note.
             QString sql = QStringLiteral("SELECT * FROM @ADMIN_MV_ASIENTOS WHERE TC = ") + LiteralSQL(c.TCElegido) +
                           QStringLiteral(" AND SUCURSAL = ") + LiteralSQL(id.mid(0, 4)) + QStringLiteral(" AND NUMERO = ") +
                           LiteralSQL(id.mid(4, 8)) + QStringLiteral(" AND LETRA = ") + LiteralSQL(id.mid(12, 1)) +
                           QStringLiteral(" ORDER BY SECUENCIA");
             db.AbrirRecordset(sql, rs);
             vacio = rs.EOF_();
         }},
        {"Alicuota",
         [&] {
             if (vacio) return;
             // The rate of the supplier voucher's own line on the supplier's account; none: "PIVA".
             const QString origen = TextoDe(rs, "Cpte_Origen").trimmed();
             // Only a full thirteen-character key can be cut into branch, number and letter. With
             // any other length there is no voucher to look up, and the form's own rate is used.
             if (origen.size() != 13) {
                 mAlicIVANCPE = mPIVA;
                 return;
             }
             const QString tasa = db.DatosTabla(
                 QStringLiteral("mv_asientos"), TextoDe(rs, "Cuenta"), QStringLiteral("liva_aliciva"), QStringLiteral("CUENTA"),
                 ado::adBSTR,
                 QStringLiteral("  TC = ") + LiteralSQL(TextoDe(rs, "Tc_Origen")) + QStringLiteral(" AND SUCURSAL = ") +
                     LiteralSQL(origen.mid(0, 4)) + QStringLiteral(" AND NUMERO = ") + LiteralSQL(origen.mid(4, 8)) +
                     QStringLiteral(" AND LETRA = ") + LiteralSQL(origen.mid(12, 1)),
                 false);
             mAlicIVANCPE = tasa.trimmed().isEmpty() ? 0 : util.TextoADouble(tasa);
         }},
        {"Proveedor",
         [&] {
             if (vacio) return;
             // The cursor is still on the first row here. The description is kept in a variable
             // because it is written only after the amounts, when the cursor has moved past this
             // row.
             detalle = TextoDe(rs, "Detalle");
             ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
             cuenta->SetText(TextoDe(rs, "Cuenta"));
             CampoValida(cuenta);
         }},
        {"Grillas",
         [&] {
             if (vacio) return;
             mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(),
                                        MSFlexGrid4);
             CargaAnchoColumnasGrilla();
         }},
        {"Importes",
         [&] {
             if (vacio) return;
             // Steps over the supplier's row, already used for the rate and the account, so that
             // it does not become a line of the note.
             rs.MoveNext();
             // The advance sits in the loop header so that the rows skipped with continue still
             // move the cursor; inside the body, a skipped row would repeat forever.
             for (; !rs.EOF_(); rs.MoveNext()) {
                 const QString cuenta = TextoDe(rs, "Cuenta");
                 // The VAT of the difference is the debit note's own: that account's lines stay
                 // out, and so does the row the entry marks as its VAT, whatever its account (with
                 // the setting blank the note would charge VAT on the VAT).
                 if (!cuentaDifIva.trimmed().isEmpty() && MismoTipo(cuenta, cuentaDifIva)) continue;
                 if (voucher::EsFilaIvaNCPE(TextoDe(rs, "NroCai"))) continue;
                 const QString importe = TextoDe(rs, "Importe");
                 const QString descripcion =
                     db.DatosTabla(QStringLiteral("MA_CUENTAS"), cuenta.trimmed(), QStringLiteral("DESCRIPCION"), QStringLiteral("Codigo"))
                         .trimmed();
                 // Lines with an amount carry "0" as their bond id, whereas the description rows
                 // written in the next step leave that cell blank.
                 linea(cuenta, cuenta + QStringLiteral(" ") + descripcion, importe, QStringLiteral("0"));
                 mCampoActual = txtEdit3;   // as the cell's entry made it
                 mCampoActual->SetText(importe);
                 mCampoActual->SetDataField(QStringLiteral("OCImporteSinIva"));
                 mCampoActual->SetTag(QString());
                 txtEdit3->SetText(importe);
                 txtEdit3->SetDataField(QStringLiteral("OCImporteSinIva"));
                 CampoValida(mCampoActual);
                 // Adds the blank row that the next call of linea, here or in the description
                 // step, will fill.
                 g.SetRows(g.Rows() + 1);
             }
         }},
        {"Descripcion",
         [&] {
             if (vacio) return;
             QString resto = detalle;
             // Cuts the description into rows of up to 45 characters: 100 characters give rows of
             // 45, 45 and 10, and exactly 45 give a single row. Because the test comes last, an
             // empty description still writes one blank row.
             do {
                 const QString pieza = resto.left(45);
                 resto = resto.size() > 45 ? resto.mid(45) : QString();
                 linea(QString(), pieza, QString(), QString());
                 g.SetRows(g.Rows() + 1);
             } while (!resto.isEmpty());
         }},
        {"Cierra",
         [&] {
             // Runs for an empty entry too, so the recordset is closed and the detail switched on
             // in both cases.
             db.CierraRecordset(rs);
             DetalleOn(true);
         }},
    };
    voucher::PasosCarga(c, pasos);
}

// Condicion arrives as a complete WHERE clause. If no movement matches, the steps after the lookup
// do nothing, yet the common completion still runs; only an annulled delivery or an aborted step
// prevents it.
void FrmMvVentas::CargaEntregaTransporte(CargaPendiente& c, const QString& Condicion) {
    bool hallado = false;
    const std::vector<S> pasos = {
        {"Movimiento",
         [&] {
             QString tabla = QStringLiteral("V_MV_STOCK"), valor, campo;
             hallado = ModGlobal::BuscaRegistro(tabla, valor, campo, &c.RsCpteElegido, ado::adBSTR, Condicion, true);
         }},
        {"Anulado",
         [&] {
             // The found test must come first, since the field is read from the record the lookup
             // left open. Stopping here keeps an annulled delivery from setting the marks or
             // emptying the grids.
             if (!hallado || !VerdaderoDe(c.RsCpteElegido, "AnuladO")) return;
             ui::MsgBox(QStringLiteral("El Comprobante seleccionado fue anulado previamente!!!!"), ui::vbCritical,
                        QStringLiteral("Aviso al Operador!!!"));
             c.Termina = true;
         }},
        {"Marcas",
         [&] {
             if (!hallado) return;
             mIdComplementoOrigen = c.IdComplementoElegido;
             // Codes and quantities fixed: the editor opens no cell of these lines.
             mCodigosFijos = mCantidadesFijas = true;
             mDetalleBloqueado = true;
             mCargadoDesdePendientes = true;
         }},
        {"Grillas",
         [&] {
             if (!hallado) return;
             mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(),
                                        nullptr);
             CargaAnchoColumnasGrilla();
         }},
        {"Entrega",
         [&] {
             if (!hallado) return;
             // The recordset passed here was opened on V_MV_STOCK by the lookup. The call closes
             // it and reopens it on the voucher header, so from this step on c.RsCpteElegido holds
             // a row of V_MV_CPTE.
             AsignarDatosComprobantePendientesENtrega(c.TCElegido, c.IdCpteElegido, c.IdComplementoElegido, MSFlexGrid1,
                                                      MSFlexGrid2, MSFlexGrid3, false, &c.RsCpteElegido, false, QString(),
                                                      mIdRepartoRM, false, QString(), FNTC(),
                                                      Campo(QStringLiteral("LETRA"))->Text());
         }},
        {"Aplicado",
         [&] {
             if (!hallado) return;
             const QString id = c.IdCpteElegido;
             Campo(QStringLiteral("AP_SUCURSAL"))->SetText(id.mid(0, 4));
             Campo(QStringLiteral("AP_NUMERO"))->SetText(id.mid(4, 8));
             Campo(QStringLiteral("AP_LETRA"))->SetText(id.mid(12, 1));
             lblTC->SetCaption(c.TCElegido);
         }},
    };
    // A stop in the steps skips the completion. The toolbar handler sets Termina after this call,
    // so the completion is not run a second time there.
    if (!voucher::PasosCarga(c, pasos)) return;
    CompletaCarga(c);
}

void FrmMvVentas::AsignarDatosComprobantePendientesENtrega(
    const QString& TC, const QString& SucNroLetra, const QString& IdComplemento, ui::GridModel*, ui::GridModel* MSFlexGrid2,
    ui::GridModel*, bool, ado::Recordset* LrcsCpte, bool Compras, const QString&, int16_t& IdRepartoRM, bool,
    const QString&, const QString& CpteDestino, const QString& LetraDestino) {
    // Fills the article grid from the stock movements of one delivery. It has its own error dialog
    // instead of the one in PasosCarga, and of the three grids it receives it writes only the
    // second.
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ui::GridModel& g = *MSFlexGrid2;
    // Stands when the destination type and letter have no row in the print configuration.
    int limite = 9999;
    ado::Recordset propio, stock;
    // Works on the caller's recordset when one is given, so the caller keeps the header after the
    // return; otherwise a local one serves for this call only.
    ado::Recordset& cabecera = LrcsCpte ? *LrcsCpte : propio;
    const std::vector<S> pasos = {
        {"Limite",
         [&] {
             ado::Recordset rs;
             QString sql = QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC=") + LiteralSQL(CpteDestino) +
                           QStringLiteral(" AND LETRA=") + LiteralSQL(LetraDestino) + QStringLiteral(" ORDER BY ID");
             db.AbrirRecordset(sql, rs);
             if (!rs.EOF_()) limite = vb::CInt(vb::Variant(util.TextoACurrency(TextoDe(rs, "CantLineas")).ToDouble()));
             db.CierraRecordset(rs);
         }},
        {"Movimientos",
         [&] {
             // One key serves both the header and the movements, so the two queries cannot drift
             // apart. IdComplemento is joined unquoted and must therefore be the text of a number.
             const QString clave = QStringLiteral(" WHERE TC = ") + LiteralSQL(util.Rellena(TC.trimmed(), 4)) +
                                   QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(SucNroLetra.trimmed()) +
                                   QStringLiteral(" AND IdComplemento = ") + IdComplemento;
             const QString orden = QStringLiteral(" ORDER BY ID ");
             QString sql = QStringLiteral("SELECT * FROM ") + (Compras ? QStringLiteral("C_") : QStringLiteral("V_")) +
                           QStringLiteral("MV_CPTE  ") + clave + orden;
             // The caller's recordset may still be open from its own lookup, so it is closed
             // before being opened on the header.
             db.CierraRecordset(cabecera);
             db.AbrirRecordset(sql, cabecera);
             sql = QStringLiteral("SELECT * FROM V_MV_STOCK ") + clave + orden;
             db.AbrirRecordset(sql, stock);
         }},
        {"Reparto",
         [&] {
             // With no header, or with a blank field, Val yields 0. IdRepartoRM is a reference, so
             // the caller's variable is overwritten in that case as well.
             const QString reparto = cabecera.EOF_() ? QString() : TextoDe(cabecera, "IdReparto");
             IdRepartoRM = vb::CInt(vb::Variant(vb::Val(reparto)));
         }},
        {"Lineas",
         [&] {
             if (stock.EOF_()) return;
             int cargados = 0;
             bool primero = true;
             while (!stock.EOF_()) {
                 // The first movement goes into the blank row that is already there; each later
                 // one adds its own row first.
                 if (!primero) g.SetRows(g.Rows() + 1);
                 primero = false;
                 // A limit of zero or less means no limit. The test comes before anything is
                 // written, so on a break the cursor stands on the first movement left out, which
                 // the count below relies on.
                 if (++cargados > limite && limite > 0) break;
                 const int fila = g.Rows() - 1;
                 g.SetTextMatrix(fila, A::IdArticulo, TextoDe(stock, "IdArticulo").trimmed());
                 g.SetTextMatrix(fila, A::Descripcion, TextoDe(stock, "Descripcion").trimmed());
                 g.SetTextMatrix(fila, A::IdUnidad, TextoDe(stock, "IdUnidad").trimmed());
                 g.SetTextMatrix(fila, A::IdUnidadAnt, TextoDe(stock, "IdUnidad").trimmed());
                 g.SetTextMatrix(fila, A::SecuenciaOrigen, TextoDe(stock, "Secuencia").trimmed());
                 vb::Currency cantidad = util.TextoACurrency(TextoDe(stock, "Cantidad"));
                 // The line takes the quantity without its sign, so a movement stored as -5 is
                 // loaded as 5.
                 if (cantidad < vb::Currency()) cantidad = -cantidad;
                 g.SetTextMatrix(fila, A::Cantidad, vb::CStr(cantidad).trimmed());
                 g.SetTextMatrix(fila, A::CantBL, TextoDe(stock, "Cant_BL"));
                 g.SetTextMatrix(fila, A::CantKG, TextoDe(stock, "CANT_KG"));
                 g.SetTextMatrix(fila, A::CantM3, TextoDe(stock, "CANT_M3"));
                 // The recalculation receives only the grid, so the row must be current, with its
                 // unit and quantities already written.
                 g.SetRow(g.Rows() - 1);
                 Stock::RecalculaCantidadesUnidadesFila(g);
                 stock.MoveNext();
             }
             g.SetRows(g.Rows() + 1);
             // Reaching the end means every movement was loaded and there is nothing to warn
             // about.
             if (stock.EOF_()) return;
             // The save marks the whole movement reviewed: the cashier must know what stayed out.
             int movimientos = limite;
             // Starts from the lines loaded and adds those left, including the one the cursor
             // stopped on: with a limit of 2 and 5 movements, the loop counts 3 more and the
             // message says 2 of 5.
             for (; !stock.EOF_(); stock.MoveNext()) ++movimientos;
             ui::MsgBox(QStringLiteral("El comprobante admite ") + QString::number(limite) + QStringLiteral(" líneas: se cargaron ") +
                            QString::number(limite) + QStringLiteral(" de los ") + QString::number(movimientos) +
                            QStringLiteral(" movimientos de la entrega."),
                        ui::vbInformation, QStringLiteral("Aviso al operador"));
         }},
        {"Cierra", [&] { db.CierraRecordset(stock); }},
    };
    vb::RunTrapped(pasos, nullptr, [&util](const vb::VbError& e, const vb::TrappedStep&) {
        return util.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("AsignarDatosPresupuesto"));
    });
}
