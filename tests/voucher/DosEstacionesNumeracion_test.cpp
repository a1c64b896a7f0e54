// Two stations numbering invoices on one database, on each engine: the voucher window on the
// program's connection, a second connection as the other station. Both are proposed the same
// number (nothing is reserved); once the other station has stored its header, reassigning on the
// window proposes the next one; and the voucher key refuses a second header under that number,
// however the type is spelled. Under a "KR" program an invoice whose number or entry number the
// other station took is refused by the save command in Spanish, with nothing stored and the next
// free number in its box, and the next save command stores it (under the next free number, when
// the other station took the one offered meanwhile).
#include "GrabacionFixture.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "data/ModGlobal_Periodos.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include <thread>

namespace {

class DosEstacionesNumeracionTest : public TwoStationTest {
protected:
    // The invoice the window proposes to a registered customer (letter A).
    static QString Propuesta(FrmMvVentas& w, bool Reasignar) {
        w.AsignarNumeroComprobante(Reasignar);
        return w.Campo("SUCURSAL")->Text() + w.Campo("NUMERO")->Text() + w.Campo("LETRA")->Text();
    }
    static void Factura(FrmMvVentas& w) {
        voucher::LeeOpcionesVentana(w);
        w.mCondIvaEmpresa = "1";
        w.LblUneg->SetCaption("1");
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Factura FC  ");
        w.CmbTC->SetListIndex(0, false);
        w.Campo("CONDICIONIVA")->SetText("1");
        w.Campo("FECHA")->SetText("20/06/2024");
    }
};

TEST_P(DosEstacionesNumeracionTest, LaOtraEstacionGrabaYSeReasignaElSiguiente) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Factura(w);
    const QString numero = Propuesta(w, false);
    ASSERT_EQ(numero, "000100000001A");
    {
        FrmMvVentas otraVentana;
        Factura(otraVentana);
        EXPECT_EQ(Propuesta(otraVentana, false), numero);   // nothing is reserved
    }
    // The other station stores its header under that number.
    EXPECT_EQ(Natives(*segunda, "BEGIN TRANSACTION\r\nINSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES "
                             "('FC  ', '" + numero + "', 0)\r\nCOMMIT TRANSACTION"),
              QList<long>{});
    EXPECT_EQ(Propuesta(w, false), numero);   // the booklet alone does not see it
    EXPECT_EQ(Propuesta(w, true), "000100000002A");

    // A second header with that key fails whole, however the type is written.
    for (const char* tipo : {"FC", "FC  ", "fc"}) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(Natives(*cn, QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('%1', '%2', 0)")
                                   .arg(tipo, numero)),
                  QList<long>{2627});
    }
}

// The save command's save phase (the same F2 runs after its checks and totals) on a window whose
// number box was filled when the voucher was begun, while the other station takes what this one
// will need: its voucher number, stored before or committed while this save waits, or the entry
// number its invoice reads.
TEST_P(DosEstacionesNumeracionTest, LaFacturaConUnNumeroTomadoSeGrabaAlVolverAGrabar) {
    grabaciontest::NombrePrograma programa("KR_V_MV_VENTAS");
    const auto cuenta = [&](const QString& sql) { return Value(sql).toInt(); };
    const QString periodo = QString::number(ModGlobal::ObtienePeriodo("15/03/2024"));
    const QString tipoReg = ast::ObtieneTipoRegCont(ast::ObtieneTCEquivalente("FC"));
    enum class Otra { CabeceraAntes, GrabacionAntes, CabeceraMientras, AsientoMientras, OfrecidoTomado };
    struct Caso {
        const char* nombre;
        Otra otra;
        const char* siguiente;   // the number box after the refusal
        const char* guardado;    // the number F2 again stores it under
    } casos[] = {
        {"cabecera grabada antes", Otra::CabeceraAntes, "00000002", "00000002"},
        {"factura con su asiento grabada antes", Otra::GrabacionAntes, "00000002", "00000002"},
        {"cabecera confirmada mientras espera", Otra::CabeceraMientras, "00000002", "00000002"},
        {"numero de asiento tomado mientras espera", Otra::AsientoMientras, "00000001", "00000001"},
        // The number offered after the refusal is stored by the other station before F2: the
        // save takes the next free one and says which.
        {"numero ofrecido tomado antes de volver a grabar", Otra::OfrecidoTomado, "00000002", "00000003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE DELETE FROM MV_ASIENTOS DELETE FROM MV_NUMEROS_TOMADOS DELETE FROM V_MV_CPTEACCIONES "
            "DELETE FROM AUX_ERR UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 1 WHERE CODIGO = 'FC'");
        testenv::GtestOperator op;
        FrmMvVentas w;
        const auto factura = [](FrmMvVentas& v, const QString& numero) {
            grabaciontest::Cpte(v, "FC", numero);
            v.mCondIvaEmpresa = "1";
        };
        factura(w, QString());
        w.AsignarNumeroComprobante(false);
        const QString numero = w.Campo("NUMERO")->Text();
        ASSERT_EQ(w.Campo("SUCURSAL")->Text() + numero + w.Campo("LETRA")->Text(), "000100000001B");
        const QString cabecera =
            "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta) VALUES ('FC  ', '000100000001B', 0, '9')";
        const QString asiento = ast::SentenciaNumeroTomado(
            ast::SerieAsiento(periodo, "3", tipoReg),
            ast::ObtieneNroAsiento(vb::Variant(3), vb::Variant(periodo), vb::Variant(tipoReg)), "FC", "000100000001B");
        std::thread mientras;
        switch (c.otra) {
        case Otra::CabeceraAntes:
        case Otra::OfrecidoTomado:
            ASSERT_EQ(Natives(*segunda, cabecera), QList<long>{});
            break;
        case Otra::GrabacionAntes: {
            // The other station's whole save, header and entry (the same rows whichever connection
            // sends them).
            FrmMvVentas otra;
            factura(otra, numero);
            voucher::GrabacionCpte g(otra);
            otra.GrabaCpte(g);
            ASSERT_FALSE(otra.mCampoConError);
            ASSERT_GT(cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE Numero = '00000001'"), 0);
            break;
        }
        case Otra::CabeceraMientras:
        case Otra::AsientoMientras: {
            const QString fila = c.otra == Otra::CabeceraMientras ? cabecera : asiento;
            ASSERT_EQ(Natives(*segunda, "BEGIN TRANSACTION\r\n" + fila), QList<long>{});
            mientras = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                segunda->Execute("COMMIT TRANSACTION");
            });
            break;
        }
        }
        const int cabecerasAntes = c.otra == Otra::AsientoMientras ? 0 : 1;
        const int asientosAntes = cuenta("SELECT COUNT(*) FROM MV_ASIENTOS");
        // On SQLite the save waits for the other station's transaction (one writer at a time)
        // and then reads the next entry number: nothing is refused.
        if (c.otra == Otra::AsientoMientras && !Pg()) {
            {
                voucher::GrabacionCpte g(w);
                w.GrabaCpte(g);
            }
            mientras.join();
            EXPECT_FALSE(w.mCampoConError);
            EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000100000001B'"), 1);
            EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS"), 1);
            continue;
        }
        op.ExpectMsgBox(ui::vbOK, "Otra estación grabó al mismo tiempo");
        {
            voucher::GrabacionCpte g(w);
            w.GrabaCpte(g);
        }
        if (mientras.joinable()) mientras.join();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE"), cabecerasAntes);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MV_ASIENTOS"), asientosAntes);
        EXPECT_EQ(cuenta("SELECT @@TRANCOUNT"), 0);
        EXPECT_EQ(w.Campo("NUMERO")->Text(), c.siguiente);

        // F2 again stores it under the number on screen (or the next free one when that was
        // taken meanwhile), its entry under the next entry number.
        if (c.otra == Otra::OfrecidoTomado) {
            ASSERT_EQ(Natives(*segunda, "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta) VALUES "
                                        "('FC  ', '000100000002B', 0, '9')"),
                      QList<long>{});
            op.ExpectMsgBox(ui::vbOK, "El numero asignado es: 0001 00000003B");
        }
        factura(w, w.Campo("NUMERO")->Text());
        {
            voucher::GrabacionCpte g(w);
            w.GrabaCpte(g);
        }
        EXPECT_FALSE(w.mCampoConError);
        const QString clave = QString("0001") + c.guardado + "B";
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '" + clave + "'"), 1);
        EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS"),
                  c.otra == Otra::GrabacionAntes ? 2 : 1);
        EXPECT_GT(cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE Numero = '" + QString(c.guardado) + "'"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DosEstacionesNumeracionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
