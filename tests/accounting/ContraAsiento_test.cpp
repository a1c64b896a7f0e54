// The reversal of a stored entry: its statements run on the database and the new lines read back,
// the application moved onto the reversal, the origin's state reset of a pending supplier credit
// note, and a seeded set of balanced entries whose reversals cancel them account by account.
#include "NumeracionFixture.h"
#include "platform/vb/Conversions.h"
#include <map>
#include <random>

namespace {

using numeraciontest::NumeracionTest;
using vb::Currency;

// One row of MV_ASIENTOS as read back. A null Vencimiento leaves an invalid date and a null
// ChPropio reads as false.
struct Leida {
    int id = 0;
    QString cuenta, dh, tc, letra, conciliado, detalle, tcOrigen, cpteOrigen, moneda, observaciones;
    Currency importe;
    int asiento = 0;
    QDateTime fecha, vencimiento;
    double cotizacion = 0;
    bool chPropio = false;
};

class ContraAsientoTest : public NumeracionTest {
protected:
    // One stored line of voucher tc 0001 numero A; `extra` adds "COLUMN=literal" pairs.
    static void Linea(const QString& tc, const QString& numero, int secuencia, const QString& cuenta,
                      const QString& dh, Currency importe, const QString& fecha = "15/03/2024",
                      const QString& extra = QString(), int asiento = 57) {
        // The two lists run in parallel: a column added to one needs its value at the same place
        // in the other. The operating month is cut from the date, so "16/04/2024" gives 4, while
        // the period is fixed at 2024; dates of another year would not fit it.
        QStringList columnas{"Fecha", "Mes_Operativo", "[NUMERO ASIENTO]", "Cuenta", "Secuencia", "[Debe-Haber]",
                             "Importe", "Periodo", "TC", "Sucursal", "Numero", "Letra", "Tipo_Reg"};
        QStringList valores{"'" + fecha + "'", QString::number(fecha.mid(3, 2).toInt()), QString::number(asiento),
                            "'" + cuenta + "'", QString::number(secuencia), "'" + dh + "'",
                            QString::number(importe.Raw() / 10000.0, 'f', 4), "2024", "'" + tc + "'", "'0001'",
                            "'" + numero + "'", "'A'", "'VTAS'"};
        // The pairs are divided by a comma and a blank, so a literal must not contain both
        // together. Only the first equals sign divides name from value; later ones stay in the
        // value.
        for (const QString& par : extra.split(", ", Qt::SkipEmptyParts)) {
            columnas << par.section('=', 0, 0);
            valores << par.section('=', 1);
        }
        Sql("INSERT INTO MV_ASIENTOS (" + columnas.join(", ") + ") VALUES (" + valores.join(", ") + ")");
    }

    static std::vector<Leida> Lee(const QString& condicion) {
        // Ordered by sequence so that a stored line and its reversal stand at the same index and
        // can be compared one to one.
        QString sql = "SELECT * FROM MV_ASIENTOS WHERE " + condicion + " ORDER BY Secuencia";
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        std::vector<Leida> filas;
        const UtilTexto u;
        for (; !rs.EOF_(); rs.MoveNext()) {
            const auto t = [&](const char* c) { return u.TextoCampo(rs.Fields(c).Value); };
            Leida l;
            l.id = vb::CLng(rs.Fields("Id").Value);
            l.cuenta = t("Cuenta");
            l.dh = t("Debe-Haber");
            l.tc = t("TC");
            l.letra = t("Letra");
            l.conciliado = t("CONCILIADO");
            l.detalle = t("Detalle");
            l.tcOrigen = t("Tc_Origen");
            l.cpteOrigen = t("CPTE_ORIGEN");
            l.moneda = t("Moneda");
            l.observaciones = t("TJ_Observaciones");
            l.importe = vb::CCur(rs.Fields("Importe").Value);
            l.asiento = vb::CLng(rs.Fields("NUMERO ASIENTO").Value);
            l.fecha = vb::CDate(rs.Fields("Fecha").Value);
            if (!vb::IsNull(rs.Fields("Vencimiento").Value)) l.vencimiento = vb::CDate(rs.Fields("Vencimiento").Value);
            l.cotizacion = vb::CDbl(rs.Fields("cotizacion").Value);
            l.chPropio = !vb::IsNull(rs.Fields("ChPropio").Value) && vb::CBool(rs.Fields("ChPropio").Value);
            filas.push_back(l);
        }
        ModGlobal::gDB->CierraRecordset(rs);
        return filas;
    }

    // Branch 0001 and letter A are fixed to match what Linea stores. The result is only text:
    // nothing changes in the database until a test passes it to Sql.
    static QString Reversion(const QString& tc, const QString& numero, const QString& tipo, bool apl,
                             const QString& tcGen = "ND", const QString& cpteGen = "000100000009A") {
        return ast::GeneraContraAsiento(tc, "0001", numero, "A", tipo, apl, QVariant(tcGen), QVariant(cpteGen));
    }

    testenv::GtestOperator op;
};

TEST_F(ContraAsientoTest, LineasDeLaReversion) {
    // The three lines differ in what the reversal must decide. Their sides are D, a lower-case h
    // and an X; their dates fall in two months; and only the first has the optional columns
    // filled, so the others show what happens to nulls.
    Linea("FC  ", "00000007", 1, "2", "D", Currency::FromDouble(1210), "15/03/2024 10:30:00",
          "CabCuenta='2', cotizacion=1234.567891, ChPropio=1, Moneda='   1', Tc_Origen='FC  ', "
          "CPTE_ORIGEN='000100000003A', TJ_Observaciones='O''Brien', Vencimiento='20/04/2024', Detalle='venta'");
    Linea("FC  ", "00000007", 2, "4.1.01", "h", Currency::FromDouble(1000), "16/03/2024");
    Linea("FC  ", "00000007", 3, "2.1.05", "X", Currency::FromDouble(210), "16/04/2024");
    const auto guardadas = Lee("TC = 'FC' AND Numero = '00000007'");
    ASSERT_EQ(guardadas.size(), 3u);
    // The last line's month, period and register type number the reversal.
    const int esperado = ast::ObtieneNroAsiento(4, 2024, QString("VTAS")) + 2;

    const QString texto = Reversion("FC", "00000007", "NC", false);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_EQ(texto.count("INSERT INTO MV_ASIENTOS"), 3);
    EXPECT_FALSE(texto.contains("MV_APLICACION"));
    // No marker may be left over in the text, and Id is not among the columns: the copy must not
    // carry the identity of the original, so each new line gets its own.
    EXPECT_FALSE(texto.contains("*@@@@*"));
    EXPECT_TRUE(texto.startsWith("\r\rINSERT INTO MV_ASIENTOS (")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("[Id]", Qt::CaseInsensitive));
    Sql(texto);

    // The reversal keeps the number of its origin and differs in type and in the letter C, which
    // is what finds it here.
    const auto nuevas = Lee("TC = 'NC' AND Numero = '00000007' AND Letra = 'C'");
    ASSERT_EQ(nuevas.size(), 3u);
    // D turns into H; the lower-case h turns into D, and so does the X, which is neither side.
    const char* const lados[] = {"H", "D", "D"};
    for (size_t i = 0; i < nuevas.size(); ++i) {
        const Leida &n = nuevas[i], &g = guardadas[i];
        EXPECT_EQ(n.dh, lados[i]) << i;
        EXPECT_EQ(n.tc, "NC  ");
        EXPECT_EQ(n.conciliado, "1");
        EXPECT_EQ(n.asiento, esperado);
        EXPECT_EQ(n.cuenta, g.cuenta);
        EXPECT_EQ(n.importe, g.importe);
        EXPECT_EQ(n.fecha, g.fecha);
        EXPECT_NE(n.id, g.id);
        // The detail names the reversed voucher first and then the one that generated it; the
        // stored text "venta" is replaced.
        EXPECT_EQ(n.detalle, "Contra Asiento: FC 000100000007A (Generado por ND 000100000009A)");
        EXPECT_EQ(n.tcOrigen, "ND  ");
        EXPECT_EQ(n.cpteOrigen, "000100000009A");
    }
    EXPECT_NE(nuevas[0].id, nuevas[1].id);
    // The time of day survives the copy. A date written without its time would come back as
    // midnight.
    EXPECT_EQ(nuevas[0].fecha, QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    EXPECT_EQ(nuevas[0].vencimiento, QDateTime(QDate(2024, 4, 20), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(nuevas[0].cotizacion, 1234.567891);
    EXPECT_TRUE(nuevas[0].chPropio);
    EXPECT_FALSE(nuevas[1].chPropio);
    EXPECT_EQ(nuevas[0].moneda, "   1");
    EXPECT_EQ(nuevas[0].observaciones, "OBrien");   // the apostrophe is dropped, the statement intact

    // Without a generating voucher the origin columns stay as stored.
    Linea("FC  ", "00000008", 1, "2", "D", Currency::FromDouble(5), "15/03/2024", "Tc_Origen='FC  ', CPTE_ORIGEN='X'");
    // Both generator arguments are empty. The detail keeps its frame, with two blanks before the
    // parenthesis, and the origin columns are copied from the stored line.
    Sql(Reversion("FC", "00000008", "NC", false, "", ""));
    const auto sinGenerador = Lee("TC = 'NC' AND Numero = '00000008'");
    ASSERT_EQ(sinGenerador.size(), 1u);
    EXPECT_EQ(sinGenerador[0].detalle, "Contra Asiento: FC 000100000008A (Generado por  )");
    EXPECT_EQ(sinGenerador[0].tcOrigen, "FC  ");
    EXPECT_EQ(sinGenerador[0].cpteOrigen, "X");
}

TEST_F(ContraAsientoTest, AplicacionYEstadoDelOrigen) {
    // The origin invoice's lines, in state 1; the pending credit note points at it.
    Linea("FC  ", "00000003", 1, "5", "H", Currency::FromDouble(300), "10/03/2024", "Estado=1");
    Linea("FC  ", "00000003", 2, "1.1.01", "D", Currency::FromDouble(300), "10/03/2024", "Estado=1");
    // The first line holds what the reset works from: the origin voucher FC 000100000003A and the
    // header account 5, which is not this line's own account 1.1.01.
    Linea("NCPE", "00000004", 1, "1.1.01", "D", Currency::FromDouble(120.5), "12/03/2024",
          "CabCuenta='5', Tc_Origen='FC  ', CPTE_ORIGEN='000100000003A'");
    Linea("NCPE", "00000004", 2, "5", "H", Currency::FromDouble(120.5), "12/03/2024");
    // The identifiers are branch, number and letter joined, so %1 stands twice and one arg call
    // fills both places.
    const auto aplicacion = [](const QString& origen, double importe) {
        Sql(QString("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                    "NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN) VALUES ('5', 'NCPE', "
                    "'0001', '00000004', 'A', 'FC  ', '0001', '%1', 'A', %2, '000100000004A', '0001%1A')")
                .arg(origen)
                .arg(importe));
    };
    // The stored amount of 100 differs on purpose from the credit note's 120.50, so the checks can
    // tell whether the moved application keeps its old amount or takes that of the line.
    aplicacion("00000003", 100);
    aplicacion("00000002", 20.5);

    // The type is given in lower case, yet the pending credit note is still recognised and its
    // origin reset.
    const QString texto = Reversion("ncpe", "00000004", "NCPE", true);
    EXPECT_EQ(texto.count("DELETE MV_APLICACION"), 1);
    Sql(texto);
    // Of the invoice's two lines only the one on account 5 goes back to state 0; the line on
    // 1.1.01 stays in state 1.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE Numero = '00000003' AND Estado = 0"), "1");
    EXPECT_EQ(Valor("SELECT Cuenta FROM MV_ASIENTOS WHERE Numero = '00000003' AND Estado = 0"), "5");
    // The first application moved onto the reversal, for the first line's amount; the other stays.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION WHERE NUMERO_ORIGEN = '00000003'"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION WHERE NUMERO_ORIGEN = '00000002'"), "1");
    // The applications seeded above have origin letter A, so C picks out the moved one alone. In
    // it the credit note is the voucher and its reversal the origin: the same number, with A on
    // one side and C on the other.
    const QString movida = " FROM MV_APLICACION WHERE LETRA_ORIGEN = 'C'";
    EXPECT_EQ(Valor("SELECT CUENTA" + movida), "5");
    EXPECT_EQ(Valor("SELECT TCO_ORIGEN" + movida), "NCPE");
    EXPECT_EQ(Valor("SELECT IDCOMPROBANTE" + movida), "000100000004A");
    EXPECT_EQ(Valor("SELECT IDCOMPROBANTE_ORIGEN" + movida), "000100000004C");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION WHERE LETRA_ORIGEN = 'C' AND IMPORTE = 120.5"), "1");

    // An NCPE without origin type resets nothing; a voucher without lines still gets its
    // application, with no account and no amount, and no DELETE when it had none.
    Linea("NCPE", "00000005", 1, "1.1.01", "D", Currency::FromDouble(1), "12/03/2024");
    EXPECT_FALSE(Reversion("NCPE", "00000005", "NCPE", false).contains("UPDATE"));
    const QString vacio = Reversion("FC", "00000099", "NC", true);
    EXPECT_FALSE(vacio.contains("MV_ASIENTOS"));
    EXPECT_FALSE(vacio.contains("DELETE"));
    EXPECT_TRUE(vacio.contains("VALUES('','FC','0001','00000099','A','NC','0001','00000099','C',0,"
                               "'000100000099A','000100000099C')"))
        << vacio.toStdString();
    // Apostrophes in the keys stay inside their literals.
    EXPECT_TRUE(Reversion("F'C", "0000'099", "N'C", true).contains("'F''C'"));
}

TEST_F(ContraAsientoTest, LasReversionesCancelanLosAsientos) {
    // A fixed seed, and plain remainders in place of the library's distributions, give the same
    // entries on every run and platform, so a failing number can be repeated.
    std::mt19937 azar(20241217);
    const QStringList cuentas{"1.1.01", "4.1.01", "2.1.05", "2", "1.1.03"};
    for (int k = 0; k < 40; ++k) {
        // Numbers 00000100 to 00000139, one for each round, so that reading by number returns the
        // lines of this round only.
        const QString numero = QString("%1").arg(100 + k, 8, 10, QChar('0'));
        const int lineas = 2 + static_cast<int>(azar() % 7);
        const int mes = 1 + static_cast<int>(azar() % 12);
        std::map<QString, Currency> porCuenta;
        Currency saldo;
        for (int s = 1; s <= lineas; ++s) {
            const QString cuenta = cuentas[static_cast<int>(azar() % cuentas.size())];
            // Raw units are ten-thousandths, so multiples of 100 are whole cents: from 0.01 to
            // 100000.00.
            Currency importe = Currency::FromRaw(static_cast<int64_t>(1 + azar() % 10000000) * 100);
            bool debe = azar() % 2 == 0;
            if (s == lineas) {   // the last line balances the entry
                // The balance counts debits as positive. At -30 the last line is a debit of 30, at
                // +30 a credit of 30; at zero it is a credit of 0, which still counts as a line to
                // be reversed.
                debe = saldo < Currency();
                importe = debe ? -saldo : saldo;
            }
            saldo = saldo + (debe ? importe : -importe);
            porCuenta[cuenta] = porCuenta[cuenta] + (debe ? importe : -importe);
            Linea("FC  ", numero, s, cuenta, debe ? "D" : "H", importe, QString("01/%1/2024").arg(mes, 2, 10, QChar('0')),
                  QString(), 1);
        }
        ASSERT_EQ(saldo, Currency());
        // Each round asks again, since the reversals of earlier rounds may have used numbers in
        // the same month.
        const int esperado = ast::ObtieneNroAsiento(mes, 2024, QString("VTAS")) + 2;
        Sql(Reversion("FC", numero, "NC", false));
        const auto nuevas = Lee("TC = 'NC' AND Numero = '" + numero + "'");
        ASSERT_EQ(static_cast<int>(nuevas.size()), lineas) << numero.toStdString();
        Currency debe, haber;
        for (const Leida& n : nuevas) {
            EXPECT_EQ(n.letra, "C");
            EXPECT_EQ(n.conciliado, "1");
            EXPECT_EQ(n.asiento, esperado);
            (n.dh == "D" ? debe : haber) = (n.dh == "D" ? debe : haber) + n.importe;
            // The reversal is added to the same map that holds the original lines. Every account
            // must then end at zero, even one that several lines share, which a check of totals
            // alone would not show.
            porCuenta[n.cuenta] = porCuenta[n.cuenta] + (n.dh == "D" ? n.importe : -n.importe);
        }
        EXPECT_EQ(debe, haber) << numero.toStdString();
        for (const auto& [cuenta, resto] : porCuenta) EXPECT_EQ(resto, Currency()) << cuenta.toStdString();
    }
}

}  // namespace
