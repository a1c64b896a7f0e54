// The validator's frame on the demo shop: the required-field rule of a whole-voucher check, the
// company's VAT condition, the state every call writes, the common end by kind of box, the three
// ways a call ends, the failure exit's box and article cell, and the error trap's answers.
#include "ValidadorFixture.h"
#include "articles/FrmArtAlta.h"
#include "common/FormWalk.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include <QTest>
#include <functional>
#include <tuple>
#include <vector>

using vouchertest::ValidadorTest;

namespace {

// The window with the description beside the seller box marked, so a refresh of the
// descriptions shows in it.
class VentanaValidador : public FrmMvVentas {
public:
    ui::Label* DescripcionVendedor() const {
        for (ui::Label* l : lblDesc)
            if (l->DataField() == QLatin1String("IdVendedor")) return l;
        return nullptr;
    }
    void MarcaDescripcion() { DescripcionVendedor()->SetCaption(QStringLiteral("?")); }
    bool DescripcionRefrescada() const { return DescripcionVendedor()->Caption() != QLatin1String("?"); }
    // The next reads of the price class box that raise an overflow, as a step of the call may.
    mutable int fallasClase = 0;
    ui::TextBox* Campo(const QString& DataField) const override {
        if (fallasClase > 0 && DataField.compare(QLatin1String("ClasePr"), Qt::CaseInsensitive) == 0) {
            --fallasClase;
            throw vb::VbError(vb::ErrOverflow, QStringLiteral("Desbordamiento"));
        }
        return FrmMvVentas::Campo(DataField);
    }
};

constexpr int kCritico = 16;
const char* const kAviso = "Aviso al operador";
const char* const kSinCondIva =
    "No se ha Informado la Condición de Iva de la empresa, no podrá continuar. Infórmela en la configuración y "
    "vuelva a intentarlo!!!";

}  // namespace

TEST_F(ValidadorTest, CamposObligatoriosSoloAlRevalidar) {
    struct Caso {
        const char* campo;
        const char* texto;
        bool revalidando;
        const char* mensaje;  // nullptr: the field passes
    } casos[] = {
        {"CUENTA", "", true, "Se debe informar el Campo: CUENTA"},
        {"NUMERO", "   ", true, "Se debe informar el Campo: NUMERO"},
        {"Nombre", "", true, "Se debe informar el Campo: Nombre"},   // no section, still required
        {"SucursalCuenta", "", true, nullptr},                      // not inside the list
        {"AP_NUMERO", "", true, nullptr},
        {"CUENTA", "", false, nullptr},                             // normal entry: blank passes
        {"NUMERO", "12", true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + (c.revalidando ? " revalidando" : ""));
        testenv::GtestOperator op;
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(c.mensaje));
        VentanaValidador w;
        Prepara(w);
        w.mRevalidando = c.revalidando;
        EXPECT_EQ(ValidaCaja(w, c.campo, c.texto), c.mensaje == nullptr);
        if (c.mensaje) {
            ASSERT_FALSE(op.Seen().empty());
            EXPECT_EQ(op.LastSeen().prompt, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(op.LastSeen().style, kCritico);
            EXPECT_EQ(op.LastSeen().title, kAviso);
        }
    }
}

TEST_F(ValidadorTest, SinCondicionIvaDeLaEmpresaFallaTodoCampo) {
    // Missing setting (read as one blank) and an empty one; a field with a section and one without.
    for (bool falta : {true, false}) {
        Sql(falta ? "DELETE FROM TA_CONFIGURACION WHERE Clave = 'CONDIVAEMPRESA'"
                  : "UPDATE TA_CONFIGURACION SET Valor = '' WHERE Clave = 'CONDIVAEMPRESA'");
        for (const char* campo : {"CUENTA", "IdVendedor"}) {
            SCOPED_TRACE(std::string(campo) + (falta ? " sin la clave" : " vacía"));
            testenv::GtestOperator op;
            op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(kSinCondIva));
            VentanaValidador w;
            Prepara(w);
            EXPECT_TRUE(w.mCondIvaEmpresa.trimmed().isEmpty());
            EXPECT_FALSE(ValidaCaja(w, campo, "1"));
        }
    }
}

TEST_F(ValidadorTest, EstadoQueEscribeCadaValidacion) {
    testenv::GtestOperator op;
    VentanaValidador w;
    Prepara(w);
    w.Campo("SUCURSAL")->SetText("0001");
    w.Campo("NUMERO")->SetText("00000012");
    w.Campo("LETRA")->SetText("B ");
    w.Campo("CONDICIONIVA")->SetText(" 1 ");
    w.mCampoConError = true;  // left by an earlier call
    w.MarcaDescripcion();
    EXPECT_TRUE(ValidaCaja(w, "IdVendedor", "1"));
    EXPECT_EQ(w.mSucNroLetra, "000100000012B");
    EXPECT_EQ(w.mTC, w.FNTC());
    EXPECT_EQ(w.mTag, "V_TA_VENDEDORES");
    EXPECT_EQ(w.DescripcionVendedor()->Caption(), "Mostrador");
}

TEST_F(ValidadorTest, FinComunSegunLaCaja) {
    struct Caso {
        const char* nombre;
        bool cabecera;      // a header box (else the article cell)
        bool revalidando;
        bool refresca;      // the descriptions beside the coded boxes written again
    } casos[] = {
        {"caja del encabezado", true, false, true},
        {"caja del encabezado al revalidar", true, true, false},
        {"editor de la grilla", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        VentanaValidador w;
        Prepara(w);
        w.mRevalidando = c.revalidando;
        w.MarcaDescripcion();
        // The article's description cell: its column has no section and no lookup table.
        EXPECT_TRUE(c.cabecera ? ValidaCaja(w, "IdVendedor", "1") : ValidaCelda(w, 1, "Yerba"));
        EXPECT_EQ(w.DescripcionRefrescada(), c.refresca);
        if (!c.cabecera) continue;
        // The header box's own checks run too: a seller not in the table is refused, and outside
        // the whole-voucher check its description is looked up in vain.
        op.ExpectMsgBox(ui::vbOK, "El Vendedor Informado no existe");
        if (!c.revalidando) op.ExpectMsgBox(ui::vbOK, "Codigo Inexistente, Tabla V_TA_VENDEDORES");
        EXPECT_FALSE(ValidaCaja(w, "IdVendedor", "99"));
    }
    // A box without a lookup table gets no refresh.
    testenv::GtestOperator op;
    VentanaValidador w;
    Prepara(w);
    w.MarcaDescripcion();
    EXPECT_TRUE(ValidaCaja(w, "Nombre", "Juan"));
    EXPECT_FALSE(w.DescripcionRefrescada());
}

TEST(ValidadorNombres, ElNombreQueComparaElValidador) {
    FrmMvVentas w;
    EXPECT_EQ(formwalk::VbName(w.Campo("CUENTA")), "TxtFields");
    EXPECT_EQ(formwalk::VbName(w.Campo("recomendado_por")), "TxtFields");
    EXPECT_EQ(formwalk::VbName(w.txtEdit2), "txtEdit2");
    EXPECT_EQ(formwalk::VbName(w.txtReparto), "txtReparto");
    // The design values of the boxes the sections read.
    const std::tuple<const char*, const char*, int> cajas[] = {
        {"CUENTA", "VT_CLIENTES", 15}, {"Fecha", "fecha", 10}, {"AP_LETRA", "AP_COMPROBANTES", 1},
        {"CLASEPR", "CLASEPR", 0},     {"SucursalCuenta", "MA_CUENTASSUC", 1}, {"Nombre", "", 0},
    };
    for (const auto& [campo, tabla, largo] : cajas) {
        EXPECT_EQ(w.Campo(campo)->Tag(), tabla) << campo;
        EXPECT_EQ(w.Campo(campo)->MaxLength(), largo) << campo;
    }
    EXPECT_EQ(w.txtReparto->DataField(), "IDREPARTO");
    EXPECT_EQ(w.txtReparto->Tag(), "V_MV_REPARTO");
}

TEST_F(ValidadorTest, LasTresSalidas) {
    struct Caso {
        const char* nombre;
        const char* vendedor;
        bool sinCondIva;
        std::vector<const char*> mensajes;   // the boxes shown, in order
        bool falla;
        bool refresca;
    } casos[] = {
        {"fin común", "1", false, {}, false, true},
        // The seller check shows its own box and sets the flag; the common end still runs and
        // finds no description.
        {"bandera puesta sin salir: falla al final", "99", false,
         {"El Vendedor Informado no existe", "Codigo Inexistente, Tabla V_TA_VENDEDORES"}, true, true},
        // A check leaving through the failure exit skips the common end.
        {"falla por la salida", "1", true, {kSinCondIva}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        for (const char* m : c.mensajes) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(m));
        VentanaValidador w;
        Prepara(w);
        if (c.sinCondIva) w.mCondIvaEmpresa = " ";
        w.MarcaDescripcion();
        EXPECT_EQ(ValidaCaja(w, "IdVendedor", c.vendedor), !c.falla);
        EXPECT_EQ(w.DescripcionRefrescada(), c.refresca);
    }
}

TEST_F(ValidadorTest, EnterEnElDocumentoLlevaALasLineas) {
    testenv::GtestOperator op;
    VentanaValidador w;
    Prepara(w);
    ui::TextBox* documento = w.Campo("DOCUMENTONUMERO");
    documento->SetText("20123456789");
    documento->setFocus();
    int tecla = ui::vbKeyReturn;
    w.TxtFields_KeyDown(w.IndiceCampo("DOCUMENTONUMERO"), tecla, 0);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(w.focusWidget(), w.VistaGrid2);   // the article lines, not the next header box
}

TEST_F(ValidadorTest, SalirEscribeElMensajeEnLaFilaDelArticulo) {
    // The company's VAT condition missing makes any field fail with a known message.
    struct Caso {
        const char* nombre;
        int columna;
        bool codigoBarra, cargaAutomatica;
        bool caja, enLaFila;
    } casos[] = {
        {"código, carga automática", ColArticulos::IdArticulo, false, true, false, true},
        // With the scanner the box tells the refusal: the line keeps its description (a refusal
        // text written there was stored and printed as the line's description).
        {"cantidad, código de barras", ColArticulos::Cantidad, true, false, true, false},
        {"unidad, código de barras", ColArticulos::IdUnidad, true, false, true, false},
        {"código, entrada normal", ColArticulos::IdArticulo, false, false, true, false},
        {"descuento, código de barras", ColArticulos::PorcDto, true, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        if (c.caja) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(kSinCondIva));
        VentanaValidador w;
        Prepara(w);
        w.mCondIvaEmpresa = " ";
        w.ChkCodigoBarra->SetValue(c.codigoBarra ? ui::vbChecked : ui::vbUnchecked);
        w.mCargaAutomatica = c.cargaAutomatica;
        w.MSFlexGrid2->SetTextMatrix(1, 1, "Yerba");
        EXPECT_FALSE(ValidaCelda(w, c.columna, "1001"));
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 1), c.enLaFila ? QString::fromUtf8(kSinCondIva) : "Yerba");
        EXPECT_EQ(w.MSFlexGrid2->CellFontBoldAt(1, c.columna), c.enLaFila);
    }
}

TEST_F(ValidadorTest, ErrorEnUnPasoSegunLaRespuesta) {
    // A step of the call raises "Desbordamiento" (the read of the price class box, made to fail
    // as many times as the case answers the dialog).
    struct Caso {
        const char* nombre;
        std::vector<int> respuestas;   // to the error dialog, in order
        bool cargaAutomatica;
        bool falla;
    } casos[] = {
        {"reintentar y anular", {vb::TrapRetry, vb::TrapAbort}, false, true},
        {"ignorar sigue", {vb::TrapIgnore}, false, false},
        {"cancelar", {ui::vbCancel}, false, true},
        {"carga automática: sin diálogo", {}, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        for (int r : c.respuestas) op.ExpectMsgBox(r, "Desbordamiento");
        VentanaValidador w;
        PreparaVenta(w);
        w.fallasClase = std::max<int>(1, static_cast<int>(c.respuestas.size()));
        w.mCargaAutomatica = c.cargaAutomatica;
        w.MarcaDescripcion();
        EXPECT_EQ(ValidaCelda(w, ColArticulos::IdArticulo, "1001"), !c.falla);
        for (const ui::SeenPrompt& p : op.Seen()) EXPECT_TRUE(p.title.contains("CAMPO_VALIDA")) << p.title.toStdString();
        if (c.cargaAutomatica) {
            EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 1), "Desbordamiento");
            EXPECT_TRUE(w.MSFlexGrid2->CellFontBoldAt(1, ColArticulos::IdArticulo));
        }
        // Ignored, the call went on to the common end.
        EXPECT_EQ(w.DescripcionRefrescada(), c.respuestas == std::vector<int>{vb::TrapIgnore});
    }
}

TEST_F(ValidadorTest, CodigoDeArticuloBusquedaYAdmision) {
    struct Caso {
        const char* nombre;
        const char* sql;        // the shop changed for the case
        const char* lista;      // header price list
        bool revalidando;
        const char* codigo;
        const char* mensaje;    // nullptr: admitted
        const char* cantidad;   // column 7 afterwards
        bool codigoBarra = false;
        const char* lote = "";  // column 21 afterwards
    } casos[] = {
        {"código simple", "", "", false, "1001", nullptr, ""},
        {"código de barras", "", "", false, "7790000000011", nullptr, "", true},
        {"código de barras sin la marca", "", "", false, "7790000000011", nullptr, ""},
        {"lote delante", "", "", false, "12A1001", nullptr, "", false, "|12\xC3\xBF|"},
        {"cantidad delante", "", "", false, "3*1001", nullptr, "3"},
        {"suspendido", "UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO LIKE '%1001'", "", false, "1001",
         "El Código 1001 Informado se encuentra suspendido, para utilizarlo debe habilitarlo desde Maestro de "
         "Articulos",
         ""},
        {"suspendido al revalidar sin cantidad", "UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO LIKE '%1001'",
         "", true, "1001", nullptr, ""},
        {"fuera de la lista", "", "9999", false, "1001",
         "El Artículo (1001) informado no existe en la lista de precios (9999) especificada", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 0 WHERE IDARTICULO LIKE '%1001'");
        if (*c.sql) Sql(c.sql);
        testenv::GtestOperator op;
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(c.mensaje));
        VentanaValidador w;
        PreparaVenta(w);
        if (*c.lista) w.Campo("IDLISTA")->SetText(c.lista);
        w.mRevalidando = c.revalidando;
        w.ChkCodigoBarra->SetValue(c.codigoBarra ? ui::vbChecked : ui::vbUnchecked);
        ModGlobal::gAsignacionAutomaticaDeLoteING = *c.lote != 0;   // lots read in front of the code
        EXPECT_EQ(ValidaCelda(w, ColArticulos::IdArticulo, c.codigo), c.mensaje == nullptr);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::NroLote), QString::fromUtf8(c.lote));
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::NroSerie), *c.lote ? "|1|" : "");
        if (c.mensaje && !op.Seen().empty()) {
            EXPECT_EQ(op.LastSeen().prompt, QString::fromUtf8(c.mensaje));
        }
        // The code and what it carried stay in the line, refused or not.
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::IdArticulo), "1001");
        // An admitted line without a quantity of its own takes 1 (not while revalidating).
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::Cantidad),
                  c.mensaje || *c.cantidad || c.revalidando ? c.cantidad : "1");
        EXPECT_EQ(w.TxtAux2->Text(), c.cantidad);
    }
    ModGlobal::gAsignacionAutomaticaDeLoteING = false;
}

TEST_F(ValidadorTest, CodigoDeArticuloRepetidoEnUnPedido) {
    testenv::GtestOperator op;
    VentanaValidador w;
    w.LlenaTiposCpte();
    w.LlenaTiposCpteTicket();
    const int np = w.ObtieneIndexTC("NP");
    ASSERT_GE(np, 0);
    w.SeleccionaTC(np);
    PreparaVenta(w);
    ASSERT_EQ(w.FNTC(), "NP");
    w.MSFlexGrid2->SetRows(3);
    w.MSFlexGrid2->SetTextMatrix(2, ColArticulos::IdArticulo, "1001");
    // Allowed unless orders are invoiced only when prepared; never checked while revalidating.
    EXPECT_TRUE(ValidaCelda(w, ColArticulos::IdArticulo, "1001"));
    w.mFacturaNPPreparadas = true;
    w.mRevalidando = true;
    EXPECT_TRUE(ValidaCelda(w, ColArticulos::IdArticulo, "1001"));
    w.mRevalidando = false;
    op.ExpectMsgBox(ui::vbOK, "No Puede Repetir el codigo de Articulo (1001) en el mismo comprobante");
    EXPECT_FALSE(ValidaCelda(w, ColArticulos::IdArticulo, "1001"));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::IdArticulo), "1001");
}

TEST_F(ValidadorTest, CodigoDeArticuloVacioVaciaLaFila) {
    testenv::GtestOperator op;
    VentanaValidador w;
    PreparaVenta(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    for (int col = 0; col < g.Cols(); ++col) g.SetTextMatrix(1, col, "x");
    EXPECT_TRUE(ValidaCelda(w, ColArticulos::IdArticulo, "  "));
    EXPECT_EQ(g.TextMatrix(1, ColArticulos::IdArticulo), "  ");
    for (int col = 1; col < g.Cols(); ++col) EXPECT_EQ(g.TextMatrix(1, col), "") << col;
}

TEST_F(ValidadorTest, CodigoDeArticuloInexistente) {
    // What the new-article window does: nothing (cancelled), accept without a code, or create a
    // code (found or not).
    enum Alta { Ninguna, Cancela, AceptaSinCodigo, CreaExistente, CreaInexistente };
    struct Caso {
        const char* nombre;
        bool altaAutomatica, revalidando;
        Alta alta;
        const char* mensaje;   // nullptr: passes
        const char* codigo;    // column 0 afterwards
    } casos[] = {
        {"sin alta automática", false, false, Ninguna, "Codigo Inexistente", "ABC"},
        {"al revalidar pasa", false, true, Ninguna, nullptr, "ABC"},
        {"ventana cancelada", true, false, Cancela, "No existe el codigo de Articulo (ABC) ", "ABC"},
        {"aceptada sin código", true, false, AceptaSinCodigo, "No existe el codigo de Articulo (ABC) ", "ABC"},
        {"ventana con un código nuevo", true, false, CreaExistente, nullptr, "1002"},
        {"el código nuevo tampoco existe", true, false, CreaInexistente, "No existe el codigo de Articulo (XYZ) ", "ABC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Config("ArticulosPermitealtaAutomatica", c.altaAutomatica ? "SI" : "NO");
        testenv::GtestOperator op;
        if (c.alta != Ninguna)
            op.ExpectShowModalWith("FrmArtAlta", [&c](QWidget* form) {
                auto* alta = qobject_cast<FrmArtAlta*>(form);
                EXPECT_NE(alta, nullptr);
                if (!alta) return 0;
                EXPECT_EQ(alta->TxtFields[8]->Text(), "ABC");
                EXPECT_FALSE(alta->DesdeConsulta);
                alta->pAceptar = c.alta != Cancela;
                alta->CodArtNuevo = c.alta == CreaExistente ? "1002" : c.alta == CreaInexistente ? "XYZ" : "";
                return 1;
            });
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(c.mensaje));
        VentanaValidador w;
        PreparaVenta(w);
        w.mRevalidando = c.revalidando;
        EXPECT_EQ(ValidaCelda(w, ColArticulos::IdArticulo, "ABC"), c.mensaje == nullptr);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::IdArticulo), c.codigo);
    }
}

TEST_F(ValidadorTest, CodigoDeArticuloInexistenteAbreLaVentanaDeAlta) {
    // The real window: the cashier types a description and a price and presses F2, or ESC.
    Config("ArticulosPermitealtaAutomatica", "SI");
    for (bool graba : {true, false}) {
        SCOPED_TRACE(graba ? "F2" : "ESC");
        const QString barra = graba ? "7790000000950" : "7790000000967";
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmArtAlta", [graba, barra](QWidget* form) {
            auto* alta = qobject_cast<FrmArtAlta*>(form);
            EXPECT_EQ(alta->TxtFields[8]->Text(), barra);
            alta->Caja("Descripcion")->SetText("Mate cocido x 25");
            alta->Caja("Precio")->SetText("1200");
            QTest::keyClick(alta->Caja("Precio"), graba ? Qt::Key_F2 : Qt::Key_Escape);
            return alta->result();
        });
        if (!graba) op.ExpectMsgBox(ui::vbOK, "No existe el codigo de Articulo (" + barra + ") ");
        VentanaValidador w;
        PreparaVenta(w);
        EXPECT_EQ(ValidaCelda(w, ColArticulos::IdArticulo, barra), graba);
        if (graba) {
            EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::IdArticulo).trimmed(), "5002");
            EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::Descripcion), "Mate cocido x 25");
        }
    }
}

TEST_F(ValidadorTest, CodigoDeArticuloPorCodigoDeBarrasConBlancos) {
    // A barcode stored with blanks around it escapes the search and is found trimmed.
    Sql("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = '  7790000000099 ' WHERE IDARTICULO LIKE '%1003'");
    testenv::GtestOperator op;
    VentanaValidador w;
    PreparaVenta(w);
    EXPECT_TRUE(ValidaCelda(w, ColArticulos::IdArticulo, "7790000000099"));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::IdArticulo), "1003");
}

TEST_F(ValidadorTest, CodigoDeArticuloAdmitidoRegistraLaAccion) {
    testenv::GtestOperator op;
    VentanaValidador w;
    PreparaVenta(w);
    w.Campo("SUCURSAL")->SetText("0001");
    w.Campo("NUMERO")->SetText("00000012");
    w.Campo("LETRA")->SetText("B");
    EXPECT_TRUE(ValidaCelda(w, ColArticulos::IdArticulo, "1001"));
    ado::Recordset rs;
    rs.Open("SELECT COUNT(*) AS N FROM V_MV_CPTEACCIONES WHERE IdComprobante = '000100000012B'",
            ModGlobal::gDB->gCnn);
    EXPECT_EQ(vb::CLng(rs.Fields("N").Value), 1);
}
