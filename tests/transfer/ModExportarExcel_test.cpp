// The exports to a workbook, read back from the written .xlsx with openpyxl (support/lee_xlsx.py):
// the sheets and column letters, the list export's heading band, rows and typed cells, the query
// export's typing, shading, title rows and totals on each engine, and how each export ends: a
// file replaced only by a complete workbook, a temporary file opened through the desktop, the
// operator told when there is nothing to write or no place to write it.
// KR_CONSERVAR_XLSX=<folder> keeps a copy of each workbook read.
#include "transfer/ModExportarExcel.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "lookup/LookupList.h"
#include "platform/db/DbFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/EscritorioQueAnota.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

// The workbook as lee_xlsx.py prints it; a copy kept under KR_CONSERVAR_XLSX.
QJsonObject Lee(const QString& ruta) {
    const QString conservar = qEnvironmentVariable("KR_CONSERVAR_XLSX");
    if (!conservar.isEmpty()) {
        QDir().mkpath(conservar);
        const QString copia = QDir(conservar).filePath(QFileInfo(ruta).fileName());
        QFile::remove(copia);
        QFile::copy(ruta, copia);
    }
    QProcess p;
    p.start("/usr/bin/python3", {testenv::SourceDir() + "/tests/support/lee_xlsx.py", ruta});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonObject Hoja(const QJsonObject& libro, int n = 1) {
    return libro["hojas"].toArray().at(n - 1).toObject();
}

QJsonObject Celda(const QJsonObject& hoja, const QString& ref) { return hoja["cells"].toObject()[ref].toObject(); }

bool Tiene(const QJsonObject& hoja, const QString& ref) { return hoja["cells"].toObject().contains(ref); }

QString Escribe(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(contenido);
    return ruta;
}

QByteArray Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ExportarExcelTest : public ::testing::Test {
protected:
    void SetUp() override { ModExportarExcel::CarpetaExportaciones() = dir.path(); }
    void TearDown() override { ModExportarExcel::CarpetaExportaciones().clear(); }
    QTemporaryDir dir;
    testenv::GtestOperator op;
    testenv::EscritorioQueAnota escritorio;
};

}  // namespace

TEST_F(ExportarExcelTest, LetrasYHojas) {
    const struct {
        int indice;
        const char* letras;
    } letras[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, ""}};
    for (const auto& k : letras) EXPECT_EQ(ModExportarExcel::LetraColumnaExcel(k.indice), k.letras) << k.indice;
    EXPECT_EQ(ModExportarExcel::LetrasColumna(53), "BA");
    for (const auto& [pedidas, hechas] : {std::pair{0, 2}, std::pair{3, 3}}) {
        int hojas = pedidas;
        ModExportarExcel::NuevoLibroExcel(hojas);
        EXPECT_EQ(hojas, hechas);
        QString motivo;
        const QString ruta = dir.filePath(QString("hojas%1.xlsx").arg(pedidas));
        ASSERT_TRUE(ModExportarExcel::gAppExcel()->Guarda(ruta, motivo)) << motivo.toStdString();
        EXPECT_EQ(Lee(ruta)["sheets"].toInt(), hechas);
        ModExportarExcel::gAppExcel().reset();
    }
}

TEST_F(ExportarExcelTest, UnaListaComoSeVe) {
    ui::GridModel grilla;
    LookupList lista(&grilla);
    lista.SetCheckBoxes(true);
    lista.AddColumn("Codigo", 1200);
    lista.AddColumn("Oculta", 50);   // not exported
    lista.AddColumn("Importe", 1800);
    lista.AddColumn("Fecha", 51);    // exported, however narrow
    const char* importes[] = {"1.234,50", "0", "-5,00", "12", "abc", "3", "7", "8", "9", "10"};
    for (int i = 0; i < 10; ++i) {
        LookupList::Item item;
        item.Text = QString("  A%1 ").arg(i + 1);
        item.SubItems << "x" << importes[i] << QString("%1/03/2026").arg(i + 1, 2, 10, QChar('0'));
        item.Checked = i == 2 || i == 5 || i == 8;
        lista.Add(item);
    }
    // Nothing checked: the heading alone.
    {
        for (int i = 1; i <= 10; ++i) lista.SetChecked(i, false);
        const QString ruta = ModExportarExcel::ExportarListViewExcel(lista, false, true, -1, -1, -1);
        ASSERT_FALSE(ruta.isEmpty());
        EXPECT_TRUE(ruta.startsWith(dir.path() + "/Exportacion_")) << ruta.toStdString();
        const QJsonObject h = Hoja(Lee(ruta));
        EXPECT_EQ(Celda(h, "A1")["v"].toString(), "Codigo");
        EXPECT_FALSE(Tiene(h, "A3"));
        EXPECT_NE(h["orientation"].toString(), "landscape");
        // 1200 twips: 13.33 characters.
        EXPECT_NEAR(h["widths"].toObject()["A"].toDouble(), 13.33, 1.0);
        EXPECT_FALSE(h["widths"].toObject().contains("B"));
    }
    // Three of ten checked: rows 3, 4 and 5; the heading band over A to E, titles by position,
    // the narrow column left out.
    lista.SetChecked(3, true);
    lista.SetChecked(6, true);
    lista.SetChecked(9, true);
    const QString ruta = ModExportarExcel::ExportarListViewExcel(lista, true, true, -1, -1, -1);
    EXPECT_EQ(escritorio.Abiertos(2).value(1), ruta);
    const QJsonObject libro = Lee(ruta);
    EXPECT_EQ(libro["sheets"].toInt(), 2);
    const QJsonObject h = Hoja(libro);
    EXPECT_EQ(h["orientation"].toString(), "landscape");
    for (const char* ref : {"A1", "B1", "C1", "D1", "E1"}) {
        SCOPED_TRACE(ref);
        EXPECT_EQ(Celda(h, ref)["fill"].toString(), "FF0000FF");
        EXPECT_EQ(Celda(h, ref)["color"].toString(), "FFFFFFFF");
        EXPECT_TRUE(Celda(h, ref)["bold"].toBool());
        EXPECT_EQ(Celda(h, ref)["border"].toString(), "thin");
    }
    EXPECT_FALSE(Tiene(h, "F1"));
    EXPECT_EQ(Celda(h, "A1")["v"].toString(), "Codigo");
    EXPECT_TRUE(Celda(h, "B1")["v"].isNull());
    EXPECT_EQ(Celda(h, "C1")["v"].toString(), "Importe");
    EXPECT_EQ(Celda(h, "D1")["v"].toString(), "Fecha");
    EXPECT_FALSE(h["widths"].toObject().contains("B"));
    EXPECT_FALSE(Tiene(h, "A2"));
    EXPECT_EQ(Celda(h, "A3")["v"].toString(), "A3");
    EXPECT_EQ(Celda(h, "A4")["v"].toString(), "A6");
    EXPECT_EQ(Celda(h, "A5")["v"].toString(), "A9");
    EXPECT_FALSE(Tiene(h, "A6"));
    EXPECT_FALSE(Tiene(h, "B3"));
    // The third item's amount "-5,00" stays text; the sixth's "3" and the ninth's "9" are numbers.
    EXPECT_EQ(Celda(h, "C3")["t"].toString(), "s");
    EXPECT_EQ(Celda(h, "C3")["v"].toString(), "-5,00");
    EXPECT_EQ(Celda(h, "C4")["v"].toDouble(), 3);
    EXPECT_EQ(Celda(h, "C4")["fmt"].toString(), "#,##0.00");
    EXPECT_EQ(Celda(h, "D3")["v"].toString(), "2026-03-03T00:00:00");
    EXPECT_EQ(Celda(h, "D3")["fmt"].toString(), "dd/mm/yyyy");
    // Every item: a positive amount with separators, a zero as text.
    for (int i = 1; i <= 10; ++i) lista.SetChecked(i, true);
    const QJsonObject todos = Hoja(Lee(ModExportarExcel::ExportarListViewExcel(lista, false, false, 3, -1, -1)));
    EXPECT_DOUBLE_EQ(Celda(todos, "C3")["v"].toDouble(), 1234.5);
    EXPECT_EQ(Celda(todos, "C4")["t"].toString(), "s");
    EXPECT_EQ(Celda(todos, "C4")["v"].toString(), "0");
    EXPECT_EQ(Celda(todos, "C7")["v"].toString(), "abc");
}

namespace {

class ExportarConsultaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cn->Execute(
            "CREATE TABLE EXPORTA (ID int NOT NULL, Id2 varchar(8) NULL, NOMBRE varchar(30) NULL, CANT int NULL, "
            "IMPORTE numeric(12,2) NULL, PRECIO float NULL, FECHA datetime NULL, FhUltimoCosto datetime NULL)");
        ModExportarExcel::CarpetaExportaciones() = dir.path();
        DB_Dll& db = ModGlobal::gDB.Get();
        db.gCnn.Open(ConnText());
        db.gOpenFlag = true;
    }
    void TearDown() override {
        ModExportarExcel::CarpetaExportaciones().clear();
        if (ModGlobal::gDB->gCnn.State() == ado::adStateOpen) ModGlobal::gDB->gCnn.Close();
        ModGlobal::gDB->gOpenFlag = false;
        EngineTest::TearDown();
    }
    void Filas(int n) {
        for (int i = 1; i <= n; ++i)
            cn->Execute(QString("INSERT INTO EXPORTA VALUES (%1, 'c%1', 'Cliente %1', %2, %3, %4, '2026-03-%5 10:30:00', "
                                "'2026-03-%5 10:30:00')")
                            .arg(i)
                            .arg(i == 2 ? 0 : i * 10)
                            .arg(i == 1 ? "1234.5" : "0")
                            .arg(i == 1 ? "2.75" : "0")
                            .arg(i, 2, 10, QChar('0')));
        cn->Execute("UPDATE EXPORTA SET NOMBRE = NULL, FECHA = '2026-04-01' WHERE ID = 3");
    }
    QTemporaryDir dir;
    testenv::GtestOperator op;
    testenv::EscritorioQueAnota escritorio;
};

}  // namespace

TEST_P(ExportarConsultaTest, CeldasPorCampoSombreadoTitulosYTotales) {
    Filas(24);
    const QString archivo = dir.filePath("consulta.xlsx");
    const QString ruta = ModExportarExcel::ExportarRecordsetExcel(
        "SELECT ID, NOMBRE, CANT, IMPORTE, PRECIO, FECHA, FhUltimoCosto FROM EXPORTA ORDER BY ID", false, "", "",
        archivo, nullptr, "CANT,CANT,importe,IMPORTE,NADA");
    ASSERT_EQ(ruta, archivo);
    EXPECT_TRUE(escritorio.Abiertos(0).isEmpty());
    const QJsonObject h = Hoja(Lee(ruta));
    // "ID" left out: the fields from column A, the band over A to F, widths but the last's.
    EXPECT_EQ(Celda(h, "A1")["v"].toString(), "NOMBRE");
    EXPECT_EQ(Celda(h, "F1")["v"].toString(), "FhUltimoCosto");
    EXPECT_EQ(Celda(h, "F1")["fill"].toString(), "FF0000FF");
    EXPECT_FALSE(Tiene(h, "G1"));
    EXPECT_TRUE(h["widths"].toObject().contains("A"));
    EXPECT_EQ(Celda(h, "A2")["v"].toString(), "Cliente 1");
    EXPECT_TRUE(Celda(h, "A2")["fill"].isNull());
    EXPECT_EQ(Celda(h, "A3")["fill"].toString(), "FFC0C0C0");
    // NULL: an empty cell.
    EXPECT_TRUE(Celda(h, "A4")["v"].isNull());
    EXPECT_EQ(Celda(h, "B4")["v"].toDouble(), 30);
    // An integer as a number; a numeric amount under "#,##0.00"; a double under "@" as text;
    // the double's zero is plain text.
    EXPECT_EQ(Celda(h, "B2")["t"].toString(), "n");
    EXPECT_EQ(Celda(h, "B2")["v"].toDouble(), 10);
    EXPECT_EQ(Celda(h, "C2")["fmt"].toString(), "#,##0.00");
    EXPECT_DOUBLE_EQ(Celda(h, "C2")["v"].toDouble(), 1234.5);
    EXPECT_EQ(Celda(h, "D2")["fmt"].toString(), "@");
    EXPECT_EQ(Celda(h, "D2")["t"].toString(), "s");
    EXPECT_EQ(Celda(h, "D3")["t"].toString(), "s");
    EXPECT_EQ(Celda(h, "D3")["v"].toString(), "0");
    // A date with a time: the time; the same in "FhUltimoCosto": the date; a date alone: the date.
    EXPECT_EQ(Celda(h, "E2")["v"].toString(), "10:30:00");
    EXPECT_EQ(Celda(h, "E2")["fmt"].toString(), "hh:mm:ss");
    EXPECT_EQ(Celda(h, "F2")["v"].toString(), "2026-03-01T00:00:00");
    EXPECT_EQ(Celda(h, "F2")["fmt"].toString(), "dd/mm/yyyy");
    EXPECT_EQ(Celda(h, "E4")["v"].toString().left(10), "2026-04-01");
    // Totals: a name given twice writes one formula, another letter case matches nothing.
    EXPECT_EQ(Celda(h, "B26")["v"].toString(), "=SUM(B2:B25)");
    EXPECT_TRUE(Celda(h, "B26")["bold"].toBool());
    EXPECT_EQ(Celda(h, "C26")["v"].toString(), "=SUM(C2:C25)");
    // Stored with its value, for the programs that show it without computing.
    int hojas = 1;
    ModExportarExcel::NuevoLibroExcel(hojas);
    LibroExcel::Hoja& s = ModExportarExcel::gAppExcel()->ActiveSheet();
    s.Cells(2, 3).PonNumero(1234.5);
    s.Cells(3, 3).PonNumero(0.5);
    s.Cells(4, 3).PonTexto("7");
    EXPECT_DOUBLE_EQ(s.Suma("=SUM(C2:C25)"), 1235);
    EXPECT_DOUBLE_EQ(s.Suma("=SUM(C2:D25)"), 0);
    ModExportarExcel::gAppExcel().reset();
    EXPECT_FALSE(Tiene(h, "A26"));
    EXPECT_FALSE(Tiene(h, "D26"));
    EXPECT_FALSE(Tiene(h, "A27"));

    // Title and subtitle rows above the heading; a field named "Id" is exported.
    const QString titulado = ModExportarExcel::ExportarRecordsetExcel("SELECT ID AS Id, CANT FROM EXPORTA WHERE ID < 3",
                                                                      true, "Ventas", "Marzo", archivo, nullptr, "CANT");
    EXPECT_NE(titulado, archivo);
    EXPECT_EQ(escritorio.Abiertos(1).value(0), titulado);
    const QJsonObject t = Hoja(Lee(titulado));
    EXPECT_EQ(Celda(t, "A1")["v"].toString(), "Ventas");
    EXPECT_EQ(Celda(t, "A1")["color"].toString(), "FFFF0000");
    EXPECT_EQ(Celda(t, "A1")["size"].toDouble(), 16);
    EXPECT_EQ(Celda(t, "A2")["v"].toString(), "Marzo");
    EXPECT_EQ(Celda(t, "A3")["v"].toString(), "Id");
    EXPECT_EQ(Celda(t, "B3")["v"].toString(), "CANT");
    EXPECT_EQ(Celda(t, "A4")["v"].toDouble(), 1);
    EXPECT_EQ(Celda(t, "B6")["v"].toString(), "=SUM(B4:B5)");
}

TEST_P(ExportarConsultaTest, ComoTerminaLaExportacion) {
    Filas(3);
    const QString sql = "SELECT NOMBRE, CANT FROM EXPORTA";
    const QString viejo = Escribe(dir.filePath("viejo.xlsx"), "el libro anterior");
    // A preview with a file named: the file untouched, the workbook opened from the temporary folder.
    const QString abierto = ModExportarExcel::ExportarRecordsetExcel(sql, true, "", "", viejo, nullptr, "");
    EXPECT_EQ(Contenido(viejo), "el libro anterior");
    EXPECT_EQ(escritorio.Abiertos(1).value(0), abierto);
    // No rows: the operator told, the old file kept.
    op.ExpectMsgBox(ui::vbOK, "La consulta no devolvió filas; no se creó la planilla.");
    EXPECT_TRUE(ModExportarExcel::ExportarRecordsetExcel(sql + " WHERE CANT > 1000", false, "", "", viejo, nullptr, "")
                    .isEmpty());
    EXPECT_EQ(Contenido(viejo), "el libro anterior");
    // A folder that cannot be written: the reason, nothing written.
    op.ExpectMsgBox(ui::vbOK, "No se pudo crear la planilla /proc/kr-no-existe/x.xlsx: ");
    EXPECT_TRUE(ModExportarExcel::ExportarRecordsetExcel(sql, false, "", "", "/proc/kr-no-existe/x.xlsx", nullptr, "")
                    .isEmpty());
    // Written: the old file replaced by the workbook, nothing left beside it.
    EXPECT_EQ(ModExportarExcel::ExportarRecordsetExcel(sql, false, "", "", viejo, nullptr, "CANT"), viejo);
    EXPECT_EQ(Contenido(viejo).left(2), "PK");
    EXPECT_EQ(QDir(dir.path()).entryList({".~*"}, QDir::Files | QDir::Hidden).size(), 0);
    // Cancelled in the progress window after two rows: those two, no totals.
    for (int i = 4; i <= 6; ++i) cn->Execute(QString("INSERT INTO EXPORTA (ID, NOMBRE, CANT) VALUES (%1, 'n', 5)").arg(i));
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        Lbf_CtrlDisplay* w = ModGlobal::gCartel().VentanaCargada();
        if (w && w->LblCtrol[2]->Caption().startsWith("3")) w->CmdDisplayCancelar_Click();
    });
    vigia.start(0);
    const QString cancelado =
        ModExportarExcel::ExportarRecordsetExcel(sql + " ORDER BY ID", false, "", "", viejo, nullptr, "CANT");
    vigia.stop();
    ASSERT_EQ(cancelado, viejo);
    const QJsonObject h = Hoja(Lee(viejo));
    EXPECT_TRUE(Tiene(h, "B2"));
    EXPECT_TRUE(Tiene(h, "B3"));
    EXPECT_FALSE(Tiene(h, "A4"));
    EXPECT_FALSE(Tiene(h, "B4"));
    EXPECT_FALSE(Tiene(h, "B5"));
    // With a picture box: the bar drawn on it, no window.
    QLabel barra;
    barra.resize(200, 20);
    EXPECT_EQ(ModExportarExcel::ExportarRecordsetExcel(sql, false, "Ventas", "", viejo, &barra, ""), viejo);
    EXPECT_FALSE(barra.pixmap().isNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportarConsultaTest, ::testing::Bool(), testdb::NombreMotor);
