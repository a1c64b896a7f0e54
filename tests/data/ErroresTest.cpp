// The two error routines: box text and title, the answer handed back, and the VQERR.LOG line
// (fixed clock) in the file each routine writes.
#include "support/TestEnv.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/DateTime.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString LeeLog(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<sin archivo>");
    return vb::FromCp1252(f.readAll());
}

class ErroresTest : public ::testing::Test {
protected:
    void SetUp() override {
        op.SetFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        vb::SetClock([] { return vb::MakeDate(2024, 3, 15, 14, 5, 9); });
        carpeta = testenv::TempFolder("errores");
    }
    void TearDown() override {
        vb::SetClock({});
        op.CheckAllConsumed();
    }
    ui::ScriptedOperator op;
    ui::ScopedOperator scope{op};
    QString carpeta;
};

TEST_F(ErroresTest, TratamientoErroresMuestraYAnotaLaRespuesta) {
    DB_Dll db;
    db.SetArchivoErrores(carpeta + "/mi.log");
    EXPECT_EQ(db.ArchivoErrores(), carpeta + "/mi.log");
    op.ExpectMsgBox(ui::vbIgnore, "Ha ocurrido el Siguiente Error (3709) La conexión está cerrada.");
    const int r = db.TratamientoErrores(vb::VbError(3709, "  La conexión está cerrada.  ", "Proveedor"), std::nullopt,
                                        QStringLiteral("Cfg"));
    EXPECT_EQ(r, ui::vbIgnore);
    EXPECT_EQ(op.LastSeen().title, "Proveedor - Cfg Aviso al operador!!! ");
    EXPECT_EQ(op.LastSeen().style, 18);

    op.ExpectMsgBox(ui::vbOK);
    db.TratamientoErrores(vb::VbError(5, "Otro"), ui::vbOKOnly);
    EXPECT_EQ(op.LastSeen().title, "KR_Ventas Aviso al operador!!! ");

    EXPECT_EQ(LeeLog(carpeta + "/mi.log"),
              "03-15-2024 14:05:09 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (3709) La conexión está cerrada. "
              "Respondió : Ignorar\r\n"
              "03-15-2024 14:05:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error (5) Otro Respondió : \r\n");
}

TEST_F(ErroresTest, ErrorCeroNoMuestraNadaNiEscribe) {
    DB_Dll db;
    db.SetArchivoErrores(carpeta + "/cero.log");
    EXPECT_EQ(db.TratamientoErrores(vb::VbError(0, "nada")), 0);
    EXPECT_FALSE(QFile::exists(carpeta + "/cero.log"));
}

TEST_F(ErroresTest, TratamientoErroresPorDefectoEnLaCarpetaDelPrograma) {
    DB_Dll db;
    const QString log = errorlog::CarpetaPrograma() + "VQERR.LOG";
    QFile::remove(log);
    QDir().mkpath(errorlog::CarpetaPrograma());
    op.ExpectMsgBox(ui::vbAbort);
    EXPECT_EQ(db.TratamientoErrores(vb::VbError(91, "x"), std::nullopt, QStringLiteral("Actualizar Datos")), ui::vbAbort);
    EXPECT_TRUE(LeeLog(log).endsWith(" Rutina: - Actualizar Datos Mensaje Ha ocurrido el Siguiente Error (91) x "
                                     "Respondió : Abortar\r\n"));
}

class EntornoTemporal {
public:
    EntornoTemporal(const QByteArray& temp, const QByteArray& tmp)
        : temp_(qgetenv("TEMP")), tmp_(qgetenv("TMP")) {
        Set("TEMP", temp);
        Set("TMP", tmp);
    }
    ~EntornoTemporal() {
        Set("TEMP", temp_);
        Set("TMP", tmp_);
    }

private:
    static void Set(const char* name, const QByteArray& value) {
        if (value.isEmpty()) qunsetenv(name);
        else qputenv(name, value);
    }
    QByteArray temp_, tmp_;
};

TEST_F(ErroresTest, ProcesaErrorEscribeEnLaCarpetaDeTmpCuandoHayTemp) {
    const QString tmp = testenv::TempFolder("tmp");
    EntornoTemporal env("/no/se/usa", tmp.toLocal8Bit());
    op.ExpectMsgBox(ui::vbRetry, "Ha ocurrido el Siguiente Error (13) No coinciden los tipos");
    EXPECT_EQ(ModGlobal::ProcesaError(vb::VbError(13, "No coinciden los tipos", "KR_Ventas"), std::nullopt,
                                      QStringLiteral("Cfg")),
              ui::vbRetry);
    EXPECT_EQ(op.LastSeen().title, "KR_Ventas - Cfg Aviso al operador!!! - 2 ");
    EXPECT_EQ(LeeLog(tmp + "/VQERR.LOG"),
              "03-15-2024 14:05:09 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (13) No coinciden los tipos "
              "Respondió : Reintentar\r\n");

    // Error 0: nothing shown, the log is opened (and left as it was).
    EXPECT_EQ(ModGlobal::ProcesaError(vb::VbError(0, "")), 0);
    EXPECT_TRUE(LeeLog(tmp + "/VQERR.LOG").endsWith("Reintentar\r\n"));
}

TEST_F(ErroresTest, ProcesaErrorSinTempUsaLaCarpetaTemporalDelEquipo) {
    const QString other = testenv::TempFolder("otro");
    EntornoTemporal env("", other.toLocal8Bit());
    // Without TEMP the computer's temporary folder serves, whatever TMP holds.
    const QString esperado = UtilTexto().TerminaCarpeta(UtilSistema().CarpetaTemporal()) + "VQERR.LOG";
    ASSERT_TRUE(esperado.startsWith(other));
    EXPECT_EQ(ModGlobal::ProcesaError(vb::VbError(0, "")), 0);
    EXPECT_TRUE(QFile::exists(esperado));   // created empty by the error 0 call
    op.ExpectMsgBox(ui::vbYes);
    ModGlobal::ProcesaError(vb::VbError(7, "Memoria"), ui::vbYesNo);
    EXPECT_TRUE(LeeLog(esperado).endsWith("Rutina:  Mensaje Ha ocurrido el Siguiente Error (7) Memoria Respondió : Sí\r\n"));
}

}  // namespace
