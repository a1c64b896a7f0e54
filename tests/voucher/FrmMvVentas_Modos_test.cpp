// Launch words, command-line voucher keys and the station work-mode rule, as plain values.
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "platform/vb/VbError.h"
#include <gtest/gtest.h>

using voucher::ClavesCpte;
using voucher::LeeClavesCpte;
using voucher::LeeModoTrabajo;
using voucher::ModoTrabajo;

namespace {

// Flags as letters, so one table row reads at a glance:
// S SoloRemitos, R RemitosReparto, T RemitoTR, P SoloNotasPedido, m ModificacionRemitos,
// p ModificacionPedidos, r ModificacionRecepcion, f ModificacionFacturas, C SoloNotasPedidoCD,
// X RemitoTransferencia, V DevolucionProveedores, D DebitosProveedores, E EDebitosProveedores.
QString BanderasModo(const ModoTrabajo& m) {
    // Letters are appended in table order, so the expected strings must follow that order too:
    // DevolucionProveedores gives "SV", and a row that said "VS" would fail.
    QString s;
    const std::pair<bool, char> flags[] = {
        {m.mSoloRemitos, 'S'},          {m.mRemitosReparto, 'R'},       {m.mRemitoTR, 'T'},
        {m.mSoloNotasPedido, 'P'},      {m.mModificacionRemitos, 'm'},  {m.mModificacionPedidos, 'p'},
        {m.mModificacionRecepcion, 'r'}, {m.mModificacionFacturas, 'f'}, {m.mSoloNotasPedidoCD, 'C'},
        {m.mRemitoTransferencia, 'X'},  {m.mDevolucionProveedores, 'V'}, {m.mDebitosProveedores, 'D'},
        {m.mEDebitosProveedores, 'E'},
    };
    for (auto [on, c] : flags)
        if (on) s += QLatin1Char(c);
    return s;
}

}  // namespace

// A word is compared whole and without regard to case, except the two debit words, which also
// match when more text follows them. One word can turn on several flags: RemitosReparto sets
// SoloRemitos too and reads "SR". Empty or unknown text leaves the flags off and picks the sales
// side.
TEST(LeeModoTrabajo, PalabrasDeLanzamiento) {
    struct Caso {
        const char* texto;
        const char* banderas;
        const char* lista;  // "V" sales side, "C" supplier side
    } casos[] = {
        {"", "", "V"},
        {"SoloRemitos", "S", "V"},
        {"soloremitos", "S", "V"},
        {" SoloRemitos", "", "V"},  // whole-text comparison: a blank makes it another word
        {"RemitosReparto", "SR", "V"},
        {"REMITOTR", "ST", "V"},
        {"SoloNotasPedido", "P", "V"},
        {"ModificacionRemitos", "Sm", "V"},
        {"ModificacionPedidos", "Pp", "V"},
        {"ModificacionPedidos|123", "", "V"},
        {"ModificacionRecepcion", "r", "V"},
        {"ModificacionFacturas", "f", "V"},
        {"SoloNotasPedidoCD", "C", "V"},
        {"RemitoTransferencia", "X", "V"},
        {"DevolucionProveedores", "SV", "C"},
        {"DebitosProveedores", "D", "C"},
        {"debitosproveedoresFC  00010000012A000000000000123", "D", "C"},
        {"EDebitosProveedores", "DE", "C"},
        {"EDebitosProveedores xyz", "DE", "C"},
        {"NP", "", "V"},
        {"palabra desconocida", "", "V"},
        {"SoloRemitosSoloRemitos", "", "V"},
    };
    for (const Caso& c : casos) {
        const ModoTrabajo m = LeeModoTrabajo(QString::fromUtf8(c.texto));
        EXPECT_EQ(BanderasModo(m), QString::fromUtf8(c.banderas)) << c.texto;
        EXPECT_EQ(m.mTipoLista, QString::fromUtf8(c.lista)) << c.texto;
        // The motive table and the account view both follow from the list type, so they are
        // derived here instead of being repeated in the rows.
        const bool proveedores = m.mTipoLista == "C";
        EXPECT_EQ(m.mTablaMotivos, proveedores ? "V_TA_MotivoCpra" : "V_TA_MotivoVta") << c.texto;
        EXPECT_EQ(m.mVistaCuentas, proveedores ? "VT_Proveedores" : "VT_ClientesVs") << c.texto;
        EXPECT_EQ(m.MuestraEntregas, m.mRemitoTR) << c.texto;
        // EDebitosProveedores sets mDebitosProveedores as well, hence "DE", so both debit words
        // must bring a tooltip and the other words none.
        EXPECT_EQ(m.TooltipBoton5.isEmpty(), !m.mDebitosProveedores) << c.texto;
    }
}

// The order of the leading marks matters: "*#FC" loses both, while in "#*FC" the asterisk comes
// second and stays in TC as "*FC"; both force TKFC. Key names match in either case and values lose
// their outer blanks. A voucher counts as named only with TC, Sucursal, Numero, Letra and Cliente
// all present and a type that qualifies.
TEST(LeeClavesCpte, ClavesDelComprobante) {
    struct Caso {
        const char* linea;
        const char* tc;
        const char* forzado;
        bool nombrado;
    } casos[] = {
        {"", "", "", false},
        {"@TC=*PR|@Sucursal=0001|@Numero=12|@Letra=X|@Cliente=C1|", "PR", "FP", true},
        {"@TC=*#FC|", "FC", "TKFC", false},
        {"@TC=#*FC|@Sucursal=1|@Numero=1|@Letra=A|@Cliente=1|", "*FC", "TKFC", false},
        {"@TC=NP|@Sucursal=1|@Numero=1|@Cliente=1|", "NP", "", false},  // no @Letra
        {"@tc=np|@SUCURSAL=1|@numero=1|@letra=X|@cliente=1|", "np", "", true},
        {"@TC=FC|@Sucursal=1|@Numero=1|@Letra=A|@Cliente=1|", "FC", "", false},  // FC is not a named type
        {"@TC= RM |@Sucursal= 0001 |@Numero=1|@Letra=R|@Cliente=1|", "RM", "", true},
        {"@TC=RM|@TC=PR|@Sucursal=1|@Numero=1|@Letra=R|@Cliente=1|", "RM", "", true},  // first occurrence
        {"@TC=|@Sucursal=1|@Numero=1|@Letra=R|@Cliente=1|", "", "", false},
    };
    for (const Caso& c : casos) {
        QString parametro = "SoloRemitos";
        // Starts as the opposite of the expected value, so a call that failed to write it would
        // fail the row.
        bool nombrado = !c.nombrado;
        const ClavesCpte k = LeeClavesCpte(QString::fromUtf8(c.linea), parametro, nombrado);
        EXPECT_EQ(k.TC, QString::fromUtf8(c.tc)) << c.linea;
        EXPECT_EQ(k.TCForzado, QString::fromUtf8(c.forzado)) << c.linea;
        EXPECT_EQ(nombrado, c.nombrado) << c.linea;
        EXPECT_FALSE(k.EsDescuentoFinanciero) << c.linea;
        // The launch text is passed in and may be rewritten; without the financial discount key it
        // has to come back unchanged.
        EXPECT_EQ(parametro, "SoloRemitos") << c.linea;
    }
    QString parametro;
    bool nombrado = false;
    // The branch is read even though @TC is absent, and trimming the blanks keeps its leading
    // zeros.
    EXPECT_EQ(LeeClavesCpte("@Sucursal= 0001 |", parametro, nombrado).Sucursal, "0001");
}

TEST(LeeClavesCpte, DescuentoFinancieroReemplazaElTextoDeLanzamiento) {
    QString parametro = "SoloRemitos";
    bool nombrado = false;
    // With the discount flag at 1, the @TC value replaces the launch text exactly as typed, here
    // in lower case. The amount uses a decimal comma and must equal 150.5.
    const ClavesCpte k =
        LeeClavesCpte("@TC=nc|@EsDescuentoFinanciero= 1 |@ImporteAplicarNCDF=150,5|", parametro, nombrado);
    EXPECT_TRUE(k.EsDescuentoFinanciero);
    EXPECT_EQ(k.ImporteAplicarNCDF, vb::Currency::Parse("150.5"));
    EXPECT_EQ(parametro, "nc");

    parametro = "x";
    // With the flag at 0 the amount is not converted, so "abc" raises nothing and the launch text
    // stays "x".
    EXPECT_FALSE(LeeClavesCpte("@TC=nc|@EsDescuentoFinanciero=0|@ImporteAplicarNCDF=abc|", parametro, nombrado).EsDescuentoFinanciero);
    EXPECT_EQ(parametro, "x");
}

// A key that is present needs its closing bar, even when an earlier key was read correctly, as
// with @Cliente in the second call. The third line is well closed and fails on the amount, which
// is converted because the discount flag is 1.
TEST(LeeClavesCpte, ClaveSinCierreOImporteNoNumericoSonErroresDelInicio) {
    QString parametro;
    bool nombrado = false;
    EXPECT_THROW(LeeClavesCpte("@TC=PR", parametro, nombrado), vb::VbError);
    EXPECT_THROW(LeeClavesCpte("@TC=PR|@Cliente=12", parametro, nombrado), vb::VbError);
    EXPECT_THROW(LeeClavesCpte("@TC=NC|@EsDescuentoFinanciero=1|@ImporteAplicarNCDF=abc|", parametro, nombrado), vb::VbError);
}

// The station value is trimmed and decides alone when it is P or N, in either case. Otherwise
// (blank, "X", "PN") the general value decides: it must be SI in either case, but it is not
// trimmed, so " SI" gives false.
TEST(ModoTPV, TablaDeVerdad) {
    struct Caso {
        const char* estacion;
        const char* general;
        bool tpv;
    } casos[] = {
        {"P", " ", true},   {"p", "NO", true},  {" P ", " ", true}, {"N", "SI", false}, {"n", "SI", false},
        {" ", "SI", true},  {" ", "si", true},  {" ", " ", false},  {"", "SI", true},   {"X", "SI", true},
        {"X", "NO", false}, {" ", " SI", false}, {"PN", "SI", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(voucher::ModoTPV(QString::fromUtf8(c.estacion), QString::fromUtf8(c.general)), c.tpv)
            << "'" << c.estacion << "' '" << c.general << "'";
    // The station name is trimmed and put in capitals inside the key, while the prefix keeps its
    // mixed case.
    EXPECT_EQ(voucher::ClaveModoTpv(" caja-01 "), "ModoTpv_CAJA-01");
}
