// Filling search lists from rows: item layout (text in 1-200, key from 201), skipped null texts,
// the empty recordset, the error of a null key, and controls of other kinds.
#include "lookup/Rt_BusquedaTextual.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Variant.h"
#include "support/GtestOperator.h"
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

ado::RecordsetPtr Filas(const QVector<QVector<vb::Variant>>& filas) {
    return ado::Recordset::FromRows({"DESCRIPCION", "IDMARCA"}, {ado::adVarChar, ado::adChar}, filas);
}

QString Texto(const QString& item) { return item.left(200).trimmed(); }
QString Clave(const QString& item) { return item.mid(200).trimmed(); }

TEST(CargaListaTest, ItemsConTextoYClave) {
    testenv::GtestOperator op;
    ui::ComboBox combo;
    const QString largo(230, u'x');
    auto rs = Filas({{"Acme", "  12"}, {vb::Null(), "13"}, {largo, "CLAVE-DE-MAS-DE-VEINTICINCO"}, {"Ñandú", "7"}});
    rs->MoveLast();   // the fill starts from the first row wherever the recordset stands
    ASSERT_TRUE(Rt_BusquedaTextual::CargaLista(combo, *rs, "DESCRIPCION", "IDMARCA"));
    ASSERT_EQ(combo.ListCount(), 3);
    EXPECT_EQ(combo.List(0).size(), 225);
    EXPECT_EQ(Texto(combo.List(0)), "Acme");
    EXPECT_EQ(Clave(combo.List(0)), "12");
    EXPECT_EQ(Texto(combo.List(1)), QString(200, u'x'));
    EXPECT_EQ(Clave(combo.List(1)), "CLAVE-DE-MAS-DE-VEINTICINCO");
    EXPECT_EQ(Texto(combo.List(2)), "Ñandú");
    EXPECT_EQ(combo.ListIndex(), 0);

    // No rows: the items stay and the answer is false.
    auto vacio = Filas({});
    EXPECT_FALSE(Rt_BusquedaTextual::CargaLista(combo, *vacio, "DESCRIPCION", "IDMARCA"));
    EXPECT_EQ(combo.ListCount(), 3);

    ui::ListBox lista;
    lista.AddItem("viejo");
    auto dos = Filas({{"Beta", "2"}, {"Alfa", "1"}});
    ASSERT_TRUE(Rt_BusquedaTextual::CargaLista(lista, *dos, "DESCRIPCION", "IDMARCA"));
    ASSERT_EQ(lista.ListCount(), 2);
    EXPECT_EQ(Texto(lista.List(0)), "Beta");
    EXPECT_EQ(lista.ListIndex(), 0);
    EXPECT_TRUE(op.Seen().empty());
}

TEST(CargaListaTest, ClaveNulaMuestraElErrorYDejaLoCargado) {
    testenv::GtestOperator op;
    ui::ListBox lista;
    auto rs = Filas({{"Acme", "1"}, {"Sin clave", vb::Null()}, {"Zeta", "3"}});
    op.ExpectMsgBox(ui::vbOK);
    EXPECT_FALSE(Rt_BusquedaTextual::CargaLista(lista, *rs, "DESCRIPCION", "IDMARCA"));
    EXPECT_EQ(op.LastSeen().style, ui::vbCritical);
    EXPECT_EQ(lista.ListCount(), 1);
    EXPECT_TRUE(lista.updatesEnabled());

    // A field that is not in the rows is an error too, not a crash.
    auto otro = Filas({{"Acme", "1"}});
    op.ExpectMsgBox(ui::vbOK);
    EXPECT_FALSE(Rt_BusquedaTextual::CargaLista(lista, *otro, "NOMBRE", "IDMARCA"));
}

TEST(CargaListaTest, OtroControlQuedaVacio) {
    testenv::GtestOperator op;
    QLineEdit caja;
    auto rs = Filas({{"Acme", "1"}});
    EXPECT_TRUE(Rt_BusquedaTextual::CargaLista(caja, *rs, "DESCRIPCION", "IDMARCA"));
    EXPECT_TRUE(caja.text().isEmpty());
}

}  // namespace
