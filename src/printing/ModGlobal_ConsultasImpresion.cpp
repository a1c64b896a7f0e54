// The side queries of printing: the payment of an invoice by means of payment, an account's
// e-mail addresses for a voucher type, and a voucher's entries handed to the entry printout.
#include "printing/ModGlobal_ConsultasImpresion.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"

namespace ModGlobal {

namespace {

// Answers questions about a stored voucher through the shared connection gDB, with LiteralSQL
// quoting what goes into the SQL text and Texto reading fields back as text. A voucher key is cut
// by position: "000100000123A" gives branch "0001", number "00000123" and letter "A". The payment
// query first finds the receipt that applied the invoice, then sums that receipt's entry lines
// into one Medio per means of payment. The other two gather all their rows and close the recordset
// before going on to the fallback address or the entry printout.
QString Texto(ado::Recordset& rs, const QString& campo) { return UtilTexto().TextoCampo(rs.Fields(campo).Value); }

// The state is tested first, so a recordset that did not open is never asked for its end; a loop
// on this condition then makes no pass.
bool HayFila(ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.EOF_(); }

// A null or invalid field counts as false.
bool Verdadero(ado::Recordset& rs, const QString& campo) {
    const vb::Variant v = rs.Fields(campo).Value;
    return !vb::IsNull(v) && v.isValid() && v.toBool();
}

// One kind of payment: its total, its description and the first description met.
struct Medio {
    // The word given here replaces the account's description once a line's account differs from
    // the first one.
    explicit Medio(const char* palabra) : generico(QLatin1String(palabra)) {}
    QString generico;
    vb::Currency total;
    QString descripcion, primera;

    // A debit line ("D", in either case) adds and any other subtracts: 100 D followed by 30 H
    // leaves 70. Lines of "Caja 1" and then "Caja 2" turn the description into the generic word.
    void Suma(const QString& cuenta, const QString& debeHaber, vb::Currency importe) {
        if (primera.isEmpty()) primera = cuenta;
        descripcion = cuenta.compare(primera, Qt::CaseInsensitive) == 0 ? cuenta : generico;
        total = debeHaber.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 ? total + importe : total - importe;
    }
};

}  // namespace

// Works in two queries: the application row whose origin is this invoice names the receipt, and
// the receipt's entry lines give the amounts. Only the first application row is followed.
void DetalleMediosDePago(const QString& TC, const QString& IdComprobante, vb::Currency& TotalEfectivo,
                         vb::Currency& TotalTarjeta, QString& DescEfectivo, QString& DescTarjeta, QString& DescOtros,
                         vb::Currency& TotalOtros, QString& DescCheque, vb::Currency& TotalCheque) {
    Medio efectivo("EFECTIVO"), tarjeta("TARJETA"), otros("OTROS"), cheque("CHEQUE");
    // Copies the four sums to the output parameters; it runs once before the queries and once
    // after the last line.
    const auto devuelve = [&] {
        TotalEfectivo = efectivo.total;
        TotalTarjeta = tarjeta.total;
        TotalOtros = otros.total;
        TotalCheque = cheque.total;
        DescEfectivo = efectivo.descripcion;
        DescTarjeta = tarjeta.descripcion;
        DescOtros = otros.descripcion;
        DescCheque = cheque.descripcion;
    };
    // Clears the caller's variables now, so that an early return or an error in a query does not
    // leave values of an earlier invoice in them.
    devuelve();
    const QString recibo = TC.compare(QLatin1String("FP"), Qt::CaseInsensitive) == 0 ? QStringLiteral("CBFP")
                                                                                     : QStringLiteral("CBCT");
    ado::Recordset rs;
    QString sql = QStringLiteral("select * from mv_aplicacion where (tc = ") + LiteralSQL(recibo) +
                  QStringLiteral(" ) and sucursal_origen = ") + LiteralSQL(IdComprobante.mid(0, 4)) +
                  QStringLiteral(" and numero_origen = ") + LiteralSQL(IdComprobante.mid(4, 8)) +
                  QStringLiteral(" and letra_origen = ") + LiteralSQL(IdComprobante.mid(12, 1));
    gDB->AbrirRecordset(sql, rs);
    if (!HayFila(rs)) {
        gDB->CierraRecordset(rs);
        return;
    }
    // The receipt's key is copied out here because the same recordset is closed and opened again
    // for the entry lines.
    const QString sucursal = Texto(rs, QStringLiteral("Sucursal")), numero = Texto(rs, QStringLiteral("Numero")),
                  letra = Texto(rs, QStringLiteral("Letra"));
    gDB->CierraRecordset(rs);
    sql = QStringLiteral("Select cuenta,importe, mediodepago, [DEBE-HABER], DESCRIPCION  from mv_asientos INNER JOIN "
                         "ma_cuentas on cuenta = codigo where tc = ") +
          LiteralSQL(recibo) + QStringLiteral(" and sucursal = ") + LiteralSQL(sucursal) +
          QStringLiteral(" and numero = ") + LiteralSQL(numero) + QStringLiteral(" and letra = ") + LiteralSQL(letra) +
          QStringLiteral("  and not MedioDePago is null") +
          // The description follows the receipt's lines in their order, which the server keeps by
          // the entry's key and PostgreSQL, without being asked, does not.
          QStringLiteral(" order by mv_asientos.Id");
    gDB->AbrirRecordset(sql, rs);
    const UtilTexto util;
    for (; HayFila(rs); rs.MoveNext()) {
        const QString medio = Texto(rs, QStringLiteral("mediodepago"));
        // A reference, so that Suma adds to the chosen total itself. Codes other than EF, TJ and
        // CH fall into otros; null codes were already left out by the query.
        Medio& m = medio.compare(QLatin1String("EF"), Qt::CaseInsensitive) == 0   ? efectivo
                   : medio.compare(QLatin1String("TJ"), Qt::CaseInsensitive) == 0 ? tarjeta
                   : medio.compare(QLatin1String("CH"), Qt::CaseInsensitive) == 0 ? cheque
                                                                                  : otros;
        m.Suma(Texto(rs, QStringLiteral("DESCRIPCION")), Texto(rs, QStringLiteral("DEBE-HABER")),
               util.TextoACurrency(Texto(rs, QStringLiteral("importe"))));
    }
    gDB->CierraRecordset(rs);
    devuelve();
}

QString ObtieneEmailCuenta(const QString& TC, const QString& Cuenta) {
    ado::Recordset rs;
    QString sql = QStringLiteral("Select * from ma_contactos where mailPGCB = 1 and CuentaRel = ") + LiteralSQL(Cuenta) +
                  QStringLiteral(" and email <> ''");
    gDB->AbrirRecordset(sql, rs);
    const UtilTexto util;
    QString direcciones;
    for (; HayFila(rs); rs.MoveNext()) {
        bool cuenta;
        if (util.EstaEnLista(TC, {"PG", "OPG", "PGFP", "CB", "CBFP", "CBCT"}))
            cuenta = Verdadero(rs, QStringLiteral("MAILPGCB"));
        else if (TC.compare(QLatin1String("OT"), Qt::CaseInsensitive) == 0)
            cuenta = Verdadero(rs, QStringLiteral("MAILOT"));
        else if (TC.compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0)
            cuenta = Verdadero(rs, QStringLiteral("MAILOC"));
        else
            cuenta = !Texto(rs, QStringLiteral("EMail")).isEmpty();
        // Each address brings its own semicolon, so "a" and "b" give "a;b;"; the last one is cut
        // before returning.
        if (cuenta) direcciones += Texto(rs, QStringLiteral("EMail")) + QLatin1Char(';');
    }
    gDB->CierraRecordset(rs);
    // The account's own address is looked up only when no contact gave one.
    if (direcciones.trimmed().isEmpty())
        direcciones = gDB->DatosTabla(QStringLiteral("ma_cuentasadic"), Cuenta, QStringLiteral("mail"),
                                      QStringLiteral("Codigo"), ado::adBSTR, QString(), true);
    const QString recortado = direcciones.trimmed();
    if (!recortado.isEmpty() && recortado.endsWith(QLatin1Char(';'))) return recortado.left(recortado.size() - 1);
    return direcciones;
}

void DatosAsientoCpte(const QString& TC, const QString& IdComprobante, const QString& Fecha, int16_t ConCentroCosto) {
    const QString sucursal = IdComprobante.mid(0, 4), numero = IdComprobante.mid(4, 8), letra = IdComprobante.mid(12, 1);
    ado::Recordset rs;
    // The grouping folds the many lines of an entry into one row per entry number, month and
    // period, so each entry is shown once.
    QString sql = QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM "
                                 "@ADMIN_MV_ASIENTOS with(nolock) WHERE TC=") +
                  LiteralSQL(TC) + QStringLiteral(" AND SUCURSAL=") + LiteralSQL(sucursal) +
                  QStringLiteral(" AND NUMERO=") + LiteralSQL(numero) + QStringLiteral(" AND LETRA=") +
                  LiteralSQL(letra) + QStringLiteral(" AND FECHA=") + LiteralSQL(Fecha) +
                  QStringLiteral(" GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO");
    gDB->AbrirRecordset(sql, rs);
    struct Asiento {
        QString mes, numero, periodo;
    };
    std::vector<Asiento> asientos;
    for (; HayFila(rs); rs.MoveNext())
        asientos.push_back({Texto(rs, QStringLiteral("Mes_Operativo")), Texto(rs, QStringLiteral("numero asiento")),
                            Texto(rs, QStringLiteral("Periodo"))});
    gDB->CierraRecordset(rs);
    // Runs after the recordset is closed, so no query stays open while the entries are shown. Any
    // nonzero ConCentroCosto asks for cost centres, VB's True (-1) included.
    for (const Asiento& a : asientos)
        ast::ImprimeAsiento(TC, sucursal, numero, letra, a.mes, a.numero, vb::Variant(a.periodo), ConCentroCosto != 0,
                            true, false);
}

}  // namespace ModGlobal
