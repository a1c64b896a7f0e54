// The fiscal printer library on the simulator: numbers per kind and letter as the station asks
// them, the lines computed as a printer does, faults, the X and Z reports kept across instances,
// a damaged state file, the largest total per model, and the utility window offscreen.
#include "fiscal/PRNFiscal.h"
#include "fiscal/Rt_PrnFiscal.h"
#include "support/GtestOperator.h"
#include "support/Shots.h"
#include "support/SimuladorFiscal.h"
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using fiscal::ImpresoraFiscalSimulada;

namespace {

// Amounts are parsed from decimal text so that a value such as 0.335 does not pass through a
// binary double on its way to Currency.
vb::Currency Pesos(const char* s) { return vb::Currency::Parse(QString::fromLatin1(s)); }

// The letter is whatever follows the first space of the kind: "TKFC A" gives "A", and "TK" gives
// an empty letter.
fiscal::CabeceraFiscal Cabecera(const QString& clase) {
    fiscal::CabeceraFiscal c;
    c.Clase = clase;
    c.Letra = clase.section(' ', 1);
    c.Nombre = "Consumidor Final";
    return c;
}

// A voucher's items: quantity, unit price, VAT rate.
using Items = std::vector<std::tuple<double, const char*, double>>;

// One voucher issued on a connected simulator: one item per (quantity, price, rate), a payment.
fiscal::ResultadoFiscal Emite(fiscal::ImpresoraFiscal& p, const QString& clase,
                              const Items& items) {
    // The checks here are EXPECT because ASSERT cannot be used in a function that returns a value.
    // After a failed step the remaining ones still run and r is returned as it stands, so look at
    // the first failure reported. The fixed payment of 1000 exceeds every voucher total in these
    // tests, the largest being 122.01.
    QString m;
    fiscal::ResultadoFiscal r;
    EXPECT_TRUE(p.Abre(Cabecera(clase), m)) << m.toStdString();
    for (const auto& [cantidad, precio, tasa] : items)
        EXPECT_TRUE(p.Item({"Artículo", cantidad, Pesos(precio), tasa, {}}, m)) << m.toStdString();
    EXPECT_TRUE(p.Pago("Efectivo ", Pesos("1000"), m)) << m.toStdString();
    EXPECT_TRUE(p.Cierra(r, m)) << m.toStdString();
    return r;
}

// Vouchers (kind, items) issued on an instance of their own, as another window would issue them.
void EmiteEnOtraInstancia(const std::vector<std::pair<QString, Items>>& cptes) {
    // The instance is destroyed on return, so a later one can learn of these vouchers only through
    // the saved state. A failed connection ends just this helper, and the calling test goes on.
    ImpresoraFiscalSimulada p;
    QString m;
    ASSERT_TRUE(p.Conecta("USB", m));
    for (const auto& [clase, items] : cptes) Emite(p, clase, items);
}

TEST(SimuladorFiscal, NumeracionPorTipoYLetra) {
    // The expected number is the last one of that kind plus one: TK 7 gives 00000008 and TKFC A 12
    // gives 00000013, while TKFC B has no entry and starts at 00000001. A tique is counted under
    // "TK" whatever letter the till uses. An empty number covers both the kinds that are not
    // issued, which show a message, and the lack of communication, which shows none.
    struct Caso {
        const char* nombre;
        QString tc, letra;
        QJsonObject estado;
        QString punto, numero;   // expected ("" number: none)
        const char* aviso;       // the message shown (nullptr: none)
    } casos[] = {
        {"tique con la letra de la caja", "TK", "B", {}, "0003", "00000008", nullptr},
        {"tique factura A", "TKFC", "A", {}, "0003", "00000013", nullptr},
        {"tique factura B", "TKFC ", "B", {}, "0003", "00000001", nullptr},
        {"factura B", "FC", "B", {}, "0003", "00000100", nullptr},
        {"nota de débito A", "ND", "A", {}, "0003", "00000001", nullptr},
        {"nota de crédito B", "NC", "B", {}, "0003", "00000001", nullptr},
        {"remito", "RM", "R", {}, "0003", "00000001", nullptr},
        {"punto de venta del estado", "FC", "A", {{"puntoVenta", "12"}}, "0012", "00000001", nullptr},
        {"un tipo que no emite", "NC", "A", {{"emite", QJsonArray{"TK", "TKFC A", "TKFC B"}}}, "", "",
         "No se puede Emitir Nota de Crédito en el Controlador Fiscal conectado"},
        {"remito que no emite", "RM", "R", {{"emite", QJsonArray{"TK"}}}, "", "",
         "No se puede Emitir Remito en el Controlador Fiscal conectado"},
        {"sin comunicación", "TK", "B", {{"sinComunicacion", true}}, "", "", nullptr},
        {"sin papel todavía numera", "TK", "B", {{"sinPapel", true}}, "0003", "00000008", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::SimuladorFiscal simulador;
        // The second call adds to the first instead of replacing it: the case without paper sets
        // just sinPapel and still gets 00000008 from the counters given here.
        simulador.Estado({{"ultimos", QJsonObject{{"TK", 7}, {"TKFC A", 12}, {"FC B", 99}}}});
        simulador.Estado(c.estado);
        testenv::GtestOperator op;
        if (c.aviso) op.ExpectMsgBox(ui::vbOK, c.aviso);
        // Both start empty, so a case that expects "" asks that the call put nothing in them.
        QString punto, numero;
        Rt_PrnFiscal::ObtieneNumeroCpteFiscal(c.tc, c.letra, punto, numero);
        EXPECT_EQ(punto, c.punto);
        EXPECT_EQ(numero, c.numero);
        if (c.aviso) {
            EXPECT_EQ(op.LastSeen().title, "Controlador Fiscal");
            // Masked because the style also carries the bits of the buttons; only the icon matters
            // here.
            EXPECT_EQ(op.LastSeen().style & ui::vbExclamation, ui::vbExclamation);
        }
        // Nothing is taken: a second instance reading the same file answers the same number.
        if (!c.numero.isEmpty()) {
            // Asking for a number must not reserve it. If the first call had stored 8 as used,
            // this instance would answer 8 and the comparison would see 00000009. Starting ultimo
            // at -1 makes an unfilled result show up as 00000000, which matches no case.
            ImpresoraFiscalSimulada otra;
            QString m, pv;
            int ultimo = -1;
            ASSERT_TRUE(otra.Conecta("USB", m));
            ASSERT_TRUE(otra.UltimoNumero(fiscal::ClaseDe(c.tc, c.letra), pv, ultimo, m));
            EXPECT_EQ(QString::number(ultimo + 1).rightJustified(8, '0'), c.numero);
        }
    }
}

// Lines as a fiscal printer computes them: each line rounded to cents, VAT per line, added
// (letter A on the price without VAT, letter B and tique on the price with it).
TEST(SimuladorFiscal, ImportesPorLinea) {
    // In the first case 3 x 0.335 = 1.005 rounds to 1.01 with VAT 0.21, and 100 at 10.5 % adds
    // 10.50, so the VAT is 10.71. In the second, 1.01 with VAT splits into 0.83 and 0.18, and 121
    // into 100 and 21. In the third, 20 splits into 16.53 and 3.47, and the line at rate 0 goes to
    // the exempt amount instead of the net.
    struct Caso {
        const char* nombre;
        QString clase;
        Items items;
        const char *total, *neto, *iva, *exento;
    } casos[] = {
        {"A: el IVA sobre el neto de cada línea", "FC A", {{3, "0.335", 21}, {1, "100", 10.5}}, "111.72", "101.01",
         "10.71", "0"},
        {"B: el neto sacado del precio con IVA", "FC B", {{3, "0.335", 21}, {1, "121", 21}}, "122.01", "100.83",
         "21.18", "0"},
        {"tique con una línea exenta", "TK", {{2, "10", 21}, {1, "5", 0}}, "25", "16.53", "3.47", "5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new simulator for each case restarts the numbering, which is why all of them expect
        // 00000001.
        testenv::SimuladorFiscal simulador;
        ImpresoraFiscalSimulada p;
        QString m;
        ASSERT_TRUE(p.Conecta("USB", m));
        const fiscal::ResultadoFiscal r = Emite(p, c.clase, c.items);
        EXPECT_EQ(r.Total, Pesos(c.total));
        EXPECT_EQ(r.Neto, Pesos(c.neto));
        EXPECT_EQ(r.IVA, Pesos(c.iva));
        EXPECT_EQ(r.Exento, Pesos(c.exento));
        EXPECT_EQ(r.Numero, "00000001");
    }
}

// Paper, communication and one-time faults, as the utility window and the tests set them.
TEST(SimuladorFiscal, Fallas) {
    // The same connected instance is used to the end, so each FijaFallas must also reach a printer
    // that is already open.
    testenv::SimuladorFiscal simulador;
    ImpresoraFiscalSimulada p;
    QString m;
    ASSERT_TRUE(p.Conecta("COM1", m));
    fiscal::FallasSimulador f;
    f.SinPapel = true;
    ImpresoraFiscalSimulada::FijaFallas(f);
    // Lack of paper stops what has to print, the voucher and the X report, but the date and the
    // status can still be asked.
    EXPECT_FALSE(p.Abre(Cabecera("TK"), m));
    EXPECT_EQ(m, "Controlador fiscal sin papel");
    fiscal::InformeFiscal inf;
    EXPECT_FALSE(p.InformeX(inf, m));
    QDate fecha;
    EXPECT_TRUE(p.Fecha(fecha, m));
    fiscal::EstadoFiscal e;
    ASSERT_TRUE(p.Estado(e, m));
    EXPECT_FALSE(e.ConPapel);

    // Cleared before the next fault is set; otherwise the missing paper would be carried over and
    // mixed with the communication failure.
    f = {};
    f.SinComunicacion = true;
    ImpresoraFiscalSimulada::FijaFallas(f);
    EXPECT_FALSE(p.Fecha(fecha, m));
    EXPECT_EQ(m, "Sin comunicación con el controlador fiscal");
    // A new instance cannot even connect, while the one connected earlier fails on its next
    // request.
    EXPECT_FALSE(ImpresoraFiscalSimulada().Conecta("USB", m));

    // "item" fails once; the open voucher is cancelled and the next one goes through.
    f = {};
    // The failed item leaves the voucher open, and it has to be cancelled before another can be
    // opened. The fault is not cleared by hand: Emite succeeding shows that it was spent. Its
    // number is 00000001, so the cancelled voucher used none.
    f.FallaEn = "item";
    ImpresoraFiscalSimulada::FijaFallas(f);
    EXPECT_TRUE(p.Abre(Cabecera("TK"), m));
    EXPECT_FALSE(p.Item({"Yerba", 1, Pesos("10"), 21, {}}, m));
    EXPECT_TRUE(p.Estado(e, m));
    EXPECT_TRUE(e.CpteAbierto);
    EXPECT_TRUE(p.CancelaAbierto(m));
    EXPECT_EQ(Emite(p, "TK", {{1, "10", 21}}).Numero, "00000001");
    EXPECT_TRUE(simulador.Cinta().contains("*** COMPROBANTE CANCELADO ***"));

    // The amount difference goes to the total and the net.
    f = {};
    // 12.10 with 21 % VAT is 10.00 net plus 2.10. The extra 0.05 makes the total 12.15 and the net
    // 10.05. Unlike the item fault, the difference is still set after the voucher is issued.
    f.DiferenciaImportes = Pesos("0.05");
    ImpresoraFiscalSimulada::FijaFallas(f);
    const fiscal::ResultadoFiscal r = Emite(p, "TK", {{1, "12.1", 21}});
    EXPECT_EQ(r.Total, Pesos("12.15"));
    EXPECT_EQ(r.Neto, Pesos("10.05"));
    EXPECT_EQ(ImpresoraFiscalSimulada::Fallas().DiferenciaImportes, Pesos("0.05"));
}

// Three tickets, an X that resets nothing, a Z that closes the day; the state is seen by a
// second instance and the tape holds both reports.
TEST(SimuladorFiscal, InformeXYCierreZ) {
    testenv::SimuladorFiscal simulador;
    // The two tiques total 121 each with VAT included, so TK adds up to 242 = 200 + 42. The
    // invoice A takes 100 as the net price and reaches 121.
    EmiteEnOtraInstancia({{"TK", {{1, "121", 21}}}, {"TK", {{2, "60.5", 21}}}, {"TKFC A", {{1, "100", 21}}}});
    fiscal::InformeFiscal x, z;
    QString m;
    ASSERT_TRUE(Rt_PrnFiscal::InformeX(x, m)) << m.toStdString();
    EXPECT_EQ(x.NumeroZ, 0);
    // The kinds are asserted before they are looked up, so a missing one stops the test here
    // instead of failing on each amount below.
    ASSERT_EQ(x.Clases.keys(), (QList<QString>{"TK", "TKFC A"}));
    EXPECT_EQ(x.Clases["TK"].Cantidad, 2);
    EXPECT_EQ(x.Clases["TK"].Total, Pesos("242"));
    EXPECT_EQ(x.Clases["TK"].Neto, Pesos("200"));
    EXPECT_EQ(x.Clases["TK"].IVA, Pesos("42"));
    EXPECT_EQ(x.Clases["TK"].Primero + "-" + x.Clases["TK"].Ultimo, "00000001-00000002");
    EXPECT_EQ(x.Clases["TKFC A"].Total, Pesos("121"));
    // A second X with the same figures shows that the first one reset nothing. The comparison
    // starts at the second line of the report.
    fiscal::InformeFiscal otraX;
    ASSERT_TRUE(Rt_PrnFiscal::InformeX(otraX, m));
    EXPECT_EQ(otraX.Lineas.mid(1), x.Lineas.mid(1));

    // The Z still reports the day that it closes: both kinds, and 242 + 121 = 363. Only what is
    // asked afterwards starts from zero.
    ASSERT_TRUE(Rt_PrnFiscal::CierreZ(z, m)) << m.toStdString();
    EXPECT_EQ(z.NumeroZ, 1);
    EXPECT_EQ(z.Clases.size(), 2);
    EXPECT_TRUE(z.Lineas.contains("Total de la jornada 363.00"));

    // Connected after the Z, so the closed day must come from the saved state: the Z counter is 1
    // and there are no kinds, but the last TK is still 2.
    ImpresoraFiscalSimulada otra;
    ASSERT_TRUE(otra.Conecta("USB", m));
    fiscal::InformeFiscal despues;
    ASSERT_TRUE(otra.InformeX(despues, m));
    EXPECT_EQ(despues.NumeroZ, 1);
    EXPECT_TRUE(despues.Clases.isEmpty());
    QString pv;
    int ultimo = 0;
    ASSERT_TRUE(otra.UltimoNumero("TK", pv, ultimo, m));
    EXPECT_EQ(ultimo, 2);   // the numbers go on after the Z
    const QString cinta = simulador.Cinta();
    EXPECT_TRUE(cinta.contains("======== INFORME X ========"));
    EXPECT_TRUE(cinta.contains("======== CIERRE Z Nº 1 ========"));
    // The tape keeps the reports in the order in which they were issued.
    EXPECT_LT(cinta.indexOf("INFORME X"), cinta.indexOf("CIERRE Z"));
}

TEST(SimuladorFiscal, EstadoDanado) {
    testenv::SimuladorFiscal simulador;
    // A valid state with TK at 40 comes first, so that the number 00000001 below proves a fresh
    // start; had the counter survived, it would be 00000041.
    simulador.Estado({{"ultimos", QJsonObject{{"TK", 40}}}});
    const QString archivo = ImpresoraFiscalSimulada::ArchivoEstado();
    {
        // The inner block closes the file, so the cut JSON is on disk before the library opens it.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"ultimos\": {\"TK\": 4");
    }
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "El estado del simulador fiscal está dañado (" + archivo + "): se guardó como " +
                                  archivo + ".dañado y se empieza uno nuevo.");
    QString pv, numero;
    Rt_PrnFiscal::ObtieneNumeroCpteFiscal("TK", "B", pv, numero);
    EXPECT_EQ(numero, "00000001");
    // The damaged text must be kept byte for byte under the new name, while a new state file takes
    // the old one's place. The copy is then deleted so that it does not outlive the test.
    QFile danado(archivo + ".dañado");
    ASSERT_TRUE(danado.open(QIODevice::ReadOnly));
    EXPECT_EQ(danado.readAll(), "{\"ultimos\": {\"TK\": 4");
    EXPECT_TRUE(QFile::exists(archivo));
    danado.remove();
}

TEST(ImpresoraFiscal, ImporteMaximoPorModelo) {
    const QString epson = "EPSON TM-T900FA", control = "Otra impresora", simulador = "Simulador fiscal";
    // Which figure wins depends on the model. For the Epson, the configured maximum is used when
    // it is not zero (8000), otherwise 5000, even when the printer reports 3000; FC gives 15000.
    // For the other printer, the 8000 configured for TK is ignored in favour of 25000, NC takes
    // the reported 70000, and FC gives 0 despite that report. The simulator's TKFC takes the
    // reported 1234.5, and "TK  " shows that trailing spaces in the type do not matter.
    struct Caso {
        QString modelo, tc;
        const char *maxTK, *maxTKFC, *informado, *esperado;
    } casos[] = {
        {epson, "FC", "0", "0", "0", "15000"},
        {epson, "TK", "8000", "0", "0", "8000"},
        {epson, "TK", "0", "0", "0", "5000"},
        {epson, "TKFC", "0", "9000", "0", "9000"},
        {epson, "TKFC", "0", "0", "3000", "5000"},
        {control, "TK", "8000", "0", "0", "25000"},
        {control, "TKFC", "0", "0", "0", "250000"},
        {control, "NC", "0", "0", "70000", "70000"},
        {control, "FC", "0", "0", "70000", "0"},
        {simulador, "TKFC", "0", "0", "1234.5", "1234.5"},
        {simulador, "TK  ", "0", "0", "0", "25000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.modelo + " " + c.tc).toStdString());
        // Every figure is passed in as an argument, so no simulator is set up for this table.
        EXPECT_EQ(fiscal::ImporteMaximo(c.modelo, c.tc, Pesos(c.maxTK), Pesos(c.maxTKFC), Pesos(c.informado)),
                  Pesos(c.esperado));
    }
}

TEST(ImpresoraFiscal, ModeloQueEstaVersionNoManeja) {
    testenv::SimuladorFiscal estacion("Epson TM - T900FA", "COM2");
    const QString aviso = "El controlador fiscal Epson TM - T900FA no puede usarse en esta versión para Linux: su "
                          "biblioteca es un componente de Windows. Configure el modelo \"Simulador fiscal\" para probar.";
    // Conecta returns the text without showing it, so no box is expected yet. Asking for a number
    // shows that same text to the operator, which is why the answer is queued only after this
    // check.
    EXPECT_EQ(Rt_PrnFiscal::Conecta("COM2"), aviso);
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, aviso);
    // The point of sale starts with a value to show that a failed request leaves it alone instead
    // of clearing it.
    QString pv = "0001", numero;
    Rt_PrnFiscal::ObtieneNumeroCpteFiscal("TK", "B", pv, numero);
    EXPECT_EQ(numero, "");
    EXPECT_EQ(pv, "0001");
    // No answer from the printer: today's date.
    EXPECT_EQ(Rt_PrnFiscal::FechaFiscal(), QDate::currentDate().toString("yyMMdd"));
}

TEST(ImpresoraFiscal, FechaDelSimulador) {
    testenv::SimuladorFiscal simulador;
    // The date comes from the simulator's state, not from the system clock, and is returned as
    // yyMMdd: 2026-03-09 becomes 260309.
    simulador.Estado({{"fecha", "2026-03-09"}});
    EXPECT_EQ(Rt_PrnFiscal::FechaFiscal(), "260309");
}

// The utility window offscreen: the state, X and Z through its buttons (the Z confirmed, first
// refused), the simulator's faults through its boxes.
TEST(PRNFiscalVentana, InformesYFallas) {
    testenv::SimuladorFiscal simulador;
    // Issued before the window is built, so that its status list already shows the last tique when
    // it is first read.
    EmiteEnOtraInstancia({{"TK", {{1, "121", 21}}}, {"TKFC B", {{2, "50", 21}}}});
    testenv::GtestOperator op;
    PRNFiscal w;
    EXPECT_EQ(w.windowTitle(), "Utilidades del Controlador Fiscal");
    EXPECT_EQ(w.lblModelo->text(), "Modelo: Simulador fiscal    Puerto: USB");
    // Copies the rows to a QStringList, whose value(0) gives an empty string when the list is
    // empty, so a missing report fails the comparison instead of crashing.
    const auto lineas = [](QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    };
    EXPECT_TRUE(lineas(w.lstEstado).contains("Último Tique: 00000001"));
    EXPECT_TRUE(lineas(w.lstEstado).contains("Punto de venta: 0003"));
    w.cmdInformeX->click();
    EXPECT_EQ(lineas(w.lstInforme).value(0), "======== INFORME X ========");
    // Refused first: the counter in the state file must stay at 0, since a Z closes the day. The
    // second button, No, is the default, so pressing Enter by accident does not close it either.
    op.ExpectMsgBox(ui::vbNo, "¿Emite el cierre Z de la jornada fiscal?");
    w.cmdCierreZ->click();
    EXPECT_EQ(op.LastSeen().style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(simulador.LeeEstado().value("numeroZ").toInt(), 0);
    op.ExpectMsgBox(ui::vbYes, "¿Emite el cierre Z de la jornada fiscal?");
    w.cmdCierreZ->click();
    EXPECT_EQ(lineas(w.lstInforme).value(0), "======== CIERRE Z Nº 1 ========");
    // 121 from the tique plus 2 x 50 from the invoice B, whose prices already include VAT, gives
    // 221.
    EXPECT_TRUE(lineas(w.lstInforme).contains("Total de la jornada 221.00"));
    EXPECT_EQ(simulador.LeeEstado().value("numeroZ").toInt(), 1);
    EXPECT_TRUE(testenv::Foto(w, "PRNFiscal", false));

    // A null box would crash the next line, so the test stops here if the window did not create
    // it.
    ASSERT_NE(w.chkSinPapel, nullptr);
    // One click has to do two things: set the fault in the simulator and refresh the status list,
    // with no other button pressed.
    w.chkSinPapel->click();
    EXPECT_TRUE(ImpresoraFiscalSimulada::Fallas().SinPapel);
    EXPECT_TRUE(lineas(w.lstEstado).contains("Papel: Sin papel"));
    // The X is now refused with the library's own text in a critical box, so the fault set through
    // the window reaches the printing path as well.
    op.ExpectMsgBox(ui::vbOK, "Controlador fiscal sin papel");
    w.cmdInformeX->click();
    EXPECT_EQ(op.LastSeen().style, ui::vbCritical);
}

}  // namespace
