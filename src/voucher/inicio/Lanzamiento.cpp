// Cutting the launch texts of the voucher window into values.
#include "voucher/inicio/Lanzamiento.h"
#include "common/UtilTexto.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QStringList>

namespace voucher {

namespace {

// Both failures of HastaBarra end here, a key that is not found and a value with no closing bar,
// so error 5 names the key in either case.
[[noreturn]] void SinCierre(const QString& clave) {
    throw vb::VbError(5, QStringLiteral("Falta el cierre \"|\" del parámetro %1 en la línea de comandos").arg(clave),
                      QStringLiteral("Form_Load"));
}

// The text after the first Clave (with its colon or equals sign) up to the next "|".
QString HastaBarra(const QString& linea, const QString& clave) {
    const int at = linea.indexOf(clave, 0, Qt::CaseInsensitive);
    // The callers look only for the word without its sign, so "@VIAJE" with no "=" gets this far
    // and fails here.
    if (at < 0) SinCierre(clave);
    const int desde = at + clave.size();
    const int barra = linea.indexOf(QLatin1Char('|'), desde);
    if (barra < 0) SinCierre(clave);
    // For "@VIAJE=123|", at is 0, desde 7 and barra 10, which cuts the three characters "123". A
    // bar right after the key gives an empty value, not an error.
    return linea.mid(desde, barra - desde);
}
}  // namespace

QString Tramo(const QString& texto, int desde, int cantidad) {
    // An empty text has size 0, so every start is out of range and the result is empty; callers
    // can cut short texts without checking their length first.
    if (desde < 1 || desde > texto.size()) return QString();
    return cantidad < 0 ? texto.mid(desde - 1) : texto.mid(desde - 1, cantidad);
}

QString CodigoDesdeTreinta(const QString& entrada) { return Tramo(entrada, 30).trimmed(); }

// "000100001234A" gives "0001", "00001234" and "A". A shorter key leaves its last parts empty, and
// characters past the 13th are ignored, so callers may pass a longer text and read its tail from
// position 14 themselves.
ClaveCpteTexto ClaveCpteTexto::Corta(const QString& clave) {
    return {Tramo(clave, 1, 4), Tramo(clave, 5, 8), Tramo(clave, 13, 1)};
}

bool PiezasAutoCptes::GrabaEnseguida() const {
    return Bandera == QLatin1String("0") || MismoTexto(Bandera, "Falso") || MismoTexto(Bandera, "False");
}

PiezasAutoCptes PiezasAutoCptes::Lee(const QString& p) {
    // Empty pieces are kept, so two bars in a row still hold a position; piece 0 is the launch
    // word and is not read.
    const QStringList piezas = p.split(QLatin1Char('|'));
    const auto pieza = [&piezas](int i) {
        if (i >= piezas.size()) throw vb::VbError(9, QStringLiteral("El subíndice está fuera del intervalo"),
                                                  QStringLiteral("Form_Load"));
        return piezas.at(i);
    };
    PiezasAutoCptes a;
    a.Tipo = pieza(1);
    a.Cuenta = pieza(2);
    // An "@" after the first character sends the rest to the account's branch.
    const int arroba = a.Cuenta.indexOf(QLatin1Char('@'));
    if (arroba > 0) {
        // The branch has to be taken before the next line shortens Cuenta: "C001@2" becomes branch
        // "2" and account "C001".
        a.Sucursal = a.Cuenta.mid(arroba + 1);
        a.Cuenta = a.Cuenta.left(arroba);
    }
    a.Fecha = pieza(3);
    a.Concepto = pieza(4);
    a.Bandera = pieza(5);
    return a;
}

LineaAgenda ArmaLineaAgenda(double Cuotas, double NroUltimaCuota, const QString& Detalle, const QString& Importe,
                            const QString& Fecha) {
    LineaAgenda l;
    if (Cuotas > 0) {
        // The default Vacia = true marks the row as empty: instalment 13 of 12 gives no text and
        // no amount.
        if (NroUltimaCuota > Cuotas) return l;
        l.Vacia = false;
        l.Detalle = Detalle + QStringLiteral(" Cuota ") + vb::CStr(vb::Variant(NroUltimaCuota)) + QStringLiteral(" de ") +
                    vb::CStr(vb::Variant(Cuotas));
        l.SinIva = Importe;
        return l;
    }
    l.Vacia = false;
    const QDate dia = vb::CDate(vb::Variant(Fecha)).date();
    l.Detalle = Detalle;
    // The month has no leading zero, so a date in March 2024 puts "3/2024" in the text.
    l.Detalle.replace(QStringLiteral("<PERIODO>"), QString::number(dia.month()) + QLatin1Char('/') + QString::number(dia.year()),
                      Qt::CaseInsensitive);
    l.SinIva = Importe;
    // The stamp duty is recognised by the whole detail, and its amount then goes into both amount
    // columns.
    if (MismoTexto(Detalle.trimmed(), "ESTAMPCABA")) {
        l.Importe = Importe;
        l.SinIvaMarca = QStringLiteral("-1");
    }
    return l;
}

std::optional<QString> ClaveModificacionPedidos(const QString& p) {
    if (!p.contains(QLatin1String("ModificacionPedidos|"), Qt::CaseInsensitive)) return std::nullopt;
    // The cut is at the first bar of the whole text. With nothing after it the result is an empty
    // key, which is not the same as nullopt.
    return p.mid(p.indexOf(QLatin1Char('|')) + 1);
}

RemitoDePedido LeeRemitoDePedido(const QString& p) {
    // The 3 skips the bar and the two letters after it: in "RM|NP000100001234A7" the bar is at 2,
    // the key starts at 5 and the route is "7". The text must hold a bar for this count to fit.
    const QString resto = p.mid(p.indexOf(QLatin1Char('|')) + 3);
    return {ClaveCpteTexto::Corta(resto), Tramo(resto, 14)};
}

ClaveCpteTexto ClaveModificacionRecepcion(const QString& p) {
    const QString resto = p.mid(p.indexOf(QLatin1Char('|')) + 1);
    return {Tramo(resto, 1, 4), Tramo(resto, 6, 8), Tramo(resto, 15, 1)};
}

std::optional<CpteAplicado> LeeCpteAplicado(const QString& p, const QString& linea) {
    QString valor;
    bool deLinea = false;
    if (p.contains(QLatin1String("CPTE_AP"), Qt::CaseInsensitive)) {
        valor = p;
        // This form needs no closing bar: all that remains after the word is the value, with the
        // key in characters 1 to 13 and TC from 14 on.
        valor.remove(QStringLiteral("CPTE_AP:"), Qt::CaseInsensitive);
    } else if (linea.contains(QLatin1String("@CPTE_AP"), Qt::CaseInsensitive)) {
        valor = HastaBarra(linea, QStringLiteral("@CPTE_AP:"));
        deLinea = true;
    } else {
        return std::nullopt;
    }
    return CpteAplicado{ClaveCpteTexto::Corta(valor), Tramo(valor, 14).trimmed(), deLinea};
}

QString LeeViaje(const QString& linea) {
    if (!linea.contains(QLatin1String("@VIAJE"), Qt::CaseInsensitive)) return QString();
    return HastaBarra(linea, QStringLiteral("@VIAJE="));
}

QString EntradaTipoUnico(const QString& p) {
    static const struct {
        const char* texto;
        const char* descripcion;
    } kTipos[] = {{"NCFP", "Nota de Crédito Proforma"}, {"FP", "Factura Proforma"}, {"FC", "Factura"},
                  {"NC", "Nota de Credito"},           {"ND", "Nota de Debito"},   {"REC", "Recepción de Equipo"},
                  {"PR", "Presupuestos"}};
    for (const auto& t : kTipos)
        if (MismoTexto(p, t.texto)) return EntradaTC(QString::fromUtf8(t.descripcion), QLatin1String(t.texto));
    return QString();
}

}  // namespace voucher
