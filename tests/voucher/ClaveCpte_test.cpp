// The voucher key on the demo shop: the point-of-sale, number and letter boxes, the stored
// vouchers the completed key meets in each work mode, and the point of sale and number a fiscal
// printer gives (the printer answered by the tests).
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "support/ServiciosDePrueba.h"
#include "support/SimuladorFiscal.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Cp1252.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <optional>

using vouchertest::ValidadorTest;

namespace {

// Shared by the cases whose point of sale has no booklet for the type: 7, the empty box, and the
// 9999 that RM-C forces.
const char* const kPuntoVenta =
    "El punto de venta informado no corresponde con la configuración del comprobante ingresado.\r\n"
    "Verifique las Tablas de Comprobantes";
// Expected both when a normal load meets a stored key and when an order already checked is
// validated again.
const char* const kCargado = "El Comprobante ya fue Cargado!!!";

// Puts a complete key in the window and then validates one box, with the stored vouchers and the
// printer arranged beforehand. The tables reuse the same keys from case to case, so the ones that
// store data call SetUp again for each case.
class ClaveTest : public ValidadorTest {
protected:
    // Also run again by a table's case: a fresh copy of the shop, no printer.
    void SetUp() override {
        // Must come first: the update and the stored invoice below are written to the copy of the
        // shop that it prepares.
        ValidadorTest::SetUp();
        // Four characters, padded on the left, the same form as the unit stored with the vouchers.
        // The order cases later expect it to change to unit 2.
        ModGlobal::gUNegocio = "   1";
        QFile::remove(errorlog::CarpetaPrograma() + "Printers.Fis");
        // The order and delivery-note booklets serve point of sale 1 here.
        Sql("UPDATE V_TA_CPTE SET A_SUC_DEFAULT = 1 WHERE CODIGO IN ('NP  ', 'RM  ')");
        // The cases named as already loaded store nothing themselves, so FC 000100000100A has to
        // exist by the time SetUp ends.
        FacturaGuardada();
    }
    void TearDown() override {
        // The business unit and the printer file live outside the window and the fixture, so they
        // are cleared by hand for the tests that follow.
        ModGlobal::gUNegocio.clear();
        QFile::remove(errorlog::CarpetaPrograma() + "Printers.Fis");
        ValidadorTest::TearDown();
    }
    // Leaves one item in the combo, with the type as its last four characters: FC becomes "FC" and
    // two spaces, while RM-C already fills them.
    static void PoneTipo(FrmMvVentas& w, const QString& entrada) {
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Comprobante de prueba " + entrada.leftJustified(4));
        w.CmbTC->SetListIndex(0, false);
    }
    // Only fills the boxes. The checks run later, when the test validates the box it is about.
    static void Clave(FrmMvVentas& w, const QString& tc, const QString& suc, const QString& nro, const QString& letra) {
        PoneTipo(w, tc);
        w.Campo("SUCURSAL")->SetText(suc);
        w.Campo("NUMERO")->SetText(nro);
        w.Campo("LETRA")->SetText(letra);
        w.Campo("Fecha")->SetText("20/06/2024");
    }
    // A stored voucher header.
    static void Cpte(const QString& tc, const QString& id, bool anulada, const QString& extra = QString(),
                     const QString& valores = QString()) {
        // The type is padded to the four characters used in the table. Additional columns and
        // their values are appended as they come, so both texts must start with a comma and list
        // the same number of items in the same order.
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, ANULADA" + extra +
            ") VALUES ('" + tc.leftJustified(4) + "', '" + id + "', 0, '2024-06-01', '1', " + (anulada ? "1" : "0") +
            valores + ")");
    }
    // The voucher type's letters go to the fiscal printer (the station's record is the test's).
    void EstacionFiscal(const QString& tc, const QStringList& letras) {
        // Removes the rows the demo has for this type, so that the letters given here are the only
        // ones left.
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = '" + tc + "'");
        for (const QString& l : letras)
            Sql("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, CANTCOPIAS, DESTINODEFAULT) VALUES ('" + tc +
                "', '" + l + "', NULL, 1, 'Controlador Fiscal: Epson')");
    }
};

}  // namespace

// The good key 0001 00000005 A is typed first and one box is then replaced. Typing 1 as the point
// of sale is completed to 0001 and brings the booklet's next number, 00000001; typing 7 is
// completed to 0007 and refused, with the number left alone.
TEST_F(ClaveTest, CajasDeLaClave) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* campo;
        const char* texto;
        const char* mensaje;    // nullptr: the field passes
        const char* queda;      // the box afterwards (nullptr: not looked at)
        // A fiscal key loosens the checks: point of sale 0000 passes, and a number 0 passes and is
        // not even padded.
        bool fiscal = false;    // mCpteFiscal
        // Sets two window flags together. With both on, a number 0 is replaced by the next free
        // one instead of being refused.
        bool revalidaElectronica = false;
        // When it is left out, a point of sale or letter case must still show 00000005; a number
        // case is then judged by the column for its own box.
        const char* numero = nullptr;   // the number box afterwards
    } casos[] = {
        {"sucursal 1", "FC", "SUCURSAL", "1", nullptr, "0001", false, false, "00000001"},
        {"sucursal 7 sin talonario", "FC", "SUCURSAL", "7", kPuntoVenta, "0007"},
        {"sucursal cero", "FC", "SUCURSAL", "000", "Debe Informar la sucursal de Comprobante", "000"},
        {"sucursal con letras", "FC", "SUCURSAL", "1a", "Debe Informar la sucursal de Comprobante", nullptr},
        {"sucursal vacía se compara igual", "FC", "SUCURSAL", "", kPuntoVenta, ""},
        {"RM-C siempre 9999", "RM-C", "SUCURSAL", "7", kPuntoVenta, "9999"},
        {"sucursal fiscal 0000", "FC", "SUCURSAL", "0000", nullptr, "0000", true},
        {"número 123", "FC", "NUMERO", "123", nullptr, "00000123"},
        {"número cero", "FC", "NUMERO", "0", "Debe Informar el Numero de Comprobante", "00000000"},
        {"número con signos", "FC", "NUMERO", "-+", "Debe Informar el Numero de Comprobante", nullptr},
        {"número vacío", "FC", "NUMERO", "", nullptr, ""},
        {"número cero al revalidar la electrónica: se numera", "FC", "NUMERO", "0", nullptr, "00000001", false, true,
         "00000001"},
        {"número fiscal cero", "FC", "NUMERO", "0", nullptr, "0", true},
        {"letra minúscula", "FC", "LETRA", "a", nullptr, "a"},
        {"letra coma", "FC", "LETRA", ",", "La Letra Informada es Incorrecta, debe ser A, B, C, E, R, X, M", ","},
        {"letra Z", "FC", "LETRA", "Z", "La Letra Informada es Incorrecta, debe ser A, B, C, E, R, X, M", "Z"},
        {"letra vacía", "FC", "LETRA", " ", "Debe Informar la letra del Comprobante", nullptr},
        {"letra con clave fiscal sin revisar la numeración", "FC", "LETRA", "C", nullptr, "C", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        // Scripted before the validation, because the box comes up while that is running.
        if (k.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.mensaje));
        FrmMvVentas w;
        Prepara(w);
        Clave(w, k.tipo, "0001", "00000005", "A");
        w.mCpteFiscal = k.fiscal;
        w.mFacturaElectronica = w.mRevalidando = k.revalidaElectronica;
        // A case passes exactly when it has no message, so the table needs no separate column for
        // the result.
        EXPECT_EQ(ValidaCaja(w, k.campo, QString::fromUtf8(k.texto)), k.mensaje == nullptr);
        if (k.queda) {
            EXPECT_EQ(w.Campo(k.campo)->Text(), QString::fromUtf8(k.queda));
        }
        if (k.numero) {
            EXPECT_EQ(w.Campo("NUMERO")->Text(), k.numero);
        } else if (QString(k.campo) != "NUMERO") {
            // Neither a refusal nor the first accepted letter may change the number already typed.
            EXPECT_EQ(w.Campo("NUMERO")->Text(), "00000005");   // not numbered again
        }
        if (k.mensaje) {
            EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
        }
    }
}

// One window is used throughout, because each step depends on the letter the previous validation
// remembered.
TEST_F(ClaveTest, CambioDeLetraProponeElNumero) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    Clave(w, "FC", "0001", "00000005", "B");
    EXPECT_TRUE(ValidaCaja(w, "LETRA", "B"));
    EXPECT_EQ(w.Campo("NUMERO")->Text(), "00000005");   // the first letter never re-proposes
    EXPECT_EQ(w.mUltimaLetra, "B");
    // The lower-case letter is the same letter, so the number stays.
    EXPECT_TRUE(ValidaCaja(w, "LETRA", "b"));
    EXPECT_EQ(w.Campo("NUMERO")->Text(), "00000005");
    // A real change from B to A, the only step here that brings a new number.
    EXPECT_TRUE(ValidaCaja(w, "LETRA", "A"));
    EXPECT_EQ(w.Campo("NUMERO")->Text(), "00000001");   // the booklet's next number of letter A
    EXPECT_EQ(w.mUltimaLetra, "A");
}

TEST_F(ClaveTest, ComprobanteExistente) {
    // Each value but Normal switches on one flag of the window further down; Normal leaves the
    // three off.
    enum Modo { Normal, Revalidando, ModFacturas, ModPedidos };
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* clave;       // point of sale, number, letter: 4 + 8 + 1
        // Runs after the shop is renewed. Empty braces mean that the case relies on what SetUp
        // stored.
        std::function<void()> datos;
        Modo modo;
        bool fiscal;
        // In the order they must appear, since a refusal can show several boxes in a row.
        std::vector<std::pair<int, const char*>> cuadros;   // answer, text of each box shown
        bool pasa;
        // Set only for the fiscal number. The other two annulled cases pass after their notice,
        // but the voucher is still expected in the table.
        const char* anulado = nullptr;   // the annulled voucher deleted
        // Changes what validating again does with a stored order: with it on, the key is refused
        // as loaded instead of getting a new number.
        bool validaPedido = false;       // mValidoNotaPedido before
        // True even for refused changes: an applied invoice or a processed order is loaded all the
        // same.
        bool cargado = false;            // loaded into the window
        // The move puts a 1 in front of the point of sale: 0003 becomes 1003, while number and
        // letter stay, so 000300000004B turns into 100300000004B.
        const char* movido = nullptr;    // the stored voucher moved to this key
    } casos[] = {
        {"anulado sin acciones OT", "FC", "000100000007B", [] { Cpte("FC", "000100000007B", true); }, Normal, false,
         {{ui::vbOK, "El Comprobante Fue Anulado Previamente "}}, true},
        {"anulado con acciones OT: la de ID menor", "FC", "000100000007B",
         [] {
             // Three actions with different users and terminals, so the box shows which one was
             // read. The FC action has the earliest date but is not of type OT, and of the two OT
             // ones the first inserted wins. The user shown is SYSTEMUSER, ana.perez, not ana.
             Cpte("FC", "000100000007B", true);
             Sql("INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, FECHAHORA, Usuario, PC, SYSTEMUSER) VALUES ('OT  ', "
                 "'000100000007B', '2024-06-02 09:15:00', 'ana', 'CAJA1', 'ana.perez')\n"
                 "INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, FECHAHORA, Usuario, PC, SYSTEMUSER) VALUES ('OT  ', "
                 "'000100000007B', '2024-06-03 09:15:00', 'luis', 'CAJA2', 'luis')\n"
                 "INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, FECHAHORA, Usuario, PC, SYSTEMUSER) VALUES ('FC  ', "
                 "'000100000007B', '2024-06-01 09:15:00', 'otro', 'CAJA9', 'otro')");
         },
         Normal, false,
         {{ui::vbOK, "El Comprobante Fue Anulado Previamente en la Terminal CAJA1 Por el Usuario de Redana (ana.perez) "
                     "el 02/06/2024 09:15:00"}},
         true},
        {"anulado con número fiscal: se borra sin preguntar", "FC", "000100000007B",
         [] { Cpte("FC", "000100000007B", true); }, Normal, true, {}, true, "FC 0001 00000007B"},
        {"cargado, carga normal", "FC", "000100000100A", {}, Normal, false, {{ui::vbOK, kCargado}}, false},
        {"cargado, al revalidar se propone otro número", "FC", "000100000100A", {}, Revalidando, false, {}, true},
        {"pedido ya revisado, al revalidar", "NP", "000100000003X", [] { Cpte("NP", "000100000003X", false); },
         Revalidando, false, {{ui::vbOK, kCargado}}, false, nullptr, true},
        {"ticket fiscal: Sí, el guardado pasa a otro punto de venta y la clave queda libre", "TK", "000300000004B",
         [] { Cpte("TK", "000300000004B", false); }, Normal, true,
         {{ui::vbYes, "Atención, el comprobante TK 0003 00000004B ya se encuentra registrado,-Desea que el Sistema lo "
                      "renumere automaticamente para volver a cargar el comprobante actual...?"}},
         true, nullptr, false, false, "100300000004B"},
        {"ticket fiscal: Sí con el destino ocupado", "TK", "000300000004B",
         [] {
             // The destination key is taken as well, so the Yes cannot be carried out: the box
             // naming 100300000004B follows, then the fiscal printer's, and the key is refused.
             Cpte("TK", "000300000004B", false);
             Cpte("TK", "100300000004B", false);
         },
         Normal, true,
         {{ui::vbYes, "ya se encuentra registrado"}, {ui::vbOK, "EL NUEVO COMPROBANTE TK 100300000004B YA EXISTE!!!"},
          {ui::vbOK, "Controlador Fiscal"}},
         false},
        {"ticket fiscal: No", "TK", "000300000004B", [] { Cpte("TK", "000300000004B", false); }, Normal, true,
         {{ui::vbNo, "ya se encuentra registrado"}, {ui::vbOK, "Controlador Fiscal"}}, false},
        {"modificación de facturas sin la clave", "FC", "000100000009A", {}, ModFacturas, false,
         {{ui::vbOK, "El Comprobante no existe!!!"}}, false},
        {"modificación de una factura ya aplicada", "FC", "000100000100A",
         [] {
             // The stored invoice is the origin of this row and FC 0002 00000009 A the voucher
             // applied to it; the message joins the latter into 000200000009A.
             Sql("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                 "LETRA_ORIGEN, IMPORTE) VALUES ('FC  ', '0002', '00000009', 'A', 'FC  ', '0001', '00000100', 'A', 890)");
         },
         ModFacturas, false, {{ui::vbOK, "El Comprobante ya fue Facturado... 000200000009A"}}, false, nullptr, false, true},
        {"modificación de una factura de un pedido: sólo avisa", "FC", "000100000008A",
         [] { Cpte("FC", "000100000008A", false, ", TCORIGEN, COMPROBANTEORIGEN", ", 'NP  ', '000100000003X'"); },
         ModFacturas, false,
         {{ui::vbOK, "El Comprobante fue originado por la Nota de Pedido  000100000003X NO ES RECOMENDABLE MODIFICAR "
                     "COMPROBANTES ORIGINADOS POR UN PEDIDO!"}},
         true, nullptr, false, true},
        {"pedido en una preparación", "NP", "000100000003X",
         [] {
             // The preparation's number, 12, is the one the refusal must quote.
             Cpte("NP", "000100000003X", false);
             Sql("INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES "
                 "(12, 'NP  ', '000100000003X', '                     1001', 2)");
         },
         ModPedidos, false,
         {{ui::vbOK, "El Comprobante se encuentra en la preparacion de pedidos numero 12 No se puede modificar pedidos "
                     "preparados"}},
         false, nullptr, false, true},
        {"pedido ya facturado", "NP", "000100000003X",
         [] {
             // The order is the origin and invoice 0001 00000010 B the voucher that used it. That
             // invoice is named in both boxes: first in the question, answered No, then in the
             // refusal.
             Cpte("NP", "000100000003X", false);
             Sql("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                 "LETRA_ORIGEN) VALUES ('FC  ', '0001', '00000010', 'B', 'NP  ', '0001', '00000003', 'X')");
         },
         ModPedidos, false,
         {{ui::vbNo, "La Nota de Pedido Ingresada, se encuentra afectada por los siguientes comprobantes : \rFC  -"
                     "000100000010B\rNo se podrá modificar el comprobante solamente podrá visualizarlo."},
          {ui::vbOK, "El Comprobante ya fue procesado en el comprobante... FC   000100000010B"}},
         false, nullptr, false, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Several cases store the same key, such as 000100000007B, so each needs a fresh shop.
        // TearDown does not run between them.
        SetUp();
        if (k.datos) k.datos();
        // Marks the stored vouchers' header and the orders' business unit, to show where they went.
        Sql("UPDATE V_MV_CPTE SET NroComprobanteAsociado = 'OC-77'");
        // Comes after the case's own data so that its orders are marked too. Unit 2 differs from
        // the unit 1 set at the start, which makes the change visible at the end.
        Sql("UPDATE V_MV_CPTE SET UNEGOCIO = '   2' WHERE TC = 'NP  '");
        testenv::GtestOperator op;
        for (const auto& [respuesta, texto] : k.cuadros) op.ExpectMsgBox(respuesta, QString::fromUtf8(texto));
        // Declared before the window, so it is destroyed after it.
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Prepara(w);
        const QString clave = k.clave;
        // Splits the key by position: 000100000007B gives 0001, 00000007 and B.
        Clave(w, k.tipo, clave.left(4), clave.mid(4, 8), clave.right(1));
        w.mCpteFiscal = k.fiscal;
        w.mRevalidando = k.modo == Revalidando;
        w.mModificacionFacturas = k.modo == ModFacturas;
        w.mModificacionPedidos = k.modo == ModPedidos;
        w.mValidoNotaPedido = k.validaPedido;
        // Asks the table itself, so the same question can be put before and after the validation.
        const auto guardado = [&] {
            const QString sql = "SELECT COUNT(*) AS N FROM V_MV_CPTE WHERE TC = '" + QString(k.tipo) +
                                "' AND IdComprobante = '" + clave + "'";
            ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(sql);
            return rs->Fields("N").Value.toInt() > 0;
        };
        // Has to be read before the validation, which may delete or move the voucher.
        const bool estaba = guardado();
        // The letter is the last part of the key, so validating it is what looks for the stored
        // voucher.
        EXPECT_EQ(ValidaCaja(w, "LETRA", clave.right(1)), k.pasa);
        // An annulled voucher is deleted, so its key can be used again; no other is touched.
        EXPECT_EQ(guardado(), estaba && !k.anulado && !k.movido);
        if (k.movido) {
            // The voucher must be found once under the new key: moved, not lost in the change.
            EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB->gCnn, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = '" +
                                                               QString(k.tipo) + "' AND IdComprobante = '" + k.movido + "'"),
                      1);
        }
        // Leaving at once skips the rest of the letter section; a refusal too.
        const bool anulado = QString(k.nombre).startsWith("anulado");
        EXPECT_EQ(w.mUltimaLetra, k.pasa && !anulado && !k.movido ? clave.right(1) : QString());
        // Validating again, a loaded voucher's key gives way to the booklet's free number; no other is
        // numbered again.
        EXPECT_EQ(w.Campo("NUMERO")->Text(), k.modo == Revalidando && !k.validaPedido ? QString("00000001") : clave.mid(4, 8));
        // An order opened for change loads its lines first, then the stored voucher is loaded.
        EXPECT_EQ(servicios.Llamadas("CopiaComprobante").size(), (k.cargado ? 1 : 0) + (k.modo == ModPedidos ? 1 : 0));
        // A loaded voucher's header fills the boxes; an order opened for change brings its
        // business unit.
        EXPECT_EQ(w.Campo("NroComprobanteAsociado")->Text(), k.cargado ? "OC-77" : "");
        EXPECT_EQ(ModGlobal::gUNegocio, k.modo == ModPedidos ? "   2" : "   1");
        for (const ui::SeenPrompt& s : op.Seen()) {
            // The two yes/no boxes are recognised by how they start. The notice about an invoice
            // that came from an order also mentions the order, but further on, so it falls to the
            // information style; the rest are critical.
            const bool pregunta = s.prompt.startsWith("Atención") || s.prompt.startsWith("La Nota de Pedido");
            EXPECT_EQ(s.style, pregunta ? ui::vbYesNo | ui::vbQuestion
                                        : s.prompt.contains("originado") ? ui::vbInformation : ui::vbCritical);
        }
    }
}

// A key no stored voucher holds makes the voucher an addition (the save's action log says "A"); in
// a modification mode the same key is refused and nothing is added.
TEST_F(ClaveTest, UnaClaveNuevaEsUnAlta) {
    for (const bool modifica : {false, true}) {
        SCOPED_TRACE(modifica ? "modificación de facturas" : "carga normal");
        testenv::GtestOperator op;
        if (modifica) op.ExpectMsgBox(ui::vbOK, "El Comprobante no existe!!!");
        FrmMvVentas w;
        Prepara(w);
        // Number 77 is not among the stored vouchers, so the work mode alone decides between an
        // addition and a refusal.
        Clave(w, "FC", "0001", "00000077", "A");
        w.mModificacionFacturas = modifica;
        EXPECT_EQ(ValidaCaja(w, "LETRA", "A"), !modifica);
        EXPECT_EQ(w.mEsAlta, !modifica);
    }
}

// The letter asked of the printer follows the customer's VAT condition, not the letter typed:
// condition 4 turns A into B and condition 1 turns B into A, while a delivery note keeps its R.
// The answer then replaces the key: last number 14 gives 0002 00000015.
TEST_F(ClaveTest, NumeracionDelControladorFiscal) {
    // The simulator's point of sale is 2 and its last number 14 for every kind it issues.
    const QJsonObject ultimos{{"FC A", 14}, {"FC B", 14}, {"RM", 14}};
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* modelo;       // the station's printer (nullptr: no record)
        // Laid over the common state set in the loop; empty braces leave that state as it was.
        QJsonObject estado;       // keys of the simulator's state
        const char* condIva;
        const char* letra;        // the letter typed
        // Shown before the field's own message. Plain loss of communication has none, so only the
        // general one appears there.
        const char* refusal;      // the printer's own refusal shown
        const char* mensaje;      // the field's failure
        bool cpteFiscal;
        const char* pedida;       // the letter the printer was asked for (nullptr: never asked)
        // After a failure the point of sale stays, the number is emptied and the letter is the one
        // asked for. That is why "0001  B" has two spaces.
        const char* cajas;        // point of sale, number and letter afterwards
    } casos[] = {
        {"sin registro de la estación", "FC", nullptr, {}, "4", "A", nullptr, nullptr, false, nullptr,
         "0001 00000005 A"},
        {"condición 4: letra B", "FC", "Simulador fiscal", {}, "4", "A", nullptr, nullptr, true, "B",
         "0002 00000015 B"},
        {"condición 1: letra A", "FC", "SIMULADORFISCAL", {}, "1", "B", nullptr, nullptr, true, "A",
         "0002 00000015 A"},
        {"remito conserva su letra", "RM", "Simulador fiscal", {}, "4", "R", nullptr, nullptr, true, "R",
         "0002 00000015 R"},
        {"sin comunicación: no conecta", "FC", "Simulador fiscal", {{"sinComunicacion", true}}, "4", "A", nullptr,
         "No se puede conectar al controlador Fiscal", false, "B", "0001  B"},
        {"el controlador no emite el tipo", "FC", "Simulador fiscal", {{"emite", QJsonArray{"TK", "RM"}}}, "4", "A",
         "No se puede Emitir Factura en el Controlador Fiscal conectado", "No se puede conectar al controlador Fiscal",
         false, "B", "0001  B"},
        {"un modelo que esta versión no maneja", "FC", "Epson TM - T900FA", {}, "1", "A",
         "El controlador fiscal Epson TM - T900FA no puede usarse en esta versión para Linux",
         "No se puede conectar al controlador Fiscal", false, "A", "0001  A"},
        {"electrónica nunca pregunta", "EFC", "Simulador fiscal", {}, "4", "A", nullptr, nullptr, false, nullptr,
         "0001 00000005 A"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SetUp();
        // Stays empty when the case has no printer model, so no simulator exists for that station.
        std::optional<testenv::SimuladorFiscal> simulador;
        if (k.modelo) {
            simulador.emplace(k.modelo);
            simulador->Estado({{"puntoVenta", "2"}, {"ultimos", ultimos}});
            simulador->Estado(k.estado);
        }
        // Takes the last two characters, so EFC sets up the rows of FC. The electronic type thus
        // has a fiscal destination within reach and still must not ask.
        EstacionFiscal(QString(k.tipo).right(2), {"A", "B", "R"});
        testenv::ServiciosDePrueba servicios;
        testenv::GtestOperator op;
        if (k.refusal) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.refusal));
        if (k.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.mensaje));
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Prepara(w);
        Clave(w, k.tipo, "0001", "00000005", k.letra);
        w.Campo("CONDICIONIVA")->SetText(k.condIva);
        w.LblDestinoDefault->SetCaption("Destino: Controlador Fiscal: Simulador");
        EXPECT_EQ(ValidaCaja(w, "LETRA", k.letra), k.mensaje == nullptr);
        EXPECT_EQ(w.mCpteFiscal, k.cpteFiscal);
        // The logged call separates its arguments with bars and the letter is the second. When no
        // call was logged the text is empty, which matches a case with no letter expected.
        EXPECT_EQ(servicios.Ultima("ObtieneNumeroCpteFiscal").section('|', 1, 1),
                  k.pedida ? QString(k.pedida) : QString());
        EXPECT_EQ(w.Campo("SUCURSAL")->Text() + " " + w.Campo("NUMERO")->Text() + " " + w.Campo("LETRA")->Text(),
                  k.cajas);
        if (k.refusal) {
            // Stops here if no box was seen, since the next lines read the first one.
            ASSERT_FALSE(op.Seen().empty());
            EXPECT_EQ(op.Seen().front().title, "Controlador Fiscal");
            EXPECT_EQ(op.Seen().front().style & ui::vbExclamation, ui::vbExclamation);
        }
        // Asking for a number takes none: a second instance of the printer gives the same.
        if (k.cpteFiscal) {
            QString pv, numero;
            // A new printer object can only know what is kept outside the first one, so getting 15
            // again shows that the earlier question did not use the number up.
            fiscal::UsaImpresora(std::make_unique<fiscal::ImpresoraFiscalSimulada>());
            Rt_PrnFiscal::ObtieneNumeroCpteFiscal(k.tipo, k.pedida, pv, numero);
            EXPECT_EQ(pv + " " + numero, "0002 00000015");
        }
    }
}

TEST_F(ClaveTest, NumeroFiscalSoloAlGrabar) {
    // With "PFValidaNumeroAlGrabar" the letter box never asks the printer; a point of sale and
    // number that came from it before skip the numbering checks.
    testenv::SimuladorFiscal simulador;
    // The printer's point of sale equals the one typed, so only the number can show that it was
    // asked. Both letters have the same last number, so the result does not depend on which one is
    // requested.
    simulador.Estado({{"puntoVenta", "0001"}, {"ultimos", QJsonObject{{"FC A", 14}, {"FC B", 14}}}});
    EstacionFiscal("FC", {"A", "B"});
    testenv::ServiciosDePrueba servicios;
    // Counts again at each use, so it can be compared before and after the option changes.
    const auto pedidas = [&servicios] { return servicios.Llamadas("ObtieneNumeroCpteFiscal").size(); };
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Prepara(w);
    Clave(w, "FC", "0001", "00000005", "A");
    // With the option on, the letter must pass with no call made and the key not marked as fiscal.
    w.mPFValidaNumeroAlGrabar = true;
    EXPECT_TRUE(ValidaCaja(w, "LETRA", "A"));
    EXPECT_EQ(pedidas(), 0);
    EXPECT_FALSE(w.mCpteFiscal);
    // Same window and same letter with the option off: now there is one call, and the typed
    // 00000005 gives way to 14 + 1.
    w.mPFValidaNumeroAlGrabar = false;
    EXPECT_TRUE(ValidaCaja(w, "LETRA", "A"));
    EXPECT_EQ(pedidas(), 1);
    EXPECT_TRUE(w.mCpteFiscal);
    EXPECT_EQ(w.Campo("SUCURSAL")->Text(), "0001");   // the printer's point of sale
    EXPECT_EQ(w.Campo("NUMERO")->Text(), "00000015");
}
