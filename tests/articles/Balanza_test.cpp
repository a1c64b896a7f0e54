// The scale at the counter: the settings store's text rules, the settings window on the demo, the
// weighing window talking to a scale played over a socat pty pair, adding the weighed line
// through a recording voucher and its labels through a recording report engine.
#include "articles/AjustesBalanza.h"
#include "articles/DestinoPesaje.h"
#include "articles/FrmPesaje.h"
#include "articles/frmProps.h"
#include "common/UtilIni.h"
#include "platform/db/Secrets.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/VentanaCpte.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/MotorGrabador.h"
#include "support/TestEnv.h"
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QThread>
#include <csignal>
#include <map>

namespace B = AjustesBalanza;

namespace {

// The scale's store emptied: its file removed.
void Limpia() { QFile::remove(secrets::ConfigFolder() + "/" + B::kAlmacen + ".conf"); }

// ---- the store's rules, without a window ----

TEST(AjustesBalanza, SettingsPartsAndWriting) {
    // Each part keeps the case it was written in ("O" stays "O"). A text with a single part fills
    // only the stop bits: "1" gives three empty fields and "1".
    struct Caso {
        const char* settings;
        const char *velocidad, *paridad, *datos, *parada;
    } casos[] = {
        {"9600,n,8,1", "9600", "n", "8", "1"},
        {"9600,n,8,1.5", "9600", "n", "8", "1.5"},
        {"19200,e,7,2", "19200", "e", "7", "2"},
        {"115200,O,8,1", "115200", "O", "8", "1"},
        {"1", "", "", "", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.settings);
        const B::PartesSettings p = B::PartesDe(c.settings);
        EXPECT_EQ(p.Velocidad, c.velocidad);
        EXPECT_EQ(p.Paridad, c.paridad);
        EXPECT_EQ(p.Datos, c.datos);
        EXPECT_EQ(p.Parada, c.parada);
    }
    // The parity letter is matched in either case, and its index points into the names the window
    // lists. A letter that is none of the five gives -1, so the index must be checked before it is
    // used with Paridades().
    const std::map<QString, QString> paridades{{"e", "Even"}, {"o", "Odd"}, {"N", "None"}, {"m", "Mark"}, {"s", "Space"}};
    for (const auto& [letra, nombre] : paridades) EXPECT_EQ(B::Paridades().at(B::IndiceParidad(letra)), nombre);
    EXPECT_EQ(B::IndiceParidad("x"), -1);
    // Writing goes the other way: the parity name is cut to its capital initial, so "Odd" becomes
    // "O". The flow number is stored with a leading blank, " 2", which LeeEntero has to accept
    // when it reads it back.
    EXPECT_EQ(B::EscribeSettings("9600", "Odd", "8", "1"), "9600,O,8,1");
    EXPECT_EQ(B::EscribeFlujo(2), " 2");
    EXPECT_EQ(B::LeeEntero(" 2"), 2);
    // Only a single digit from 1 to 9 counts as seconds. "9" gives 9000 ms, while "10", "12", "0",
    // a letter or an empty text all fall back to 1000 ms.
    for (const auto& [seg, ms] : std::map<QString, int>{{"12", 1000}, {"0", 1000}, {"10", 1000}, {"x", 1000},
                                                        {"9", 9000}, {"1", 1000}, {"", 1000}})
        EXPECT_EQ(B::IntervaloMs(seg), ms) << seg.toStdString();
    // The line the port is set from: four parts that QSerialPort can take.
    EXPECT_TRUE(B::LeeLinea("9600,n,8,1.5"));
    // Unlike PartesDe, LeeLinea gives the parity letter upper-cased: "e" comes back as 'E'.
    EXPECT_EQ(B::LeeLinea("19200,e,7,2")->Paridad, QChar('E'));
    // One fault in each is enough for no value at all: no commas, four data bits, a speed that is
    // no number, an unknown parity letter, a missing stop part, three stop bits.
    for (const char* malo : {"abc", "9600,n,4,1", "x,n,8,1", "9600,q,8,1", "9600,n,8", "9600,n,8,3"})
        EXPECT_FALSE(B::LeeLinea(malo)) << malo;
}

// A reply here is nine characters long, with blanks or a carriage return allowed before the
// number. The minus may stand first or just before the digits, but not among them nor twice. A
// reply that is all blanks gives no number instead of zero.
TEST(AjustesBalanza, RepliesAndWeights) {
    struct Caso {
        const char* respuesta;
        std::optional<long long> n;
    } casos[] = {
        {"  0012345", 12345},   {"  -012345", -12345}, {"-00012345", -12345}, {" \r0000015", 15},
        {"  00123ab", {}},      {"ABCDEFGHI", {}},     {"  0012.45", {}},     {"  00-1234", {}},
        {"--0012345", {}},      {"         ", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(FrmPesaje::LeeRespuesta(c.respuesta), c.n) << c.respuesta;
    // The last digit of the reply is tenths: 12345 reads "1234.5" and 15 reads "1.5". A zero tenth
    // is dropped with its point, so 10 reads "1", and the sign survives below one unit, so -5
    // reads "-0.5".
    EXPECT_EQ(FrmPesaje::TextoPeso(12345), "1234.5");
    EXPECT_EQ(FrmPesaje::TextoPeso(15), "1.5");
    EXPECT_EQ(FrmPesaje::TextoPeso(10), "1");
    EXPECT_EQ(FrmPesaje::TextoPeso(-5), "-0.5");
    // The code is padded with zeros to five characters, and the weight loses its point and is
    // padded to five as well: 123 and 1.25 give 00123 and 00125. A code that is not a number is
    // left unpadded, so A12 and 1 give A12 and 00001.
    EXPECT_EQ(FrmPesaje::DigitosEtiqueta("123", "1.25"), "0012300125");
    EXPECT_EQ(FrmPesaje::DigitosEtiqueta("3001", "1.5"), "0300100015");
    EXPECT_EQ(FrmPesaje::DigitosEtiqueta("A12", "1"), "A1200001");
}

// ---- the settings window on the demo ----

class FrmPropsTest : public DemoEngineTest {
protected:
    // The store is a file outside the demo database, so it is emptied before and after each test.
    // Otherwise the values one test saves would be the starting values of the next.
    void SetUp() override {
        DemoEngineTest::SetUp();
        Limpia();
    }
    void TearDown() override {
        Limpia();
        DemoEngineTest::TearDown();
    }
};

TEST_P(FrmPropsTest, EmptyStoreAndStoredLines) {
    testenv::GtestOperator op;
    {
        // With no store file the window still opens on a complete set of values, the ones that the
        // save in WhatEachUserSaves later writes out as "9600,N,8,1".
        frmProps f;
        f.Form_Load();
        EXPECT_EQ(f.cboPort->Text(), "COM1");
        EXPECT_EQ(f.cboSpeed->Text(), "9600");
        EXPECT_EQ(f.cboParity->Text(), "None");
        EXPECT_EQ(f.cboDataBits->Text(), "8");
        EXPECT_EQ(f.cboStopBits->Text(), "1");
        EXPECT_TRUE(f.optFlow[0]->Value());
        EXPECT_TRUE(f.optEcho[0]->Value());
        for (ui::CheckBox* c : {f.ChkBalanza, f.Chkautomatica, f.ChkImprimir, f.ChkPideCanasto}) EXPECT_EQ(c->Value(), 0);
        EXPECT_EQ(f.TxtSegundos->Text(), "1");
        EXPECT_EQ(f.TxtCanasto->Text(), "0");
    }
    struct Caso {
        const char *settings, *velocidad, *paridad, *datos, *parada;
    } casos[] = {
        {"9600,n,8,1.5", "9600", "None", "8", "1.5"},
        {"19200,e,7,2", "19200", "Even", "7", "2"},
        {"2400,o,8,1", "2400", "Odd", "8", "1"},
        {"4800,m,8,1", "4800", "Mark", "8", "1"},
        // A speed the list lacks is shown, and written back as it was.
        {"31250,n,8,1", "31250", "None", "8", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.settings);
        B::Graba(B::kSettings, c.settings);
        // Two values the window cannot take: "12" is more than one digit and shows as 1, and
        // "mucho" is no number and shows as 0. Neither stops the window from opening or saving.
        B::Graba(B::kSegundos, "12");
        B::Graba(B::kPesoCanasto, "mucho");
        frmProps f;
        f.Form_Load();
        EXPECT_EQ(f.cboSpeed->Text(), c.velocidad);
        EXPECT_EQ(f.cboParity->Text(), c.paridad);
        EXPECT_EQ(f.cboDataBits->Text(), c.datos);
        EXPECT_EQ(f.cboStopBits->Text(), c.parada);
        EXPECT_EQ(f.TxtSegundos->Text(), "1");
        EXPECT_EQ(f.TxtCanasto->Text(), "0");
        f.cmdOK_Click();
        const QString escrito = B::Lee(B::kSettings);
        // Compared without regard to case because the save writes the parity as a capital:
        // "9600,n,8,1.5" comes back as "9600,N,8,1.5".
        EXPECT_EQ(escrito.toLower(), QString(c.settings).toLower());
    }
    // Odd and RTS written, read back.
    {
        frmProps f;
        f.Form_Load();
        // The last case above left 31250 in the store, so the speed has to be chosen again here.
        // The data bits are not touched and keep the 8 of that stored line.
        f.cboSpeed->SetListIndex(B::Velocidades().indexOf("9600"));
        // The combos are set by position, counted from zero: 1 is "Odd" in the parity list and 0
        // is "1" in the stop bits.
        f.cboParity->SetListIndex(1);
        f.cboStopBits->SetListIndex(0);
        f.optFlow[2]->SetValue(true);
        f.cmdOK_Click();
    }
    EXPECT_EQ(B::Lee(B::kSettings), "9600,O,8,1");
    EXPECT_EQ(B::Lee(B::kHandshaking), " 2");
    // A new window, so that what it shows can only come from the store and not from the controls
    // that were just set.
    frmProps f;
    f.Form_Load();
    EXPECT_EQ(f.cboParity->Text(), "Odd");
    EXPECT_TRUE(f.optFlow[2]->Value());
    EXPECT_EQ(f.iFlow, 2);
    EXPECT_EQ(op.PendingCount(), 0);
}

TEST_P(FrmPropsTest, WhatEachUserSaves) {
    testenv::GtestOperator op;
    // A cashier: the port, the line and the three switches; the rest refused.
    ModGlobal::gDB->gEsAdmin = false;
    {
        // Expected boxes are queued before the calls that raise them, because a box is answered
        // while the call is still running.
        op.ExpectMsgBox(ui::vbOK, "Estos cambios solo puede ser realizado por un usuario Administrador");
        frmProps f;
        f.Form_Load();
        // The list counts from zero and the store holds the port's number, so position 2 is saved
        // as "3" and shown later as "COM3".
        f.cboPort->SetListIndex(2);
        f.ChkBalanza->SetValue(1);
        f.ChkPideCanasto->SetValue(1);
        f.TxtSegundos->SetText("5");
        f.TxtTol_DifKG->SetText("3");
        f.txtfields[0]->SetText("0102");
        op.ExpectMsgBox(ui::vbOK, "Las configuraciones de Peso y limites se graba solo como administrador ");
        f.cmdOK_Click();
        EXPECT_EQ(op.LastSeen().style, ui::vbOKOnly);
    }
    EXPECT_EQ(B::Lee(B::kCommPort), "3");
    // The cashier never touched the line settings, yet saving writes the whole line from the
    // values the window opened with.
    EXPECT_EQ(B::Lee(B::kSettings), "9600,N,8,1");
    EXPECT_EQ(B::Lee(B::kUsaBalanza), "SI");
    EXPECT_EQ(B::Lee(B::kAutomatica), "NO");
    // The second argument is what Lee answers when the key is not there. Getting "ninguno" back
    // shows that the refused values were not written at all, not even as blanks.
    EXPECT_EQ(B::Lee(B::kSegundos, "ninguno"), "ninguno");
    EXPECT_EQ(B::Lee(B::kPideCanasto, "ninguno"), "ninguno");
    // The settings are refreshed before each group of Cfg reads, so that the checks see what the
    // save left and not values read earlier.
    ModGlobal::RefrescaCfg();
    EXPECT_EQ(ModGlobal::Cfg("DifKG_FAM 1").trimmed(), "");
    EXPECT_EQ(ModGlobal::Cfg("TxtTol_DifKG").trimmed(), "");

    // An administrator: everything.
    ModGlobal::gDB->gEsAdmin = true;
    {
        frmProps f;
        f.Form_Load();
        // This window opens on what the cashier saved in the block above, so the two blocks have
        // to run in this order.
        EXPECT_EQ(f.cboPort->Text(), "COM3");
        EXPECT_EQ(f.ChkBalanza->Value(), 1);
        f.TxtSegundos->SetText("5");
        f.TxtCanasto->SetText("250");
        f.TxtTol_DifKG->SetText("3");
        f.txtfields[0]->SetText("0102");
        // The boxes work in pairs six apart: box 0 is saved as "DifKG_FAM 1", the family, and box
        // 6 as "DifKG 1", the limit that goes with it.
        f.txtfields[6]->SetText("10");
        f.cmdOK_Click();
    }
    EXPECT_EQ(B::Lee(B::kSegundos), "5");
    EXPECT_EQ(B::Lee(B::kPesoCanasto), "250");
    ModGlobal::RefrescaCfg();
    EXPECT_EQ(ModGlobal::Cfg("DifKG_FAM 1").trimmed(), "0102");
    EXPECT_EQ(ModGlobal::Cfg("DifKG 1").trimmed(), "10");
    EXPECT_EQ(ModGlobal::Cfg("TxtTol_DifKG").trimmed(), "3");
    {
        frmProps f;
        f.Form_Load();
        EXPECT_EQ(f.txtfields[0]->Text(), "0102");
        // Only the family code is typed and saved. Its description is looked up again when the
        // window loads.
        EXPECT_EQ(f.lblDesc[0]->Caption(), "Frescos");
        EXPECT_EQ(f.TxtSegundos->Text(), "5");
    }
    EXPECT_EQ(op.PendingCount(), 0);
}

TEST_P(FrmPropsTest, FieldChecksAndTheLookupKey) {
    testenv::GtestOperator op;
    // A family that no longer exists is told while the window opens; saving goes on.
    Config("DifKG_FAM 2", "9999");
    // The unknown family is put into the settings directly, since it has to be there before the
    // window opens.
    ModGlobal::RefrescaCfg();
    op.ExpectMsgBox(ui::vbOK, "Codigo Inexistente!");
    frmProps f;
    f.Form_Load();
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador...");
    // The style also carries the buttons, so the icon is compared through a mask.
    EXPECT_EQ(op.LastSeen().style & ui::vbCritical, ui::vbCritical);
    EXPECT_EQ(op.PendingCount(), 0);
    op.ExpectMsgBox(ui::vbOK, "Debe ingresar un valor numérico");
    f.txtfields[7]->SetText("abc");
    f.CampoValida(f.txtfields[7]);
    EXPECT_TRUE(f.mHayError);
    // The decimal comma is accepted, and a good value clears the error flag that "abc" raised.
    f.txtfields[7]->SetText("2,5");
    f.CampoValida(f.txtfields[7]);
    EXPECT_FALSE(f.mHayError);
    // F5 before any box had the focus: nothing.
    op.ExpectMsgBox(ui::vbOK, "Codigo Inexistente!");
    // A second window is needed because the first has already been used. The unknown family is
    // still stored, so loading this one raises the same box again, and that is the only box
    // expected: F5 must add none.
    frmProps g;
    g.Form_Load();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &f5);
    EXPECT_EQ(op.PendingCount(), 0);
    f.cmdOK_Click();
    ModGlobal::RefrescaCfg();
    // Saving keeps a family code the window could not find; it is neither blanked nor refused.
    EXPECT_EQ(ModGlobal::Cfg("DifKG_FAM 2").trimmed(), "9999");
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmPropsTest, ::testing::Bool(), testdb::NombreMotor);

// ---- the weighing window ----

// The voucher the weighing window hands its lines to, recording the calls.
class VoucherGrabador : public VentanaCpte, public DestinoPesaje {
public:
    VoucherGrabador() {
        // CantBL is the highest column the tests write, so the grid needs one column more than its
        // index. Row 0 is the fixed heading.
        grilla.SetCols(ColArticulos::CantBL + 1);
        grilla.SetRows(2);
        grilla.SetFixedRows(1);
        // These are the fields the labels are made from: account and name give the customer, and
        // branch, number and letter give the order number after the "FC" that FNTC answers.
        for (const char* c : {"cuenta", "nombre", "sucursal", "numero", "letra"}) {
            auto* t = new ui::TextBox;
            t->SetDataField(c);
            cajas.emplace_back(t);
        }
    }
    QString FNTC() override { return "FC"; }
    // The name asked for is trimmed and compared without regard to case. A field outside the five
    // gives nullptr.
    ui::TextBox* Campo(const QString& DataField) const override {
        for (const auto& c : cajas)
            if (c->DataField().compare(DataField.trimmed(), Qt::CaseInsensitive) == 0) return c.get();
        return nullptr;
    }
    // The method is const but its caller needs a grid it can change, hence the cast. Any grid
    // other than the articles one is answered with nullptr.
    ui::GridModel* Grilla(GrillaCpte g) const override {
        return g == GrillaCpte::Articulos ? const_cast<ui::GridModel*>(&grilla) : nullptr;
    }
    ClaveCpteEnPantalla ClaveEnPantalla() override { return {}; }
    void CampoValida(ui::TextBox*) override {}
    bool CampoConError() const override { return false; }
    void AgregoRegargo(vb::Currency&) override {}

    VentanaCpte& Ventana() override { return *this; }
    // The new row is made the current one, because ConfirmaCelda writes to whatever row is
    // current. The grid starts with two rows, so the first line added lands in row 2.
    void AgregaFilaArticulos() override {
        llamadas << "AgregaFilaArticulos";
        grilla.SetRows(grilla.Rows() + 1);
        grilla.SetRow(grilla.Rows() - 1);
    }
    // Column, field and text go into one string, so a single list comparison checks the calls,
    // their arguments and their order.
    void ConfirmaCelda(int Columna, const QString& DataField, const QString& Texto) override {
        llamadas << QStringLiteral("ConfirmaCelda|%1|%2|%3").arg(Columna).arg(DataField, Texto);
        grilla.SetTextMatrix(grilla.Row(), Columna, Texto);
    }

    ui::GridModel grilla;
    std::vector<std::unique_ptr<ui::TextBox>> cajas;
    QStringList llamadas;
};

class FrmPesajeTest : public DemoEngineTest {
protected:
    // The list entry of an article code, -1 when it has none.
    static int Renglon(FrmPesaje& w, const QString& codigo) {
        // The article code is the last 15 characters of the list entry, padded with blanks, after
        // the description.
        for (int i = 0; i < w.LstProductos->ListCount(); ++i)
            if (w.LstProductos->List(i).right(15).trimmed() == codigo) return i;
        return -1;
    }
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        Limpia();
        carpeta = testenv::TempFolder("balanza");
        B::Graba(B::kUsaBalanza, "SI");
        B::Graba(B::kCommPort, "1");
        B::Graba(B::kSettings, "9600,n,8,1");
        B::Graba(B::kHandshaking, " 0");
        // The ini file points COM1 at a link in the test's own folder. Nothing exists at that path
        // until ArrancaSocat runs, and a test that does not call it gets a port that cannot be
        // opened.
        ASSERT_TRUE(UtilIni().Escribe(ModGlobal::ArchivoIni(), "Puertos", "COM1", carpeta + "/com1"));
    }
    void TearDown() override {
        // The scale's end is closed before the process that holds the pty pair is ended. This also
        // runs after tests that never started socat or have already stopped it, so both steps must
        // do nothing then.
        balanza.reset();
        TerminaSocat();
        QFile::remove(UtilIni().RutaArchivo(ModGlobal::ArchivoIni()));
        Limpia();
        DemoEngineTest::TearDown();
    }
    // The pty pair and the scale's end, opened.
    void ArrancaSocat() {
        // Raw mode without echo passes the bytes unchanged and keeps each end from getting back
        // what it wrote. The links give the two devices names known in advance.
        socat.start("socat", {"-d", "-d", "pty,raw,echo=0,link=" + carpeta + "/com1",
                              "pty,raw,echo=0,link=" + carpeta + "/balanza"});
        ASSERT_TRUE(socat.waitForStarted(5000)) << "socat no arrancó";
        // socat counts as started before it has created its links, so they are waited for, up to
        // five seconds.
        const QDeadlineTimer limite(5000);
        while (!(QFileInfo::exists(carpeta + "/com1") && QFileInfo::exists(carpeta + "/balanza")) &&
               !limite.hasExpired())
            QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(carpeta + "/balanza")) << "socat no creó los enlaces";
        balanza = std::make_unique<QSerialPort>(QFileInfo(carpeta + "/balanza").symLinkTarget());
        // A failed ASSERT leaves only this helper, not the test that called it, which is why each
        // caller asks HasFatalFailure() right after.
        ASSERT_TRUE(balanza->open(QIODevice::ReadWrite)) << balanza->errorString().toStdString();
    }
    void TerminaSocat() {
        if (socat.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(socat.processId()), SIGTERM);
            socat.waitForFinished(3000);
        }
    }
    // What the window sent, read at the scale's end.
    QByteArray Pedido(int ms = 1000) {
        QByteArray b;
        const QDeadlineTimer limite(ms);
        // The window and the scale share one thread, so the window's events must be run between
        // short waits or its request would never be sent. It stops at the first bytes and gives an
        // empty array when the time runs out.
        while (b.isEmpty() && !limite.hasExpired()) {
            QCoreApplication::processEvents();
            if (balanza->waitForReadyRead(20)) b += balanza->readAll();
        }
        return b;
    }
    // The scale writes the pieces; the window's loop runs until it has taken them.
    void Responde(const QList<QByteArray>& piezas) {
        for (const QByteArray& p : piezas) {
            balanza->write(p);
            balanza->waitForBytesWritten(1000);
            // The pause after each piece lets the window read it on its own. Without it, two
            // pieces could arrive in one read and the joining of partial replies would go
            // untested.
            QTest::qWait(60);
        }
        QTest::qWait(100);
    }

    QString carpeta;
    QProcess socat;
    std::unique_ptr<QSerialPort> balanza;
    VoucherGrabador voucher;
};

TEST_P(FrmPesajeTest, WhatTheScaleSends) {
    ArrancaSocat();
    ASSERT_FALSE(HasFatalFailure());
    testenv::GtestOperator op;
    FrmPesaje w(voucher);
    ASSERT_TRUE(w.Form_Load());
    ASSERT_TRUE(w.PuertoAbierto());
    EXPECT_EQ(w.LstProductos->ListCount(), 3);
    // In the order the engine reads them (the statement has no ORDER BY): the cheese is one.
    const int queso = Renglon(w, "3001");
    ASSERT_GE(queso, 0);
    EXPECT_TRUE(w.LstProductos->List(queso).startsWith("Queso cremoso"));
    // The request is a single byte of value 5. It is taken out here so that it is not mistaken for
    // the request of the first case below.
    EXPECT_EQ(Pedido(), QByteArray(1, 5));   // the first request of the opening
    Responde({"  0000010"});
    EXPECT_EQ(w.TxtFields[1]->Text(), "1");
    // Shortened so that the cases without a full reply end quickly. It must stay longer than the
    // pauses in Responde, or "two pieces" would time out halfway.
    w.mLimiteRespuestaMs = 300;
    // The cases share one window, and the weight box keeps its value when a reply is not used. The
    // "1.5" of the later rows is therefore the one left by "two replies in one read", and
    // reordering the rows changes what they should expect. With the minus in third place nine
    // characters are not yet a reply: "  -001234" waits for the "5" and gives -1234.5.
    struct Caso {
        const char* nombre;
        QList<QByteArray> piezas;
        const char* peso;     // the weight box afterwards
        const char* estado;   // the status line begins so ("" unchanged)
    } casos[] = {
        {"one write", {"  0012345"}, "1234.5", ""},
        {"two pieces", {"  001", "2345"}, "1234.5", ""},
        {"minus at position 3 waits for ten", {"  -001234", "5"}, "-1234.5", ""},
        {"minus first is not lengthened", {"-00000150"}, "-15", ""},
        {"two replies in one read", {"  0000015  0000500"}, "1.5", ""},
        {"garbled", {"  00123ab"}, "1.5", "Estado:Respuesta no válida de la balanza "},
        {"letters", {"ABCDEFGHI"}, "1.5", "Estado:Respuesta no válida de la balanza "},
        {"blanks", {"         "}, "1.5", ""},
        {"nothing", {}, "1.5", "Estado:Sin respuesta de la balanza "},
        {"a late half reply does not join the next", {"  00"}, "1.5", "Estado:Sin respuesta de la balanza "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Emptied before each request, so that an empty caption afterwards means that no status
        // was written.
        w.lblDetalle->SetCaption(QString());
        w.CMdPesar_Click();
        EXPECT_EQ(Pedido(), QByteArray(1, 5));
        Responde(c.piezas);
        // Only the cases that end by time need to wait past the limit. The others have finished by
        // the time Responde returns.
        if (QString(c.estado).startsWith("Estado:Sin")) QTest::qWait(w.mLimiteRespuestaMs + 100);
        EXPECT_EQ(w.TxtFields[1]->Text(), c.peso);
        if (*c.estado)
            EXPECT_TRUE(w.lblDetalle->Caption().startsWith(c.estado)) << w.lblDetalle->Caption().toStdString();
        else
            EXPECT_EQ(w.lblDetalle->Caption(), "");
        // Whatever the outcome, nothing may stay in the buffer: the "  00" of the last case would
        // otherwise become the start of the next reply.
        EXPECT_TRUE(w.mTramaBalanza.isEmpty());
    }
    // The scale goes away: one box; Cancel closes the port, later requests send nothing.
    op.ExpectMsgBox(ui::vbCancel, "Error o evento desconocido: ");
    balanza.reset();
    TerminaSocat();
    w.CMdPesar_Click();
    // The failure is noticed while events run, after the click has returned, so the box needs this
    // wait to appear.
    QTest::qWait(300);
    EXPECT_EQ(op.PendingCount(), 0);
    EXPECT_EQ(op.LastSeen().title, "Haga clic en Cancelar para salir, clic en Aceptar para ignorar.");
    EXPECT_EQ(op.LastSeen().style & ui::vbOKCancel, ui::vbOKCancel);
    EXPECT_FALSE(w.PuertoAbierto());
    w.CMdPesar_Click();
    QTest::qWait(100);
    EXPECT_EQ(op.PendingCount(), 0);
}

TEST_P(FrmPesajeTest, PortsThatCannotBeOpened) {
    testenv::GtestOperator op;
    // A device that is not there: the warning, then the settings; the window stays usable.
    {
        // socat has not been started, so the link behind COM1 does not exist. Both expectations
        // are used up inside Form_Load, which still answers true.
        op.ExpectMsgBox(ui::vbOK, "No se pudo preparar el puerto COM1 (" + carpeta + "/com1): ");
        op.ExpectShowModal(0, "frmProps");
        FrmPesaje w(voucher);
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(op.Seen().at(0).title, "Aviso al operador");
        EXPECT_EQ(op.Seen().at(0).style, ui::vbExclamation);
        EXPECT_FALSE(w.PuertoAbierto());
        w.CMdPesar_Click();
        EXPECT_EQ(op.PendingCount(), 0);
    }
    // A line text that cannot be read: the warning and nothing more.
    ArrancaSocat();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* settings : {"abc", "9600,n,4,1"}) {
        SCOPED_TRACE(settings);
        B::Graba(B::kSettings, settings);
        op.ExpectMsgBox(ui::vbOK, "No se pudo preparar el puerto COM1");
        FrmPesaje w(voucher);
        ASSERT_TRUE(w.Form_Load());
        EXPECT_FALSE(w.PuertoAbierto());
        EXPECT_TRUE(Pedido(200).isEmpty());
        EXPECT_EQ(op.PendingCount(), 0);
    }
    // The scale off: the message and no window.
    B::Graba(B::kUsaBalanza, "NO");
    op.ExpectMsgBox(ui::vbOK, "Debe configurar la balanza");
    FrmPesaje w(voucher);
    // False tells the caller not to show the window. The switch is looked at before the port, so
    // the unreadable line text still in the store raises no second box.
    EXPECT_FALSE(w.Form_Load());
    EXPECT_EQ(op.PendingCount(), 0);
}

TEST_P(FrmPesajeTest, AutomaticReadingStopsOnClosing) {
    ArrancaSocat();
    ASSERT_FALSE(HasFatalFailure());
    B::Graba(B::kAutomatica, "SI");
    B::Graba(B::kSegundos, "1");
    testenv::GtestOperator op;
    FrmPesaje w(voucher);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.Chkautomatica->Value(), 1);
    EXPECT_TRUE(w.Timer1.isActive());
    EXPECT_EQ(w.Timer1.interval(), 1000);
    EXPECT_EQ(Pedido(), QByteArray(1, 5));   // the opening's
    // The wait is longer than the one second interval, so each call catches one tick.
    EXPECT_EQ(Pedido(1500), QByteArray(1, 5));   // the first tick's
    EXPECT_EQ(Pedido(1500), QByteArray(1, 5));   // the second's
    w.Chkautomatica->SetValue(0, true);
    EXPECT_FALSE(w.Timer1.isActive());
    // Reading is switched on again so that Escape finds the timer running; otherwise the next
    // check would pass without proving anything.
    w.Chkautomatica->SetValue(1, true);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.Timer1.isActive());
    EXPECT_FALSE(w.PuertoAbierto());
    // Longer than one interval, so a timer left running would be caught sending its request.
    EXPECT_TRUE(Pedido(1500).isEmpty());
}

TEST_P(FrmPesajeTest, AddingTheWeighedLineAndItsLabels) {
    testenv::GtestOperator op;
    testenv::MotorGrabador motor;
    SetMotorReportes(&motor);
    op.ExpectMsgBox(ui::vbOK, "No se pudo preparar el puerto");   // no scale needed here
    op.ExpectShowModal(0, "frmProps");
    FrmPesaje w(voucher);
    ASSERT_TRUE(w.Form_Load());
    // The blanks around the account and the quote in the name are there on purpose: the label must
    // show the account trimmed and the quote doubled, since the text goes inside a quoted formula.
    voucher.Campo("cuenta")->SetText(" 21 ");
    voucher.Campo("nombre")->SetText("D'Angelo, Ana");
    voucher.Campo("sucursal")->SetText("0005");
    voucher.Campo("numero")->SetText("00000012");
    voucher.Campo("letra")->SetText("B");

    // Refused: no weight, no code, an article that does not exist.
    w.TxtFields[0]->SetText("3001");
    w.CampoValida(w.TxtFields[0]);
    EXPECT_EQ(w.lblCategoria->Caption(), "Queso cremoso");
    // Neither a zero weight nor a blank code queues a box here: both are refused without a
    // message.
    w.TxtFields[1]->SetText("0");
    w.CmdAgregar_Click();
    w.TxtFields[0]->SetText(" ");
    w.TxtFields[1]->SetText("1.5");
    w.CmdAgregar_Click();
    op.ExpectShowModal(0, "FrmMsgBox");
    w.TxtFields[0]->SetText("99999");
    w.CampoValida(w.TxtFields[0]);
    EXPECT_EQ(w.lblCategoria->Caption(), "INEXTISTENTE!!!!");
    EXPECT_TRUE(w.TxtFields[0]->Text().isEmpty());
    // The failed check emptied the box, so the code is typed again. Code and weight are now both
    // good, yet the line is refused because the code has not gone through CampoValida since the
    // failure.
    w.TxtFields[0]->SetText("3001");
    w.CmdAgregar_Click();
    EXPECT_TRUE(voucher.llamadas.isEmpty());
    // Not weighable: told, and refused until checked again.
    op.ExpectShowModal(0, "FrmMsgBox");
    w.TxtFields[0]->SetText("1001");
    w.CampoValida(w.TxtFields[0]);
    EXPECT_TRUE(w.mHayError);
    w.CmdAgregar_Click();
    EXPECT_TRUE(voucher.llamadas.isEmpty());

    // Picked from the list, 1.5 kg, two copies: the calls in order and two labels.
    w.LstProductos->SetListIndex(Renglon(w, "3001"));
    // Picking from the list fills in the code and clears the error left by the article that cannot
    // be weighed, so no separate check is needed.
    w.LstProductos_Click();
    EXPECT_EQ(w.TxtFields[0]->Text(), "3001");
    EXPECT_FALSE(w.mHayError);
    w.TxtFields[1]->SetText("1.5");
    w.txtCopiasEtiqueta->SetText("2");
    w.CmdAgregar_Click();
    // The weight box uses a point and the voucher a comma, so 1.5 is handed over as "1,5". The row
    // must be added first, since the cells are written to the current row.
    EXPECT_EQ(voucher.llamadas, QStringList({"AgregaFilaArticulos", "ConfirmaCelda|0|IdArticulo|3001",
                                             "ConfirmaCelda|7|Cantidad|1,5"}));
    EXPECT_EQ(w.MSFlexGrid5.TextMatrix(1, 0), "1");
    EXPECT_EQ(w.MSFlexGrid5.TextMatrix(1, 1), "Queso cremoso");
    EXPECT_EQ(w.MSFlexGrid5.TextMatrix(1, 2), "1.5");
    EXPECT_EQ(w.MSFlexGrid5.Rows(), 3);
    ASSERT_EQ(motor.impresiones.size(), 2u);
    const testenv::ImpresionGrabada& p = motor.impresiones.front();
    EXPECT_EQ(p.reporte, "V_MV_ETIQUETAS_BALANZA.rpt");
    EXPECT_EQ(p.destino, motor.DestinoImpresora());
    EXPECT_TRUE(p.siNo);
    // The list is compared by position, empty entries included. Article 3001 and weight 1.5 give
    // 03001 and 00015, set between asterisks.
    EXPECT_EQ(p.formulas, QStringList({"", "", "cliente='21 - D''Angelo, Ana'", "nroPedido='FC000500000012B'",
                                       "Ean='*0300100015*'"}));
    EXPECT_EQ(p.subreportes, QStringList({"", "", ""}));
    ModGlobal::RefrescaCfg();
    EXPECT_EQ(ModGlobal::Cfg("COPIAS_ETIQUETAS_ROMANEO").trimmed(), "2");

    // The line's "Bl/Pq" above 1 gives the labels' number; 1 does not.
    for (const auto& [blpq, etiquetas] : std::map<QString, size_t>{{"6", 6u}, {"1", 2u}, {"", 2u}}) {
        SCOPED_TRACE(blpq.toStdString());
        motor.impresiones.clear();
        voucher.grilla.SetTextMatrix(voucher.grilla.Row(), ColArticulos::CantBL, blpq);
        w.ImprimeEtiquetas("3001", "1.5");
        EXPECT_EQ(motor.impresiones.size(), etiquetas);
    }
    // Code 123 and 1.25 kg.
    motor.impresiones.clear();
    voucher.grilla.SetTextMatrix(voucher.grilla.Row(), ColArticulos::CantBL, "");
    w.txtCopiasEtiqueta->SetText("1");
    w.ImprimeEtiquetas("123", "1.25");
    ASSERT_EQ(motor.impresiones.size(), 1u);
    EXPECT_EQ(motor.impresiones.front().formulas.at(4), "Ean='*0012300125*'");
    // Without "Imprimir etiqueta": the line, no label.
    motor.impresiones.clear();
    w.ChkImprimir->SetValue(0);
    w.CmdAgregar_Click();
    EXPECT_TRUE(motor.impresiones.empty());
    // Three calls for each of the two lines added. The direct calls to ImprimeEtiquetas above
    // added none, so printing does not write to the voucher.
    EXPECT_EQ(voucher.llamadas.size(), 6);
    // The recorder is a local object, so it is withdrawn before it goes out of scope.
    SetMotorReportes(nullptr);
    EXPECT_EQ(op.PendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmPesajeTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
