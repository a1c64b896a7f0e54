// Whether a sales voucher is stored: its row of V_MV_CPTE, read on the main connection, with the
// caller's recordset left open on it when one is given.
#include "accounting/ast.h"
#include "data/ModGlobal_Errores.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"

namespace ast {

bool ExisteComprobante(const QString& TC, const QString& IdComprobante, ado::Recordset* Registro) {
    bool existe = false;
    ado::Recordset propio;
    ado::Recordset& rs = Registro ? *Registro : propio;
    const QString sql = QStringLiteral("SELECT * FROM v_mv_cpte  with(nolock)  WHERE tc =") + ModGlobal::LiteralSQL(TC) +
                        QStringLiteral(" and idcomprobante = ") + ModGlobal::LiteralSQL(IdComprobante);
    vb::RunTrapped(
        {
            [&] {
                if (rs.State() != 0) rs.Close();
            },
            [&] { rs.Open(sql, ModGlobal::gDB->gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly); },
            [&] { existe = !rs.BOF(); },
            [&] {
                if (!Registro && rs.State() != 0) rs.Close();
            },
        },
        [](const vb::VbError& e) {
            return ui::Op().MsgBox(errorlog::DescripcionParaOperador(e), ui::vbCritical | ui::vbAbortRetryIgnore,
                                   QStringLiteral("Aviso al Operador"));
        });
    return existe;
}

}  // namespace ast
