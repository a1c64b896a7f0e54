// The totals window's tests: the demo database with "PIVA" 21, "PIVARec" 10,5, two decimals,
// company condition 1, the payment accounts with optional codes 1 (cash) to 3, and a sale of
// 1000 taxed at 21 ready to load.
#pragma once
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Currency.h"
#include "voucher/VoucherFixture.h"
#include <QCoreApplication>
#include <memory>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace totalesventana {

using vb::Currency;

inline Currency M(const char* invariante) { return Currency::Parse(QString::fromLatin1(invariante)); }

// Base of the totals window tests. SetUp fixes the globals, settings and accounts that the window
// works with; each test then gets a window from Venta(), adjusts it and calls AseguraCarga itself.
class VentanaTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // The application name is shared by the whole process, so it is kept here and put back in
        // TearDown; otherwise later tests would run under this one.
        aplicacion_ = QCoreApplication::applicationName();
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gCondIvaEmpresa = 1;
        ModGlobal::gMaxDto = M("100");
        QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
        Config("PIVA", "21");
        // Written with a decimal comma, as text.
        Config("PIVARec", "10,5");
        Config("MedioDePagoContado", "1");
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'MPMASUTILIZADOS%'");
        // Clears the optional codes of all existing accounts, so that 1, 2 and 3 each belong to
        // just one of the accounts inserted next.
        Sql("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = NULL");
        // The optional codes are right-aligned to four characters. The last account has none, yet
        // comes first by both code and description, so picking the first account instead of
        // searching by optional code would give the wrong one.
        Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
            "('1.1.1.01', 'Efectivo', 'CA', '   1', 1)\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
            "('1.1.1.02', 'Tarjeta de crédito', 'CA', '   2', 1)\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
            "('1.1.1.03', 'Cheques de terceros', 'CA', '   3', 1)\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
            "('1.1.1.00', 'Aaa caja sin código', 'CA', NULL, 1)\n");
    }
    void TearDown() override {
        QCoreApplication::setApplicationName(aplicacion_);
        VoucherDbTest::TearDown();
    }

public:
    // A sale of 1000 taxed at 21 to a registered customer, not loaded yet.
    static std::unique_ptr<FrmMvVentasTotales> Venta() {
        // The caller owns the window. Flags such as pEsProveedores or pTotalManual are to be set
        // between this call and AseguraCarga.
        auto w = std::make_unique<FrmMvVentasTotales>();
        // The partial and both nets agree on 1000, so the whole sale is taxed and nothing is left
        // as untaxed net.
        w->pParcial = M("1000");
        w->pNetoGravado = M("1000");
        w->pNetoGravado1 = M("1000");
        w->pAlicIVA = "21";
        w->pCondicionIVA = "1";
        w->pCotizacion = M("1");
        return w;
    }
    // Returns the text as the box shows it, so expectations include the format, such as "330,00".
    static QString Caja(const FrmMvVentasTotales& w, const char* campo) {
        return w.Campo(QString::fromLatin1(campo))->Text();
    }

private:
    QString aplicacion_;
};

}  // namespace totalesventana
