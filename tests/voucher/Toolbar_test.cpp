// The toolbar's command dispatcher on the demo shop's invoice window: which action a button name
// runs and what every action leaves; the days of the sale condition; the caption; the close and
// cancel with the supervisor key; the close of a voucher with lines, which asks first.
#include "VentanaFixture.h"
#include "common/ModGlobal_Globales.h"
#include "common/FrmInputContrasenia.h"
#include "common/UtilSistema.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "cpte/ColumnasGrillas.h"

namespace {

class ToolbarTest : public vouchertest::VentanaAbiertaTest {
protected:
    static QString Cuenta(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql).toString(); }
    static void ModoTPV(bool on) {
        Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), on ? "P" : "N");
    }
    // The invoice window of a close or cancel case: the voucher type, the supervisor key ("Super1")
    // or none, the total, and the number typed that tells whether the voucher was dropped.
    void AbreParaCerrar(FrmMvVentas& w, const char* tipo, bool conClave, double total) {
        AbreFactura(w);
        w.SeleccionaTC(w.ObtieneIndexTC(QString::fromLatin1(tipo)));
        w.mClaveCancelarTPV = conClave ? secrets::HashPassword("Super1") : QString();
        w.mTotales->mTotal = vb::Currency::FromDouble(total);
        w.mCancelado = false;
        w.Campo(QStringLiteral("NUMERO"))->SetText(QStringLiteral("77"));
    }
    enum Clave { Ninguna, Correcta, Incorrecta, Cerrada };
    // The key prompt opens and the operator types the key in other letters with blanks, a wrong
    // one (then the message), or closes the prompt.
    static void ClaveTecleada(testenv::GtestOperator& op, Clave t) {
        op.ExpectShowModalWith("FrmInputContrasenia", [t](QWidget* f) {
            auto& d = *qobject_cast<FrmInputContrasenia*>(f);
            d.TxtFields->SetText(t == Correcta ? "  super1 " : "otra");
            if (t == Cerrada) d.CmdCancelar_Click();
            else d.CmdAceptar_Click();
            return 0;
        });
        if (t == Incorrecta) op.ExpectMsgBox(ui::vbOK, "LRHGA AXPBSQOMHL, UMMNSLNCG AKYLIORBLC");
    }
};

}  // namespace

TEST_F(ToolbarTest, CadaBotonCorreSuAccionYLaBarraQuedaLibre) {
    struct Caso {
        const char* boton;
        QString pregunta;      // the question the action asks (answered No), empty: none
        bool alta = false;     // NUEVO ran
        const char* ventana = nullptr;   // the modal window the action shows (closed at once)
    };
    const std::vector<Caso> casos = {
        {"NUEVO", {}, true},
        {"nuevo", {}, true},
        {"Borrar", "Confirma la baja de este registro?"},
        {"cancelar", "¿Realmente desea abandonar la carga de datos?"},
        {"PLANILLA", "Este proceso toma el contenido del archivo de texto seleccionado para ingresarlo a la grilla"},
        {"REPORTE", {}, false, "PRNFiscal"},
        {"OTRO", {}},
        {"", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        w.mDescuentoAutorizado = true;
        w.mGrabandoCpteAsociado = true;
        w.mEsAlta = false;
        if (!c.pregunta.isEmpty()) op.ExpectMsgBox(ui::vbNo, c.pregunta);
        if (c.ventana) op.ExpectShowModal(0, c.ventana);
        w.UtilVq1_click(QString::fromUtf8(c.boton));
        EXPECT_EQ(w.mEsAlta, c.alta);
        EXPECT_TRUE(w.UtilVq1->Libre());
        EXPECT_FALSE(w.mEjecutandoToolbar);
        EXPECT_FALSE(w.mDescuentoAutorizado);
        EXPECT_FALSE(w.mGrabandoCpteAsociado);
        EXPECT_FALSE(w.mDescargada);
    }
}

TEST_F(ToolbarTest, DiasDeLaCondicionDeVenta) {
    struct Caso {
        const char* condicion;
        bool tpv, contado, dividida;
        int dias;
    };
    const std::vector<Caso> casos = {
        {"1", false, false, false, 0},   {"2", false, false, false, 30}, {" 2 ", false, false, false, 30},
        {"99", false, false, false, 0},  {"30", false, false, false, 0}, {"O'Brien", false, false, false, 0},
        {"2", true, true, false, 0},     {"1", true, false, false, 2},   {"2", true, false, false, 30},
        {"1", false, false, true, 2},    {"2", false, false, true, 30},
    };
    FrmMvVentas w;
    AbreFactura(w);
    // "  30": a condition whose days are no number.
    Sql("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, DTOMAXIMO, PORCRECARGO, "
        "HABILITADOPARA) VALUES ('  30', 'Sin dias', NULL, 0, 0, 'VENTAS')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.condicion) + (c.tpv ? " tpv" : "") + (c.contado ? " contado" : "") +
                     (c.dividida ? " dividida" : ""));
        ModoTPV(c.tpv);
        w.mVentaContado = c.contado;
        w.mAnalizandoPresentacion = c.dividida;
        w.Campo(QStringLiteral("IDCOND_CPRA_VTA"))->SetText(QString::fromUtf8(c.condicion));
        EXPECT_EQ(w.DiasCondicionVenta(), c.dias);
    }
}

TEST_F(ToolbarTest, TituloDeLaVentana) {
    FrmMvVentas w;
    AbreFactura(w);
    w.Campo(QStringLiteral("SUCURSAL"))->SetText(QStringLiteral("0001"));
    w.Campo(QStringLiteral("NUMERO"))->SetText(QStringLiteral("00000025"));
    w.Campo(QStringLiteral("LETRA"))->SetText(QStringLiteral("B"));
    const QString clave = QStringLiteral(" ** 0001-00000025-B **");
    const QString tipo = w.CmbTC->Text().left(w.CmbTC->Text().size() - 4).toUpper().trimmed();
    w.ActualizaTituloVentana();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Carga de Comprobantes") + QString(10, ' ') + tipo + clave);
    w.mDevolucionProveedores = true;
    w.ActualizaTituloVentana();
    EXPECT_TRUE(w.windowTitle().startsWith("DEVOLUCION A PROVEEDORES"));
    w.mDebitosProveedores = true;
    w.ActualizaTituloVentana();
    EXPECT_TRUE(w.windowTitle().startsWith("DEBITOS A PROVEEDORES"));
    // A type text shorter than its code: the key part alone.
    w.CmbTC->addItem(QStringLiteral("FC"));
    w.CmbTC->setCurrentIndex(w.CmbTC->count() - 1);
    w.ActualizaTituloVentana();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("0001-00000025-B **"));
}

TEST_F(ToolbarTest, CerrarYCancelarConLaClaveDeSupervisor) {
    struct Caso {
        const char* nombre;
        const char* accion;
        bool conClave = true;          // the setting holds a hash
        double total = 100;
        const char* tipo = "FC";
        Clave tecleo = Ninguna;        // what the operator does in the key prompt when it opens
        bool pide = false;             // the prompt opens
        bool unico = true;             // single-voucher use (the unload only hides)
        int pregunta = 0;              // the answer to CANCELAR's question; 0: not asked
        bool descargada = false;
        bool cancelado = false;        // the close action's cancel flag afterwards
        bool reinicia = false;         // the voucher was dropped (the new-voucher reset ran)
    };
    const std::vector<Caso> casos = {
        {"cerrar sin clave configurada", "CERRAR", false, 100, "FC", Ninguna, false, true, 0, true},
        {"cerrar con total cero", "CERRAR", true, 0, "FC", Ninguna, false, true, 0, true},
        {"cerrar un pedido", "CERRAR", true, 100, "NP", Ninguna, false, true, 0, true},
        {"cerrar un remito", "CERRAR", true, 100, "RM", Ninguna, false, true, 0, true},
        {"cerrar clave en otra letra con blancos", "CERRAR", true, 100, "TK", Correcta, true, true, 0, true},
        {"cerrar clave incorrecta", "CERRAR", true, 100, "FC", Incorrecta, true, true, 0, false, true},
        {"cerrar prompt cerrado", "CERRAR", true, 100, "FC", Cerrada, true, true, 0, false, true},
        {"cancelar clave correcta sin pregunta", "CANCELAR", true, 100, "FC", Correcta, true, false, 0, false, false,
         true},
        {"cancelar clave incorrecta", "CANCELAR", true, 100, "FC", Incorrecta, true, false},
        {"cancelar sin clave: Si", "CANCELAR", false, 100, "FC", Ninguna, false, false, ui::vbYes, false, false, true},
        {"cancelar sin clave: No", "CANCELAR", false, 100, "FC", Ninguna, false, false, ui::vbNo},
        {"cancelar en uso de un comprobante", "CANCELAR", false, 0, "FC", Ninguna, false, true, ui::vbYes, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreParaCerrar(w, c.tipo, c.conClave, c.total);
        w.mCpteLineaComando = c.unico;
        const QString antes = Cuenta("SELECT COUNT(*) FROM V_MV_CPTEACCIONES");
        if (c.pide) ClaveTecleada(op, c.tecleo);
        if (c.pregunta) op.ExpectMsgBox(c.pregunta, "¿Realmente desea abandonar la carga de datos?");
        w.pAceptar = true;
        w.pCancelar = false;
        w.UtilVq1_click(QString::fromLatin1(c.accion));
        EXPECT_EQ(w.mDescargada, c.descargada);
        EXPECT_EQ(w.mCancelado, c.cancelado);
        if (c.descargada) {
            EXPECT_FALSE(w.pAceptar);
            EXPECT_TRUE(w.pCancelar);
        }
        if (!c.unico) {
            EXPECT_EQ(w.Campo(QStringLiteral("NUMERO"))->Text() != "77", c.reinicia);
            // A cancel in ordinary use leaves its row in the action log.
            if (c.reinicia) {
                EXPECT_NE(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEACCIONES"), antes);
            }
        } else {
            EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEACCIONES"), antes);
        }
        EXPECT_TRUE(w.UtilVq1->Libre());
        EXPECT_FALSE(w.mEjecutandoToolbar);
    }
}

TEST_F(ToolbarTest, CerrarConLineasPreguntaAntesDeAbandonarlas) {
    struct Caso {
        const char* nombre;
        bool lineas = true;            // an article line on screen
        bool conClave = false;         // the setting holds a hash
        double total = 100;
        const char* tipo = "FC";
        Clave tecleo = Ninguna;        // the key prompt opens and the operator types this
        int pregunta = 0;              // the answer to the question; 0: not asked
        bool descargada = false;       // the window closed
        bool automaticos = false;
    };
    const std::vector<Caso> casos = {
        {"con líneas: No", true, false, 100, "FC", Ninguna, ui::vbNo, false},
        {"con líneas: Sí", true, false, 100, "FC", Ninguna, ui::vbYes, true},
        {"sin líneas: cierra sin preguntar", false, false, 100, "FC", Ninguna, 0, true},
        {"con líneas y clave correcta: sin pregunta", true, true, 100, "FC", Correcta, 0, true},
        {"con líneas y clave incorrecta: queda", true, true, 100, "FC", Incorrecta, 0, false},
        {"remito con clave configurada: la pregunta", true, true, 100, "RM", Ninguna, ui::vbNo, false},
        {"total cero con clave configurada: la pregunta", true, true, 0, "FC", Ninguna, ui::vbYes, true},
        {"comprobantes automáticos: sin operador a quien preguntar", true, false, 100, "FC", Ninguna, 0, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreParaCerrar(w, c.tipo, c.conClave, c.total);
        // Used for one voucher, the close only hides the window.
        w.mCpteLineaComando = true;
        ModGlobal::gAutoCptes = c.automaticos;
        ui::GridModel& g = *w.MSFlexGrid2;
        if (g.Rows() < 2) g.SetRows(2);
        if (c.lineas) g.SetTextMatrix(1, ColArticulos::IdArticulo, "1001");
        if (c.tecleo != Ninguna) ClaveTecleada(op, c.tecleo);
        if (c.pregunta) {
            op.ExpectMsgBox(c.pregunta, "¿Realmente desea abandonar la carga de datos?");
        }
        w.UtilVq1_click(QStringLiteral("CERRAR"));
        if (c.pregunta) {
            EXPECT_EQ(op.LastSeen().title, "Aviso al Operador");
            EXPECT_EQ(op.LastSeen().style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);   // No is the default
        }
        EXPECT_EQ(w.mDescargada, c.descargada);
        // Refused, the close is cancelled (the close box keeps the window) and the voucher stays.
        EXPECT_EQ(w.mCancelado, !c.descargada);
        if (!c.descargada) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(g.TextMatrix(1, ColArticulos::IdArticulo), "1001");
            EXPECT_EQ(w.Campo(QStringLiteral("NUMERO"))->Text(), "77");
        }
        EXPECT_TRUE(w.UtilVq1->Libre());
        EXPECT_FALSE(w.mEjecutandoToolbar);
    }
}
