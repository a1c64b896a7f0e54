// The settings store of the main module: one row of the settings table per key, read and written
// on the main database (Cfg, GrabaCfg) or on the statistics database (CfgVQ, GrabaCfgVQ), and the
// yes/no reading of a setting's text. Reads go through the connection's settings cache (see
// DB_Dll::LeeConfiguracion): the table is read whole once and again after anything was written
// through the connection, or after RefrescaCfg.
#pragma once
#include "data/DB_Dll.h"
#include "platform/vb/Variant.h"
#include <QString>

namespace ModGlobal {

// The key's value (one blank when it has no row; the empty text while the main connection is not
// open, leaving ValorAux as it was); ValorAux receives the row's auxiliary value.
QString Cfg(const QString& Clave, QString& ValorAux);
QString Cfg(const QString& Clave);
// The same on the statistics database.
QString CfgVQ(const QString& Clave, QString& ValorAux);
QString CfgVQ(const QString& Clave);
// The settings table of the main database from the cache; null while the main connection is
// not open or when it could not be read.
const DB_Dll::TablaConfiguracion* TablaCfg();
// The row of a key there; null when it has none.
const DB_Dll::FilaConfiguracion* FilaCfg(const QString& Clave);
// The next read of the main and statistics connections' settings takes the table again, with what
// other stations changed (the table read before is kept when its rows are the same). The save
// calls it as it starts.
void RefrescaCfg();

// Writes the key's row (created when the key has none; keys compare without regard to case):
// group, key upper-cased, value (trimmed when Trim), policy flag, and the auxiliary value only
// when one is given. Never reports anything: a refused write leaves the setting as it was.
void GrabaCfg(const QString& Clave, const vb::Variant& Valor, const QString& ValorAux = QString(),
              bool PoliticaNegocio = false, const QString& Grupo = QStringLiteral("DATOS"), bool Trim = true);
void GrabaCfgVQ(const QString& Clave, const vb::Variant& Valor, const QString& ValorAux = QString(),
                bool PoliticaNegocio = false, const QString& Grupo = QStringLiteral("DATOS"), bool Trim = true);

// A setting's text is "SI" (or "NO"): letter case ignored, blanks not trimmed, so a missing key
// (one blank) is neither.
bool EsSI(const QString& Valor);
bool CfgEsSI(const QString& Clave);
bool CfgEsNO(const QString& Clave);

// A yes/no text as a Boolean: with a True default only the no-words give False, otherwise only
// the yes-words give True. A Null default counts as False.
bool ValorBooleano(const QString& Texto, const vb::Variant& PorDefecto);

}  // namespace ModGlobal
