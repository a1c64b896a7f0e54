// The supervisor authorisation of a voucher's policy exceptions on the demo shop: which reasons
// are listed, the requests sent once, the answers of the supervisor's station read back from a
// second connection, the manual key against the constant kept as a salted hash, and the refusals.
#include "ValidadorFixture.h"
#include "common/ModGlobal_ClaveAutorizacion.h"
#include "platform/ui/Controls.h"
#include "support/CpteDePrueba.h"
#include "support/Shots.h"
#include "voucher/rules/frmClaveAutorizacion.h"
#include <QDateTime>
#include <QRegularExpression>
#include <QTreeWidget>

using vouchertest::ValidadorTest;
namespace A = ColArticulos;

namespace {

const QString kError = "Error en la Clave o faltan autorizaciones";
const QString kEnviada = "Solicitud de Autorizacion enviada...!";
// This key must agree with the "FC" the window shows and the UPDATE of the supervisor step filters
// on, since both tests pass it to ClaveAutorizacion and look for it in the list or the table.
const QString kCpteAutorizado = "000100000025B";

class AutorizacionTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        // The setting holds only the hash, while Clave below works out its answer from the plain
        // "1234". Change one without the other and every manual key case that should pass is
        // refused.
        Config("ConstanteAutorizacion", secrets::HashPassword("1234"));
    }
    // The window with an invoice whose lines carry the reasons given, its header reason set.
    static void Ventana(FrmMvVentas& w, const QString& motivo, std::vector<std::pair<QString, QString>> lineas) {
        Prepara(w);
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Comprobante de prueba FC  ");
        // The combo reads FC whatever type a test passes to ClaveAutorizacion. That is why
        // MotivosListados expects FC in the items of its RM and FP cases, while the dialog's own
        // TC is the type passed.
        w.CmbTC->SetListIndex(0, false);
        w.mMotivoAutorizacion = motivo;
        ui::GridModel& g = *w.MSFlexGrid2;
        // Row 0 is left for the headings and one blank row stays after the lines: two lines give
        // four rows, with rows 1 and 2 filled.
        g.SetRows(static_cast<int>(lineas.size()) + 2);
        int fila = 1;
        for (const auto& [articulo, codigo] : lineas) {
            g.SetTextMatrix(fila, A::IdArticulo, articulo);
            // The quotes and the comma in this description are deliberate. The text ends up in a
            // stored request, so a quote not doubled in the SQL would show up in
            // EnviarLeerYAceptar.
            g.SetTextMatrix(fila, A::Descripcion, articulo == "1001" ? "Aceite 1,5 l 'Oro'" : "Yerba " + articulo);
            g.SetTextMatrix(fila++, A::CodError, codigo);
        }
        // The current row matters for header reason 03, whose single item is expected to name
        // article 1001, the line in row 1.
        g.SetRow(1);
    }
    // Flattens each list item into one string for comparison. Column 1 is left out because it
    // holds the date and time, which change from run to run and are matched by pattern instead.
    // Empty columns still leave their bar, so an item without article ends in "|||".
    static QStringList Items(const frmClaveAutorizacion* d) {
        QStringList items;
        for (int i = 0; i < d->Lvw->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = d->Lvw->topLevelItem(i);
            items << QStringList{it->text(0), it->text(2), it->text(3), it->text(4).trimmed(), it->text(5),
                                 it->text(6), it->text(7), it->text(8)}
                         .join("|");
        }
        return items;
    }
    // The condition is pasted into the SQL as it stands, so callers double their own quotes.
    // Without an argument the count covers the whole table.
    static int Filas(const QString& where = "1 = 1") {
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute("SELECT COUNT(*) AS N FROM MA_CLAVEPIN WHERE " + where);
        return rs->Fields("N").Value.toInt();
    }
    static int IdCajero() {
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute("SELECT ID FROM TA_USUARIOS WHERE NOMBRE = 'cajero'");
        return rs->Fields("ID").Value.toInt();
    }
    // The manual key for the dialog's PIN, with the constant the supervisors know.
    static void Clave(frmClaveAutorizacion* d, const QString& usuario, bool invertida = false) {
        // Cuts the caption by fixed positions: from "PIN: 1234-5678", mid(5) leaves "1234-5678",
        // left(4) gives "1234" and mid(5, 4) skips the dash and gives "5678". The pattern checked
        // in MotivosListados guards this layout.
        const QString pin = d->lblPIN->Caption().mid(5);
        const QStringList clave = ModGlobal::ClaveAutorizacion(pin.left(4), pin.mid(5, 4), "1234").split('-');
        d->ClaveP1->SetText(usuario);
        // With invertida the two halves of a correct answer trade boxes, so a refusal can come
        // only from their order.
        d->ClaveP2->SetText(clave[invertida ? 1 : 0]);
        d->ClaveP3->SetText(clave[invertida ? 0 : 1]);
    }
};

}  // namespace

TEST_F(AutorizacionTest, MotivosListados) {
    struct Caso {
        const char* nombre;
        QString tc, motivo;
        std::vector<std::pair<QString, QString>> lineas;
        QStringList items;   // empty: true at once, no dialog
    } casos[] = {
        {"tipo fuera de FC, ND, RM, FP", "NC", "02", {{"1001", "01"}}, {}},
        {"sin motivos", "FC", " ", {{"1001", ""}, {"1002", " "}}, {}},
        {"03: un item de la fila actual", "FC", "03", {{"1001", "00"}, {"1002", "01"}},
         {"NO|03|Facturación por encima del descuento máximo permitido|FC|" + kCpteAutorizado + "|1001|Aceite 1,5 l 'Oro'|"}},
        {"02 y dos lineas 00: el credito primero", "RM", "02", {{"1001", "00"}, {"1002", ""}, {"1003", " 00 "}},
         {"NO|02|CREDITO EXCEDIDO|FC|" + kCpteAutorizado + "|||", "NO|00|STOCK BAJO EL MINIMO|FC|" + kCpteAutorizado + "|1001|Aceite 1,5 l 'Oro'|",
          "NO|00|STOCK BAJO EL MINIMO|FC|" + kCpteAutorizado + "|1003|Yerba 1003|"}},
        {"01 y otro codigo", "FP", "", {{"1002", "01"}, {"1003", "07"}},
         {"NO|01|MARKUP INFERIOR AL BASE|FC|" + kCpteAutorizado + "|1002|Yerba 1002|", "NO|07|OTROS|FC|" + kCpteAutorizado + "|1003|Yerba 1003|"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        QStringList vistos;
        // The dialog is announced only where items are expected. In the other cases vistos stays
        // empty and so matches the empty list at the end.
        if (!k.items.isEmpty())
            op.ExpectShowModalWith("frmClaveAutorizacion", [&](QWidget* f) {
                auto* d = qobject_cast<frmClaveAutorizacion*>(f);
                EXPECT_EQ(d->windowTitle(), "Requiere Autorización");
                EXPECT_EQ(d->TC, k.tc);
                EXPECT_EQ(d->IdComprobante, kCpteAutorizado);
                EXPECT_TRUE(QRegularExpression("^PIN: [1-9][0-9]{3}-[1-9][0-9]{3}$").match(d->lblPIN->Caption()).hasMatch());
                vistos = Items(d);
                EXPECT_TRUE(testenv::Foto(*d, "frmClaveAutorizacion"));
                EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$")
                                .match(d->Lvw->topLevelItem(0)->text(1))
                                .hasMatch())
                    << d->Lvw->topLevelItem(0)->text(1).toStdString();
                // The handler leaves without accepting, so ClaveAutorizacion must return false
                // whenever the dialog was shown, and true when there was nothing to authorise.
                return 0;
            });
        FrmMvVentas w;
        Ventana(w, k.motivo, k.lineas);
        EXPECT_EQ(w.ClaveAutorizacion(k.tc, kCpteAutorizado), k.items.isEmpty());
        EXPECT_EQ(vistos, k.items);
    }
}

// Each case is a script of steps played inside the modal dialog, after which the return value, the
// messages, the stored requests and the list's first column are compared. The list and the table
// can differ: an answer written by the supervisor shows only after Leer, and a correct manual key
// is accepted even with no request sent, leaving no rows and the items at NO.
TEST_F(AutorizacionTest, EnviarLeerYAceptar) {
    enum class Paso { Enviar, Leer, Aceptar, Responde, Clave, ClaveInvertida, UsuarioDesconocido, Letras };
    struct Caso {
        const char* nombre;
        std::vector<Paso> pasos;
        bool ok;
        // Not compared text by text: the list's size gives the number of boxes expected, and the
        // presence of kError tells the Aceptar step to expect a refusal.
        QStringList mensajes;
        int filas;              // request rows afterwards
        int manuales;           // rows marked by the manual key
        QString estado;         // the items' first column afterwards, joined
    } casos[] = {
        {"enviar dos veces escribe cada pedido una vez", {Paso::Enviar, Paso::Enviar}, false, {kEnviada, kEnviada}, 2, 0, "NO,NO"},
        {"leer sin enviar y aceptar rechaza", {Paso::Leer, Paso::Aceptar}, false, {kError}, 0, 0, "NO,NO"},
        {"la estacion del supervisor responde", {Paso::Enviar, Paso::Responde, Paso::Leer, Paso::Aceptar}, true, {kEnviada}, 2, 0, "SI,SI"},
        {"respuesta sin leer no alcanza", {Paso::Enviar, Paso::Responde, Paso::Aceptar}, false, {kEnviada, kError}, 2, 0, "NO,NO"},
        {"clave manual correcta", {Paso::Enviar, Paso::Clave, Paso::Aceptar}, true, {kEnviada}, 2, 2, "SI,SI"},
        {"clave manual sin pedidos enviados", {Paso::Clave, Paso::Aceptar}, true, {}, 0, 0, "NO,NO"},
        {"mitades invertidas", {Paso::Enviar, Paso::ClaveInvertida, Paso::Aceptar}, false, {kEnviada, kError}, 2, 0, "NO,NO"},
        {"usuario desconocido", {Paso::Enviar, Paso::UsuarioDesconocido, Paso::Aceptar}, false, {kEnviada, kError}, 2, 0, "NO,NO"},
        {"letras en la clave", {Paso::Enviar, Paso::Letras, Paso::Aceptar}, false, {kEnviada, kError}, 2, 0, "NO,NO"},
        {"cerrar sin aceptar", {Paso::Enviar}, false, {kEnviada}, 2, 0, "NO,NO"},
    };
    // The user is typed with leading zeros, so an id of 7 goes in as "007" and must still be
    // recognised.
    const QString usuario = QString("00%1").arg(IdCajero());
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Requests left by the previous case would upset the row counts, and could already be
        // authorised.
        Sql("DELETE FROM MA_CLAVEPIN");
        testenv::GtestOperator op;
        QString estado;
        op.ExpectShowModalWith("frmClaveAutorizacion", [&](QWidget* f) {
            auto* d = qobject_cast<frmClaveAutorizacion*>(f);
            for (Paso p : k.pasos) {
                switch (p) {
                case Paso::Enviar:
                    // Announced before the click because the message box opens, and must be
                    // answered, while the click is still running.
                    op.ExpectMsgBox(ui::vbOK, kEnviada);
                    d->cmdEnviar_Click();
                    break;
                case Paso::Leer: d->CmdLeer_Click(); break;
                case Paso::Aceptar:
                    if (k.mensajes.contains(kError)) op.ExpectMsgBox(ui::vbOK, kError);
                    d->lblAceptar_Click();
                    break;
                case Paso::Responde: {
                    // The supervisor's station, on its own connection.
                    ado::Connection supervisor;
                    testdb::AbreSinLogin(supervisor, base);
                    supervisor.Execute("UPDATE MA_CLAVEPIN SET Autorizado = 1, Usuario = 'Supervisora' WHERE TC = 'FC' "
                                       "AND IDCOMPROBANTE = '" + kCpteAutorizado + "'");
                    // A failed UPDATE would otherwise look like a fault in reading the answer.
                    EXPECT_EQ(supervisor.ErrorsList().Count(), 0);
                    supervisor.Close();
                    break;
                }
                case Paso::Clave: Clave(d, usuario); break;
                case Paso::ClaveInvertida: Clave(d, usuario, true); break;
                case Paso::UsuarioDesconocido: Clave(d, "0099"); break;
                case Paso::Letras:
                    Clave(d, usuario);
                    // Overwrites half of a key that was correct, so the letter is the only reason
                    // for the refusal.
                    d->ClaveP2->SetText("12a4");
                    break;
                }
            }
            QStringList s;
            for (int i = 0; i < d->Lvw->topLevelItemCount(); ++i) s << d->Lvw->topLevelItem(i)->text(0);
            // Taken inside the handler, while the dialog is known to be alive, and kept in the
            // outer variable for the checks after it closes.
            estado = s.join(",");
            if (k.ok) {
                EXPECT_TRUE(d->isHidden());
            }
            return 0;
        });
        FrmMvVentas w;
        // Two lines with a reason each, and a blank header reason, make two items, hence the two
        // rows after sending.
        Ventana(w, "", {{"1001", "01"}, {"1002", "00"}});
        EXPECT_EQ(w.ClaveAutorizacion("FC", kCpteAutorizado), k.ok);
        // The extra one is the dialog itself: sending twice gives two messages and three windows
        // seen.
        EXPECT_EQ(op.Seen().size(), size_t(k.mensajes.size() + 1));
        EXPECT_EQ(Filas(), k.filas);
        EXPECT_EQ(Filas("MENSAJE_2 = 'AUTORIZACION MANUAL' AND USUARIO = 'cajero' AND AUTORIZADO = 1"), k.manuales);
        EXPECT_EQ(estado, k.estado);
        if (k.filas > 0) {
            // The article is stored padded on the left with spaces, and the doubled quotes stand
            // for single ones in the stored text. Autorizado may be 0 or 1 because this runs for
            // refused and authorised cases alike.
            EXPECT_EQ(Filas("IDARTICULO = '                     1001' AND MOTIVO = '01' AND "
                            "Mensaje_1 = '1001 Aceite 1,5 l ''Oro'' FC ' AND Autorizado IN (0, 1)"), 1);
            // Dates "dd/mm/yy" and times "hh:mm" of the station's clock.
            ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute("SELECT * FROM MA_CLAVEPIN");
            const QDateTime ahora = QDateTime::currentDateTime();
            EXPECT_EQ(rs->Fields("FECHASOLICITUD").Value.toString(), ahora.toString("dd/MM/yy"));
            EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(rs->Fields("HORASOLICITUD").Value.toString()).hasMatch());
            if (k.manuales > 0) {
                EXPECT_EQ(rs->Fields("FECHA").Value.toString(), ahora.toString("dd/MM/yy"));
            }
        }
    }
}
