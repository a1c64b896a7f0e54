/*
 * Offers and checks payment accounts against MA_CUENTAS_USUARIOS, whose GrupoUser column is
 * matched with the logged-in user. Both entry points ask through HayFilas whether that user has
 * rows there, and having none means no restriction. The lookup hands back an optional code, while
 * the check first turns a typed optional code into the account code, because the table is searched
 * by account code in Cuenta.
 */
#include "ModGlobal_MediosDePago.h"
#include "Lib_ClsCons3.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/vb/Conversions.h"

namespace ModGlobal {

namespace {

// Whether the statement gives a row.
bool HayFilas(QString sql) {
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    // State is tested first because reading EOF on a closed ADO recordset raises an error.
    const bool hay = rs.State() == ado::adStateOpen && !rs.EOF_();
    gDB->CierraRecordset(rs);
    return hay;
}

}  // namespace

QString CargaMediosDePagoHabilitados() {
    const QString usuario = LiteralSQL(gDB->gUsuario);
    const bool conFilas = HayFilas(QStringLiteral("SELECT * FROM MA_CUENTAS_USUARIOS WHERE GrupoUser = ") + usuario);
    Lib_ClsCons3& consulta = gConsulta();
    // The lookup object is shared, so the column to return is set before the search and
    // ValorDevuelto is read right after it.
    consulta.CampoDevuelto = QStringLiteral("CodigoOpcional");
    QString sql;
    if (!conFilas) {
        sql = QStringLiteral(
            "Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not null AND mediodepago "
            "<> '')  order by Descripcion, CodigoOpcional ");
    } else {
        // The MedioDePago test also drops assignments whose account is not in MA_CUENTAS, since
        // the outer join gives them Null there.
        sql = QStringLiteral(
                  "SELECT MA_CUENTAS.DESCRIPCION, MA_CUENTAS.CodigoOpcional, MA_CUENTAS_USUARIOS.Cuenta, "
                  "MA_CUENTAS_USUARIOS.GrupoUser, MA_CUENTAS.MedioDePago FROM MA_CUENTAS_USUARIOS LEFT OUTER JOIN "
                  "MA_CUENTAS ON MA_CUENTAS_USUARIOS.Cuenta = MA_CUENTAS.CODIGO WHERE MA_CUENTAS_USUARIOS.GrupoUser = ") +
              usuario + QStringLiteral(" AND (MA_CUENTAS.MedioDePago IS NOT NULL AND MA_CUENTAS.MedioDePago <> '')");
    }
    QString busqueda, condicion;
    consulta.ConsultaSearch(sql, consulta.CmpsDevueltos, QString(), busqueda, condicion, QString(), false, QString());
    const QString elegido = vb::CStr(consulta.ValorDevuelto);
    return elegido.isEmpty() ? QString() : elegido;
}

bool MedioDePagoPermitido(QString& Codigo) {
    Codigo = Codigo.trimmed();
    if (Codigo.isEmpty()) return false;
    Codigo = gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), Codigo, QStringLiteral("Codigo"),
                             QStringLiteral("CODIGOOPCIONAL"), ado::adBSTR, QString(), true, false)
                 .trimmed();
    const QString usuario = LiteralSQL(gDB->gUsuario);
    if (HayFilas(QStringLiteral("SELECT * FROM MA_CUENTAS_USUARIOS WHERE GrupoUser = ") + usuario +
                 QStringLiteral(" AND Cuenta = ") + LiteralSQL(Codigo)))
        return true;
    // Reached when the account is not among the user's rows. With rows for 111 and 112, code 113
    // finds rows here and is refused; a user without rows gets true.
    return !HayFilas(QStringLiteral("SELECT * FROM MA_CUENTAS_USUARIOS WHERE GrupoUser = ") + usuario);
}

}  // namespace ModGlobal
