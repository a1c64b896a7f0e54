// The server roles a shop's logins work under on PostgreSQL, one per right: the administrators,
// the supervisors (who may change the price lists) and the operators. Each role holds what the
// program's own statements for that right need; a user's server login is a member of the role of
// its rights in TA_USUARIOS. SQLite has no logins: the database file is the boundary there, and
// all of this does nothing.
#pragma once
#include "platform/db/Ado.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace krdb {

enum class Rol { Administrador, Supervisor, Operador };

// The server name of a database's role (roles are the server's, not one database's).
QString NombreDeRol(const QString& database, Rol rol);

// The role a user's rights give: ADMINISTRADOR, else MODIFICALISTAPRECIOS, else an operator.
Rol RolPorDerechos(bool administrador, bool modificaListas);

// Creates the database's roles when missing, gives each exactly its rights on the tables as they
// stand now (a later schema step may have added tables) and puts every user's login in the role
// of its rights. Run by init and upgrade as the database's owner. True where the engine has no
// server logins; false with *error when the server refused a statement.
bool MantieneRoles(ado::Connection& connection, QString* error);

// Puts one user's server login (every user's when `usuario` is empty) in the role of its rights in
// TA_USUARIOS and takes back the rights it held on the tables of its own. True where the engine
// has no server logins or the user has no login there; false with *error otherwise.
bool PoneEnSuRol(ado::Connection& connection, const QString& usuario, QString* error);

// One user as `kr-db users` lists it: its name, group, the rights it holds (the yes/no columns of
// TA_USUARIOS set for it, or "administrador") and the server roles its login is a member of
// (empty on an engine without logins; "sin usuario en el servidor" when it has none).
struct UsuarioListado {
    QString nombre, grupo, derechos, roles;
};
std::optional<std::vector<UsuarioListado>> ListaUsuarios(ado::Connection& connection, QString* error);

}  // namespace krdb
