// The journal of the CAE requests: an entry is written whole and read back as it was, a grant
// rewrites it in place, a deletion takes it away, and a damaged file is reported, never taken
// for an entry nor a reason to stop reading the others.
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/ServicioCAE.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace FE = ModFacturacionElectronica;

namespace {

class PendientesTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(FE::CarpetaPendientes()).removeRecursively(); }
    void TearDown() override { QDir(FE::CarpetaPendientes()).removeRecursively(); }

    static einvoice::SolicitudCAE Solicitud(int64_t numero) {
        einvoice::SolicitudCAE s;
        s.TC = "FC";
        s.IdComprobante = QString("0005%1A").arg(numero, 8, 10, QLatin1Char('0'));
        s.PtoVta = 5;
        s.CbteTipo = 1;
        s.CbteDesde = s.CbteHasta = numero;
        s.CbteFch = "20261220";
        s.ImpTotal = vb::Currency::Parse("1210.45");
        s.DocTipo = 80;
        s.DocNro = 30712345671;
        return s;
    }
    static QStringList Archivos() {
        return QDir(FE::CarpetaPendientes()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(PendientesTest, WrittenWholeGrantedInPlaceAndDeleted) {
    FE::PendienteCAE e = FE::PendienteDe(Solicitud(12));
    QString error;
    ASSERT_TRUE(FE::GrabaPendiente(e, &error)) << error.toStdString();
    // One file of its own, no temporary one left beside it.
    EXPECT_EQ(Archivos(), QStringList{"00005-001-00000012.json"});
    FE::Pendientes p = FE::LeePendientes();
    ASSERT_EQ(p.entradas.size(), 1u);
    EXPECT_TRUE(p.danadas.isEmpty());
    EXPECT_EQ(p.entradas[0], e);
    EXPECT_EQ(p.entradas[0].Estado, "SOLICITADO");
    EXPECT_EQ(p.entradas[0].ImpTotal, vb::Currency::Parse("1210.45"));
    EXPECT_EQ(p.entradas[0].DocNro, 30712345671);

    // The grant rewrites the same file; another number gets its own.
    ASSERT_TRUE(FE::MarcaOtorgado(e, "74123456789012", "20261230", "10063: observación", &error)) << error.toStdString();
    ASSERT_TRUE(FE::GrabaPendiente(FE::PendienteDe(Solicitud(13)), &error));
    p = FE::LeePendientes();
    ASSERT_EQ(p.entradas.size(), 2u);
    EXPECT_EQ(p.entradas[0], e);
    EXPECT_EQ(p.entradas[0].Estado, "OTORGADO");
    EXPECT_EQ(p.entradas[0].CAE, "74123456789012");
    EXPECT_EQ(p.entradas[1].CbteNro, 13);

    ASSERT_TRUE(FE::BorraPendiente(e, &error));
    ASSERT_TRUE(FE::BorraPendiente(e, &error)) << "an entry already gone is no failure";
    EXPECT_EQ(Archivos(), QStringList{"00005-001-00000013.json"});
}

TEST_F(PendientesTest, ADamagedEntryIsReportedAndTheOthersRead) {
    QString error;
    ASSERT_TRUE(FE::GrabaPendiente(FE::PendienteDe(Solicitud(7)), &error));
    const struct {
        const char* archivo;
        QByteArray texto;
    } danadas[] = {
        {"00005-001-00000001.json", "{\"TC\": \"FC\", \"IdComprobante\": "},   // cut short
        {"00005-001-00000002.json", ""},
        {"00005-001-00000003.json", "[1, 2]"},
        {"00005-001-00000004.json", "{\"TC\": \"FC\"}"},                       // fields missing
        {"00005-001-00000005.json",
         "{\"TC\":\"FC\",\"IdComprobante\":\"x\",\"PtoVta\":5,\"CbteTipo\":1,\"CbteNro\":\"5\",\"CbteFch\":\"20261220\","
         "\"ImpTotal\":\"1\",\"Estado\":\"OTORGADO\"}"},                        // granted without its CAE
        {"00005-001-00000006.json",
         "{\"TC\":\"FC\",\"IdComprobante\":\"x\",\"PtoVta\":5,\"CbteTipo\":1,\"CbteNro\":\"seis\",\"CbteFch\":\"20261220\","
         "\"ImpTotal\":\"1\",\"Estado\":\"SOLICITADO\"}"},
    };
    for (const auto& d : danadas) {
        QFile f(FE::CarpetaPendientes() + "/" + d.archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.texto);
    }
    const FE::Pendientes p = FE::LeePendientes();
    ASSERT_EQ(p.entradas.size(), 1u);
    EXPECT_EQ(p.entradas[0].CbteNro, 7);
    ASSERT_EQ(p.danadas.size(), 6) << p.danadas.join("\n").toStdString();
    for (int i = 0; i < p.danadas.size(); ++i) EXPECT_TRUE(p.danadas[i].contains(danadas[i].archivo)) << p.danadas[i].toStdString();
    // A damaged file stays for someone to look at.
    EXPECT_EQ(Archivos().size(), 7);
}

TEST_F(PendientesTest, AFolderThatCannotBeMadeRefusesTheEntry) {
    // The journal's parent is a file: nothing can be written under it.
    const QString padre = QFileInfo(FE::CarpetaPendientes()).absolutePath();
    QDir(padre).removeRecursively();
    {
        QFile f(padre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString error;
    EXPECT_FALSE(FE::GrabaPendiente(FE::PendienteDe(Solicitud(1)), &error));
    EXPECT_TRUE(error.contains("No se pudo registrar la solicitud del CAE")) << error.toStdString();
    QFile::remove(padre);
}

}  // namespace
