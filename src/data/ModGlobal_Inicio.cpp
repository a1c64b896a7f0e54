// The start-up pass: progress window, station text, connection parameters (command text, or the
// station's INI file when the caller asks for it), main connection and its schema version,
// statistics connection, the lookup masks, the settings and the entry record, under one error trap.
#include "data/ModGlobal_Inicio.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilIni.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "common/frmAcceso.h"
#include "data/ModGlobal_Conexiones.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Errores.h"
#include "data/VersionEsquema.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_Archivos.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"

namespace ModGlobal {

namespace {

// Installation secret holding the password the INI section falls back on.
const QString kSecretoIni = QStringLiteral("IniPassword");

QString Limpia(QString valor) {
    valor.remove(QLatin1Char('|'));
    valor.remove(QLatin1Char('='));
    return valor.trimmed();
}

// The connection section of the station's INI file, read as if a command text carried it.
ParametrosConexion LeeParametrosIni() {
    const UtilSistema sistema;
    const UtilTexto util;
    const UtilIni ini;
    const QString seccion = SeccionConexionIni(sistema.NombreEquipo(), sistema.NombreUsuario());
    // A character no INI value holds tells a missing key from an empty one.
    const QString falta = QStringLiteral("\x01");
    auto decodifica = [&](const QString& clave, const QString& defecto) {
        const QString almacenado = ini.Lee(ArchivoIni(), seccion, clave, falta);
        return almacenado == falta ? defecto : util.DesencriptaClave(almacenado);
    };
    ParametrosConexion p;
    p.Servidor = Limpia(ini.Lee(ArchivoIni(), seccion, QStringLiteral("Servidor"), QString()));
    p.DbName = Limpia(ini.Lee(ArchivoIni(), seccion, QStringLiteral("DbName"), QString()));
    p.Usuario = Limpia(decodifica(QStringLiteral("Usuario"), QStringLiteral("VelMora")));
    p.Password = Limpia(decodifica(QStringLiteral("UserPassWord"), secrets::Secret(kSecretoIni).value_or(QString())));
    p.Caja = QStringLiteral("1");
    return p;
}

QString TextoOracle(const ParametrosConexion& p) {
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + ValorConexion(p.DbName) +
           QStringLiteral(";User Id=") + ValorConexion(p.Usuario) + QStringLiteral(";");
}

}  // namespace

void InicializaAplicacion(bool UsaIni, const QString& TextoParametros, QString& CadenaConexion,
                          long UbicacionCursor) {
    QString carpeta;
    QString texto;
    bool desdeIni = false;
    ParametrosConexion ini;
    auto trampa = [](const vb::VbError& e) {
        gCartel().CartelCerrar();
        return e.Number == vb::ErrInvalidCall ? vb::TrapIgnore : vb::TrapAbort;
    };

    const bool preparado = vb::RunTrapped(
        {
            [] {
                gCartel().CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
                bool cancelado = false;
                gCartel().CartelMostrar(cancelado, vb::Variant(QStringLiteral("Iniciando Aplicacion")),
                                        vb::Variant(NombreEjecutable()), vb::Variant(QStringLiteral("Espere por favor")));
            },
            [&] { carpeta = errorlog::CarpetaPrograma(); },
            [] {
                gColorLetra = ui::vbBlack;
                gColorFondo = ui::vbWhite;
            },
            [&] { texto = TextoParametros.isEmpty() ? LineaDeComandos() : TextoParametros; },
            [&] {
                if (!UsaIni || !texto.trimmed().isEmpty()) return;
                ini = LeeParametrosIni();
                desdeIni = true;
            },
            [] {
                const UtilSistema sistema;
                gPcUsuario = TextoEstacion(sistema.NombreEquipo(), sistema.NombreUsuario());
            },
            [] {
                gFlatToolbars = vb::Val(UtilIni().Lee(ArchivoIni(), gPcUsuario, QStringLiteral("FlatToolbars"),
                                                      QStringLiteral("1")));
            },
        },
        trampa);
    if (!preparado) return;

    if (!gDB->gOpenFlag) {
        ParametrosConexion p;
        const bool conectado = vb::RunTrapped(
            {
                [&] {
                    p = desdeIni ? ini : LeeParametros(texto);
                    gParametroAdicional = p.ParametroAdicional;
                    gMenu = p.Menu;
                    gUsuarioLogeado = p.UsuarioLogeado;
                    gCaja = p.Caja;
                },
                [&] {
                    if (p.ClaveIlegible)
                        ui::MsgBox(QStringLiteral("La clave recibida para la conexión no es válida en este equipo; "
                                                  "se intentará conectar sin clave."),
                                   ui::vbOKOnly | ui::vbExclamation);
                },
                [&] {
                    if (p.Servidor.startsWith(QLatin1Char('#')) && CadenaConexion.isEmpty())
                        CadenaConexion = TextoOracle(p);
                },
                [&] {
                    gDB->gUsuario = p.Usuario;
                    gDB->gDbName = p.DbName;
                    // Taken into the connection's holder, which wipes the text read.
                    gDB->gCnn.Password().Set(p.Password);
                    gDB->gServidor = NombreServidor(p.Servidor);
                },
                [&] {
                    // The connection dialog the data-access object shows when it has to ask.
                    frmAcceso::Registra();
                    const bool pide = p.Servidor.trimmed().isEmpty() || p.Usuario.trimmed().isEmpty();
                    gDB->OpenServerADODB(pide, UbicacionCursor, CadenaConexion, true, true);
                },
                // A database of another schema version would fail later on a missing table or
                // column: the operator is told which and the program ends.
                [] {
                    if (!gDB->gOpenFlag || gDB->gServidor.contains(QLatin1Char('#'))) return;
                    const QString aviso = esquema::AvisoVersion(gDB->gCnn, gDB->gServidor, gDB->gDbName);
                    if (aviso.isEmpty()) return;
                    gCartel().CartelCerrar();
                    ui::MsgBox(aviso, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Versión de la base de datos"));
                    gDB->gCnn.Close();
                    gDB->gOpenFlag = false;
                },
            },
            trampa);
        if (!conectado) return;
        if (!gDB->gOpenFlag) {
            gCartel().CartelCerrar();
            TerminaPrograma();
            return;
        }
        const bool ajustado = vb::RunTrapped(
            {
                [] { ConectaBaseEstadistica(); },
                [] {
                    gUsuarioLogeado = gDB->gUsuario;
                    gDB->gCnn.CommandTimeout = gTimeOut;
                    gDB->gCnn.IsolationLevel = ado::adXactReadUncommitted;
                },
            },
            trampa);
        if (!ajustado) return;
    }

    const bool conBase = !gDB->gDbName.isEmpty();
    vb::RunTrapped(
        {
            [&] {
                if (!conBase) return;
                // No password: the connection's stays in its holder.
                gDSN = QStringLiteral("DSN=") + gDB->gDbName + QStringLiteral("; UID=") + gDB->gUsuario;
            },
            // The report engine takes the program folder when printing is set up.
            [&] {
                if (conBase) gDB->gCnn.DefaultDatabase = gDB->gDbName;
            },
            [&] {
                if (!conBase) return;
                Lib_ClsCons3& consulta = gConsulta();
                consulta.gConnString = gDB->gConnString;
                consulta.gUsarMascarasConsultas = true;
                consulta.gRutaMascaraConsultas = carpeta + NombreArchivoMascaras();
            },
            [&] {
                if (conBase && !ExisteArchivo(gConsulta().gRutaMascaraConsultas)) CargaMascarasDefault();
            },
            [&] {
                if (conBase) gDB->gCnn.DefaultDatabase = gDB->gDbName;
            },
            [&] {
                if (conBase) CargaConfiguracion();
            },
            [] { RegistraControlAcceso(QString()); },
            [] { gCartel().CartelCerrar(); },
        },
        trampa);
}

}  // namespace ModGlobal
