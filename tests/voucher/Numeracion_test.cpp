// The number a new voucher proposes on the demo shop's booklets: the letter by VAT rule and by the
// voucher type's letters, internal numbering, reassigning over a stored proposal, correction
// modes, the boxes locked or not, the deposit filled, the fiscal printer's empty number; and the
// offer to move a stored voucher off an electronic invoice's number.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "voucher/rules/FrmMvVentas_Numeracion.h"
#include <QCoreApplication>

using vouchertest::PoneTipo;
using vouchertest::ValidadorTest;

namespace {

// A stored voucher header with that key.
QString CpteGuardado(const QString& tc, const QString& id) {
    return "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, ANULADA) VALUES ('" +
           tc.leftJustified(4) + "', '" + id + "', 0, '2024-06-01', '1', 0)";
}

}  // namespace

TEST_F(ValidadorTest, AsignarNumeroComprobante) {
    struct Caso {
        const char* nombre;
        QString tipo = "FC";
        QString condIva = "4";
        QStringList sql;
        bool reasignar = false, correccion = false, fiscal = false, kr = false;
        QString sucursal = "0001", numero = "00000001", letra = "B";
        bool habilitadas = false;
        QString depositoAntes, vendedor = "1", depositoDespues = "1";
    };
    std::vector<Caso> casos;
    auto add = [&](Caso c) { casos.push_back(c); };
    { Caso c; c.nombre = "FC al responsable inscripto"; c.condIva = "1"; c.letra = "A"; add(c); }
    { Caso c; c.nombre = "FC a un consumidor final por la regla B"; add(c); }
    { Caso c; c.nombre = "condicion 7 con letra B da E";  c.condIva = "7"; c.letra = "E";
      c.sql = {"UPDATE V_TA_CPTE SET LETRAS = 'ABE', E_SUC_DEFAULT = 1, E_NRO_DESDE = 1, E_NRO_HASTA = 99999999 WHERE CODIGO = 'FC'"}; add(c); }
    { Caso c; c.nombre = "LETRAS M del talonario de la unidad"; c.letra = "M";
      c.sql = {"UPDATE V_TA_CPTE SET LETRAS = 'M', M_SUC_DEFAULT = 1, M_NRO_DESDE = 1, M_NRO_HASTA = 99999999 WHERE CODIGO = 'FC'"}; add(c); }
    { Caso c; c.nombre = "LETRAS A conserva la letra de la regla"; c.letra = "B";
      c.sql = {"UPDATE V_TA_CPTE SET LETRAS = 'A' WHERE CODIGO = 'FC'",
               "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, LETRAS, MODIFICANUMERACION, B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO) VALUES ('FC  ', 9, '   1', 'B', 0, 1, 1, 99999999, 0)"};
      add(c); }
    { Caso c; c.nombre = "RM-C sin remitos guardados"; c.tipo = "RM-C"; c.sucursal = "9999"; c.letra = "X"; add(c); }
    { Caso c; c.nombre = "RM-C sigue al mayor de RM en 9999, cualquier letra"; c.tipo = "RM-C"; c.sucursal = "9999";
      c.letra = "X"; c.numero = "00000008";
      c.sql = {CpteGuardado("RM", "999900000007R"), CpteGuardado("RM", "999900000003X"), CpteGuardado("RM", "000100000020R"),
               CpteGuardado("FC", "999900000050X")};
      add(c); }
    { Caso c; c.nombre = "reasignar sobre la propuesta ya guardada"; c.reasignar = true; c.numero = "00000006";
      c.sql = {CpteGuardado("FC", "000100000001B"), CpteGuardado("FC", "000100000005A")}; add(c); }
    { Caso c; c.nombre = "sin reasignar se propone el numero guardado";
      c.sql = {CpteGuardado("FC", "000100000001B"), CpteGuardado("FC", "000100000005A")}; add(c); }
    { Caso c; c.nombre = "reasignar con la propuesta libre"; c.reasignar = true; c.sql = {CpteGuardado("FC", "000100000005A")}; add(c); }
    { Caso c; c.nombre = "modo de correccion solo habilita"; c.correccion = true; c.habilitadas = true;
      c.sucursal = "0007"; c.numero = "00000009"; c.letra = "A"; c.depositoDespues = ""; add(c); }
    { Caso c; c.nombre = "MODIFICANUMERACION habilita"; c.habilitadas = true;
      c.sql = {"UPDATE V_TA_CPTE SET MODIFICANUMERACION = 1 WHERE CODIGO = 'FC'"}; add(c); }
    { Caso c; c.nombre = "RM-O con remito R"; c.tipo = "RM-O"; c.letra = "R";
      c.sql = {"UPDATE V_TA_CPTE SET R_SUC_DEFAULT = 1 WHERE CODIGO = 'RM'"}; add(c); }
    { Caso c; c.nombre = "deposito del vendedor al final"; c.vendedor = "2"; c.depositoDespues = "3";
      c.sql = {"UPDATE V_TA_CPTE SET IDDEPOSITO = NULL WHERE CODIGO = 'FC'",
               "UPDATE TA_CONFIGURACION SET Valor = ' ' WHERE Clave = 'DEPOSITODEFAULT'",
               "UPDATE V_TA_VENDEDORES SET IDDEPOSITO = '   3' WHERE IDVENDEDOR = '   2'"}; add(c); }
    { Caso c; c.nombre = "deposito por defecto antes que el del vendedor"; c.vendedor = "2"; c.depositoDespues = "5";
      c.sql = {"UPDATE V_TA_CPTE SET IDDEPOSITO = NULL WHERE CODIGO = 'FC'",
               "UPDATE TA_CONFIGURACION SET Valor = '   5' WHERE Clave = 'DEPOSITODEFAULT'",
               "UPDATE V_TA_VENDEDORES SET IDDEPOSITO = '   3' WHERE IDVENDEDOR = '   2'"}; add(c); }
    { Caso c; c.nombre = "deposito ya informado"; c.depositoAntes = "2"; c.depositoDespues = "2"; add(c); }
    { Caso c; c.nombre = "TK fiscal en un ejecutable KR"; c.tipo = "TK"; c.fiscal = true; c.kr = true; c.numero = ""; add(c); }
    { Caso c; c.nombre = "TK fiscal en otro ejecutable"; c.tipo = "TK"; c.fiscal = true; add(c); }

    const QString nombre = QCoreApplication::applicationName();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString copia = testdb::Copia(base, "numeracion");
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        testdb::Abre(db, copia, "cajero", vouchertest::kClave);
        for (const QString& s : k.sql) Sql(s);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w);
        w.mCondIvaEmpresa = "1";
        w.LblUneg->SetCaption("1");
        ModGlobal::gUNegocio = "   1";
        PoneTipo(w, k.tipo);
        w.mModificacionFacturas = k.correccion;
        w.mCpteFiscal = k.fiscal;
        ModFacturacionElectronica::gEsElectronica = false;
        ModFacturacionElectronica::gEsCreditoElectronico = false;
        QCoreApplication::setApplicationName(k.kr ? "KR_V_MV_VENTAS" : "VENTAS_PRUEBA");
        w.Campo("CONDICIONIVA")->SetText(k.condIva);
        w.Campo("SUCURSAL")->SetText(k.correccion ? "0007" : "");
        w.Campo("NUMERO")->SetText(k.correccion ? "00000009" : "");
        w.Campo("LETRA")->SetText(k.correccion ? "A" : "");
        w.Campo("IdDeposito")->SetText(k.depositoAntes);
        w.Campo("IdVendedor")->SetText(k.vendedor);
        w.Campo("FECHA")->SetText("20/06/2024");
        w.NumerosEnabled(!k.habilitadas);

        w.AsignarNumeroComprobante(k.reasignar);
        QCoreApplication::setApplicationName(nombre);

        EXPECT_EQ(w.Campo("SUCURSAL")->Text(), k.sucursal);
        EXPECT_EQ(w.Campo("NUMERO")->Text(), k.numero);
        EXPECT_EQ(w.Campo("LETRA")->Text(), k.letra);
        for (const char* campo : {"SUCURSAL", "NUMERO", "LETRA"}) EXPECT_EQ(w.Campo(campo)->Enabled(), k.habilitadas) << campo;
        EXPECT_EQ(w.Campo("IdDeposito")->Text(), k.depositoDespues);
    }
}

TEST_F(ValidadorTest, NumeroLibreYSucursalRenumerada) {
    Sql(CpteGuardado("FC", "000100000009A"));
    Sql(CpteGuardado("FC", "000100000012B"));
    Sql(CpteGuardado("NC", "000100000030A"));
    EXPECT_EQ(voucher::ProximoNumeroLibre("FC", "0001"), "00000013");
    EXPECT_EQ(voucher::ProximoNumeroLibre("FC", "0002"), "00000001");
    EXPECT_EQ(voucher::ProximoNumeroLibre("FC", "0'01"), "00000001");
    for (auto [antes, despues] : {std::pair{"0003", "1003"}, std::pair{"1003", "1004"}, std::pair{"0001", "1001"}})
        EXPECT_EQ(voucher::SucursalRenumerada(antes), despues) << antes;
}

TEST_F(ValidadorTest, RenumeraPorElectronica) {
    Sql("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE) VALUES ('FC  ', '000300000007A')");
    const QString pregunta =
        "Atención, el comprobante FC 0003 00000008 A ya se encuentra registrado,No podra continuar haste resolver este "
        "inconveniente, -Desea que el Sistema renumere automaticamente el comprobante existente";
    FrmMvVentas w;
    {
        // An authorised electronic voucher is left alone: nothing is asked.
        testenv::GtestOperator op;
        w.RenumeraPorElectronica("FC", "0003", "00000007", "A");
        EXPECT_TRUE(op.Seen().empty());
    }
    // The stored voucher moves to point of sale 1003 on Yes, without starting the application
    // again (no new entry row).
    Sql(CpteGuardado("FC", "000300000008A"));
    const auto cuenta = [](const QString& sql) { return testdb::Cuenta(ModGlobal::gDB->gCnn, sql); };
    const long accesos = cuenta("SELECT COUNT(*) FROM Control_Acceso");
    for (int respuesta : {ui::vbNo, ui::vbYes}) {
        testenv::GtestOperator op;
        op.ExpectMsgBox(respuesta, pregunta);
        w.RenumeraPorElectronica("FC", "0003", "00000008", "A");
        const bool movido = respuesta == ui::vbYes;
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000300000008A'"), movido ? 0 : 1);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '100300000008A'"), movido ? 1 : 0);
    }
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Control_Acceso"), accesos);
}
