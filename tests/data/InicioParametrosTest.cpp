// The command text of the start-up read key by key, the bare server name and the station text.
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include <gtest/gtest.h>

using namespace ModGlobal;

namespace {

// The protected form as a launcher writes it, padding dropped as the parser will drop it anyway.
QString Protegida(const QString& clave, bool conRelleno) {
    QString b64 = secrets::ProtectToBase64(clave);
    // In Base64 '=' occurs only as padding at the end, so removing every one loses no data.
    if (!conRelleno) b64.remove(QLatin1Char('='));
    return b64;
}

// One row of the table: the text to parse and the value each field must then have. Rows are filled
// by position and eight of the fields are QString, so a moved field shifts the expectations
// without a compile error.
struct CasoParametro {
    const char* nombre;
    QString texto;
    QString servidor, base, usuario, logeado, caja, adicional, menu;
};

}  // namespace

TEST(LeeParametros, TablaDeTextos) {
    // Caja is "1" when its key is absent, but "@Caja=;" leaves it empty. Blanks around a value go
    // and those inside stay ("base final"); an '=' inside is dropped, so "1=2" reads as "12". The
    // order of the two user keys counts: with @UsuarioLogeado first, Usuario is expected as
    // "Logeadopepe"; with @Usuario first, as "ana".
    const CasoParametro casos[] = {
        {"tres claves con blancos", "@Server =  srv1  ;@DbName=ventas;@Usuario= ana ;", "srv1", "ventas", "ana", "",
         "1", "", ""},
        {"claves en mayusculas", "@SERVER=Srv;@dbname=Db;@USUARIO=u;@CAJA=3;", "Srv", "Db", "u", "", "3", "", ""},
        {"palabra fija que no es clave", "VENTAS @Server=s;@DbName=d;@Usuario=u;@ParametroAdicional=TPV|FC|;", "s",
         "d", "u", "", "1", "TPV|FC|", ""},
        {"igual dentro del valor", "@Caja=1=2;", "", "", "", "", "12", "", ""},
        {"caja vacia", "@Server=s;@Caja=;", "s", "", "", "", "", "", ""},
        {"usuario logeado antes del usuario", "@UsuarioLogeado=pepe;@Usuario=ana;", "", "", "Logeadopepe", "pepe",
         "1", "", ""},
        {"menu y logeado", "@Menu=M1;@Usuario=ana;@UsuarioLogeado=pepe;", "", "", "ana", "pepe", "1", "", "M1"},
        {"ultimo valor sin punto y coma", "@Server=s;@DbName= base final ", "s", "base final", "", "", "1", "", ""},
        {"claves desconocidas ignoradas", "@Color=rojo;@Server=s;@Otro=x", "s", "", "", "", "1", "", ""},
        {"texto vacio", "", "", "", "", "", "1", "", ""},
        {"basura sin claves", ";;==;;", "", "", "", "", "1", "", ""},
    };
    for (const CasoParametro& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ParametrosConexion p = LeeParametros(c.texto);
        EXPECT_EQ(p.Servidor, c.servidor);
        EXPECT_EQ(p.DbName, c.base);
        EXPECT_EQ(p.Usuario, c.usuario);
        EXPECT_EQ(p.UsuarioLogeado, c.logeado);
        EXPECT_EQ(p.Caja, c.caja);
        EXPECT_EQ(p.ParametroAdicional, c.adicional);
        EXPECT_EQ(p.Menu, c.menu);
        // No row has @Password, and a missing password must not count as an unreadable one.
        EXPECT_TRUE(p.Password.isEmpty());
        EXPECT_FALSE(p.ClaveIlegible);
    }
}

TEST(LeeParametros, ClaveProtegidaConYSinRelleno) {
    // The third key holds ';' and '=', which in clear would end the value or be dropped. Its
    // Base64 form has no ';', so the key comes back whole.
    for (const QString& clave : {QString("x"), QString("ab"), QString("Clave;1=ñ")}) {
        for (bool relleno : {true, false}) {
            const ParametrosConexion p =
                LeeParametros("@Server=s;@Usuario=u;@Password = " + Protegida(clave, relleno) + " ;@Caja=2;");
            EXPECT_EQ(p.Password, clave);
            EXPECT_FALSE(p.ClaveIlegible);
            // Caja follows the password in the text, so its value shows that the password ended at
            // its own semicolon.
            EXPECT_EQ(p.Caja, "2");
        }
    }
}

TEST(LeeParametros, ClaveVaciaOIlegible) {
    ParametrosConexion p = LeeParametros("@Server=s;@Usuario=u;@Password=;");
    EXPECT_TRUE(p.Password.isEmpty());
    EXPECT_FALSE(p.ClaveIlegible);
    // A clear password or a damaged blob is never taken as the password.
    for (const QString& mala : {QString("secreto"), QString("@@@"), Protegida("clave", false).left(10)}) {
        // The cut text, like "secreto", is made of Base64 characters only, so the right alphabet
        // is not enough for a value to be accepted.
        p = LeeParametros("@Server=s;@Usuario=u;@Password=" + mala + ";");
        EXPECT_TRUE(p.Password.isEmpty()) << mala.toStdString();
        EXPECT_TRUE(p.ClaveIlegible) << mala.toStdString();
    }
}

TEST(NombreServidor, PrefijoYPuerto) {
    EXPECT_EQ(NombreServidor("tcp/servidor:1433"), "servidor");
    EXPECT_EQ(NombreServidor("servidor"), "servidor");
    EXPECT_EQ(NombreServidor("servidor:1433"), "servidor");
    EXPECT_EQ(NombreServidor("tcp/servidor"), "servidor");
    // Only a port after a colon is cut; one after a comma stays part of the name.
    EXPECT_EQ(NombreServidor("host,5432"), "host,5432");
    EXPECT_EQ(NombreServidor("(local)"), "(local)");
    EXPECT_EQ(NombreServidor("#orcl"), "#orcl");
    EXPECT_EQ(NombreServidor(""), "");
}

TEST(TextoEstacion, MayusculasYCorte) {
    EXPECT_EQ(TextoEstacion("caja-01", "ana"), "CAJA-01|ANA");
    const QString equipo(30, QLatin1Char('e')), usuario(30, QLatin1Char('u'));
    const QString largo = TextoEstacion(equipo, usuario);
    // 30 + 1 + 30 = 61 characters are cut to 50: the whole machine name, the bar and 19 letters of
    // the user.
    EXPECT_EQ(largo.size(), 50);
    EXPECT_EQ(largo, (equipo + "|" + usuario).toUpper().left(50));
    // The INI section name keeps every character.
    EXPECT_EQ(SeccionConexionIni(equipo, usuario), (equipo + "|" + usuario).toUpper() + "BaseDeDatos");
}
