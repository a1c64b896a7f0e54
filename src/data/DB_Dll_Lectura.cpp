// The data-access object's reads: opening a recordset with the confidential-view rewrite and the
// reconnect after a lost connection, the existence tests, the single-value, maximum and minimum
// readers, the ADO type predicates and the closing of recordsets.
#include "DB_Dll.h"
#include "ModGlobal_Errores.h"
#include "DB_Dll_Comun.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <cmath>

namespace dbdll {

using ModGlobal::Apostrofos;

// Text becomes a number through Val, which stops at the first character that can't continue one,
// so "3.50" gives 3.5, "007" gives 7 and a text without leading digits gives 0. Whole values under
// 1e15 are printed as plain integers: the bound keeps the cast inside qint64 and the output free
// of an exponent. Other values keep up to 15 significant digits.
QString NumeroSQL(const QString& texto) {
    const double value = vb::Val(texto);
    if (std::floor(value) == value && std::fabs(value) < 1e15) return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

namespace {

// " WHERE " in front of a condition, or a single blank when the condition brings its own.
QString EnlaceWhere(const QString& Condicion) {
    // The word is looked for with a blank on both sides, so a condition that brings its own WHERE
    // has to start with a blank.
    return Contiene(Condicion, QStringLiteral(" WHERE ")) ? QStringLiteral(" ") : QStringLiteral(" WHERE ");
}

}  // namespace

// Builds the test without TOP and without trimming, so leading blanks stored in the column count
// in the comparison. ExisteEnTablaST sends this text as built, with no synonym rewrite.
QString SentenciaExisteEnTablaST(const QString& T, const QString& V, const QString& C, int Tipodato,
                                 const QString& Condicion) {
    const QString head = QStringLiteral("SELECT * FROM ") + T;
    // A condition replaces the value test altogether: V, C and Tipodato are then ignored.
    // "ACTIVO=1" on table T gives SELECT * FROM T with(nolock) WHERE ACTIVO=1, blanks aside.
    if (!Condicion.isEmpty()) return head + QStringLiteral(" with(nolock)  ") + EnlaceWhere(Condicion) + Condicion;
    switch (Tipodato) {
    case ado::adBSTR:
        return head + QStringLiteral(" with(nolock)   WHERE ") + C + QStringLiteral(" ='") + Apostrofos(V) +
               QStringLiteral("'");
    // The date goes in without quotes of its own, so the caller has to pass V already delimited.
    case ado::adDate:
        return head + QStringLiteral(" with(nolock)   WHERE ") + C + QStringLiteral(" = ") + V.trimmed() +
               QStringLiteral(" ");
    case ado::adInteger:
    case ado::adSingle:
    case ado::adDouble:
        return head + QStringLiteral(" with(nolock)   WHERE ") + C + QStringLiteral(" = ") + NumeroSQL(V);
    // Any other type code puts V in exactly as received; a value that needs quotes must arrive
    // with them.
    default:
        return head + QStringLiteral(" with(nolock)   WHERE ") + C + QStringLiteral(" = ") + V;
    }
}

// Same choice of cases as SentenciaExisteEnTablaST, but one row is enough, and a text is compared
// with the blanks trimmed on both sides: the value " AB " finds a column holding "AB   ".
QString SentenciaExisteEnTabla(const QString& T, const QString& V, const QString& C, int Tipodato,
                               const QString& Condicion) {
    if (!Condicion.isEmpty())
        return QStringLiteral("SELECT TOP 1 * FROM ") + T + QStringLiteral(" with(nolock) ") + EnlaceWhere(Condicion) +
               Condicion;
    switch (Tipodato) {
    case ado::adBSTR:
        return QStringLiteral("SELECT TOP 1  * FROM ") + T + QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + C +
               QStringLiteral(")) ='") + Apostrofos(V).trimmed() + QStringLiteral("'");
    case ado::adDate:
        return QStringLiteral("SELECT TOP 1 * FROM ") + T + QStringLiteral(" with(nolock)  WHERE ") + C +
               QStringLiteral(" = ") + V.trimmed() + QStringLiteral(" ");
    case ado::adInteger:
    case ado::adSingle:
    case ado::adDouble:
        return QStringLiteral("SELECT TOP 1 * FROM ") + T + QStringLiteral(" with(nolock)  WHERE ") + C +
               QStringLiteral(" = ") + NumeroSQL(V);
    default:
        return QStringLiteral("SELECT TOP 1 * FROM ") + T + QStringLiteral(" with(nolock)  WHERE ") + C +
               QStringLiteral(" = ") + V;
    }
}

// Unlike the two existence builders, the condition here is added to the value test instead of
// replacing it, so V and C are needed in each case and the condition must come without a WHERE.
QString SentenciaDatosTabla(const QString& T, const QString& V, const QString& C, int Tipodato,
                            const QString& Condicion, bool UsaTrim) {
    // A condition made only of blanks counts as none; otherwise the statement would end in a
    // dangling AND.
    const QString A = Condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ");
    const QString head = QStringLiteral("SELECT TOP 1 * FROM ") + T + QStringLiteral(" with(nolock)  WHERE ");
    switch (Tipodato) {
    case ado::adBSTR:
        // Trimming is the caller's choice: without UsaTrim the column is compared bare and the
        // value keeps its own blanks.
        if (UsaTrim)
            return head + QStringLiteral("LTRIM(RTRIM(") + C + QStringLiteral(")) ='") + Apostrofos(V).trimmed() +
                   QStringLiteral("' ") + A + Condicion;
        return head + C + QStringLiteral(" ='") + Apostrofos(V) + QStringLiteral("' ") + A + Condicion;
    case ado::adDate:
        return head + C + QStringLiteral(" = #") + V.trimmed() + QStringLiteral("# ") + A + Condicion;
    case ado::adInteger:
    case ado::adSingle:
    case ado::adDouble:
        return head + C + QStringLiteral(" = ") + NumeroSQL(V) + A + Condicion;
    default:
        return head + C + QStringLiteral(" = ") + V + A + Condicion;
    }
}

}  // namespace dbdll

namespace {

// The message box of the existence tests and DatosTabla: retry, ignore or abort (a lost
// connection: the one box of the loss).
int AvisoAlOperador(DB_Dll& db, const vb::VbError& e) {
    // The loss has its own box, so its answer is returned without showing a second one. Either way
    // the returned number is the action RunTrapped takes.
    if (db.ErrorDeConexionPerdida(e)) return db.RespuestaConexionPerdida();
    return ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbAbortRetryIgnore | ui::vbCritical,
                      QStringLiteral("Aviso al Operador"));
}

// Whether a connection string names an Oracle provider. The main connection's text is the same
// statement after statement: its answer is kept while the text is the very same (a case-blind
// search of the whole text costs as much as a small query's own work).
bool NombraOracle(const QString& conexion) {
    // isSharedWith compares the buffer, not the characters. Keeping a copy in visto holds that
    // buffer alive, so its address can't be reused for another text, and a changed connection
    // string gets a new buffer and is searched again. One pair per thread avoids locking.
    thread_local QString visto;
    thread_local bool oracle = false;
    if (!visto.isSharedWith(conexion) || visto.isNull()) {
        visto = conexion;
        oracle = conexion.indexOf(QStringLiteral("ORACLE"), 0, Qt::CaseInsensitive) >= 1;
    }
    return oracle;
}

}  // namespace

// SentenciaSQL is taken by reference and comes back with the synonym rewrite applied; the Oracle
// form is only passed to Open. Errors end in this method's own handler, so a caller has to look at
// the recordset's state or gOpenFlag to know whether it opened.
void DB_Dll::AbrirRecordset(QString& SentenciaSQL, ado::Recordset& LRCS, ado::Connection* Conexionactiva,
                            int CursorType, int LockType, long Options, bool ConvOracle) {
    int intentos = 0;
    ado::Connection& conexion = Conexionactiva ? *Conexionactiva : gCnn;
    auto onError = [&](const vb::VbError& e) -> int {
        // A server found gone is told, and connected to again, in the box of the loss alone.
        if (ErrorDeConexionPerdida(e)) return RespuestaConexionPerdida();
        // Only general failures and lost connections with something in gCnn's error list earn a
        // silent retry. intentos counts successful reconnections across all three steps, so a
        // statement that keeps failing reaches the dialog after five.
        if ((e.Number == ado::E_FAIL || e.Number == ado::adErrConnectionLost) && intentos < 5 &&
            gCnn.ErrorsList().Count() > 0) {
            ReintentaConectar();
            // One more attempt when the first leaves gOpenFlag down; if that fails too, the error
            // goes on to DialogoError.
            if (!gOpenFlag) ReintentaConectar();
            if (gOpenFlag) {
                ++intentos;
                return vb::TrapRetry;
            }
        }
        return dbdll::DialogoError(*this, e, QStringLiteral("AbrirRecordset"));
    };
    // The order matters: ADO refuses Open on a recordset that is already open, and the synonyms
    // must be in place before the Oracle rewrite reads the statement.
    vb::RunTrapped(
        {
            [&] { CierraRecordset(LRCS); },
            [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
            [&] {
                // Translation takes three agreeing conditions: the caller's ConvOracle, the
                // provider named in gCnn's own text, and ORACLE_Dicc's test of gConnString.
                const bool oracle = ConvOracle && NombraOracle(gCnn.ConnectionString);
                LRCS.Open(oracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL, conexion, CursorType,
                          LockType, Options);
            },
        },
        onError);
}

// Reports failure only through its result and shows no box. The synonym rewrite is the one
// AbrirRecordset applies, so the prepared text is the same as the one opened later.
bool DB_Dll::PrepareStatement(const QString& SentenciaSQL) {
    if (gCnn.State() != ado::adStateOpen) return false;
    try {
        return gCnn.Prepare(SS_TSinonimos(SentenciaSQL));
    } catch (const vb::VbError&) {
        return false;
    }
}

// The texts get the same synonym rewrite as in AbrirRecordset, so what is read ahead matches what
// will be asked for. An Oracle provider is left out because its statements are further changed
// before opening.
void DB_Dll::LeeJuntas(const QStringList& consultas) {
    if (NombraOracle(gCnn.ConnectionString)) return;
    QStringList textos;
    for (const QString& c : consultas) textos << SS_TSinonimos(c);
    gCnn.ReadAhead(textos);
}

// The part the two existence tests share once the statement is built.
bool DB_Dll::ExisteEnTablaComun(bool conReescritura, const QString& sql, ado::Recordset* LRCS, bool SoloLectura) {
    // Stays false unless the BOF step runs, so a read that was aborted or ignored looks the same
    // as no row.
    bool resultado = false;
    if (LRCS) {
        vb::RunTrapped(
            {
                [&] {
                    // A recordset reused from an earlier search may still be open, and Open would
                    // fail on it.
                    if (LRCS->State() != ado::adStateClosed) LRCS->Close();
                },
                [&] {
                    // The recordset's own cursor and lock types are not exposed by the layer; a
                    // caller that wants to write through it asks with SoloLectura false.
                    if (SoloLectura)
                        LRCS->Open(sql, gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
                    else
                        LRCS->Open(sql, gCnn, ado::adOpenKeyset, ado::adLockOptimistic);
                },
                [&] { resultado = !LRCS->BOF(); },
            },
            [this](const vb::VbError& e) { return AvisoAlOperador(*this, e); });
        // The caller's recordset is left open on the first row, so its fields can be read; closing
        // it is up to the caller.
        return resultado;
    }
    ado::Recordset rs;
    // conReescritura acts on this path alone; with a recordset from the caller the statement is
    // opened as built.
    QString texto = conReescritura ? ORACLE_Dicc(sql) : sql;
    vb::RunTrapped(
        {
            [&] { rs.Open(texto, gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1); },
            [&] { resultado = !rs.BOF(); },
            [&] {
                // Closed only after BOF has been read, since a closed recordset can't answer it.
                if (rs.State() != ado::adStateClosed) rs.Close();
            },
        },
        [this](const vb::VbError& e) { return AvisoAlOperador(*this, e); });
    return resultado;
}

bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                             ado::Recordset* LRCS, int Tipodato, const QString& Condicion, bool SoloLectura) {
    return ExisteEnTablaComun(false, dbdll::SentenciaExisteEnTablaST(Tabla, ValorBuscado, Campo, Tipodato, Condicion),
                              LRCS, SoloLectura);
}

// The synonyms are applied here because ExisteEnTablaComun opens the recordset directly, without
// passing through AbrirRecordset.
bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                           ado::Recordset* LRCS, int Tipodato, const QString& Condicion, bool SoloLectura) {
    const QString sql = SS_TSinonimos(dbdll::SentenciaExisteEnTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion));
    return ExisteEnTablaComun(true, sql, LRCS, SoloLectura);
}

QString DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                           const QString& Campo, int Tipodato, const QString& Condicion, bool UsaTrim,
                           bool IgnoraError) {
    return DatoDe(dbdll::SentenciaDatosTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim), CampoDevuelto,
                  IgnoraError);
}

// Columnas is inserted as it stands, so it must be a valid column list. The user name has its
// apostrophes doubled and is compared without surrounding blanks: "caja'1 " is searched as
// 'caja''1'.
QString DB_Dll::SentenciaUsuario(const QString& Usuario, const QString& Columnas) {
    return QStringLiteral("SELECT TOP 1 ") + Columnas +
           QStringLiteral(" FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='") +
           ModGlobal::Apostrofos(Usuario).trimmed() + QStringLiteral("' ");
}

// When true, rs is open on the user's row, forward-only and read-only, and the caller closes it.
// False means no such user or a failed read.
bool DB_Dll::FilaUsuario(const QString& Usuario, const QString& Columnas, ado::Recordset& rs) {
    return ExisteEnTablaComun(false, SentenciaUsuario(Usuario, Columnas), &rs, true);
}

// The column is both selected and read back by that name, so it has to be a single plain column,
// not a list.
QString DB_Dll::DatoUsuario(const QString& Usuario, const QString& Columna, bool IgnoraError) {
    return DatoDe(SentenciaUsuario(Usuario, Columna), Columna, IgnoraError);
}

// sql is taken by value because AbrirRecordset rewrites the string it receives.
QString DB_Dll::DatoDe(QString sql, const QString& CampoDevuelto, bool IgnoraError) {
    QString resultado;
    bool sinConexion = false;
    ado::Recordset rs;
    auto onError = [&](const vb::VbError& e) -> int {
        // Silences the steps of this method. An error inside AbrirRecordset meets that method's
        // own handler first.
        if (IgnoraError) return vb::TrapAbort;
        return AvisoAlOperador(*this, e);
    };
    const bool completo = vb::RunTrapped(
        {
            [&] { AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
            [&] { sinConexion = !gOpenFlag; },
            [&] {
                // AbrirRecordset can return normally with the connection down; touching the fields
                // then would raise a second error.
                if (sinConexion) return;
                if (!rs.BOF() && !rs.EOF_()) resultado = dbdll::TextoNulo(rs.Fields(CampoDevuelto).Value);
            },
            [&] {
                if (rs.State() != ado::adStateClosed) rs.Close();
            },
        },
        onError);
    // With IgnoraError any failed step gives an empty text, even when the value had been read and
    // only the closing failed.
    if (!completo && IgnoraError) return QString();
    if (sinConexion) return QString();
    return resultado;
}

// No trap here: an error in Open or in the field goes straight to the caller. The result stays an
// empty Variant only when no row comes back.
vb::Variant DB_Dll::BuscaExtremo(const QString& sql, const QString& columna, std::optional<int> Tipo) {
    ado::Recordset rs;
    rs.Open(sql, gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
    vb::Variant resultado;
    if (!rs.BOF() && !rs.EOF_()) {
        const vb::Variant value = rs.Fields(columna).Value;
        // A maximum date is returned as text, because Val would stop at the first slash and turn
        // 05/03/2021 into 5.
        if (Tipo && *Tipo == ado::adDate && columna == QLatin1String("MAYOR")) {
            resultado = dbdll::TextoNulo(value);
        } else if (!vb::IsNull(value) && !vb::IsEmpty(value) &&
                   (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                    value.typeId() == QMetaType::Double)) {
            // A number is taken as it is: its regional text would lose the decimals to Val.
            resultado = value.toDouble();
        } else {
            resultado = vb::Val(dbdll::TextoNulo(value));
        }
    }
    rs.Close();
    return resultado;
}

// The alias MAYOR is what BuscaExtremo reads, and what lets a date come back as text. Condicion
// goes without the word WHERE; for no condition leave it unset, as an empty text would still add a
// WHERE with nothing after it.
vb::Variant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, std::optional<int> Tipo,
                                std::optional<QString> Condicion) {
    QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (Condicion) sql += QStringLiteral(" WHERE ") + Condicion->trimmed();
    return BuscaExtremo(sql, QStringLiteral("MAYOR"), Tipo);
}

// The nolock hint lets this read go past other sessions' locks, so it may see rows not yet
// committed; BuscaMaximo has no such hint.
vb::Variant DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, std::optional<int> Tipo,
                                std::optional<QString> Condicion) {
    QString sql = QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla +
                  QStringLiteral("  with(nolock) ");
    if (Condicion) sql += QStringLiteral(" WHERE ") + Condicion->trimmed();
    return BuscaExtremo(sql, QStringLiteral("MENOR"), Tipo);
}

void DB_Dll::CierraRecordset(ado::Recordset& LRCSTEMP) {
    auto onError = [&](const vb::VbError& e) -> int {
        // ADO refuses to close a recordset in the middle of an edit. The pending changes are
        // cancelled, and so lost, and the close is tried again; a second failure is swallowed,
        // which can leave the recordset open.
        if (e.Number == ado::adErrIllegalOperation) {
            try {
                LRCSTEMP.CancelUpdate();
                if (LRCSTEMP.State() != ado::adStateClosed) LRCSTEMP.Close();
            } catch (const vb::VbError&) {
            }
            return vb::TrapAbort;
        }
        return dbdll::DialogoError(*this, e, QStringLiteral("CierraRecordset"));
    };
    vb::RunTrapped(
        {
            [&] {
                // Closing an already closed recordset is an error in ADO, so calling this method
                // twice needs the test.
                if (LRCSTEMP.State() != ado::adStateClosed) LRCSTEMP.Close();
            },
        },
        onError);
}

bool DB_Dll::adodate(int Qtype) {
    return Qtype == 7 || Qtype == 64 || Qtype == 133 || Qtype == 134 || Qtype == 135 || Qtype == 137;
}

bool DB_Dll::ADOText(int Qtype) {
    return Qtype == 8 || Qtype == 129 || Qtype == 130 || (Qtype >= 200 && Qtype <= 203);
}

// The gaps are deliberate boundaries with the other predicates: 6 belongs to ADOCurrency, 7 to
// adodate, 8 to ADOText and 11 to ADOBoolean, so a currency field has to be asked for separately.
bool DB_Dll::ADONumeric(int Qtype) {
    return (Qtype >= 2 && Qtype <= 5) || Qtype == 14 || (Qtype >= 16 && Qtype <= 21) || Qtype == 131;
}

bool DB_Dll::ADOCurrency(int Qtype) { return Qtype == 6; }

bool DB_Dll::ADOBoolean(int Qtype) { return Qtype == 11; }

// The quote to put on both sides of a value of this type, empty for the rest. It only delimits:
// apostrophes inside the value have to be doubled elsewhere.
QString DB_Dll::ADOComilla(int Qtype) {
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}
