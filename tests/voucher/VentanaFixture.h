// The whole voucher window on the demo shop, started from its command line as the program starts
// it, shown offscreen and active on an invoice; and the scripted lookup dialog that picks a row.
#pragma once
#include "VoucherFixture.h"
#include "data/ModGlobal_Inicio.h"
#include "lookup/Lib_FrmCons3.h"
#include "common/ModGlobal_Formatos.h"
#include "lookup/LookupList.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/vb/Variant.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/vb/Conversions.h"
#include "support/GtestOperator.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include <QApplication>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

namespace vouchertest {

// Row of the lookup list whose cells hold `texto` (trimmed), 0 when none.
inline int FilaCon(const Lib_FrmCons3& d, const QString& texto) {
    for (int i = 1; i <= d.ListView1().Count(); ++i)
        for (int c = 1; c <= d.ListView1().ColumnCount(); ++c)
            if (d.ListView1().Cell(i, c).trimmed() == texto) return i;
    return 0;
}

// The next lookup list: its query must hold every fragment; the row holding `fila` is chosen, or
// the list is closed without a choice when `fila` is empty.
inline void EligeEnLista(testenv::GtestOperator& op, QStringList fragmentos, QString fila) {
    op.ExpectShowModalWith("Lib_FrmCons3", [fragmentos, fila](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        for (const QString& f : fragmentos)
            EXPECT_TRUE(d.sql.contains(f, Qt::CaseInsensitive)) << d.sql.toStdString() << " lacks " << f.toStdString();
        if (fila.isEmpty()) {
            d.CmdCancelar_Click();
            return d.result();
        }
        const int i = FilaCon(d, fila);
        EXPECT_GT(i, 0) << fila.toStdString() << " not listed by " << d.sql.toStdString();
        if (i > 0) {
            d.ListView1().SetSelected(i);
            d.CmdAceptar_Click();
        } else {
            d.CmdCancelar_Click();
        }
        return d.result();
    });
}

// The window that counts the boxes the field validator is run on, by data field.
class VentanaContada : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        validados << Texto->DataField();
        FrmMvVentas::CampoValida(Texto);
    }
    QStringList validados;
};

class VentanaAbiertaTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        DatosDePrueba();
        // The start-up opens the connection itself, from the command line.
        ModGlobal::gDB->gCnn.Close();
        ModGlobal::gDB->gOpenFlag = false;
        ModGlobal::SetFinPrograma([this] { terminado = true; });
        QString clave = secrets::ProtectToBase64(kClave);
        clave.remove('=');
        ModGlobal::SetLineaDeComandos("@Server=(local);@DbName=" + base + ";@Usuario=cajero;@Password=" + clave + ";");
    }
    void TearDown() override {
        ModGlobal::SetFinPrograma(nullptr);
        ModGlobal::SetLineaDeComandos(QString());
        VoucherDbTest::TearDown();
    }
    // The test's own rows, written before the window opens the database.
    virtual void DatosDePrueba() {}
    // The window loaded on an invoice, shown and active.
    void AbreFactura(FrmMvVentas& w) {
        w.Form_Load();
        ASSERT_FALSE(terminado);
        w.SeleccionaTC(w.ObtieneIndexTC("FC"));
        ASSERT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), "FC");
        w.resize(1024, 768);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The invoice's window with the customer's account typed and accepted by its validation.
    void AbreFacturaDe(FrmMvVentas& w, const QString& cuenta) {
        AbreFactura(w);
        ui::TextBox* caja = w.Campo(QStringLiteral("CUENTA"));
        caja->SetText(cuenta);
        w.CampoValida(caja);
        ASSERT_FALSE(w.mCampoConError);
    }
    // A key to whatever has the focus.
    static void Tecla(Qt::Key k) { QTest::keyClick(static_cast<QWidget*>(nullptr), k); }
    // The detail open and the article grid focused on its first line.
    static void EnfocaArticulos(FrmMvVentas& w) {
        w.DetalleOn(true);
        w.SSTab1->setCurrentIndex(1);
        w.MSFlexGrid2->SetCurrentCell(1, 0);
        w.VistaGrid2->setFocus();
        QCoreApplication::processEvents();
    }

    bool terminado = false;
};

// The invoice's window with its header accepted and the article grid focused, for the operator's keys.
class VentanaLineasTest : public VentanaAbiertaTest {
protected:
    // The window loaded on an invoice, shown and active, the article grid focused on its first line.
    void Abre(FrmMvVentas& w) {
        AbreFactura(w);
        // The header accepted, as the account's validation leaves it: a final consumer on list 1,
        // price class 1, the detail open.
        w.Campo(QStringLiteral("IDLISTA"))->SetText(QStringLiteral("1"));
        w.Campo(QStringLiteral("CLASEPR"))->SetText(QStringLiteral("1"));
        w.Campo(QStringLiteral("CONDICIONIVA"))->SetText(QStringLiteral("3"));
        EnfocaArticulos(w);
        ASSERT_EQ(QApplication::focusWidget(), w.VistaGrid2);
    }
    // Keys typed to whatever has the focus, as a keyboard or a scanner sends them.
    static void Teclea(const QString& texto) { QTest::keyClicks(static_cast<QWidget*>(nullptr), texto); }
    static QString Cant(const char* n) { return ModGlobal::FmtMoneda(n, vb::Variant(-1), false); }
};

// The totals window accepted as it computed the voucher, paid in cash in full when the sale is
// on the cash condition.
inline void AceptaTotales(testenv::GtestOperator& op, bool contado) {
    op.ExpectShowModalWith("FrmMvVentasTotales", [contado](QWidget* f) {
        auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
        t.pTotal = t.pNetoGravado + t.pNetoNoGravado + t.pImporteIVA + t.pImporteIVARec + t.pImporteIVA2 +
                   t.pImporteIVA3 + t.pImpuestoInterno + t.pPercepcionIBrutos + t.pPercepcionIVA;
        const QString total = vb::CStr(t.pTotal);
        t.TxtTot_Debitos->SetText(total);
        t.TxtTot_Creditos->SetText(QStringLiteral("0"));
        t.TxtTot_Cobrado->SetText(contado ? total : QStringLiteral("0"));
        t.pCargoMediosDePago = contado;
        if (contado) {
            ui::GridModel& g = *t.MSFlexGrid2;
            ModMediosDePago::InicializaGridsMP(g, &t);
            g.SetTextMatrix(1, ColMediosPago::Cpte, QStringLiteral("1"));
            g.SetTextMatrix(1, ColMediosPago::Importe, total);
        }
        t.pAcepto = true;
        return 1;
    });
}

}  // namespace vouchertest
