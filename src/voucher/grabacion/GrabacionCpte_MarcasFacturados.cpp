// The save's builders of the marks on what a voucher bills (see MarcasFacturados.h): bonus
// vouchers credited, mutual-aid vouchers invoiced with their entry, work-order tasks stamped and
// work orders applied. Every value reaches its statement as a literal.
#include "voucher/grabacion/MarcasFacturados.h"
#include "platform/vb/Strings.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "accounting/ast.h"
#include "common/ModGlobal_CampoSQL.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "voucherdata/clsTotales.h"
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace O = ColOtrosConceptos;
using ModGlobal::Apostrofos;
using ModGlobal::LiteralSQL;

namespace {

// A whole number as the grid holds it (trimmed digits), or nothing.
std::optional<qlonglong> EnteroOpcional(const QString& texto) {
    // Eighteen digits is the longest run that is certain to fit a signed 64-bit integer, so
    // toLongLong cannot overflow below. Signs, decimal points, inner blanks and empty text give
    // nothing, while "0" is accepted.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,18}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch()) return std::nullopt;
    return t.toLongLong();
}

// The rows of the grid that carry a billing key: a detail and a key of 17 characters or more.
template <class F>
void PorCadaClave(const grillas::Grilla& Otros, F&& f) {
    // Row 0 is skipped here and in the other loops over this grid; the data starts at row 1.
    for (int i = 1; i < Otros.Rows(); ++i) {
        const grillas::FilaGrilla& fila = Otros[i];
        const QString clave = fila[O::IdBono].trimmed();
        // Seventeen is what the callers cut from the key: a code of 4 characters, then a voucher
        // key of 13. A shorter key would yield a truncated voucher key, so the row is passed over
        // silently.
        if (fila[O::Detalle].trimmed().isEmpty() || clave.size() < 17) continue;
        f(fila, clave);
    }
}

// A number literal: a point as the decimal separator.
QString ImporteCrudo(const vb::Currency& c) { return c.ToString(); }

}  // namespace

namespace voucher {

// Builds one UPDATE per row that has a detail and a date in its key. The date is what follows the
// first bar: in "7|03/05/2024" the bar is at index 1, so mid(2) gives "03/05/2024". A key with no
// bar, or with only blanks after it, adds nothing, and with no usable row the result is empty.
QString TextoMarcaBonos(const grillas::Grilla& Otros, const QString& IdNC) {
    QString texto;
    for (int i = 1; i < Otros.Rows(); ++i) {
        const grillas::FilaGrilla& fila = Otros[i];
        if (fila[O::Detalle].trimmed().isEmpty()) continue;
        const QString clave = fila[O::IdBono];
        const int barra = clave.indexOf(QLatin1Char('|'));
        const QString dia = barra < 0 ? QString() : clave.mid(barra + 1);
        if (dia.trimmed().isEmpty()) continue;
        // Only bonuses without a credit note are stamped, so one credited earlier keeps its note.
        // For the same reason a second row with the same date changes nothing. The leading line
        // break separates the statements inside the single text.
        texto += vb::vbCrLf + QStringLiteral("UPDATE V_MV_BONOS_DETALLE SET IDNC ='") + Apostrofos(IdNC) +
                 QStringLiteral("' WHERE FECHARECEPCION = ") + LiteralSQL(dia) +
                 QStringLiteral(" AND (IDNC IS NULL OR IDNC = '')");
    }
    return texto;
}

// The stamp is the key held in g at the time of the call, so SucNroLetra must already be that of
// the credit note being saved.
void MarcaBonosFacturados(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias) {
    ModGlobal::AgregaSentencia(ListaDeSentencias, TextoMarcaBonos(cpte.OtrosConceptos, g.SucNroLetra));
}

// Returns the ids in grid order with repeats kept; MarcaMutualesFacturadas removes the repeats
// from its own copy.
std::vector<qlonglong> IdsMutuales(const grillas::Grilla& Otros) {
    std::vector<qlonglong> ids;
    for (int i = 1; i < Otros.Rows(); ++i) {
        const grillas::FilaGrilla& fila = Otros[i];
        if (fila[O::TipoBono].trimmed().compare(QLatin1String("Mutual"), Qt::CaseInsensitive) != 0) continue;
        // A mutual row whose key is not a plain whole number is left out without any notice.
        if (const auto id = EnteroOpcional(fila[O::IdBono])) ids.push_back(*id);
    }
    return ids;
}

// Marks the vouchers in one statement. Ids 12 and 15 give WHERE (ID = 12 OR ID = 15) AND the
// unbilled test; without the parentheses AND would bind first and the unbilled test would cover
// only the last id.
QString TextoMarcaMutuales(const std::vector<qlonglong>& Ids, const QString& Factura) {
    // With no ids the condition would be an empty pair of parentheses, which is not valid SQL.
    if (Ids.empty()) return QString();
    QStringList condicion;
    for (qlonglong id : Ids) condicion << QStringLiteral("ID = ") + QString::number(id);
    return QStringLiteral("UPDATE V_MV_MUTUALES SET FACTURA = ") + LiteralSQL(Factura) + QStringLiteral(" WHERE (") +
           condicion.join(QStringLiteral(" OR ")) + QStringLiteral(") AND (FACTURA IS NULL OR FACTURA = '')");
}

// Besides adding the UPDATE, leaves in g the ids it tried to mark and raises the window's flag.
// The UPDATE skips vouchers that already have an invoice, so these ids are the ones attempted, not
// the ones known to be marked; MutualesNoMarcadas tells the two apart.
void MarcaMutualesFacturadas(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias) {
    const std::vector<qlonglong> ids = IdsMutuales(cpte.OtrosConceptos);
    // Emptied first so that ids from an earlier run on the same object do not remain. The loop
    // then keeps the first appearance of each id: 5, 8, 5 becomes 5, 8.
    g.MutualesMarcadas.clear();
    for (qlonglong id : ids)
        if (std::find(g.MutualesMarcadas.begin(), g.MutualesMarcadas.end(), id) == g.MutualesMarcadas.end())
            g.MutualesMarcadas.push_back(id);
    // The flag is only raised here; a run without mutual-aid vouchers leaves its previous value.
    if (!ids.empty()) g.Estado().mMutualesFacturadas = true;
    ListaDeSentencias.append(TextoMarcaMutuales(ids, g.SucNroLetra));
}

// Reads back which ids carry this invoice and returns the others in their given order. If 12 and
// 15 were asked for and 15 already belonged to another invoice, the result is 15. It has to run
// after the marking UPDATE has been executed, since before that the ids would come back as
// missing.
std::vector<qlonglong> MutualesNoMarcadas(const std::vector<qlonglong>& Ids, const QString& Factura) {
    if (Ids.empty()) return {};
    QStringList lista;
    for (qlonglong id : Ids) lista << QString::number(id);
    ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(
        QStringLiteral("SELECT ID FROM V_MV_MUTUALES WHERE FACTURA = ") + LiteralSQL(Factura) +
        QStringLiteral(" AND ID IN (") + lista.join(QLatin1Char(',')) + QStringLiteral(")"));
    std::vector<qlonglong> marcadas;
    // A null recordset counts as no rows, so every id is then reported as not marked.
    while (rs && !rs->EOF_()) {
        marcadas.push_back(rs->Fields(0).Value.toLongLong());
        rs->MoveNext();
    }
    std::vector<qlonglong> faltan;
    for (qlonglong id : Ids)
        if (std::find(marcadas.begin(), marcadas.end(), id) == marcadas.end()) faltan.push_back(id);
    return faltan;
}

// Builds a two-row entry for the voucher's total, debit on one configured account and credit on
// the other, plus the text that advances the booklet. The type, branch, number and letter it uses
// stay in the window state.
void GeneraAsientoMutuales(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias) {
    EstadoVentana& e = g.Estado();
    const UtilTexto util;
    e.mTCMutual = ModGlobal::Cfg(QStringLiteral("TCMUTUALES")).trimmed();
    const QString facturar = ModGlobal::Cfg(QStringLiteral("CuentaMutualesAFacturar")).trimmed();
    const QString imputar = ModGlobal::Cfg(QStringLiteral("CuentaMutualesAImputar")).trimmed();
    // Without the voucher type and both accounts no entry is made and the save's list is
    // untouched, though mTCMutual has already been overwritten.
    if (e.mTCMutual.isEmpty() || facturar.isEmpty() || imputar.isEmpty()) return;
    QString asiento;
    const QString motivo = util.Rellena(cpte.Caja(QStringLiteral("IDMOTIVOVTA")).trimmed(), 4);
    const QString periodo = QString::number(ModGlobal::gPeriodo).trimmed();
    const QString tipoReg = ast::ObtieneTipoRegCont(e.mTCMutual);
    const QString fecha = cpte.Caja(QStringLiteral("FECHA"));
    // The month goes without a leading zero: a date in March gives "3".
    const QString mes = QString::number(vb::CDate(vb::Variant(cpte.Caja(QStringLiteral("Fecha")))).date().month());
    const int32_t numero = ast::ObtieneNroAsiento(vb::Variant(mes), vb::Variant(periodo), vb::Variant(tipoReg)) + 2;
    // A copy is handed over, so the call cannot alter the type kept in the window state.
    QString tc = e.mTCMutual;
    bool modifica = false;
    // Must come before the rows are built: they and the booklet update read the branch, number and
    // letter from the window state.
    ast::Obtener_Nro_Comprobante(tc, e.mSucursalMutual, e.mNumeroMutual, e.mLetraMutual, modifica, true, QString(),
                                 ModGlobal::gUNegocio, false);
    const vb::Currency total = e.mTotales->mTotal;
    QString detalle = QStringLiteral("Por ") + g.Ventana().FNTC() + QStringLiteral("  ") +
                      cpte.Caja(QStringLiteral("sucursal")) + QStringLiteral("-") + cpte.Caja(QStringLiteral("numero")) +
                      QStringLiteral("-") + cpte.Caja(QStringLiteral("Letra"));
    // Quotes are removed after the cut, so the text never exceeds 200 characters.
    detalle = util.QuitaCaracteres(detalle.left(200), QStringLiteral("'"), QString());
    const QString vendedor = cpte.Caja(QStringLiteral("IdVendedor")).trimmed();
    const QString usuario = ModGlobal::gUsuarioLogeado.trimmed();
    const QString caja = ModGlobal::gCaja.trimmed();
    const QString nulo = QStringLiteral("NULL");
    const QString grabacion = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Each call refills the global gCamposSQL, discarding what it held, and adds one INSERT to
    // asiento. Empty seller, user and cash desk go as a bare NULL, not as a quoted text.
    const auto linea = [&](const QString& cuenta, const char* lado, int secuencia) {
        ModGlobal::gCamposSQL = {
            {QStringLiteral("Fecha"), LiteralSQL(fecha)},
            {QStringLiteral("FechaSubDiario"), LiteralSQL(fecha)},
            {QStringLiteral("Mes_Operativo"), LiteralSQL(mes)},
            {QStringLiteral("[NUMERO ASIENTO]"), QString::number(numero)},
            {QStringLiteral("Cuenta"), LiteralSQL(cuenta)},
            {QStringLiteral("Secuencia"), QString::number(secuencia)},
            {QStringLiteral("CabImporte"), ImporteCrudo(total)},
            {QStringLiteral("[Debe-Haber]"), LiteralSQL(QString::fromLatin1(lado))},
            {QStringLiteral("Importe"), ImporteCrudo(total)},
            {QStringLiteral("Periodo"), LiteralSQL(periodo)},
            {QStringLiteral("TC"), LiteralSQL(e.mTCMutual)},
            {QStringLiteral("Sucursal"), LiteralSQL(e.mSucursalMutual)},
            {QStringLiteral("Numero"), LiteralSQL(e.mNumeroMutual)},
            {QStringLiteral("Letra"), LiteralSQL(e.mLetraMutual)},
            {QStringLiteral("Tipo_Reg"), LiteralSQL(tipoReg)},
            {QStringLiteral("Detalle"), LiteralSQL(detalle)},
            {QStringLiteral("Moneda"), LiteralSQL(util.Rellena(e.mMonedaCpte.trimmed(), 4))},
            {QStringLiteral("cotizacion"), ImporteCrudo(g.CotizacionCpte)},
            {QStringLiteral("IdVendedor"), vendedor.isEmpty() ? nulo : LiteralSQL(util.Rellena(vendedor, 4))},
            {QStringLiteral("IdMotivo"), LiteralSQL(util.Rellena(motivo.trimmed(), 4))},
            {QStringLiteral("USUARIO_LOGEADO"), usuario.isEmpty() ? nulo : LiteralSQL(util.Rellena(usuario, 50))},
            {QStringLiteral("IdCajas"), caja.isEmpty() ? nulo : LiteralSQL(util.Rellena(caja, 4))},
            {QStringLiteral("Unegocio"), ModGlobal::gUNegocio.compare(nulo, Qt::CaseInsensitive) == 0
                                             ? nulo
                                             : LiteralSQL(ModGlobal::gUNegocio)},
            {QStringLiteral("FechaHora_Grabacion"), LiteralSQL(grabacion)},
            {QStringLiteral("Tc_Origen"), LiteralSQL(QStringLiteral("MUTL"))},
        };
        QString sql = QStringLiteral("INSERT INTO MV_ASIENTOS ");
        ModGlobal::ArmaValoresInsert(sql, ModGlobal::gCamposSQL, true);
        asiento += sql + vb::vbCrLf;
    };
    // Both rows carry the same total and entry number, so the entry balances.
    linea(imputar, "D", 1);
    linea(facturar, "H", 2);
    QString talonario;
    // Loaded again because the numbering call received tc as a variable it may have changed.
    tc = e.mTCMutual;
    // The booklet is given the number after the one used: "00000123" becomes "124", without the
    // zeros.
    ast::ActualizaUltimoNroCpte(tc, QStringLiteral("Contable"), e.mSucursalMutual,
                                QString::number(e.mNumeroMutual.trimmed().toLongLong() + 1), e.mLetraMutual, true,
                                talonario);
    // The rows and the booklet update share one list element, so they stay together in that order.
    ListaDeSentencias.append(asiento + vb::vbCrLf + talonario);
    ListaDeSentencias.append(QString());
}

// Stamps single tasks. The key "T001000100000123A" splits into task "T001" and work order
// "000100000123A", which is branch 0001, number 00000123 and letter A.
QString TextoMarcaTareas(const grillas::Grilla& Otros, const QString& NroFactura) {
    QString texto;
    PorCadaClave(Otros, [&](const grillas::FilaGrilla&, const QString& clave) {
        // The task code is aligned to the right in four places, so "7" followed by three blanks is
        // searched as three blanks and "7". There is no test on NROFACTURA, so a value already
        // there is replaced.
        texto += vb::vbCrLf + QStringLiteral("UPDATE V_MV_CPTETAREAS SET NROFACTURA ='") + Apostrofos(NroFactura) +
                 QStringLiteral("' WHERE TC= 'OT' AND IDCOMPROBANTE = '") + Apostrofos(clave.mid(4, 13)) +
                 QStringLiteral("' AND IDTAREA = '") + Apostrofos(clave.left(4).trimmed().rightJustified(4)) +
                 QStringLiteral("'");
    });
    return texto;
}

void MarcaTareasFacturadas(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias) {
    ModGlobal::AgregaSentencia(ListaDeSentencias, TextoMarcaTareas(cpte.OtrosConceptos, g.SucNroLetra));
}

// Here the first four characters of the key are the order's voucher type, not a task as in
// TextoMarcaTareas. Each row adds three statements: the application of its amount, the closing of
// the order and the stamp on its tasks.
QString TextoAplicaOrdenes(const grillas::Grilla& Otros, const QString& Cuenta, const QString& TC,
                           const QString& NroFactura) {
    const UtilTexto util;
    QString texto;
    PorCadaClave(Otros, [&](const grillas::FilaGrilla& fila, const QString& clave) {
        // The type keeps its padding to four: "OT  000100000123A" gives "OT" with two blanks and
        // order "000100000123A".
        const QString tc = clave.left(4);
        const QString orden = clave.mid(4, 13);
        texto += vb::vbCrLf + SentenciaAplicacion(Cuenta, TC, NroFactura, tc, orden, util.TextoACurrency(fila[O::Importe]));
        texto += vb::vbCrLf + QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = ") + LiteralSQL(tc) +
                 QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(orden);
        // No task is named in the condition, so the whole order is stamped, whichever tasks it
        // has.
        texto += vb::vbCrLf + QStringLiteral("UPDATE V_MV_CPTETAREAS SET NROFACTURA = ") + LiteralSQL(NroFactura) +
                 QStringLiteral(" WHERE TC = ") + LiteralSQL(tc) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                 LiteralSQL(orden);
    });
    return texto;
}

// The account is trimmed before use, and the invoice's type comes from the window while its key
// comes from g.
void AplicaOrdenesTrabajoFacturadas(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias) {
    ModGlobal::AgregaSentencia(ListaDeSentencias,
                               TextoAplicaOrdenes(cpte.OtrosConceptos, cpte.Caja(QStringLiteral("CUENTA")).trimmed(),
                                                  g.Ventana().FNTC(), g.SucNroLetra));
}

}  // namespace voucher
