// The checks before a save on the demo shop: the electronic-voucher settings, the header pass,
// the empty detail, the VAT rates, the article pass (stock marks, partial quantities, the unit,
// quantity and discount again, the mark-up against the family's base), the line limit, the point
// of sale and number in their widths, the letter and a total that is not negative. The field
// validator is watched: it refuses the fields a case names, with a message of its own.
#include "ValidadorFixture.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "support/CpteDePrueba.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"

using vouchertest::ValidadorTest;
namespace A = ColArticulos;
namespace O = ColOtrosConceptos;

namespace {

// Runs DatosValidos of FrmMvVentas and compares its answer, the message boxes, the padded header
// texts and the grid afterwards. VentanaChequeo replaces CampoValida, so a case decides which
// fields fail and sees the order in which they were asked. A table of Caso entries is run on one
// new window after another; shorter tests cover the line limit, the amounts of other concepts and
// the total with the real line validator. Boxes must be expected before DatosValidos is called,
// and the table test puts its settings and the mark-up global back because cases share them.
class VentanaChequeo : public FrmMvVentas {
public:
    // The grid cells are checked through txtEdit2, so its entries carry the text as well, like
    // Cantidad=2,5, while header boxes leave the bare field name. mCampoConError is written on
    // every call, so one refusal does not stick to the next field.
    void CampoValida(ui::TextBox* Texto) override {
        const QString campo = Texto->DataField();
        validados << (Texto == txtEdit2 ? campo + "=" + Texto->Text() : campo);
        mCampoConError = rechaza.contains(campo, Qt::CaseInsensitive);
        if (mCampoConError) ui::MsgBox("rechazado " + campo);
    }
    QStringList rechaza;
    QStringList validados;
};

// The percentage follows from the amounts in LineaMarkUp: a price of 10 over a cost of 9 gains 1,
// and 1 / 9 is 11,1111%.
const QString kMarkUp =
    "Articulo: 1001 Yerba\r\nEl Mark UP Real informado (11,1111%) esta por debajo del Mark Up base informado para "
    "la familia del producto! (20%)";
const QString kBloqueado = kMarkUp + "\r\n\r\nEL COMPROBANTE QUEDARA BLOQUEADO HASTA SU APROBACION!";

// The defaults describe a voucher that passes, with point of sale 1 and number 25 padded
// afterwards. A case sets only what departs from that, so one that ends before the padding has to
// state the bare 1 and 25 itself.
struct Caso {
    const char* nombre;
    QString tipo = "FC";
    QString sucursal = "1", numero = "25", letra = "B";
    std::vector<std::vector<std::pair<int, QString>>> lineas = {{{A::IdArticulo, "1001"}, {A::Cantidad, "1"}}};
    QStringList rechaza;
    bool creditoElectronico = false;   // the type decodes as an electronic credit invoice
    std::vector<std::pair<QString, QString>> config;
    bool sinStock = false, markUpBase = false, pideClaveMarkUp = false, tpv = false;
    int respuestaVacio = 0;     // the answer to the empty-detail question, 0 when not asked
    double total = 0;
    bool ok = true;
    QStringList mensajes;       // in their order; "*x": contains x
    QString sucursalDespues = "0001", numeroDespues = "00000025";
    bool bloqueado = false, parciales = false;
    QString codError;           // line 1 afterwards
    bool pintada = false;       // line 1 painted red
    // A lone "-" expects no grid entries, a first entry starting with * compares only the endings
    // of the grid entries, and other lists are compared whole, header fields included.
    QStringList validados;      // empty: not looked at
};

std::vector<std::pair<int, QString>> LineaMarkUp(const char* costo, const char* base) {
    return {{A::IdArticulo, "1001"}, {A::Descripcion, "Yerba"}, {A::Cantidad, "1"}, {A::RestoPorAplicar, "1"},
            {A::ImporteSinIva, "10"}, {A::Costo, costo}, {A::MKBaseFamilia, base}};
}

}  // namespace

TEST_F(ValidadorTest, DatosValidosAntesDeGrabar) {
    std::vector<Caso> casos;
    auto add = [&](Caso c) { casos.push_back(c); };
    { Caso c; c.nombre = "todo en orden"; add(c); }
    { Caso c; c.nombre = "credito electronico sin CBU"; c.tipo = "EFCE"; c.creditoElectronico = true;
      // Fails before the header pass: no field is asked, and point of sale and number keep their
      // unpadded texts.
      c.config = {{"CBU", " "}}; c.ok = false; c.mensajes = {"*debe informar el CBU"};
      c.sucursalDespues = "1"; c.numeroDespues = "25"; c.validados = QStringList{"-"}; add(c); }
    { Caso c; c.nombre = "FC no electronica en el punto de venta de PV_EFACTURA2"; c.sucursal = "0002";
      // The match is in the last of the three keys, so all of them have to be looked at. As 0002
      // already has four digits, only the number left at 25 shows that the check ended before the
      // padding.
      c.config = {{"PV_EFACTURA", "0005"}, {"PV_EFACTURA1", "0006"}, {"PV_EFACTURA2", "0002"}}; c.ok = false;
      c.mensajes = {"El punto de venta 0002 esta configurado para comprobantes Electronicos, cambie el comprobante o "
                    "punto de veta"};
      c.sucursalDespues = "0002"; c.numeroDespues = "25"; add(c); }
    { Caso c; c.nombre = "sin puntos de venta electronicos un punto de venta vacio pasa"; c.sucursal = "";
      c.sucursalDespues = "0000"; add(c); }
    { Caso c; c.nombre = "la primera caja rechazada corta el encabezado; numero, letra y total hablan";
      // A refused header box does not end the check at once. CODIGOPOSTAL is the fourth box and
      // nothing after it is asked, article line included, yet number, letter and total are still
      // tested and each adds its message.
      c.rechaza = {"CODIGOPOSTAL"}; c.numero = ""; c.letra = ""; c.total = -5; c.ok = false;
      c.mensajes = {"rechazado CODIGOPOSTAL", "Debe informar el numero del Comprobante!",
                    "Debe informar la Letra del Comprobante!", "El total del comprobante no puede ser inferior a 0"};
      c.numeroDespues = "00000000"; c.validados = {"CUENTA", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL"}; add(c); }
    { Caso c; c.nombre = "grillas vacias, Si"; c.lineas = {}; c.respuestaVacio = ui::vbYes;
      c.mensajes = {"*no se han informado datos en el detalle"}; add(c); }
    { Caso c; c.nombre = "grillas vacias, No"; c.lineas = {}; c.respuestaVacio = ui::vbNo; c.ok = false;
      c.mensajes = {"*no se han informado datos en el detalle"}; add(c); }
    { Caso c; c.nombre = "cuatro alicuotas detienen"; c.ok = false; c.sucursalDespues = "1"; c.numeroDespues = "25";
      c.lineas = {{{A::IdArticulo, "1001"}, {A::Cantidad, "1"}, {A::AlicIva, "21"}},
                  {{A::IdArticulo, "1002"}, {A::Cantidad, "1"}, {A::AlicIva, "10,5"}},
                  {{A::IdArticulo, "1003"}, {A::Cantidad, "1"}, {A::AlicIva, "27"}},
                  {{A::IdArticulo, "1004"}, {A::Cantidad, "1"}, {A::AlicIva, "2,5"}},
                  {{A::IdArticulo, "1005"}, {A::Cantidad, "1"}, {A::AlicIva, "0"}}};
      c.mensajes = {"*El comprobante no puede tener más de 3 alicuotas. Corrijalo para continuar."}; add(c); }
    { Caso c; c.nombre = "tres alicuotas y la tasa 0 pasan";
      c.lineas = {{{A::IdArticulo, "1001"}, {A::Cantidad, "1"}, {A::AlicIva, "21"}},
                  {{A::IdArticulo, "1002"}, {A::Cantidad, "1"}, {A::AlicIva, "10,5"}},
                  {{A::IdArticulo, "1003"}, {A::Cantidad, "1"}, {A::AlicIva, "27"}},
                  {{A::IdArticulo, "1005"}, {A::Cantidad, "1"}, {A::AlicIva, "0"}}}; add(c); }
    { Caso c; c.nombre = "sin stock en FC: pintada y pasa"; c.sinStock = true; c.pintada = true;
      c.lineas = {{{A::IdArticulo, "1001"}, {A::Cantidad, "3"}, {A::StockDisponible, "2"}}}; add(c); }
    { Caso c; c.nombre = "sin stock en NP: no se pinta"; c.tipo = "NP"; c.sinStock = true;
      c.lineas = {{{A::IdArticulo, "1001"}, {A::Cantidad, "3"}, {A::StockDisponible, "2"}}}; add(c); }
    { Caso c; c.nombre = "modo punto de venta: sin lineas ni limite"; c.tpv = true; c.rechaza = {"IDUNIDAD"};
      c.validados = QStringList(); add(c); }
    { Caso c; c.nombre = "linea sin codigo o cantidad 0 con columnas 7 y 23 distintas"; c.parciales = true;
      c.lineas = {{{A::IdArticulo, ""}, {A::Cantidad, "2"}, {A::RestoPorAplicar, "1"}},
                  {{A::IdArticulo, "1001"}, {A::Cantidad, "0"}, {A::RestoPorAplicar, "0"}}};
      c.validados = QStringList{"-"}; add(c); }
    { Caso c; c.nombre = "cantidad rechazada corta la pasada de articulos"; c.rechaza = {"CANTIDAD"}; c.ok = false;
      c.lineas = {{{A::IdArticulo, "1001"}, {A::Cantidad, "2,5"}, {A::PorcDto, "5"}},
                  {{A::IdArticulo, "1002"}, {A::Cantidad, "1"}}};
      c.mensajes = {"rechazado Cantidad"}; c.validados = {"*IdUnidad=", "*Cantidad=2,5"}; add(c); }
    { Caso c; c.nombre = "unidad, cantidad y descuento de cada linea"; c.tipo = "NC";
      // The texts are tidied before they reach the validator: the blanks around UN go, 2,50
      // becomes 2,5 and 5,0 becomes 5.
      c.lineas = {{{A::IdArticulo, "1001"}, {A::IdUnidad, " UN "}, {A::Cantidad, "2,50"}, {A::PorcDto, "5,0"}}};
      c.validados = {"*=UN", "*=2,5", "*=5"}; add(c); }
    // Mark-up 11,1111 against a base of 20.
    { Caso c; c.nombre = "pide clave, FC: falla sin mensaje con 01"; c.pideClaveMarkUp = true; c.ok = false;
      c.lineas = {LineaMarkUp("9", "20")}; c.codError = "01"; add(c); }
    { Caso c; c.nombre = "pide clave, ND: 01 y sigue"; c.tipo = "ND"; c.pideClaveMarkUp = true;
      c.lineas = {LineaMarkUp("9", "20")}; c.codError = "01"; add(c); }
    { Caso c; c.nombre = "pide clave, FP: 01 y sigue"; c.tipo = "FP"; c.pideClaveMarkUp = true;
      c.lineas = {LineaMarkUp("9", "20")}; c.codError = "01"; add(c); }
    { Caso c; c.nombre = "pide clave, NP: bloqueado"; c.tipo = "NP"; c.pideClaveMarkUp = true; c.bloqueado = true;
      c.lineas = {LineaMarkUp("9", "20")}; c.mensajes = {kBloqueado}; add(c); }
    { Caso c; c.nombre = "MarkUpBase, FC: M1 y falla"; c.markUpBase = true; c.ok = false;
      c.lineas = {LineaMarkUp("9", "20")}; c.mensajes = {kMarkUp}; add(c); }
    { Caso c; c.nombre = "MarkUpBase, ND: M1 y sigue"; c.tipo = "ND"; c.markUpBase = true;
      c.lineas = {LineaMarkUp("9", "20")}; c.mensajes = {kMarkUp}; add(c); }
    { Caso c; c.nombre = "costo 0 cuenta 100: base 20 pasa"; c.markUpBase = true; c.lineas = {LineaMarkUp("0", "20")}; add(c); }
    { Caso c; c.nombre = "costo 0 cuenta 100: base 150 falla"; c.markUpBase = true; c.ok = false;
      c.lineas = {LineaMarkUp("0", "150")}; c.mensajes = {"*informado (100%)"}; add(c); }
    { Caso c; c.nombre = "sin controles de mark-up"; c.lineas = {LineaMarkUp("9", "20")}; add(c); }
    { Caso c; c.nombre = "total negativo en NC"; c.tipo = "NC"; c.total = -1; c.ok = false;
      c.mensajes = {"El total del comprobante no puede ser inferior a 0"}; add(c); }
    { Caso c; c.nombre = "total negativo en RM"; c.tipo = "RM"; c.total = -1; add(c); }
    { Caso c; c.nombre = "numero 0"; c.numero = "0"; c.ok = false; c.numeroDespues = "00000000";
      c.mensajes = {"Debe informar el numero del Comprobante!"}; add(c); }
    { Caso c; c.nombre = "letras en el punto de venta y el numero"; c.sucursal = "A"; c.numero = "x"; c.ok = false;
      c.sucursalDespues = "0000"; c.numeroDespues = "00000000";
      c.mensajes = {"Debe informar el numero del Comprobante!"}; add(c); }

    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        for (const auto& [clave, valor] : k.config) Config(clave, valor);
        Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), k.tpv ? "P" : "N");
        testenv::GtestOperator op;
        // Boxes are announced in the order they should appear. The question about the empty detail
        // gets the case's Yes or No, the others OK.
        for (const QString& m : k.mensajes) {
            if (m.contains("no se han informado datos")) op.ExpectMsgBox(k.respuestaVacio, m.mid(1));
            else op.ExpectMsgBox(ui::vbOK, m.startsWith('*') ? m.mid(1) : m);
        }
        VentanaChequeo w;
        Prepara(w);
        w.CmbTC->Clear();
        // The type code closes the entry, padded to four characters: FC becomes "FC  " and EFCE
        // fills the width.
        w.CmbTC->AddItem("Comprobante de prueba " + k.tipo.leftJustified(4));
        w.CmbTC->SetListIndex(0, false);
        w.rechaza = k.rechaza;
        ModGlobal::gPideClaveMarkUpBase = k.pideClaveMarkUp;
        w.mMarkUpBase = k.markUpBase;
        w.mNoFacturaSinStock = k.sinStock;
        w.mTotales->mTotal = vb::Currency::FromDouble(k.total);
        testenv::CpteDePrueba cpte;
        cpte.Encabezado("SUCURSAL", k.sucursal).Encabezado("NUMERO", k.numero).Encabezado("LETRA", k.letra);
        // Empty rows are created first and filled after Aplica, cell by cell, so the grid holds
        // the texts of the table as written.
        for (size_t i = 0; i < k.lineas.size(); ++i) cpte.Linea(GrillaCpte::Articulos, {});
        cpte.Aplica(w);
        // One row is the heading alone, which is how an empty detail looks; article rows therefore
        // start at 1.
        if (k.lineas.empty()) w.MSFlexGrid2->SetRows(1);
        for (size_t i = 0; i < k.lineas.size(); ++i)
            for (const auto& [col, texto] : k.lineas[i]) w.MSFlexGrid2->SetTextMatrix(int(i) + 1, col, texto);
        // Starts at the opposite of the expected value, so a case with parciales sees the flag
        // really being raised.
        w.mCantidadesParciales = !k.parciales;

        EXPECT_EQ(w.DatosValidos(), k.ok);
        EXPECT_EQ(op.Seen().size(), size_t(k.mensajes.size()));
        EXPECT_EQ(w.Campo("SUCURSAL")->Text(), k.sucursalDespues);
        EXPECT_EQ(w.Campo("NUMERO")->Text(), k.numeroDespues);
        EXPECT_EQ(w.mCpteBloqueado, k.bloqueado);
        if (!k.lineas.empty()) {
            EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::CodError), k.codError);
            EXPECT_EQ(w.MSFlexGrid2->CellBackColorAt(1, A::Descripcion) == 255, k.pintada);
        }
        if (k.parciales) {
            EXPECT_TRUE(w.mCantidadesParciales);
        }
        // The re-validation flag must be down again on every way out, early failures included.
        EXPECT_FALSE(w.mRevalidando);
        const QStringList lineas = w.validados.filter("=");
        if (k.validados == QStringList{"-"}) {
            // The electronic credit case ends before the header pass, so its whole list must be
            // empty; in the others header fields may have been recorded.
            EXPECT_TRUE(k.creditoElectronico ? w.validados.isEmpty() : lineas.isEmpty()) << w.validados.join(",").toStdString();
        } else if (k.tpv) {
            EXPECT_TRUE(lineas.isEmpty()) << lineas.join(",").toStdString();
        } else if (!k.validados.isEmpty() && k.validados.first().startsWith('*')) {
            ASSERT_EQ(lineas.size(), k.validados.size()) << lineas.join(",").toStdString();
            for (int i = 0; i < lineas.size(); ++i) EXPECT_TRUE(lineas[i].endsWith(k.validados[i].mid(1))) << lineas[i].toStdString();
        } else if (!k.validados.isEmpty()) {
            EXPECT_EQ(w.validados, k.validados);
        }
        // Blanked so that the electronic points of sale of one case do not turn away the vouchers
        // of the next.
        for (const auto& [clave, valor] : k.config) Config(clave, " ");
    }
    // The global outlives this test, so it is put back for those that follow.
    ModGlobal::gPideClaveMarkUpBase = false;
}

TEST_F(ValidadorTest, DatosValidosLimiteDeLineas) {
    // One line is allowed for FC with letter B, so the two articles below exceed the limit by one.
    Sql("UPDATE TA_CONFIG_IMP_CPTE SET CANTLINEAS = 1 WHERE TC = 'FC' AND LETRA = 'B'");
    Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), "N");
    for (const char* tipo : {"Comprobante de prueba FC  ", "Factura por Cuenta y Orden FC  "}) {
        SCOPED_TRACE(tipo);
        // Both entries end in the same code, so the exemption from the limit hangs on the
        // description in front of it.
        const bool cuentaYOrden = QString(tipo).startsWith("Factura por Cuenta");
        testenv::GtestOperator op;
        if (!cuentaYOrden)
            op.ExpectMsgBox(ui::vbOK, "La Cantidad de Lineas del Comprobante ( 2) Supera a las autorizadas desde la "
                                      "Asignación de Comprobantes( 1)");
        VentanaChequeo w;
        Prepara(w);
        w.CmbTC->Clear();
        w.CmbTC->AddItem(tipo);
        w.CmbTC->SetListIndex(0, false);
        testenv::CpteDePrueba()
            .Encabezado("SUCURSAL", "1").Encabezado("NUMERO", "25").Encabezado("LETRA", "B")
            .Linea(GrillaCpte::Articulos, {{A::IdArticulo, "1001"}, {A::Cantidad, "1"}})
            .Linea(GrillaCpte::Articulos, {{A::IdArticulo, "1002"}, {A::Cantidad, "1"}})
            .Aplica(w);
        EXPECT_EQ(w.DatosValidos(), cuentaYOrden);
    }
}

TEST_F(ValidadorTest, DatosValidosOrigenDeLotesYOtrosConceptos) {
    Config("IMPRIMEORIGENLOTE", "si");
    Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), "N");
    testenv::GtestOperator op;
    VentanaChequeo w;
    Prepara(w);
    w.CmbTC->Clear();
    w.CmbTC->AddItem("Comprobante de prueba NC  ");
    w.CmbTC->SetListIndex(0, false);
    w.mPIVA = 21;
    testenv::CpteDePrueba()
        .Encabezado("SUCURSAL", "1").Encabezado("NUMERO", "25").Encabezado("LETRA", "B")
        .Encabezado("CONDICIONIVA", "5")
        .Linea(GrillaCpte::Articulos, {{A::IdArticulo, "1001"}, {A::Cantidad, "1"}})
        .Linea(GrillaCpte::OtrosConceptos, {{O::Detalle, "Flete"}, {O::ImporteSinIva, "100"}, {O::Importe, "100"}})
        .Linea(GrillaCpte::OtrosConceptos, {{O::Detalle, "Sellado"}, {O::ImporteSinIva, "50"}, {O::Importe, "50"}, {O::Iva, "-1"}})
        .Aplica(w);
    w.ChkOtrosExentos->SetValue(0);
    // Twice: the amounts are brought up to date once and stay so.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_TRUE(w.DatosValidos());
        // 100 plus 21%. A second round that started from this result would give 146,41 instead.
        EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, O::Importe), "121,00");
        // The -1 in the Iva column keeps this concept out of the VAT, and its text is not even
        // reformatted to 50,00.
        EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, O::Importe), "50");
        EXPECT_EQ(w.MSFlexGrid3->Rows(), 3);   // no batch of the line has an origin until its batches are read
    }
}

// The article pass totals each line as it re-validates it and the voucher once after the pass: the
// total then is the one a fresh totalization gives, shown in the label, and a line validated after
// the pass updates the total again at once.
TEST_F(ValidadorTest, DatosValidosTotalUnaVezTrasLasLineas) {
    Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), "N");
    testenv::GtestOperator op;
    // The article lines through the real validator; the header boxes accepted as they are.
    class VentanaLineas : public FrmMvVentas {
    public:
        // Header boxes have to lower the flag here, because a raised mCampoConError cuts the
        // header pass short.
        void CampoValida(ui::TextBox* Texto) override {
            if (Texto == txtEdit2) FrmMvVentas::CampoValida(Texto);
            else mCampoConError = false;
        }
    } w;
    Prepara(w);
    w.CmbTC->Clear();
    w.CmbTC->AddItem("Comprobante de prueba FC  ");
    w.CmbTC->SetListIndex(0, false);
    w.mPIVA = 21;
    testenv::CpteDePrueba()
        .Encabezado("SUCURSAL", "1").Encabezado("NUMERO", "25").Encabezado("LETRA", "B")
        .Encabezado("CONDICIONIVA", "5").Encabezado("IDLISTA", "1").Encabezado("CLASEPR", "1")
        .Linea(GrillaCpte::Articulos, {{A::IdArticulo, "1001"}, {A::Cantidad, "2"}})
        .Linea(GrillaCpte::Articulos, {{A::IdArticulo, "1002"}, {A::Cantidad, "1"}})
        .Aplica(w);
    // Does what typing in a cell does: selects it, prepares txtEdit2 for its column, puts the text
    // and validates. The box is prepared before the check so that the validator finds it set for
    // the right column.
    auto valida = [&](int fila, int columna, const QString& texto) {
        w.MSFlexGrid2->SetRow(fila);
        w.MSFlexGrid2->SetCol(columna);
        w.mCmnCptes->TextPropiedades(*w.txtEdit2, columna);
        w.txtEdit2->SetText(texto);
        w.CampoValida(w.txtEdit2);
        return !w.mCampoConError;
    };
    ASSERT_TRUE(valida(1, A::IdArticulo, "1001"));
    ASSERT_TRUE(valida(1, A::Cantidad, "2"));
    ASSERT_TRUE(valida(2, A::IdArticulo, "1002"));
    ASSERT_TRUE(valida(2, A::Cantidad, "1"));
    // The total of 2 units of 1001 and 1 of 1002. If it were 0, the comparisons further down would
    // prove little.
    const vb::Currency antes = w.mTotales->mTotal;
    ASSERT_GT(antes, vb::Currency());
    // A quantity changed in the grid without its check: the pass re-validates it and the total
    // after the pass counts it.
    w.MSFlexGrid2->SetTextMatrix(2, A::Cantidad, "4");
    ASSERT_TRUE(w.DatosValidos());
    const vb::Currency total = w.mTotales->mTotal;
    EXPECT_GT(total, antes);
    EXPECT_FALSE(w.mTotalDiferido);
    EXPECT_FALSE(w.mTotalPendiente);
    const QString etiqueta = w.LblTotal->Caption();
    // Totalizes afresh with the value the header holds in CONDICIONIVA; an equal total and label
    // mean that the pass left nothing out.
    w.ActualizaTotalComprobante("5");
    EXPECT_EQ(w.mTotales->mTotal, total);
    EXPECT_EQ(w.LblTotal->Caption(), etiqueta);

    // Going from 4 back to 1 must lower the total within this call; it would stay put if totals
    // were still deferred.
    ASSERT_TRUE(valida(2, A::Cantidad, "1"));
    EXPECT_LT(w.mTotales->mTotal, total);
}
