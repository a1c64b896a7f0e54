// The period of a date, a condition over several values, the account lock per user group, the
// user's default warehouse and the warehouse-to-unit test, all over the main connection.
// Database failures go on to the caller; only the filter builder never fails.
#include "data/ModGlobal_Periodos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include <QScopeGuard>

namespace ModGlobal {

namespace {

// Answers questions on periods, accounts and warehouses with short queries on the main connection,
// and builds filter conditions without touching the database. Each query lives in a Lectura
// object, which opens its recordset when built and closes it when it leaves scope, also when an
// error passes through. Callers ask HayFila before they read a field, and Texto turns the field
// into text. Values placed in the queries go through Apostrofos, except the period's date, which
// is formatted from a converted date.
QString Texto(ado::Recordset& rs, const QString& campo) {
    return UtilTexto().TextoCampo(rs.Fields(campo).Value);
}

// Opens a read-only, forward-only recordset on the main connection and closes it on leaving.
class Lectura {
public:
    explicit Lectura(QString sql) { gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); }
    ~Lectura() { gDB->CierraRecordset(rs); }
    // The state is tested first because ADO raises an error when EOF is asked of a closed
    // recordset.
    bool HayFila() { return rs.State() == ado::adStateOpen && !rs.EOF_(); }
    ado::Recordset rs;
};

}  // namespace

// The text is converted to a date and written back day first without its time, so the last day of
// a period still matches its upper bound. The server must read such literals day first.
int16_t ObtienePeriodo(const QString& Fecha) {
    const QString fecha = vb::CDate(vb::Variant(Fecha)).toString(QStringLiteral("dd/MM/yyyy"));
    Lectura l(QStringLiteral("Select * from MV_EJERCICIOS  with(nolock)  where [FECHA DESDE] <= '") + fecha +
              QStringLiteral("' and [FECHA HASTA] >= '") + fecha + QStringLiteral("'"));
    if (!l.HayFila()) return 0;
    return vb::CInt(l.rs.Fields(QStringLiteral("Periodo")).Value);
}

// Fields "A", "" and "B" over C with "=", " OR " and an apostrophe delimiter give C='A' OR C='B'
// when blanks are omitted. No parentheses are added, so a caller that joins the result to other
// conditions must wrap it.
QString ArmaFiltro(const QString& Campo, const QString& Operador, const QStringList& Valores,
                   const QString& Conector, const QString& Delimitador, const vb::Variant& IncluirNulos,
                   bool OmitirVacios) {
    try {
        if (Valores.isEmpty()) return QStringLiteral("1=1");
        // Converted before any text is built: a value that is not yes/no raises the error that
        // ends in "1=1", a condition that filters nothing.
        const bool nulos = vb::CBool(IncluirNulos);
        const bool apostrofo = Delimitador == QStringLiteral("'");
        // Doubling applies only to the apostrophe delimiter; with another one, or none, the value
        // goes in unchanged.
        auto valor = [&](const QString& v) { return apostrofo ? Apostrofos(v) : v; };
        QString filtro = Campo + Operador + Delimitador + valor(Valores.at(0)) + Delimitador;
        // The blank test starts at the second value; the first is written even when blank.
        for (int i = 1; i < Valores.size(); ++i) {
            if (OmitirVacios && Valores.at(i).trimmed().isEmpty()) continue;
            filtro += Conector + Campo + Operador + Delimitador + valor(Valores.at(i)) + Delimitador;
        }
        if (nulos) filtro += Conector + Campo + QStringLiteral(" is null ");
        return filtro;
    } catch (const vb::VbError&) {
        return QStringLiteral("1=1");
    }
}

// The lock being off, or a user without a group, allows the account at once. Otherwise two lookups
// decide: an account held only by group 2 fails the first for a user of group 1, is found by the
// second, and so is refused.
bool CuentaPermitidaUsuario(const QString& Usuario, const QString& Cuenta) {
    if (!gBloqueoActivo) return true;
    const QString grupo = gDB->DatoUsuario(Usuario, QStringLiteral("GRUPO"));
    if (grupo.trimmed().isEmpty()) return true;
    const QString condicion = QStringLiteral(" CUENTA = '") + Apostrofos(Cuenta) + QStringLiteral("' AND GRUPOUSER = '") +
                              Apostrofos(grupo) + QStringLiteral("'");
    if (gDB->ExisteEnTabla(QStringLiteral("MA_CUENTAS_USUARIOS"), Cuenta, QStringLiteral("CUENTA"), nullptr, ado::adBSTR,
                           condicion))
        return true;
    // An account no group holds is open to everybody.
    return !gDB->ExisteEnTabla(QStringLiteral("MA_CUENTAS_USUARIOS"), Cuenta, QStringLiteral("CUENTA"));
}

// Tries the settings of the business unit first, then a walk over the unit's warehouses, and falls
// back on the user's own warehouse. The inner blocks close each recordset before the next query
// opens.
QString ObtieneDepositoDefault(const QString& Usuario, bool ConDiferencias, QString& MotivoDiferencias,
                               bool& BloqueaDiferencias) {
    const UtilTexto util;
    const QString centro = Cfg(QStringLiteral("DEPOSITO_CENTRODISTRIBUCION")).trimmed();
    const QString defecto = Cfg(QStringLiteral("DepositoDefault")).trimmed();
    QString depositoUsuario;
    QString unidad;
    {
        Lectura u(QStringLiteral("Select IDDEPOSITO, UNEGOCIO from TA_USUARIOS  with(nolock)  where NOMBRE = '") + Apostrofos(Usuario) +
                  QStringLiteral("'"));
        if (u.HayFila()) {
            depositoUsuario = Texto(u.rs, QStringLiteral("IDDEPOSITO")).trimmed();
            unidad = Texto(u.rs, QStringLiteral("UNEGOCIO"));
        }
    }
    // A user without a unit, or one not found, works with the configured unit.
    if (unidad.trimmed().isEmpty()) unidad = Cfg(QStringLiteral("UNEGOCIO"));

    QString resultado;
    {
        Lectura un(QStringLiteral("Select * from v_ta_unidadnegocio  with(nolock)  where codigo = '") +
                   Apostrofos(util.Rellena(unidad, 4)) +
                   QStringLiteral("' and (not depositosasociados is null or depositosasociados <> '')"));
        // The condition also lets through a unit whose list is empty; such a unit has no warehouses
        // of its own to decide with, so it goes to the walk like one whose list is null.
        if (un.HayFila() && !Texto(un.rs, QStringLiteral("DEPOSITOSASOCIADOS")).trimmed().isEmpty()) {
            // The associated warehouses decide whether this branch is taken even when the
            // differences warehouse is the one returned. If that one is blank, the user's
            // warehouse is returned, but both reference results are already set.
            resultado = Texto(un.rs, ConDiferencias ? QStringLiteral("IDDEPOSITODIF") : QStringLiteral("DEPOSITOSASOCIADOS"));
            MotivoDiferencias = Texto(un.rs, QStringLiteral("MOTIVOPARADIFERENCIAS"));
            const vb::Variant modifica = un.rs.Fields(QStringLiteral("MODIFICADIFERENCIAS")).Value;
            // Null and blank count as blocked and are tested before the conversion, which
            // therefore sees only a filled value.
            BloqueaDiferencias = vb::IsNull(modifica) || util.TextoCampo(modifica).isEmpty() || !vb::CBool(modifica);
            return resultado.isEmpty() ? depositoUsuario : resultado;
        }
    }

    Lectura dep(QStringLiteral("Select * from @admin_v_ta_deposito  with(nolock)  where UNIDADNEGOCIO = '") +
                Apostrofos(unidad) + QStringLiteral("' ORDER BY IDDEPOSITO"));
    if (dep.HayFila()) {
        bool vioDefecto = false;
        for (; !dep.rs.EOF_(); dep.rs.MoveNext()) {
            const QString codigo = Texto(dep.rs, QStringLiteral("IDDEPOSITO")).trimmed();
            // Kept on every turn, so a walk without a match ends on the unit's last warehouse.
            resultado = codigo;
            // With warehouses 0001, 0002 and 0003, user's 0003 and default 0001, the walk notes
            // the default, stops at 0003 and then yields 0001. With user's 0002 and default 0003
            // it stops at 0002 before it sees the default, and 0002 stays.
            if (MismoTexto(codigo, centro) || MismoTexto(codigo, depositoUsuario)) break;
            if (MismoTexto(codigo, defecto)) vioDefecto = true;
        }
        // The default warehouse wins when it came earlier in the unit's list.
        if (!MismoTexto(resultado, centro) && !MismoTexto(resultado, defecto) && !defecto.isEmpty() && vioDefecto)
            resultado = defecto;
    }
    return resultado.isEmpty() ? depositoUsuario : resultado;
}

bool ObtieneUNegocioDeposito(const QString& UNegocio, const QString& IdDeposito) {
    Lectura l(QStringLiteral("Select * from v_ta_deposito  with(nolock)  where iddeposito = '") +
              Apostrofos(UtilTexto().Rellena(IdDeposito, 4)) + QStringLiteral("'"));
    // An unknown warehouse is refused, unlike a known one with a blank unit, which is accepted.
    if (!l.HayFila()) return false;
    const QString unidad = Texto(l.rs, QStringLiteral("UnidadNegocio")).trimmed();
    if (unidad.isEmpty()) return true;
    return MismoTexto(UNegocio.trimmed(), unidad);
}

}  // namespace ModGlobal
