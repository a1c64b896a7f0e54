// The sibling-program launcher: the suite's command line with the protected password, which
// program an entry names, the parameter cut at its first blank, and a missing program.
#include "lookup/ModGlobal_MenuExes.h"
#include "platform/db/Secrets.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {

// Checks the exact layout of the line, because labels, blanks and semicolons are all part of the
// text handed to the launched program.
TEST(MenuExes, LineaDeComandoConLaClaveProtegida) {
    // The password holds ; and =, the same characters that delimit the fields of the line.
    ModGlobal::DatosLineaComando d{"srv,1433", "VENTAS", "cajero", "Cl4ve;=x", "ana", "3"};
    const QString linea = ModGlobal::LineaComandoSuite(d, "@IDARTICULO=1001");
    const QString antes = " ; @server=srv,1433; @dbname=VENTAS; @usuario=cajero; @Password=";
    ASSERT_TRUE(linea.startsWith(antes)) << linea.toStdString();
    // The next semicolon ends the password field: the protected form is base64, whose alphabet has
    // no semicolon.
    const int fin = linea.indexOf(';', antes.size());
    const QString protegida = linea.mid(antes.size(), fin - antes.size());
    // If unprotecting fails, the empty string makes the comparison fail instead of reading a
    // missing value.
    EXPECT_EQ(secrets::UnprotectFromBase64(protegida).value_or(QString()), "Cl4ve;=x");
    EXPECT_FALSE(linea.contains("Cl4ve"));
    EXPECT_EQ(linea.mid(fin), "; @ParametroAdicional=@IDARTICULO=1001; " + ModGlobal::MarcaLineaComando() +
                                  " ; @UsuarioLogeado = ana; @Caja=3;");
    EXPECT_EQ(ModGlobal::MarcaLineaComando().size(), 5);

    ModGlobal::DatosLineaComando vacio;
    // Empty data keeps every label in place, and an empty password stays empty instead of becoming
    // a protected text.
    EXPECT_EQ(ModGlobal::LineaComandoSuite(vacio, ""),
              " ; @server=; @dbname=; @usuario=; @Password=; @ParametroAdicional=; " + ModGlobal::MarcaLineaComando() +
                  " ; @UsuarioLogeado = ; @Caja=;");
}

// The shell: prefix is accepted in any case. A bare name is joined to the folder, with a slash
// added when the folder lacks one, while an absolute path is kept.
TEST(MenuExes, ProgramaYParametro) {
    EXPECT_EQ(ModGlobal::ProgramaDeEntrada("shell:QubTrans", "/opt/kr"), "/opt/kr/QubTrans");
    EXPECT_EQ(ModGlobal::ProgramaDeEntrada("SHELL:/opt/otro/VU_VAZEZADO.EXE", "/opt/kr/"), "/opt/otro/VU_VAZEZADO.EXE");
    EXPECT_EQ(ModGlobal::ProgramaDeEntrada("C:\\x\\prog.exe", "/opt/kr/"), "rog.exe");
    EXPECT_EQ(ModGlobal::ProgramaDeEntrada("V_TA_TABLAS", "/opt/kr/"), "/opt/kr/V_TA_TABLAS");
    EXPECT_EQ(ModGlobal::ParametroRecortado("CONVERTIRFP_AUTO"), "CONVERTIRFP_AUTO");
    // Only the first word is dropped; later blanks stay in the parameter.
    EXPECT_EQ(ModGlobal::ParametroRecortado("uno dos tres"), "dos tres");
}

TEST(MenuExes, ProgramaAusenteAvisaQueNoEstaImplementado) {
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbIgnore, "NO_EXISTE_KR");
    op.ExpectMsgBox(ui::vbOK, "Opcion no Implementada!\rComuniquese con su proveedor de sistemas");
    QString parametro = "modo V_TA_RUBROS";
    qint64 pid = 0;
    // Ignoring the first box leads on to the second notice. The parameter is changed in place even
    // though nothing starts, and pid keeps its 0.
    ModGlobal::MenuExes("SHELL:NO_EXISTE_KR", parametro, pid);
    EXPECT_EQ(pid, 0);
    EXPECT_EQ(parametro, "V_TA_RUBROS");
    EXPECT_EQ(op.LastSeen().title, "Atención");
    EXPECT_EQ(op.LastSeen().style, ui::vbCritical);

    // Abort in the error routine: nothing more is shown.
    op.ExpectMsgBox(ui::vbAbort, "NO_EXISTE_KR");
    ModGlobal::MenuExes("SHELL:NO_EXISTE_KR", parametro, pid);
}

}  // namespace
