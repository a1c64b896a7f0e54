/*
 * Checks the stored books against each other with SELECT statements only and tells where two ways
 * of reaching the same figure disagree. RevisaLibros runs six checks on one connection; they share
 * no other state. Each check reads its queries through Lee into Fila rows, gathers them in maps
 * under text or tuple keys, adds a line to `fallas` for each disagreement and closes with a count
 * in `resumen`. Balances and totals are compared through Igual, to the cent. A disagreement does
 * not stop a check: it goes on with the next row.
 */
#include "accounting/RevisionLibros.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_SaldoCuenta.h"
#include "platform/db/Ado.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace libros {

namespace {

using vb::Currency;

// Every row of a query, each column by its name as the query gives it.
struct Fila {
    // Lee stores the names in upper case, so the readers below must be given upper-case names. A
    // name the query did not give reads like a NULL: empty text, zero or false, with no error, so
    // a mistyped alias shows up only as wrong figures.
    QHash<QString, vb::Variant> v;
    QString Texto(const char* c) const {
        const vb::Variant x = v.value(QString::fromLatin1(c));
        return vb::IsNull(x) || vb::IsEmpty(x) ? QString() : x.toString().trimmed();
    }
    // Money; a database NULL is 0.
    Currency Monto(const char* c) const {
        const vb::Variant x = v.value(QString::fromLatin1(c));
        return vb::IsNull(x) || vb::IsEmpty(x) ? Currency() : vb::CCur(x);
    }
    // Goes through the text, so a padded "00000012" reads as 12; a blank or a text that is no
    // number reads as 0.
    long long Entero(const char* c) const { return Texto(c).toLongLong(); }
    // A flag as the engines give it: a bit, a Boolean or a number.
    bool Marca(const char* c) const {
        const vb::Variant x = v.value(QString::fromLatin1(c));
        if (vb::IsNull(x) || vb::IsEmpty(x)) return false;
        // A Boolean is taken apart from the rest because its text would be "true", which
        // toLongLong reads as 0. Any number other than zero counts as set, -1 included.
        return x.typeId() == QMetaType::Bool ? x.toBool() : x.toString().trimmed().toLongLong() != 0;
    }
};

// Copies the whole result before returning, so a caller such as Caja can run another query while
// it walks the rows. A missing or closed recordset gives no rows, which the checks cannot tell
// from an empty table.
std::vector<Fila> Lee(ado::Connection& cn, const QString& sql) {
    std::vector<Fila> out;
    ado::RecordsetPtr rs = cn.Execute(sql);
    if (!rs || rs->State() != ado::adStateOpen) return out;
    for (; !rs->EOF_(); rs->MoveNext()) {
        Fila f;
        for (int i = 0; i < rs->FieldCount(); ++i) f.v.insert(rs->Fields(i).Name.toUpper(), rs->Fields(i).Value);
        out.push_back(std::move(f));
    }
    return out;
}

// Amounts compare to the cent: the books keep two decimals, the engines' sums may carry more.
Currency Centavos(Currency c) {
    // Raw counts ten-thousandths, so 100 of them make a cent; halves go away from zero on both
    // sides. 1.2350 is raw 12350, (12350 + 50) / 100 is 124, giving 1.24, and -1.2350 gives -1.24.
    // Without the sign case, a negative amount would round differently from its positive twin.
    const int64_t r = c.Raw();
    const int64_t m = r >= 0 ? (r + 50) / 100 : (r - 50) / 100;
    return Currency::FromRaw(m * 100);
}
bool Igual(Currency a, Currency b) { return Centavos(a) == Centavos(b); }
QString Importe(Currency c) { return Centavos(c).ToString(); }
// Rates keep their own decimals: they are labels and map keys here, not amounts to round to the
// cent.
QString Tasa(Currency c) { return c.ToString(); }

// ---- entries ----

Revision Asientos(ado::Connection& cn) {
    // An entry is identified by period, record type and number together, so the same number in two
    // periods makes two entries. The query groups by voucher and side, so one entry may arrive in
    // several rows, which are added up before comparing: debits of 100 and 21 against a credit of
    // 121 balance.
    Revision r{QStringLiteral("Cada asiento balanceado (MV_ASIENTOS por número de asiento)"), {}, {}};
    struct Asiento {
        Currency debe, haber;
        QSet<QString> cptes;
    };
    std::map<QString, Asiento> asientos;
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT Periodo AS PERIODO, Tipo_Reg AS TIPO_REG, [NUMERO ASIENTO] AS ASIENTO, TC, Sucursal AS SUCURSAL, "
             "Numero AS NUMERO, Letra AS LETRA, [Debe-Haber] AS DH, SUM(Importe) AS IMPORTE FROM MV_ASIENTOS "
             "GROUP BY Periodo, Tipo_Reg, [NUMERO ASIENTO], TC, Sucursal, Numero, Letra, [Debe-Haber]"))) {
        const QString clave = f.Texto("PERIODO") + QLatin1Char('/') + f.Texto("TIPO_REG") + QLatin1Char('/') +
                              f.Texto("ASIENTO");
        // The side is the debit only for "D" in either case; any other value, a blank one
        // included, adds to the credit.
        Asiento& a = asientos[clave];
        (f.Texto("DH").compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 ? a.debe : a.haber) += f.Monto("IMPORTE");
        a.cptes.insert(f.Texto("TC") + QLatin1Char(' ') + f.Texto("SUCURSAL") + QLatin1Char('-') + f.Texto("NUMERO") +
                       QLatin1Char('-') + f.Texto("LETRA"));
    }
    for (const auto& [clave, a] : asientos) {
        // A QSet has no fixed order; sorting makes the message come out the same on every run.
        QStringList cptes = a.cptes.values();
        cptes.sort();
        if (!Igual(a.debe, a.haber))
            r.fallas << QStringLiteral("asiento %1 (%2): debe %3, haber %4").arg(clave, cptes.join(QLatin1String(", ")),
                                                                                 Importe(a.debe), Importe(a.haber));
    }
    r.resumen = QStringLiteral("%1 asientos").arg(asientos.size());
    return r;
}

// ---- the sales VAT book ----

// The sign a voucher type's amounts take in the books: debit types add, credit types subtract.
QHash<QString, int> Signos(ado::Connection& cn) {
    // insert replaces an earlier value, so a type that came with two different DEBEHABER values
    // would take the sign of the last row read. Anything but "H" counts as positive.
    QHash<QString, int> s;
    for (const Fila& f : Lee(cn, QStringLiteral("SELECT DISTINCT CODIGO, DEBEHABER FROM V_TA_CPTE")))
        s.insert(f.Texto("CODIGO"), f.Texto("DEBEHABER").compare(QLatin1String("H"), Qt::CaseInsensitive) == 0 ? -1 : 1);
    return s;
}

// Works from both ends. The headers are loaded by voucher and each voucher of the book is compared
// with its own; then two queries look for entries and headers the book does not have, and at the
// end the totals per rate are compared.
Revision LibroIva(ado::Connection& cn) {
    Revision r{QStringLiteral("Libro IVA Ventas (LibroIvaVentas) igual al IVA de los comprobantes por alícuota"), {}, {}};
    const QHash<QString, int> signos = Signos(cn);
    // Three places for the three rates compared below, though the loop fills only two. The third
    // stays at zero, so a third amount in the book is reported against 0 and totalled under rate
    // 0.
    struct Cabecera {
        Currency tasa[3], iva[3], total;
        bool anulada = false;
    };
    std::map<QString, Cabecera> cabeceras;
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT TC, SUCURSAL, NUMERO, LETRA, Importe AS IMPORTE, AlicIva AS T1, ImporteIVA AS I1, AlicIva2 AS T2, "
             "ImporteIVA2 AS I2, ANULADA FROM V_MV_CPTE WHERE IdComplemento = 0"))) {
        // The header keeps two rates; a third one of the book has nothing to agree with there.
        Cabecera c;
        const char* tasas[] = {"T1", "T2"};
        const char* ivas[] = {"I1", "I2"};
        for (int i = 0; i < 2; ++i) {
            c.tasa[i] = f.Monto(tasas[i]);
            c.iva[i] = f.Monto(ivas[i]);
        }
        c.total = f.Monto("IMPORTE");
        c.anulada = f.Marca("ANULADA");
        // The key must be put together exactly as `clave` is below; a change in one alone would
        // report every voucher of the book as missing from the headers.
        cabeceras[f.Texto("TC") + QLatin1Char(' ') + f.Texto("SUCURSAL") + QLatin1Char('-') + f.Texto("NUMERO") +
                  QLatin1Char('-') + f.Texto("LETRA")] = c;
    }
    // Both maps are filled in the same step and so hold the same rates. Vouchers left by a
    // `continue` below reach neither, which keeps one such failure from also upsetting the totals.
    std::map<Currency, Currency> libroPorTasa, cptesPorTasa;
    int comprobantes = 0;
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT TC, SUCURSAL, NUMERO, LETRA, SUM(LIVA_TOTAL) AS TOTAL, SUM(LIVA_IMPIVA) AS I1, SUM(LIVA_IMPIVA2) AS I2, "
             "SUM(LIVA_IMPIVA3) AS I3, SUM(LIVA_IMPIVA4) AS I4, COUNT(LIVA_TOTAL) AS RESUMENES FROM LibroIvaVentas "
             "GROUP BY TC, SUCURSAL, NUMERO, LETRA"))) {
        const QString tc = f.Texto("TC");
        const QString clave = tc + QLatin1Char(' ') + f.Texto("SUCURSAL") + QLatin1Char('-') + f.Texto("NUMERO") +
                              QLatin1Char('-') + f.Texto("LETRA");
        ++comprobantes;
        // COUNT(LIVA_TOTAL) skips NULLs, so only the voucher's rows that carry a total are
        // counted. With none or several of them the sums would not be those of one voucher, so its
        // amounts are not compared.
        if (f.Entero("RESUMENES") != 1) {
            r.fallas << QStringLiteral("%1: %2 filas de resumen en el libro (una esperada)").arg(clave).arg(f.Entero("RESUMENES"));
            continue;
        }
        const auto c = cabeceras.find(clave);
        if (c == cabeceras.end()) {
            r.fallas << QStringLiteral("%1: está en el libro y no entre los comprobantes").arg(clave);
            continue;
        }
        // Header amounts are unsigned by type and the book's are signed: for a type with "H", a
        // tax of 21 in the header is expected as -21 in the book. A type not found in V_TA_CPTE
        // counts as positive.
        const Currency signo = Currency::FromInt(signos.value(tc, 1));
        const char* ivas[] = {"I1", "I2", "I3"};
        for (int i = 0; i < 3; ++i) {
            const Currency libro = f.Monto(ivas[i]);
            // A cancelled voucher may be in the book, but only with zero amounts.
            const Currency cpte = c->second.anulada ? Currency() : c->second.iva[i] * signo;
            // Empty places are passed over, so a rate that no voucher used is not listed in the
            // summary.
            if (libro != Currency() || cpte != Currency()) {
                libroPorTasa[c->second.tasa[i]] += libro;
                cptesPorTasa[c->second.tasa[i]] += cpte;
            }
            if (!Igual(libro, cpte))
                r.fallas << QStringLiteral("%1: IVA %2 % en el libro %3, en el comprobante %4")
                                .arg(clave, Tasa(c->second.tasa[i]), Importe(libro), Importe(cpte));
        }
        if (f.Monto("I4") != Currency())
            r.fallas << QStringLiteral("%1: IVA de una cuarta alícuota en el libro (%2) que el comprobante no tiene")
                            .arg(clave, Importe(f.Monto("I4")));
        const Currency total = c->second.anulada ? Currency() : c->second.total * signo;
        if (!Igual(f.Monto("TOTAL"), total))
            r.fallas << QStringLiteral("%1: total en el libro %2, en el comprobante %3")
                            .arg(clave, Importe(f.Monto("TOTAL")), Importe(total));
    }
    // A voucher of a type the book holds whose entry was stored without the book's row.
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT DISTINCT a.TC, a.Sucursal AS SUCURSAL, a.Numero AS NUMERO, a.Letra AS LETRA FROM MV_ASIENTOS a "
             "WHERE a.TC IN (SELECT DISTINCT TC FROM LibroIvaVentas) AND NOT EXISTS (SELECT 1 FROM LibroIvaVentas l "
             "WHERE l.TC = a.TC AND l.SUCURSAL = a.Sucursal AND l.NUMERO = a.Numero AND l.LETRA = a.Letra)")))
        r.fallas << QStringLiteral("%1 %2-%3-%4: su asiento no está en el libro")
                        .arg(f.Texto("TC"), f.Texto("SUCURSAL"), f.Texto("NUMERO"), f.Texto("LETRA"));
    // An invoice, note or ticket is saved with its entry, whose first row is the book's.
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT c.TC, c.SUCURSAL, c.NUMERO, c.LETRA FROM V_MV_CPTE c WHERE c.IdComplemento = 0 "
             "AND c.TC IN ('FC', 'NC', 'ND', 'TK', 'TKFC') AND ISNULL(c.ANULADA, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
             "LibroIvaVentas l WHERE l.TC = c.TC AND l.SUCURSAL = c.SUCURSAL AND l.NUMERO = c.NUMERO AND l.LETRA = c.LETRA)")))
        r.fallas << QStringLiteral("%1 %2-%3-%4: el comprobante no está en el libro")
                        .arg(f.Texto("TC"), f.Texto("SUCURSAL"), f.Texto("NUMERO"), f.Texto("LETRA"));
    QStringList tasas;
    // This can fail although every voucher agreed, because cents are rounded per voucher above and
    // only once here: three vouchers of 10.004 against 10.00 each agree, while their sums, 30.01
    // and 30.00, do not.
    for (const auto& [tasa, iva] : libroPorTasa) {
        tasas << QStringLiteral("%1 %: %2").arg(Tasa(tasa), Importe(iva));
        if (!Igual(iva, cptesPorTasa[tasa]))
            r.fallas << QStringLiteral("alícuota %1 %: el libro suma %2, los comprobantes %3")
                            .arg(Tasa(tasa), Importe(iva), Importe(cptesPorTasa[tasa]));
    }
    r.resumen = QStringLiteral("%1 comprobantes en el libro; IVA por alícuota %2")
                    .arg(comprobantes)
                    .arg(tasas.isEmpty() ? QStringLiteral("ninguno") : tasas.join(QLatin1String(", ")));
    return r;
}

// ---- stock ----

Revision Stock(ado::Connection& cn) {
    // Adds up the movements that are not cancelled by article, deposit and unit, and compares the
    // result with two stored views of the stock: the balances per unit and the article's own
    // stock.
    Revision r{QStringLiteral("Stock de cada artículo igual al stock inicial más sus movimientos"), {}, {}};
    // Balances by article, deposit and the unit the stock is kept in (the base unit a movement
    // names, its own unit otherwise): the opening stock ("SI") and every other movement.
    struct Saldo {
        Currency inicial, movimientos;
    };
    using Clave = std::tuple<QString, QString, QString>;
    std::map<Clave, Saldo> saldos;
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT M.IdArticulo AS ARTICULO, M.IdDeposito AS DEPOSITO, M.TC, M.IdUnidad AS UNIDAD, "
             "M.IdUnidadBase AS UNIDADBASE, SUM(M.Cantidad) AS CANTIDAD, SUM(M.CantidadUD) AS CANTIDADUD, "
             "COUNT(a.IDARTICULO) AS ARTICULOS "
             "FROM V_MV_STOCK M LEFT OUTER JOIN V_MA_ARTICULOS a ON a.IDARTICULO = M.IdArticulo "
             "WHERE ISNULL(M.ANULADO, 0) <> 1 "
             "GROUP BY M.IdArticulo, M.IdDeposito, M.TC, M.IdUnidad, M.IdUnidadBase"))) {
        // The outer join gives a count of 0 when the article does not exist. Such movements are
        // reported here and kept out of `saldos`, so the last loop does not report them again as
        // lacking a balance.
        if (f.Entero("ARTICULOS") == 0) {
            r.fallas << QStringLiteral("movimientos %1 del artículo %2, que no existe").arg(f.Texto("TC"), f.Texto("ARTICULO"));
            continue;
        }
        // The quantity and the unit have to be chosen together. A movement of 2 in unit A with
        // base unit B and CantidadUD 24 adds 24 under B; without a base unit it adds 2 under A.
        const bool enBase = !f.Texto("UNIDADBASE").isEmpty();
        Saldo& s = saldos[{f.Texto("ARTICULO"), f.Texto("DEPOSITO"), enBase ? f.Texto("UNIDADBASE") : f.Texto("UNIDAD")}];
        (f.Texto("TC") == QLatin1String("SI") ? s.inicial : s.movimientos) += enBase ? f.Monto("CANTIDADUD") : f.Monto("CANTIDAD");
    }
    // Cancelled movements are included here, unlike in the sums above: they too need their
    // voucher.
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT M.TC, M.IdComprobante AS CLAVE, COUNT(*) AS FILAS FROM V_MV_STOCK M "
             "WHERE NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = M.TC AND c.IdComprobante = M.IdComprobante) "
             "GROUP BY M.TC, M.IdComprobante")))
        r.fallas << QStringLiteral("%1 %2: %3 movimientos de stock sin su comprobante")
                        .arg(f.Texto("TC"), f.Texto("CLAVE"))
                        .arg(f.Entero("FILAS"));
    // A key without movements counts as zero, so a stored balance with nothing behind it is a
    // failure. It uses find and not [], because [] would add the key to `saldos` and the last loop
    // walks that map.
    const auto Compara = [&](const Clave& clave, Currency stock, const QString& donde) {
        const auto s = saldos.find(clave);
        const Currency inicial = s == saldos.end() ? Currency() : s->second.inicial;
        const Currency movimientos = s == saldos.end() ? Currency() : s->second.movimientos;
        if (!Igual(stock, inicial + movimientos))
            r.fallas << QStringLiteral("artículo %1, depósito %2, unidad %3: %4 %5, inicial %6 más movimientos %7")
                            .arg(std::get<0>(clave), std::get<1>(clave), std::get<2>(clave), donde, Importe(stock),
                                 Importe(inicial), Importe(movimientos));
    };
    // Each unit balance the counter shows, and the article's stock in its own unit.
    std::set<Clave> vistos;
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT IDARTICULO AS ARTICULO, IDDEPOSITO AS DEPOSITO, IDUNIDAD AS UNIDAD, STOCK FROM STK_SALDOS_UNIDADES"))) {
        const Clave clave{f.Texto("ARTICULO"), f.Texto("DEPOSITO"), f.Texto("UNIDAD")};
        // Only the balances per unit are noted as seen; the article's own stock below does not
        // count as showing a movement.
        vistos.insert(clave);
        Compara(clave, f.Monto("STOCK"), QStringLiteral("saldo"));
    }
    int articulos = 0;
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT IDARTICULO AS ARTICULO, Deposito AS DEPOSITO, IDUNIDAD AS UNIDAD, Stock AS STOCK FROM STK_MA_ARTICULOS "
             "WHERE NOT Deposito IS NULL"))) {
        // Counts rows with a deposit, so an article kept in two deposits counts twice.
        ++articulos;
        Compara({f.Texto("ARTICULO"), f.Texto("DEPOSITO"), f.Texto("UNIDAD")}, f.Monto("STOCK"), QStringLiteral("stock"));
    }
    // A key with movements needs its balance row even when they add up to zero, since a missing
    // row is itself the failure.
    for (const auto& [clave, s] : saldos)
        if (!vistos.count(clave))
            r.fallas << QStringLiteral("artículo %1, depósito %2, unidad %3: %4 en movimientos y ningún saldo que los muestre")
                            .arg(std::get<0>(clave), std::get<1>(clave), std::get<2>(clave), Importe(s.inicial + s.movimientos));
    r.resumen = QStringLiteral("%1 artículos por depósito, %2 saldos por unidad").arg(articulos).arg(vistos.size());
    return r;
}

// ---- customers ----

Revision Saldos(ado::Connection& cn) {
    // Compares each balance with unpaid vouchers less pending credits. With 500 unpaid and 120 in
    // credits, the balance has to be 380.
    Revision r{QStringLiteral("Saldo de cada cliente igual a la suma de sus comprobantes abiertos"), {}, {}};
    // The open amounts are in each voucher's currency and the balance in pesos: each at its rate.
    const auto enPesos = [](const char* vista) {
        // CotizacionAPesos is given the alias "c", so the header joined below must keep that name.
        // IdComplemento = 0 takes the main header alone, so that complements of a voucher do not
        // repeat its open amount in the sum.
        return QStringLiteral("SELECT v.Cuenta AS CUENTA, SUM(v.SALDO * ") + ModGlobal::CotizacionAPesos(QStringLiteral("c")) +
               QStringLiteral(") AS SALDO FROM ") +
               QLatin1String(vista) +
               QStringLiteral(" v INNER JOIN V_MV_CPTE c ON c.TC = v.TC AND c.IdComprobante = v.IdComprobante AND "
                              "c.IdComplemento = 0 GROUP BY v.Cuenta");
    };
    std::map<QString, Currency> abiertos;
    for (const Fila& f : Lee(cn, enPesos("VE_CPTES_IMPAGOS"))) abiertos[f.Texto("CUENTA")] += f.Monto("SALDO");
    for (const Fila& f : Lee(cn, enPesos("VE_CPTES_CREDITOS_PENDIENTES"))) abiertos[f.Texto("CUENTA")] -= f.Monto("SALDO");
    int cuentas = 0;
    std::set<QString> vistas;
    for (const Fila& f : Lee(cn, QStringLiteral("SELECT Cuenta AS CUENTA, Saldo AS SALDO FROM Ve_SaldosCta"))) {
        const QString cuenta = f.Texto("CUENTA");
        vistas.insert(cuenta);
        ++cuentas;
        // Asks with count first, because [] would add an empty account to `abiertos`.
        const Currency items = abiertos.count(cuenta) ? abiertos[cuenta] : Currency();
        if (!Igual(f.Monto("SALDO"), items))
            r.fallas << QStringLiteral("cuenta %1: saldo %2, comprobantes abiertos %3")
                            .arg(cuenta, Importe(f.Monto("SALDO")), Importe(items));
    }
    // An account missing from the balances is a failure only if something is open: vouchers and
    // credits that cancel out need no balance row.
    for (const auto& [cuenta, items] : abiertos)
        if (!vistas.count(cuenta) && items != Currency())
            r.fallas << QStringLiteral("cuenta %1: comprobantes abiertos %2 y ningún saldo").arg(cuenta, Importe(items));
    r.resumen = QStringLiteral("%1 cuentas").arg(cuentas);
    return r;
}

// ---- cash ----

// A setting's value, trimmed; empty when there is none.
QString Ajuste(ado::Connection& cn, const char* clave) {
    // `clave` is joined to the text as it is, so callers must pass a fixed name without
    // apostrophes. If the setting has several rows, the first one read is used.
    const std::vector<Fila> f = Lee(cn, QStringLiteral("SELECT Valor AS VALOR FROM TA_CONFIGURACION WHERE Clave = '") +
                                            QString::fromLatin1(clave) + QLatin1Char('\''));
    return f.empty() ? QString() : f.front().Texto("VALOR");
}

// Finds the cash account first, then checks two figures stored in each closing against that
// account's entries of the operating day: the cash and the difference of the till.
Revision Caja(ado::Connection& cn) {
    Revision r{QStringLiteral("Efectivo de cada cierre Z igual al de la cuenta de caja en sus asientos del día"), {}, {}};
    QString cuentaCaja;
    const QString opcional = Ajuste(cn, "MedioDePagoContado");
    // The cash account is the first one whose optional code equals the setting. With a blank
    // setting, or no such account, cuentaCaja stays empty.
    for (const Fila& f : Lee(cn, QStringLiteral("SELECT CODIGO, CodigoOpcional AS OPCIONAL FROM MA_CUENTAS WHERE NOT CodigoOpcional IS NULL")))
        if (cuentaCaja.isEmpty() && !opcional.isEmpty() && f.Texto("OPCIONAL") == opcional) cuentaCaja = f.Texto("CODIGO");
    int cierres = 0;
    for (const Fila& z : Lee(cn, QStringLiteral(
             "SELECT IdCierre AS CIERRE, FechaOperativa AS FECHA, IdCaja AS CAJA, TotalEfectivo AS EFECTIVO, "
             "TotalEfectivoInformado AS INFORMADO, CambioInicial AS CAMBIO, DifCaja AS DIFERENCIA "
             "FROM V_MV_CIERRECAJA WHERE NOT FECHACIERRE IS NULL ORDER BY IdCierre"))) {
        ++cierres;
        // The engines keep the operating date as a date; a text one is day/month/year.
        const vb::Variant fecha = z.v.value(QStringLiteral("FECHA"));
        const QDate dia = fecha.typeId() == QMetaType::QDateTime ? fecha.toDateTime().date()
                          : fecha.typeId() == QMetaType::QDate   ? fecha.toDate()
                                                                 : QDate::fromString(z.Texto("FECHA"), QStringLiteral("dd/MM/yyyy"));
        // Without a valid day the date range below cannot be built, so the closing is reported and
        // left unchecked, though it still counts in the summary.
        if (!dia.isValid()) {
            r.fallas << QStringLiteral("cierre %1: la fecha operativa \"%2\" no es una fecha").arg(z.Texto("CIERRE"), z.Texto("FECHA"));
            continue;
        }
        // The cash box's own code, as the saves store it (right-aligned in four).
        const QString caja = z.v.value(QStringLiteral("CAJA")).toString();
        // The range runs from the day up to, but not including, the next one, so entries that
        // carry a time of day are included. Entries whose origin starts with "TRANSF:" are left
        // out; NULL origins are named apart, because comparing NULL with <> is not true and would
        // drop them.
        const std::vector<Fila> suma = Lee(cn, QStringLiteral(
            "SELECT SUM(Importe * CASE WHEN [Debe-Haber] = 'D' THEN 1 ELSE -1 END) AS SALDO FROM MV_ASIENTOS "
            "WHERE Cuenta = %1 AND IdCajas = %2 AND Fecha >= '%3' AND Fecha < '%4' "
            "AND (CPTE_ORIGEN IS NULL OR SUBSTRING(CPTE_ORIGEN,1,7) <> 'TRANSF:')")
                                                   .arg(ModGlobal::LiteralSQL(cuentaCaja), ModGlobal::LiteralSQL(caja), dia.toString(QStringLiteral("yyyyMMdd")),
                                                        dia.addDays(1).toString(QStringLiteral("yyyyMMdd"))));
        // A SUM over no entries is a single NULL, which Monto reads as 0: a day without cash
        // entries is compared as zero.
        const Currency libros = suma.empty() ? Currency() : suma.front().Monto("SALDO");
        // What the till should hold: the opening change and the day's cash, withdrawals in it.
        const Currency diferencia = z.Monto("INFORMADO") - (libros + z.Monto("CAMBIO"));
        if (!Igual(diferencia, z.Monto("DIFERENCIA")))
            r.fallas << QStringLiteral("cierre %1: diferencia de caja %2; informado %3 menos cambio %4 y efectivo %5 da %6")
                            .arg(z.Texto("CIERRE"), Importe(z.Monto("DIFERENCIA")), Importe(z.Monto("INFORMADO")),
                                 Importe(z.Monto("CAMBIO")), Importe(libros), Importe(diferencia));
        // Checked apart from the difference above, so one closing can give two failures.
        if (!Igual(libros, z.Monto("EFECTIVO")))
            r.fallas << QStringLiteral("cierre %1 (caja %2, %3): efectivo del cierre %4, cuenta de caja %5 en los asientos %6")
                            .arg(z.Texto("CIERRE"), caja.trimmed(), z.Texto("FECHA"), Importe(z.Monto("EFECTIVO")), cuentaCaja,
                                 Importe(libros));
    }
    r.resumen = QStringLiteral("%1 cierres").arg(cierres);
    return r;
}

// ---- booklets ----

Revision Talonarios(ado::Connection& cn) {
    // Gathers the numbers in use by series (type, point of sale and letter) from two sources, then
    // walks the booklets and compares each counter with the numbers stored in its series.
    Revision r{QStringLiteral("Ningún número de talonario usado dos veces ni salteado"), {}, {}};
    // Types numbered under another type's booklets (setting NUM_ + type).
    QHash<QString, QString> alias;
    // The brackets make the underscore literal, as a bare one in LIKE matches any character.
    // mid(4) drops "NUM_": a setting NUM_TK with value FC files the TK vouchers under the series
    // of FC.
    for (const Fila& f : Lee(cn, QStringLiteral("SELECT Clave AS CLAVE, Valor AS VALOR FROM TA_CONFIGURACION WHERE Clave LIKE 'NUM[_]%'")))
        if (!f.Texto("VALOR").isEmpty()) alias.insert(f.Texto("CLAVE").mid(4).toUpper(), f.Texto("VALOR").toUpper());
    // The numbers stored per numbering type, point of sale and letter, with how many vouchers hold each.
    std::map<QString, std::map<long long, QStringList>> usados;
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT TC, SUCURSAL, NUMERO, LETRA, IdComplemento AS COMPLEMENTO, IdComprobante AS CLAVE FROM V_MV_CPTE"))) {
        const QString tc = f.Texto("TC").toUpper();
        // The key is the point of sale, the number and the letter the voucher shows.
        if (f.Texto("CLAVE") != f.Texto("SUCURSAL") + f.Texto("NUMERO") + f.Texto("LETRA"))
            r.fallas << QStringLiteral("%1 %2: guardado con el número %3-%4-%5")
                            .arg(tc, f.Texto("CLAVE"), f.Texto("SUCURSAL"), f.Texto("NUMERO"), f.Texto("LETRA"));
        // The point of sale goes in as a number, so "0001" and "1" make the same series. The
        // booklets build their key the same way below, and the two forms must change together.
        const QString serie = alias.value(tc, tc) + QLatin1Char(' ') + QString::number(f.Entero("SUCURSAL")) +
                              QLatin1Char(' ') + f.Texto("LETRA").toUpper();
        // The length of the list is the number of vouchers holding the number, and its texts name
        // them in the message. A complement is marked after a slash and counts as one more use.
        usados[serie][f.Entero("NUMERO")] << tc + (f.Entero("COMPLEMENTO") ? QLatin1String("/") + f.Texto("COMPLEMENTO") : QString());
    }
    // Booklets of the system "Contable" record each number they give in V_MV_CTROL_CPTE; their
    // vouchers (a cash withdrawal) are entries, not headers.
    std::map<QString, std::map<long long, QStringList>> controlados;
    for (const Fila& f : Lee(cn, QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA FROM V_MV_CTROL_CPTE"))) {
        const QString tc = f.Texto("TC").toUpper();
        controlados[tc + QLatin1Char(' ') + QString::number(f.Entero("SUCURSAL")) + QLatin1Char(' ') + f.Texto("LETRA").toUpper()]
                   [f.Entero("NUMERO")]
            << tc;
    }
    // The booklets of the types that reach the customer's account, per letter they have numbered:
    // the counter keeps the next number.
    int series = 0;
    // The column aliases follow the pattern letter plus _SUC, _DESDE or _NRO, from which the loop
    // builds the names it reads. A letter in LETRAS without such columns reads as 0 and is passed
    // over, so a new letter has to be added to this query.
    for (const Fila& f : Lee(cn, QStringLiteral(
             "SELECT CODIGO, TALONARIO, LETRAS, DEBEHABER, SISTEMA, A_SUC_DEFAULT AS A_SUC, A_NRO_DESDE AS A_DESDE, A_ULTIMO_NRO AS A_NRO, "
             "B_SUC_DEFAULT AS B_SUC, B_NRO_DESDE AS B_DESDE, B_ULTIMO_NRO AS B_NRO, C_SUC_DEFAULT AS C_SUC, C_NRO_DESDE AS C_DESDE, C_ULTIMO_NRO AS C_NRO, "
             "E_SUC_DEFAULT AS E_SUC, E_NRO_DESDE AS E_DESDE, E_ULTIMO_NRO AS E_NRO, M_SUC_DEFAULT AS M_SUC, M_NRO_DESDE AS M_DESDE, M_ULTIMO_NRO AS M_NRO, "
             "R_SUC_DEFAULT AS R_SUC, R_NRO_DESDE AS R_DESDE, R_ULTIMO_NRO AS R_NRO, X_SUC_DEFAULT AS X_SUC, X_NRO_DESDE AS X_DESDE, X_ULTIMO_NRO AS X_NRO "
             "FROM V_TA_CPTE WHERE DEBEHABER IN ('D', 'H') ORDER BY CODIGO, TALONARIO"))) {
        const QString letras = f.Texto("LETRAS").toUpper();
        for (const QChar letra : letras) {
            const QByteArray l = QString(letra).toLatin1();
            const long long sucursal = f.Entero((l + "_SUC").constData());
            const long long proximo = f.Entero((l + "_NRO").constData());
            // A booklet without a starting number counts from 1, so a counter at 0 or 1 means
            // nothing has been given yet.
            const long long desde = std::max(1LL, f.Entero((l + "_DESDE").constData()));
            if (sucursal <= 0 || proximo <= desde) continue;   // nothing numbered from this booklet yet
            const QString tc = f.Texto("CODIGO").toUpper();
            const QString serie = tc + QLatin1Char(' ') + QString::number(sucursal) + QLatin1Char(' ') + letra;
            const QString nombre = QStringLiteral("%1 %2-%3").arg(tc, QString::number(sucursal).rightJustified(4, QLatin1Char('0')), letra);
            ++series;
            // Booklets of "Contable" are looked up among the controlled numbers, the others among
            // the voucher headers; searching the wrong source would report the booklet as having
            // no vouchers.
            auto& fuente = f.Texto("SISTEMA").compare(QLatin1String("Contable"), Qt::CaseInsensitive) == 0 ? controlados : usados;
            const auto u = fuente.find(serie);
            // A counter that has advanced with nothing stored is reported once, without listing
            // each number as skipped.
            if (u == fuente.end() || u->second.empty()) {
                r.fallas << QStringLiteral("%1: el talonario está en el %2 y no hay comprobantes").arg(nombre).arg(proximo);
                continue;
            }
            // The map is ordered by number, so its ends are the lowest and the highest stored.
            const long long primero = u->second.begin()->first;
            const long long ultimo = u->second.rbegin()->first;
            for (const auto& [numero, tipos] : u->second)
                if (tipos.size() > 1)
                    r.fallas << QStringLiteral("%1: el número %2 usado %3 veces (%4)")
                                    .arg(nombre)
                                    .arg(numero)
                                    .arg(tipos.size())
                                    .arg(tipos.join(QLatin1String(", ")));
            QList<long long> faltan;
            // Gaps are looked for from the first stored number, not from the booklet's start, up
            // to the one before the next to give: with 5, 6 and 8 stored and 10 next, 7 and 9 are
            // missing. The search stops once it has 21, which keeps the message short when the gap
            // is wide.
            for (long long n = primero; n < proximo && faltan.size() <= 20; ++n)
                if (!u->second.count(n)) faltan << n;
            if (!faltan.isEmpty()) {
                QStringList t;
                for (long long n : faltan) t << QString::number(n);
                r.fallas << QStringLiteral("%1: números salteados antes del próximo del talonario (%2): %3")
                                .arg(nombre)
                                .arg(proximo)
                                .arg(t.join(QLatin1String(", ")));
            }
            // Equality fails too, because the counter holds the number still to be given: with 12
            // stored and 12 next, 12 would be used again.
            if (ultimo >= proximo)
                r.fallas << QStringLiteral("%1: el número %2 está guardado y el talonario da el %3").arg(nombre).arg(ultimo).arg(proximo);
        }
    }
    r.resumen = QStringLiteral("%1 talonarios con números dados").arg(series);
    return r;
}

}  // namespace

// A braced list is evaluated from left to right, so the checks run and are returned in this order.
// No error is caught here: an exception in one check ends the whole revision without results.
std::vector<Revision> RevisaLibros(ado::Connection& cn) {
    return {Asientos(cn), LibroIva(cn), Stock(cn), Saldos(cn), Caja(cn), Talonarios(cn)};
}

}  // namespace libros
