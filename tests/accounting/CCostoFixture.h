// The cost-centre tests' database (the demo shop: cost centres 1, 2 and the heading 9, "4.1.01"
// split 70/30, "5.1.01" on the 50/50 table, both asking no confirmation), the entry rows of a
// sale as the save writes them into MV_ASIENTOS, and keys typed into the confirmation window.
#pragma once
#include "accounting/ClsCCosto.h"
#include "accounting/FrmConfirmaCCosto.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/VoucherFixture.h"
#include "voucherdata/clsTotales.h"
#include <QTest>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace ccostotest {

// One entry line of a sale (FC 0001-00001234 A of register VTAS, total 1210).
struct LineaAsiento {
    QString cuenta;
    QString importe;
    QString lado = "H";
    int secuencia = 1;
    QString detalle = "Venta contado";
    QString moneda = "   1";
    QString fecha = "15/12/2026";
    int asiento = 57;
    QString periodo = "2026";
};

// Written by the save's own entry-row builder on a headless voucher window.
inline QString InsertAsiento(const LineaAsiento& l) {
    FrmMvVentas w;
    for (const auto& [campo, texto] :
         std::initializer_list<std::pair<const char*, QString>>{{"FECHA", l.fecha}, {"CONCEPTO", l.detalle}, {"IdVendedor", "1"}})
        if (ui::TextBox* t = w.Campo(campo)) t->SetText(texto);
    w.mTotales->mTotal = vb::Currency::FromInt(1210);
    voucher::GrabacionCpte g(w);
    g.TC = "FC  ";
    g.TCContable = "FC";
    g.SucursalCpte = "0001";
    g.NumeroCpte = "00001234";
    g.LetraCpte = "A";
    g.TipoRegAsiento = "VTAS";
    g.NumeroAsiento = l.asiento;
    g.PeriodoAsiento = l.periodo;
    g.MonedaCpte = l.moneda;
    g.IdMotivoVta = "1";
    g.CabeceraGrabada = true;
    g.SecuenciaAsiento = static_cast<int16_t>(l.secuencia - 1);
    g.CuentaLinea = l.cuenta;
    g.DebeHaberLinea = l.lado;
    g.ImporteLinea = vb::Currency::Parse(l.importe);
    w.AgregaLineaAsiento(w.LeeCpteAGrabar(), g);
    return g.ListaDeSentencias.value(0);
}

// A sale's statement list: a statement of the voucher, the entry lines, the free last element.
inline QStringList Lista(const std::vector<LineaAsiento>& lineas) {
    QStringList l{"UPDATE TA_CONFIGURACION SET VALOR = VALOR WHERE CLAVE = 'NOMBRE'"};
    for (const LineaAsiento& a : lineas) l << InsertAsiento(a);
    l << QString();
    return l;
}

class CCostoTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gUNegocio = "   1";
        gSecuenciaCCosto = 0;
    }
};

// Keys where the operator's keys go: the open editor, else the grid. Tokens: "{Enter}", "{Esc}",
// "{F2}", "{F5}", "{Up}", "{Down}", "{Right}", "{Left}", "{Del}", "{Ins}" or characters.
inline void Teclea(FrmConfirmaCCosto* f, const QString& teclas) {
    const auto destino = [f]() -> QWidget* {
        return f->txtEdit2->isVisible() ? static_cast<QWidget*>(f->txtEdit2) : f->VistaCCosto;
    };
    static const QMap<QString, Qt::Key> nombres{
        {"{Enter}", Qt::Key_Return}, {"{Esc}", Qt::Key_Escape}, {"{F2}", Qt::Key_F2},   {"{F5}", Qt::Key_F5},
        {"{Up}", Qt::Key_Up},        {"{Down}", Qt::Key_Down},  {"{Right}", Qt::Key_Right}, {"{Left}", Qt::Key_Left},
        {"{Del}", Qt::Key_Delete},   {"{Ins}", Qt::Key_Insert}};
    for (const QString& t : teclas.split(' ', Qt::SkipEmptyParts)) {
        if (nombres.contains(t)) QTest::keyClick(destino(), nombres.value(t));
        else for (QChar c : t) QTest::keyClicks(destino(), QString(c));
    }
}

// The grid's column of every data row.
inline QStringList Columna(const FrmConfirmaCCosto& f, int col) {
    QStringList r;
    for (int i = 1; i < f.FgCCosto->Rows(); ++i) r << f.FgCCosto->TextMatrix(i, col);
    return r;
}

}  // namespace ccostotest
