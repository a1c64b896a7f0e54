// Record and account lookups by key over the main connection. Every text value goes into the
// statements as a literal with its apostrophes doubled; nothing here shows a "not found" message.
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/DB_Dll_Comun.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <memory>

namespace ModGlobal {

namespace {

// Error handler for the generic lookups, called by RunTrapped when a step throws. A lost
// connection is answered by gDB itself; any other error goes to the operator as Abort, Retry or
// Ignore, and the chosen answer is returned to RunTrapped.
int AvisoAlOperador(const vb::VbError& e) {
    if (gDB->ErrorDeConexionPerdida(e)) return gDB->RespuestaConexionPerdida();
    return ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbAbortRetryIgnore | ui::vbCritical, QStringLiteral("Aviso al Operador"));
}

// Error handler of the account lookups, which leave the answer to ProcesaError instead of asking
// through AvisoAlOperador.
int TrapProcesaError(const vb::VbError& e) { return ProcesaError(e); }

// The WHERE part of BuscaRegistro.
QString CondicionRegistro(const QString& Valor, const QString& Campo, int Tipo, const QString& Condicion) {
    // A condition takes over completely: once it is not empty, Valor, Campo and Tipo play no part
    // in the statement.
    if (!Condicion.isEmpty()) {
        // The keyword counts only with a blank on each side, in either case: " where A = 1" is
        // appended as it comes, while "A = 1" gets its WHERE here.
        const bool traeWhere = Condicion.contains(QStringLiteral(" WHERE "), Qt::CaseInsensitive);
        return (traeWhere ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + Condicion;
    }
    switch (Tipo) {
    case ado::adBSTR:
        // The column is trimmed on both sides because stored codes may be padded, so a stored "
        // AB" still meets the value "AB".
        return QStringLiteral(" WHERE LTRIM(RTRIM(") + Campo + QStringLiteral(")) = ") + LiteralSQL(Valor);
    case ado::adDate:
        return QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = ") + vb::Trim(Valor) + QStringLiteral(" ");
    case ado::adInteger:
    case ado::adSingle:
    case ado::adDouble:
        return QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = ") + dbdll::NumeroSQL(Valor);
    default:
        return QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = ") + Valor;
    }
}

// Opens `rs` on one row of `tabla` whose `columna` equals `valor`; true when a row came back.
bool LeeCuenta(ado::Recordset& rs, const QString& tabla, const QString& condicion, bool SoloLectura) {
    // The condition arrives complete but without WHERE, its values already turned into literals by
    // the caller. With nolock the read does not wait for other users' locks, so it can see rows
    // not yet committed.
    QString sql = QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" with(nolock)  WHERE ") + condicion;
    // The updatable cursor is for callers that change the account through the row they get back.
    if (SoloLectura)
        ModGlobal::gDB.Get().AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    else
        ModGlobal::gDB.Get().AbrirRecordset(sql, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    // Just after opening, BOF is true only when the result is empty. The recordset stays open in
    // both cases.
    return !rs.BOF();
}

// Needs a current row, so it is called only after a lookup has reported one.
QString CodigoDeFila(ado::Recordset& rs) { return UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Codigo")).Value); }

}  // namespace

// The work is cut into small steps run in order by RunTrapped, each a separate point of failure
// for AvisoAlOperador. The result starts as false and changes only in the step that looks at the
// opened row, so a failed open does not report a match. The reference parameters are read but not
// changed.
bool BuscaRegistro(QString& Tabla, QString& Valor, QString& Campo, ado::Recordset* LRCS, int Tipo,
                   const QString& Condicion, bool SoloLectura) {
    DB_Dll& db = ModGlobal::gDB.Get();
    bool resultado = false;
    QString sql;
    auto compone = [&] { sql = QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock) ") +
                               CondicionRegistro(Valor, Campo, Tipo, Condicion); };
    // Must run between composing and opening, because it replaces the statement in place with the
    // one that is sent.
    auto reescribe = [&] { sql = db.SS_TSinonimos(sql); };
    if (LRCS) {
        vb::RunTrapped(
            {
                compone,
                reescribe,
                [&] {
                    // ADO refuses to open a recordset that is already open; closing it first lets
                    // a caller reuse one recordset for several searches.
                    if (LRCS->State() != ado::adStateClosed) LRCS->Close();
                },
                [&] {
                    // The layer does not keep a cursor type on a closed recordset; a caller that
                    // writes through the row asks with SoloLectura false.
                    if (SoloLectura)
                        LRCS->Open(sql, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
                    else
                        LRCS->Open(sql, db.gCnn, ado::adOpenDynamic, ado::adLockOptimistic, -1);
                },
                [&] { resultado = !LRCS->BOF(); },
            },
            AvisoAlOperador);
        // The recordset is left open here, with or without a row, and closing it is up to the
        // caller.
        return resultado;
    }
    ado::Recordset rs;
    vb::RunTrapped(
        {
            compone,
            reescribe,
            [&] { rs.Open(sql, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1); },
            [&] { resultado = !rs.BOF(); },
            [&] {
                // Closing comes last, since BOF can be read only while the recordset is open.
                if (rs.State() != ado::adStateClosed) rs.Close();
            },
        },
        AvisoAlOperador);
    return resultado;
}

// The answer at position i belongs to Valores[i], so duplicates each get their own answer. Every
// position starts as false and keeps that value if the read fails.
std::vector<bool> ExistenRegistros(const QString& Tabla, const QStringList& Valores, const QString& Campo) {
    std::vector<bool> existen(static_cast<size_t>(Valores.size()), false);
    // Without values the statement would be a bare SELECT, which the engine rejects.
    if (Valores.isEmpty()) return existen;
    DB_Dll& db = ModGlobal::gDB.Get();
    // One column a value, with the engine's own comparison of each.
    QString sql = QStringLiteral("SELECT ");
    // Two values give one row with two columns, C0 and C1, each 1 or 0. The column order follows
    // the list, which the reading step relies on.
    for (qsizetype i = 0; i < Valores.size(); ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("CASE WHEN EXISTS (SELECT * FROM ") + Tabla +
               QStringLiteral(" with(nolock) ") + CondicionRegistro(Valores[i], Campo, ado::adBSTR, QString()) +
               QStringLiteral(") THEN 1 ELSE 0 END AS C") + QString::number(i);
    ado::Recordset rs;
    vb::RunTrapped(
        {
            [&] { sql = db.SS_TSinonimos(sql); },
            [&] { rs.Open(sql, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1); },
            [&] {
                if (rs.EOF_()) return;
                // Columns are read by position, not by name, matching the order in which they were
                // composed.
                for (size_t i = 0; i < existen.size(); ++i) existen[i] = rs.Fields(static_cast<int>(i)).Value.toInt() == 1;
            },
            [&] {
                if (rs.State() != ado::adStateClosed) rs.Close();
            },
        },
        AvisoAlOperador);
    return existen;
}

// Tries the key the caller asked for, then the other one. The steps share the flags primera and
// segunda, so the later ones do nothing once the first search has found the account.
bool BuscaCuenta(QString& Codigo, ado::RecordsetPtr& LRCS, bool SoloLectura, bool& PorCodigoOpcional) {
    if (!LRCS) LRCS = std::make_shared<ado::Recordset>();
    ado::Recordset& rs = *LRCS;
    const QString tabla = QStringLiteral("MA_CUENTAS");
    const QString porCodigo = QStringLiteral("Codigo = ");
    const QString porOpcional = QStringLiteral("CodigoOpcional = ");
    bool primera = false, segunda = false, encontrado = false;
    const bool completo = vb::RunTrapped(
        {
            [&] { primera = LeeCuenta(rs, tabla, (PorCodigoOpcional ? porOpcional : porCodigo) + LiteralSQL(Codigo),
                                      SoloLectura); },
            [&] {
                if (!primera) return;
                // The stored code replaces the text even on a first match, which turns an optional
                // code into the account's real one.
                Codigo = CodigoDeFila(rs);
                encontrado = true;
            },
            [&] {
                if (primera) return;
                segunda = LeeCuenta(rs, tabla, (PorCodigoOpcional ? porCodigo : porOpcional) + LiteralSQL(Codigo),
                                    SoloLectura);
            },
            [&] {
                if (primera || !segunda) return;
                // Only a switch from code to optional code changes the caller's variables: "CAJA",
                // not found as a code but being the optional code of account 1101, comes back as
                // "1101" with the flag true. In the other direction the text already matched
                // Codigo, so both stay as they were.
                if (!PorCodigoOpcional) {
                    Codigo = CodigoDeFila(rs);
                    PorCodigoOpcional = true;
                }
                encontrado = true;
            },
        },
        TrapProcesaError);
    // A row found does not count if RunTrapped reports that the sequence was not completed.
    return completo && encontrado;
}

bool BuscaCuentaSuc(QString Tabla, QString& Codigo, ado::RecordsetPtr& LRCS, bool SoloLectura, int32_t& Sucursal) {
    if (!LRCS) LRCS = std::make_shared<ado::Recordset>();
    ado::Recordset& rs = *LRCS;
    bool encontrado = false, segunda = false;
    bool completo = false;
    // With a branch, Tabla is ignored, the optional code is not tried and Codigo keeps the
    // caller's text.
    if (Sucursal >= 1) {
        completo = vb::RunTrapped(
            {
                [&] {
                    encontrado = LeeCuenta(rs, QStringLiteral("ma_cuentassuc"),
                                           QStringLiteral("CODIGO = ") + LiteralSQL(vb::Trim(Codigo)) +
                                               QStringLiteral(" AND SUCURSAL = ") + QString::number(Sucursal),
                                           SoloLectura);
                },
            },
            TrapProcesaError);
        return completo && encontrado;
    }
    // Without a branch number the per-branch table cannot single out a row, so the general
    // accounts table is searched. Tabla is a copy, so the caller does not see the change.
    if (Tabla.compare(QStringLiteral("MA_CUENTASSUC"), Qt::CaseInsensitive) == 0) Tabla = QStringLiteral("MA_CUENTAS");
    completo = vb::RunTrapped(
        {
            [&] {
                const QString condicion = QStringLiteral("CODIGO = ") + LiteralSQL(vb::Trim(Codigo));
                encontrado = LeeCuenta(rs, Tabla, condicion, SoloLectura);
            },
            [&] {
                if (encontrado) return;
                segunda = LeeCuenta(rs, Tabla, QStringLiteral("CODIGOOPCIONAL = ") + LiteralSQL(vb::Trim(Codigo)),
                                    SoloLectura);
            },
            [&] {
                // Codigo is rewritten only after a match by optional code; a direct match leaves
                // it as typed, outer blanks included.
                if (encontrado || !segunda) return;
                Codigo = CodigoDeFila(rs);
                encontrado = true;
            },
        },
        TrapProcesaError);
    return completo && encontrado;
}

// Tries the number as given, then stripped of separators, then regrouped with each separator in
// turn; the first match wins.
QString CuentaPorDocumento(QString& NroDocumento, bool Cliente) {
    const QString tabla = Cliente ? QStringLiteral("VT_CLIENTES") : QStringLiteral("VT_PROVEEDORES");
    DB_Dll& db = ModGlobal::gDB.Get();
    // A blank number names nobody: it would otherwise match any account whose number is blank.
    auto prueba = [&](const QString& forma, QString& codigo) {
        if (vb::Trim(forma).isEmpty()) return false;
        ado::Recordset rs;
        const bool hay = db.ExisteEnTabla(tabla, forma, QStringLiteral("NUMERO_DOCUMENTO"), &rs, ado::adBSTR,
                                          QString(), true);
        // The code has to be copied out before the recordset is closed.
        if (hay) codigo = CodigoDeFila(rs);
        db.CierraRecordset(rs);
        return hay;
    };
    QString codigo;
    if (prueba(NroDocumento, codigo)) return codigo;
    QString limpio = NroDocumento;
    for (const QChar c : {QChar('-'), QChar('/'), QChar('\\'), QChar('.'), QChar(' ')}) limpio.remove(c);
    if (prueba(limpio, codigo)) return codigo;
    // From here on the caller's number is the stripped one, even if nothing is found; a match in
    // the two earlier tries leaves it untouched.
    NroDocumento = vb::Trim(limpio);
    const QString& n = NroDocumento;
    // Shorter numbers are not regrouped, so the middle group has at least four characters.
    if (n.size() < 7) return QString();
    for (const QString& sep : {QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("."),
                              QStringLiteral(" ")}) {
        // Two characters, the middle and the last one: "20123456789" becomes "20-12345678-9", and
        // the shortest case, "1234567", becomes "12-3456-7".
        const QString forma = n.left(2) + sep + n.mid(2, n.size() - 3) + sep + n.right(1);
        if (prueba(forma, codigo)) return codigo;
    }
    return QString();
}

bool EsServidorTpv() {
    try {
        // A setting of blanks only counts as no server, and so does one that cannot be read, as
        // the error is caught below.
        return !vb::Trim(ModGlobal::Cfg(QStringLiteral("TPV_SERVER"))).isEmpty();
    } catch (const vb::VbError&) {
        return false;
    }
}

}  // namespace ModGlobal
