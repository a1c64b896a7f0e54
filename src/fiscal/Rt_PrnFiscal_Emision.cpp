// The issue of a stored voucher on the fiscal printer: the stored rows read back and sent as
// opening, items, discount, reference, payments and closing; the stored header taken to the
// printer's amounts when they differ; on any failure the reason shown once and the printer's
// open voucher cancelled, so the save annuls the voucher.
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_SQL.h"
#include "fiscal/Rt_PrnFiscal.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "voucherdata/clsTotales.h"
#include <cmath>
#include <functional>

namespace Rt_PrnFiscal {

namespace {

// A cent of rounding between the printer's sum and the stored one is let through: a difference of
// 0.01 leaves the header alone, one of exactly 0.02 has it rewritten.
const vb::Currency kTolerancia = vb::Currency::Parse(QStringLiteral("0.02"));

// Each row of a query, its fields read by name.
void Recorre(const QString& consulta, const std::function<void(ado::Recordset&)>& fila) {
    QString sql = consulta;
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    // A query that leaves the recordset closed counts as one without rows: `fila` is simply not
    // called.
    while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        fila(rs);
        rs.MoveNext();
    }
    ModGlobal::gDB->CierraRecordset(rs);
}

// Text is trimmed here, so a comparison such as that of Exento with "1" holds even for a padded
// column.
QString Texto(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value).trimmed();
}
// A Null column reads as 0, so a row without a rate or a tax still gives an item.
double Numero(ado::Recordset& rs, const char* campo) {
    const vb::Variant v = rs.Fields(QLatin1String(campo)).Value;
    return vb::IsNull(v) ? 0.0 : vb::CDbl(v);
}
vb::Currency Dinero(ado::Recordset& rs, const char* campo) { return vb::Currency::FromDouble(Numero(rs, campo)); }

vb::Currency Abs(const vb::Currency& c) { return c < vb::Currency() ? -c : c; }

// What the stored voucher sends to the printer.
struct CpteGuardado {
    // Stays false when the header query returns no row; ImprimeCpteFiscal then refuses to print.
    bool encontrado = false;
    fiscal::CabeceraFiscal cabecera;
    std::vector<fiscal::ItemFiscal> items;
    // The stored header amounts, kept only to compare with what the printer reports on closing;
    // none of them is sent to it.
    vb::Currency total, neto, iva;
};

// Reads the header first and then the lines of three tables: articles, tasks and notes. `items`
// keeps that order and the printer receives the lines in it. `Clase` decides whether prices go net
// or with tax, and `Ancho` cuts each description to the driver's width.
CpteGuardado LeeCpte(const QString& TC, const QString& Id, const QString& Complemento, const QString& Clase,
                     int Ancho) {
    CpteGuardado c;
    const bool sinIva = Clase.endsWith(QStringLiteral(" A"));
    // TC is padded to four characters to match the stored key, and a Complemento that is not a
    // number becomes 0. The header update in ImprimeCpteFiscal builds the same key, so the two
    // must change together.
    const QString clave = QStringLiteral(" WHERE TC = '") + ModGlobal::Apostrofos(UtilTexto().Rellena(TC.trimmed(), 4)) +
                          QStringLiteral("' AND IdComprobante = '") + ModGlobal::Apostrofos(Id) +
                          QStringLiteral("' AND IdComplemento = ") + QString::number(Complemento.toInt());
    const ModGlobal::RegImpresoraFiscal& reg = ModGlobal::gRegImpresoraFiscal;
    Recorre(QStringLiteral("SELECT * FROM V_MV_CPTE") + clave, [&](ado::Recordset& rs) {
        c.encontrado = true;
        fiscal::CabeceraFiscal& h = c.cabecera;
        h.Nombre = Texto(rs, "Nombre");
        // The outer trim removes the joining blank when the type or the number is missing, and
        // leaves an empty text when both are.
        h.Documento = (Texto(rs, "DOCUMENTOTIPO") + QLatin1Char(' ') + Texto(rs, "DOCUMENTONUMERO")).trimmed();
        h.CondicionIVA = Texto(rs, "CondicionIva");
        h.Domicilio = Texto(rs, "DOMICILIO");
        const QString largo = reg.LargoDatosCliente.trimmed();
        // A setting of 30 keeps the first 30 characters of the address; a setting that is not a
        // number leaves it whole.
        if (vb::IsNumeric(vb::Variant(largo))) h.Domicilio = h.Domicilio.left(largo.toInt());
        h.Apertura1 = reg.Apertura1.trimmed();
        h.Apertura2 = reg.Apertura2.trimmed();
        h.Apertura3 = reg.Apertura3.trimmed();
        c.total = Dinero(rs, "Importe");
        c.neto = Dinero(rs, "NetoGravado");
        // The printer reports a single VAT figure, so the three stored ones are added up to be
        // comparable with it.
        c.iva = Dinero(rs, "ImporteIVA") + Dinero(rs, "ImporteIVARec") + Dinero(rs, "ImporteIVA2");
    });
    // Chooses the price by class and exemption. A line of 121 with tax, 100 net and rate 21 goes
    // as 100 at 21 in an " A" class and as 121 at 21 in the others; if exempt it goes as 100 at
    // rate 0 in both.
    const auto item = [&](const QString& descripcion, double cantidad, double conIva, double neto, double tasa,
                          bool exento, double impuestos) {
        fiscal::ItemFiscal it;
        it.Descripcion = descripcion.left(Ancho);
        it.Cantidad = cantidad;
        it.TasaIVA = exento ? 0.0 : tasa;
        it.PrecioUnitario = vb::Currency::FromDouble(sinIva || exento ? neto : conIva);
        if (sinIva) it.ImpuestosInternos = vb::Currency::FromDouble(impuestos);
        c.items.push_back(it);
    };
    Recorre(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS") + clave + QStringLiteral(" ORDER BY Secuencia"),
            [&](ado::Recordset& rs) {
                const double cantidad = Numero(rs, "Cantidad");
                // The price stays per unit but the internal tax is sent for the whole line: 1.50
                // with a quantity of 4 goes as 6.00.
                item(Texto(rs, "Descripcion"), cantidad, Numero(rs, "Importe"), Numero(rs, "Importe_S_IVA"),
                     Numero(rs, "AlicIVA"), Numero(rs, "Exento") != 0, Numero(rs, "Impuestos") * cantidad);
            });
    Recorre(QStringLiteral("SELECT * FROM V_MV_CPTETAREAS") + clave + QStringLiteral(" ORDER BY Secuencia"),
            [&](ado::Recordset& rs) {
                // A task row gives only its total with tax, so the net is worked back from the
                // rate: 1210 at 21 gives 1210 / 1.21 = 1000. The quantity is fixed at 1 because
                // the total already covers the whole line.
                const double tasa = Numero(rs, "AlicIVA");
                const double total = Numero(rs, "Total");
                item(Texto(rs, "Descripcion"), 1, total, total / (1.0 + tasa / 100.0), tasa,
                     Texto(rs, "Exento") == QLatin1String("1"), 0);
            });
    Recorre(QStringLiteral("SELECT * FROM V_MV_CPTE_OBSERV") + clave +
                QStringLiteral(" AND Tipo_Obs = 'OC' ORDER BY secuencia"),
            [&](ado::Recordset& rs) {
                // With 110.50 and 100 net, (1.105 - 1) * 1000 rounds to 105 and the rate is 10.5.
                // A net of 0 gives rate 0 instead of a division by zero.
                const double conIva = Numero(rs, "Importe"), neto = Numero(rs, "Importe_S_IVA");
                // The row keeps both amounts: its rate is theirs, to one decimal.
                const double tasa = neto != 0 ? std::round((conIva / neto - 1.0) * 1000.0) / 10.0 : 0.0;
                item(Texto(rs, "Observacion"), 1, conIva, neto, tasa, false, 0);
            });
    return c;
}

QString Clave(const QString& PuntoVenta, const QString& Numero) { return PuntoVenta + QLatin1Char('-') + Numero; }

}  // namespace

// `emite` does the whole issue and stops at the first step that fails; the code after it is the
// one place where a failure is shown, cancelled and reported. Accion is written only when the
// amounts differ, so otherwise the caller finds in it what it passed.
void ImprimeCpteFiscal(bool& HayError, const QString& TC, const QString& Sucursal, const QString& Numero,
                       const QString& Letra, const QString& Complemento, clsTotales& Totales, bool& Cancelar,
                       int Modo, const QString& Rango1, const QString& Rango2, const QString& Rango3,
                       const QString& Rango4, const QString& Rango5, const QString& Rango6,
                       const vb::Currency& Efectivo, const vb::Currency& Cheques, const vb::Currency& Tarjetas,
                       const vb::Currency& Descuento, QString& Accion, const QString& FacturaAplicada,
                       const QString& DescripcionTarjeta, const QString& TextoEfectivo) {
    // The print mode, ranges and cancel flag belong to the report prints, not to the printer.
    (void)Cancelar, (void)Modo, (void)Rango1, (void)Rango2, (void)Rango3, (void)Rango4, (void)Rango5, (void)Rango6;
    HayError = false;
    QString mensaje;
    // Declared outside `emite` so that the failure path can still reach the printer after an
    // exception. It stays null when no connection was made, and then there is nothing to cancel.
    fiscal::ImpresoraFiscal* p = nullptr;
    // Passes a step's result through and keeps the driver's own reason when it gave one; the
    // general text only fills in for a step that failed without a message.
    const auto paso = [&](bool hecho) {
        if (!hecho && mensaje.isEmpty()) mensaje = QStringLiteral("El controlador fiscal no respondió");
        return hecho;
    };
    const auto emite = [&]() -> bool {
        p = ImpresoraConectada(mensaje);
        if (!paso(p != nullptr)) return false;
        const QString clase = fiscal::ClaseDe(TC, Letra);
        const QString id = Sucursal + Numero + Letra;
        // The stored voucher is read before anything is opened on the printer, so a missing row or
        // a failing query ends the issue with no voucher started.
        const CpteGuardado c = LeeCpte(TC, id, Complemento, clase, p->AnchoDescripcion());
        if (!c.encontrado) {
            mensaje = QStringLiteral("No se encontró el comprobante ") + TC.trimmed() + QLatin1Char(' ') + id;
            return false;
        }
        // Another voucher issued on the printer since the number was taken: nothing is printed.
        QString pv;
        int ultimo = 0;
        if (!paso(p->UltimoNumero(clase, pv, ultimo, mensaje))) return false;
        // With 41 as the last number this gives "00000042". The check below compares texts, so
        // Numero must come with its leading zeros and Sucursal in the form the printer gives its
        // point of sale.
        const QString siguiente = QString::number(ultimo + 1).rightJustified(8, QLatin1Char('0'));
        if (pv != Sucursal || siguiente != Numero) {
            mensaje = QStringLiteral("El controlador fiscal emitiría el número ") + Clave(pv, siguiente) +
                      QStringLiteral(" y el comprobante se grabó con el número ") + Clave(Sucursal, Numero) +
                      QStringLiteral(": no se imprime.");
            return false;
        }
        // Class and letter come from the call, not from the stored row, so they are filled into a
        // copy just before opening.
        fiscal::CabeceraFiscal cabecera = c.cabecera;
        cabecera.Clase = clase;
        cabecera.Letra = Letra;
        // From here on a voucher may be open on the printer, and each early return relies on the
        // cancellation at the end of the method.
        if (!paso(p->Abre(cabecera, mensaje))) return false;
        if (!FacturaAplicada.trimmed().isEmpty() &&
            !paso(p->Texto(QStringLiteral("Factura aplicada: ") + FacturaAplicada.trimmed(), mensaje)))
            return false;
        for (const fiscal::ItemFiscal& it : c.items)
            if (!paso(p->Item(it, mensaje))) return false;
        // Follows the items and precedes the payments; a discount of zero is not sent at all.
        if (Descuento != vb::Currency() && !paso(p->Descuento(QStringLiteral("Descuento"), Descuento, mensaje)))
            return false;
        // Cash, cheques and card go in this order, and an amount of zero sends no payment line.
        const std::pair<QString, vb::Currency> pagos[] = {
            {TextoEfectivo, Efectivo}, {QStringLiteral("Cheques"), Cheques}, {DescripcionTarjeta, Tarjetas}};
        for (const auto& [descripcion, importe] : pagos)
            if (importe != vb::Currency() && !paso(p->Pago(descripcion, importe, mensaje))) return false;
        fiscal::ResultadoFiscal r;
        if (!paso(p->Cierra(r, mensaje))) return false;
        // One differing amount is enough. The exempt amount is not compared, but it is stored with
        // the others once an adjustment is made.
        if (Abs(r.Total - c.total) >= kTolerancia || Abs(r.Neto - c.neto) >= kTolerancia ||
            Abs(r.IVA - c.iva) >= kTolerancia) {
            // The printer's amounts are the fiscal record: the stored header and the totals take them.
            Accion = QStringLiteral("AJUSTARIMPORTES");
            const auto valor = [](const vb::Currency& v) {
                return ModGlobal::gDB->SQLValue(QVariant::fromValue(v), QStringLiteral("@"));
            };
            // The printer's whole VAT goes into ImporteIVA and the other two VAT columns become
            // zero; otherwise the sum of the three, as LeeCpte takes it, would count part of the
            // tax twice.
            QString sql = QStringLiteral("Update  V_MV_CPTE SET Importe = ") + valor(r.Total) +
                          QStringLiteral(", NetoGravado = ") + valor(r.Neto) + QStringLiteral(", NetoNoGravado = ") +
                          valor(r.Exento) + QStringLiteral(", ImporteIVA = ") + valor(r.IVA) +
                          QStringLiteral(", ImporteIVARec = ") + valor(vb::Currency()) +
                          QStringLiteral(", ImporteIVA2 = ") + valor(vb::Currency()) + QStringLiteral(" WHERE TC = '") +
                          ModGlobal::Apostrofos(UtilTexto().Rellena(TC.trimmed(), 4)) +
                          QStringLiteral("' AND IDCOMPROBANTE = '") + ModGlobal::Apostrofos(id) +
                          QStringLiteral("' AND IDCOMPLEMENTO = ") + QString::number(Complemento.toInt());
            ModGlobal::gDB->EjecutaConsultaSQL(sql);
            // The totals in memory take the same six values as the row, so whatever the caller
            // does next with them agrees with the stored header.
            Totales.mTotal = r.Total;
            Totales.mNetoGravado = r.Neto;
            Totales.mNetoNoGravado = r.Exento;
            Totales.mImporteIVA = r.IVA;
            Totales.mImporteIVARec = vb::Currency();
            Totales.mImporteIVA2 = vb::Currency();
        }
        return true;
    };
    bool hecho = false;
    try {
        hecho = emite();
    } catch (const vb::VbError& e) {
        // The error's text replaces any message collected so far, since the exception is what
        // ended the issue.
        mensaje = e.Description;
    }
    if (hecho) return;
    ui::MsgBox(mensaje, ui::vbCritical, QStringLiteral("Controlador Fiscal"));
    // A voucher left open on the printer is cancelled; should that fail, the next start clears it.
    QString otro;
    if (p) p->CancelaAbierto(otro);
    HayError = true;
}

}  // namespace Rt_PrnFiscal
