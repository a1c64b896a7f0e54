// The work-order data dialog of a task line on the demo shop of each engine: the technician and
// the two dates on Enter and on Accept, the technician lookup, the notes kept with their
// apostrophes and formatting, the toolbar's toggles and the spelling check on a small dictionary.
#include "DialogosFixture.h"
#include "common/TextoRtf.h"
#include "documents/FrmDatosAdicTareas.h"
#include "documents/Ortografia.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using dialogostest::Elige;

class FrmDatosAdicTareasTest : public DemoEngineTest {
protected:
    // The dialog loaded, shown and active, the focus in the box of `campo` (none: the notes).
    static void Abre(FrmDatosAdicTareas& d, const char* campo = nullptr) {
        // Form_Load runs on the first call only, so a later call moves the focus without
        // overwriting the boxes. The values a caller passes in have to be set before that first
        // call, as the load copies them into the boxes.
        if (!d.isVisible()) {
            d.Form_Load();
            d.show();
            QApplication::setActiveWindow(&d);
        }
        if (campo) d.Caja(campo)->setFocus();
        QApplication::processEvents();
    }
};

TEST_P(FrmDatosAdicTareasTest, EnterValidatesTheTechnicianAndTheDates) {
    struct Caso {
        const char* campo;
        QString texto;
        QString fechaCpte;   // the voucher's date
        QString inicio;      // the start box beforehand
        QString mensaje;     // the refusal, "" when accepted
        QString responsable; // LblResponsable afterwards, "" when not checked
    };
    const QString invalida = QStringLiteral("La Fecha Ingresada no es válida!!!");
    // Both limits are inclusive: with a voucher of 15/03/2025 a start on the 15th passes and one
    // on the 14th is refused, and an end equal to its start passes. A comparison is skipped when
    // its other date is missing or unreadable, so an end of 01/01/2020 is accepted with the start
    // box empty or holding "hola". The code "9'9" has to end in the ordinary "no Existe" message,
    // its apostrophe taken as part of the text.
    const Caso casos[] = {
        {"FechaEstInicio", "31/02/2024", "15/03/2025", "", invalida, ""},
        {"FechaEstInicio", "hola", "15/03/2025", "", invalida, ""},
        {"FechaEstInicio", "14/03/2025", "15/03/2025", "",
         "La fecha estimada de Inicio no puede ser menor a la del movimiento", ""},
        {"FechaEstInicio", "15/03/2025", "15/03/2025", "", "", ""},
        {"FechaEstInicio", "01/01/2020", "", "", "", ""},
        {"FechaEstInicio", "  ", "15/03/2025", "", "", ""},
        {"FechaEstFin", "19/03/2025", "15/03/2025", "20/03/2025",
         "La fecha estimada de fin no puede ser menor a la del inicio", ""},
        {"FechaEstFin", "20/03/2025", "15/03/2025", "20/03/2025", "", ""},
        {"FechaEstFin", "01/01/2020", "15/03/2025", "", "", ""},
        {"FechaEstFin", "01/01/2020", "15/03/2025", "hola", "", ""},
        {"FechaEstFin", "31/02/2024", "15/03/2025", "", invalida, ""},
        {"IdTecnico", "1", "", "", "", "Rodríguez, Martín"},
        {"IdTecnico", "9'9", "", "", "El Técnico informado no Existe!!!", "..."},
        {"IdTecnico", "", "", "", "", "..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto.toStdString());
        testenv::GtestOperator op;
        FrmDatosAdicTareas d;
        d.FechaInicioComprobante = c.fechaCpte;
        Abre(d, c.campo);
        // The start box is filled before the box under test. When both are the same box, the
        // second SetText must win, or the case would check `inicio` instead of `texto`.
        d.Caja("FechaEstInicio")->SetText(c.inicio);
        ui::TextBox* caja = d.Caja(c.campo);
        caja->SetText(c.texto);
        if (!c.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        QTest::keyClick(caja, Qt::Key_Return);
        // The flag and the focus must agree: a refusal sets lHayError and leaves the operator in
        // the box, an accepted value clears it and moves on.
        EXPECT_EQ(d.lHayError, !c.mensaje.isEmpty());
        EXPECT_EQ(QApplication::focusWidget() == caja, !c.mensaje.isEmpty()) << "refused: the focus stays";
        if (!c.responsable.isEmpty()) {
            EXPECT_EQ(d.LblResponsable->text().toStdString(), c.responsable.toStdString());
        }
    }
}

TEST_P(FrmDatosAdicTareasTest, AcceptChecksTheDatesAndHandsBackTheBoxes) {
    struct Caso {
        const char* nombre;
        QString inicio, fin, tecnico;  // the boxes typed
        QString mensaje;               // "" when accepted
        QString fechaEstInicio, fechaEstFin, idTecnico;  // the values afterwards
    };
    // The caller passed 16/03/2025 and 18/03/2025; the voucher is of 15/03/2025.
    const Caso casos[] = {
        {"boxes taken", "17/03/2025", "19/03/2025", "2", "", "17/03/2025", "19/03/2025", "2"},
        {"emptied dates keep the given", "", "", "", "", "16/03/2025", "18/03/2025", ""},
        {"blank start kept, blank end returned", "   ", "  ", "", "", "16/03/2025", "  ", ""},
        {"unknown technician returned as typed", "", "", "77", "", "16/03/2025", "18/03/2025", "77"},
        {"start before the voucher", "14/03/2025", "", "", "no puede ser menor a la del movimiento",
         "16/03/2025", "18/03/2025", ""},
        {"end before the start", "17/03/2025", "16/03/2025", "", "no puede ser menor a la del inicio",
         "16/03/2025", "18/03/2025", ""},
        {"impossible end", "", "31/02/2024", "", "La Fecha Ingresada no es válida!!!", "16/03/2025", "18/03/2025", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmDatosAdicTareas d;
        d.FechaInicioComprobante = "15/03/2025";
        d.FechaEstInicio = "16/03/2025";
        d.FechaEstFin = "18/03/2025";
        Abre(d);
        // The load has filled the date boxes with the caller's values, so an empty string here
        // stands for an operator who cleared the box.
        d.Caja("FechaEstInicio")->SetText(c.inicio);
        d.Caja("FechaEstFin")->SetText(c.fin);
        d.Caja("IdTecnico")->SetText(c.tecnico);
        if (!c.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        // The key goes to the notes, so the accept key has to work from the rich text editor as
        // well as from the boxes.
        QTest::keyClick(d.txtRtf, Qt::Key_F2);
        EXPECT_EQ(d.isVisible(), !c.mensaje.isEmpty()) << "a refused date keeps it open";
        EXPECT_EQ(d.FechaEstInicio, c.fechaEstInicio);
        EXPECT_EQ(d.FechaEstFin, c.fechaEstFin);
        EXPECT_EQ(d.IdTecnico, c.idTecnico);
    }
}

TEST_P(FrmDatosAdicTareasTest, LoadShowsTheTaskAndTheNotesWithTheirApostrophes) {
    testenv::GtestOperator op;
    FrmDatosAdicTareas d;
    d.CodigoTarea = "2";
    d.Descripcion = QString::fromUtf8("Instalación de equipos");
    // In this RTF \'f1 is the character ñ, whose apostrophe belongs to the escape, whereas the
    // ones around "con cuidado" are plain text and must be kept. The closing \par starts an empty
    // paragraph, hence the line break that ends the expected text.
    d.DatosAdicionales = "{\\rtf1\\ansi\\deff0 colocar {\\b 'con cuidado'} el ca\\'f1o\\par}";
    d.FechaEstInicio = "16/03/2025";
    d.IdTecnico = "1";
    Abre(d);
    EXPECT_EQ(d.lblTarea->text(), QString::fromUtf8("2 - Instalación de equipos"));
    EXPECT_EQ(d.txtRtf->toPlainText(), QString::fromUtf8("colocar 'con cuidado' el caño\n"));
    // characterCount includes the final paragraph separator, so the last place a caret can stand
    // is one less.
    EXPECT_EQ(d.txtRtf->textCursor().position(), d.txtRtf->document()->characterCount() - 1) << "caret at the end";
    EXPECT_EQ(d.Caja("FechaEstInicio")->Text(), "16/03/2025");
    EXPECT_EQ(d.LblResponsable->text(), "...") << "not looked up on load";
    // Typed at the caret the load left, that is, in the empty last paragraph. The text therefore
    // lands on a line of its own after "caño".
    QTest::keyClicks(d.txtRtf, "y 'fijar'");
    d.CmdAceptar_Click();
    // Accept writes the editor's content back as RTF; it is reduced to plain text here because the
    // exact markup is not what this test checks.
    const QString plano = TextoRtf::TextoPlano(d.DatosAdicionales);
    EXPECT_EQ(plano, QString::fromUtf8("colocar 'con cuidado' el caño\ny 'fijar'"));
    // Opened again with what it gave: the bold is still there.
    FrmDatosAdicTareas otra;
    otra.DatosAdicionales = d.DatosAdicionales;
    Abre(otra);
    QTextCursor c(otra.txtRtf->document());
    // charFormat describes the character before the cursor: position 10 gives the "c" of "con",
    // which is bold, and position 3 the "l" of "colocar", which is not.
    c.setPosition(10);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(3);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Normal);
    // The close box leaves the values as given (the technician as the caller passed it).
    otra.IdTecnico = "";
    otra.close();
    EXPECT_EQ(otra.IdTecnico, "");
    EXPECT_EQ(otra.DatosAdicionales, d.DatosAdicionales);
}

TEST_P(FrmDatosAdicTareasTest, TechnicianLookupFromItsBox) {
    testenv::GtestOperator op;
    FrmDatosAdicTareas d;
    Abre(d, "IdTecnico");
    QStringList tecnicos;
    // The operator picks by name; the box receives the code "2" and the label the name. `tecnicos`
    // collects what the list offered, the shop's two technicians.
    Elige(op, QString::fromUtf8("Sosa, Lucía"), &tecnicos);
    QTest::keyClick(d.Caja("IdTecnico"), Qt::Key_F5);
    EXPECT_EQ(d.Caja("IdTecnico")->Text(), "2");
    EXPECT_EQ(d.LblResponsable->text(), QString::fromUtf8("Sosa, Lucía"));
    EXPECT_EQ(tecnicos.size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), d.Caja("FechaEstInicio")) << "the focus moves on";
    // Nothing chosen: the box keeps its code.
    d.Caja("IdTecnico")->setFocus();
    // This differs from the supplier lookup in FrmCuentayOrden, which empties its box when nothing
    // is chosen.
    Elige(op, "");
    QTest::keyClick(d.Caja("IdTecnico"), Qt::Key_F5);
    EXPECT_EQ(d.Caja("IdTecnico")->Text(), "2");
}

// The toolbar's toggles on a selection of mixed bold: set on the whole, then cleared.
TEST_P(FrmDatosAdicTareasTest, ToolbarTogglesTheSelection) {
    testenv::GtestOperator op;
    FrmDatosAdicTareas d;
    // The text is "abcd ef" with "ab" bold, so the selection below starts on a bold letter and
    // runs on into normal ones.
    d.DatosAdicionales = "{\\rtf1\\ansi\\deff0 {\\b ab}cd ef}";
    Abre(d);
    QTextCursor sel(d.txtRtf->document());
    sel.setPosition(1);
    sel.setPosition(4, QTextCursor::KeepAnchor);  // "bcd": b bold, cd not
    d.txtRtf->setTextCursor(sel);
    // Takes the index of a character, not a caret position. The 1 is added because charFormat
    // looks at the character before the cursor: negrita(0) places it at 1 and reads "a".
    const auto negrita = [&](int pos) {
        QTextCursor c(d.txtRtf->document());
        c.setPosition(pos + 1);
        return c.charFormat().fontWeight() > QFont::Normal;
    };
    // A selection that is only partly bold becomes bold throughout; the toggle clears it only once
    // all of it is bold, as the next press shows.
    d.tbToolBar->findChild<QAction*>("Bold")->trigger();
    EXPECT_TRUE(negrita(1) && negrita(2) && negrita(3));
    EXPECT_TRUE(negrita(0)) << "outside the selection unchanged";
    EXPECT_FALSE(negrita(5));
    // The same command through its key instead of the action; keys match in whatever letter case,
    // here "BOLD" for "Bold".
    d.tbToolBar_ButtonClick("BOLD");
    EXPECT_FALSE(negrita(1) || negrita(2) || negrita(3));
    EXPECT_TRUE(negrita(0));
    // Bullets on the paragraph, then off; centred.
    d.tbToolBar_ButtonClick("Bullets");
    // textList is null for a paragraph that is not in a list, so it tells whether the bullet is
    // on.
    EXPECT_NE(d.txtRtf->document()->begin().textList(), nullptr);
    d.tbToolBar_ButtonClick("Center");
    d.CmdAceptar_Click();
    // The paragraph formatting has to survive the conversion to RTF: \pnlvlblt marks the bullet
    // and \qc the centring.
    EXPECT_NE(d.DatosAdicionales.indexOf("\\pnlvlblt"), -1) << d.DatosAdicionales.toStdString();
    EXPECT_NE(d.DatosAdicionales.indexOf("\\qc"), -1);
    d.tbToolBar_ButtonClick("Bullets");
    EXPECT_EQ(d.txtRtf->document()->begin().textList(), nullptr);
    // A key that matches none is the font dialog; cancelled, nothing changes.
    op.ExpectShowModal(0, "QFontDialog");
    // The 0 arranged above is the dialog's cancelled result, so the text must come out as it was.
    d.tbToolBar_ButtonClick("Otra");
    EXPECT_EQ(d.txtRtf->toPlainText(), "abcd ef");
}

// Derives from the dialog's fixture to reuse Abre and the demo engine, and adds a small dictionary
// for the length of each test.
class OrtografiaTest : public FrmDatosAdicTareasTest {
protected:
    void SetUp() override {
        FrmDatosAdicTareasTest::SetUp();
        Ortografia::FijaDiccionario(testenv::SourceDir() + "/tests/documents/ortografia/prueba");
    }
    void TearDown() override {
        // The dictionary is set by a static call and does not belong to a dialog, so it is reset
        // here to keep the test one from reaching other tests in the same run.
        Ortografia::FijaDiccionario(QString());
        FrmDatosAdicTareasTest::TearDown();
    }
};

TEST_P(OrtografiaTest, ChangeReplacesTheWordInPlaceAndIgnoreAllSkipsItsRepeats) {
    testenv::GtestOperator op;
    FrmDatosAdicTareas d;
    // Two different words are unknown here: "bonba" once and "xq" three times, the last in another
    // paragraph.
    d.DatosAdicionales = "{\\rtf1\\ansi\\deff0 colocar la bonba {\\b urgente} con xq y xq\\par revisar el xq}";
    Abre(d);
    QStringList sugerencias;
    // The arranged answers are used in order, one for each stop of the check: "bonba" first, then
    // "xq". Two are enough for four unknown occurrences because OmitirTodas passes over the
    // remaining "xq".
    op.ExpectShowModalWith("FrmCorrector", [&](QWidget* w) {
        auto& c = *qobject_cast<FrmCorrector*>(w);
        EXPECT_EQ(c.Palabra(), "bonba");
        EXPECT_NE(c.LblOracion->text().indexOf("<b>bonba</b>"), -1) << c.LblOracion->text().toStdString();
        for (int i = 0; i < c.LstSugerencias->count(); ++i) sugerencias << c.LstSugerencias->item(i)->text();
        // The replacement must be in place before the dialog returns Cambiar, which tells the
        // check to use it.
        c.FijaReemplazo("bomba");
        return static_cast<int>(FrmCorrector::Cambiar);
    });
    op.ExpectShowModalWith("FrmCorrector", [](QWidget* w) {
        EXPECT_EQ(qobject_cast<FrmCorrector*>(w)->Palabra(), "xq");
        return static_cast<int>(FrmCorrector::OmitirTodas);
    });
    d.tbToolBar->findChild<QAction*>("Spell Check")->trigger();
    EXPECT_TRUE(sugerencias.contains("bomba")) << sugerencias.join(',').toStdString();
    EXPECT_EQ(d.txtRtf->toPlainText(), "colocar la bomba urgente con xq y xq\nrevisar el xq");
    QTextCursor c(d.txtRtf->document());
    // The character read is the one before the position: 18 reads the "u" of "urgente", which
    // starts at 17, and 13 the "o" of "bomba", which starts at 11. A replacement that spread its
    // format would show in one of them.
    c.setPosition(18);  // inside "urgente"
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold) << "the next word keeps its bold";
    c.setPosition(13);  // inside "bomba"
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Normal);

    // "Omitir" skips one occurrence; "Cerrar" ends the check.
    op.ExpectShowModal(FrmCorrector::Omitir, "FrmCorrector");
    op.ExpectShowModal(FrmCorrector::Cerrar, "FrmCorrector");
    d.tbToolBar_ButtonClick("spell check");
    EXPECT_EQ(d.txtRtf->toPlainText(), "colocar la bomba urgente con xq y xq\nrevisar el xq");
}

TEST_P(OrtografiaTest, WithoutADictionaryItSaysSoAndChangesNothing) {
    // Replaces the dictionary that SetUp chose. A path with no dictionary behind it gives an empty
    // RutaDiccionario, the state in which the spelling button shows its message.
    Ortografia::FijaDiccionario("/no/existe/es_AR");
    EXPECT_EQ(Ortografia::RutaDiccionario(), "");
    testenv::GtestOperator op;
    FrmDatosAdicTareas d;
    d.DatosAdicionales = "bonba";
    Abre(d);
    // Only the message is arranged: without a dictionary the check must stop before it opens
    // FrmCorrector, even though the text holds an unknown word.
    op.ExpectMsgBox(ui::vbOK, "No hay un diccionario de español instalado");
    d.tbToolBar_ButtonClick("Spell Check");
    EXPECT_EQ(d.txtRtf->toPlainText(), "bonba");
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmDatosAdicTareasTest, ::testing::Bool(), testdb::NombreMotor);
// A derived fixture is a suite of its own for GoogleTest, so its tests need this second
// instantiation to run on both engines.
INSTANTIATE_TEST_SUITE_P(Engines, OrtografiaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
