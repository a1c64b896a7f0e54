// The save command (F2) on the whole voucher window of the demo shop: an invoice with one line
// typed by keyboard, the totals window answered by the test, the save transaction played by the
// recording services as "stored", "not stored" and "number taken". One test per road of one click.
#include "MarcasVentana.h"
#include "VentanaFixture.h"
#include "data/ModGlobal_SQL.h"
#include "support/ServiciosDePrueba.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Conexiones.h"
#include "platform/db/Ado.h"
#include "platform/vb/Conversions.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "documents/FrmDatosReparto.h"
#include "cash/FrmCuotas.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/UtilVqToolbar.h"
#include "cpte/ColumnasGrillas.h"
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>

namespace A = ColArticulos;

namespace {

using vouchertest::kSinNumerar;
using vouchertest::MarcaNumero;
using vouchertest::Numerado;

// The saves after the first that met the number box filled again: a save that finds its number
// taken marks the box, which only a renumbering fills.
int Renumerados(const QStringList& numeros) {
    int n = 0;
    for (qsizetype i = 1; i < numeros.size(); ++i) n += numeros[i] != kSinNumerar;
    return n;
}

class GrabarTest : public vouchertest::VentanaAbiertaTest {
protected:
    // The services a test gives its window when it plays the save transaction or the printer.
    testenv::ServiciosDePrueba servicios;
    // An invoice to the final consumer on the cash condition, with one line of the yerba typed
    // by keyboard (quantity 1).
    void Abre(FrmMvVentas& w) {
        AbreFactura(w);
        // The final consumer's account as the operator enters it: its validation proposes the
        // letter, the number and the sale condition, and brings its address.
        ui::TextBox* cuenta = w.Campo(QStringLiteral("CUENTA"));
        cuenta->SetText(QStringLiteral("1"));
        w.CampoValida(cuenta);
        ASSERT_FALSE(w.mCampoConError);
        EnfocaArticulos(w);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("1001"));
        Tecla(Qt::Key_Return);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("1"));
        Tecla(Qt::Key_Return);
        ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    }
    // The totals window accepted with 1000 owed and what the operator collected (all of it
    // unless told).
    static void AceptaTotales(testenv::GtestOperator& op, const QString& cobrado = QString(), bool pagos = true) {
        op.ExpectShowModalWith("FrmMvVentasTotales", [cobrado, pagos](QWidget* f) {
            auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
            t.TxtTot_Debitos->SetText(QStringLiteral("1000"));
            t.TxtTot_Cobrado->SetText(cobrado.isEmpty() ? QStringLiteral("1000") : cobrado);
            t.TxtTot_Creditos->SetText(QStringLiteral("0"));
            t.pCargoMediosDePago = pagos;
            if (pagos) {
                // The payment grid as the window lays it out, paid in cash (the receipt books it).
                ui::GridModel& g = *t.MSFlexGrid2;
                ModMediosDePago::InicializaGridsMP(g, &t);
                g.SetTextMatrix(1, ColMediosPago::Cpte, QStringLiteral("1"));
                g.SetTextMatrix(1, ColMediosPago::Importe, t.TxtTot_Cobrado->Text());
            }
            // The voucher's total as the window leaves it (its entry books it on the customer).
            t.pTotal = t.pNetoGravado + t.pNetoNoGravado + t.pImporteIVA + t.pImporteIVARec + t.pImporteIVA2 +
                       t.pImporteIVA3 + t.pImpuestoInterno + t.pPercepcionIBrutos + t.pPercepcionIVA;
            t.pAcepto = true;
            return 1;
        });
    }
    static void CancelaTotales(testenv::GtestOperator& op) {
        op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
            qobject_cast<FrmMvVentasTotales*>(f)->pAcepto = false;
            return 0;
        });
    }
    // After the click: no action running, no save under way, no totals window kept.
    static void SinAccionEnCurso(FrmMvVentas& w) {
        EXPECT_TRUE(w.UtilVq1->Libre());
        EXPECT_FALSE(w.mEjecutandoToolbar);
        EXPECT_FALSE(w.mGrabando);
        EXPECT_FALSE(w.mRevalidando);
        // The voucher left on screen is open for correction (a reset lays out its own header).
        if (LineaEnPantalla(w)) {
            EXPECT_TRUE(w.FrmEnc->isEnabled());
            EXPECT_TRUE(w.SSTab1->isEnabled());
        }
        EXPECT_TRUE(!w.mTotales.Exists() || w.mTotales->FrmMvVTotales == nullptr);
    }
    static bool LineaEnPantalla(FrmMvVentas& w) { return w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed() == "1001"; }
};

}  // namespace

#ifdef KR_FAULT_INJECTION
// The database refuses the batch (a table missing): the save shows the database's message, and the
// voucher stays on screen open for correction.
TEST_F(GrabarTest, LaGrabacionRechazadaPorLaBaseDejaElComprobanteEnPantalla) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Abre(w);
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbOK, "208");
    servicios.fallaEnLote = ado::testing::FaultPlan{1, 208};
    QWidget* antes = QApplication::focusWidget();
    ASSERT_TRUE(antes && w.isAncestorOf(antes));
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_TRUE(LineaEnPantalla(w));
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(w.CptesGrabados, 0);
    // The controls the save locked are open again with the focus where the operator was.
    EXPECT_EQ(QApplication::focusWidget(), antes);
    SinAccionEnCurso(w);
}
#endif

TEST_F(GrabarTest, UnaFacturaContadoCobradaSeGrabaUnaVezYLaVentanaQuedaVacia) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    int grabaciones = 0;
    w.FijaServicios(servicios);
    servicios.actualizarDatos = [&](voucher::GrabacionCpte&) {
        ++grabaciones;
        w.mCampoConError = false;
        w.mRenumerar = false;
    };
    AceptaTotales(op);
    w.UtilVq1_click(QStringLiteral("grabar"));
    EXPECT_EQ(grabaciones, 1);
    EXPECT_EQ(w.CptesGrabados, 1);
    EXPECT_FALSE(LineaEnPantalla(w));
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, NumeroTomadoDosVecesSeRenumeraYAvisaElUltimo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    int grabaciones = 0;
    QStringList numeros;   // the number box at each save
    w.FijaServicios(servicios);
    servicios.actualizarDatos = [&](voucher::GrabacionCpte&) {
        ++grabaciones;
        numeros << w.Campo(QStringLiteral("NUMERO"))->Text();
        w.mRenumerar = grabaciones <= 2;
        w.mCampoConError = w.mRenumerar;
        if (w.mRenumerar) MarcaNumero(w);
    };
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbOK, "El numero asignado es: ");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(grabaciones, 3);
    EXPECT_EQ(Renumerados(numeros), 2);
    EXPECT_EQ(w.CptesGrabados, 1);
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, NumeroTomadoSeisVecesSeAbandonaConElComprobanteEnPantalla) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    int grabaciones = 0;
    QStringList numeros;
    w.FijaServicios(servicios);
    servicios.actualizarDatos = [&](voucher::GrabacionCpte&) {
        ++grabaciones;
        numeros << w.Campo(QStringLiteral("NUMERO"))->Text();
        w.mRenumerar = true;
        w.mCampoConError = true;
        MarcaNumero(w);
    };
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbOK, "Se ha detectado la numeracion duplicada!");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(grabaciones, 6);
    // Five retries with a new number, and the number after the last taken one on screen.
    EXPECT_EQ(Renumerados(numeros), 5);
    EXPECT_TRUE(Numerado(w));
    EXPECT_TRUE(LineaEnPantalla(w));
    EXPECT_EQ(w.CptesGrabados, 0);
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, LaGrabacionQueFallaSinRenumerarDejaElComprobanteComoEstaba) {
    // As the save leaves an "FC" whose number is taken under this program's name.
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    const QString numero = w.Campo(QStringLiteral("NUMERO"))->Text();
    QStringList numeros;
    w.FijaServicios(servicios);
    servicios.actualizarDatos = [&](voucher::GrabacionCpte&) {
        numeros << w.Campo(QStringLiteral("NUMERO"))->Text();
        w.mRenumerar = false;
        w.mCampoConError = true;
        MarcaNumero(w);
    };
    AceptaTotales(op);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    // Saved once with the number shown, and the number box left as the failed save left it.
    EXPECT_EQ(numeros, QStringList{numero});
    EXPECT_FALSE(Numerado(w));
    EXPECT_TRUE(LineaEnPantalla(w));
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, TotalesCanceladosNoGrabaNada) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    int grabaciones = 0;
    w.FijaServicios(servicios);
    servicios.actualizarDatos = [&](voucher::GrabacionCpte&) { ++grabaciones; };
    CancelaTotales(op);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(grabaciones, 0);
    EXPECT_TRUE(LineaEnPantalla(w));
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, DosClicsDuranteLaGrabacionSoloMuestranElAviso) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    int grabaciones = 0;
    w.FijaServicios(servicios);
    servicios.actualizarDatos = [&](voucher::GrabacionCpte&) {
        ++grabaciones;
        w.mCampoConError = false;
        w.mRenumerar = false;
    };
    // Two clicks arrive through the event pump while the totals window of the save is open.
    op.ExpectShowModalWith("FrmMvVentasTotales", [&w, &op](QWidget* f) {
        op.ExpectMsgBox(ui::vbOK, "PROCESANDO ESPERE...!");
        op.ExpectMsgBox(ui::vbOK, "PROCESANDO ESPERE...!");
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        w.UtilVq1_click(QStringLiteral("CERRAR"));
        EXPECT_FALSE(w.UtilVq1->Libre());
        EXPECT_TRUE(w.mEjecutandoToolbar);
        EXPECT_FALSE(w.mDescargada);
        auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
        t.TxtTot_Debitos->SetText(QStringLiteral("1000"));
        t.TxtTot_Cobrado->SetText(QStringLiteral("1000"));
        t.pCargoMediosDePago = true;
        t.pAcepto = true;
        return 1;
    });
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(grabaciones, 1);
    EXPECT_EQ(w.CptesGrabados, 1);
    SinAccionEnCurso(w);
}

namespace {

// The voucher completed before the checks, one case a row: what the operator is asked, whether
// the save goes on, and what the window keeps.
struct CasoCompleta {
    const char* nombre;
    std::function<void(FrmMvVentas&, testenv::GtestOperator&)> prepara = nullptr;
    FrmMvVentas::PasoGrabacion paso = FrmMvVentas::PasoGrabacion::Sigue;
    std::function<void(FrmMvVentas&, const voucher::GrabacionCpte&)> verifica = nullptr;
    int16_t dias = 0;
};

// The delivery dialog: the test reads its boxes as the step filled them, may type, and accepts
// or closes it.
void DialogoReparto(testenv::GtestOperator& op, std::function<void(FrmDatosReparto&)> act, bool acepta = true) {
    op.ExpectShowModalWith("FrmDatosReparto", [act, acepta](QWidget* f) {
        auto& d = *qobject_cast<FrmDatosReparto*>(f);
        if (act) act(d);
        if (acepta) d.CmdAceptar_Click();
        else d.CmdCancelar_Click();
        return acepta ? 1 : 0;
    });
}

void ConLinea(FrmMvVentas& w) {
    w.MSFlexGrid2->SetRows(std::max(w.MSFlexGrid2->Rows(), 2));
    w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, QStringLiteral("1001"));
}

// Selects a type entry that the list may not hold, without its click.
void EntradaTipo(FrmMvVentas& w, const QString& texto) {
    QSignalBlocker bloqueo(w.CmbTC);
    w.CmbTC->addItem(texto);
    w.CmbTC->setCurrentIndex(w.CmbTC->count() - 1);
}

QString Caja(const FrmDatosReparto& d, int i) { return d.TxtFields[static_cast<size_t>(i)]->Text(); }

}  // namespace

TEST_F(GrabarTest, CompletarElComprobanteAntesDeLosChequeos) {
    using P = FrmMvVentas::PasoGrabacion;
    const QString kFecha = "17/12/2026";
    std::vector<CasoCompleta> casos;
    auto add = [&](CasoCompleta c) { casos.push_back(std::move(c)); };
    auto pedido = [](FrmMvVentas& w) {
        Config("valida_recomendadopor_NP", "SI");
        w.SeleccionaTC(w.ObtieneIndexTC("NP"));
    };
    add({"pedido: recomendado por tecleado con blancos solos",
         [&](FrmMvVentas& w, testenv::GtestOperator& op) {
             pedido(w);
             w.Campo("recomendado_por")->SetText("   ");
             op.ExpectInputBox("", "Ingrese el dato Recomendado por");
             op.ExpectMsgBox(ui::vbYes, "Debe ingresar el campo recomendado por para continuar. ¿Ingresar?");
             op.ExpectInputBox("  ", "Ingrese el dato Recomendado por");
         },
         P::Sigue, [](FrmMvVentas& w, const auto&) { EXPECT_EQ(w.Campo("recomendado_por")->Text(), "  "); }});
    add({"pedido: recomendado por negado",
         [&](FrmMvVentas& w, testenv::GtestOperator& op) {
             pedido(w);
             op.ExpectInputBox("", "Ingrese el dato Recomendado por");
             op.ExpectMsgBox(ui::vbNo, "Debe ingresar el campo recomendado por");
             op.ExpectMsgBox(ui::vbOK, "No podra continuar con la Nota de Pedido hasta informar el campo");
         },
         P::Para, [](FrmMvVentas& w, const auto&) {
             EXPECT_EQ(w.Campo("recomendado_por")->Text(), "");
             EXPECT_FALSE(w.mGrabando);
         }});
    add({"pedido con la configuracion apagada no pregunta",
         [&](FrmMvVentas& w, testenv::GtestOperator&) {
             pedido(w);
             Config("valida_recomendadopor_NP", "NO");
         }});
    add({"reparto tildado con lineas: los datos por defecto y lo aceptado",
         [&](FrmMvVentas& w, testenv::GtestOperator& op) {
             ConLinea(w);
             w.ChkReparto->setVisible(true);
             w.ChkReparto->SetValue(ui::vbGrayed);
             w.mChofer = " 7 ";
             w.mLugarEntrega = QString("Calle 1").leftJustified(100) + "Patente AB123";
             w.Campo("Fecha")->SetText(kFecha);
             DialogoReparto(op, [&](FrmDatosReparto& d) {
                 EXPECT_EQ(Caja(d, 0), kFecha);
                 EXPECT_EQ(Caja(d, 1), "Calle 1");
                 EXPECT_EQ(Caja(d, 2), "Patente AB123");
                 EXPECT_EQ(Caja(d, 3), "7");
                 d.TxtFields[4]->SetText(" Z1 ");
             });
         },
         P::Sigue, [&](FrmMvVentas& w, const auto&) {
             EXPECT_EQ(w.mChofer, "7");
             EXPECT_EQ(w.mFechaEntrega, kFecha);
             EXPECT_EQ(w.mLugarEntrega, QString("Calle 1").leftJustified(100) + QString("Patente AB123").leftJustified(100));
             EXPECT_EQ(w.mZonaCliente.toString(), "Z1");
             EXPECT_TRUE(w.mGrabando && w.mRevalidando);
         }});
    add({"reparto tildado sin lineas no pide la entrega",
         [&](FrmMvVentas& w, testenv::GtestOperator&) {
             w.ChkReparto->setVisible(true);
             w.ChkReparto->SetValue(ui::vbChecked);
         }});
    add({"reparto ya cargado desde el pendiente no pide la entrega",
         [&](FrmMvVentas& w, testenv::GtestOperator&) {
             ConLinea(w);
             w.ChkReparto->setVisible(true);
             w.ChkReparto->SetValue(ui::vbChecked);
             w.mEnReparto = true;
         }});
    add({"PideLugarEntrega con la caja oculta y el dialogo cerrado detiene",
         [&](FrmMvVentas& w, testenv::GtestOperator& op) {
             ConLinea(w);
             w.ChkReparto->setVisible(false);
             w.mPideLugarEntrega = true;
             DialogoReparto(op, nullptr, false);
         },
         P::Para, [](FrmMvVentas& w, const auto&) { EXPECT_FALSE(w.mGrabando); }});
    add({"RM-T sin lineas pide la entrega; el transporte hallado llena nombre y domicilio cortado",
         [&](FrmMvVentas& w, testenv::GtestOperator& op) {
             Sql("UPDATE MA_CUENTASADIC SET CALLE = '" + QString(95, 'x') + "', NUMERO = '12', ZONA = 'Z9' WHERE CODIGO IN ('5', '1')");
             EntradaTipo(w, "Remito de transporte" + QString(30, ' ') + "RM-T");
             w.mCuentaPrincipal = "5";
             w.mChofer = "7";
             w.Campo("CUENTA")->SetText("1");
             DialogoReparto(op, [](FrmDatosReparto& d) {
                 EXPECT_EQ(Caja(d, 1), "Mayorista Norte S.R.L.");
                 EXPECT_EQ(Caja(d, 2), (QString(95, 'x') + " 12  Córdoba").left(100).trimmed());
                 EXPECT_EQ(Caja(d, 3), "");   // with a carrier the driver is not proposed
                 EXPECT_EQ(Caja(d, 4), "Z9");
             });
         },
         P::Sigue, [](FrmMvVentas& w, const auto& g) {
             EXPECT_EQ(w.mChofer, "");
             EXPECT_TRUE(g.Comando.PideMediosDePago);   // "RM-T" is no plain delivery note
         }});
    add({"transporte que no esta entre los proveedores: los datos generales",
         [&](FrmMvVentas& w, testenv::GtestOperator& op) {
             ConLinea(w);
             w.mPideLugarEntrega = true;
             w.mCuentaPrincipal = "999";
             w.mChofer = "7";
             DialogoReparto(op, [](FrmDatosReparto& d) { EXPECT_EQ(Caja(d, 3), "7"); });
         }});
    add({"modo reparto sin chofer detiene",
         [&](FrmMvVentas& w, testenv::GtestOperator& op) {
             ConLinea(w);
             w.mPideLugarEntrega = true;
             w.mRemitosReparto = true;
             Config("IncluirEnRepartoNoPideChofer", "SI");
             op.ExpectMsgBox(ui::vbOK, "DEBE INFORMAR EL CODIGO DE CHOFER");
         },
         P::Para});
    add({"modo reparto con el chofer por defecto lo guarda aunque algo detenga despues",
         [&](FrmMvVentas& w, testenv::GtestOperator& op) {
             ConLinea(w);
             w.mPideLugarEntrega = true;
             w.mRemitosReparto = true;
             Config("ChoferRepartoDefault", "   3");
             DialogoReparto(op, [](FrmDatosReparto& d) {
                 EXPECT_EQ(Caja(d, 3), "3");
                 d.TxtFields[3]->SetText("4");
             });
         },
         P::Sigue, [](FrmMvVentas&, const auto&) { EXPECT_EQ(ModGlobal::Cfg("ChoferRepartoDefault").trimmed(), "4"); }});
    // The means-of-payment decision.
    auto medios = [&](const char* nombre, int dias, std::function<void(FrmMvVentas&)> prep, bool pide) {
        add({nombre, [prep](FrmMvVentas& w, testenv::GtestOperator&) { if (prep) prep(w); }, P::Sigue,
             [pide](FrmMvVentas&, const voucher::GrabacionCpte& g) { EXPECT_EQ(g.Comando.PideMediosDePago, pide); },
             static_cast<int16_t>(dias)});
    };
    medios("FC contado pide", 0, nullptr, true);
    medios("FC a 30 dias no pide", 30, nullptr, false);
    for (const char* t : {"NP", "PR", "REC"})
        medios(t, 0, [t](FrmMvVentas& w) { EntradaTipo(w, QString("X") + QString(30, ' ') + t); }, false);
    medios("FP con proforma sin registracion", 0, [](FrmMvVentas& w) {
        EntradaTipo(w, "Proforma" + QString(30, ' ') + "FP");
        w.mProformaSinRegistracion = true;
    }, false);
    medios("debitos a proveedores", 0, [](FrmMvVentas& w) { w.mDebitosProveedores = true; }, false);
    medios("RM sin UsaRemitoContado", 0, [](FrmMvVentas& w) { EntradaTipo(w, "Remito" + QString(30, ' ') + "RM"); }, false);
    medios("RM con UsaRemitoContado", 0, [](FrmMvVentas& w) {
        Config("UsaRemitoContado", "SI");
        EntradaTipo(w, "Remito" + QString(30, ' ') + "RM");
    }, true);
    medios("solo remitos con una factura: el modo se apaga y pide", 0, [](FrmMvVentas& w) { w.mSoloRemitos = true; }, true);
    medios("solo notas de pedido", 0, [](FrmMvVentas& w) { w.mSoloNotasPedido = true; }, false);
    medios("aplicada al remito 9999", 0, [](FrmMvVentas& w) {
        w.lblTC->SetCaption(" RM ");
        w.Campo("AP_SUCURSAL")->SetText("9999");
    }, false);
    medios("aplicada al remito 0001", 0, [](FrmMvVentas& w) {
        w.lblTC->SetCaption("RM");
        w.Campo("AP_SUCURSAL")->SetText("0001");
    }, true);

    for (const CasoCompleta& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        w.mGrabando = w.mRevalidando = false;
        c.prepara(w, op);
        voucher::GrabacionCpte g(w);
        g.Comando.DiasCondicion = c.dias;
        EXPECT_EQ(w.CompletaCpte(g), c.paso);
        if (c.verifica) c.verifica(w, g);
        if (c.paso == P::Sigue) {
            EXPECT_TRUE(w.mGrabando);
            EXPECT_TRUE(w.mRevalidando);
        }
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('valida_recomendadopor_NP', 'IncluirEnRepartoNoPideChofer', "
            "'ChoferRepartoDefault', 'UsaRemitoContado')");
        if (std::string(c.nombre).find("solo remitos") != std::string::npos) {
            EXPECT_FALSE(w.mSoloRemitos);
        }
    }
}

TEST_F(GrabarTest, LoCobradoContraLoFacturado) {
    struct Caso {
        const char* nombre;
        bool tpv;
        double diferencia;          // collected minus owed
        bool pagos = true;
        int pregunta = 0;           // answer to the step-9 question, 0: not asked
        QStringList mensajes = {};  // refusals shown, in order
        bool sigue = true;
        bool dolares = false;       // the voucher in the second currency
    };
    const std::vector<Caso> casos = {
        {"dolares: el cobro exacto pasa y la pregunta sin cotizacion, Si", true, 0, true, ui::vbYes, {}, true, true},
        {"dolares: el cobro exacto pasa y la pregunta sin cotizacion, No", true, 0, true, ui::vbNo, {}, false, true},
        {"dolares: 0,05 de menos no pasa", true, -0.05, true, 0, {"Total Cobrado incorrecto -Vuelva a intentarlo"}, false,
         true},
        {"punto de venta: 0,10 de menos pasa", true, -0.10},
        {"punto de venta: 0,10 de mas pasa", true, 0.10},
        {"punto de venta: 0,11 de menos", true, -0.11, true, 0, {"Total Cobrado incorrecto -Vuelva a intentarlo"}, false},
        {"punto de venta: 0,11 de mas", true, 0.11, true, 0, {"Total Cobrado supera el Total Facturado - Vuelva a intentarlo"},
         false},
        {"contado sin medios de pago", false, 0, false, 0, {"Debe ingresar los Medios de Pago por que el Cliente"}, false},
        {"fuera del punto de venta: menos, Si sigue", false, -5, true, ui::vbYes},
        {"fuera del punto de venta: menos, No detiene", false, -5, true, ui::vbNo, {}, false},
        {"fuera del punto de venta: mas, Si sigue", false, 5, true, ui::vbYes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), c.tpv ? "P" : "N");
        if (c.dolares) {
            QSignalBlocker bloqueo(w.CmbMoneda);
            // The currency list as a shop with two currencies shows it.
            if (w.CmbMoneda->count() < 2) w.CmbMoneda->addItems({"Pesos", "Dólares"});
            w.CmbMoneda->setCurrentIndex(1);
            w.mMonedaCpte = "2";
        }
        op.ExpectShowModalWith("FrmMvVentasTotales", [&c, &w](QWidget* f) {
            auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
            // Owed in local currency: at the rate the context of the totals took.
            if (c.dolares) {
                EXPECT_GT(w.mTotales->mCotizacion, vb::Currency::FromInt(1));
            }
            const double debe = 1000 * w.mTotales->mCotizacion.ToDouble();
            t.TxtTot_Debitos->SetText("1000");
            t.TxtTot_Cobrado->SetText(c.pagos ? vb::CStr(vb::Currency::FromDouble(debe + c.diferencia)) : "0");
            t.TxtTot_Creditos->SetText("0");
            t.pCargoMediosDePago = c.pagos;
            t.pAcepto = true;
            return 1;
        });
        for (const QString& m : c.mensajes) op.ExpectMsgBox(ui::vbOK, m);
        if (c.pregunta)
            op.ExpectMsgBox(c.pregunta, c.diferencia < 0 ? "inferior al facturado" : "supera el Total Facturado \r\nEs correcto?");
        voucher::GrabacionCpte g(w);
        g.Comando.PideMediosDePago = true;
        w.mCampoConError = false;
        EXPECT_EQ(w.ChequeosCpte(g), c.sigue ? FrmMvVentas::PasoGrabacion::Sigue : FrmMvVentas::PasoGrabacion::FinComun);
        EXPECT_EQ(w.mCampoConError, !c.pagos);
        // The next window opens in the full mode (in point-of-sale mode it asks the operating date).
        Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), "N");
    }
}

TEST_F(GrabarTest, MaximoDelControladorFiscal) {
    for (double mas : {0.0, 0.01}) {
        SCOPED_TRACE(mas);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        EntradaTipo(w, "Ticket" + QString(30, ' ') + "TK");
        w.FijaServicios(servicios);
        servicios.importeMaximo = [](const QString& tc) {
            EXPECT_EQ(tc, "TK");
            return vb::Currency::FromInt(1000);
        };
        w.mTotales->mTotal = vb::Currency::FromDouble(1000 + mas);
        w.mGrabando = w.mRevalidando = true;
        if (mas > 0) op.ExpectMsgBox(ui::vbOK, "El total del comprobante TK supera el maximo permitido \r\nTotal comprobante = 1000,01 Maximo permitido 1000");
        voucher::GrabacionCpte g(w);
        EXPECT_EQ(w.PuntoReintento(g), mas > 0 ? FrmMvVentas::PasoGrabacion::SalidaDirecta : FrmMvVentas::PasoGrabacion::Sigue);
        EXPECT_EQ(w.mGrabando, mas == 0);
        EXPECT_EQ(w.mCampoConError, mas > 0);
        // The totals object is released by the refusal.
        EXPECT_EQ(w.mTotales.Exists(), mas == 0);
    }
    // The program's own printer sets no maximum: any total goes on, unannounced.
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    EntradaTipo(w, "Ticket" + QString(30, ' ') + "TK");
    w.mTotales->mTotal = vb::Currency::FromInt(99999999);
    w.mGrabando = w.mRevalidando = true;
    voucher::GrabacionCpte g(w);
    EXPECT_EQ(w.PuntoReintento(g), FrmMvVentas::PasoGrabacion::Sigue);
    EXPECT_FALSE(w.mCampoConError);
}

TEST_F(GrabarTest, AutorizacionDePedidoConLaGrabacionFallidaNoAceptaAlLlamador) {
    for (bool falla : {true, false}) {
        SCOPED_TRACE(falla);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        w.gAutorizacionNP = true;
        w.pAceptar = false;
        w.FijaServicios(servicios);
        servicios.actualizarDatos = [&](voucher::GrabacionCpte&) {
            w.mCampoConError = falla;
            w.mRenumerar = false;
        };
        AceptaTotales(op);
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        EXPECT_EQ(w.pAceptar, !falla);
        EXPECT_EQ(w.mDescargada, !falla);
        EXPECT_EQ(LineaEnPantalla(w), falla);
        SinAccionEnCurso(w);
    }
}

TEST_F(GrabarTest, LaTrampaDeErroresDelComando) {
    // Abort: the voucher stays, the toolbar free, the save flags clear, the controls open.
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        w.FijaServicios(servicios);
        servicios.actualizarDatos = [](voucher::GrabacionCpte&) { throw vb::VbError(3709, "La conexión se perdió"); };
        AceptaTotales(op);
        op.ExpectErrorDialog(ui::vbAbort, "La conexión se perdió");
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        EXPECT_EQ(op.LastSeen().routine, "UtilVq1_click");
        EXPECT_TRUE(LineaEnPantalla(w));
        SinAccionEnCurso(w);
    }
    // Error 5 goes on with the next step without a message: the failed save is as not stored.
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        w.FijaServicios(servicios);
        servicios.actualizarDatos = [&w](voucher::GrabacionCpte&) {
            w.mCampoConError = true;
            vb::Raise(vb::ErrInvalidCall);
        };
        AceptaTotales(op);
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        EXPECT_TRUE(LineaEnPantalla(w));
        SinAccionEnCurso(w);
    }
}

TEST_F(GrabarTest, PedidoAplicadoConArticulosPendientes) {
    struct Caso {
        const char* nombre;
        const char* config;     // FINALIZARSIEMPREPEDIDOS
        const char* cerrada;    // the order's CERRADA, nullptr: no such row
        bool dividida = false, modificacion = false;
        int pregunta = 0;       // the answer, 0: not asked
        bool finaliza = false;
    };
    const std::vector<Caso> casos = {
        {"siempre, en minusculas", "si", nullptr, false, false, 0, true},
        {"sin fila: pregunta, Si", "", nullptr, false, false, ui::vbYes, true},
        {"abierto: pregunta, No", "", "0", false, false, ui::vbNo, false},
        {"facturacion dividida no pregunta", "", nullptr, true, false, 0, false},
        {"ya cerrado: lo toma sin preguntar", "", "1", false, false, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        Config("FINALIZARSIEMPREPEDIDOS", c.config);
        Sql("DELETE FROM V_MV_CPTE WHERE TC = 'NP  '");
        if (c.cerrada)
            Sql(QString("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CERRADA) VALUES ('NP', '000100000007A', 0, %1)")
                    .arg(c.cerrada));
        w.lblTC->SetCaption(" NP ");
        w.MSFlexGrid2->SetTextMatrix(1, A::RestoPorAplicar, "5");   // quantity 1 of 5 ordered
        w.mAnalizandoPresentacion = c.dividida;
        w.mModificacionPedidos = c.modificacion;
        w.mFinalizarPedido = !c.finaliza;
        if (c.pregunta)
            op.ExpectMsgBox(c.pregunta, "La nota de pedido 000100000007A quedará con artículos pendientes.\r\n¿Desea Finalizar");
        CancelaTotales(op);
        voucher::GrabacionCpte g(w);
        g.Comando.AP_SucNroLetra = "000100000007A";
        EXPECT_EQ(w.ChequeosCpte(g), FrmMvVentas::PasoGrabacion::FinComun);
        EXPECT_TRUE(w.mCantidadesParciales);
        if (!c.modificacion) {
            EXPECT_EQ(w.mFinalizarPedido, c.finaliza);
        }
    }
}

#ifdef KR_FAULT_INJECTION
// The card paid in three instalments from the real totals window: the surcharge it accepts is
// billed as one "Recargo" line and owed once, so the save sees owed == collected and asks nothing;
// also on the try after a save that failed, which took that line away again.
TEST_F(GrabarTest, TarjetaEnCuotasFacturaElRecargoYNoPregunta) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    // What the save reads back, seen where the voucher would be stored.
    vb::Currency debe, cobrado;
    int recargos = 0;
    w.FijaServicios(servicios);
    servicios.actualizarDatos = [&](voucher::GrabacionCpte&) {
        debe = w.mTotales->mTotalDebitos;
        cobrado = w.mTotales->mTotalCobrado;
        recargos = 0;
        for (int i = 1; i < w.MSFlexGrid3->Rows(); ++i)
            if (w.MSFlexGrid3->TextMatrix(i, ColOtrosConceptos::Detalle) == "Recargo") ++recargos;
        w.ActualizarDatos();
    };
    for (const char* intento : {"primer intento", "tras la grabacion fallida"}) {
        SCOPED_TRACE(intento);
        op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
            auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
            t.show();
            QApplication::processEvents();
            // The "Tarjeta Visa" payment as its button enters it.
            t.TxtAux1->SetText("7");
            int k = 13;
            t.TxtAux1_KeyPress(k);
            EXPECT_EQ(t.TxtImporteRecargo->Text(), "350,00");
            EXPECT_EQ(t.TxtTot_Cobrado->Text(), "3850,00");
            k = 113;
            t.Form_KeyDown(k, 0);
            EXPECT_TRUE(t.pAcepto);
            return t.pAcepto ? 1 : 0;
        });
        op.ExpectShowModalWith("FrmCuotas", [](QWidget* c) {
            auto* q = qobject_cast<FrmCuotas*>(c);
            q->TxtFields[0]->SetText("3");
            q->CmdAceptar_Click();
            return 1;
        });
        // The batch fails at its first statement: the second try starts from a voucher not stored.
        op.ExpectMsgBox(ui::vbOK, "208");
        servicios.fallaEnLote = ado::testing::FaultPlan{1, 208};
        debe = cobrado = vb::Currency();
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        EXPECT_EQ(debe, vb::Currency::FromInt(3850));
        EXPECT_EQ(cobrado, vb::Currency::FromInt(3850));
        EXPECT_EQ(recargos, 1);
        SinAccionEnCurso(w);
    }
}
#endif


// Under "KR_V_MV_VENTAS" another station stores an invoice with the number this window was given,
// just before this window's batch runs: the save rolls its batch back whole (only AUX_ERR gains a
// row), leaves no transaction open, does not renumber and save unseen, and tells the operator in
// Spanish; the voucher stays on screen with the next free number, which the next click stores.
TEST_F(GrabarTest, UnaFacturaConElNumeroTomadoPorOtraEstacionSeGrabaConElSiguienteAlVolverAGrabar) {
    const QString anterior = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("KR_V_MV_VENTAS"));
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    const auto cuenta = [](const QString& sql) {
        return ModGlobal::gDB->gCnn.Execute(sql)->Fields(0).Value.toInt();
    };
    int cabeceras = -1;
    QString encabezado, tomada;
    w.FijaServicios(servicios);
    servicios.actualizarDatos = [&](voucher::GrabacionCpte&) {
        if (tomada.isEmpty()) {
            tomada = w.Campo("SUCURSAL")->Text() + w.Campo("NUMERO")->Text() + w.Campo("LETRA")->Text();
            ado::Connection b;
            b.CheckLogin = false;
            b.Open(ModGlobal::gDB->gCnn.ConnectionString);
            b.Execute("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta) VALUES ('FC  ', '" + tomada +
                      "', 0, '9')");
            cabeceras = cuenta("SELECT COUNT(*) FROM V_MV_CPTE");
            encabezado = w.Campo("NOMBRE")->Text();
        }
        w.ActualizarDatos();
    };
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbOK, "Otra estación grabó al mismo tiempo");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_FALSE(w.mRenumerar);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE"), cabeceras);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE Cuenta = '9'"), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM AUX_ERR WHERE Error = 2627"), 1);
    EXPECT_EQ(cuenta("SELECT @@TRANCOUNT"), 0);
    const QString siguiente = QString::number(tomada.mid(4, 8).toInt() + 1).rightJustified(8, '0');
    EXPECT_EQ(w.Campo("NOMBRE")->Text(), encabezado);
    EXPECT_EQ(w.Campo("NUMERO")->Text(), siguiente);
    EXPECT_TRUE(LineaEnPantalla(w));
    SinAccionEnCurso(w);

    // The next click stores it under that number.
    AceptaTotales(op);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    QCoreApplication::setApplicationName(anterior);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(w.CptesGrabados, 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '" + tomada.left(4) + siguiente +
                     tomada.right(1) + "'"),
              1);
    EXPECT_FALSE(LineaEnPantalla(w));
    SinAccionEnCurso(w);
}

// An article line whose quantity is missing or no number would leave the stored invoice without
// it: the save refuses the voucher before the totals window, stores nothing and uses no number.
TEST_F(GrabarTest, UnaLineaSinCantidadNoSeGraba) {
    const auto cuenta = [](const char* sql) { return ModGlobal::gDB->gCnn.Execute(QString::fromLatin1(sql))->Fields(0).Value.toInt(); };
    for (const char* cantidad : {"", "abc"}) {
        SCOPED_TRACE(cantidad);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        const int cabeceras = cuenta("SELECT COUNT(*) FROM V_MV_CPTE");
        const int lineas = cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS");
        const QString numero = w.Campo(QStringLiteral("NUMERO"))->Text();
        w.MSFlexGrid2->SetTextMatrix(1, A::Cantidad, QString::fromLatin1(cantidad));
        op.ExpectMsgBox(ui::vbOK, QStringLiteral("Falta la cantidad del artículo 1001"));
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        EXPECT_TRUE(op.CheckAllConsumed());   // no totals window
        EXPECT_EQ(w.CptesGrabados, 0);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE"), cabeceras);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS"), lineas);
        EXPECT_EQ(w.Campo(QStringLiteral("NUMERO"))->Text(), numero);
        EXPECT_TRUE(LineaEnPantalla(w));
        EXPECT_EQ(w.MSFlexGrid2->Row(), 1);
        EXPECT_EQ(w.MSFlexGrid2->Col(), A::Cantidad);
        SinAccionEnCurso(w);
    }
}

// A header box takes no more than its column keeps (the catalogue's width; the narrower of two
// columns): typing stops there and a paste keeps what fits, the box saying why; a longer text that
// the box holds all the same makes the save refuse, naming the field, before anything is stored,
// with the focus on the box. A text at the width is stored whole, apostrophes and all, in the
// header and in the entry's detail.
TEST_F(GrabarTest, LasCajasTomanLoQueGuardaSuColumnaYLaGrabacionRechazaElTextoMasLargo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    const auto cuenta = [](const QString& sql) { return ModGlobal::gDB->gCnn.Execute(sql)->Fields(0).Value.toInt(); };
    struct Caja {
        const char* campo;
        int largo;
        const char* mensaje;
        bool libre;   // free text (blanks and apostrophes among letters), else digits
    } cajas[] = {
        {"Nombre", 100, "El Nombre admite hasta 100 caracteres", true},
        {"DOMICILIO", 100, "El Domicilio admite hasta 100 caracteres", true},
        {"CONCEPTO", 255, "El Observación admite hasta 255 caracteres", true},
        // One part of the applied voucher's key, which the row writes as one column
        // (ComprobanteOrigen); the voucher's own key parts the validator already holds to their
        // widths.
        {"AP_NUMERO", 8, "El Número aplicado admite hasta 8 caracteres", false},
    };
    // A text of `largo` characters marked by `c` ("p" pasted, "s" set in code, "t" typed).
    const auto texto = [](const Caja& caja, int largo, char c) {
        QString t;
        for (int i = 0; i < largo; ++i)
            t += !caja.libre ? QChar('1' + (c % 3)) : i % 10 == 4 ? QChar(' ') : i % 7 == 3 ? QChar('\'') : QChar(c);
        return t;
    };
    const int cabeceras = cuenta("SELECT COUNT(*) FROM V_MV_CPTE");
    for (const Caja& c : cajas) {
        SCOPED_TRACE(c.campo);
        ui::TextBox* caja = w.Campo(QLatin1String(c.campo));
        EXPECT_EQ(caja->MaxLength(), c.largo);
        const QString antes = caja->Text();
        // An invoice applies no voucher: its applied-voucher boxes are open here as on a credit
        // note, and their check is run by itself (the save of the invoice closes them again).
        const bool aplicado = !caja->isEnabled();
        caja->SetEnabled(true);
        // Pasted over the whole text: what fits.
        QGuiApplication::clipboard()->setText(texto(c, c.largo + 50, 'p'));
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(caja->Text(), texto(c, c.largo, 'p'));
        EXPECT_EQ(caja->Aviso(), c.mensaje);
        // A longer text the box held before its limit: the save refuses it.
        caja->SetMaxLength(0);
        caja->SetText(texto(c, c.largo + 1, 's'));
        caja->SetMaxLength(c.largo);
        op.ExpectMsgBox(ui::vbOK, c.mensaje);
        if (aplicado)
            EXPECT_FALSE(w.LargosValidos());
        else
            w.UtilVq1_click(QStringLiteral("GRABAR"));
        EXPECT_EQ(QApplication::focusWidget(), caja);
        EXPECT_EQ(caja->Text(), texto(c, c.largo + 1, 's'));
        EXPECT_EQ(caja->SelText(), texto(c, c.largo + 1, 's').mid(c.largo));
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE"), cabeceras);
        EXPECT_TRUE(LineaEnPantalla(w));
        SinAccionEnCurso(w);
        // Typed: it stops at the width.
        caja->SetText(QString());
        caja->setFocus();
        QTest::keyClicks(caja, texto(c, c.largo + 20, 't'));
        EXPECT_EQ(caja->Text(), texto(c, c.largo, 't'));
        EXPECT_EQ(caja->Aviso(), c.mensaje);
        if (aplicado) {
            caja->SetText(antes);
            caja->SetEnabled(false);
        }
    }
    const QString nombre = texto(cajas[0], 100, 't'), domicilio = texto(cajas[1], 100, 't'),
                  observacion = texto(cajas[2], 255, 't');
    AceptaTotales(op);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(w.CptesGrabados, 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND Nombre = " + ModGlobal::LiteralSQL(nombre) +
                     " AND DOMICILIO = " + ModGlobal::LiteralSQL(domicilio) +
                     " AND Observaciones = " + ModGlobal::LiteralSQL(observacion)),
              1);
    EXPECT_GE(cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND Detalle = " +
                     ModGlobal::LiteralSQL(observacion)),
              1);
}
