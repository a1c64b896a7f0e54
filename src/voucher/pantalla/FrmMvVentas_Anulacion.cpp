// A stored voucher marked annulled removed with everything hanging from it, in one transaction,
// so that its number can be issued again; a stored order opened for change (view only when other
// vouchers apply it); and the control log of the window.
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Scripts.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "common/ModGlobal_Globales.h"
#include "platform/db/ConnectionString.h"
#include "platform/vb/Cp1252.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace {

// Removes a stored voucher with its dependent rows, opens a stored order for change, and appends
// control records to a file. The removal reads the voucher's applications, gathers SQL statements
// as text and hands them over in a single call, so no row is touched while the list is being
// built. The order's opening checks for applications first, then reloads the grids and ends with
// the header locked and the detail open. Both take part of their data from the header on screen,
// which must still show the right voucher when they are called. L and FiltroNumero build the
// literals and number filters they share.
QString L(const QString& valor) { return ModGlobal::LiteralSQL(valor); }

// "SUCURSAL = 'x' AND NUMERO = 'y' AND LETRA = 'z'" with the given column prefix and suffix.
QString FiltroNumero(const QString& sufijo, const QString& suc, const QString& nro, const QString& letra) {
    // The four values go in one arg call, so a "%2" inside a value is not taken for a placeholder.
    // With "_ORIGEN" as suffix the columns become SUCURSAL_ORIGEN, NUMERO_ORIGEN and LETRA_ORIGEN.
    return QStringLiteral("SUCURSAL%1 = %2 AND NUMERO%1 = %3 AND LETRA%1 = %4").arg(sufijo, L(suc), L(nro), L(letra));
}

}  // namespace

// The statements are only collected until the end, in the order they must run. The type, number
// and letter go into most filters exactly as received, so they must arrive in their stored form.
void FrmMvVentas::AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero,
                                    const QString& Letra) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString tc = TC.trimmed();
    // The parts joined without a separator form the key compared with IDCOMPROBANTE: "0001",
    // "00000012" and "A" give "000100000012A".
    const QString id = Sucursal + Numero + Letra;
    // The applied voucher as the header shows it.
    const QString tcAplicado = lblTC->Caption().trimmed();
    const QString apSuc = TextoEncabezado(QStringLiteral("AP_SUCURSAL"));
    const QString apNro = TextoEncabezado(QStringLiteral("AP_NUMERO"));
    const QString apLetra = TextoEncabezado(QStringLiteral("AP_LETRA"));
    const QString idAplicado = (apSuc + apNro + apLetra).trimmed();

    ModGlobal::RegistraAltaBajaModif(TC, id, QStringLiteral("0"), false, false, true, ModGlobal::NombreEjecutable());
    QString proceso = QStringLiteral("Inicia Anulacion Automatica");
    ModGlobal::RegistraErrorBD(TC + QStringLiteral(" ") + id, proceso, 0, QString());

    QStringList script;
    // This filter finds the applications to read; origenAjustado below names the same voucher with
    // its parts trimmed and filled again, for the deletes inside the loop.
    const QString origen = QStringLiteral("TCO_ORIGEN = ") + L(util.Rellena(TC, 4)) + QStringLiteral(" AND ") +
                           FiltroNumero(QStringLiteral("_ORIGEN"), Sucursal, Numero, Letra);
    QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE ") + origen;
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // Each collection that settled the voucher goes with its entry and its applications.
    const QString origenAjustado = QStringLiteral("TCO_ORIGEN = ") + L(util.Rellena(tc)) + QStringLiteral(" AND ") +
                                   FiltroNumero(QStringLiteral("_ORIGEN"), util.Rellena(Sucursal.trimmed()),
                                                util.Rellena(Numero.trimmed()), util.Rellena(Letra.trimmed()));
    for (; !rs.EOF_(); rs.MoveNext()) {
        // Applications of other types add nothing here, so the entries of those vouchers stay;
        // their rows that name this voucher as origin go with the general delete further down.
        if (!MismoTexto(util.TextoCampo(rs.Fields(QStringLiteral("TC")).Value).trimmed(), QStringLiteral("CBCT")))
            continue;
        const auto campo = [&](const char* c) { return util.TextoCampo(rs.Fields(QLatin1String(c)).Value); };
        const QString cobranza = FiltroNumero(QString(), campo("Sucursal"), campo("Numero"), campo("Letra"));
        script << QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = 'CBCT' AND ") + cobranza;
        script << QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = ") + L(util.Rellena(tc)) +
                      QStringLiteral(" AND ") + cobranza;
        // The text is the same for each collection found; a repeat simply finds no rows left.
        script << QStringLiteral("DELETE FROM MV_APLICACION WHERE ") + origenAjustado;
    }
    // The recordset is closed before the script runs on the same table.
    db.CierraRecordset(rs);

    // An order or remittance this voucher had finished becomes pending again, since what finished
    // it is going away. The type comes from the header label; when nothing is applied it is blank
    // and no update is added.
    if (MismoTexto(tcAplicado, QStringLiteral("NP")) || MismoTexto(tcAplicado, QStringLiteral("RM")))
        script << QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 0, FECHAFINALIZACION = NULL WHERE TC = ") +
                      L(tcAplicado) + QStringLiteral(" AND IDCOMPROBANTE = ") + L(idAplicado);
    // The leading blank lets this follow a table name directly, and ending in a condition lets
    // further ANDs be added. Rows whose IdComplemento is not 0 are left in place.
    const QString delCpte = QStringLiteral(" WHERE TC = ") + L(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") + L(id) +
                            QStringLiteral(" AND IdComplemento = 0");
    for (const char* tabla : {"V_MV_STOCK", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS"})
        script << QStringLiteral("DELETE FROM ") + QLatin1String(tabla) + delCpte;
    // The inputs its articles discharged, a stock voucher of their own, go with it.
    script << QStringLiteral("DELETE FROM V_MV_STOCK WHERE TC = 'PE' AND Tc_Origen = ") + L(TC) +
                  QStringLiteral(" AND IdComprobante_Origen = ") + L(id);
    script << QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'PE' AND TCOrigen = ") + L(TC) +
                  QStringLiteral(" AND ComprobanteOrigen = ") + L(id);
    // Observations of types other than 'OC' are not removed.
    script << QStringLiteral("DELETE FROM V_MV_CPTE_OBSERV") + delCpte + QStringLiteral(" AND TIPO_OBS = 'OC'");
    // The voucher's own row goes after the stock, input, task and observation rows that hang from
    // it.
    script << QStringLiteral("DELETE FROM V_MV_CPTE") + delCpte;
    // For the tables that hold the number in separate columns rather than as one key.
    const QString numero = QStringLiteral("TC = ") + L(TC) + QStringLiteral(" AND ") +
                           FiltroNumero(QString(), Sucursal, Numero, Letra);
    // Applications are cleared from both ends: first the rows where this voucher is the origin,
    // then those where it is the one that applies another.
    script << QStringLiteral("DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = ") + L(TC) + QStringLiteral(" AND ") +
                  FiltroNumero(QStringLiteral("_ORIGEN"), Sucursal, Numero, Letra);
    script << QStringLiteral("DELETE FROM MV_APLICACION WHERE ") + numero;
    script << QStringLiteral("DELETE FROM MV_ASIENTOS WHERE ") + numero;
    script << QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE ") + numero;
    script << QStringLiteral("DELETE FROM V_MV_RESERVAS WHERE TC = ") + L(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                  L(id);
    // IDNC and, below, FACTURA are matched by the number key alone, without a type, so the type is
    // tested here; otherwise another voucher with the same number would release these rows.
    if (MismoTexto(tc, QStringLiteral("NC")))
        script << QStringLiteral("UPDATE V_MV_BONOS_DETALLE SET IDNC = NULL WHERE IDNC = ") + L(id);
    if (MismoTexto(tc, QStringLiteral("FC")))
        script << QStringLiteral("UPDATE V_MV_MUTUALES SET FACTURA = NULL WHERE FACTURA = ") + L(id);
    // A debit note applied to an NCPE also undoes its effect on that voucher: its entries are
    // marked unreconciled again and the entries that came from it are deleted.
    if (MismoTexto(tc, QStringLiteral("ND")) && MismoTexto(tcAplicado, QStringLiteral("NCPE"))) {
        script << QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 0 WHERE TC = 'NCPE' AND ") +
                      FiltroNumero(QString(), apSuc, apNro, apLetra);
        script << QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC_ORIGEN = 'NCPE' AND CPTE_ORIGEN = ") +
                      L(apSuc + apNro + apLetra);
    }

    // One statement per line, in the order collected, passed on as a single script.
    QString texto = script.join(QStringLiteral("\r\n"));
    // Keeps the script as built for the record below, whatever the call does with its own text.
    const QString copia = texto;
    bool fallo = false;
    int32_t error = 0;
    ModGlobal::gActualizarDatosScript2(texto, fallo, error);
    proceso = QStringLiteral("Eliminacion Automatica");
    ModGlobal::RegistraErrorBD(copia, proceso, 0, QString());
}

// Mensaje is filled only when other vouchers apply the order and is otherwise left as it came. The
// order is identified by the number in the header, which must be typed in before the call.
void FrmMvVentas::ValidacionesNotasPedidos(QString& Mensaje) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    // Shown first because an earlier order opened for viewing may have left the button hidden.
    UtilVq1->SetBotonVisible(QStringLiteral("GRABAR"), true);
    // Padding brings typed numbers to the stored width: 1 and 12 become "0001" and "00000012", so
    // the joined key can match IDCOMPROBANTE.
    const QString suc = vb::Format(vb::Variant(TextoEncabezado(QStringLiteral("SUCURSAL"))), QStringLiteral("0000"));
    const QString nro =
        vb::Format(vb::Variant(TextoEncabezado(QStringLiteral("NUMERO"))), QStringLiteral("00000000"));
    const QString letra = TextoEncabezado(QStringLiteral("LETRA"));
    QString id = suc + nro + letra;

    // Applications of type 'VJ' do not count, so an order with only those can still be changed.
    QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE TCO_ORIGEN = 'NP' AND ") +
                  FiltroNumero(QStringLiteral("_ORIGEN"), suc, nro, letra) + QStringLiteral(" AND TC <> 'VJ'");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // Kept in a variable because the loop below moves the recordset to its end, and the result is
    // needed three more times.
    const bool aplicado = !rs.EOF_();
    if (aplicado) {
        Mensaje = QStringLiteral("La Nota de Pedido Ingresada, se encuentra afectada por los siguientes comprobantes : ");
        for (; !rs.EOF_(); rs.MoveNext()) {
            const auto campo = [&](const char* c) { return util.TextoCampo(rs.Fields(QLatin1String(c)).Value); };
            Mensaje += QStringLiteral("\r") + campo("TC") + QStringLiteral("-") + campo("Sucursal") + campo("Numero") +
                       campo("Letra");
        }
    }
    db.CierraRecordset(rs);

    QString tabla = QStringLiteral("V_MV_CPTE");
    QString valor;
    QString columna;
    ado::Recordset pedido;
    // When no such order is stored the method ends here, before the grids and the business unit
    // are touched.
    if (!ModGlobal::BuscaRegistro(tabla, valor, columna, &pedido, ado::adBSTR,
                                  QStringLiteral("IDCOMPROBANTE = ") + L(id) + QStringLiteral(" AND TC = 'NP'")))
        return;
    if (aplicado) {
        Mensaje += QStringLiteral("\rNo se podrá modificar el comprobante solamente podrá visualizarlo.");
        ui::MsgBox(Mensaje, ui::vbQuestion | ui::vbYesNo, QStringLiteral("Aviso al Operador"));
        UtilVq1->SetBotonVisible(QStringLiteral("GRABAR"), false);
    }
    // The business unit is global and is set before the order is copied; the account is kept for
    // after the copy, and both are read while the recordset is still open.
    ModGlobal::gUNegocio = util.TextoCampo(pedido.Fields(QStringLiteral("UNegocio")).Value);
    const QString cuenta = util.TextoCampo(pedido.Fields(QStringLiteral("Cuenta")).Value).trimmed();
    db.CierraRecordset(pedido);

    mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, QString(),
                               MSFlexGrid4);
    // Laying out the grids sets their columns anew, so the user's widths are put back after it.
    CargaAnchoColumnasGrilla();
    Servicios().CopiaComprobante(*this, {.TC = QStringLiteral("NP"),
                                         .SucNroLetra = id,
                                         .Inicializar = true,
                                         .esModificacion = mModificacionPedidos});
    // The account is written after the copy and then validated as if typed, so the order's stored
    // account is the one that remains.
    if (ui::TextBox* caja = Campo(QStringLiteral("CUENTA"))) {
        caja->SetText(cuenta);
        CampoValida(caja);
    }
    // The order's lines may change, but not the header that identifies it.
    mEncabezadoBloqueado = true;
    mDetalleBloqueado = false;
    DetalleOn(true);
    // Repeated as the last step, so the button ends hidden whatever the loading above did to the
    // toolbar.
    if (aplicado) UtilVq1->SetBotonVisible(QStringLiteral("GRABAR"), false);
}

// Appends one record to the control file. Errors are ignored, so a failed log does not disturb the
// voucher's work; if the record cannot be built, the line stays empty and nothing is added.
void FrmMvVentas::ControlCptes(QString& Mensaje) {
    QString archivo;
    QByteArray linea;
    vb::RunIgnoringErrors({
        [&] { archivo = UtilTexto().TerminaCarpeta(ado::DataFolder()) + QStringLiteral("CtCptes.xls"); },
        [&] {
            // This order is the column order of the file, so a new field belongs at the end to
            // keep older rows aligned.
            const QStringList campos{ModGlobal::gDB->gUsuario,
                                     TextoEncabezado(QStringLiteral("FECHA")),
                                     FNTC(),
                                     TextoEncabezado(QStringLiteral("SUCURSAL")),
                                     TextoEncabezado(QStringLiteral("NUMERO")),
                                     TextoEncabezado(QStringLiteral("LETRA")),
                                     vb::CStr(mTotales->mTotal),
                                     vb::CStr(vb::Variant(QDateTime::currentDateTime())),
                                     Mensaje};
            QString texto;
            // Each field is followed by a tab, the last one too. Despite its extension, the file
            // is tab-separated text.
            for (const QString& c : campos) texto += c + QLatin1Char('\t');
            linea = vb::ToCp1252(texto + QStringLiteral("\r\n"));
        },
        [&] {
            QFile f(archivo);
            // Append creates the file when it does not exist, and without text mode the CR LF is
            // written as it stands. If the file cannot be opened, the record is dropped.
            if (f.open(QIODevice::Append)) f.write(linea);
        },
    });
}
