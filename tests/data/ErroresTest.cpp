// The two error routines: box text and title, the answer handed back, and the VQERR.LOG line
// (fixed clock) in the file each routine writes.
#include "support/TestEnv.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "platform/db/Ado.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/DateTime.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A missing file gives a marker and not an empty string, so a log that was never created can be
// told from an empty one. The file is opened without text mode to keep each \r\n visible, and
// decoded as Windows-1252 so that accented letters compare correctly.
QString LeeLog(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<sin archivo>");
    return vb::FromCp1252(f.readAll());
}

class ErroresTest : public ::testing::Test {
protected:
    void SetUp() override {
        op.SetFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        // The clock is fixed so that whole log lines can be compared: this moment is written month
        // first, as 03-15-2024 14:05:09.
        vb::SetClock([] { return vb::MakeDate(2024, 3, 15, 14, 5, 9); });
        carpeta = testenv::TempFolder("errores");
    }
    void TearDown() override {
        // The clock belongs to the process, so the fixed time is removed before another test runs.
        vb::SetClock({});
        op.CheckAllConsumed();
    }
    ui::ScriptedOperator op;
    // Declared after `op` and therefore destroyed before it, so the operator is still alive when
    // the scope ends.
    ui::ScopedOperator scope{op};
    QString carpeta;
};

TEST_F(ErroresTest, TratamientoErroresMuestraYAnotaLaRespuesta) {
    DB_Dll db;
    db.SetArchivoErrores(carpeta + "/mi.log");
    EXPECT_EQ(db.ArchivoErrores(), carpeta + "/mi.log");
    // The description is passed with blanks at both ends and must be shown without them.
    op.ExpectMsgBox(ui::vbIgnore, "Ha ocurrido el Siguiente Error (3709) La conexión está cerrada.");
    // With no style given, the routine chooses its own and returns the button pressed, which is
    // what lets the caller decide between aborting, retrying and ignoring.
    const int r = db.TratamientoErrores(vb::VbError(3709, "  La conexión está cerrada.  ", "Proveedor"), std::nullopt,
                                        QStringLiteral("Cfg"));
    EXPECT_EQ(r, ui::vbIgnore);
    EXPECT_EQ(op.LastSeen().title, "Proveedor - Cfg Aviso al operador!!! ");
    // In VB's values 18 is 2 for the abort, retry and ignore buttons plus 16 for the critical
    // icon.
    EXPECT_EQ(op.LastSeen().style, 18);

    op.ExpectMsgBox(ui::vbOK);
    // An error without a source is titled with KR_Ventas, and without a routine name the dash and
    // the name are left out of both title and log.
    db.TratamientoErrores(vb::VbError(5, "Otro"), ui::vbOKOnly);
    EXPECT_EQ(op.LastSeen().title, "KR_Ventas Aviso al operador!!! ");

    // The second call adds its line after the first. An OK answer is not spelled out, so the text
    // after "Respondió :" is empty.
    EXPECT_EQ(LeeLog(carpeta + "/mi.log"),
              "03-15-2024 14:05:09 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (3709) La conexión está cerrada. "
              "Respondió : Ignorar\r\n"
              "03-15-2024 14:05:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error (5) Otro Respondió : \r\n");
}

// Number 0 means no error: the routine returns 0 without a box and does not even create the file,
// unlike ProcesaError, which opens its log in that case.
TEST_F(ErroresTest, ErrorCeroNoMuestraNadaNiEscribe) {
    DB_Dll db;
    db.SetArchivoErrores(carpeta + "/cero.log");
    EXPECT_EQ(db.TratamientoErrores(vb::VbError(0, "nada")), 0);
    EXPECT_FALSE(QFile::exists(carpeta + "/cero.log"));
}

TEST_F(ErroresTest, TratamientoErroresPorDefectoEnLaCarpetaDelPrograma) {
    DB_Dll db;
    const QString log = errorlog::CarpetaPrograma() + "VQERR.LOG";
    // A log left by an earlier run is removed and the folder created if needed, so the line read
    // below can only come from this call.
    QFile::remove(log);
    QDir().mkpath(errorlog::CarpetaPrograma());
    op.ExpectMsgBox(ui::vbAbort);
    EXPECT_EQ(db.TratamientoErrores(vb::VbError(91, "x"), std::nullopt, QStringLiteral("Actualizar Datos")), ui::vbAbort);
    EXPECT_TRUE(LeeLog(log).endsWith(" Rutina: - Actualizar Datos Mensaje Ha ocurrido el Siguiente Error (91) x "
                                     "Respondió : Abortar\r\n"));
}

// Changes TEMP and TMP for as long as the object lives and restores them in the destructor, so a
// failed assertion that leaves the test early cannot spoil the environment of later tests.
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
    // An empty value removes the variable. That serves both to simulate a missing TEMP and to
    // restore a variable that did not exist, because qgetenv returns an empty text for those.
    static void Set(const char* name, const QByteArray& value) {
        if (value.isEmpty()) qunsetenv(name);
        else qputenv(name, value);
    }
    QByteArray temp_, tmp_;
};

TEST_F(ErroresTest, ProcesaErrorEscribeEnLaCarpetaDeTmpCuandoHayTemp) {
    const QString tmp = testenv::TempFolder("tmp");
    // TEMP only has to be present: its path is never used, and the log goes to the folder in TMP.
    EntornoTemporal env("/no/se/usa", tmp.toLocal8Bit());
    op.ExpectMsgBox(ui::vbRetry, "Ha ocurrido el Siguiente Error (13) No coinciden los tipos");
    EXPECT_EQ(ModGlobal::ProcesaError(vb::VbError(13, "No coinciden los tipos", "KR_Ventas"), std::nullopt,
                                      QStringLiteral("Cfg")),
              ui::vbRetry);
    // ProcesaError ends its title with "- 2 ", which tells its boxes from those of
    // TratamientoErrores.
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
    // Stops the test here if the temporary folder is not the one just prepared; the checks that
    // follow would otherwise write to the machine's real one.
    ASSERT_TRUE(esperado.startsWith(other));
    EXPECT_EQ(ModGlobal::ProcesaError(vb::VbError(0, "")), 0);
    EXPECT_TRUE(QFile::exists(esperado));   // created empty by the error 0 call
    op.ExpectMsgBox(ui::vbYes);
    ModGlobal::ProcesaError(vb::VbError(7, "Memoria"), ui::vbYesNo);
    EXPECT_TRUE(LeeLog(esperado).endsWith("Rutina:  Mensaje Ha ocurrido el Siguiente Error (7) Memoria Respondió : Sí\r\n"));
}

// A database error reaches the operator in a Spanish sentence, the engine's English text only
// as its detail; the layer's own Spanish texts and every other error stay as they are.
TEST_F(ErroresTest, LosErroresDeLaBaseLleganEnCastellano) {
    struct Caso {
        long numero;
        const char* descripcion;
        const char* origen;
        const char* esperado;
    };
    // Number and origin decide together: the same DB_E_NOTABLE is translated when it comes from
    // the data layer and left alone when it comes from KR_Ventas. A data error with no sentence of
    // its own, such as the syntax error, gets the general one, still followed by the engine's text
    // as detail.
    const Caso casos[] = {
        {ado::DB_E_INTEGRITYVIOLATION, "Violation of PRIMARY KEY or UNIQUE KEY constraint.", errorlog::kOrigenDatos,
         "La base de datos rechazó los datos: una clave repetida, un dato obligatorio vacío o un valor que no "
         "corresponde. Detalle: Violation of PRIMARY KEY or UNIQUE KEY constraint."},
        {ado::DB_E_DATAOVERFLOW, "String or binary data would be truncated.", errorlog::kOrigenDatos,
         "Un dato no entra en su columna de la base de datos (es demasiado largo o grande). Detalle: String or "
         "binary data would be truncated."},
        {ado::DB_E_NOTABLE, "Invalid object name 'V_NO_HAY'.", errorlog::kOrigenDatos,
         "La base de datos no tiene una tabla o vista que la operación necesita. Detalle: Invalid object name "
         "'V_NO_HAY'."},
        {ado::DB_E_ERRORSINCOMMAND, "Incorrect syntax near 'FORM'.", errorlog::kOrigenDatos,
         "La base de datos no pudo realizar la operación. Detalle: Incorrect syntax near 'FORM'."},
        // the layer's own texts are already Spanish
        {ado::adErrConnectionLost, "La conexión está cerrada.", errorlog::kOrigenDatos, "La conexión está cerrada."},
        {ado::E_FAIL, "No se puede abrir la base de datos \"x.db\".", errorlog::kOrigenDatos,
         "No se puede abrir la base de datos \"x.db\"."},
        // not the data layer's
        {ado::DB_E_NOTABLE, "Otro origen", "KR_Ventas", "Otro origen"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(errorlog::DescripcionParaOperador(vb::VbError(c.numero, c.descripcion, c.origen)).toStdString(),
                  c.esperado)
            << c.descripcion;

    // The number shown is DB_E_INTEGRITYVIOLATION as a signed decimal. Only the start of the text
    // is given here, and the engine's detail at its end is checked separately through LastSeen.
    op.ExpectMsgBox(ui::vbAbort, "Ha ocurrido el Siguiente Error (-2147217873) La base de datos rechazó los datos");
    ModGlobal::ProcesaError(vb::VbError(ado::DB_E_INTEGRITYVIOLATION, "Cannot insert duplicate key.", errorlog::kOrigenDatos));
    EXPECT_TRUE(op.LastSeen().prompt.endsWith("Detalle: Cannot insert duplicate key."));
}

}  // namespace
