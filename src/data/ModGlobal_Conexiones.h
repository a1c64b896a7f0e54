// The side connections: the statistics database VQ_ESTADISTICAS beside the main one (which also
// gives the command time-out) and a remote database, either a given server or the suite's central
// server from the statistics settings. Passwords and central-server defaults are installation
// secrets of the station.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include <QString>

namespace ModGlobal {

// The statistics database and the remote database; neither is released at shutdown.
extern AutoNew<DB_Dll> gDBMetricas;
extern AutoNew<DB_Dll> gDBRemota;

// Names of the installation secrets these connections read (set with `kr-db secret NAME`).
namespace secreto {
inline const QString Estadisticas = QStringLiteral("EstadisticasPassword");
inline const QString CentralServidor = QStringLiteral("CentralServidor");
inline const QString CentralServidorAlternativo = QStringLiteral("CentralServidor1");
inline const QString CentralBaseDatos = QStringLiteral("CentralBaseDatos");
inline const QString CentralUsuario = QStringLiteral("CentralUsuario");
inline const QString CentralPassword = QStringLiteral("CentralPassword");
// The company-group database's password, and a point of sale's (by its code, trimmed).
inline const QString GrupoPassword = QStringLiteral("GrupoPassword");
inline QString TpvPassword(const QString& CodigoTpv) { return QStringLiteral("TpvPassword_") + CodigoTpv.trimmed(); }
}  // namespace secreto

// The installation secret Nombre when it is set (and not empty), else Guardada as it is stored.
QString SecretoInstalado(const QString& Nombre, const QString& Guardada);
// The password of the point of sale CodigoTpv: its secret when set, else the stored one as given.
QString ClaveSitio(const QString& CodigoTpv, const QString& Guardada);

// Opens gDBMetricas and sets gTimeOut (90 when the database cannot be reached or says 0).
void ConectaBaseEstadistica();
// Opens gDBRemota; true when it is open. Port "3306" means do not connect. For a point of sale
// (CodigoTpv given) the password is ClaveSitio's.
bool ConectaBaseRemota(const QString& ServidorRemoto, const QString& BaseRemota, const QString& UsuarioRemoto,
                       const QString& ClaveRemota, const QString& CodigoTpv, const QString& PuertoRemoto);

}  // namespace ModGlobal
