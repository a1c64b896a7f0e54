// The launch texts of the voucher window cut into values: the automatic voucher's pieces and
// schedule lines, the keys after the launch words, the applied voucher, the trip and the single
// voucher type.
#include "voucher/inicio/Lanzamiento.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include <gtest/gtest.h>

using namespace voucher;

// The marker word counts in any case and with other text around it in the first piece. The account
// piece is cut at its first "@": "3@2" gives account 3 and branch 2, and "3@2@9" keeps "2@9" as
// the branch. A leading "@" does not cut, so "@3" stays whole as the account with an empty branch.
// The last piece decides whether the voucher is saved at once: "0", "FALSE" and "Falso" say yes,
// while "1", "True" and an empty piece say no.
TEST(PiezasAutoCptes, PiezasYSucursalDeLaCuenta) {
    struct Caso {
        const char* texto;
        const char* tipo;
        const char* cuenta;
        const char* sucursal;
        const char* fecha;
        const char* concepto;
        bool graba;
    } casos[] = {
        {"AUTOCptes|FC|3|15/03/2026|Abono marzo|0", "FC", "3", "", "15/03/2026", "Abono marzo", true},
        {"autocptes|FC|3@2|15/03/2026||FALSE", "FC", "3", "2", "15/03/2026", "", true},
        {"x AUTOCPTES y|FP|@3|01/01/2026|c|Falso", "FP", "@3", "", "01/01/2026", "c", true},
        {"AUTOCptes|FC|3@2@9|01/01/2026|c|1", "FC", "3", "2@9", "01/01/2026", "c", false},
        {"AUTOCptes|FC|3|01/01/2026|c|True", "FC", "3", "", "01/01/2026", "c", false},
        {"AUTOCptes|FC|3|01/01/2026|c|", "FC", "3", "", "01/01/2026", "c", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const PiezasAutoCptes a = PiezasAutoCptes::Lee(QString::fromUtf8(c.texto));
        EXPECT_EQ(a.Tipo, c.tipo);
        EXPECT_EQ(a.Cuenta, c.cuenta);
        EXPECT_EQ(a.Sucursal, c.sucursal);
        EXPECT_EQ(a.Fecha, c.fecha);
        EXPECT_EQ(a.Concepto, c.concepto);
        EXPECT_EQ(a.GrabaEnseguida(), c.graba);
    }
    // Six pieces are needed. The second text has five and raises error 9, subscript out of range,
    // whereas the same text with a closing "|" is accepted in the table above because its sixth
    // piece exists, though empty.
    for (const char* corto : {"AUTOCptes", "AUTOCptes|FC|3|01/01/2026|c"}) {
        try {
            PiezasAutoCptes::Lee(QString::fromUtf8(corto));
            ADD_FAILURE() << corto;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number, 9) << corto;
        }
    }
}

// With a positive instalment count the number is checked against it: 12 of 12 still gives a line,
// 13 of 12 gives an empty one. With a count of zero or below there is no "Cuota" text, and each
// <PERIODO>, in any case, becomes month/year without a leading zero, so 05/03/2026 (day first)
// gives "3/2026". The "estampcaba" detail matches despite its outer spaces, which are kept, and
// also fills the amount and sets the mark to "-1".
TEST(ArmaLineaAgenda, CuotasPeriodoYEstampillado) {
    struct Caso {
        const char* nombre;
        double cuotas, nro;
        const char* detalle;
        const char* fecha;
        bool vacia;
        const char* col0;
        const char* col2;
        const char* col6;
    } casos[] = {
        {"cuota 3 de 12", 12, 3, "Plan", "15/03/2026", false, "Plan Cuota 3 de 12", "", ""},
        {"cuota 12 de 12", 12, 12, "Plan", "15/03/2026", false, "Plan Cuota 12 de 12", "", ""},
        {"plan terminado", 12, 13, "Plan", "15/03/2026", true, "", "", ""},
        {"periodo en marzo", 0, 0, "Abono <PERIODO> y <periodo>", "05/03/2026", false, "Abono 3/2026 y 3/2026", "", ""},
        {"periodo sin cuotas negativas", -1, 0, "Abono <Periodo>", "31/12/2025", false, "Abono 12/2025", "", ""},
        {"estampillado", 0, 0, " estampcaba ", "05/03/2026", false, " estampcaba ", "150", "-1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const LineaAgenda l = ArmaLineaAgenda(c.cuotas, c.nro, QString::fromUtf8(c.detalle), "150", c.fecha);
        EXPECT_EQ(l.Vacia, c.vacia);
        EXPECT_EQ(l.Detalle, c.col0);
        // The amount is not in the table because it follows from the case: each line that is kept
        // carries the "150" passed in, and an empty line carries nothing.
        EXPECT_EQ(l.SinIva, c.vacia ? "" : "150");
        EXPECT_EQ(l.Importe, c.col2);
        EXPECT_EQ(l.SinIvaMarca, c.col6);
    }
    // A date box that holds no date fails where the month is needed, not before.
    EXPECT_NO_THROW(ArmaLineaAgenda(12, 1, "Plan", "150", "no es fecha"));
    EXPECT_THROW(ArmaLineaAgenda(0, 0, "Abono <PERIODO>", "150", "no es fecha"), vb::VbError);
}

TEST(ProcesaModoInvocacion, ClavesDeLasPalabras) {
    // The order key after "ModificacionPedidos|", in any case; the bare word alone gives none.
    struct Pedido {
        const char* texto;
        bool conClave;
        const char* sucursal;
        const char* numero;
        const char* letra;
    } pedidos[] = {
        {"ModificacionPedidos|000100000900X", true, "0001", "00000900", "X"},
        {"modificacionPEDIDOS|000100000900X", true, "0001", "00000900", "X"},
        {"ModificacionPedidos|000100000900X ModificacionPedidos", true, "0001", "00000900", "X"},
        {"ModificacionPedidos|0001", true, "0001", "", ""},
        {"ModificacionPedidos", false, "", "", ""},
    };
    // The key is cut by position: four characters of branch, eight of number, then the letter, so
    // "000100000900X" gives 0001, 00000900 and X. A key that ends early leaves the later pieces
    // empty, and text after the letter, as in the third case, does not reach it.
    for (const Pedido& c : pedidos) {
        SCOPED_TRACE(c.texto);
        const auto clave = ClaveModificacionPedidos(QString::fromUtf8(c.texto));
        // This has to stop the test on a mismatch, since the key is dereferenced below.
        ASSERT_EQ(clave.has_value(), c.conClave);
        if (!clave) continue;
        const ClaveCpteTexto k = ClaveCpteTexto::Corta(*clave);
        EXPECT_EQ(k.Sucursal, c.sucursal);
        EXPECT_EQ(k.Numero, c.numero);
        EXPECT_EQ(k.Letra, c.letra);
    }
    // "RM|NP": the key, then the route.
    const RemitoDePedido r = LeeRemitoDePedido("RM|NP000100000900X  12");
    // The key takes thirteen characters and the rest is the route, whose leading spaces are kept.
    EXPECT_EQ(r.Pedido.Junta(), "000100000900X");
    EXPECT_EQ(r.Reparto, "  12");
    EXPECT_EQ(LeeRemitoDePedido("RM|NP000100000900X").Reparto, "");
    EXPECT_EQ(LeeRemitoDePedido("RM|NP0001").Pedido.Numero, "");
    // The reception's key with its separators.
    const ClaveCpteTexto rec = ClaveModificacionRecepcion("ModificacionRecepcion|0001-00000012-X");
    EXPECT_EQ(rec.Sucursal, "0001");
    EXPECT_EQ(rec.Numero, "00000012");
    EXPECT_EQ(rec.Letra, "X");
    EXPECT_EQ(ClaveModificacionRecepcion("ModificacionRecepcion|0001").Numero, "");
}

// The voucher type is what follows the thirteen characters of the key, so the short key "0007"
// leaves it empty. On the command line the value ends at its "|"; the parameter needs no closing
// bar. When neither text holds the key there is no value, which is not an error.
TEST(CargaCpteAplicado, LaPalabraGanaALaLineaDeComandos) {
    struct Caso {
        const char* parametro;
        const char* linea;
        bool hay;
        const char* clave;
        const char* tc;
        bool deLinea;
    } casos[] = {
        {"CPTE_AP:000500000001AFC", "", true, "000500000001A", "FC", false},
        {"cpte_ap:000500000001AFC", "@CPTE_AP:000700000002BNC|", true, "000500000001A", "FC", false},
        {"", "@Cliente=21|@CPTE_AP:000700000002BNC|", true, "000700000002B", "NC", true},
        {"", "@cpte_ap:0007|", true, "0007", "", true},
        {"SoloRemitos", "@TC=FC|", false, "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametro + std::string(" / ") + c.linea);
        const auto a = LeeCpteAplicado(QString::fromUtf8(c.parametro), QString::fromUtf8(c.linea));
        ASSERT_EQ(a.has_value(), c.hay);
        if (!a) continue;
        EXPECT_EQ(a->Clave.Junta(), c.clave);
        EXPECT_EQ(a->TC, c.tc);
        EXPECT_EQ(a->DeLineaComando, c.deLinea);
    }
    // A command-line value without its closing "|", or the key without its colon.
    for (const char* linea : {"@CPTE_AP:000500000001AFC", "@CPTE_AP000500000001AFC|"}) {
        try {
            LeeCpteAplicado(QString(), QString::fromUtf8(linea));
            ADD_FAILURE() << linea;
        } catch (const vb::VbError& e) {
            // Error 5 is an invalid procedure call, which keeps a malformed entry apart from an
            // absent one.
            EXPECT_EQ(e.Number, 5) << linea;
        }
    }
}

// An absent trip gives an empty text, but one that is present without its closing "|" or its "="
// throws.
TEST(GuardaViaje, ElViajeHastaLaBarra) {
    EXPECT_EQ(LeeViaje("@TC=RM|@VIAJE=000100000033X|@Cliente=21|"), "000100000033X");
    EXPECT_EQ(LeeViaje("@viaje=000100000033X|"), "000100000033X");
    EXPECT_EQ(LeeViaje("@TC=RM|"), "");
    EXPECT_THROW(LeeViaje("@VIAJE=000100000033X"), vb::VbError);
    EXPECT_THROW(LeeViaje("@VIAJE000100000033X|"), vb::VbError);
}

// The code must match in full, in any case: "NC " with a trailing blank and "NCBONOS" find
// nothing, and "NCFP" is not taken for "NC". The entry returned carries the code in capitals.
TEST(TiposCpteLineaComando, UnTipoPorTextoCompleto) {
    const QString blancos(30, ' ');
    EXPECT_EQ(EntradaTipoUnico("nc"), "Nota de Credito" + blancos + "NC");
    EXPECT_EQ(EntradaTipoUnico("NCFP"), QString::fromUtf8("Nota de Crédito Proforma") + blancos + "NCFP");
    EXPECT_EQ(EntradaTipoUnico("rec"), QString::fromUtf8("Recepción de Equipo") + blancos + "REC");
    EXPECT_EQ(EntradaTipoUnico("NC "), "");
    EXPECT_EQ(EntradaTipoUnico("NCBONOS"), "");
    EXPECT_EQ(CodigoDesdeTreinta("Nota de Credito" + blancos + "NC"), "NC");
    // The code is read from a fixed place, about thirty characters in. "Nota de Credito" has 15,
    // so only blanks precede its code there; this description has 40, so its tail is read along
    // with the code.
    EXPECT_NE(CodigoDesdeTreinta(QString::fromUtf8("E-Factura de Crédito Electronica MiPyMEs") + blancos + "EFCE"), "EFCE");
}
