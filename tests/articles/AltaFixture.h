// The article window on the demo shop of each engine: a window loaded as its callers load it,
// the boxes filled as a cashier fills them, and reads of what a save stored.
#pragma once
#include "articles/FrmArtAlta.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QCoreApplication>
#include <memory>

namespace altatest {

// What the cashier types: barcode, description, VAT, cost, utility, price, and the unit, rubro
// and brand descriptions.
struct Entrada {
    QString barra = QString(), descripcion = QString(), iva = "21", costo = "100", utilidad = "30", precio = "157,3";
    QString unidad = QString(), rubro = QString(), marca = QString();
};

// The running program's name for the time of a scope.
class NombrePrograma {
public:
    explicit NombrePrograma(const QString& nombre) : antes_(QCoreApplication::applicationName()) {
        QCoreApplication::setApplicationName(nombre);
    }
    ~NombrePrograma() { QCoreApplication::setApplicationName(antes_); }

private:
    QString antes_;
};

class AltaTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gPcUsuario = QStringLiteral("PUESTO1|CAJERO");
    }
    // A window as the field validation opens it (not shown).
    static std::unique_ptr<FrmArtAlta> Ventana(bool desdeConsulta = false) {
        auto w = std::make_unique<FrmArtAlta>();
        w->DesdeConsulta = desdeConsulta;
        w->Form_Load();
        return w;
    }
    static void Llena(FrmArtAlta& w, const Entrada& e) {
        w.Caja("Codigo")->SetText(e.barra);
        w.Caja("Descripcion")->SetText(e.descripcion);
        w.Caja("TasaIVA")->SetText(e.iva);
        w.Caja("Costo")->SetText(e.costo);
        w.Caja("Utl_P1")->SetText(e.utilidad);
        w.Caja("Precio")->SetText(e.precio);
        w.TxtDesc[2]->SetText(e.unidad);
        w.TxtDesc[0]->SetText(e.rubro);
        w.TxtDesc[1]->SetText(e.marca);
    }
    static QVariant V(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql); }
    static QString T(const QString& sql) { return V(sql).toString(); }
    static int N(const QString& sql) { return V(sql).toInt(); }
    static QString C25(const QString& c) { return UtilTexto().Rellena(c, 25); }
    // The rows the saves write, counted: articles, price rows, rubros, brands, units.
    static QString Cuentas() {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(N("SELECT COUNT(*) FROM V_MA_ARTICULOS"))
            .arg(N("SELECT COUNT(*) FROM V_MA_PRECIOS"))
            .arg(N("SELECT COUNT(*) FROM V_TA_RUBROS"))
            .arg(N("SELECT COUNT(*) FROM V_TA_TIPOARTICULO"))
            .arg(N("SELECT COUNT(*) FROM V_TA_UNIDAD"));
    }
    // The next automatic code of the demo shop.
    static QString Siguiente() { return C25("5002"); }
};

}  // namespace altatest
